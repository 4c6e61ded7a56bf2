// Where a text's ink lies: each glyph's ink box placed at its origin, scaled,
// and sheared by a made slant, which moves a point right by its height over
// the baseline; glyphs without ink add nothing.
#include "print/documents/pdf/ink_bounds.h"

#include <gtest/gtest.h>

namespace lw::pdf {
namespace {

void ExpectArea(const documents::Area& area, double left, double top, double right,
                double bottom) {
    EXPECT_DOUBLE_EQ(area.x, left);
    EXPECT_DOUBLE_EQ(area.y, top);
    EXPECT_DOUBLE_EQ(area.x + area.width, right);
    EXPECT_DOUBLE_EQ(area.y + area.height, bottom);
}

TEST(InkBounds, GlyphsArePlacedScaledAndJoined) {
    InkBounds ink;
    EXPECT_TRUE(ink.Empty());
    ink.Add({}, 0, 1000, 0.1, 0);  // a space: no ink
    EXPECT_TRUE(ink.Empty());
    ink.Add({100, -100, 500, 700}, 10, 1000, 0.1, 0);
    ink.Add({50, 0, 550, 500}, 70, 1000, 0.1, 0);
    ASSERT_FALSE(ink.Empty());
    ExpectArea(ink.Area(), 20, 930, 125, 1010);
}

TEST(InkBounds, AMadeSlantShiftsTheTopRightAndWhatIsBelowTheBaselineLeft) {
    InkBounds ink;
    ink.Add({100, -100, 500, 700}, 10, 1000, 0.1, 0.2);
    ExpectArea(ink.Area(), 20 - 0.2 * 10, 930, 60 + 0.2 * 70, 1010);
}

}  // namespace
}  // namespace lw::pdf
