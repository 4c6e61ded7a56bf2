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
          "PAGEBREAKS=1", "REQUESTER=1", "SELECTION=", "OUTPUT=", "PRINTER=", "--help", "-h",
          "--version", "PureBasic.prefs in the current directory", "TabLength\nbeyond 32",
          kIdeToolArguments,
#ifdef _WIN32
          // The printer's driver writes the file; the variables are spelt as
          // Windows spells them.
          "Microsoft Print to PDF", "NUL, COM1, a\n      pipe", "%PB_TOOL_Preferences%",
          "%APPDATA%\\PureBasic\\PureBasic.prefs", "Commandline: listwright.exe, with its full path"
#else
          ".ps", "$PB_TOOL_Preferences", "$XDG_CONFIG_HOME/PureBasic/PureBasic.prefs",
          "$HOME/.config/PureBasic/PureBasic.prefs", "$HOME/.purebasic/purebasic.prefs",
          "OUTPUT=- | lp", "Commandline: listwright\n"
#endif
         }) {
        EXPECT_NE(usage.find(expected), std::string::npos) << expected;
    }
}

// Each platform's text names only its own ways.
TEST(UsageText, NamesNothingOfTheOtherPlatform) {
    const std::string usage = UsageText();
#ifdef _WIN32
    for (const char* foreign : {"$HOME", "$XDG_CONFIG_HOME", "$PB_TOOL", "CUPS", "| lp"}) {
#else
    for (const char* foreign : {"%APPDATA%", "%PB_TOOL", "listwright.exe", "Microsoft Print"}) {
#endif
        EXPECT_EQ(usage.find(foreign), std::string::npos) << foreign;
    }
}

// The documented tool set-up, with the IDE's placeholders filled in, gives the
// options it promises.
TEST(UsageText, IdeToolExampleParsesAsDocumented) {
#ifdef _WIN32
    // The IDE quotes the whole path; its backslashes are no escapes.
    const std::string file = "C:\\Users\\me\\My Code\\main.pb";
    const std::string program = "\"C:\\Program Files\\PureBasic\\listwright.exe\"";
#else
    const std::string file = "/home/me/My Code/main.pb";
    const std::string program = "listwright";
#endif
    std::string arguments = kIdeToolArguments;
    arguments = ReplaceAll(arguments, "%FILE", file);
    arguments = ReplaceAll(arguments, "%CURSOR", "12x4");
    arguments = ReplaceAll(arguments, "%SELECTION", "3x1x8x1");
    const std::string commandLine = program + " " + arguments;
    std::vector<std::string> parameters;
    for (int32_t i = 0; i < 10; ++i) {
        parameters.push_back(CommandLineParameter(commandLine, i));
    }
    Options options;
    RunState run;
    EditorPrefs prefs;
    prefs.BackgroundColor = 0;
    ParseCommandLine(parameters, options, run, prefs);
    EXPECT_EQ(options.fileName, file);
    EXPECT_EQ(options.cursorLine, 12);
    EXPECT_EQ(options.selectionFirst, 3);
    EXPECT_EQ(options.selectionLast, 8);
    EXPECT_EQ(options.magnification, 6.0f);
    EXPECT_EQ(prefs.BackgroundColor, 0xFFFFFF);
}

}  // namespace
}  // namespace lw
