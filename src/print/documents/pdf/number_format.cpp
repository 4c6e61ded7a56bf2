/*
 * Formats integers, rounded decimals, fixed-width hex and indirect references as ASCII for PDF
 * text. The Write functions fill a caller's buffer and return its new end; the Append functions
 * wrap them with a stack buffer sized for the longest output.
 */
#include "print/documents/pdf/number_format.h"

#include <cmath>
#include <cstring>

namespace lw::pdf {

namespace {

constexpr int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr int kMostDecimals = 6;

}  // namespace

void AppendInteger(std::string& out, int64_t value) {
    char digits[20];
    out.append(digits, static_cast<size_t>(WriteInteger(digits, value) - digits));
}

char* WriteInteger(char* out, int64_t value) {
    // Two digits at a time, from a table of the pairs 00 to 99.
    static constexpr char kPairs[] =
        "000102030405060708091011121314151617181920212223242526272829303132333435363738394041424344"
        "4546474849"
        "505152535455565758596061626364656667686970717273747576777879808182838485868788899091929394"
        "9596979899";
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *out++ = '-';
        // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude has no int64_t
        // form; with the sign, at most 20 characters result.
        magnitude = 0 - magnitude;
    }
    char digits[20];
    char* first = digits + sizeof digits;
    // Digits are built backwards from the buffer's end: 1234 writes the pair 34, then the
    // remaining 12 as a pair.
    while (magnitude >= 100) {
        const size_t pair = static_cast<size_t>(magnitude % 100) * 2;
        magnitude /= 100;
        *--first = kPairs[pair + 1];
        *--first = kPairs[pair];
    }
    if (magnitude >= 10) {
        const size_t pair = static_cast<size_t>(magnitude) * 2;
        *--first = kPairs[pair + 1];
        *--first = kPairs[pair];
    } else {
        *--first = static_cast<char>('0' + magnitude);
    }
    while (first < digits + sizeof digits) {
        *out++ = *first++;
    }
    return out;
}

void AppendDecimal(std::string& out, double value, int decimals) {
    char digits[28];
    out.append(digits, static_cast<size_t>(WriteDecimal(digits, value, decimals) - digits));
}

char* WriteDecimal(char* out, double value, int decimals) {
    decimals = decimals < 0 ? 0 : (decimals > kMostDecimals ? kMostDecimals : decimals);
    const int64_t scale = kPowersOfTen[decimals];
    // Decimals are clamped to 0 to 6 and the value is rounded at that scale, so a small negative
    // that rounds to 0 prints as 0 with no sign.
    const auto scaled = static_cast<int64_t>(std::llround(value * static_cast<double>(scale)));
    if (scaled < 0) {
        *out++ = '-';
    }
    const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : scaled;
    out = WriteInteger(out, static_cast<int64_t>(magnitude / static_cast<uint64_t>(scale)));
    uint64_t fraction = magnitude % static_cast<uint64_t>(scale);
    if (fraction == 0) {
        return out;
    }
    // Trailing zeros are dropped and leading ones kept: 0.0417 at 2 decimals scales to 4 and
    // prints 0.04; 2.5 at 3 decimals scales to 2500, and its fraction 500 trims to 5.
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    *out++ = '.';
    for (int place = digits - 1; place >= 0; --place) {
        *out++ =
            static_cast<char>('0' + fraction / static_cast<uint64_t>(kPowersOfTen[place]) % 10);
    }
    return out;
}

// Writes exactly `digits` upper-case digits, high first, padded with zeros: 0x41 with 4 digits
// gives 0041.
void AppendHex(std::string& out, uint32_t value, int digits) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kDigits[(value >> shift) & 0xF]);
    }
}

// The generation number is always 0.
void AppendReference(std::string& out, int32_t object) {
    AppendInteger(out, object);
    out += " 0 R";
}

}  // namespace lw::pdf
