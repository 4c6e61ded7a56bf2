/*
 * Pins the behaviour of the text helpers with tables of inputs and expected results, each labelled
 * through SCOPED_TRACE. The tables fix the edge cases: counts and positions are clamped, and NUL,
 * empty, null and negative inputs give stated results. Overflowing integers wrap, while
 * overflowing floats go to infinity or zero. Case and comparison work on single bytes. One test
 * switches LC_NUMERIC to a decimal-comma locale to show that ParseFloat ignores it. The last test
 * feeds 10 MiB and all-byte-value strings to most helpers.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include "harness/portable_process.h"
#include "support/temp_folder.h"

namespace lw {
namespace {

// Stops at the first NUL or at the count, whichever comes first, and keeps high bytes as they are.
// Gives "" for a count of zero or less, or for a null pointer.
TEST(TextFromBytes, EndsAtTheFirstNul) {
    const char bytes[] = {'a', 'b', '\0', 'c'};
    EXPECT_EQ(TextFromBytes(bytes, 4), "ab");
    EXPECT_EQ(TextFromBytes(bytes, 2), "ab");
    EXPECT_EQ(TextFromBytes("\xff\x80", 2), "\xff\x80");
    EXPECT_EQ(TextFromBytes(bytes, 0), "");
    EXPECT_EQ(TextFromBytes(bytes, -1), "");
    EXPECT_EQ(TextFromBytes(nullptr, 5), "");
}

TEST(Blanks, GivesSpacesOrNothing) {
    EXPECT_EQ(Blanks(4), "    ");
    EXPECT_EQ(Blanks(0), "");
    EXPECT_EQ(Blanks(-3), "");
}

// LeftPart and RightPart take up to n bytes from either end, clamped to the text. MiddlePart
// starts at the 1-based position n and runs to the end: n=3 on "abc" gives "c", 4 gives "", and 1
// or less gives all of it.
TEST(TextParts, ClampCountsAndPositions) {
    struct Case {
        const char* text;
        int64_t n;
        const char* left;
        const char* right;
        const char* middle;
    };
    const Case cases[] = {
        {"abc", 5, "abc", "abc", ""},
        {"abc", 3, "abc", "abc", "c"},
        {"abc", 2, "ab", "bc", "bc"},
        {"abc", 4, "abc", "abc", ""},
        {"abc", 1, "a", "c", "abc"},
        {"abc", 0, "", "", "abc"},
        {"abc", -1, "", "", "abc"},
        {"abc", std::numeric_limits<int64_t>::max(), "abc", "abc", ""},
        {"abc", std::numeric_limits<int64_t>::min(), "", "", "abc"},
        {"", 1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n));
        EXPECT_EQ(LeftPart(c.text, c.n), c.left);
        EXPECT_EQ(RightPart(c.text, c.n), c.right);
        EXPECT_EQ(MiddlePart(c.text, c.n), c.middle);
    }
    // A lone high byte counts as one, so the length is 3.
    EXPECT_EQ(TextLength("a\xe9z"), 3);
}

// Scanning resumes after each replaced match. So "aaa" with "aa" gives "ba", "aaaa" doubles
// without looping, and an empty search leaves the text unchanged.
TEST(ReplaceAll, ReplacesEveryOccurrenceWithoutOverlapOrRescan) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const Case cases[] = {
        {"a\tb\tc", "\t", "    ", "a    b    c"},
        {"aaa", "aa", "b", "ba"},
        {"x", "X", "y", "x"},
        {"abc", "", "z", "abc"},
        {"aaaa", "a", "aa", "aaaaaaaa"},  // replacements are not searched again
        {"abab", "ab", "", ""},
        {"", "a", "b", ""},
        {"abc", "abcd", "x", "abc"},
        {"xabcx", "abc", "-", "x-x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search);
        EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected);
    }
}

// Fields are numbered from 1, and n of 0 or less acts as 1. Only the separator's first character
// splits, so with ",;" field 2 of "a,b;c" is "b;c". Empty fields count, and an empty separator
// leaves one field.
TEST(Field, SplitsAtTheSeparatorsFirstCharacter) {
    struct Case {
        const char* text;
        int64_t n;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"a,b,,c", 1, ",", "a"},
        {"a,b,,c", 2, ",", "b"},
        {"a,b,,c", 3, ",", ""},
        {"a,b,,c", 4, ",", "c"},
        {"a,b,,c", 5, ",", ""},
        {"a,b,,c", 0, ",", "a"},
        {"a,b,,c", -7, ",", "a"},
        {"a,b;c", 2, ",;", "b;c"},
        {"a,b;c", 3, ",;", ""},
        {"abc", 1, ",", "abc"},
        {"abc", 2, ",", ""},
        {",a,", 1, ",", ""},
        {",a,", 2, ",", "a"},
        {",a,", 3, ",", ""},
        {",a,", 4, ",", ""},
        {"a,b", 1, "", "a,b"},
        {"a,b", 2, "", ""},
        {"", 1, ",", ""},
        {"a,b", std::numeric_limits<int64_t>::max(), ",", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n));
        EXPECT_EQ(Field(c.text, c.n, c.separator), c.expected);
    }
}

// Skips spaces and tabs, takes one sign, then '$' hexadecimal, '%' binary or decimal digits, and
// stops at the first digit that does not fit: "%102" reads "10" as 2. Overflow wraps: 2^63 becomes
// the minimum, and "$1" followed by sixteen F digits keeps the low 64 bits, all ones, giving -1.
TEST(ParseInteger, ReadsThePrefixThatFitsTheGrammar) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    const Case cases[] = {
        {"$FF", 255},
        {"$ff", 255},
        {"%101", 5},
        {"-$10", -16},
        {"  42abc", 42},
        {"\t\t42", 42},
        {"+7", 7},
        {"- 7", 0},
        {"+ 7", 0},
        {"0x10", 0},
        {"1,5", 1},
        {"1.9", 1},
        {"", 0},
        {"-", 0},
        {"$", 0},
        {"%", 0},
        {"$g", 0},
        {"%102", 2},
        {"--5", 0},
        {"\n5", 0},  // only spaces and tabs are skipped
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::numeric_limits<int64_t>::min()},  // wraps around
        {"$FFFFFFFFFFFFFFFF", -1},
        {"$1FFFFFFFFFFFFFFFF", -1},
        {"%1111111111111111111111111111111111111111111111111111111111111111", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

// Takes the longest decimal prefix, with optional sign, fraction and exponent, after C whitespace.
// A dangling exponent such as "1e+" is ignored, and hex, inf and nan give 0. Mantissa and exponent
// combine before rounding to float, so 1e-400 gives 0 and a tiny mantissa with e400 still
// overflows to infinity.
TEST(ParseFloat, ReadsTheDecimalPrefixAndRoundsToSinglePrecision) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"1.5", 1.5f},
        {"1,5", 1.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"0.1", 0.1f},
        {" \t\n\v\f\r-2.5e2x", -250.0f},
        {"+3", 3.0f},
        {"- 3", 0.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {".", 0.0f},
        {"-.", 0.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"1E-2", 0.01f},
        {"2e3.5", 2000.0f},
        {"0x10", 0.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"1e39", kInfinity},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e-400", 0.0f},
        {"0.000000000000000000000000000000000000000000000000001e400", kInfinity},
        {"1000000000000000000000e-500", 0.0f},
        {"1e99999999999999999999999", kInfinity},
        {"3.4028235e38", std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.expected);
    }
}

// A locale with a decimal comma must not change how numbers are read.
TEST(ParseFloat, IgnoresTheNumericLocale) {
#ifdef _WIN32
    const char* german = "German_Germany.1252";
#else
    const testing_support::TempFolder folder;
    const std::string locales = folder.Path().string();
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    // localedef builds the locale inside the temporary folder, and LOCPATH points the C library at
    // it, so no installed locale is needed. If the build fails, the test is skipped.
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "cannot build a German locale here";
    }
    test::SetVariable("LOCPATH", locales);
    const char* german = "de_DE.UTF-8";
#endif
    const bool switched = std::setlocale(LC_NUMERIC, german) != nullptr;
    // atof follows LC_NUMERIC, so its result serves as the control for the ParseFloat calls made
    // under the same locale.
    const double viaLocale = switched ? std::atof("1,5") : 0.0;
    const float dot = ParseFloat("1.5");
    const float comma = ParseFloat("1,5");
    // The locale and LOCPATH are restored before any skip or expectation, so later tests never run
    // under the German locale.
    std::setlocale(LC_NUMERIC, "C");
    test::SetVariable("LOCPATH", std::nullopt);
    if (!switched) {
        GTEST_SKIP() << "the German locale cannot be selected";
    }
    EXPECT_EQ(viaLocale, 1.5);  // the locale really reads a decimal comma
    EXPECT_EQ(dot, 1.5f);
    EXPECT_EQ(comma, 1.0f);
}

// Subtracts 0x20 from a-z and from every byte E0-FF, including F7 and FF. Other bytes, such as DF,
// C9 and 80-BF, stay as they are, and an inner NUL does not end the text.
TEST(UpperCase, FollowsTheByteRule) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"azAZ09", "AZAZ09"},
        {"`{@[", "`{@["},
        {"\xe9", "\xc9"},
        {"\xe0\xfe", "\xc0\xde"},
        {"\xf7\xff", "\xd7\xdf"},
        {"\xdf\xc9\x80\xbf", "\xdf\xc9\x80\xbf"},
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UpperCase(c.text), c.expected);
    }
}

// Only the space character is trimmed, and tabs at either end are kept.
TEST(TrimSpaces, RemovesOnlySpacesAtTheEnds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"  a b  ", "a b"}, {"\tab ", "\tab"}, {" ab\t", "ab\t"},
        {"    ", ""},       {"", ""},          {"a", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimSpaces(c.text), c.expected);
    }
}

TEST(IntegerText, CoversTheWholeRange) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(-5), "-5");
    EXPECT_EQ(IntegerText(1200), "1200");
    EXPECT_EQ(IntegerText(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(IntegerText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// Bytes are compared exactly, so case and length both matter, and "" equals a default string_view.
TEST(SameText, ComparesBytesWithCase) {
    EXPECT_FALSE(SameText("Procedure", "procedure"));
    EXPECT_TRUE(SameText("Procedure", "Procedure"));
    EXPECT_TRUE(SameText("", std::string_view()));
    EXPECT_FALSE(SameText("ab", "abc"));
}

// Large and binary inputs go through without a hang or a fault.
TEST(PathParts, SplitAtTheLastBackslashOrSlash) {
    // The split falls after the later of the last '\' or '/'. The folder keeps that separator, and
    // a path without one is all name.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\PureBasic\\demo.pb", "C:\\PureBasic\\", "demo.pb"},
        {"/home/a b/demo.pb", "/home/a b/", "demo.pb"},
        {"C:\\mixed/parts\\x.pb", "C:\\mixed/parts\\", "x.pb"},
        {"demo.pb", "", "demo.pb"},
        {"folder/", "folder/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    }
}

// Ten MiB of '7' overflows ParseFloat to infinity, and replacing "77" halves it. The binary text
// repeats 0-255, so with NUL as separator, field 3 is the 255 bytes from 257 up to the NUL at 512.
TEST(TextHelpers, HandleLargeAndBinaryInput) {
    std::string large(10 * 1024 * 1024, '7');
    EXPECT_EQ(TextLength(large), 10 * 1024 * 1024);
    ParseInteger(large);  // wraps around; only the absence of a fault matters
    EXPECT_EQ(ParseFloat(large), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ReplaceAll(large, "77", "7").size(), large.size() / 2);

    std::string binary;
    for (int i = 0; i < 256 * 64; ++i) {
        binary.push_back(static_cast<char>(i % 256));
    }
    EXPECT_EQ(UpperCase(binary).size(), binary.size());
    EXPECT_EQ(Field(binary, 3, std::string(1, '\0')), binary.substr(257, 255));
    EXPECT_EQ(TrimSpaces(binary).front(), '\0');
    EXPECT_EQ(ParseFloat(binary), 0.0f);
}

}  // namespace
}  // namespace lw
