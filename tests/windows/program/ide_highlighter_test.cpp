// The IDE's highlighter library, SyntaxHilighting.dll, under Wine: taken from
// the folder of the IDE (named by PB_TOOL_IDE) or of the program itself, never
// from the current folder. The stand-in library of the tests marks each line
// it colours with "[ide]".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

struct LibraryPlace {
    const char* name;
    bool besideTheProgram;
    bool inTheCurrentFolder;
    enum { NoIde, IdeWithTheLibrary, IdeWithoutTheLibrary, IdeByARelativePath } ide;
    bool taken;
    // A file of that name that is no library (a damaged copy, or one built
    // for 32-bit Windows): the run goes on with our own highlighter.
    bool notALibrary = false;
};

void PrintTo(const LibraryPlace& place, std::ostream* out) {
    *out << place.name;
}

class IdeHighlighterTest : public WineProgramTest,
                           public ::testing::WithParamInterface<LibraryPlace> {};

TEST_P(IdeHighlighterTest, IsTakenOnlyFromTheIdesOrTheProgramsFolder) {
    const LibraryPlace& place = GetParam();
    // The program in a folder of its own, the library beside it or not.
    const std::string tools = scratch.File("tools");
    fs::create_directory(tools);
    fs::copy_file(kProgramExe, tools + "/listwright.exe");
    const std::string library =
        place.notALibrary ? scratch.File("damaged.dll") : kIdeHighlighterDll;
    if (place.notALibrary) {
        WriteWholeFile(library, "MZ" + std::string(4096, '\x7F'));
    }
    if (place.besideTheProgram) {
        fs::copy_file(library, tools + "/SyntaxHilighting.dll");
    }
    if (place.inTheCurrentFolder) {
        fs::copy_file(library, folder.File("SyntaxHilighting.dll"));
    }
    const std::string ide = scratch.File("ide");
    fs::create_directory(ide);
    std::string variables;
    switch (place.ide) {
        case LibraryPlace::NoIde:
            break;
        case LibraryPlace::IdeWithTheLibrary:
            fs::copy_file(kIdeHighlighterDll, ide + "/SyntaxHilighting.dll");
            [[fallthrough]];
        case LibraryPlace::IdeWithoutTheLibrary:
            variables = "PB_TOOL_IDE=" + ShellQuoted(WindowsPath(ide + "/PureBasic.exe"));
            break;
        case LibraryPlace::IdeByARelativePath:
            // From the current folder, where a library lies.
            variables = "PB_TOOL_IDE=PureBasic.exe";
            break;
    }

    const std::string errors = scratch.File("stderr");
    ASSERT_EQ(RunUnderWine(tools + "/listwright.exe", "sample.pb OUTPUT=sample.ps", folder.Path(),
                           variables, errors),
              0)
        << ReadWholeFile(errors);
    const std::string text = PdfPageText(PdfOf("sample.ps"), 1);
    if (place.taken) {
        // Before each line, and the line still coloured: the library's tokens.
        EXPECT_THAT(
            text, AllOf(HasSubstr("1[ide]; Listwright sample"), HasSubstr("7[ide]EnableExplicit")));
    } else {
        EXPECT_THAT(text, AllOf(HasSubstr("1; Listwright sample"), Not(HasSubstr("[ide]"))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, IdeHighlighterTest,
    ::testing::Values(
        LibraryPlace{"BesideTheProgram", true, false, LibraryPlace::NoIde, true},
        LibraryPlace{"BesideTheIde", false, false, LibraryPlace::IdeWithTheLibrary, true},
        LibraryPlace{"BesideTheProgramWhenTheIdeHasNone", true, false,
                     LibraryPlace::IdeWithoutTheLibrary, true},
        LibraryPlace{"InTheCurrentFolderOnly", false, true, LibraryPlace::NoIde, false},
        LibraryPlace{"InTheCurrentFolderNamedRelatively", false, true,
                     LibraryPlace::IdeByARelativePath, false},
        LibraryPlace{"Nowhere", false, false, LibraryPlace::IdeWithoutTheLibrary, false},
        LibraryPlace{"NotALibraryBesideTheProgram", true, false, LibraryPlace::NoIde, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lw::test
