/*
 * Checks that LoadEditorPrefs reads the Global and Editor groups of a preferences file into an
 * EditorPrefs record, and that each key it does not find takes its default. Each load starts from
 * Scribbled, where the fields checked here hold 77 or an unlikely name, so a field the loader left
 * alone shows as 77 instead of passing for a default. The fixture writes the file in an isolated
 * environment and loads it by a relative name. The font-style cases run through a parameterised
 * subclass of that fixture, and the last test goes through PreferencesPath to show that the file
 * it finds there is the one loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/editor_prefs.h"
#include "settings/isolated_environment.h"

namespace lw {
namespace {

// A record whose every field differs from its default, to show that loading fills all of them.
EditorPrefs Scribbled() {
    EditorPrefs prefs;
    prefs.CurrentLanguage = "Klingon";
    // Chained assignment gives each of these integer fields 77, a value no default or test input
    // uses.
    prefs.TabLength = prefs.EnableColoring = prefs.EnableKeywordBolding = 77;
    prefs.EnableLineNumbers = prefs.DisplayFullPath = prefs.EditorFontSize = 77;
    prefs.EditorFontStyle = prefs.BackgroundColor = prefs.ProcedureBackColor = 77;
    prefs.LineNumberColor = prefs.LineNumberBackColor = prefs.CurrentLineColor = 77;
    prefs.EditorFontName = "Wingdings";
    // The token colours too, so the token loop in ExpectDefaultsOfEditor catches any one left
    // unset.
    prefs.tokenColors.fill(77);
    return prefs;
}

// Defaults of the keys in the Global group only, kept apart from the Editor ones so a test can
// expect one group's defaults while the other group was read.
void ExpectDefaultsOfGlobal(const EditorPrefs& prefs) {
    EXPECT_EQ(prefs.CurrentLanguage, "English");
    EXPECT_EQ(prefs.TabLength, 2);
    EXPECT_EQ(prefs.EnableColoring, 1) << "today's IDE colours always";
    EXPECT_EQ(prefs.EnableKeywordBolding, 0);
    EXPECT_EQ(prefs.EnableLineNumbers, 0);
    EXPECT_EQ(prefs.DisplayFullPath, 0);
}

// Defaults of the keys in the Editor group, token colours included; 0x00FFFF is the cursor-line
// colour a file without that key gives.
void ExpectDefaultsOfEditor(const EditorPrefs& prefs) {
    EXPECT_EQ(prefs.EditorFontName, "Courier");
    EXPECT_EQ(prefs.EditorFontSize, 10);
    EXPECT_EQ(prefs.EditorFontStyle, 0);
    EXPECT_EQ(prefs.BackgroundColor, 0xFFFFFF);
    EXPECT_EQ(prefs.ProcedureBackColor, 0xFFFFFF);
    EXPECT_EQ(prefs.LineNumberColor, 0);
    EXPECT_EQ(prefs.LineNumberBackColor, 0xFFFFFF);
    EXPECT_EQ(prefs.CurrentLineColor, 0x00FFFF);
    for (int32_t color : prefs.tokenColors) {
        EXPECT_EQ(color, 0);
    }
}

class LoadEditorPrefsTest : public testing::IsolatedEnvironment {
  protected:
    // Each call rewrites the same file name and starts from a fresh scribbled record, so two loads
    // in one test never mix.
    EditorPrefs Load(std::string_view content) {
        WriteFile("PureBasic.prefs", content);
        EditorPrefs prefs = Scribbled();
        LoadEditorPrefs("PureBasic.prefs", prefs);
        return prefs;
    }
};

TEST_F(LoadEditorPrefsTest, NothingToReadGivesEveryDefault) {
    // A missing file, a directory and an empty path give nothing to read, and each must still
    // overwrite every field with its default instead of keeping the 77s.
    std::filesystem::create_directory("a directory");
    for (const char* path : {"missing.prefs", "a directory", ""}) {
        EditorPrefs prefs = Scribbled();
        LoadEditorPrefs(path, prefs);
        ExpectDefaultsOfGlobal(prefs);
        ExpectDefaultsOfEditor(prefs);
    }
    // A file that exists but is empty behaves the same as none.
    const EditorPrefs empty = Load("");
    ExpectDefaultsOfGlobal(empty);
    ExpectDefaultsOfEditor(empty);
}

TEST_F(LoadEditorPrefsTest, ReadsEveryKeyFromItsGroup) {
    // Every key, in CRLF lines, with values that differ field by field; each token key carries 100
    // plus its token type, except CommentColor.
    const EditorPrefs prefs = Load(
        "[Global]\r\nCurrentLanguage = Deutsch\r\nTabLength = 4\r\nEnableColoring = 0\r\n"
        "EnableKeywordBolding = 1\r\nEnableLineNumbers = 1\r\nDisplayFullPath = 1\r\n"
        "[Editor]\r\nEditorFontName = DejaVu Sans Mono\r\nEditorFontSize = 12\r\n"
        "EditorFontStyle = 4\r\nBackgroundColor = 1\r\nProcedureBackColor = 2\r\n"
        "LineNumberColor = 3\r\nLineNumberBackColor = 4\r\nCurrentLineColor = 5\r\n"
        "NormalTextColor = 100\r\nBasicKeywordColor = 101\r\nCommentColor = 32768\r\n"
        "ConstantColor = 103\r\nStringColor = 104\r\nPureKeywordColor = 105\r\n"
        "ASMKeywordColor = 106\r\nOperatorColor = 107\r\nStructureColor = 108\r\n"
        "NumberColor = 109\r\nPointerColor = 110\r\nSeparatorColor = 111\r\nLabelColor = 112\r\n");
    EXPECT_EQ(prefs.CurrentLanguage, "Deutsch");
    EXPECT_EQ(prefs.TabLength, 4);
    EXPECT_EQ(prefs.EnableColoring, 0);
    EXPECT_EQ(prefs.EnableKeywordBolding, 1);
    EXPECT_EQ(prefs.EnableLineNumbers, 1);
    EXPECT_EQ(prefs.DisplayFullPath, 1);
    EXPECT_EQ(prefs.EditorFontName, "DejaVu Sans Mono");
    EXPECT_EQ(prefs.EditorFontSize, 12);
    EXPECT_EQ(prefs.EditorFontStyle, 4);
    EXPECT_EQ(prefs.BackgroundColor, 1);
    EXPECT_EQ(prefs.ProcedureBackColor, 2);
    EXPECT_EQ(prefs.LineNumberColor, 3);
    EXPECT_EQ(prefs.LineNumberBackColor, 4);
    EXPECT_EQ(prefs.CurrentLineColor, 5);
    // 32768 written in decimal is 0x008000, so the loader reads these values as decimal numbers.
    EXPECT_EQ(prefs.tokenColors[TokenComment], 0x008000);
    // The token keys follow the order of the token types, so the key k places down the list,
    // counting from 0, sets tokenColors[k] to 100 + k.
    for (int type = 0; type < kTokenTypeCount; ++type) {
        if (type != TokenComment) {
            EXPECT_EQ(prefs.tokenColors[type], 100 + type) << "token type " << type;
        }
    }
}

TEST_F(LoadEditorPrefsTest, MissingGroupGivesDefaultsOfItsKeysOnly) {
    // Keys are found only in their own group: TabLength under Editor is not read, so all of Global
    // takes its defaults, while EditorFontSize there is read.
    const EditorPrefs noGlobal = Load("[Editor]\nEditorFontSize = 14\nTabLength = 8\n");
    ExpectDefaultsOfGlobal(noGlobal);
    EXPECT_EQ(noGlobal.EditorFontSize, 14);

    // The mirror case: EditorFontSize under Global is ignored, so every Editor key keeps its
    // default.
    const EditorPrefs noEditor = Load("[Global]\nTabLength = 8\nEditorFontSize = 14\n");
    EXPECT_EQ(noEditor.TabLength, 8);
    ExpectDefaultsOfEditor(noEditor);
}

TEST_F(LoadEditorPrefsTest, ValuesAreStoredUncheckedAndUnreadableNumbersGiveZero) {
    const EditorPrefs prefs = Load(
        "[Global]\nTabLength = -4\nEnableColoring =\n"
        "[Editor]\nEditorFontSize = 0\nBackgroundColor = $FF00\nCurrentLineColor = 16777216\n"
        "LineNumberColor = green\n");
    // No range check: a negative tab length is stored as written.
    EXPECT_EQ(prefs.TabLength, -4);
    EXPECT_EQ(prefs.EnableColoring, 0) << "present but empty reads 0, not the default";
    EXPECT_EQ(prefs.EditorFontSize, 0);
    // A $ prefix is not read as hexadecimal here; the value cannot be read and gives 0.
    EXPECT_EQ(prefs.BackgroundColor, 0);
    // A value past the 24-bit colour range is kept as it is.
    EXPECT_EQ(prefs.CurrentLineColor, 16777216);
    EXPECT_EQ(prefs.LineNumberColor, 0);
}

struct StyleCase {
    std::string line;  // the EditorFontStyle line, or none
    int32_t expected;
};

// Runs ReadsFlagsOrWords once for each StyleCase below, each with a fresh isolated fixture.
class FontStyle : public LoadEditorPrefsTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(FontStyle, ReadsFlagsOrWords) {
    // With an empty line the Editor group holds no EditorFontStyle key at all.
    const EditorPrefs prefs = Load("[Editor]\n" + GetParam().line + "\n");
    EXPECT_EQ(prefs.EditorFontStyle, GetParam().expected);
}

// A number is taken from its leading digits, so 4Bold gives 4 and +8 gives 8. Otherwise the words
// Bold and Italic, in any case and with or without commas, give 256 and 512 and add up, as
// Bold,Italic and BoldItalic both give 768. Other words, $100 and an empty value give 0.
INSTANTIATE_TEST_SUITE_P(Values, FontStyle,
                         ::testing::Values(StyleCase{"EditorFontStyle = 4", 4},
                                           StyleCase{"EditorFontStyle = 256", 256},
                                           StyleCase{"EditorFontStyle = 768", 768},
                                           StyleCase{"EditorFontStyle = -3", -3},
                                           StyleCase{"EditorFontStyle = +8", 8},
                                           StyleCase{"EditorFontStyle = 4Bold", 4},
                                           StyleCase{"EditorFontStyle = Bold,Italic,", 768},
                                           StyleCase{"EditorFontStyle = bold", 256},
                                           StyleCase{"EditorFontStyle = Italic", 512},
                                           StyleCase{"EditorFontStyle = BoldItalic", 768},
                                           StyleCase{"EditorFontStyle = None", 0},
                                           StyleCase{"EditorFontStyle = Underline,StrikeOut", 0},
                                           StyleCase{"EditorFontStyle = $100", 0},
                                           StyleCase{"EditorFontStyle =", 0}, StyleCase{"", 0}));

// Shows that the path PreferencesPath picks for a file in the current directory is one
// LoadEditorPrefs can open.
TEST_F(LoadEditorPrefsTest, FileFoundInTheCurrentDirectoryIsLoaded) {
    WriteFile("PureBasic.prefs", "[Global]\nCurrentLanguage = Francais\n");
    // A plain record, not scribbled, as only CurrentLanguage is checked.
    EditorPrefs prefs;
    LoadEditorPrefs(PreferencesPath(), prefs);
    EXPECT_EQ(prefs.CurrentLanguage, "Francais");
}

}  // namespace
}  // namespace lw
