/*
 * Turns byte texts into Unicode code points and back again. With Detect, a text is read as UTF-8
 * only when all of it is valid UTF-8, and as Windows-1252 otherwise. Even in UTF-8 mode, a byte
 * that starts no valid sequence is read alone as an 8-bit character, so decoding never fails and
 * each byte yields at most one character.
 */
#include "support/text_decoding.h"

#include <array>
#include <cstdint>

namespace lw {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
// undefined keep their own value, as Windows maps them.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t EightBitCharacter(unsigned char byte) {
    // Only 0x80 to 0x9F need the table; every other byte is its own code point.
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte};
}

}  // namespace

std::u32string DecodeText(std::string_view bytes, TextEncoding encoding) {
    std::u32string characters;
    DecodeText(bytes, encoding, characters);
    return characters;
}

void DecodeText(std::string_view bytes, TextEncoding encoding, std::u32string& characters) {
    if (encoding == TextEncoding::Detect) {
        encoding = IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::EightBit;
    }
    characters.clear();
    // Each character takes at least one byte, so the byte count bounds how many there are.
    characters.reserve(bytes.size());
    for (size_t position = 0; position < bytes.size();) {
        char32_t character = 0;
        size_t length =
            encoding == TextEncoding::Utf8 ? Utf8SequenceAt(bytes, position, &character) : 0;
        if (length == 0) {
            character = EightBitCharacter(static_cast<unsigned char>(bytes[position]));
            length = 1;
        }
        // A byte-order mark is dropped wherever it stands, not only at the start.
        if (character != kByteOrderMark) {
            characters.push_back(character);
        }
        position += length;
    }
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string bytes;
    bytes.reserve(characters.size());
    for (const char32_t c : characters) {
        // One to four bytes by range; for example, U+00E9 gives C3 A9.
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

std::string TextAsUtf8(std::string_view bytes) {
    // Detect applies, so text that is already valid UTF-8 comes back unchanged apart from its
    // byte-order marks.
    return EncodeUtf8(DecodeText(bytes));
}

}  // namespace lw
