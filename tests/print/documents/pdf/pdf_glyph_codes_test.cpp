// The codes that name a font's glyphs in the text: an ASCII character's own
// byte, then the control bytes, then two bytes from 0x8000 on; a face too
// large for those codes keeps each glyph's index.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "print/documents/pdf/glyph_codes.h"

namespace lw::pdf {
namespace {

using ::testing::HasSubstr;

std::string Written(GlyphCode code) {
    std::string out;
    GlyphCodes::AppendCode(out, code);
    return out;
}

TEST(GlyphCodes, AsciiTakesItsOwnByteThenTheControlBytesButLineEndsThenTwoBytes) {
    GlyphCodes codes(1000);
    EXPECT_FALSE(codes.Identity());
    EXPECT_EQ(Written(codes.Assign(36, U'A')), "<41>");
    EXPECT_EQ(Written(codes.Assign(500, U'\u4E2D')), "<00>");
    // Another glyph for a character whose byte is taken.
    EXPECT_EQ(Written(codes.Assign(37, U'A')), "<01>");
    for (uint32_t glyph = 100; glyph < 128; ++glyph) {
        codes.Assign(glyph, U'\u00E9');
    }
    EXPECT_EQ(Written(codes.Assign(200, U'\u00E8')), "<7F>");
    EXPECT_EQ(Written(codes.Assign(201, U'\u00E8')), "<8000>");
    EXPECT_EQ(Written(codes.Assign(202, U'B')), "<42>");
    EXPECT_EQ(Written(codes.Assign(203, U'\u00EA')), "<8001>");
}

TEST(GlyphCodes, AFaceWithMoreGlyphsThanCodesNamesEachByItsIndex) {
    GlyphCodes small(128 + 32768);
    EXPECT_FALSE(small.Identity());
    GlyphCodes large(128 + 32769);
    EXPECT_TRUE(large.Identity());
    EXPECT_EQ(Written(large.Assign(65, U'A')), "<0041>");
    EXPECT_EQ(Written(large.Assign(40000, U'\u4E2D')), "<9C40>");
    std::string codespace;
    large.AppendCodespace(codespace);
    EXPECT_EQ(codespace, "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
}

TEST(GlyphCodes, TheEncodingMapsEachCodeToItsGlyphInBlocksOfAHundred) {
    GlyphCodes codes(1000);
    std::vector<std::pair<GlyphCode, uint32_t>> glyphs;
    for (uint32_t glyph = 1; glyph <= 150; ++glyph) {
        glyphs.emplace_back(codes.Assign(glyph, U'\u00E9'), glyph);
    }
    const std::string map = codes.EncodingCMap("ABCDEF+Face-Codes", glyphs);
    EXPECT_THAT(map, HasSubstr("/CMapName /ABCDEF+Face-Codes def\n"));
    EXPECT_THAT(map, HasSubstr("2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\n"));
    EXPECT_THAT(map, HasSubstr("100 begincidchar\n<00> 1\n<01> 2\n"));
    EXPECT_THAT(map, HasSubstr("<09> 10\n<0B> 11\n<0C> 12\n<0E> 13\n"));
    EXPECT_THAT(map, HasSubstr("<1F> 30\n<7F> 31\n<8000> 32\n"));
    EXPECT_THAT(map, HasSubstr("endcidchar\n50 begincidchar\n<8045> 101\n"));
}

}  // namespace
}  // namespace lw::pdf
