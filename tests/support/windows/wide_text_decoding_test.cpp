// The UTF-16 text that GDI is given for the program's byte texts: UTF-8, the
// 8-bit code page (Windows-1252 in the test prefix), or UTF-8 with stray
// 8-bit bytes between its characters.
#include "support/windows/wide_text_decoding.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

namespace lw {
namespace {

struct DecodingCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::wstring characters;
};

void PrintTo(const DecodingCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodingTest : public ::testing::TestWithParam<DecodingCase> {
  protected:
    void SetUp() override {
        // The 8-bit rows are Windows-1252, the ANSI code page of Western
        // Windows and of the test prefix.
        ASSERT_EQ(GetACP(), 1252u);
    }
};

TEST_P(DecodingTest, GivesTheCharacters) {
    EXPECT_EQ(WideFromText(GetParam().bytes, GetParam().encoding), GetParam().characters);
}

constexpr auto kDetect = TextEncoding::Detect;
constexpr auto kUtf8 = TextEncoding::Utf8;
constexpr auto kEightBit = TextEncoding::EightBit;

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodingTest,
    ::testing::Values(
        DecodingCase{"Empty", "", kDetect, L""},
        DecodingCase{"Utf8OfEveryLength", "a\xC3\xA9\xE2\x82\xAC", kDetect, L"a\u00E9\u20AC"},
        // UTF-16 has no room for them in one unit: a surrogate pair each.
        DecodingCase{"BeyondUFFFFAsASurrogatePair", "\xF0\x9F\x98\x80!", kDetect, L"\xD83D\xDE00!"},
        DecodingCase{"TheLastCharacterOfUnicode", "\xF4\x8F\xBF\xBF", kDetect, L"\xDBFF\xDFFF"},
        DecodingCase{"TheFirstBeyondUFFFF", "\xF0\x90\x80\x80", kDetect, L"\xD800\xDC00"},
        // The mark draws nothing, so it measures nothing, wherever it is.
        DecodingCase{"ByteOrderMarksLeftOut", "\xEF\xBB\xBFx\xEF\xBB\xBFy", kDetect, L"xy"},
        DecodingCase{"ByteOrderMarkInAUtf8File", "\xEF\xBB\xBF\xC3\xA9", kUtf8, L"\u00E9"},
        // Not valid UTF-8 as a whole: every byte is 8-bit, those that would
        // pass for UTF-8 too.
        DecodingCase{"OneStrayByteMakesTheWholeText8Bit", "\xC3\xA9 \xE9", kDetect,
                     L"\u00C3\u00A9 \u00E9"},
        DecodingCase{"Windows1252Punctuation", "\x80\x85\x91\x92\x96\x9F", kEightBit,
                     L"\u20AC\u2026\u2018\u2019\u2013\u0178"},
        DecodingCase{"UndefinedBytesKeepTheirValue", "\x81\x8D\x8F\x90\x9D", kEightBit,
                     L"\u0081\u008D\u008F\u0090\u009D"},
        DecodingCase{"8BitBytesThatLookLikeUtf8", "\xCF\xA2", kEightBit, L"\u00CF\u00A2"},
        DecodingCase{"8BitByteOrderMarkIsThreeCharacters", "\xEF\xBB\xBF", kEightBit,
                     L"\u00EF\u00BB\u00BF"},
        // In a UTF-8 file, a byte that begins no valid sequence stands for
        // itself as 8-bit, between the UTF-8 characters around it.
        DecodingCase{"StrayByteBetweenUtf8Characters", "\xC3\xA9\xE9\xE2\x82\xAC", kUtf8,
                     L"\u00E9\u00E9\u20AC"},
        DecodingCase{"RunOfStrayBytes", "a\x80\x85z", kUtf8, L"a\u20AC\u2026z"},
        DecodingCase{"StrayBytesAtBothEnds", "\x93x\x94", kUtf8, L"\u201Cx\u201D"},
        DecodingCase{"OverlongForm", "\xC0\xAF", kUtf8, L"\u00C0\u00AF"},
        DecodingCase{"EncodedSurrogate", "\xED\xA0\x80", kUtf8, L"\u00ED\u00A0\u20AC"},
        DecodingCase{"BeyondUnicode", "\xF4\x90\x80\x80", kUtf8, L"\u00F4\u0090\u20AC\u20AC"},
        DecodingCase{"CutShort", "ab\xE2\x82", kUtf8, L"ab\u00E2\u201A"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lw
