// The program from start to end: start-up order, exit status, --help.
#include "app/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string_view>

#include "print/recording_surface.h"
#include "settings/isolated_environment.h"
#include "settings/options.h"
#include "support/line_reader.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the whole program in an isolated environment whose work_ folder holds the test files. Each
// run records the PrintDestination it asks for and draws on the one shared recording surface,
// using the built-in SyntaxHighlight.
class ProgramTest : public lw::testing::IsolatedEnvironment {
  protected:
    int Run(const std::vector<std::string>& parameters) {
        return RunProgram(
            parameters,
            [this](const PrintDestination& destination) -> PrintSurface& {
                destinations.push_back(destination);
                return surface;
            },
            SyntaxHighlight, out, errors);
    }

    RecordingConfig config;
    RecordingSurface surface{config};
    // These persist across runs within a test, so a check for no destination covers every run
    // before it.
    std::vector<PrintDestination> destinations;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(ProgramTest, HelpAndVersionPrintAndTouchNoPrinter) {
    // A help flag wins even after a file name: the usage text goes to out and the exit status is
    // 0.
    for (const char* parameter : {"--help", "-h"}) {
        out.str("");
        EXPECT_EQ(Run({"demo.pb", parameter}), 0);
        EXPECT_EQ(out.str(), UsageText());
    }
    out.str("");
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out.str(), "Listwright v1.0 (Beta 2)\n");
    // None of the runs asked for a destination or drew anything.
    EXPECT_TRUE(destinations.empty());
    EXPECT_TRUE(surface.Operations().empty());
}

TEST_F(ProgramTest, PreferencesThenCommandLineThenSourceSettingsThenTheRun) {
    // The preferences set a background colour of 255 and turn on keyword bolding and colouring.
    // The command line then overrides the colours, and the source's own comment line sets the
    // build count.
    WriteFile(work_ / "PureBasic.prefs",
              "[Global]\nEnableKeywordBolding = 1\nEnableColoring = 1\n"
              "[Editor]\nBackgroundColor = 255\nBasicKeywordColor = 16711680\n");
    WriteFile(work_ / "tool.pb", "If x\n; EnableBuildCount = 7\n");
    EXPECT_EQ(Run({"tool.pb", "COLORMODE=IDEONWHITE", "OUTPUT=out.pdf", "PRINTER=office"}), 0);

    // OUTPUT and PRINTER reach the destination unchanged.
    ASSERT_EQ(destinations.size(), 1u);
    EXPECT_EQ(destinations[0].outputPath, "out.pdf");
    EXPECT_EQ(destinations[0].printerName, "office");
    const std::vector<std::string> lines = surface.Lines();
    // COLORMODE came after the preferences: the background is white again.
    // Matched by its ends: on Windows GoogleTest's regular expressions have
    // no bracket expressions.
    EXPECT_THAT(lines, Contains(AllOf(StartsWith("FillBox 10 40 "), EndsWith(" #FFFFFF"))));
    EXPECT_THAT(lines, Contains(HasSubstr("\"Build #7\"")));
    // The built-in highlighter found the keyword: bold font, keyword colour.
    EXPECT_THAT(lines, Contains(AllOf(StartsWith("DrawTextAt 10 "), EndsWith(" \"If\" #FF0000"))));
    // Every font made during the run was freed by its end.
    EXPECT_EQ(surface.LiveFontCount(), 0u);
}

TEST_F(ProgramTest, ExitStatusTellsAFailureFromSuccessAndCancel) {
    WriteFile(work_ / "tool.pb", "x\n");
    // A file that is named but cannot be read exits with 1.
    EXPECT_EQ(Run({"missing.pb"}), 1);
    EXPECT_THAT(surface.Lines(), Contains("ShowMessage \"Listwright v1.0 (Beta 2)\" "
                                          "\"ReadFile(\"missing.pb\") failed !\""));
    // Why, in the system's words, goes with the message to standard error.
    EXPECT_THAT(surface.Trace(),
                HasSubstr("ShowMessage because \"" + WhyFileCannotBeRead("missing.pb") + "\""));
    EXPECT_EQ(errors.str(), "");  // a file was named, so no usage line
    // No parameters at all also exit with 1, with the one-line usage on standard error.
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(errors.str(), "Usage: listwright FILE [KEY=VALUE ...]; listwright --help for more\n");
    EXPECT_EQ(Run({"tool.pb"}), 0);

    // A separate surface whose chooser fails with no reason: a cancel in the print dialog, which
    // exits with 0.
    RecordingConfig cancelling;
    cancelling.chooseFails = true;
    RecordingSurface cancelled(cancelling);
    EXPECT_EQ(RunProgram(
                  {"tool.pb", "REQUESTER=1"},
                  [&](const PrintDestination&) -> PrintSurface& { return cancelled; },
                  SyntaxHighlight, out, errors),
              0);
    EXPECT_THAT(cancelled.Lines(), Contains("ChoosePrinter -> 0"));
}

// Fails as an allocation would, on the line that holds "exhausting".
void ExhaustingHighlighter(const char* text, int length, TokenCallback callback, int mode) {
    // Every other line is passed on to the built-in highlighter, so only the marked line throws.
    if (std::string_view(text, static_cast<size_t>(length)).find("exhausting") !=
        std::string_view::npos) {
        throw std::bad_alloc();
    }
    SyntaxHighlight(text, length, callback, mode);
}

// The bad_alloc escapes the highlighter mid-job; the program reports "PrintSource() failed !" with
// "out of memory" and exits with 1.
TEST_F(ProgramTest, MemoryThatCannotBeHadEndsTheRunAsAFailure) {
    WriteFile(work_ / "tool.pb", "Debug 1\n; exhausting\nDebug 3\n");
    EXPECT_EQ(RunProgram(
                  {"tool.pb"}, [this](const PrintDestination&) -> PrintSurface& { return surface; },
                  ExhaustingHighlighter, out, errors),
              1);
    const std::vector<std::string> lines = surface.Lines();
    EXPECT_THAT(lines,
                Contains("ShowMessage \"Listwright v1.0 (Beta 2)\" \"PrintSource() failed !\""));
    EXPECT_THAT(surface.Trace(), HasSubstr("ShowMessage because \"out of memory\""));
    // The job was never finished, and the fonts were let go.
    EXPECT_THAT(lines, Not(Contains(StartsWith("FinishPrinting"))));
    EXPECT_EQ(surface.LiveFontCount(), 0u);
}

TEST_F(ProgramTest, AMistypedDestinationStopsTheRunBeforeAnyPrinterAndOtherMistakesAreNamed) {
    WriteFile(work_ / "tool.pb", "x\n");
    // "-o" followed by a value draws a suggestion of OUTPUT= with that value, and the run stops
    // before any destination is asked for.
    EXPECT_EQ(Run({"tool.pb", "-o", "x.pdf"}), 1);
    EXPECT_EQ(errors.str(),
              "listwright: parameter \"-o\" not understood: did you mean OUTPUT=x.pdf? Nothing "
              "printed.\n");
    EXPECT_TRUE(destinations.empty());
    EXPECT_TRUE(surface.Operations().empty());

    errors.str("");
    // An unknown COLORMODE value is reported, but the run goes on, asks for one destination and
    // exits with 0.
    EXPECT_EQ(Run({"tool.pb", "COLORMODE=blue", "OUTPUT=x.pdf"}), 0);
    EXPECT_THAT(errors.str(),
                StartsWith("listwright: parameter \"COLORMODE=blue\" not understood"));
    EXPECT_EQ(destinations.size(), 1u);
}

}  // namespace
}  // namespace lw::test
