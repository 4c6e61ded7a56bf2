// The program from start to end: start-up order, exit status, --help.
#include "app/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "settings/isolated_environment.h"
#include "settings/options.h"
#include "support/print/recording/recording_surface.h"

namespace lw::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Runs RunProgram with a surface factory that records every destination it is asked for and always
// returns the one recording surface, so a test can check both where output would go and what was
// drawn.
class ProgramTest : public lw::testing::IsolatedEnvironment {
  protected:
    // The parameters go in already split, the built-in SyntaxHighlight does the highlighting, and
    // all printed text gathers in out.
    int Run(const std::vector<std::string>& parameters) {
        return RunProgram(
            parameters,
            [this](const PrintDestination& destination) -> PrintSurface& {
                destinations.push_back(destination);
                return surface;
            },
            SyntaxHighlight, out);
    }

    RecordingConfig config;
    RecordingSurface surface{config};
    std::vector<PrintDestination> destinations;
    std::ostringstream out;
};

TEST_F(ProgramTest, HelpAndVersionPrintAndTouchNoPrinter) {
    for (const char* parameter : {"--help", "-h"}) {
        // Clearing out before each run leaves only that run's text to compare.
        out.str("");
        // Help is recognised even after a source name, in its long and short forms.
        EXPECT_EQ(Run({"demo.pb", parameter}), 0);
        EXPECT_EQ(out.str(), UsageText());
    }
    out.str("");
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out.str(), "Listwright v1.0 (Beta 2)\n");
    // An empty list shows that no run ever asked the factory for a surface.
    EXPECT_TRUE(destinations.empty());
    EXPECT_TRUE(surface.Operations().empty());
}

TEST_F(ProgramTest, PreferencesThenCommandLineThenSourceSettingsThenTheRun) {
    WriteFile(work_ / "PureBasic.prefs",
              "[Global]\nEnableKeywordBolding = 1\nEnableColoring = 1\n"
              "[Editor]\nBackgroundColor = 255\nBasicKeywordColor = 16711680\n");
    // The source's own comment line carries a setting, which must show in the drawing as "Build
    // #7".
    WriteFile(work_ / "tool.pb", "If x\n; EnableBuildCount = 7\n");
    EXPECT_EQ(Run({"tool.pb", "COLORMODE=IDEONWHITE", "OUTPUT=out.pdf", "PRINTER=office"}), 0);

    ASSERT_EQ(destinations.size(), 1u);
    EXPECT_EQ(destinations[0].outputPath, "out.pdf");
    EXPECT_EQ(destinations[0].printerName, "office");
    const std::vector<std::string> lines = surface.Lines();
    // COLORMODE came after the preferences: the background is white again.
    EXPECT_THAT(lines, Contains(::testing::MatchesRegex("FillBox 10 40 [0-9]+ [0-9]+ #FFFFFF")));
    EXPECT_THAT(lines, Contains(HasSubstr("\"Build #7\"")));
    // The built-in highlighter found the keyword: bold font, keyword colour.
    EXPECT_THAT(lines, Contains(::testing::MatchesRegex("DrawTextAt 10 [0-9]+ \"If\" #FF0000")));
    // Every font created during the run has been released by its end.
    EXPECT_EQ(surface.LiveFontCount(), 0u);
}

TEST_F(ProgramTest, ExitStatusTellsAFailureFromSuccessAndCancel) {
    WriteFile(work_ / "tool.pb", "x\n");
    // An unreadable source gives status 1 and a message shown through the surface.
    EXPECT_EQ(Run({"missing.pb"}), 1);
    EXPECT_THAT(surface.Lines(), Contains("ShowMessage \"Listwright v1.0 (Beta 2)\" "
                                          "\"ReadFile(\"missing.pb\") failed !\""));
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(Run({"tool.pb"}), 0);

    // A surface whose printer choice fails stands for a cancelled requester, which ends with
    // status 0 like success.
    RecordingConfig cancelling;
    cancelling.chooseFails = true;
    RecordingSurface cancelled(cancelling);
    EXPECT_EQ(RunProgram(
                  {"tool.pb", "REQUESTER=1"},
                  [&](const PrintDestination&) -> PrintSurface& { return cancelled; },
                  SyntaxHighlight, out),
              0);
    EXPECT_THAT(cancelled.Lines(), Contains("ChoosePrinter -> 0"));
}

}  // namespace
}  // namespace lw::test
