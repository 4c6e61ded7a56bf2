// Which bytes count as UTF-8: anything that is not strictly valid UTF-8 is
// read byte by byte as Windows-1252.
#include "support/text_decoding.h"

#include <gtest/gtest.h>

namespace lw::fonts {
namespace {

struct DecodingCase {
    const char* name;
    std::string bytes;
    std::u32string characters;
};

class DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, GivesTheCharacters) {
    EXPECT_EQ(DecodeText(GetParam().bytes), GetParam().characters);
}

// The lambda turns each case name into the test name. The mark is dropped wherever it appears. In
// the invalid cases each byte is read as Windows-1252, so 80 becomes U+20AC and 82 becomes U+201A.
// The five bytes Windows-1252 leaves undefined keep their own value.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodingTest,
    ::testing::Values(DecodingCase{"Empty", "", U""},
                      DecodingCase{"Utf8OfEveryLength", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                   U"a\u00E9\u20AC\U0001F600"},
                      DecodingCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFx\xEF\xBB\xBF", U"x"},
                      DecodingCase{"LoneHighByte", "P\xE1gina", U"P\u00E1gina"},
                      DecodingCase{"Windows1252Punctuation", "\x80\x85\x91\x92\x96\x9F",
                                   U"\u20AC\u2026\u2018\u2019\u2013\u0178"},
                      DecodingCase{"UndefinedBytesKeepTheirValue", "\x81\x8D\x8F\x90\x9D",
                                   U"\u0081\u008D\u008F\u0090\u009D"},
                      DecodingCase{"OverlongForm", "\xC0\xAF", U"\u00C0\u00AF"},
                      DecodingCase{"Surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u20AC"},
                      DecodingCase{"BeyondUnicode", "\xF4\x90\x80\x80",
                                   U"\u00F4\u0090\u20AC\u20AC"},
                      DecodingCase{"CutShort", "ab\xE2\x82", U"ab\u00E2\u201A"},
                      DecodingCase{"ContinuationWithoutLead", "\xA9", U"\u00A9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Read in a given encoding, a text is never judged on its own.
TEST(DecodeText, FollowsTheEncodingGiven) {
    // EightBit reads each byte alone even though CF A2 is valid UTF-8, while Detect decodes it as
    // U+03E2.
    EXPECT_EQ(DecodeText("\xCF\xA2", TextEncoding::EightBit), U"\u00CF\u00A2");
    EXPECT_EQ(DecodeText("\xCF\xA2", TextEncoding::Detect), U"\u03E2");
    // When UTF-8 is forced, the stray E9 still becomes U+00E9 and the trailing mark is dropped.
    EXPECT_EQ(DecodeText("\xCF\xA2\xE9\xEF\xBB\xBF", TextEncoding::Utf8), U"\u03E2\u00E9");
}

TEST(TextAsUtf8, EncodesWhatWasDecoded) {
    // 8-bit bytes such as E9 and 80 become the UTF-8 for U+00E9 and U+20AC, while valid UTF-8
    // comes back as it was.
    EXPECT_EQ(TextAsUtf8("R\xE9sum\xE9 \x80"), "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(TextAsUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace lw::fonts
