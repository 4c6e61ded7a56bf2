// The PDF the program writes itself, read back by qpdf and poppler: valid,
// every font embedded as a subset with its text, the document information
// filled in, and the pages handed over as they end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr Color kRed = 0x0000FF;
constexpr char kCjk[] = "\xE4\xB8\xAD\xE6\x96\x87";  // U+4E2D U+6587

// A page of everything a listing draws: texts in a monospaced CFF face and
// its styles, a proportional TrueType face, characters from the CJK fallback
// face (also made bold), rules, boxes, lines and an inverted box.
void DrawEverything(PrintSurface& surface, int page) {
    const std::string number = std::to_string(page);
    surface.SetDrawingMode(DrawTransparent);
    surface.FillBox(0, 0, 4000, 117, 0xF0F4FF);
    surface.UseFont(surface.MakeFont("Courier", 0, 0));
    surface.DrawTextAt(0, 0, "Procedure Main" + number + "()", kRed);
    surface.UseFont(surface.MakeFont("Courier", 0, FontBold));
    surface.DrawTextAt(0, 150, std::string("bold ") + kCjk, std::nullopt);
    surface.UseFont(surface.MakeFont("Courier", 0, FontItalic | FontUnderline));
    surface.DrawTextAt(0, 300, "italic underlined", 0x008000);
    surface.UseFont(kStockSystemFont);
    surface.DrawTextAt(0, 450, std::string("proportional ") + kCjk, std::nullopt);
    surface.DrawLine(0, 600, 4000, 7);
    surface.SetDrawingMode(DrawInvert);
    surface.FillBox(100, 700, 50, 50, kRed);
    surface.SetDrawingMode(DrawOutlined);
    surface.FillBox(200, 700, 50, 50, kRed);
}

TEST_F(FileJobTest, AListingIsValidPdfWhoseFontsAreEmbeddedSubsetAndSearchable) {
    auto surface = Begin("listing.pdf", "Everything");
    DrawEverything(*surface, 1);
    surface->NextPage();
    DrawEverything(*surface, 2);
    Finish(*surface);

    EXPECT_EQ(QpdfProblems(Pdf()), "");
    const std::vector<PdfFont> fonts = PdfFonts(Pdf(), 1, 2);
    EXPECT_THAT(fonts, Contains(AllOf(Field(&PdfFont::name, "NimbusMonoPS-Regular"),
                                      Field(&PdfFont::type, "CID Type 0C (OT)"))));
    EXPECT_THAT(fonts, Contains(AllOf(Field(&PdfFont::name, "DejaVuSans"),
                                      Field(&PdfFont::type, "CID TrueType"))));
    EXPECT_THAT(fonts, Contains(Field(&PdfFont::name, "DroidSansFallback")));
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded && font.subset && font.unicode) << font.name;
    }
    for (const int page : {1, 2}) {
        EXPECT_THAT(PdfPageText(Pdf(), page),
                    AllOf(HasSubstr("Procedure Main" + std::to_string(page) + "()"),
                          HasSubstr(std::string("bold ") + kCjk), HasSubstr("italic underlined"),
                          HasSubstr(std::string("proportional ") + kCjk)));
    }
}

TEST_F(FileJobTest, TheDocumentInformationHoldsTitleCreatorAndCreationDate) {
    auto surface = Begin("listing.pdf", "Caf\xC3\xA9 \xE4\xB8\xAD (1)");
    Finish(*surface);
    EXPECT_EQ(PdfInfoValue(Pdf(), "Title"), "Caf\xC3\xA9 \xE4\xB8\xAD (1)");
    EXPECT_EQ(PdfInfoValue(Pdf(), "Creator"), "Listwright");
    EXPECT_THAT(PdfInfoValue(Pdf(), "CreationDate"), MatchesRegex(".* 20[0-9][0-9] .*"));
}

// Characters that no face has are all drawn as the missing-glyph sign; each
// still copies as itself.
TEST_F(FileJobTest, CharactersSharingAGlyphKeepTheirOwnText) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    surface->DrawTextAt(0, 0, "<\x01\x02\x01>", std::nullopt);
    Finish(*surface);
    EXPECT_THAT(PdfPageText(Pdf(), 1), HasSubstr("<\x01\x02\x01>"));
    EXPECT_EQ(QpdfProblems(Pdf()), "");
}

// A face that cannot be embedded (Type 1 here) gives way to the closest one
// that can.
TEST_F(FileJobTest, AFamilyWhoseClosestFaceIsType1IsDrawnInTheClosestOpenTypeFace) {
    const std::string family = "Nimbus Sans Narrow";
    const std::string file = RunCommand("fc-match -f '%{file}' '" + family + "'").output;
    if (!file.ends_with(".pfb") && !file.ends_with(".t1")) {
        GTEST_SKIP() << family << " is not a Type 1 face here: " << file;
    }
    auto surface = Begin();
    surface->UseFont(surface->MakeFont(family, 0, 0));
    surface->DrawTextAt(0, 0, "narrow", std::nullopt);
    Finish(*surface);
    EXPECT_EQ(QpdfProblems(Pdf()), "");
    EXPECT_THAT(PdfPageText(Pdf(), 1), HasSubstr("narrow"));
    const std::vector<PdfFont> fonts = PdfFonts(Pdf(), 1, 1);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_THAT(fonts[0].name, ::testing::StartsWith("NimbusSansNarrow"));
    EXPECT_TRUE(fonts[0].embedded && fonts[0].subset && fonts[0].unicode);
}

// The pages are in the file before the job ends: memory holds one page.
TEST_F(FileJobTest, PagesAreHandedOverAsTheyEnd) {
    auto surface = Begin();
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    for (int page = 1; page <= 400; ++page) {
        for (int row = 0; row < 40; ++row) {
            surface->DrawTextAt(0, row * 117,
                                "page " + std::to_string(page) + " row " + std::to_string(row),
                                std::nullopt);
        }
        surface->NextPage();
    }
    const std::vector<std::string> entries = folder.Entries();
    ASSERT_EQ(entries.size(), 1u);
    struct stat unfinished {};
    ASSERT_EQ(stat(folder.File(entries[0]).c_str(), &unfinished), 0);
    Finish(*surface);
    struct stat finished {};
    ASSERT_EQ(stat(Pdf().c_str(), &finished), 0);
    // All is out but the last 64 KiB block of bytes and the page objects that
    // wait to be packed together (a few KiB).
    EXPECT_GT(unfinished.st_size, finished.st_size - 80 * 1024);
    EXPECT_EQ(PdfInfoValue(Pdf(), "Pages"), "401");
}

}  // namespace
}  // namespace lw::test
