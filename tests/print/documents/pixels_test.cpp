// Which device pixels boxes, lines and texts cover on the printed page: the
// PDF is rendered at the device's own 600 pixels per inch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of the block from (x, y), width by height.
Pixels Block(int x, int y, int width, int height) {
    Pixels pixels;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            pixels.emplace(column, row);
        }
    }
    return pixels;
}

// Blocks may overlap; the set keeps each shared pixel once.
Pixels Join(std::initializer_list<Pixels> parts) {
    Pixels all;
    for (const Pixels& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// The inked pixels of the region (0, 0) to (40, 40) of the printable area,
// in its own coordinates, and the colours they have.
struct Ink {
    // Coordinates are relative to the printable area, so they match the ones given to the surface.
    Pixels pixels;
    // Each distinct colour that appears among the inked pixels, in the form PageImage::At returns.
    std::set<uint32_t> colours;
};

// The crop starts kFileBorder from the paper's corner, where the surface's origin lies. PageImage
// reports paper coordinates, so the border is subtracted to get surface coordinates back.
Ink InkNearOrigin(const std::string& pdf) {
    const PageImage image(pdf, 1, kFileBorder, kFileBorder, 40, 40);
    Ink ink;
    for (const auto& [x, y] : image.InkedPixels()) {
        ink.pixels.emplace(x - kFileBorder, y - kFileBorder);
        ink.colours.insert(image.At(x, y));
    }
    return ink;
}

// Compared directly with PageImage::At, so it uses the same packing; its inverse there is
// 0xFFFF00.
constexpr Color kRed = 0x0000FF;

struct ShapeCase {
    const char* name;
    // Passed to SetDrawingMode before drawing: 0 or one of the Draw flags.
    int32_t mode;
    std::function<void(PrintSurface&)> draw;
    Pixels expected;
    // Checked only when some pixel is expected, since no ink gives no colour.
    uint32_t colour;
};

class ShapeTest : public FileJobTest, public ::testing::WithParamInterface<ShapeCase> {};

// Each case draws on a fresh job's first page, finishes it, and compares the inked 40 by 40 corner
// with the expected pixels and their single colour.
TEST_P(ShapeTest, CoversExactlyItsPixels) {
    const ShapeCase& shape = GetParam();
    auto surface = Begin();
    surface->SetDrawingMode(shape.mode);
    shape.draw(*surface);
    Finish(*surface);

    const Ink ink = InkNearOrigin(Pdf());
    EXPECT_EQ(ink.pixels, shape.expected);
    if (!shape.expected.empty()) {
        EXPECT_EQ(ink.colours, std::set<uint32_t>{shape.colour});
    }
}

// For example, FillBox(10, 20, -3, -2) covers x 7 to 9 and y 18 to 19. The outlined 4 by 3 box
// covers its top and bottom rows plus x 10 and 13 on row 21, 10 of its 12 pixels. DrawLine takes
// no colour and inks black, 0. An inverted box over white paper turns 0xFFFFFF into 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"BoxIsWidthTimesHeight", 0,
                  [](PrintSurface& s) { s.FillBox(10, 20, 3, 2, kRed); }, Block(10, 20, 3, 2),
                  kRed},
        ShapeCase{"OnePixelBox", 0, [](PrintSurface& s) { s.FillBox(10, 20, 1, 1, kRed); },
                  Block(10, 20, 1, 1), kRed},
        ShapeCase{"OnePixelBoxLeftOfX", 0, [](PrintSurface& s) { s.FillBox(10, 20, -1, 1, kRed); },
                  Block(9, 20, 1, 1), kRed},
        ShapeCase{"OnePixelBoxAboveY", 0, [](PrintSurface& s) { s.FillBox(10, 20, 1, -1, kRed); },
                  Block(10, 19, 1, 1), kRed},
        ShapeCase{"BoxWithNegativeSizesLiesBeforeItsCorner", 0,
                  [](PrintSurface& s) { s.FillBox(10, 20, -3, -2, kRed); }, Block(7, 18, 3, 2),
                  kRed},
        ShapeCase{"BoxOfNoWidthPaintsNothing", 0,
                  [](PrintSurface& s) { s.FillBox(10, 20, 0, 5, kRed); }, Pixels{}, 0},
        ShapeCase{"BlackBoxInTheFrontColour", 0,
                  [](PrintSurface& s) { s.FillBox(10, 20, 2, 3, 0); }, Block(10, 20, 2, 3), 0},
        ShapeCase{"OutlinedBoxIsItsBorder", DrawOutlined,
                  [](PrintSurface& s) { s.FillBox(10, 20, 4, 3, kRed); },
                  Join({Block(10, 20, 4, 1), Block(10, 22, 4, 1), Block(10, 21, 1, 1),
                        Block(13, 21, 1, 1)}),
                  kRed},
        ShapeCase{"OutlinedOnePixelBoxIsStillSet", DrawOutlined,
                  [](PrintSurface& s) { s.FillBox(10, 20, 1, 1, kRed); }, Block(10, 20, 1, 1),
                  kRed},
        ShapeCase{"LineLeavesOutItsEndPoint", 0, [](PrintSurface& s) { s.DrawLine(10, 20, 5, 0); },
                  Block(10, 20, 5, 1), 0},
        ShapeCase{"LineToTheLeft", 0, [](PrintSurface& s) { s.DrawLine(10, 20, -5, 0); },
                  Block(6, 20, 5, 1), 0},
        ShapeCase{"LineDownwards", 0, [](PrintSurface& s) { s.DrawLine(10, 20, 0, 3); },
                  Block(10, 20, 1, 3), 0},
        ShapeCase{"DiagonalLine", 0, [](PrintSurface& s) { s.DrawLine(10, 20, 3, 3); },
                  Join({Block(10, 20, 1, 1), Block(11, 21, 1, 1), Block(12, 22, 1, 1)}), 0},
        ShapeCase{"LineOfNoLengthDrawsNothing", 0,
                  [](PrintSurface& s) { s.DrawLine(10, 20, 0, 0); }, Pixels{}, 0},
        ShapeCase{"InvertedBoxOverWhiteIsBlack", DrawInvert,
                  [](PrintSurface& s) { s.FillBox(10, 20, 2, 2, kRed); }, Block(10, 20, 2, 2), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The red box covers 10 to 13; the inverted box covers 11 to 12 inside it, turning red into
// 0xFFFF00 and leaving the border red. The inverted line at row 30, over white, is black up to x
// 13, its fourth pixel.
TEST_F(FileJobTest, InversionTurnsEachColourIntoItsOpposite) {
    auto surface = Begin();
    surface->FillBox(10, 10, 4, 4, kRed);
    surface->SetDrawingMode(DrawInvert);
    surface->FillBox(11, 11, 2, 2, kRed);
    surface->DrawLine(10, 30, 4, 0);
    Finish(*surface);

    const PageImage image(Pdf(), 1, kFileBorder, kFileBorder, 40, 40);
    EXPECT_EQ(image.At(kFileBorder + 10, kFileBorder + 10), kRed);
    EXPECT_EQ(image.At(kFileBorder + 11, kFileBorder + 11), 0xFFFF00u);
    EXPECT_EQ(image.At(kFileBorder + 12, kFileBorder + 12), 0xFFFF00u);
    EXPECT_EQ(image.At(kFileBorder + 13, kFileBorder + 13), kRed);
    EXPECT_EQ(image.At(kFileBorder + 13, kFileBorder + 30), 0u);
}

// The pixel read is the paper's own corner, kFileBorder left of and above the surface's origin. It
// is red, so a box from -200 reaches the paper's edge, and extents near INT32_MAX still draw.
TEST_F(FileJobTest, ShapesOffThePaperAreCutAtItsEdge) {
    auto surface = Begin();
    surface->FillBox(-200, -200, 2147483647, 210, kRed);
    surface->DrawLine(-2147483647, 20, 2147483647, 2147483647);
    Finish(*surface);
    const PageImage corner(Pdf(), 1, 0, 0, 4, 4);
    EXPECT_EQ(corner.At(0, 0), kRed);
}

// The pixels inked by a text drawn with its top-left corner at (x, y).
class TextInkTest : public FileJobTest {
  protected:
    // The start values are passed by any ink, so the first pixel sets all four edges; right and
    // bottom are exclusive. With no ink, left stays above right.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };

    static Box InkBox(const PageImage& image) {
        Box box;
        for (const auto& [x, y] : image.InkedPixels()) {
            box.left = std::min(box.left, x - kFileBorder);
            box.top = std::min(box.top, y - kFileBorder);
            box.right = std::max(box.right, x - kFileBorder + 1);
            box.bottom = std::max(box.bottom, y - kFileBorder + 1);
        }
        return box;
    }
};

// The sample mixes tall, low and descending glyphs. DrawTextAt gives the x after the text. The
// crop reaches 50 pixels past every side of the cell, so ink outside the cell would be seen.
TEST_F(TextInkTest, TextLiesInItsCellBelowAndRightOfItsCorner) {
    constexpr char kSample[] = "^/\\|_[({})]123456789aApPqQgG";
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    const int32_t width = surface->MeasureTextWidth(kSample);
    const int32_t height = surface->MeasureTextHeight(kSample);
    EXPECT_EQ(surface->DrawTextAt(100, 200, kSample, std::nullopt), 100 + width);
    Finish(*surface);

    const PageImage image(Pdf(), 1, kFileBorder + 50, kFileBorder + 150, width + 100, height + 100);
    const Box ink = InkBox(image);
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 100 + width);
    EXPECT_GE(ink.top, 200);
    EXPECT_LE(ink.bottom, 200 + height);
    // The text fills most of its cell: it is not placed by its baseline.
    EXPECT_LT(ink.top, 200 + height / 4);
    EXPECT_GT(ink.bottom, 200 + height * 3 / 4);
}

// Transparent mode paints no cell behind the glyphs. Each crop is 150 rows tall, so the M at row 0
// and the M at row 200 are read apart: one in the given colour, the other in black, 0.
TEST_F(TextInkTest, ColourGivenOrBlack) {
    auto surface = Begin();
    surface->SetDrawingMode(DrawTransparent);
    surface->UseFont(surface->MakeFont("Courier", 0, FontBold));
    surface->DrawTextAt(0, 0, "M", 0xFF0000);
    surface->DrawTextAt(0, 200, "M", std::nullopt);
    Finish(*surface);
    const auto colours = [&](int top) {
        const PageImage image(Pdf(), 1, kFileBorder, kFileBorder + top, 100, 150);
        std::set<uint32_t> found;
        for (const auto& [x, y] : image.InkedPixels()) {
            found.insert(image.At(x, y));
        }
        return found;
    };
    EXPECT_EQ(colours(0), std::set<uint32_t>{0xFF0000});
    EXPECT_EQ(colours(200), std::set<uint32_t>{0});
}

// The dot is drawn low in its cell, so pixel (2, 2) shows the cell's background. In opaque mode
// that is white; in transparent mode it is the red box underneath.
TEST_F(TextInkTest, OpaqueTextPaintsItsCellWhiteTransparentTextDoesNot) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    surface->FillBox(0, 0, 400, 400, kRed);
    surface->DrawTextAt(0, 0, ".", std::nullopt);  // mode 0: opaque
    surface->SetDrawingMode(DrawTransparent);
    surface->DrawTextAt(200, 200, ".", std::nullopt);
    Finish(*surface);
    const PageImage image(Pdf(), 1, kFileBorder, kFileBorder, 400, 400);
    EXPECT_EQ(image.At(kFileBorder + 2, kFileBorder + 2), 0xFFFFFFu);
    EXPECT_EQ(image.At(kFileBorder + 202, kFileBorder + 202), kRed);
}

struct RuleCase {
    const char* name;
    int32_t style;
    bool belowBaseline;
};

class TextRuleTest : public TextInkTest, public ::testing::WithParamInterface<RuleCase> {};

// The rule must span exactly the text's width and be under 10 pixels thick. An underline lies
// wholly at or below the baseline; a strike-out lies wholly at or above it.
TEST_P(TextRuleTest, RunsAcrossTheTextOnItsSideOfTheBaseline) {
    auto surface = Begin();
    surface->SetDrawingMode(DrawTransparent);
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    const int32_t baseline = surface->MeasureTextHeight("H") * 933 / 1250;  // Nimbus Mono's ascent
    surface->UseFont(surface->MakeFont("Courier", 0, GetParam().style));
    const int32_t width = surface->MeasureTextWidth("   ");
    surface->DrawTextAt(10, 10, "   ", std::nullopt);  // spaces: only the rule is inked
    Finish(*surface);

    const Box ink = InkBox(PageImage(Pdf(), 1, kFileBorder, kFileBorder, 400, 200));
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 10 + width);
    EXPECT_LT(ink.bottom - ink.top, 10);
    if (GetParam().belowBaseline) {
        EXPECT_GE(ink.top, 10 + baseline);
    } else {
        EXPECT_LE(ink.bottom, 10 + baseline);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, TextRuleTest,
                         ::testing::Values(RuleCase{"Underline", FontUnderline, true},
                                           RuleCase{"StrikeOut", FontStrikeOut, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lw::test
