// Telling UTF-8 from 8-bit text, and where a character may begin.
#include "support/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace lw {
namespace {

// Gives the length of a strict sequence and stores its value, or gives 0 for overlong forms,
// surrogates, values above U+10FFFF, cut-off sequences, stray continuation bytes and the F8 lead
// byte.
TEST(Utf8SequenceAt, AcceptsOnlyStrictSequences) {
    struct Case {
        const char* bytes;
        size_t length;
        char32_t value;
    } cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xA9", 2, U'\u00E9'},
        {"\xE2\x82\xAC", 3, U'\u20AC'},
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"\xC0\xAF", 0, 0},          // overlong
        {"\xED\xA0\x80", 0, 0},      // surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xE2\x82", 0, 0},          // cut short
        {"\xA9", 0, 0},              // continuation without lead
        {"\xF8\x88\x80\x80\x80", 0, 0},
    };
    for (const Case& c : cases) {
        char32_t value = 0;
        EXPECT_EQ(Utf8SequenceAt(c.bytes, 0, &value), c.length) << c.bytes;
        // The value is only compared when the sequence is accepted, since a result of 0 makes no
        // demand on it.
        if (c.length != 0) {
            EXPECT_EQ(value, c.value) << c.bytes;
        }
    }
    // A position at the end of the text gives 0, and the value pointer may be left out.
    EXPECT_EQ(Utf8SequenceAt("ab", 2), 0u);
}

// A stray byte or a sequence anywhere in a line of ASCII: before, inside and
// after the stretches of eight bytes that are checked at once.
TEST(IsValidUtf8, FindsAStrayByteWhereverItStandsInALongLine) {
    const std::string ascii(19, 'a');
    // Positions 0 through 19 are tried. At each one, a lone E9 and a cut E2 82 must be caught,
    // while a whole four-byte sequence must pass.
    for (size_t position = 0; position <= ascii.size(); ++position) {
        std::string line = ascii;
        EXPECT_FALSE(IsValidUtf8(line.insert(position, "\xE9"))) << position;
        line = ascii;
        EXPECT_TRUE(IsValidUtf8(line.insert(position, "\xF0\x9F\x98\x80"))) << position;
        line = ascii;
        EXPECT_FALSE(IsValidUtf8(line.insert(position, "\xE2\x82"))) << position;
    }
    EXPECT_TRUE(IsValidUtf8(ascii));
}

TEST(IsCharacterStart, KeepsUtf8SequencesWholeAndEightBitBytesApart) {
    const std::string text = "a\xC3\xA9\xA9\xE2\x82\xAC";
    // a, é, a stray continuation byte, €
    const bool utf8Starts[] = {true, true, false, true, true, false, false};
    // In UTF-8 the continuation bytes of U+00E9 and U+20AC are not starts, but the stray A9 is a
    // character of its own. In EightBit every byte is a start.
    for (size_t position = 0; position < text.size(); ++position) {
        EXPECT_EQ(IsCharacterStart(text, position, TextEncoding::Utf8), utf8Starts[position])
            << position;
        EXPECT_TRUE(IsCharacterStart(text, position, TextEncoding::EightBit)) << position;
    }
}

// One invalid sequence anywhere makes the file EightBit, even on the last line or when a line end
// splits a sequence. A leading mark keeps UTF-8 despite a later stray E9. Empty and ASCII files
// count as UTF-8.
TEST(SourceTextEncoding, IsDecidedOnceForTheWholeFile) {
    testing_support::TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"ascii", "If a\r\nEndIf\n", TextEncoding::Utf8},
        {"empty", "", TextEncoding::Utf8},
        {"utf-8", "; caf\xC3\xA9\n; \xE4\xB8\xAD\n", TextEncoding::Utf8},
        {"8-bit on the last line", "; caf\xC3\xA9\n; \xCF\xA2\n; Se\xF1or", TextEncoding::EightBit},
        {"sequence cut by a line end", "; \xE2\x82\n\xAC\n", TextEncoding::EightBit},
        {"mark, then a stray byte", "\xEF\xBB\xBF; caf\xE9\n", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Write("source.pb", c.bytes);
        EXPECT_EQ(SourceTextEncoding(path), c.encoding) << c.name;
    }
    // An unreadable file gives Detect rather than either fixed encoding.
    EXPECT_EQ(SourceTextEncoding((folder.Path() / "missing.pb").string()), TextEncoding::Detect);
}

}  // namespace
}  // namespace lw
