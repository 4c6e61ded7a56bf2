/*
 * Checks that ReadSourceSettings takes the EnableBuildCount and Markers values from "; Key =
 * value" lines of a source file into a SourceSettings. Each parameterised case writes its text to
 * test.pb in an isolated environment, reads it and compares both fields. A separate test expects
 * both fields to stay empty when no file can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/isolated_environment.h"
#include "settings/source_settings.h"

namespace lw {
namespace {

using namespace std::string_literals;

// One file body and the two values expected from it; an empty string means no line set the key, or
// the last matching line gave nothing.
struct SettingsCase {
    std::string content;
    std::string buildCount;
    std::string markers;
};

class SourceSettingsLines : public testing::IsolatedEnvironment,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SourceSettingsLines, LastMatchingLineGivesTheTrimmedValue) {
    WriteFile("test.pb", GetParam().content);
    SourceSettings settings;
    ReadSourceSettings("test.pb", settings);
    EXPECT_EQ(settings.EnableBuildCount, GetParam().buildCount);
    EXPECT_EQ(settings.Markers, GetParam().markers);
}

// The cases pin the rules: the key is case-sensitive and needs "; " before it, with spaces allowed
// ahead but not a tab. The value stops at a further "=", and only spaces are trimmed from it. The
// last matching line wins, and a bare key line resets the value to empty. CR, LF, CR LF and NUL
// all end a line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SourceSettingsLines,
    ::testing::Values(SettingsCase{"Debug 1\n; IDE Options = PureBasic 6.10\n", "", ""},
                      SettingsCase{"; Markers = 3,10,25\n", "", "3,10,25"},
                      SettingsCase{"; Markers=3,10,25", "", "3,10,25"},
                      SettingsCase{"   ; EnableBuildCount = 7   \n", "7", ""},
                      SettingsCase{";Markers = 3\n; markers = 3\n\t; Markers = 3\n", "", ""},
                      SettingsCase{"; EnableBuildCount = 0\n", "0", ""},
                      SettingsCase{"; EnableBuildCount = 4\n; EnableBuildCount = 5\n", "5", ""},
                      SettingsCase{"; EnableBuildCount = 5\nx = 1\n; EnableBuildCount\n", "", ""},
                      SettingsCase{"; Markers = 1=2\n", "", "1"},
                      SettingsCase{"; Markers = \t3\t\n", "", "\t3\t"},
                      SettingsCase{"; EnableCompileCount = 9\n", "", ""},
                      // Lines anywhere count, with any line ending.
                      SettingsCase{
                          "; Markers = 2\r\nPrint(1)\r\n\r\n; EnableBuildCount = 12\rEnd\0tail"s,
                          "12", "2"}));

// An empty name and a missing file both leave the default empty fields.
TEST_F(SourceSettingsLines, NoFileLeavesBothFieldsEmpty) {
    for (const char* fileName : {"", "missing.pb"}) {
        SourceSettings settings;
        ReadSourceSettings(fileName, settings);
        EXPECT_EQ(settings.EnableBuildCount, "");
        EXPECT_EQ(settings.Markers, "");
    }
}

}  // namespace
}  // namespace lw
