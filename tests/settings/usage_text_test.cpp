#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/options.h"
#include "support/text.h"

namespace lw {
namespace {

constexpr const char* kIdeToolArguments =
    R"("%FILE" CURSOR=%CURSOR SELECTION=%SELECTION MAGNIFICATION=6 COLORMODE=IDEONWHITE)";

TEST(UsageText, NamesEveryKeywordAndWhereThePreferencesAreLookedFor) {
    const std::string usage = UsageText();
    for (const char* expected :
         {"COLORMODE=IDE|IDEONWHITE|BLACKONWHITE", "CURSOR=", "MAGNIFICATION=", "MARGINS=",
          "PAGEBREAKS=1", "REQUESTER=1", "SELECTION=", "OUTPUT=", "PRINTER=", ".ps", "--help", "-h",
          "--version", "PureBasic.prefs in the current directory", "$PB_TOOL_Preferences",
          "$XDG_CONFIG_HOME/PureBasic/PureBasic.prefs", "$HOME/.config/PureBasic/PureBasic.prefs",
          "$HOME/.purebasic/purebasic.prefs", "OUTPUT=- | lp", "TabLength\nbeyond 32",
          kIdeToolArguments}) {
        EXPECT_NE(usage.find(expected), std::string::npos) << expected;
    }
}

// The documented tool set-up, with the IDE's placeholders filled in, gives the
// options it promises.
TEST(UsageText, IdeToolExampleParsesAsDocumented) {
    std::string arguments = kIdeToolArguments;
    arguments = ReplaceAll(arguments, "%FILE", "/home/me/My Code/main.pb");
    arguments = ReplaceAll(arguments, "%CURSOR", "12x4");
    arguments = ReplaceAll(arguments, "%SELECTION", "3x1x8x1");
    const std::string commandLine = "listwright " + arguments;
    std::vector<std::string> parameters;
    for (int32_t i = 0; i < 10; ++i) {
        parameters.push_back(CommandLineParameter(commandLine, i));
    }
    Options options;
    RunState run;
    EditorPrefs prefs;
    prefs.BackgroundColor = 0;
    ParseCommandLine(parameters, options, run, prefs);
    EXPECT_EQ(options.fileName, "/home/me/My Code/main.pb");
    EXPECT_EQ(options.cursorLine, 12);
    EXPECT_EQ(options.selectionFirst, 3);
    EXPECT_EQ(options.selectionLast, 8);
    EXPECT_EQ(options.magnification, 6.0f);
    EXPECT_EQ(prefs.BackgroundColor, 0xFFFFFF);
}

}  // namespace
}  // namespace lw
