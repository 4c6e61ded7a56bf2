/*
 * Byte-string helpers with positions counted from 1, in which counts and positions out of range
 * give an empty or whole result rather than failing, plus number parsing and path splitting. The
 * parsers never fail: text without digits reads as 0, an integer too large wraps around, and a
 * float too large becomes infinity. Numbers are read and written through from_chars and to_chars,
 * so the C locale has no part in them.
 */
#include "support/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "support/number_start.h"

namespace lw {

namespace {

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `c` as a digit of `base` (2, 10 or 16), or -1 when it is none.
int DigitValue(char c, int base) {
    int value = -1;
    if (IsDecimalDigit(c)) {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // A letter beyond the base, such as 'a' in base 10, is rejected here, as is any digit above 1
    // in base 2.
    return value < base ? value : -1;
}

// The decimal number at the start of `text` in the grammar of atof, without
// hexadecimal, infinity or NaN forms: digits, an optional "." with more
// digits, an optional exponent. Returns the number of bytes it spans, 0 when
// there are no digits.
size_t DecimalNumberLength(std::string_view text) {
    // Examples: "12.5e3" spans 6 bytes, ".5" and "5." both count, "1e" and "1e+" span 1 byte
    // because an exponent without digits is left off, and "." alone gives 0.
    size_t pos = 0;
    size_t digits = 0;
    while (pos < text.size() && IsDecimalDigit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDecimalDigit(text[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        // The exponent is taken only when a digit follows, which IsOverflow relies on when it
        // reads the byte after 'e'.
        if (exponent < text.size() && IsDecimalDigit(text[exponent])) {
            while (exponent < text.size() && IsDecimalDigit(text[exponent])) {
                ++exponent;
            }
            pos = exponent;
        }
    }
    return pos;
}

// Whether a decimal number that does not fit a double is too large (rather
// than too small): its leading significant digit stands at a positive power
// of ten. The estimate is far from both limits of the double range, so its
// sign alone decides.
bool IsOverflow(std::string_view number) {
    // magnitude counts the digits before the point from the first non-zero one on, and minus one
    // for each zero right after the point before any non-zero digit: "123.4" gives 3, "0.001"
    // gives -2. Adding the exponent then gives a number whose sign tells overflow from underflow.
    int64_t magnitude = 0;
    bool significant = false;
    bool afterPoint = false;
    size_t pos = 0;
    for (; pos < number.size() && number[pos] != 'e' && number[pos] != 'E'; ++pos) {
        const char c = number[pos];
        if (c == '.') {
            afterPoint = true;
        } else if (significant) {
            magnitude += afterPoint ? 0 : 1;
        } else if (c != '0') {
            significant = true;
            magnitude += afterPoint ? 0 : 1;
        } else if (afterPoint) {
            --magnitude;
        }
    }
    if (pos < number.size()) {
        // Only the sign of the sum matters; cap the exponent so it cannot overflow.
        constexpr int64_t kExponentCap = 1'000'000'000;
        // DecimalNumberLength takes an 'e' only with digits after it, so pos + 1 lies within the
        // text.
        const bool negative = number[pos + 1] == '-';
        int64_t exponent = 0;
        for (size_t i = pos + 1; i < number.size(); ++i) {
            if (IsDecimalDigit(number[i]) && exponent < kExponentCap) {
                exponent = exponent * 10 + (number[i] - '0');
            }
        }
        // For "0.001e-400": -2 - 400 = -402, not an overflow, so the value becomes 0.
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

}  // namespace

std::string TextFromBytes(const char* bytes, int64_t length) {
    if (bytes == nullptr || length <= 0) {
        return {};
    }
    // A NUL within the length ends the text early: the 3 bytes "ab\0" give "ab".
    const void* nul = std::memchr(bytes, 0, static_cast<size_t>(length));
    const size_t size = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - bytes)
                                       : static_cast<size_t>(length);
    return std::string(bytes, size);
}

std::string Blanks(int64_t count) {
    return count > 0 ? std::string(static_cast<size_t>(count), ' ') : std::string();
}

int64_t TextLength(std::string_view text) {
    return static_cast<int64_t>(text.size());
}

std::string LeftPart(std::string_view text, int64_t count) {
    if (count <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<size_t>(count)));
}

std::string RightPart(std::string_view text, int64_t count) {
    if (count <= 0) {
        return {};
    }
    if (static_cast<uint64_t>(count) >= text.size()) {
        return std::string(text);
    }
    return std::string(text.substr(text.size() - static_cast<size_t>(count)));
}

std::string MiddlePart(std::string_view text, int64_t start) {
    // "abc" from 2 gives "bc"; a start below 1 gives the whole text, and a start past the end
    // gives an empty text.
    if (start < 1) {
        return std::string(text);
    }
    if (static_cast<uint64_t>(start) > text.size()) {
        return {};
    }
    return std::string(text.substr(static_cast<size_t>(start - 1)));
}

std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
    if (search.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    // Matches are found left to right without overlap, and an inserted replacement is never
    // searched again: "aaa" with "aa" replaced by "X" gives "Xa".
    while (pos < text.size()) {
        const size_t found = text.find(search, pos);
        if (found == std::string_view::npos) {
            break;
        }
        result.append(text, pos, found - pos);
        result.append(replacement);
        pos = found + search.size();
    }
    result.append(text.substr(pos));
    return result;
}

std::string Field(std::string_view text, int64_t n, std::string_view separator) {
    if (separator.empty()) {
        return n <= 1 ? std::string(text) : std::string();
    }
    // Only the first character of separator splits, and an n of 0 or less gives the first field
    // because the loop then never runs. For "a,b,,c", field 3 is the empty text between the two
    // commas, and field 5, past the last comma, is empty too.
    const char splitter = separator.front();
    size_t begin = 0;
    for (int64_t field = 1; field < n; ++field) {
        const size_t next = text.find(splitter, begin);
        if (next == std::string_view::npos) {
            return {};
        }
        begin = next + 1;
    }
    const size_t end = text.find(splitter, begin);
    return std::string(text.substr(begin, end == std::string_view::npos ? end : end - begin));
}

int64_t ParseInteger(std::string_view text) {
    size_t pos = 0;
    // Leading spaces and tabs, then one sign, then "$" for hexadecimal or "%" for binary; reading
    // stops at the first byte that is not a digit of the base. So "-$1F" gives -31, "%101x" gives
    // 5, and an empty text gives 0.
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos < text.size() && text[pos] == '%') {
        base = 2;
        ++pos;
    }
    // Unsigned arithmetic wraps around on overflow without undefined behaviour.
    uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos], base);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (negative) {
        // Negating in unsigned arithmetic and converting back gives the two's complement result,
        // so "-9223372036854775808" comes out as the smallest int64.
        value = 0 - value;
    }
    return static_cast<int64_t>(value);
}

float ParseFloat(std::string_view text) {
    // FindNumberStart gives where the number begins and its sign; from there only the decimal
    // grammar of DecimalNumberLength is read.
    const auto [pos, negative] = FindNumberStart(text);
    const std::string_view number = text.substr(pos, DecimalNumberLength(text.substr(pos)));
    if (number.empty()) {
        return 0.0f;
    }
    // Read as a double first, as atof does, then round to single precision.
    double value = 0.0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched when the number is out of range; IsOverflow then chooses
    // infinity for "1e400" and 0 for "1e-400".
    if (read.ec == std::errc::result_out_of_range) {
        value = IsOverflow(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // From half a step above the largest float on, rounding gives infinity;
    // the conversion itself would be undefined there.
    constexpr double kFirstBeyondFloat = 0x1.ffffffp127;
    const float result = value >= kFirstBeyondFloat ? std::numeric_limits<float>::infinity()
                                                    : static_cast<float>(value);
    return negative ? -result : result;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes a to z, and every byte from 0xE0 up, move down by 32; all others stay as they are.
        if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0) {
            c = static_cast<char>(byte - 32);
        }
    }
    return result;
}

std::string TrimSpaces(std::string_view text) {
    // Only the space character is trimmed, not tabs.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string IntegerText(int64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

bool SameText(std::string_view a, std::string_view b) {
    return a == b;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z fold; bytes above 127 must match exactly.
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view FolderPart(std::string_view path) {
    const size_t separator = path.find_last_of("\\/");
    // The folder keeps its trailing separator: "a/b\c.txt" gives "a/b\" and the name "c.txt".
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string_view FileNamePart(std::string_view path) {
    return path.substr(FolderPart(path).size());
}

std::string CleanRelativePath(std::string_view path) {
    // A leading slash or backslash, or a drive letter followed by a colon, makes the path
    // absolute.
    const bool absolute =
        path.starts_with('/') || path.starts_with('\\') || (path.size() >= 2 && path[1] == ':');
    if (absolute) {
        return "";
    }
    std::vector<std::string_view> steps;
    while (!path.empty()) {
        const size_t end = std::min(path.find_first_of("/\\"), path.size());
        const std::string_view step = path.substr(0, end);
        // The last step has no separator after it, so no more than what is left is taken off.
        path.remove_prefix(std::min(end + 1, path.size()));
        // "a/./b/../c" becomes "a/c"; "../x" climbs above the start and gives an empty text.
        if (step == "..") {
            if (steps.empty()) {
                return "";
            }
            steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
    }
    std::string clean;
    for (const std::string_view step : steps) {
        if (!clean.empty()) {
            clean += '/';
        }
        clean += step;
    }
    return clean;
}

}  // namespace lw
