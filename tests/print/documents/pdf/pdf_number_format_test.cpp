// Numbers as the PDF writer formats them: no exponent, no trailing zeros, and
// rounding that a PDF reader reads back to the same value.
#include <gtest/gtest.h>

#include <limits>

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {
namespace {

// Includes both int64 limits; the minimum's magnitude does not fit in an int64, so it is the case
// most likely to come out wrong.
TEST(AppendInteger, WritesEveryInt64) {
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-7, "-7"},
                 {4761, "4761"},
                 {-100, "-100"},
                 {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
                 {std::numeric_limits<int64_t>::min(), "-9223372036854775808"}};
    for (const auto& c : cases) {
        // Starting from "x" shows the digits are appended after what the string already holds, not
        // written over it.
        std::string out = "x";
        AppendInteger(out, c.value);
        EXPECT_EQ(out, std::string("x") + c.text);
    }
}

TEST(AppendDecimal, RoundsToItsDecimalsAndDropsTrailingZeros) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{83, 4, "83"},
                 {0.12, 6, "0.12"},
                 {-0.12, 6, "-0.12"},
                 {595.2755905511812, 4, "595.2756"},
                 {10.4, 4, "10.4"},
                 {0.99996, 4, "1"},
                 {-0.00004, 4, "0"},
                 {1.05, 1, "1.1"},
                 {600.0977, 3, "600.098"},
                 {2.5, 0, "3"},
                 {0.000001, 6, "0.000001"},
                 {3.25, 9, "3.25"}};
    for (const auto& c : cases) {
        std::string out;
        AppendDecimal(out, c.value, c.decimals);
        EXPECT_EQ(out, c.text) << c.value << " to " << c.decimals;
    }
}

// Each value is padded with leading zeros to the width asked for, so 0x3A at 4 digits gives
// "003A", and the calls append one after another.
TEST(AppendHex, WritesTheDigitsAskedForInCapitals) {
    std::string out;
    AppendHex(out, 0x3A, 4);
    AppendHex(out, 0xBEEF, 4);
    AppendHex(out, 0xD83DDE00, 8);
    EXPECT_EQ(out, "003ABEEFD83DDE00");
}

}  // namespace
}  // namespace lw::pdf
