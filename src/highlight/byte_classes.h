// What each byte can be in a PureBasic line, looked up in one table so the
// scanner's inner loops cost a load and a test per byte.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lw {

enum ByteClass : uint8_t {
    kWordStart = 1 << 0,  // letters, "_" and every byte 0x80-0xFF
    kWordPart = 1 << 1,   // the above and the decimal digits
    kDecimalDigit = 1 << 2,
    kHexDigit = 1 << 3,
    kBinaryDigit = 1 << 4,
    kBlank = 1 << 5,     // space and tab
    kOperator = 1 << 6,  // the one-byte operators; "<>", "<=" and the like pair them
};

// Bytes 0x80-0xFF count as letters: an identifier swallows every byte of a
// UTF-8 sequence, so no token boundary ever falls inside one.
inline constexpr std::array<uint8_t, 256> kByteClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        uint8_t bits = 0;
        if (letter) {
            bits |= kWordStart | kWordPart;
        }
        if (digit) {
            bits |= kWordPart | kDecimalDigit | kHexDigit;
        }
        if (hexLetter) {
            bits |= kHexDigit;
        }
        if (c == '0' || c == '1') {
            bits |= kBinaryDigit;
        }
        if (c == ' ' || c == '\t') {
            bits |= kBlank;
        }
        if (std::string_view("+-*/=<>&|!~%@?").find(static_cast<char>(c)) !=
            std::string_view::npos) {
            bits |= kOperator;
        }
        classes[static_cast<std::size_t>(c)] = bits;
    }
    return classes;
}();

inline bool HasClass(unsigned char byte, ByteClass byteClass) {
    return (kByteClasses[byte] & byteClass) != 0;
}

}  // namespace lw
