// The frame and footer of a page, to the pixel, on the recording surface.
#include "render/page_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/run_fixture.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;

class PageFrameTest : public RunFixture {};

TEST_F(PageFrameTest, FirstPageOfAnEmptyFileHasEveryPieceOfFurniture) {
    // Line numbers and a build count add the gutter fill at x 10 and the "Build #17" text. The
    // distinct colours let each FillBox be traced to the setting it comes from.
    prefs.EnableLineNumbers = 1;
    prefs.BackgroundColor = 0xFFFFF0;
    prefs.LineNumberBackColor = 0xEEEEEE;
    source.EnableBuildCount = "17";
    WriteSource("");
    // Print must finish. Then the whole call trace of page 1 is checked in order, from
    // StartDrawing to FinishPrinting.
    ASSERT_EQ(Print(), RunOutcome::Finished);

    // An empty file still prints exactly one page with its frame and footer.
    EXPECT_EQ(surface->PageCount(), 1);
    EXPECT_THAT(
        surface->Lines(1),
        ElementsAre(
            "StartDrawing -> 1", "UseFont 2", "SetDrawingMode 1", "FillBox 10 40 980 820 #FFFFF0",
            "UseFont 1", "DrawTextAt 10 20 \"demo.pb\" front",
            "DrawTextAt 900 20 \"Build #17\" front", "DrawLine 10 40 980 0",
            "FillBox 10 60 50 780 #EEEEEE", "FillBox 990 60 1 780 #EEEEEE", "UseFont 1",
            "DrawTextAt 10 870 \"0 bytes\" front", "DrawTextAt 450 870 \"- Page 1 -\" front",
            "DrawTextAt 800 870 \"2026-12-06 02:05:09\" front", "DrawLine 10 860 980 0",
            "UseFont 1", "FinishDrawing", "FinishPrinting -> 1"))
        << surface->Trace();
}

TEST_F(PageFrameTest, WithoutLineNumbersOrBuildCountOnlyTheRightMarginLineStays) {
    // Without EnableLineNumbers the gutter fill is gone, but the one-pixel strip at x 990 is still
    // drawn in LineNumberBackColor. The background falls back to white.
    prefs.LineNumberBackColor = 0x123456;
    WriteSource("");
    Print();
    EXPECT_THAT(Only("FillBox", 1),
                ElementsAre("FillBox 10 40 980 820 #FFFFFF", "FillBox 990 60 1 780 #123456"));
    // Without a build count only the title stays at the top; the footer's three texts are
    // unchanged.
    EXPECT_THAT(Texts(1), ElementsAre("10 20 \"demo.pb\"", "10 870 \"0 bytes\"",
                                      "450 870 \"- Page 1 -\"", "800 870 \"2026-12-06 02:05:09\""));
}

// One language's expected footer texts: the size, the page and the date as printed.
struct FooterCase {
    const char* language;
    const char* sizeText;
    const char* pageText;
    const char* dateText;
};

class FooterLanguageTest : public RunFixture, public ::testing::WithParamInterface<FooterCase> {};

TEST_P(FooterLanguageTest, WordsAndDateFollowTheLanguage) {
    const FooterCase& c = GetParam();
    prefs.CurrentLanguage = c.language;
    WriteSource("abcd");
    // "abcd" is 4 bytes, which gives the size text in every case.
    Print(SilentHighlighter);
    const std::string page = c.pageText;
    const std::string date = c.dateText;
    // Texts take 10 units per character. The page text is centred on the 1000-wide page, so "-
    // Seite 1 -" with 11 characters starts at (1000 - 110) / 2 = 445. The date ends at 990, so a
    // 19-character date starts at 800.
    const int32_t pageX = (1000 - 10 * static_cast<int32_t>(page.size())) / 2;
    const int32_t dateX = 990 - 10 * static_cast<int32_t>(date.size());
    EXPECT_THAT(Texts(1),
                ElementsAre("10 20 \"demo.pb\"", std::string("10 870 ") + QuotedText(c.sizeText),
                            std::to_string(pageX) + " 870 " + QuotedText(page),
                            std::to_string(dateX) + " 870 " + QuotedText(date)));
}

// Language names match regardless of case, so "english" counts as English. An unknown name falls
// back to English words and date order; that includes the empty one and a spelling of Francais
// with a non-ASCII byte. That literal is split after \xE7 so the a is not read into the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Languages, FooterLanguageTest,
    ::testing::Values(FooterCase{"English", "4 bytes", "- Page 1 -", "2026-12-06 02:05:09"},
                      FooterCase{"Francais", "4 octets", "- Page 1 -", "06/12/2026 02:05:09"},
                      FooterCase{"Deutsch", "4 bytes", "- Seite 1 -", "06.12.2026 02:05:09"},
                      FooterCase{"Spanish", "4 octetos", "- P\xE1gina 1 -", "2026-12-06 02:05:09"},
                      FooterCase{"english", "4 bytes", "- Page 1 -", "2026-12-06 02:05:09"},
                      FooterCase{"Fran\xE7"
                                 "ais",
                                 "4 bytes", "- Page 1 -", "2026-12-06 02:05:09"},
                      FooterCase{"", "4 bytes", "- Page 1 -", "2026-12-06 02:05:09"}));

// Draws one frame and footer directly, as a page start does.
class DirectFrameTest : public RunFixture {
  protected:
    // Builds its own recording surface and run state rather than printing a file. It draws page 3
    // of a 1000 by 900 page with unequal margins of 10 left and 30 right, then returns the texts
    // of the surface's first page.
    std::vector<std::string> DrawFrame(const std::string& fileName, int32_t fullPath,
                                       int64_t fileLength = 0) {
        surface = std::make_unique<RecordingSurface>(config);
        surface->DefaultPrinter();
        run.normalFont = surface->MakeFont("Courier", 10, 0);
        surface->StartPrinting("job");
        surface->StartDrawing(surface->PrinterOutput());
        run.pageWidth = 1000;
        run.pageHeight = 900;
        run.rowHeight = 20;
        run.pageNumber = 3;
        run.marginLeft = 10;
        run.marginRight = 30;
        run.marginTop = 40;
        run.marginBottom = 40;
        options.fileName = fileName;
        prefs.DisplayFullPath = fullPath;
        // FixedClock keeps the footer's date the same on every run.
        PrintContext context{run, prefs, options, source, *surface, FixedClock};
        DrawPageFrame(context);
        DrawPageFooter(context, fileLength);
        return Texts(1);
    }
};

TEST_F(DirectFrameTest, TitleIsTheFilePartOrTheWholePath) {
    struct Case {
        const char* fileName;
        int32_t fullPath;
        const char* title;
    } cases[] = {
        {"C:\\src\\main.pb", 0, "main.pb"},
        {"C:\\src\\main.pb", 1, "C:\\src\\main.pb"},
        {"/home/ann/dir.v2/tool.pb", 0, "tool.pb"},
        {"main.pb", 0, "main.pb"},
        {"\"C:\\a b\\x.pb\"", 0, "x.pb"},
        {"\"x.pb\"", 0, "x.pb"},
        {"", 0, ""},
    };
    // Only the first text, the title, is checked. It is the part after the last / or \, or the
    // whole path when fullPath is 1. Surrounding quotes are dropped, a dot in a folder name does
    // not cut it, and an empty name gives an empty title.
    for (const Case& c : cases) {
        EXPECT_EQ(DrawFrame(c.fileName, c.fullPath).front(), "10 20 " + QuotedText(c.title))
            << c.fileName;
    }
}

TEST_F(DirectFrameTest, FooterShowsTheWholeLengthOfAHugeFileAndCentresOnThePage) {
    // 5 000 000 000 is beyond 32 bits (largest about 4.29 billion), so the length must stay 64-bit
    // up to the footer text. The 10-character page text starts at (1000 - 100) / 2 = 450, not at
    // 10 + (960 - 100) / 2 = 440 between the margins. The 19-character date ends at 1000 - 30, so
    // it starts at 780.
    const std::vector<std::string> texts = DrawFrame("big.pb", 0, 5'000'000'000);
    // Unequal margins: the page text is centred on the page, not between them.
    EXPECT_THAT(texts, ElementsAre("10 20 \"big.pb\"", "10 870 \"5000000000 bytes\"",
                                   "450 870 \"- Page 3 -\"", "780 870 \"2026-12-06 02:05:09\""));
}

}  // namespace
}  // namespace lw::test
