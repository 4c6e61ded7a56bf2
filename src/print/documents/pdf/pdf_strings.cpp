#include "print/documents/pdf/pdf_strings.h"

#include <algorithm>

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {

namespace {

constexpr char32_t kFirstBeyondBmp = 0x10000;
constexpr std::string_view kNameDelimiters = "()<>[]{}/%#";

}  // namespace

void AppendUtf16Hex(std::string& out, char32_t character) {
    if (character < kFirstBeyondBmp) {
        AppendHex(out, static_cast<uint32_t>(character), 4);
        return;
    }
    const uint32_t offset = static_cast<uint32_t>(character - kFirstBeyondBmp);
    AppendHex(out, 0xD800 + (offset >> 10), 4);
    AppendHex(out, 0xDC00 + (offset & 0x3FF), 4);
}

void AppendTextString(std::string& out, std::u32string_view text) {
    out += "<FEFF";
    for (const char32_t character : text) {
        AppendUtf16Hex(out, character);
    }
    out += '>';
}

namespace {

template <typename Character>
bool IsLiteralText(std::basic_string_view<Character> text) {
    return std::all_of(text.begin(), text.end(), [](Character c) {
        return (c >= ' ' && c <= '~') || c == '\t' || c == '\n';
    });
}

// PDFDocEncoding gives the Latin-1 letters and signs their own code, all but
// the soft hyphen, which it leaves undefined.
bool IsPdfDocLatin1(char32_t c) {
    return c >= 0xA1 && c <= 0xFF && c != 0xAD;
}

// Bytes are appended a run at a time between the few that need escaping.
void AppendLiteralCharacters(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const size_t special = std::min(text.find_first_of("()\\\n"), text.size());
        out.append(text.substr(0, special));
        if (special == text.size()) {
            return;
        }
        out += '\\';
        out += text[special] == '\n' ? 'n' : text[special];
        text.remove_prefix(special + 1);
    }
}

void AppendLiteralCharacters(std::string& out, std::u32string_view text) {
    for (const char32_t c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
        }
        // A line end in a literal string is read as the reader pleases.
        if (c == '\n') {
            out += "\\n";
        } else {
            out += static_cast<char>(c);
        }
    }
}

// UTF-16BE behind a byte-order mark, its bytes as they are but those that
// would end or break the string.
void AppendUtf16Literal(std::string& out, std::u32string_view text) {
    const auto appendByte = [&](uint32_t byte) {
        const auto c = static_cast<char>(byte);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    };
    const auto appendUnit = [&](uint32_t unit) {
        appendByte(unit >> 8);
        appendByte(unit & 0xFF);
    };
    out += kUtf16LiteralOpening;
    for (const char32_t character : text) {
        if (character < kFirstBeyondBmp) {
            appendUnit(character);
        } else {
            const uint32_t offset = character - kFirstBeyondBmp;
            appendUnit(0xD800 + (offset >> 10));
            appendUnit(0xDC00 + (offset & 0x3FF));
        }
    }
    out += ')';
}

}  // namespace

void AppendCompactTextString(std::string& out, std::u32string_view text) {
    // A literal that began with the bytes of a byte-order mark would be read
    // as UTF-16 or UTF-8.
    const bool literal = !text.starts_with(U"\u00FE\u00FF") &&
                         !text.starts_with(U"\u00EF\u00BB\u00BF") &&
                         std::all_of(text.begin(), text.end(), [](char32_t c) {
                             return IsLiteralText(std::u32string_view(&c, 1)) || IsPdfDocLatin1(c);
                         });
    if (!literal) {
        AppendUtf16Literal(out, text);
        return;
    }
    out += '(';
    AppendLiteralCharacters(out, text);
    out += ')';
}

bool AppendCompactTextString(std::string& out, std::string_view prefix,
                             std::string_view asciiText) {
    if (!IsLiteralText(asciiText)) {
        return false;
    }
    out += '(';
    AppendLiteralCharacters(out, prefix);
    AppendLiteralCharacters(out, asciiText);
    out += ')';
    return true;
}

void AppendName(std::string& out, std::string_view name) {
    out += '/';
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte > '~' || kNameDelimiters.find(c) != std::string_view::npos) {
            out += '#';
            AppendHex(out, byte, 2);
        } else {
            out += c;
        }
    }
}

}  // namespace lw::pdf
