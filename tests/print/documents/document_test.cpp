// The documents the surface writes into files: pages, title, paper, text and
// fonts, read back with poppler's tools.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(FileJobTest, PagesCarryTheirTextAndTheJobNameIsTheTitle) {
    auto surface = Begin("listing.pdf", "My listing");
    const FontHandle font = surface->MakeFont("Courier", 0, 0);
    surface->UseFont(font);
    surface->DrawTextAt(0, 0, "first page", std::nullopt);
    surface->NextPage();
    surface->DrawTextAt(0, 0, "second page", std::nullopt);
    surface->NextPage();
    Finish(*surface);

    // The NextPage after the second page starts a third page with nothing on it, and that page
    // still counts.
    EXPECT_EQ(PdfInfoValue(Pdf(), "Pages"), "3");  // the last one empty
    EXPECT_EQ(PdfInfoValue(Pdf(), "Title"), "My listing");
    EXPECT_THAT(PdfPageText(Pdf(), 1), HasSubstr("first page"));
    EXPECT_THAT(PdfPageText(Pdf(), 2), AllOf(HasSubstr("second page"), Not(HasSubstr("first"))));
}

TEST_F(FileJobTest, AnEightBitJobNameIsReadLikeTheSourceText) {
    // The UTF-8 name and the name with lone 0xE9 bytes must both give the same UTF-8 title.
    for (const std::string jobName : {"R\xC3\xA9sum\xC3\xA9", "R\xE9sum\xE9"}) {
        auto surface = Begin("listing.pdf", jobName);
        Finish(*surface);
        EXPECT_EQ(PdfInfoValue(Pdf(), "Title"), "R\xC3\xA9sum\xC3\xA9");
    }
}

// Bold is chosen before NextPage, so the second page is expected to draw in bold.
TEST_F(FileJobTest, EveryFontIsEmbeddedAsASubset) {
    auto surface = Begin();
    const FontHandle normal = surface->MakeFont("Courier", 0, 0);
    const FontHandle bold = surface->MakeFont("Courier", 0, FontBold);
    const FontHandle italic = surface->MakeFont("Courier", 0, FontItalic);
    surface->UseFont(normal);
    surface->DrawTextAt(0, 0, "normal", std::nullopt);
    surface->UseFont(italic);
    surface->DrawTextAt(0, 200, "italic", std::nullopt);
    surface->UseFont(bold);
    surface->NextPage();
    surface->DrawTextAt(0, 0, "still bold on the next page", std::nullopt);
    Finish(*surface);

    // PdfFonts lists the fonts used on the given first through last page.
    const std::vector<PdfFont> firstPage = PdfFonts(Pdf(), 1, 1);
    const std::vector<PdfFont> secondPage = PdfFonts(Pdf(), 2, 2);
    EXPECT_THAT(firstPage, Contains(Field(&PdfFont::name, "NimbusMonoPS-Regular")));
    EXPECT_THAT(firstPage, Contains(Field(&PdfFont::name, "NimbusMonoPS-Italic")));
    // The second page lists exactly one font, the bold chosen on the page before.
    ASSERT_EQ(secondPage.size(), 1u);
    EXPECT_EQ(secondPage[0].name, "NimbusMonoPS-Bold");
    // Every font on both pages must be embedded and must be a subset.
    for (const PdfFont& font : PdfFonts(Pdf(), 1, 2)) {
        EXPECT_TRUE(font.embedded) << font.name;
        EXPECT_TRUE(font.subset) << font.name;
    }
}

TEST_F(FileJobTest, PostScriptForANameEndingInPs) {
    // An upper-case ".PS" still selects PostScript.
    auto surface = Begin("listing.PS", "Ps job");
    surface->UseFont(surface->MakeFont("Courier", 0, 0));
    surface->DrawTextAt(0, 0, "first page", std::nullopt);
    surface->NextPage();
    Finish(*surface);

    const std::string postScript = ReadWholeFile(folder.File("listing.PS"));
    // rfind at position 0 checks that the file begins with the PostScript header.
    EXPECT_EQ(postScript.rfind("%!PS-Adobe-3.0", 0), 0u);
    EXPECT_THAT(postScript, HasSubstr("%%Title: Ps job\n"));
    // The NextPage after the first page gives two pages.
    EXPECT_THAT(postScript, HasSubstr("%%Pages: 2\n"));
    ASSERT_EQ(RunCommand("ps2pdf '" + folder.File("listing.PS") + "' '" + Pdf() + "'").exitCode, 0);
    EXPECT_THAT(PdfPageText(Pdf(), 1), HasSubstr("first page"));
}

TEST_F(FileJobTest, ATitleThatWouldBreakThePostScriptHeaderIsCut) {
    auto surface = Begin("listing.ps", "two\nlines" + std::string(300, 'x'));
    Finish(*surface);
    const std::string postScript = ReadWholeFile(folder.File("listing.ps"));
    // The newline becomes a space, and the 309-character title is cut to 240, that is "two lines"
    // followed by 231 x's.
    EXPECT_THAT(postScript, HasSubstr("%%Title: two lines" + std::string(231, 'x') + "\n"));
}

struct PaperCase {
    const char* papersize;  // nullptr: unset
    const char* paperFile;  // written to a file that PAPERCONF names; nullptr: none
    int printableWidth;
    int printableHeight;
    const char* pdfPageSize;
};

// Each PaperCase runs the same test on the FileJobTest fixture.
class PaperTest : public FileJobTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PaperTest, PrintableAreaIsTheDefaultPaperLessABorder) {
    const PaperCase& paper = GetParam();
    if (paper.papersize != nullptr) {
        setenv("PAPERSIZE", paper.papersize, 1);
    } else {
        unsetenv("PAPERSIZE");
    }
    const std::string paperFile = folder.File("papersize");
    // A paper file is always written, empty when the case has none, and PAPERCONF points at it, so
    // the machine's own paper setting is never read.
    WriteWholeFile(paperFile, paper.paperFile != nullptr ? paper.paperFile : "");
    setenv("PAPERCONF", paperFile.c_str(), 1);

    auto surface = Begin();
    EXPECT_EQ(surface->PrintableWidth(), paper.printableWidth);
    EXPECT_EQ(surface->PrintableHeight(), paper.printableHeight);
    Finish(*surface);
    // PAPERCONF is unset so later tests do not read this case's file.
    unsetenv("PAPERCONF");
    // Only the start of the page size is compared, as a prefix.
    EXPECT_EQ(PdfPageSize(Pdf()).rfind(paper.pdfPageSize, 0), 0u) << PdfPageSize(Pdf());
}

// The cases show that PAPERSIZE wins over the file, that surrounding spaces and newlines are
// trimmed, that comments and blank lines in the file are skipped, that an unknown PAPERSIZE falls
// back to the file, and that A4 is used when neither is set.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTest,
    ::testing::Values(PaperCase{"a4", nullptr, 4761, 6816, "595.276 x 841.89"},
                      PaperCase{"Letter", "a4", 4900, 6400, "612 x 792"},
                      PaperCase{" legal\n", nullptr, 4900, 8200, "612 x 1008"},
                      PaperCase{nullptr, "# comment\n\n  letter  \n", 4900, 6400, "612 x 792"},
                      PaperCase{"no-such-paper", "legal", 4900, 8200, "612 x 1008"},
                      PaperCase{nullptr, nullptr, 4761, 6816, "595.276 x 841.89"}));

}  // namespace
}  // namespace lw::test
