/*
 * Checks how PrefsReader reads preferences files. Each test writes a file into a TempFolder, opens
 * it with OpenPrefs, picks a group with SelectGroup, and then compares ReadText and ReadInteger
 * results with stored values or with the defaults passed in. A shared sample file and its lookup
 * table run under every line ending. Other tests cover what a failed group or failed open leaves
 * behind, reopening, integer limits, the UTF-8 mark, NULs, huge or binary content, and that
 * reading leaves the file unchanged.
 */
#include "support/prefs_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "harness/portable_process.h"
#include "support/temp_folder.h"

namespace lw {
namespace {

using testing_support::TempFolder;

// Every line of a small preferences file; joined with the line ending under test.
const char* const kSampleLines[] = {
    "Early = before any group",
    "; a comment = not a key",
    "[Global]",
    "CurrentLanguage = Deutsch",
    "  \t TabLength \t =  \t 4 \t ",
    "Empty =",
    "Lonely",
    "Next = after lonely",
    "Note = a ; b",
    "tablength = 9",
    "   ",
    "[editor]",
    "EditorFontSize=12",
    "= empty key",
    "[ Spaced ]",
    "Inner = 1",
    "[NoClose",
    "InNoClose = 2",
    "[Global]",
    "Duplicate = second global group",
};

// Appends each line with the ending. With blankLinesBetween, two more endings follow each line, so
// blank lines must be skipped in every ending, including a lone "\r".
std::string SampleFile(std::string_view ending, bool blankLinesBetween) {
    std::string text;
    for (const char* line : kSampleLines) {
        text += line;
        text += ending;
        if (blankLinesBetween) {
            text += ending;
            text += ending;
        }
    }
    return text;
}

// The integer is 0 for a present text that is not a number and -1 for a missing key. Together the
// two fields tell a missing key apart from a non-numeric one.
struct Lookup {
    const char* group;
    const char* key;
    const char* text;  // what ReadText gives with the default "dflt"
    int32_t integer;   // what ReadInteger gives with the default -1
};

// Traces the sample. Group and key names match without regard to case, and a repeated key gives
// its first value (4, not 9). A line without '=' gives an empty value. A ';' after a key is part
// of the value. The bracket text is taken with its spaces, and a group line missing ']' still
// names a group. Only the first [Global] group is searched, and "" reaches the keys before any
// group.
const Lookup kSampleLookups[] = {
    {"", "Early", "before any group", 0},
    {"Global", "Early", "dflt", -1},
    {"Global", "CurrentLanguage", "Deutsch", 0},
    {"global", "currentlanguage", "Deutsch", 0},
    {"Global", "TabLength", "4", 4},  // the first of two spellings
    {"Global", "Empty", "", 0},
    {"Global", "Lonely", "", 0},
    {"Global", "Next", "after lonely", 0},
    {"Global", "Note", "a ; b", 0},
    {"", "; a comment", "dflt", -1},  // a comment line is no key line
    {"Global", "EditorFontSize", "dflt", -1},
    {"Global", "Duplicate", "dflt", -1},  // the first [Global] is the one selected
    {"Editor", "EditorFontSize", "12", 12},
    {"EDITOR", "", "empty key", 0},
    {" Spaced ", "Inner", "1", 1},
    {"NoClose", "InNoClose", "2", 2},
};

// Each lookup acts on the group selected just before it, so every row selects its own group first.
void ExpectLookups(PrefsReader& prefs) {
    for (const Lookup& lookup : kSampleLookups) {
        SCOPED_TRACE(std::string("[") + lookup.group + "] " + lookup.key);
        EXPECT_EQ(prefs.SelectGroup(lookup.group), 1);
        EXPECT_EQ(prefs.ReadText(lookup.key, "dflt"), lookup.text);
        EXPECT_EQ(prefs.ReadInteger(lookup.key, -1), lookup.integer);
    }
}

// Writes the same file name for each of the six combinations and closes the reader before the next
// write.
TEST(PrefsReader, ReadsTheSameEntriesWithEveryLineEnding) {
    const TempFolder folder;
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        for (const bool blankLines : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(ending) + (blankLines ? " blank lines" : ""));
            PrefsReader prefs;
            ASSERT_NE(
                prefs.OpenPrefs(folder.Write("PureBasic.prefs", SampleFile(ending, blankLines))),
                0);
            ExpectLookups(prefs);
            prefs.ClosePrefs();
        }
    }
}

TEST(PrefsReader, AFailedGroupMakesEveryLookupFailUntilTheNextSuccess) {
    const TempFolder folder;
    PrefsReader prefs;
    ASSERT_NE(prefs.OpenPrefs(folder.Write("p.prefs", SampleFile("\n", false))), 0);
    ASSERT_EQ(prefs.SelectGroup("Editor"), 1);
    EXPECT_EQ(prefs.SelectGroup("Spaced"), 0);  // the brackets held spaces around the name
    // Returning 77 instead of 12 shows that the earlier [editor] selection no longer applies.
    EXPECT_EQ(prefs.ReadInteger("EditorFontSize", 77), 77);
    EXPECT_EQ(prefs.ReadText("EditorFontSize", "  x  "), "  x  ");  // the default as given
    EXPECT_EQ(prefs.SelectGroup("Missing"), 0);
    // The empty name selects the part before the first group, and that succeeds whenever a file is
    // open.
    EXPECT_EQ(prefs.SelectGroup(""), 1);
    EXPECT_EQ(prefs.ReadText("Early", "dflt"), "before any group");
}

// Each case first opens a good file and then a path that cannot be opened as a file. The failed
// OpenPrefs must drop the earlier file, so Key gives its default instead of 5.
TEST(PrefsReader, LookupsGiveDefaultsWithoutAnOpenFile) {
    const TempFolder folder;
    const std::string pipeOrDevice = test::PathOfAPipeOrDevice(folder.Path());
    const std::string good = folder.Write("good.prefs", "Key = 5\n");
    struct Case {
        const char* name;
        std::string path;
    };
    // The path with an appended NUL must fail. Cut at the NUL, it would name good.prefs and open.
    const Case cases[] = {
        {"empty path", ""},
        {"missing file", (folder.Path() / "missing.prefs").string()},
        {"directory", folder.Path().string()},
        {"pipe without a writer, or a device", pipeOrDevice},
        {"5,000-character path", "/" + std::string(4999, 'p')},
        {"path with a NUL", good + std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsReader prefs;
        ASSERT_NE(prefs.OpenPrefs(good), 0);
        EXPECT_EQ(prefs.OpenPrefs(c.path), 0);  // also closes the good file
        EXPECT_EQ(prefs.ReadInteger("Key", -3), -3);
        EXPECT_EQ(prefs.ReadText("Key", "d"), "d");
    }
    // A failed open must not create the file it looked for.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing.prefs"));

    PrefsReader prefs;
    EXPECT_EQ(prefs.SelectGroup(""), 0);  // never opened
    EXPECT_EQ(prefs.ReadInteger("Key", 8), 8);
    ASSERT_NE(prefs.OpenPrefs(good), 0);
    EXPECT_EQ(prefs.ReadInteger("Key", 8), 5);
    prefs.ClosePrefs();
    // After ClosePrefs the reader behaves as if it had never been opened, so even the empty group
    // fails.
    EXPECT_EQ(prefs.SelectGroup(""), 0);
    EXPECT_EQ(prefs.ReadInteger("Key", 8), 8);
}

// Reopening drops the failed selection and starts before any group, so Key reads "b" and not "c".
TEST(PrefsReader, OpeningAnotherFileStartsAfresh) {
    const TempFolder folder;
    PrefsReader prefs;
    ASSERT_NE(prefs.OpenPrefs(folder.Write("a.prefs", "[G]\nKey = a\n")), 0);
    ASSERT_EQ(prefs.SelectGroup("Missing"), 0);
    ASSERT_NE(prefs.OpenPrefs(folder.Write("b.prefs", "Key = b\n[G]\nKey = c\n")), 0);
    EXPECT_EQ(prefs.ReadText("Key", ""), "b");
}

// Reads an optional sign and leading decimal digits after whitespace such as "\v", ignoring what
// follows. Gives 0 when no digit starts the value and does not read '$' as hexadecimal. Values
// past the int32_t range are clamped to its limits, not wrapped.
TEST(PrefsReader, ReadsIntegersAsPlainDecimal) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    const Case cases[] = {
        {"4", 4},
        {"-12", -12},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"$10", 0},
        {"- 3", 0},
        {"\v5", 5},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PrefsReader prefs;
        // No line ending follows the value, so the last line must be read up to the end of the
        // file.
        ASSERT_NE(prefs.OpenPrefs(folder.Write("p.prefs", std::string("Key = ") + c.value)), 0);
        EXPECT_EQ(prefs.ReadInteger("Key", -1), c.expected);
    }
}

// With the mark EF BB BF, text is decoded and each character must fit in one byte: C3 A9 becomes
// E9. A character above U+00FF or any malformed sequence empties the whole value. Overlong forms
// are accepted (C1 A9 gives 'i'), an overlong NUL ends the text, and a sequence cut off at the
// value's end is dropped. Group and key names are decoded too. Without the mark, bytes pass
// unchanged and only ASCII letters match regardless of case. Two bytes of the mark are read as an
// ordinary key line.
TEST(PrefsReader, ConvertsBetweenUtf8AndEightBitText) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string file;
        const char* group;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"two-byte value", mark + "K = \xC3\xA9", "", "K", "\xE9"},
        {"above U+00FF", mark + "K = a\xE2\x82\xAC", "", "K", ""},
        {"overlong forms", mark + "K = \xC1\xA9\xE0\x83\xA9\xF0\x80\x83\xA9", "", "K", "i\xE9\xE9"},
        {"lone continuation byte", mark + "K = a\x80", "", "K", ""},
        {"lead byte F8", mark + "K = a\xF8\x80", "", "K", ""},
        {"bad continuation", mark + "K = a\xC3\x41", "", "K", ""},
        {"continuation above BF", mark + "K = a\xC3\xC0", "", "K", ""},
        {"cut off at the end", mark + "K = ab\xE0\x80", "", "K", "ab"},
        {"cut off before trailing blanks", mark + "K = ab\xC3 ", "", "K", ""},
        {"overlong NUL ends the text",
         mark + "K = a\xC0\x80"
                "b",
         "", "K", "a"},
        {"group and key names", mark + "[Gr\xC3\xBC\xC3\x9F]\n\xC3\xA9t\xC3\xA9 = 1", "GR\xFC\xDF",
         "\xE9T\xE9", "1"},
        {"no mark: bytes unchanged", "K = \xC3\xA9", "", "K", "\xC3\xA9"},
        {"no mark: 8-bit key", "\xE9 = 1", "", "\xE9", "1"},
        {"no mark: case of letters above Z matters", "\xE9 = 1", "", "\xC9", "default"},
        {"short mark is no mark", "\xEF\xBB", "", "\xEF\xBB", ""},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsReader prefs;
        ASSERT_NE(prefs.OpenPrefs(folder.Write("p.prefs", c.file)), 0);
        ASSERT_EQ(prefs.SelectGroup(c.group), 1);
        EXPECT_EQ(prefs.ReadText(c.key, "default"), c.expected);
    }
}

// Empty files, a lone mark, or a mark with blank lines still open. They hold no group or key, yet
// "" selects.
TEST(PrefsReader, EmptyFilesGiveDefaults) {
    const TempFolder folder;
    for (const char* content : {"", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n \t\r\n"}) {
        PrefsReader prefs;
        ASSERT_NE(prefs.OpenPrefs(folder.Write("p.prefs", content)), 0);
        EXPECT_EQ(prefs.SelectGroup("Global"), 0);
        EXPECT_EQ(prefs.SelectGroup(""), 1);
        EXPECT_EQ(prefs.ReadText("", "d"), "d");
        EXPECT_EQ(prefs.ReadInteger("Key", 3), 3);
    }
}

TEST(PrefsReader, ANulEndsTheTextItStandsIn) {
    const TempFolder folder;
    PrefsReader prefs;
    // A NUL ends the name or value it falls in, but the rest of the line is still parsed. This
    // gives group "Gr", key "Ke" with value 5, and value "ab", and the next line is read normally.
    const char bytes[] = "[Gr\0oup]\nKe\0y junk = 5\nValue = ab\0cd\nAfter = 6";
    // Subtracting one drops only the literal's closing NUL, so the embedded NULs reach the file.
    const std::string file(bytes, sizeof bytes - 1);
    ASSERT_NE(prefs.OpenPrefs(folder.Write("p.prefs", file)), 0);
    ASSERT_EQ(prefs.SelectGroup("Gr"), 1);
    EXPECT_EQ(prefs.ReadInteger("Ke", -1), 5);
    EXPECT_EQ(prefs.ReadText("Value", ""), "ab");
    EXPECT_EQ(prefs.ReadInteger("After", -1), 6);
}

// Multiplying by 37 modulo 256 visits every byte value. The binary file only has to be handled
// without a fault, and its results are not checked.
TEST(PrefsReader, SurvivesBinaryAndHugeContent) {
    const TempFolder folder;
    std::string binary;
    for (int i = 0; i < 256 * 16; ++i) {
        binary.push_back(static_cast<char>((i * 37) % 256));
    }
    const std::string hugeValue(10 * 1024 * 1024, 'v');
    PrefsReader prefs;
    ASSERT_NE(prefs.OpenPrefs(folder.Write("binary.prefs", binary)), 0);
    prefs.SelectGroup("x");
    prefs.ReadText("x", "");
    ASSERT_NE(prefs.OpenPrefs(folder.Write("huge.prefs", "\xEF\xBB\xBFK = " + hugeValue + "\n")),
              0);
    EXPECT_EQ(prefs.ReadText("K", ""), hugeValue);
}

TEST(PrefsReader, LeavesTheFileUnchanged) {
    const TempFolder folder;
    const std::string content = "\xEF\xBB\xBF[Editor]\r\nTabLength = 4\r\n";
    const std::string path = folder.Write("PureBasic.prefs", content);
    test::MakeReadOnly(path);  // read permission is all it needs
    const test::FileStamp before = test::StampOf(path);
    {
        PrefsReader prefs;
        ASSERT_NE(prefs.OpenPrefs(path), 0);
        ASSERT_EQ(prefs.SelectGroup("Editor"), 1);
        EXPECT_EQ(prefs.ReadInteger("TabLength", 0), 4);
        prefs.ClosePrefs();
    }
    EXPECT_TRUE(test::StampOf(path) == before);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
}

}  // namespace
}  // namespace lw
