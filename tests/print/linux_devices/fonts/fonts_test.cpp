// Fonts made for the printer and what measuring and drawing give, including
// while nothing is being drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "print/documents/file_job.h"
#include "print/linux_devices/fonts/fontconfig_font_source.h"
#include "print/linux_devices/fonts/graphics_libraries.h"

namespace lw::test {
namespace {

// "Courier" is Nimbus Mono PS: every advance is 0.6 em, and its cell is
// 0.933 em above the baseline and 0.317 em below it.
int32_t MonoWidth(double em, int characters) {
    return static_cast<int32_t>(std::lround(0.6 * em * characters));
}
int32_t MonoCell(double em) {
    return static_cast<int32_t>(std::lround(0.933 * em) + std::lround(0.317 * em));
}

struct SizeCase {
    int32_t size;
    double em;  // device pixels
};

class FontSizeTest : public FileJobTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FontSizeTest, HeightIsMulDivOfTheSizeAtNinetySixPixelsPerInch) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", GetParam().size, 0));
    EXPECT_EQ(surface->MeasureTextWidth("0123456789"), MonoWidth(GetParam().em, 10));
    EXPECT_EQ(surface->MeasureTextHeight("x"), MonoCell(GetParam().em));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontSizeTest,
                         ::testing::Values(SizeCase{10, 13},    // 13.33
                                           SizeCase{12, 16},    // exactly 16
                                           SizeCase{2, 3},      // 2.67 rounds up
                                           SizeCase{62, 83},    // 82.67
                                           SizeCase{0, 83},     // the default: 10 points
                                           SizeCase{-10, 10.4}  // a cell 13 pixels high
                                           ));

TEST_F(FileJobTest, StylesKeepTheSize) {
    auto surface = Begin();
    for (const int32_t style : {FontBold, FontItalic, FontBold | FontItalic | FontHighQuality,
                                FontUnderline | FontStrikeOut}) {
        surface->UseFont(surface->MakeFont("Courier", 12, style));
        EXPECT_EQ(surface->MeasureTextWidth("0123456789"), MonoWidth(16, 10)) << style;
    }
}

// A wide character that Courier lacks comes from a face that has it and takes
// one em, whatever that face's own advance; a narrow one keeps its own.
TEST_F(FileJobTest, AWideCharacterFromAFaceThatStandsInTakesOneEm) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 12, 0));                     // 16 pixels an em
    EXPECT_EQ(surface->MeasureTextWidth("\xE4\xB8\xAD\xE6\x96\x87"), 2 * 16);  // two ideographs
    EXPECT_EQ(surface->MeasureTextWidth("a\xEF\xBC\xA1"
                                        "a"),
              MonoWidth(16, 2) + 16);                          // a fullwidth A
    EXPECT_EQ(surface->MeasureTextWidth("\xE3\x81\x82"), 16);  // hiragana
}

// Courier's bold face reaches higher than its regular one; bold words still
// sit on the regular face's baseline, in line with their neighbours.
TEST(PrinterFontTest, EveryStyleSitsOnTheBaselineOfTheRegularFace) {
    // Fontconfig's caches go with the last user of the libraries, after the fonts.
    const fonts::GraphicsLibrariesInUse libraries;
    fonts::FontconfigFontSource fonts;
    const auto regular = fonts.MakeFont("Courier", 62, 0);
    ASSERT_NE(regular, nullptr);
    documents::TextLayout regularLayout;
    regular->LayOut("x", 0, 0, TextEncoding::Utf8, regularLayout);
    bool someAscentDiffers = false;
    for (const int32_t style : {FontBold, FontItalic, FontBold | FontItalic}) {
        const auto styled = fonts.MakeFont("Courier", 62, style);
        ASSERT_NE(styled, nullptr);
        documents::TextLayout layout;
        styled->LayOut("x", 0, 0, TextEncoding::Utf8, layout);
        EXPECT_EQ(layout.baseline, regularLayout.baseline) << style;
        someAscentDiffers = someAscentDiffers || styled->CellHeight() != regular->CellHeight();
    }
    EXPECT_TRUE(someAscentDiffers) << "the faces no longer show the fault";
}

TEST_F(FileJobTest, EmptyTextsMeasureNothingAndDrawNothing) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    EXPECT_EQ(surface->MeasureTextWidth(""), 0);
    EXPECT_EQ(surface->MeasureTextHeight(""), 0);
    EXPECT_EQ(surface->DrawTextAt(5, 6, "", std::nullopt), 5);
    Finish(*surface);
    EXPECT_EQ(PdfPageText(Pdf(), 1), "\f");
}

TEST_F(FileJobTest, NothingIsMeasuredOrDrawnWhileNotDrawing) {
    auto surface = CreatePlatformSurface({Pdf(), ""});
    const FontHandle font = surface->MakeFont("Courier", 0, 0);
    EXPECT_EQ(surface->PrinterOutput(), std::nullopt);
    EXPECT_EQ(surface->StartDrawing(surface->PrinterOutput()), 0);
    EXPECT_EQ(surface->PrintableWidth(), 0);
    EXPECT_EQ(surface->PrintableHeight(), 0);
    EXPECT_EQ(surface->StartPrinting("demo"), 0);

    ASSERT_NE(surface->DefaultPrinter(), 0);
    ASSERT_GT(surface->StartPrinting("demo"), 0);
    ASSERT_NE(surface->StartDrawing(surface->PrinterOutput()), 0);
    surface->UseFont(font);
    surface->FinishDrawing();
    EXPECT_EQ(surface->MeasureTextWidth("abc"), 0);
    EXPECT_EQ(surface->MeasureTextHeight("abc"), 0);
    EXPECT_EQ(surface->DrawTextAt(5, 6, "not drawn", std::nullopt), 0);
    surface->FillBox(0, 0, 100, 100, 0);
    EXPECT_TRUE(surface->FinishPrinting());
    EXPECT_EQ(PdfPageText(Pdf(), 1), "\f");
    EXPECT_TRUE(PageImage(Pdf(), 1, kFileBorder, kFileBorder, 100, 100).InkedPixels().empty());
}

TEST_F(FileJobTest, FontZeroChangesNothingAndMinusOneIsTheSystemFont) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    const int32_t courierWidth = surface->MeasureTextWidth("iiii");
    surface->UseFont(0);
    EXPECT_EQ(surface->MeasureTextWidth("iiii"), courierWidth);
    surface->UseFont(kStockSystemFont);
    EXPECT_GT(surface->MeasureTextWidth("iiii"), 0);
    EXPECT_NE(surface->MeasureTextWidth("iiii"), courierWidth);  // a proportional face
    surface->ReleaseFonts();
    Finish(*surface);
}

TEST_F(FileJobTest, StartDrawingBeginsWithTheSystemFontInBlackAndOpaque) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    surface->SetDrawingMode(DrawTransparent);
    surface->FinishDrawing();
    ASSERT_NE(surface->StartDrawing(surface->PrinterOutput()), 0);
    EXPECT_GT(surface->MeasureTextHeight("x"), 0);
    surface->FillBox(0, 0, 300, 300, 0x0000FF);
    surface->DrawTextAt(0, 0, ".", std::nullopt);
    Finish(*surface);
    // Opaque again: the text's cell is white over the red box.
    EXPECT_EQ(
        PageImage(Pdf(), 1, kFileBorder, kFileBorder, 10, 10).At(kFileBorder + 1, kFileBorder + 1),
        0xFFFFFFu);
}

}  // namespace
}  // namespace lw::test
