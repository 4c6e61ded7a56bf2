/*
 * Formats integers, fixed-point decimals and hex digits as ASCII for PDF output. Most functions
 * append to a string; WriteInteger writes into a caller's buffer without a terminator, and
 * AppendInteger uses it with a 20-byte buffer, enough for a sign and the 19 digits of any int64_t.
 */
#include "support/print/pdf/number_format.h"

#include <cmath>
#include <cstring>

namespace lw::pdf {

namespace {

constexpr int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr int kMostDecimals = 6;

void AppendUnsigned(std::string& out, uint64_t value) {
    char digits[20];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.append(first, static_cast<size_t>(digits + sizeof digits - first));
}

}  // namespace

void AppendInteger(std::string& out, int64_t value) {
    char digits[20];
    out.append(digits, static_cast<size_t>(WriteInteger(digits, value) - digits));
}

char* WriteInteger(char* out, int64_t value) {
    // Negating in unsigned arithmetic gives the magnitude even for INT64_MIN, whose negation would
    // overflow int64_t.
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    char digits[20];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const auto count = static_cast<size_t>(digits + sizeof digits - first);
    std::memcpy(out, first, count);
    return out + count;
}

void AppendDecimal(std::string& out, double value, int decimals) {
    // Clamped to 0..6, the range kPowersOfTen covers.
    decimals = decimals < 0 ? 0 : (decimals > kMostDecimals ? kMostDecimals : decimals);
    const int64_t scale = kPowersOfTen[decimals];
    // Rounds to a whole count of the last place: 1.25 with 2 decimals becomes 125, written 1.25;
    // -0.00001 with 4 decimals rounds to 0 and gets no minus sign.
    const auto scaled = static_cast<int64_t>(std::llround(value * static_cast<double>(scale)));
    if (scaled < 0) {
        out.push_back('-');
    }
    const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : scaled;
    AppendUnsigned(out, magnitude / static_cast<uint64_t>(scale));
    uint64_t fraction = magnitude % static_cast<uint64_t>(scale);
    if (fraction == 0) {
        return;
    }
    // Trailing zeros of the fraction are dropped and leading ones kept: 0.05 with 2 decimals has
    // fraction 5 over 2 digits, written .05; 0.5 with 4 decimals has 5000, trimmed to 5 over 1
    // digit.
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out.push_back('.');
    for (int place = digits - 1; place >= 0; --place) {
        out.push_back(static_cast<char>('0' + fraction / static_cast<uint64_t>(kPowersOfTen[place]) % 10));
    }
}

void AppendHex(std::string& out, uint32_t value, int digits) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Writes exactly `digits` uppercase digits, most significant first, dropping higher bits:
    // 0x1A3 with 2 digits gives A3.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kDigits[(value >> shift) & 0xF]);
    }
}

}  // namespace lw::pdf
