/*
 * Turns the tool's byte texts into Unicode characters, as UTF-8 when the whole text is valid UTF-8
 * and otherwise byte by byte as Windows-1252, and writes characters back out as UTF-8 for the
 * libraries. DecodeText picks the reading and drops byte-order marks, EncodeUtf8 encodes, and
 * TextAsUtf8 chains the two.
 */
#include "support/print/cairo/text_decoding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace lw::cairo_backend {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
// undefined keep their own value, as Windows maps them.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    std::u32string characters;
    characters.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        // The lead byte gives the length and its payload bits, and each continuation byte adds six
        // more; a stray continuation byte, a lead of 0xF8 or above, or a sequence cut short by the
        // end of the text fails at once.
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        char32_t value = 0;
        // The least value each length may carry, which rejects overlong forms: C0 80 decodes to 0,
        // below 0x80, and fails.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size()) {
            return std::nullopt;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            if (!IsContinuation(byte)) {
                return std::nullopt;
            }
            value = (value << 6) | (byte & 0x3F);
        }
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, past the last code
        // point; both fail.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        characters.push_back(value);
        i += length;
    }
    return characters;
}

// Bytes below 0x80 and from 0xA0 up keep their value; only 0x80 to 0x9F go through the table, byte
// 0x85 reading entry 5.
std::u32string DecodeWindows1252(std::string_view bytes) {
    std::u32string characters;
    characters.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        characters.push_back(value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80]
                                                           : char32_t{value});
    }
    return characters;
}

}  // namespace

std::u32string DecodeText(std::string_view bytes) {
    std::optional<std::u32string> utf8 = DecodeUtf8(bytes);
    // One bad sequence anywhere sends the whole text to Windows-1252; the two readings are never
    // mixed in one text.
    std::u32string characters = utf8 ? std::move(*utf8) : DecodeWindows1252(bytes);
    // Every byte-order mark goes, not only a leading one.
    std::erase(characters, kByteOrderMark);
    return characters;
}

// Values are taken as they are; neither decoder above yields one above U+10FFFF or a surrogate.
std::string EncodeUtf8(std::u32string_view characters) {
    std::string bytes;
    bytes.reserve(characters.size());
    for (const char32_t c : characters) {
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return bytes;
}

// Valid UTF-8 comes back the same but without byte-order marks; anything else is re-encoded from
// Windows-1252.
std::string TextAsUtf8(std::string_view bytes) {
    return EncodeUtf8(DecodeText(bytes));
}

}  // namespace lw::cairo_backend
