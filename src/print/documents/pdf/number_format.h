// Numbers as PDF writes them, formatted here rather than by printf: integers,
// and reals with a few decimals and no exponent, appended to a buffer.
#pragma once

#include <cstdint>
#include <string>

namespace lw::pdf {

void AppendInteger(std::string& out, int64_t value);
// Writes `value` from `out` on, 20 bytes at most; gives the end.
char* WriteInteger(char* out, int64_t value);
// `value` rounded to `decimals` digits after the point (at most 6), with
// trailing zeros and a bare point left out: 0.12, 83, -2.5.
void AppendDecimal(std::string& out, double value, int decimals = 4);
// The same from `out` on, 28 bytes at most; gives the end.
char* WriteDecimal(char* out, double value, int decimals = 4);
// An indirect reference to object `object`: "12 0 R".
void AppendReference(std::string& out, int32_t object);
// `value` as `digits` hexadecimal digits, upper case.
void AppendHex(std::string& out, uint32_t value, int digits);

}  // namespace lw::pdf
