// The print run: pages, markers, selection, fonts, job names and failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/run_fixture.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each test drives a full print run through RunFixture and reads back what the recording surface
// was asked to draw.
class PrintRunTest : public RunFixture {
  protected:
    // The first word drawn on each row of `page`: the numbered lines it holds.
    std::vector<std::string> LinesOn(int32_t page) const {
        std::vector<std::string> lines;
        for (const std::string& text : Texts(page)) {
            // Only texts opening with "L" count, so line numbers, the footer and other drawn text
            // are skipped. The four characters after the quote give names such as "L040", which
            // fit listings of up to 999 lines.
            const size_t quote = text.find("\"L");
            if (quote != std::string::npos) {
                lines.push_back(text.substr(quote + 1, 4));
            }
        }
        return lines;
    }

    // Builds the names NumberedLines writes, so Range(5, 8) gives "L005" to "L008"; a first past
    // the last gives an empty list.
    static std::vector<std::string> Range(int first, int last) {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "L%03d", i);
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(PrintRunTest, PageHoldsRowsUntilTheLimitThreeRowsAboveTheBottomMargin) {
    // 900 high, rows of 20, margins of 40: the limit is 800, reached after 38
    // rows and passed after 39. One pixel more of top margin passes it after 38.
    struct Case {
        int32_t marginTop;
        int rowsOnFirstPage;
    } cases[] = {{-1, 39}, {40, 39}, {41, 38}};
    for (const Case& c : cases) {
        run.marginTop = c.marginTop;
        // Rewritten on each pass so every case starts from the same 45-line source.
        WriteSource(NumberedLines(45));
        ASSERT_EQ(Print(), RunOutcome::Finished);
        EXPECT_EQ(LinesOn(1), Range(1, c.rowsOnFirstPage)) << c.marginTop;
        EXPECT_EQ(LinesOn(2), Range(c.rowsOnFirstPage + 1, 45)) << c.marginTop;
        EXPECT_EQ(surface->PageCount(), 2);
    }
}

TEST_F(PrintRunTest, LastRowOfAFullPageSitsAtTheLimitRow) {
    WriteSource(NumberedLines(40));
    Print();
    EXPECT_THAT(Only("DrawTextAt 10 820", 1), ElementsAre("DrawTextAt 10 820 \"L039\" #000000"));
    EXPECT_THAT(Only("DrawTextAt 10 60", 2), ElementsAre("DrawTextAt 10 60 \"L040\" #000000"));
}

TEST_F(PrintRunTest, NoBlankPageAtTheEndOfAJob) {
    // Three ways the content can end exactly at a page's end; each must give one page and no
    // NextPage.
    struct Case {
        const char* name;
        int lines;
        const char* markers;
        int32_t selectionLast;
    } cases[] = {
        {"page full at the last line", 39, "", 0},
        {"marker after the last line", 10, "11", 0},
        {"selection ends where the page is full", 45, "", 40},
    };
    for (const Case& c : cases) {
        source.Markers = c.markers;
        options.pageBreaks = 1;
        options.selectionFirst = c.selectionLast == 0 ? 0 : 1;
        options.selectionLast = c.selectionLast;
        WriteSource(NumberedLines(c.lines));
        Print();
        EXPECT_EQ(surface->PageCount(), 1) << c.name;
        EXPECT_THAT(Only("NextPage"), IsEmpty()) << c.name;
    }
}

TEST_F(PrintRunTest, EmptyFileOrEmptySelectionStillGivesOneFramedPage) {
    struct Case {
        std::string content;
        int32_t first, last;
    } cases[] = {{"", 0, 0}, {NumberedLines(20), 9, 5}};
    for (const Case& c : cases) {
        options.selectionFirst = c.first;
        options.selectionLast = c.last;
        WriteSource(c.content);
        EXPECT_EQ(Print(), RunOutcome::Finished);
        EXPECT_EQ(surface->PageCount(), 1);
        EXPECT_THAT(LinesOn(1), IsEmpty());
        EXPECT_EQ(Only("DrawLine", 1).size(), 2u);  // top and bottom rules
    }
}

TEST_F(PrintRunTest, SelectionPrintsFromItsFirstLineUpToBeforeItsLast) {
    prefs.EnableLineNumbers = 1;
    struct Case {
        int32_t first, last;
        std::vector<std::string> lines;
    } cases[] = {
        {5, 9, Range(5, 8)}, {12, 12, Range(1, 20)}, {0, 0, Range(1, 20)}, {-3, 3, Range(1, 2)}};
    for (const Case& c : cases) {
        options.selectionFirst = c.first;
        options.selectionLast = c.last;
        WriteSource(NumberedLines(20));
        Print();
        EXPECT_EQ(LinesOn(1), c.lines) << c.first << "x" << c.last;
    }
    // Reuses the 20-line source written last. Line numbers are drawn at x 50 and show the source's
    // own numbers: 5 in the first row, and 8 in the fourth row at 60 + 3 × 20 = 120.
    options.selectionFirst = 5;
    options.selectionLast = 9;
    Print();
    EXPECT_THAT(Only("DrawTextAt 50 60", 1), ElementsAre("DrawTextAt 50 60 \"5\" #000000"));
    EXPECT_THAT(Only("DrawTextAt 50 120", 1), ElementsAre("DrawTextAt 50 120 \"8\" #000000"));
}

TEST_F(PrintRunTest, MarkersBreakPagesInTheirOrderWhenPageBreaksAreOn) {
    struct Case {
        const char* markers;
        int32_t pageBreaks;
        int32_t selectionFirst, selectionLast;
        std::vector<std::vector<std::string>> pages;
    } cases[] = {
        {"10,20", 1, 0, 0, {Range(1, 9), Range(10, 19), Range(20, 30)}},
        {"10,20", 0, 0, 0, {Range(1, 30)}},
        {"10,5,20", 1, 0, 0, {Range(1, 9), Range(10, 30)}},
        {"1,10", 1, 0, 0, {Range(1, 30)}},
        {"", 1, 0, 0, {Range(1, 30)}},
        {" $A, %10100", 1, 0, 0, {Range(1, 9), Range(10, 19), Range(20, 30)}},
        // Line 4 is not printed: marker 5 breaks nothing but is used up, so 8 still breaks.
        {"5,8", 1, 6, 20, {Range(6, 7), Range(8, 19)}},
    };
    for (const Case& c : cases) {
        source.Markers = c.markers;
        options.pageBreaks = c.pageBreaks;
        options.selectionFirst = c.selectionFirst;
        options.selectionLast = c.selectionLast;
        WriteSource(NumberedLines(30));
        Print();
        ASSERT_EQ(surface->PageCount(), static_cast<int32_t>(c.pages.size())) << c.markers;
        for (size_t page = 0; page < c.pages.size(); ++page) {
            EXPECT_EQ(LinesOn(static_cast<int32_t>(page + 1)), c.pages[page]) << c.markers;
        }
    }
}

TEST_F(PrintRunTest, EveryPageStartsWithFrameAndFooterInTheBoldThenNormalFont) {
    source.Markers = "3";
    options.pageBreaks = 1;
    WriteSource(NumberedLines(4));
    Print();
    const std::vector<std::string> page2 = surface->Lines(2);
    ASSERT_GE(page2.size(), 4u);
    // A new page first switches to font 2, the bold one made second, and fills the frame box
    // before any row; the footer text is drawn at 450 870 and names the page.
    EXPECT_THAT(std::vector<std::string>(page2.begin(), page2.begin() + 3),
                ElementsAre("NextPage", "UseFont 2", "FillBox 10 40 980 820 #FFFFFF"));
    EXPECT_THAT(Texts(2), testing::Contains("450 870 \"- Page 2 -\""));
    EXPECT_THAT(LinesOn(2), ElementsAre("L003", "L004"));
}

TEST_F(PrintRunTest, TopMarginPastTheLimitGivesEachPrintedLineItsOwnPage) {
    // Every line read ends its page; a new page is begun only for a row to
    // draw, so the unprinted lines after the selection add no page.
    run.marginTop = 900;
    options.selectionFirst = 2;
    options.selectionLast = 5;
    WriteSource(NumberedLines(6));
    Print();
    ASSERT_EQ(surface->PageCount(), 4);
    EXPECT_THAT(LinesOn(1), IsEmpty());
    for (int page = 2; page <= 4; ++page) {
        EXPECT_EQ(LinesOn(page), Range(page, page));
    }
}

TEST_F(PrintRunTest, MarginsKeepGivenValuesAndDefaultOnlyNegativeOnes) {
    // Negative margins take their defaults, 10 on the right and 40 at the bottom, while 0 and 100
    // are kept as given.
    run.marginLeft = 0;
    run.marginRight = -7;
    run.marginTop = 100;
    run.marginBottom = -1;
    WriteSource("x");
    Print();
    EXPECT_EQ(finalRun.marginLeft, 0);
    EXPECT_EQ(finalRun.marginRight, 10);
    EXPECT_EQ(finalRun.marginTop, 100);
    EXPECT_EQ(finalRun.marginBottom, 40);
    // The frame box starts at x 0, y 100 and is 1000 − 10 = 990 wide and 900 − 100 − 40 = 760
    // high; the first row sits 20 below the top margin, at 120.
    EXPECT_THAT(Only("FillBox", 1),
                ElementsAre("FillBox 0 100 990 760 #FFFFFF", "FillBox 990 120 1 720 #FFFFFF"));
    EXPECT_THAT(Only("DrawTextAt 0 120", 1), ElementsAre("DrawTextAt 0 120 \"x\" #000000"));
}

TEST_F(PrintRunTest, FontSizeIsTheMagnifiedEditorSizeRoundedHalfToEven) {
    struct Case {
        int32_t editorSize;
        float magnification;
        int32_t style;
        const char* normal;
        const char* bold;
    } cases[] = {
        {10, 1.25f, 0, "MakeFont \"Courier\" 12 0 -> 1", "MakeFont \"Courier\" 12 256 -> 2"},
        {9, 1.5f, 4, "MakeFont \"Courier\" 14 4 -> 1", "MakeFont \"Courier\" 14 260 -> 2"},
        {11, 1.5f, 256, "MakeFont \"Courier\" 16 256 -> 1", "MakeFont \"Courier\" 16 256 -> 2"},
        {10, 0.0f, 512, "MakeFont \"Courier\" 0 512 -> 1", "MakeFont \"Courier\" 0 768 -> 2"},
        {10, 3e38f, 0, "MakeFont \"Courier\" 2147483647 0 -> 1",
         "MakeFont \"Courier\" 2147483647 256 -> 2"},
    };
    for (const Case& c : cases) {
        prefs.EditorFontSize = c.editorSize;
        prefs.EditorFontStyle = c.style;
        options.magnification = c.magnification;
        WriteSource("x");
        Print();
        EXPECT_THAT(Only("MakeFont"), ElementsAre(c.normal, c.bold));
    }
}

TEST_F(PrintRunTest, JobIsNamedAfterTheFilePartWithoutItsExtension) {
    struct Case {
        const char* path;
        const char* job;
    } cases[] = {
        {"demo.pb", "demo"},
        {"archive.tar.pb", "archive.tar"},
        {"Makefile", "Makefile"},
        {".pb", ""},
        {"C:\\a.b\\Makefile", "Makefile"},
        {"/home/x.y/notes.", "notes."},
        {"dir/sub\\tool.pbi", "tool"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobName(c.path), c.job) << c.path;
    }
    WriteSource("", "archive.tar.pb");
    // The same name reaches the printer as the job title in StartPrinting.
    Print();
    EXPECT_THAT(Only("StartPrinting"), ElementsAre("StartPrinting \"archive.tar\" -> 1"));
}

TEST_F(PrintRunTest, MarkersAreReadOneFieldAtATime) {
    struct Case {
        const char* markers;
        std::vector<int32_t> expected;
    } cases[] = {
        {"3,$FF,x,,4294967297", {3, 255, 0, 0, 1, 0, 0}},
        {"", {0, 0}},
        {"7,", {7, 0, 0}},
        {",5", {0, 5, 0}},
    };
    for (const Case& c : cases) {
        MarkerList markers(c.markers);
        std::vector<int32_t> taken;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            taken.push_back(markers.TakeNext());
        }
        EXPECT_EQ(taken, c.expected) << c.markers;
    }
}

struct FailureCase {
    const char* name;
    // A pointer to one of the config's failure flags; null means no surface operation fails.
    bool RecordingConfig::*failing;  // the surface's operation that fails, if any
    bool missingFile;
    // 1 sends the run through the print dialog, ChoosePrinter.
    int32_t useRequester;
    RunOutcome outcome;
    std::vector<std::string> tail;  // the recording from the failure on
    std::string reason;             // shown with the message; empty: none
};

class FailureTest : public RunFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, EachFailureShowsItsMessageAndStops) {
    const FailureCase& c = GetParam();
    // The flag is set through the member pointer on this fixture's config. The reason is set only
    // with a flag, so EmptyPath's reason comes from the run itself.
    if (c.failing != nullptr) {
        config.*c.failing = true;
        config.failureReason = c.reason;  // none: the user cancelled
    }
    options.useRequester = c.useRequester;
    WriteSource("x\n");
    if (c.missingFile) {
        sourcePath = "";
    }
    EXPECT_EQ(Print(), c.outcome);
    const std::vector<std::string> lines = surface->Lines();
    ASSERT_GE(lines.size(), c.tail.size()) << surface->Trace();
    // Only the end of the recording is compared, because what comes before a failure differs by
    // case; the iterator offset needs a signed count.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()),
              c.tail)
        << surface->Trace();
    std::vector<std::string> reasons;
    // Every "ShowMessage because" line is collected, so a case with no reason also checks that
    // none was shown.
    for (const RecordedOperation& operation : surface->Operations()) {
        if (operation.text.starts_with("ShowMessage because ")) {
            reasons.push_back(operation.text);
        }
    }
    EXPECT_EQ(reasons, c.reason.empty()
                           ? std::vector<std::string>{}
                           : std::vector{"ShowMessage because " + QuotedText(c.reason)});
}

// The lambda names each instance after its case. In the cases, a chooser failure with no reason is
// a cancel that ends without a message, while one with a reason is a failure. After StartPrinting
// has succeeded, a drawing failure still ends with FinishPrinting.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(
        FailureCase{"EmptyPath",
                    nullptr,
                    true,
                    0,
                    RunOutcome::Failed,
                    {"ShowMessage \"Listwright v1.0 (Beta 2)\" \"ReadFile(\"\") failed !\""},
                    "no file was named"},
        FailureCase{"NoDefaultPrinter",
                    &RecordingConfig::defaultPrinterFails,
                    false,
                    0,
                    RunOutcome::Failed,
                    {"DefaultPrinter -> 0",
                     "ShowMessage \"Listwright v1.0 (Beta 2)\" \"DefaultPrinter() failed !\""},
                    "the system's reason"},
        FailureCase{"DialogCancelled",
                    &RecordingConfig::chooseFails,
                    false,
                    1,
                    RunOutcome::Cancelled,
                    {"ChoosePrinter -> 0"},
                    ""},
        FailureCase{"DialogCannotBeShown",
                    &RecordingConfig::chooseFails,
                    false,
                    1,
                    RunOutcome::Failed,
                    {"ChoosePrinter -> 0",
                     "ShowMessage \"Listwright v1.0 (Beta 2)\" \"ChoosePrinter() failed !\""},
                    "the print dialog cannot be shown: no display"},
        FailureCase{
            "JobCannotBegin",
            &RecordingConfig::startPrintingFails,
            false,
            0,
            RunOutcome::Failed,
            {"StartPrinting \"demo\" -> 0",
             "ShowMessage \"Listwright v1.0 (Beta 2)\" \"StartPrinting(\"demo\") failed !\""},
            "the system's reason"},
        FailureCase{
            "DrawingCannotBegin",
            &RecordingConfig::startDrawingFails,
            false,
            0,
            RunOutcome::Failed,
            {"StartDrawing -> 0",
             "ShowMessage \"Listwright v1.0 (Beta 2)\" \"StartDrawing(PrinterOutput()) failed !\"",
             "FinishPrinting -> 1"},
            ""},
        FailureCase{"JobCannotBeCompleted",
                    &RecordingConfig::finishPrintingFails,
                    false,
                    0,
                    RunOutcome::Failed,
                    {"FinishDrawing", "FinishPrinting -> 0",
                     "ShowMessage \"Listwright v1.0 (Beta 2)\" \"FinishPrinting() failed !\""},
                    "the system's reason"},
        FailureCase{"DialogConfirmed",
                    nullptr,
                    false,
                    1,
                    RunOutcome::Finished,
                    {"FinishDrawing", "FinishPrinting -> 1"},
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintRunTest, MissingFileIsNamedInTheMessageAndNoPrinterIsTouched) {
    // The recording holds only the message, so no printer operation ran before the file was read.
    sourcePath = folder + "/missing.pb";
    EXPECT_EQ(Print(), RunOutcome::Failed);
    // The trace escapes the backslashes of a Windows path.
    EXPECT_THAT(surface->Lines(),
                ElementsAre("ShowMessage \"Listwright v1.0 (Beta 2)\" " +
                            QuotedText("ReadFile(\"" + folder + "/missing.pb\") failed !")));
}

TEST_F(PrintRunTest, AFileChosenInTheDialogThatTheRunReadsIsRefusedBeforeAnyJob) {
    // The dialog's file is checked as OUTPUT= is: the source under another
    // spelling, and the preferences file in use.
    preferencesPath = WriteSource("", "prefs");
    // The second write restores the default source, demo.pb, which the "./" case names under
    // another spelling.
    WriteSource("x\n");
    options.useRequester = 1;
    const struct {
        std::string chosen;
        const char* why;
    } cases[] = {
        {folder + "/./demo.pb", "it is the file being printed"},
        {folder + "/prefs", "it is the preferences file in use"},
    };
    for (const auto& c : cases) {
        config.outputFile = c.chosen;
        EXPECT_EQ(Print(), RunOutcome::Failed) << c.chosen;
        // ChoosePrinter succeeds first; the refusal follows at once, before StartPrinting, with
        // the reason in parentheses.
        EXPECT_THAT(surface->Lines(), ElementsAre("ChoosePrinter -> 1",
                                                  "ShowMessage \"Listwright v1.0 (Beta 2)\" " +
                                                      QuotedText("OUTPUT(\"" + c.chosen +
                                                                 "\") refused ! (" + c.why + ")")))
            << surface->Trace();
    }
    // Another file in the same folder is accepted, so the refusal concerns only those two files.
    config.outputFile = folder + "/demo.pdf";
    EXPECT_EQ(Print(), RunOutcome::Finished);
}

TEST_F(PrintRunTest, AJobThatFailsMidwayIsLaidOutNoFurtherAndSaysSo) {
    // 38 rows a page: 200 lines would take six pages.
    WriteSource(NumberedLines(200));
    // The surface fails the job once page 2 begins, giving this as the system's reason.
    config.jobFailsOnPage = 2;
    config.failureReason = "No space left on device";
    EXPECT_EQ(Print(), RunOutcome::Failed);
    EXPECT_EQ(surface->PageCount(), 2);
    const std::vector<std::string> lines = surface->Lines();
    ASSERT_GE(lines.size(), 3u);
    // The run still finishes drawing and the job; FinishPrinting returns 0, and that failure is
    // what the message reports.
    EXPECT_THAT(
        std::vector(lines.end() - 3, lines.end()),
        ElementsAre("FinishDrawing", "FinishPrinting -> 0",
                    "ShowMessage \"Listwright v1.0 (Beta 2)\" \"FinishPrinting() failed !\""))
        << surface->Trace();
    // Page 2 holds no row: the failure was known as it began.
    EXPECT_THAT(LinesOn(2), IsEmpty());
}

}  // namespace
}  // namespace lw::test
