// Lines of any length are walked only where they cross the page; boxes and
// their containment.
#include "print/documents/pixel_shapes.h"

#include <gtest/gtest.h>

#include <limits>

namespace lw::documents {
namespace {

// The greatest int32_t; as a length or a start it puts a line's ends far off any page.
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// From (-10^9, -10^9) with equal steps in x and y, the line crosses (0, 0). Inside the 100 by 100
// page it is therefore exactly the 100 one-pixel runs (i, i), however far off the page it starts
// and ends.
TEST(LinePixels, AHugeDiagonalIsWalkedOnlyWithinTheBounds) {
    const PixelRect page{0, 0, 100, 100};
    const std::vector<PixelRect> runs =
        LinePixels(-1000000000, -1000000000, kLargest, kLargest, page);
    ASSERT_EQ(runs.size(), 100u);
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto step = static_cast<int64_t>(i);
        EXPECT_EQ(runs[i], (PixelRect{step, step, 1, 1}));
    }
}

// A run of 2 by 6 from (10, 10) ends before (12, 16). Its six rows split among columns 10, 11 and
// 12 as vertical runs of 2, 3 and 1 pixels.
TEST(LinePixels, ASteepLineIsMadeOfVerticalRuns) {
    const std::vector<PixelRect> runs = LinePixels(10, 10, 2, 6, {0, 0, 100, 100});
    EXPECT_EQ(runs, (std::vector<PixelRect>{{10, 10, 1, 2}, {11, 12, 1, 3}, {12, 15, 1, 1}}));
}

// A negative length runs back from the start and keeps it: -30 from x 80 covers 51 to 80. A length
// of -kLargest from y 20 is cut to rows 0 to 20, which is 21 pixels.
TEST(LinePixels, AStraightLineIsOneRunCutToTheBounds) {
    const PixelRect page{0, 0, 100, 100};
    EXPECT_EQ(LinePixels(-50, 10, 300, 0, page), (std::vector<PixelRect>{{0, 10, 100, 1}}));
    EXPECT_EQ(LinePixels(80, 5, -30, 0, page), (std::vector<PixelRect>{{51, 5, 30, 1}}));
    EXPECT_EQ(LinePixels(7, 90, 0, 40, page), (std::vector<PixelRect>{{7, 90, 1, 10}}));
    EXPECT_EQ(LinePixels(7, 20, 0, -kLargest, page), (std::vector<PixelRect>{{7, 0, 1, 21}}));
}

// Negative sizes put the box before its corner: from (40, 60), -30 by -40 is the box from (10,
// 20).
TEST(BoxArea, CornersInEitherOrderGiveTheSameBox) {
    EXPECT_EQ(BoxArea(10, 20, 30, 40), (PixelRect{10, 20, 30, 40}));
    EXPECT_EQ(BoxArea(40, 60, -30, -40), (PixelRect{10, 20, 30, 40}));
    EXPECT_EQ(BoxArea(10, 20, 0, 40).width, 0);
}

// Edges may coincide: a width of 60 from x 50 ends at 110, as the outer box does, while 61 passes
// it.
TEST(Contains, OnlyABoxWhollyInsideIsContained) {
    const PixelRect outer{10, 10, 100, 20};
    EXPECT_TRUE(Contains(outer, outer));
    EXPECT_TRUE(Contains(outer, {50, 10, 60, 20}));
    EXPECT_FALSE(Contains(outer, {50, 10, 61, 20}));
    EXPECT_FALSE(Contains(outer, {9, 10, 10, 20}));
    EXPECT_FALSE(Contains(outer, {50, 11, 10, 20}));
}

// The first line's 1000 pixels end far left of the page; the second lies on row 200, below it.
TEST(LinePixels, ALineEntirelyOffThePageHasNoPixels) {
    EXPECT_TRUE(LinePixels(-kLargest, 50, 1000, 0, {0, 0, 100, 100}).empty());
    EXPECT_TRUE(LinePixels(10, 200, 50, 0, {0, 0, 100, 100}).empty());
}

}  // namespace
}  // namespace lw::documents
