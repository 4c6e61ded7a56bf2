// What the PDF writer leaves out, read back from a whole document by qpdf: a
// band that the layout fills again from every token on is filled once, the
// rows are one text object, and the cross-reference table is a compressed
// stream whose object numbers have no gaps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::HasSubstr;

constexpr Color kBand = 0xF0F4FF;
constexpr int kRows = 10;
constexpr int kRowHeight = 117;
constexpr int kRightMargin = 4700;

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The first page's content, decoded.
std::string FirstPageContent(const std::string& pdf) {
    std::smatch content;
    const std::string pages = RunCommand("qpdf --show-pages '" + pdf + "'").output;
    if (!std::regex_search(pages, content, std::regex("content:\\s+([0-9]+) 0 R"))) {
        return "";
    }
    return RunCommand("qpdf --show-object=" + content[1].str() + " --filtered-stream-data '" + pdf +
                      "'")
        .output;
}

// Rows as the layout draws a procedure: each line's number, then each token
// with the band filled from its cell to the right margin before it.
void DrawBandedRows(PrintSurface& surface) {
    surface.SetDrawingMode(DrawTransparent);
    surface.UseFont(surface.MakeFont("Courier", 0, 0));
    const char* tokens[] = {"Procedure", " ", "Main", "(", "x", ")"};
    for (int row = 0; row < kRows; ++row) {
        const int y = 200 + row * kRowHeight;
        surface.DrawTextAt(100 - surface.MeasureTextWidth("12"), y, std::to_string(row + 10),
                           0x808080);
        int x = 259;
        for (const char* token : tokens) {
            surface.FillBox(x + 4, y, kRightMargin - x - 8, kRowHeight, kBand);
            surface.DrawTextAt(x, y, token, token[0] == 'P' ? 0x666600 : 0);
            x += surface.MeasureTextWidth(token);
        }
    }
}

TEST_F(FileJobTest, ABandFilledFromEveryTokenOnIsOneFillAndTheRowsOneTextObject) {
    auto surface = Begin();
    DrawBandedRows(*surface);
    Finish(*surface);
    const std::string content = FirstPageContent(Pdf());
    // The paper, and the bands of all rows as one box.
    EXPECT_EQ(Count(content, " re f\n"), 2) << content;
    EXPECT_THAT(content, HasSubstr(" 4433 " + std::to_string(kRows * kRowHeight) + " re f\n"));
    EXPECT_EQ(Count(content, "BT\n"), 1) << content;
    const std::string text = PdfPageText(Pdf(), 1);
    for (int row = 0; row < kRows; ++row) {
        EXPECT_TRUE(std::regex_search(
            text, std::regex(std::to_string(row + 10) + " +Procedure Main\\(x\\)\n")))
            << text;
    }
    EXPECT_EQ(QpdfProblems(Pdf()), "");
}

TEST_F(FileJobTest, TheCrossReferenceTableIsACompressedStreamWithoutFreeEntries) {
    auto surface = Begin();
    for (int page = 0; page < 3; ++page) {
        DrawBandedRows(*surface);
        surface->NextPage();
    }
    Finish(*surface);
    const std::string trailer = RunCommand("qpdf --show-object=trailer '" + Pdf() + "'").output;
    EXPECT_THAT(trailer, HasSubstr("/Type /XRef"));
    EXPECT_THAT(trailer, HasSubstr("/Filter /FlateDecode"));
    std::smatch size;
    ASSERT_TRUE(std::regex_search(trailer, size, std::regex("/Size ([0-9]+)")));
    // Every number from 1 below the table's size is an object in use.
    std::istringstream table(RunCommand("qpdf --show-xref '" + Pdf() + "'").output);
    int inUse = 0;
    for (std::string line; std::getline(table, line);) {
        inUse += line.find("compressed") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(inUse, std::stoi(size[1].str()) - 1);
    EXPECT_EQ(QpdfProblems(Pdf()), "");
}

}  // namespace
}  // namespace lw::test
