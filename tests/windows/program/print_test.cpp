// listwright.exe under Wine printing into files through the test prefix's
// PostScript printer: the pages, their text, colours and edges, read back
// with ghostscript and poppler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The height of a row in device pixels: the distance between the tops of the
// listing's first two rows, which both begin with their line number.
int RowHeight(const std::string& pdf, int page) {
    std::vector<double> tops;
    for (const PdfWord& word : PdfPageWords(pdf, page)) {
        if (DevicePixels(word.left) - kBorder < 400 && (tops.empty() || word.top > tops.back())) {
            tops.push_back(word.top);
        }
    }
    // The title, then the first two rows.
    return tops.size() < 3 ? 0 : DevicePixels(tops[2] - tops[1]);
}

TEST_F(WineProgramTest, TheSamplePrintsAsTheReadmeSays) {
    const WineRunResult run = Run(std::string(kSampleArguments) + " OUTPUT=sample.ps");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    // Nothing else: no unfinished file, no file named after the printer's port.
    EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "sample.pb", "sample.ps"));
    EXPECT_THAT(ReadWholeFile(folder.File("sample.ps")),
                AllOf(StartsWith("%!PS-Adobe-3.0"), HasSubstr("\n%%Title: sample\n")));

    const std::string pdf = PdfOf("sample.ps");
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "3");
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "sample");
    EXPECT_THAT(PdfPageSize(pdf), StartsWith("595 x 842"));

    const std::string size = std::to_string(ReadWholeFile(folder.File("sample.pb")).size());
    const std::string date = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";
    EXPECT_THAT(PdfPageText(pdf, 1), AllOf(ContainsRegex("^sample\\.pb +Build #17\n"),
                                           HasSubstr("   1; Listwright sample"),
                                           HasSubstr("  32\n"), Not(HasSubstr("  33; Adds a part")),
                                           ContainsRegex(size + " bytes +- Page 1 - +" + date)));
    // The markers begin pages 2 and 3.
    EXPECT_THAT(
        PdfPageText(pdf, 2),
        AllOf(ContainsRegex("^sample\\.pb +Build #17\n"), HasSubstr("  33; Adds a part"),
              ContainsRegex(size + " bytes +- Page 2 - +" + date), Not(HasSubstr("  76; Mixes"))));
    EXPECT_THAT(PdfPageText(pdf, 3),
                AllOf(HasSubstr("  76; Mixes"), HasSubstr("; EnableBuildCount = 17"),
                      ContainsRegex(size + " bytes +- Page 3 - +" + date)));
}

// Whether a pixel has a colour of the preferences (blue * 65536 + green * 256
// + red, as the pixels): Wine's PostScript driver writes each part of a colour
// with two decimals, so each may be up to 1/100 off.
::testing::Matcher<uint32_t> ColourOf(uint32_t colour) {
    return ::testing::Truly([colour](uint32_t pixel) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int difference = static_cast<int>((pixel >> shift) & 0xFF) -
                                   static_cast<int>((colour >> shift) & 0xFF);
            if (difference < -3 || difference > 3) {
                return false;
            }
        }
        return true;
    });
}

// The row bands and the line-number column by pixel, and tokens in their
// colours.
TEST_F(WineProgramTest, TheSampleHasItsColoursWhereTheRowsAndTokensAre) {
    ASSERT_EQ(Run(std::string(kSampleArguments) + " OUTPUT=sample.ps").exitCode, 0);
    const std::string pdf = PdfOf("sample.ps");
    const int row = RowHeight(pdf, 1);
    ASSERT_GT(row, 0);
    // A pixel right of the text, halfway down the k-th row of a page; the
    // first row lies one row below the top margin of two rows.
    const auto rowPixel = [&](int page, int k) {
        const int x = kBorder + kPrintableWidth - 100;
        const int y = kBorder + (2 + k) * row + row / 2;
        return PageImage(pdf, page, x, y, 1, 1).At(x, y);
    };
    const uint32_t background = 14680063, procedure = 14087408, cursorLine = 16771280,
                   numberColumn = 14347500;
    EXPECT_THAT(rowPixel(2, 58 - 33 + 1), ColourOf(procedure)) << "line 58, inside FindPart";
    EXPECT_THAT(rowPixel(2, 62 - 33 + 2), ColourOf(cursorLine)) << "line 62, its second row";
    EXPECT_THAT(rowPixel(3, 85 - 76 + 1), ColourOf(background)) << "line 85, between procedures";
    const int numberX = kBorder + 12;
    const int numberY = kBorder + 3 * row;
    EXPECT_THAT(PageImage(pdf, 1, numberX, numberY, 1, 1).At(numberX, numberY),
                ColourOf(numberColumn));

    // A word that begins a line begins with its line number.
    const struct {
        const char* word;
        uint32_t colour;
    } tokens[] = {
        {"7EnableExplicit", 6710784},                         // a keyword
        {"9#AppTitle$", 7490450},                             // a constant
        {"Listwright", 38400},                                // in a comment
        {"14Structure", 6710784},     {"\"Parts", 15736992},  // in a string
    };
    const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
    for (const auto& token : tokens) {
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&](const PdfWord& w) { return w.text == token.word; });
        ASSERT_NE(found, words.end()) << token.word;
        const int left = DevicePixels(found->left);
        const int top = DevicePixels(found->top);
        const PageImage box(pdf, 1, left, top, DevicePixels(found->right) - left,
                            DevicePixels(found->bottom) - top);
        std::vector<uint32_t> colours;
        for (const auto& [x, y] : box.InkedPixels()) {
            colours.push_back(box.At(x, y));
        }
        EXPECT_THAT(colours, Contains(ColourOf(token.colour))) << token.word;
    }
}

// A page is full once a row's top passes the page height less the bottom
// margin and three rows more: with margins of two rows, a page of height H
// holds H / row - 6 rows. No line is lost or printed twice, and the listing
// never reaches into the footer.
TEST_F(WineProgramTest, APageHoldsTheRowsThatFitAboveTheFooter) {
    std::string source;
    const int lines = 150;
    for (int i = 1; i <= lines; ++i) {
        source += " x = " + std::to_string(i) + "\n";
    }
    WriteWholeFile(folder.File("long.pb"), source);
    ASSERT_EQ(Run("long.pb MAGNIFICATION=6 OUTPUT=long.ps").exitCode, 0);
    const std::string pdf = PdfOf("long.ps");
    const int row = RowHeight(pdf, 1);
    ASSERT_GT(row, 0);
    const int perPage = kPrintableHeight / row - 6;
    const int pages = (lines + perPage - 1) / perPage;
    ASSERT_EQ(PdfInfoValue(pdf, "Pages"), std::to_string(pages)) << "rows of " << row;

    const std::regex listingRow(" *([0-9]+) +x += +([0-9]+) *");
    int expected = 1;
    for (int page = 1; page <= pages; ++page) {
        std::istringstream text(PdfPageText(pdf, page));
        int onPage = 0;
        for (std::string line; std::getline(text, line);) {
            std::smatch numbers;
            if (std::regex_match(line, numbers, listingRow)) {
                EXPECT_EQ(numbers[1], std::to_string(expected)) << "page " << page;
                EXPECT_EQ(numbers[2], std::to_string(expected)) << "page " << page;
                ++expected;
                ++onPage;
            }
        }
        EXPECT_EQ(onPage, page < pages ? perPage : lines - (pages - 1) * perPage) << page;

        double listingBottom = 0;
        double footerTop = 1e9;
        for (const PdfWord& word : PdfPageWords(pdf, page)) {
            if (word.text == "bytes") {
                footerTop = word.top;
            } else if (word.text == "x") {
                listingBottom = std::max(listingBottom, word.bottom);
            }
        }
        EXPECT_LT(listingBottom, footerTop) << "page " << page;
    }
    EXPECT_EQ(expected, lines + 1);
}

// Lines wider than the page are wrapped: every character is printed, and
// nothing is drawn right of the printable area or below it, on any page. The
// lines are of a letter that nothing else on the pages has.
TEST_F(WineProgramTest, NothingIsDrawnOffThePrintableArea) {
    std::string source;
    size_t characters = 0;
    for (int i = 0; i < 90; ++i) {
        const size_t width = static_cast<size_t>(100 + i * 3);
        source += "Debug \"" + std::string(width, 'm') + "\"\n";
        characters += width;
    }
    WriteWholeFile(folder.File("wide.pb"), source);
    ASSERT_EQ(Run("wide.pb MAGNIFICATION=8 COLORMODE=IDE OUTPUT=wide.ps").exitCode, 0);
    const std::string pdf = PdfOf("wide.ps");
    const int pages = std::stoi(PdfInfoValue(pdf, "Pages"));
    ASSERT_GE(pages, 2);
    const int pageWidth = 4958;   // 595 points
    const int pageHeight = 7016;  // 842 points
    size_t printed = 0;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PdfPageText(pdf, page);
        printed += static_cast<size_t>(std::count(text.begin(), text.end(), 'm'));
        const PageImage right(pdf, page, kBorder + kPrintableWidth, 0,
                              pageWidth - kBorder - kPrintableWidth, pageHeight);
        EXPECT_THAT(right.InkedPixels(), IsEmpty()) << "right of page " << page;
        const PageImage below(pdf, page, 0, kBorder + kPrintableHeight, pageWidth,
                              pageHeight - kBorder - kPrintableHeight);
        EXPECT_THAT(below.InkedPixels(), IsEmpty()) << "below page " << page;
    }
    EXPECT_EQ(printed, characters);
}

// Characters that the editor's font lacks are drawn in a face that has them,
// not as the empty boxes of the editor's font: the page holds a second face.
TEST_F(WineProgramTest, CharactersTheEditorFontLacksAreDrawnInAFaceThatHasThem) {
    WriteWholeFile(folder.File("cjk.pb"), "; \xE5\x9B\xBE\xE5\x83\x8F\xE6\x9F\xA5\xE7\x9C\x8B\n");
    ASSERT_EQ(Run("cjk.pb MAGNIFICATION=6 OUTPUT=cjk.ps").exitCode, 0);
    std::vector<std::string> faces;
    for (const PdfFont& font : PdfFonts(PdfOf("cjk.ps"), 1, 1)) {
        faces.push_back(font.name);
    }
    EXPECT_THAT(faces, Contains(HasSubstr("LiberationMono")));
    EXPECT_THAT(faces, Contains(Not(HasSubstr("LiberationMono")))) << "a face for the characters";
}

struct SourceCase {
    const char* name;
    const char* bytes;
    const char* printed;  // UTF-8
};

void PrintTo(const SourceCase& source, std::ostream* out) {
    *out << source.name;
}

class SourceEncodingTest : public WineProgramTest,
                           public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceEncodingTest, PrintsTheCharactersOfTheSource) {
    WriteWholeFile(folder.File("source.pb"), GetParam().bytes);
    ASSERT_EQ(Run("source.pb MAGNIFICATION=6 OUTPUT=source.ps").exitCode, 0);
    const std::string text = PdfPageText(PdfOf("source.ps"), 1);
    EXPECT_THAT(text, HasSubstr(GetParam().printed));
    EXPECT_THAT(text, Not(HasSubstr("\xC3\xAF\xC2\xBB\xC2\xBF")));  // the mark read as 1252
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SourceEncodingTest,
    ::testing::Values(
        SourceCase{"Utf8WithMark",
                   "\xEF\xBB\xBF; Gr\xC3\xBC\xC3\x9F"
                   "e, caf\xC3\xA9\nPrintN(\"Stra\xC3\x9F\x65\")\n",
                   "; Gr\xC3\xBC\xC3\x9F"
                   "e, caf\xC3\xA9"},
        SourceCase{"Utf8Greek",
                   "; \xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1\n",
                   "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"},
        SourceCase{"Windows1252",
                   "; Gr\xFC\xDF"
                   "e \x80 5\nDebug \"Se\xF1or\"\n",
                   "; Gr\xC3\xBC\xC3\x9F"
                   "e \xE2\x82\xAC 5"},
        // A string token whose bytes would pass for UTF-8 on
        // their own stays Windows-1252 like the rest of its file.
        SourceCase{"Windows1252TokenThatLooksLikeUtf8", "x$ = \"\xCF\xA2\" ; Se\xF1or\n",
                   "x$ = \"\xC3\x8F\xC2\xA2\" ; Se\xC3\xB1or"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WineProgramTest, TheSpanishFooterPrintsItsAccent) {
    WriteWholeFile(folder.File("PureBasic.prefs"), "[Global]\nCurrentLanguage = Spanish\n");
    ASSERT_EQ(Run("sample.pb MAGNIFICATION=6 OUTPUT=sample.ps").exitCode, 0);
    EXPECT_THAT(PdfPageText(PdfOf("sample.ps"), 1), HasSubstr("- P\xC3\xA1gina 1 -"));
}

// Without OUTPUT the job goes to the printer, the default or the one named;
// the test printer's port writes it into a file named "FILE:".
TEST_F(WineProgramTest, AJobGoesToTheDefaultOrTheNamedPrinter) {
    for (const std::string printer : {"", " 'PRINTER=Listwright Test'"}) {
        ASSERT_EQ(Run(kSampleArguments + printer).exitCode, 0) << printer;
        EXPECT_THAT(folder.Entries(), ElementsAre("FILE:", "PureBasic.prefs", "sample.pb"));
        EXPECT_EQ(PdfInfoValue(PdfOf("FILE:"), "Pages"), "3") << printer;
        std::filesystem::remove(folder.File("FILE:"));
    }
}

// Names are passed to the program, to Windows and into the document as their
// characters.
TEST_F(WineProgramTest, NonAsciiNamesOfSourceAndOutput) {
    const std::string source = "Gr\xC3\xBC\xC3\x9F\x65 se\xC3\xB1or.pb";
    const std::string output = "\xC3\x84rger.ps";
    WriteWholeFile(folder.File(source), "; Gr\xC3\xBC\xC3\x9F\x65\n");
    const WineRunResult run = Run(ShellQuoted(source) + " OUTPUT=" + ShellQuoted(output));
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_THAT(folder.Entries(), ElementsAre(source, "PureBasic.prefs", "sample.pb", output));
    EXPECT_THAT(PdfPageText(PdfOf(output), 1),
                AllOf(StartsWith(source + "\n"), HasSubstr("; Gr\xC3\xBC\xC3\x9F\x65")));
}

// Standard output cannot be replaced: it gets the finished document.
TEST_F(WineProgramTest, OutputDashGoesToStandardOutput) {
    const WineRunResult run = Run(std::string(kSampleArguments) + " OUTPUT=- > piped.ps");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(PdfInfoValue(PdfOf("piped.ps"), "Pages"), "3");
    EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "piped.ps", "sample.pb"));
}

}  // namespace
}  // namespace lw::test
