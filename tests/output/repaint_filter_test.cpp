// A fill is left out only when it would paint its own colour over itself.
#include "support/print/cairo/repaint_filter.h"

#include <gtest/gtest.h>

namespace lw::cairo_backend {
namespace {

constexpr Color kBand = 0xF0F4FF;
constexpr PixelRect kRow{100, 500, 4000, 117};
// The rest of the row from a token further right, as the band is painted again.
constexpr PixelRect kRowRest{700, 500, 3400, 117};

TEST(RepaintFilter, NothingIsARepaintBeforeTheFirstFill) {
    const RepaintFilter filter;
    EXPECT_FALSE(filter.IsRepaint(kRowRest, kBand));
}

TEST(RepaintFilter, APartOfTheLastBoxInItsColourIsARepaint) {
    RepaintFilter filter;
    filter.Painted(kRow, kBand);
    EXPECT_TRUE(filter.IsRepaint(kRowRest, kBand));
    EXPECT_TRUE(filter.IsRepaint(kRow, kBand));
}

TEST(RepaintFilter, AnotherColourOrAWiderBoxIsPainted) {
    RepaintFilter filter;
    filter.Painted(kRow, kBand);
    EXPECT_FALSE(filter.IsRepaint(kRowRest, 0x00FFFF));
    EXPECT_FALSE(filter.IsRepaint({700, 500, 3401, 117}, kBand));
    EXPECT_FALSE(filter.IsRepaint({700, 617, 100, 117}, kBand)) << "the next row";
}

TEST(RepaintFilter, InkLeftOfTheBoxKeepsItARepaint) {
    RepaintFilter filter;
    filter.Painted(kRow, kBand);
    filter.Inked({104, 650});
    filter.Inked({652, 700});
    EXPECT_TRUE(filter.IsRepaint(kRowRest, kBand));
}

TEST(RepaintFilter, InkOnTheBoxMakesItBePainted) {
    RepaintFilter filter;
    filter.Painted(kRow, kBand);
    filter.Inked({104, 700.5});
    EXPECT_FALSE(filter.IsRepaint(kRowRest, kBand));
}

TEST(RepaintFilter, APaintedBoxStartsAfreshAndForgettingEndsIt) {
    RepaintFilter filter;
    filter.Painted(kRow, kBand);
    filter.Inked({104, 4000});
    filter.Painted(kRow, kBand);
    EXPECT_TRUE(filter.IsRepaint(kRowRest, kBand)) << "the ink lies below the new box";
    filter.Forget();
    EXPECT_FALSE(filter.IsRepaint(kRowRest, kBand));
}

}  // namespace
}  // namespace lw::cairo_backend
