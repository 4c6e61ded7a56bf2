/*
 * Checks where the preferences file is looked for. SpecialFolderPath gives a folder path ending in
 * one separator, or an empty string when it cannot place the folder. PreferencesPath takes the
 * first of several candidates that exists: the current directory, the file named by
 * PB_TOOL_Preferences, the configuration folder and, on Linux, the IDE's own folder in the home.
 * When none exists it falls back to the configuration folder's path. Each test runs in an
 * IsolatedEnvironment and sets variables and writes files through its SetVariable, WriteFile,
 * root_ and home_.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "settings/editor_prefs.h"
#include "settings/isolated_environment.h"

namespace lw {
namespace {

// The folder number passed to SpecialFolderPath for the configuration folder; 0 and 5 are used
// below as numbers that give no folder.
constexpr int32_t kApplicationDataFolder = 26;

#ifndef _WIN32
// On Linux the desktop's configuration folder stands in for the
// application-data folder, and the IDE's own folder in the home comes last.

struct FolderCase {
    std::optional<std::string> configHome;
    std::optional<std::string> home;
    std::string expected;
};

class SpecialFolder : public testing::IsolatedEnvironment,
                      public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SpecialFolder, IsTheConfigurationFolderEndingInOneSlash) {
    SetVariable("XDG_CONFIG_HOME", GetParam().configHome);
    SetVariable("HOME", GetParam().home);
    // The result ends in exactly one slash, whether or not the variable's value already had one.
    EXPECT_EQ(SpecialFolderPath(kApplicationDataFolder), GetParam().expected);
}

// XDG_CONFIG_HOME comes first; without it HOME plus .config/ is used, and with neither the result
// is empty. An empty value is treated as unset.
INSTANTIATE_TEST_SUITE_P(Variables, SpecialFolder,
                         ::testing::Values(FolderCase{"/x/config", "/h", "/x/config/"},
                                           FolderCase{"/x/config/", "/h", "/x/config/"},
                                           FolderCase{std::nullopt, "/h", "/h/.config/"},
                                           FolderCase{std::nullopt, "/h/", "/h/.config/"},
                                           FolderCase{std::nullopt, "/", "/.config/"},
                                           // A variable that is set but empty counts as unset.
                                           FolderCase{"", "/h", "/h/.config/"},
                                           FolderCase{"", "", ""},
                                           FolderCase{std::nullopt, std::nullopt, ""}));

// Numbers other than kApplicationDataFolder, such as 0 and 5, give an empty path even when the
// configuration folder is known.
TEST_F(SpecialFolder, OtherFoldersCannotBeLocated) {
    SetVariable("XDG_CONFIG_HOME", "/x/config");
    EXPECT_EQ(SpecialFolderPath(0), "");
    EXPECT_EQ(SpecialFolderPath(5), "");
}

// Which of the four places hold a file, and which one is taken.
struct Candidates {
    bool currentDirectory = false;
    bool toolVariable = false;
    bool configFolder = false;
    bool ideFolder = false;
    int expected = 0;  // 1 to 4
};

void PrintTo(const Candidates& c, std::ostream* out) {
    *out << "present " << c.currentDirectory << c.toolVariable << c.configFolder << c.ideFolder
         << ", expected " << c.expected;
}

class PreferencesLocation : public testing::IsolatedEnvironment,
                            public ::testing::WithParamInterface<Candidates> {
  protected:
    // Candidate 1 is relative, in the current directory; 2 is the file the variable names; 3 lies
    // under the configuration folder that XDG_CONFIG_HOME sets to root_/config; any other number
    // gives the lower-case file in home_.
    std::string Candidate(int number) const {
        switch (number) {
            case 1:
                return "PureBasic.prefs";
            case 2:
                return (root_ / "tool" / "ide.prefs").string();
            case 3:
                return (root_ / "config" / "PureBasic" / "PureBasic.prefs").string();
            default:
                return (home_ / ".purebasic" / "purebasic.prefs").string();
        }
    }
};

TEST_P(PreferencesLocation, FirstExistingCandidateWinsElseTheConfigFolder) {
    const Candidates& c = GetParam();
    SetVariable("XDG_CONFIG_HOME", (root_ / "config").string());
    SetVariable("PB_TOOL_Preferences", Candidate(2));
    const bool present[] = {c.currentDirectory, c.toolVariable, c.configFolder, c.ideFolder};
    // Writes a file only at the candidates marked present, so every other candidate is missing.
    for (int number = 1; number <= 4; ++number) {
        if (present[number - 1]) {
            WriteFile(Candidate(number), "[Global]\n");
        }
    }
    EXPECT_EQ(PreferencesPath(), Candidate(c.expected));
}

// In each row the lowest-numbered present candidate wins; with none present, candidate 3 is
// returned even though it does not exist.
INSTANTIATE_TEST_SUITE_P(Choices, PreferencesLocation,
                         ::testing::Values(Candidates{true, true, true, true, 1},
                                           Candidates{false, true, true, true, 2},
                                           Candidates{false, false, true, true, 3},
                                           Candidates{false, false, false, true, 4},
                                           Candidates{true, false, false, true, 1},
                                           Candidates{false, true, false, false, 2},
                                           Candidates{false, false, false, false, 3}));

// Only existence counts: an empty file, or even a directory, of that name in the current directory
// wins over a full file in the IDE folder.
TEST_F(PreferencesLocation, EmptyFileOrDirectoryInTheCurrentDirectoryStillWins) {
    WriteFile(home_ / ".purebasic" / "purebasic.prefs", "[Global]\n");
    WriteFile("PureBasic.prefs", "");
    EXPECT_EQ(PreferencesPath(), "PureBasic.prefs");
    std::filesystem::remove("PureBasic.prefs");
    std::filesystem::create_directory("PureBasic.prefs");
    EXPECT_EQ(PreferencesPath(), "PureBasic.prefs");
}

TEST_F(PreferencesLocation, ToolVariableNamingNothingIsPassedOver) {
    // A variable that names a missing file, or is empty, is skipped. With no configuration
    // variable set, the fallback lies under home_/.config.
    SetVariable("PB_TOOL_Preferences", (root_ / "missing.prefs").string());
    EXPECT_EQ(PreferencesPath(), (home_ / ".config/PureBasic/PureBasic.prefs").string());
    SetVariable("PB_TOOL_Preferences", "");
    WriteFile(home_ / ".purebasic" / "purebasic.prefs", "");
    EXPECT_EQ(PreferencesPath(), (home_ / ".purebasic/purebasic.prefs").string());
}

TEST_F(PreferencesLocation, WithoutAnyHomeTheConfigPathIsRelative) {
    // With HOME unset and no configuration variable, the configuration folder is empty and the
    // path is relative, with nothing in front.
    SetVariable("HOME", std::nullopt);
    EXPECT_EQ(PreferencesPath(), "PureBasic/PureBasic.prefs");
}

#else
// On Windows: the current folder, then PB_TOOL_Preferences, then the roaming
// application-data folder, which the test only reads.
using PreferencesLocation = testing::IsolatedEnvironment;

TEST_F(PreferencesLocation, ApplicationDataFolderEndsInOneBackslash) {
    const std::string folder = SpecialFolderPath(kApplicationDataFolder);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    // Exactly one backslash at the end, not two.
    EXPECT_NE(folder.substr(folder.size() - 2), "\\\\");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(SpecialFolderPath(0), "");
}

// Each step makes a higher candidate exist, and the result moves up to it: application data, then
// the variable's file, then the current directory.
TEST_F(PreferencesLocation, CurrentFolderThenToolVariableThenApplicationData) {
    const std::string applicationData =
        SpecialFolderPath(kApplicationDataFolder) + "PureBasic\\PureBasic.prefs";
    const std::string toolFile = (root_ / "tool" / "ide.prefs").string();
    SetVariable("PB_TOOL_Preferences", toolFile);
    EXPECT_EQ(PreferencesPath(), applicationData);
    WriteFile(toolFile, "[Global]\n");
    EXPECT_EQ(PreferencesPath(), toolFile);
    WriteFile("PureBasic.prefs", "");
    EXPECT_EQ(PreferencesPath(), "PureBasic.prefs");
}
#endif

}  // namespace
}  // namespace lw
