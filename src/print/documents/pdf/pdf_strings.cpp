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

void AppendCompactTextString(std::string& out, std::u32string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char32_t c) {
        return (c >= U' ' && c <= U'~') || c == U'\t' || c == U'\n';
    });
    if (!ascii) {
        AppendTextString(out, text);
        return;
    }
    out += '(';
    for (const char32_t c : text) {
        if (c == U'(' || c == U')' || c == U'\\') {
            out += '\\';
        }
        // A line end in a literal string is read as the reader pleases.
        if (c == U'\n') {
            out += "\\n";
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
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
