// listwright.exe under Wine and the Linux program of the same tree, given the
// same source and the same faces, print the same pages: each page holds the
// same rows, broken at the same characters, at every magnification and with
// characters from a face that stands in; and a PDF written on Windows is the
// Linux program's PDF, outline, links and line destinations included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Liberation Mono is installed on both sides; bold keywords bring its bold face.
constexpr char kPreferences[] =
    "[Global]\nEnableColoring = 1\nEnableKeywordBolding = 1\nEnableLineNumbers = 1\n"
    "TabLength = 2\n[Editor]\nEditorFontName = Liberation Mono\nEditorFontSize = 10\n";
const std::string kLinuxProgram = LW_BINARY_DIR "/listwright";

// A page's rows from top to bottom, each the words read on it from left to
// right. The footer is left out: its time is that of the run.
using PageRows = std::vector<std::string>;

// With `asciiOnly`, a row is only its printable ASCII characters, without
// spaces: what two documents of the same rows give alike, whether or not
// their other characters can be read back.
std::vector<PageRows> RowsOfPages(const std::string& pdf, bool asciiOnly) {
    std::vector<PageRows> pages;
    const int count = std::stoi(PdfInfoValue(pdf, "Pages"));
    for (int page = 1; page <= count; ++page) {
        std::vector<PdfWord> words = PdfPageWords(pdf, page);
        std::ranges::sort(words, {}, [](const PdfWord& w) { return w.top + w.bottom; });
        // A word whose middle lies within half a word's height of the middle
        // of a row's first word is on that row.
        std::vector<std::vector<PdfWord>> rows;
        for (const PdfWord& word : words) {
            const double middle = (word.top + word.bottom) / 2;
            if (rows.empty() ||
                std::abs(middle - (rows.back().front().top + rows.back().front().bottom) / 2) >
                    (word.bottom - word.top) / 2) {
                rows.emplace_back();
            }
            rows.back().push_back(word);
        }
        PageRows texts;
        for (std::vector<PdfWord>& row : rows) {
            std::ranges::sort(row, {}, &PdfWord::left);
            std::string text;
            for (const PdfWord& word : row) {
                if (!asciiOnly) {
                    text += (text.empty() ? "" : " ") + word.text;
                    continue;
                }
                for (const char c : word.text) {
                    if (c > ' ' && c <= '~') {
                        text.push_back(c);
                    }
                }
            }
            if (!text.empty() && text.find("bytes") == std::string::npos) {
                texts.push_back(text);
            }
        }
        pages.push_back(std::move(texts));
    }
    return pages;
}

class SamePagesAsLinuxTest : public WineProgramTest {
  protected:
    void SetUp() override {
        WineProgramTest::SetUp();
        WriteWholeFile(folder.File("PureBasic.prefs"), kPreferences);
    }

    // The Linux program's PDF of `arguments`, printed in the folder on
    // `paper` at the time SOURCE_DATE_EPOCH gives.
    std::string LinuxPdf(const std::string& arguments, const std::string& output,
                         const std::string& paper = "a4") const {
        const std::string pdf = scratch.File(output);
        EXPECT_EQ(
            RunCommand("cd " + ShellQuoted(folder.Path()) + " && PAPERSIZE=" + paper +
                       " SOURCE_DATE_EPOCH=1765584000 LC_ALL=C.UTF-8 " +
                       ShellQuoted(kLinuxProgram) + " " + arguments + " OUTPUT=" + ShellQuoted(pdf))
                .exitCode,
            0)
            << arguments;
        return pdf;
    }
};

// A listing of short and long lines, keywords in bold, wrapped at each size.
std::string MixedListing() {
    std::string source;
    for (int i = 1; i <= 70; ++i) {
        source += "Procedure.i Part" + std::to_string(i) +
                  "(*Value.Point, Count.l = " + std::to_string(i * 7) + ")\n";
        source += "  Protected Total.d = Count * 1.5 + Len(\"" +
                  std::string(static_cast<size_t>(i % 23) * 5, 'w') + "\") ; " +
                  std::string(static_cast<size_t>(i % 11) * 9, 'i') + "\n";
        source += "EndProcedure\n";
    }
    return source;
}

// The printer's driver is given each glyph where the layout put it, measured
// as on Linux from the faces' own advances: the pages break at the same rows
// and the rows at the same characters, at every size.
TEST_F(SamePagesAsLinuxTest, EveryMagnificationGivesLinuxsPagesAndRows) {
    WriteWholeFile(folder.File("mixed.pb"), MixedListing());
    for (int magnification = 1; magnification <= 12; ++magnification) {
        const std::string arguments = "mixed.pb MAGNIFICATION=" + std::to_string(magnification);
        const std::string output = "mixed" + std::to_string(magnification) + ".ps";
        ASSERT_EQ(Run(arguments + " OUTPUT=" + output).exitCode, 0) << arguments;
        const std::vector<PageRows> windows = RowsOfPages(PdfOf(output), false);
        const std::vector<PageRows> linux = RowsOfPages(
            LinuxPdf(arguments, "linux" + std::to_string(magnification) + ".pdf"), false);
        EXPECT_EQ(windows, linux) << "at " << magnification;
    }
}

// Each glyph lands where it lands on Linux, whatever advance the printer's
// driver would give the face itself (64.21 device pixels for Liberation Mono
// at 8, say, where the layout measures 64.21 but the driver, left to itself,
// would round each to 64).
TEST_F(SamePagesAsLinuxTest, GlyphsLandWhereTheyLandOnLinux) {
    const std::string string = "\"" + std::string(30, 'm') + "\"";
    WriteWholeFile(folder.File("row.pb"), "Debug " + string + "\n");
    const auto stringWord = [&](const std::string& pdf) {
        const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
        const auto word = std::ranges::find(words, string, &PdfWord::text);
        return word != words.end() ? *word : PdfWord{};
    };
    for (const char* magnification : {"1", "2", "4", "5", "8", "10"}) {
        const std::string arguments = std::string("row.pb MAGNIFICATION=") + magnification;
        const std::string output = std::string("row") + magnification + ".ps";
        ASSERT_EQ(Run(arguments + " OUTPUT=" + output).exitCode, 0);
        const PdfWord windows = stringWord(PdfOf(output));
        const PdfWord linux = stringWord(LinuxPdf(arguments, output + ".pdf"));
        ASSERT_EQ(windows.text, string) << "at " << magnification;
        ASSERT_EQ(linux.text, string) << "at " << magnification;
        // Within a device pixel, the rounding of each glyph to the printer's.
        EXPECT_NEAR(windows.left, linux.left, 72.0 / 600) << "at " << magnification;
        EXPECT_NEAR(windows.right, linux.right, 72.0 / 600) << "at " << magnification;
    }
}

// Chinese that the editor's face lacks is drawn in a face that has it, each
// character one em wide on both sides: the rows break where Linux breaks
// them. Wine's driver writes the stand-in face without its characters' text,
// so the rows are compared by the digits between the characters.
TEST_F(SamePagesAsLinuxTest, ACjkListingBreaksWhereLinuxBreaksIt) {
    const std::string chinese = "\xE5\x9B\xBE\xE5\x83\x8F\xE6\x9F\xA5\xE7\x9C\x8B";  // four
    std::string source;
    for (int i = 1; i <= 60; ++i) {
        source += "; " + chinese + std::to_string(i) + " ";
        for (int k = 0; k < i % 17; ++k) {
            source += chinese + std::to_string(k);
        }
        source += "\nDebug \"" + chinese + "\" + Str(" + std::to_string(i) + ")\n";
    }
    WriteWholeFile(folder.File("cjk.pb"), source);
    ASSERT_EQ(Run("cjk.pb MAGNIFICATION=6 OUTPUT=cjk.ps").exitCode, 0);
    const std::string windows = PdfOf("cjk.ps");
    std::vector<std::string> faces;
    for (const PdfFont& font : PdfFonts(windows, 1, 1)) {
        faces.push_back(font.name);
    }
    EXPECT_THAT(faces, Contains(Not(HasSubstr("LiberationMono")))) << "a face for the characters";
    const std::vector<PageRows> linux =
        RowsOfPages(LinuxPdf("cjk.pb MAGNIFICATION=6", "cjk.pdf"), true);
    ASSERT_GE(linux.size(), 2u);
    EXPECT_EQ(RowsOfPages(windows, true), linux);
}

// OUTPUT=name.pdf is written by the program's own PDF writer, not by a
// printer's driver: given the same faces, the paper and the time, it is the
// very file the Linux program writes, with the sample's outline, links and
// line destinations.
TEST_F(SamePagesAsLinuxTest, APdfWrittenOnWindowsIsTheLinuxProgramsPdf) {
    const WineRunResult run =
        Run(std::string(kSampleArguments) + " OUTPUT=sample.pdf", "SOURCE_DATE_EPOCH=1765584000");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    EXPECT_THAT(folder.Entries(),
                ::testing::ElementsAre("PureBasic.prefs", "sample.pb", "sample.pdf"));
    const std::string windows = folder.File("sample.pdf");
    // Wine's locale measures in inches: Letter paper.
    const std::string linux = LinuxPdf(kSampleArguments, "sample.pdf", "letter");
    EXPECT_EQ(QpdfProblems(windows), "");
    EXPECT_THAT(RunCommand("pdfinfo -dests " + ShellQuoted(windows)).output,
                AllOf(HasSubstr("\"L62\""), HasSubstr("\"L1\"")));
    EXPECT_EQ(RunCommand("qpdf --json --json-key=outlines " + ShellQuoted(windows)).output,
              RunCommand("qpdf --json --json-key=outlines " + ShellQuoted(linux)).output);
    EXPECT_EQ(RunCommand("pdfinfo -dests " + ShellQuoted(windows)).output,
              RunCommand("pdfinfo -dests " + ShellQuoted(linux)).output);
    EXPECT_TRUE(ReadWholeFile(windows) == ReadWholeFile(linux)) << "the two files differ";
}

}  // namespace
}  // namespace lw::test
