#include "support/paper_contrast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace lw {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// 0x00BBGGRR as the web writes it, #RRGGBB.
std::string Web(int32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

TEST(ContrastRatio, IsWcagsRatio) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(0), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(kWhite), 1.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, 0), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x123456, 0x123456), 1.0);
    // Figures that WCAG's own tools give: #777777 just misses 4.5:1, #767676
    // reaches it; pure red, green and blue weigh 0.2126, 0.7152 and 0.0722.
    EXPECT_NEAR(ContrastRatio(0x777777, kWhite), 4.48, 0.005);
    EXPECT_NEAR(ContrastRatio(0x767676, kWhite), 4.54, 0.005);
    EXPECT_DOUBLE_EQ(RelativeLuminance(0x0000FF), 0.2126);
    EXPECT_DOUBLE_EQ(RelativeLuminance(0x00FF00), 0.7152);
    EXPECT_DOUBLE_EQ(RelativeLuminance(0xFF0000), 0.0722);
}

struct PrintedCase {
    const char* name;
    int32_t colour;   // 0x00BBGGRR
    int32_t printed;  // as text on white
};

class ReadableOnWhiteTable : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(ReadableOnWhiteTable, PrintsTheColourOfTheTable) {
    const PrintedCase& c = GetParam();
    const int32_t printed = ReadableOnWhite(c.colour);
    EXPECT_EQ(Web(printed), Web(c.printed)) << c.name << " " << Web(c.colour);
    EXPECT_GE(ContrastRatio(printed, kWhite), kInkContrast) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ReadableOnWhiteTable,
    ::testing::Values(
        // White has no hue: it prints as the lightest grey that reaches 3:1
        // (3.03:1; #959595 is 2.995:1).
        PrintedCase{"White", 0xFFFFFF, 0x949494}, PrintedCase{"LightGrey", 0xC0C0C0, 0x949494},
        // #FFFF99 stays a yellow, red and green alike above blue: #989859 (3.01:1).
        PrintedCase{"PaleYellow", 0x99FFFF, 0x599898},
        // #3060C0 is 5.9:1 already, and the sample's grey line numbers 3.9:1.
        PrintedCase{"DarkBlue", 0xC06030, 0xC06030}, PrintedCase{"MiddleGrey", 0x808080, 0x808080},
        PrintedCase{"Black", 0x000000, 0x000000},
        // Pure green #00FF00 (1.37:1) stays pure green: #00AD00.
        PrintedCase{"Green", 0x00FF00, 0x00AD00}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadableOnWhite, KeepsAColourThatReachesTheFloorInEveryBit) {
    // Bits above the 24 of the colour are kept as the preferences gave them.
    for (const int32_t colour : {0x01C06030, -16777216, 0x7F000000 | 0x808080, 0x0078B4}) {
        EXPECT_EQ(ReadableOnWhite(colour), colour) << std::hex << colour;
    }
    // Above them, a white is white still, and printed as white is.
    EXPECT_EQ(ReadableOnWhite(0x01FFFFFF), 0x949494);
    EXPECT_EQ(ReadableOnWhite(-1), 0x949494);
}

TEST(ReadableOnWhite, GivesTheLightestColourOfItsHueThatReachesTheFloor) {
    // A grid over all colours: each one printed reaches 3:1 and lies just
    // past it, its channels in their order and none lighter than before.
    for (int32_t red = 0; red < 256; red += 15) {
        for (int32_t green = 0; green < 256; green += 15) {
            for (int32_t blue = 0; blue < 256; blue += 15) {
                const int32_t colour = red | green << 8 | blue << 16;
                const int32_t printed = ReadableOnWhite(colour);
                const double contrast = ContrastRatio(printed, kWhite);
                ASSERT_GE(contrast, kInkContrast) << Web(colour);
                if (printed == colour) {
                    continue;
                }
                ASSERT_LT(contrast, 3.05) << Web(colour) << " printed " << Web(printed);
                const int32_t r = printed & 0xFF, g = (printed >> 8) & 0xFF, b = printed >> 16;
                ASSERT_TRUE(r <= red && g <= green && b <= blue) << Web(colour);
                ASSERT_EQ(red < green, r < g) << Web(colour) << " printed " << Web(printed);
                ASSERT_EQ(green < blue, g < b) << Web(colour) << " printed " << Web(printed);
                ASSERT_EQ(red < blue, r < b) << Web(colour) << " printed " << Web(printed);
            }
        }
    }
}

TEST(ReadableOnWhite, PrintsItsOwnResultUnchanged) {
    for (const int32_t colour : {0xFFFFFF, 0x99FFFF, 0x74DBE6, 0x2EE2A6, 0xFF81AE}) {
        const int32_t printed = ReadableOnWhite(colour);
        EXPECT_EQ(ReadableOnWhite(printed), printed) << Web(colour);
    }
}

class PaleBandTable : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PaleBandTable, PrintsTheBandOfTheTable) {
    const PrintedCase& c = GetParam();
    EXPECT_EQ(Web(PaleBandOnWhite(c.colour)), Web(c.printed)) << c.name << " " << Web(c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PaleBandTable,
    ::testing::Values(
        // Bands as light schemes give them print as they are: the sample's
        // cursor line and procedure band, the default yellow, a light grey,
        // and any colour that does not reach 3:1, however strong.
        PrintedCase{"SampleCursorLine", 16771280, 16771280},
        PrintedCase{"SampleProcedure", 14087408, 14087408},
        PrintedCase{"Yellow", 0x00FFFF, 0x00FFFF}, PrintedCase{"White", 0xFFFFFF, 0xFFFFFF},
        PrintedCase{"LightGrey", 0xC0C0C0, 0xC0C0C0}, PrintedCase{"Orange", 0x0080FF, 0x0080FF},
        // A dark scheme's bands, dark enough to be text on white, print as
        // the pale tint of their hue at 1.15:1, mixed with white in linear
        // light: greys as #EFEFEF, a dark red faintly pink, a dark blue
        // faintly blue.
        PrintedCase{"DarkGrey", 0x404040, 0xEFEFEF}, PrintedCase{"DarkOlive", 0x3E3D32, 0xEFEFEF},
        PrintedCase{"Black", 0x000000, 0xEFEFEF}, PrintedCase{"DarkRed", 0x000080, 0xEFEFF2},
        PrintedCase{"DarkBlue", 0x800000, 0xF2EFEF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaleBandOnWhite, IsPaleEnoughForTextAtTheFloor) {
    for (int32_t level = 0; level < 256; level += 5) {
        for (const int32_t colour : {level, level << 8, level << 16, level * 0x010101}) {
            const int32_t band = PaleBandOnWhite(colour);
            if (band == colour) {
                EXPECT_LT(ContrastRatio(colour, kWhite), kInkContrast) << Web(colour);
                continue;
            }
            EXPECT_LE(ContrastRatio(band, kWhite), kBandContrast) << Web(colour);
            EXPECT_GT(ContrastRatio(band, kWhite), 1.13) << Web(colour);
            // The darkest text that can stand on it, just at the floor.
            EXPECT_GE(ContrastRatio(band, 0x949494), 2.6) << Web(colour);
        }
    }
}

}  // namespace
}  // namespace lw
