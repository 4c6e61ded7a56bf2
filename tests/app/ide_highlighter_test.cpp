// Finding the IDE's own highlighter library, and falling back to ours.
#include "app/ide_highlighter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The cases fix the expected list: the IDE's folder first, then the program's own, each joined
// with "SyntaxHilighting.dll" in the separator style that path uses, with a UNC prefix kept. Two
// equal folders give one entry, and a path with no root gives none, including the drive-relative
// "C:PureBasic.exe".
TEST(IdeHighlighterPaths, TheIdesFolderThenTheProgramsOwnAbsoluteOnly) {
    struct Case {
        std::string ide, own;
        std::vector<std::string> expected;
    } cases[] = {
        {"C:\\PureBasic\\PureBasic.exe",
         "D:\\Tools\\listwright.exe",
         {"C:\\PureBasic\\SyntaxHilighting.dll", "D:\\Tools\\SyntaxHilighting.dll"}},
        {"", "D:\\Tools\\listwright.exe", {"D:\\Tools\\SyntaxHilighting.dll"}},
        {"C:/PB/PureBasic.exe", "", {"C:/PB/SyntaxHilighting.dll"}},
        {"\\\\server\\pb\\PureBasic.exe", "", {"\\\\server\\pb\\SyntaxHilighting.dll"}},
        // Both in one folder: asked once.
        {"C:\\PB\\PureBasic.exe", "C:\\PB\\listwright.exe", {"C:\\PB\\SyntaxHilighting.dll"}},
        // A relative path would be looked up from the current folder.
        {"PureBasic.exe", "tools\\listwright.exe", {}},
        {"C:PureBasic.exe", "", {}},
    };
    for (const Case& c : cases) {
        // Streaming both inputs names the failing case, since the loop runs every case in one
        // test.
        EXPECT_EQ(IdeHighlighterPaths(c.ide, c.own), c.expected) << c.ide << " | " << c.own;
    }
}

// Shared with FakeLoader: asked records each lookup as "path:symbol" in call order, and
// exportingLibrary is the one path whose lookup succeeds.
std::vector<std::string> asked;
const char* exportingLibrary = "";

// Two distinct do-nothing functions, so the returned pointer tells which one ChooseHighlighter
// picked.
void IdeHighlighter(const char*, int, TokenCallback, int) {}
void OwnHighlighter(const char*, int, TokenCallback, int) {}

void* FakeLoader(const std::string& libraryPath, const char* name) {
    asked.push_back(libraryPath + ":" + name);
    // Only exportingLibrary yields the function; any other path gets null, as a library without
    // the export would.
    return libraryPath == exportingLibrary ? reinterpret_cast<void*>(IdeHighlighter) : nullptr;
}

TEST(ChooseHighlighter, TakesTheFirstLibraryThatExportsItElseOurOwn) {
    const std::vector<std::string> paths = {"C:\\A\\x.dll", "C:\\B\\x.dll"};
    asked.clear();
    exportingLibrary = "C:\\B\\x.dll";
    EXPECT_EQ(ChooseHighlighter(paths, FakeLoader, OwnHighlighter), IdeHighlighter);
    // Both paths were asked, A first, each for the symbol "SyntaxHighlight", and the search ended
    // at B.
    EXPECT_THAT(asked, ElementsAre("C:\\A\\x.dll:SyntaxHighlight", "C:\\B\\x.dll:SyntaxHighlight"));

    // No path matches now, so every lookup fails and the fallback comes back.
    exportingLibrary = "";
    EXPECT_EQ(ChooseHighlighter(paths, FakeLoader, OwnHighlighter), OwnHighlighter);
    asked.clear();
    // An empty list must fall back without calling the loader at all.
    EXPECT_EQ(ChooseHighlighter({}, FakeLoader, OwnHighlighter), OwnHighlighter);
    EXPECT_THAT(asked, IsEmpty());
}

}  // namespace
}  // namespace lw
