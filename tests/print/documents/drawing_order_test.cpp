// Texts wait to be drawn together and bands are not painted twice, yet the
// page shows everything in the order it was drawn.
#include <gtest/gtest.h>

#include <set>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

// Tests that drawing on a page printed to a PDF through the platform surface keeps its order.
// SetUp begins the job and fills one row with the band colour. Each test then draws text and boxes
// on that row, and ColoursBetween reads back the colours of a stretch of it from the rendered
// first page. ColoursBetween ends the job on its first call, so all drawing must come before it.
constexpr Color kBand = 0xF0F4FF;
constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
constexpr Color kGreen = 0x00FF00;
constexpr int32_t kRowHeight = 150;

class DrawingOrderTest : public FileJobTest {
  protected:
    void SetUp() override {
        FileJobTest::SetUp();
        surface_ = Begin();
        surface_->SetDrawingMode(DrawTransparent);
        surface_->UseFont(surface_->MakeFont("Courier", 0, 0));
        surface_->FillBox(0, 0, 3000, kRowHeight, kBand);
    }

    // The colours on the row from x = left to right, page background left out.
    std::set<uint32_t> ColoursBetween(int32_t left, int32_t right) {
        // Only the first call finishes the job; later calls read the same finished file.
        if (surface_ != nullptr) {
            Finish(*surface_);
            surface_.reset();
        }
        // Device x and y are shifted by kFileBorder to land on page pixels.
        const PageImage image(Pdf(), 1, kFileBorder + left, kFileBorder, right - left, kRowHeight);
        std::set<uint32_t> colours;
        for (int y = kFileBorder; y < kFileBorder + kRowHeight; ++y) {
            for (int x = kFileBorder + left; x < kFileBorder + right; ++x) {
                colours.insert(image.At(x, y));
            }
        }
        return colours;
    }

    std::unique_ptr<PrintSurface> surface_;
};

TEST_F(DrawingOrderTest, ABandPaintedAgainBehindTheNextTokenLeavesTheTokensAsTheyWere) {
    const int32_t first = surface_->DrawTextAt(100, 0, "MMMM", kRed);
    // The band restarts 4 pixels past the first token's end, so its fill touches neither token.
    surface_->FillBox(first + 4, 0, 3000 - first - 4, kRowHeight, kBand);
    const int32_t second = surface_->DrawTextAt(first, 0, "MMMM", kRed);
    surface_->FillBox(second + 4, 0, 3000 - second - 4, kRowHeight, kBand);
    surface_->DrawTextAt(second, 0, "MMMM", kBlue);
    EXPECT_EQ(ColoursBetween(100, second), (std::set<uint32_t>{kBand, kRed}));
    EXPECT_EQ(ColoursBetween(second + 4, 3000), (std::set<uint32_t>{kBand, kBlue}));
}

TEST_F(DrawingOrderTest, ABandPaintedAgainOverTextHidesIt) {
    const int32_t end = surface_->DrawTextAt(100, 0, "MMMM", kRed);
    surface_->FillBox(100, 0, end - 100, kRowHeight, kBand);
    EXPECT_EQ(ColoursBetween(100, end), std::set<uint32_t>{kBand});
}

TEST_F(DrawingOrderTest, ABoxDrawnAfterWaitingTextCoversIt) {
    const int32_t end = surface_->DrawTextAt(100, 0, "MMMM", kRed);
    // The green box comes after the first text but before the second, so the first text must not
    // show through.
    surface_->FillBox(100, 0, end - 100, kRowHeight, kGreen);
    surface_->DrawTextAt(end, 0, "MMMM", kRed);
    EXPECT_EQ(ColoursBetween(100, end), std::set<uint32_t>{kGreen});
}

}  // namespace
}  // namespace lw::test
