// Lines of any length are walked only where they cross the page.
#include "support/print/cairo/pixel_shapes.h"

#include <gtest/gtest.h>

#include <limits>

namespace lw::cairo_backend {
namespace {

// The span from -1,000,000,000 to this value is larger than int32_t can hold.
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

TEST(LinePixels, AHugeDiagonalIsWalkedOnlyWithinTheBounds) {
    // The line runs at 45 degrees, so across the 100 by 100 page it crosses each row once, at (i,
    // i), and gives exactly 100 runs of one pixel.
    const PixelRect page{0, 0, 100, 100};
    const std::vector<PixelRect> runs =
        LinePixels(-1000000000, -1000000000, kLargest, kLargest, page);
    ASSERT_EQ(runs.size(), 100u);
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto step = static_cast<int64_t>(i);
        EXPECT_EQ(runs[i], (PixelRect{step, step, 1, 1}));
    }
}

TEST(LinePixels, ASteepLineIsMadeOfVerticalRuns) {
    // Going from (10, 10) by 2 across and 6 down, the expected runs cover columns 10 to 12 and
    // rows 10 to 15 with heights 2, 3 and 1.
    const std::vector<PixelRect> runs = LinePixels(10, 10, 2, 6, {0, 0, 100, 100});
    EXPECT_EQ(runs, (std::vector<PixelRect>{{10, 10, 1, 2}, {11, 12, 1, 3}, {12, 15, 1, 1}}));
}

TEST(LinePixels, ALineEntirelyOffThePageHasNoPixels) {
    // The first line starts at -kLargest and ends far left of the page. The second lies on row
    // 200, below a page 100 high.
    EXPECT_TRUE(LinePixels(-kLargest, 50, 1000, 0, {0, 0, 100, 100}).empty());
    EXPECT_TRUE(LinePixels(10, 200, 50, 0, {0, 0, 100, 100}).empty());
}

}  // namespace
}  // namespace lw::cairo_backend
