// Source texts are bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
// What is drawn and what is measured follow the same reading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;

// One source text as raw bytes, the UTF-8 that the page must contain, and how many Courier cells
// it should measure.
struct TextCase {
    const char* bytes;
    const char* printed;  // UTF-8
    int cells;            // characters, each 0.6 em wide in Courier; -1 when not all are
};

const TextCase kTexts[] = {
    {"plain ASCII", "plain ASCII", 11},
    {"caf\xC3\xA9 na\xC3\xAFve", "caf\xC3\xA9 na\xC3\xAFve", 10},
    {"\xEF\xBB\xBF; starts with a byte-order mark", "; starts with a byte-order mark", 31},
    {"- P\xE1gina 3 -", "- P\xC3\xA1gina 3 -", 12},
    {"\x80 5 \x93quoted\x94", "\xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D", 12},
    {"\xC3\xA9 and \xE9 mixed", "\xC3\x83\xC2\xA9 and \xC3\xA9 mixed", 14},
    {"CJK \xE4\xB8\xAD\xE6\x96\x87 text", "\xE4\xB8\xAD\xE6\x96\x87", -1},
};

TEST_F(FileJobTest, EachTextIsReadAsUtf8OrAsWindows1252) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    int32_t y = 0;
    for (const TextCase& text : kTexts) {
        // For example, 11 cells give lround(0.6 × 83 × 11) = lround(547.8) = 548.
        if (text.cells >= 0) {
            // Size 0 makes an em of 83 pixels.
            EXPECT_EQ(surface->MeasureTextWidth(text.bytes), std::lround(0.6 * 83 * text.cells))
                << text.printed;
        }
        // Each text goes on its own line, 150 pixels below the last, and must end where measuring
        // says.
        const int32_t end = surface->DrawTextAt(0, y, text.bytes, std::nullopt);
        EXPECT_EQ(end, surface->MeasureTextWidth(text.bytes));
        y += 150;
    }
    // A byte-order mark on its own is dropped and takes no width.
    EXPECT_EQ(surface->MeasureTextWidth("\xEF\xBB\xBF"), 0);
    Finish(*surface);

    // Page 1's text must hold each expected form and no byte-order mark.
    const std::string printed = PdfPageText(Pdf(), 1);
    for (const TextCase& text : kTexts) {
        EXPECT_THAT(printed, HasSubstr(text.printed));
    }
    EXPECT_THAT(printed, testing::Not(HasSubstr("\xEF\xBB\xBF")));
}

TEST_F(FileJobTest, CharactersTheFaceLacksComeFromAFaceThatHasThem) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    EXPECT_GT(surface->MeasureTextWidth("\xE4\xB8\xAD"), 0);
    surface->DrawTextAt(0, 0, "abc \xE4\xB8\xAD\xE6\x96\x87", std::nullopt);
    Finish(*surface);

    // The page must carry two embedded fonts: Courier's face and one that holds the characters it
    // lacks.
    const std::vector<PdfFont> fonts = PdfFonts(Pdf(), 1, 1);
    EXPECT_EQ(fonts.size(), 2u);
    EXPECT_THAT(fonts, Contains(Field(&PdfFont::name, "NimbusMonoPS-Regular")));
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name;
    }
}

}  // namespace
}  // namespace lw::test
