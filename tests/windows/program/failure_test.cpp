// listwright.exe under Wine failing: each failure ends the run with status 1
// and its message on standard error (the message box cannot be shown without
// a display), and leaves the folder as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Failure {
    const char* name;
    std::string arguments;
    std::string message;
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailureTest : public WineProgramTest, public ::testing::WithParamInterface<Failure> {
  protected:
    void SetUp() override {
        WineProgramTest::SetUp();
        std::filesystem::create_directory(folder.File("sub"));
    }
};

TEST_P(FailureTest, EndsWithStatusOneAndItsMessageAndLeavesTheFolderAlone) {
    const Failure& failure = GetParam();
    const std::string source = ReadWholeFile(folder.File("sample.pb"));
    const std::string prefs = ReadWholeFile(folder.File("PureBasic.prefs"));
    const auto modified = std::filesystem::last_write_time(folder.File("sample.pb"));

    const WineRunResult run = Run(failure.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.errorOutput, HasSubstr(Message(failure.message)));
    EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "sample.pb", "sub"));
    EXPECT_EQ(ReadWholeFile(folder.File("sample.pb")), source);
    EXPECT_EQ(ReadWholeFile(folder.File("PureBasic.prefs")), prefs);
    EXPECT_EQ(std::filesystem::last_write_time(folder.File("sample.pb")), modified);
}

// OUTPUT naming a file the run reads would destroy it, however it is spelt.
Failure Refused(const char* name, const std::string& output,
                const char* reason = "it is the file being printed") {
    return {name, "sample.pb OUTPUT=" + ShellQuoted(output),
            "OUTPUT(\"" + output + "\") refused ! (" + reason + ")"};
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(
        Failure{"MissingFile", "missing.pb", "ReadFile(\"missing.pb\") failed !"},
        // The name as the user wrote it, in UTF-8 on standard error.
        Failure{"MissingFileOfANonAsciiName", "'Caf\xC3\xA9 \xE4\xB8\xAD.pb'",
                "ReadFile(\"Caf\xC3\xA9 \xE4\xB8\xAD.pb\") failed !"},
        // Why follows, in the system's words where it has them.
        Failure{"NoSuchPrinter", "sample.pb PRINTER=NoSuch",
                "DefaultPrinter() failed ! (no printer named \"NoSuch\")"},
        Failure{"OutputInAFolderThatDoesNotExist", "sample.pb 'OUTPUT=nowhere\\listing.ps'",
                "StartPrinting(\"sample\") failed ! (cannot write \"nowhere\\listing.ps\": "},
        Refused("OutputIsTheSource", "sample.pb"),
        // Windows' names are the same in any letter case.
        Refused("OutputIsTheSourceInCapitals", "SAMPLE.PB"),
        Refused("OutputIsTheSourceThroughAFolder", ".\\sub\\..\\sample.pb"),
        // Windows takes ".." off a name before it looks for the folders.
        Refused("OutputIsTheSourceThroughNoFolder", "nowhere\\..\\sample.pb"),
        Refused("OutputIsThePreferences", "PureBasic.prefs", "it is the preferences file in use")),
    [](const auto& info) { return std::string(info.param.name); });

// The full path: it names the test's own folder, so it is made per test.
TEST_F(WineProgramTest, AnOutputThatIsTheSourceByItsFullPathIsRefused) {
    const std::string output = WindowsPath(folder.File("sample.pb"));
    const WineRunResult run = Run("sample.pb OUTPUT=" + ShellQuoted(output));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(
        run.errorOutput,
        HasSubstr(Message("OUTPUT(\"" + output + "\") refused ! (it is the file being printed)")));
    EXPECT_EQ(ReadWholeFile(folder.File("sample.pb")),
              ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/sample.pb"));
}

// The preferences the IDE names for its tools, by another spelling of their
// path: forward slashes, another letter case.
TEST_F(WineProgramTest, AnOutputThatIsThePreferencesTheIdeNamesIsRefused) {
    std::filesystem::remove(folder.File("PureBasic.prefs"));
    const std::string prefs = scratch.File("Ide.prefs");
    WriteWholeFile(prefs, ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/PureBasic.prefs"));
    const std::string output = "Z:" + scratch.File("IDE.PREFS");
    const WineRunResult run = Run("sample.pb OUTPUT=" + ShellQuoted(output),
                                  "PB_TOOL_Preferences=" + ShellQuoted(WindowsPath(prefs)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.errorOutput,
                HasSubstr(Message("OUTPUT(\"" + output +
                                  "\") refused ! (it is the preferences file in use)")));
    EXPECT_EQ(ReadWholeFile(prefs),
              ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/PureBasic.prefs"));
    EXPECT_THAT(folder.Entries(), ElementsAre("sample.pb"));
}

// A read-only file is one its owner asked not to be changed: it is kept as
// it is, and nothing is left beside it.
TEST_F(WineProgramTest, AReadOnlyOutputIsRefusedAndKept) {
    WriteWholeFile(folder.File("ro.ps"), "kept");
    std::filesystem::permissions(folder.File("ro.ps"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    const WineRunResult run = Run("sample.pb OUTPUT=ro.ps");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.errorOutput,
                HasSubstr(Message("StartPrinting(\"sample\") failed ! (cannot write \"ro.ps\": ")));
    EXPECT_TRUE(ReadWholeFile(folder.File("ro.ps")) == "kept") << "the file was replaced";
    EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "ro.ps", "sample.pb"));
}

}  // namespace
}  // namespace lw::test
