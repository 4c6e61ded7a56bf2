// listwright.exe started under Wine as the IDE starts a tool: one command line
// written by the IDE, with the README's Arguments and the placeholders filled
// in, a path with spaces in quotes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST_F(WineProgramTest, TheIdesToolLineIsReadAsTheReadmeSays) {
    std::filesystem::create_directory(folder.File("My Code"));
    std::filesystem::rename(folder.File("sample.pb"), folder.File("My Code/sample.pb"));
    // "%FILE" CURSOR=%CURSOR SELECTION=%SELECTION MAGNIFICATION=6 COLORMODE=IDEONWHITE,
    // and a printer and an output with spaces, each parameter quoted whole.
    const std::string commandLine = "\"" + WindowsPath(kProgramExe) + "\" \"" +
                                    WindowsPath(folder.File("My Code/sample.pb")) +
                                    "\" CURSOR=62x4 SELECTION=33x1x76x1 MAGNIFICATION=6"
                                    " COLORMODE=IDEONWHITE \"PRINTER=Listwright Test\""
                                    " \"OUTPUT=my listing.ps\"";
    WriteWholeFile(scratch.File("command-line"), commandLine);

    const std::string errors = scratch.File("stderr");
    ASSERT_EQ(RunUnderWine(kWindowsBuild + "/run_command_line.exe",
                           ShellQuoted(WindowsPath(scratch.File("command-line"))), folder.Path(),
                           "", errors),
              0)
        << ReadWholeFile(errors);
    EXPECT_THAT(folder.Entries(), ElementsAre("My Code", "PureBasic.prefs", "my listing.ps"));
    // The lines from 33 up to the one before 76, under the file's name.
    const std::string text = PdfPageText(PdfOf("my listing.ps"), 1);
    EXPECT_THAT(text, AllOf(StartsWith("sample.pb "), HasSubstr("  33; Adds a part"),
                            Not(HasSubstr("Listwright sample")), Not(HasSubstr("  76; Mixes"))));
}

}  // namespace
}  // namespace lw::test
