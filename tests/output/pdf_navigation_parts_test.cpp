// The parts of a PDF's navigation that keep memory small: the line table of
// about a byte a line, and the outline written as its entries come.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "poppler.h"
#include "support/print/destinations/job_destination.h"
#include "support/print/pdf/line_positions.h"
#include "support/print/pdf/outline_writer.h"
#include "support/print/pdf/pdf_output.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using pdf::LinePositions;

TEST(LinePositions, FindsEachLineInRunsOfPagesAndGaps) {
    LinePositions lines;
    // An empty table finds no line, not even the first.
    EXPECT_FALSE(lines.Find(1));
    // Two pages of lines 10 to 14, then a gap, and rows at many heights.
    for (int32_t line = 10; line <= 12; ++line) {
        lines.Add(line, 1, 100 * line);
    }
    lines.Add(13, 2, 50);
    lines.Add(14, 2, 150);
    lines.Add(14, 3, 999);  // a line is added once
    lines.Add(20, 2, 250);
    // LastLine is the highest line added, here 20, even though 15 to 19 are missing.
    EXPECT_EQ(lines.LastLine(), 20);
    struct Case {
        int32_t line;
        int32_t page;
        int32_t y;
    } cases[] = {{10, 1, 1000}, {12, 1, 1200}, {13, 2, 50}, {14, 2, 150}, {20, 2, 250}};
    for (const Case& c : cases) {
        const auto found = lines.Find(c.line);
        ASSERT_TRUE(found) << c.line;
        EXPECT_EQ(found->page, c.page) << c.line;
        EXPECT_EQ(found->y, c.y) << c.line;
    }
    for (const int32_t missing : {9, 15, 19, 21}) {
        EXPECT_FALSE(lines.Find(missing)) << missing;
    }
}

TEST(LinePositions, KeepsEveryRowTopBeyondOneAndTwoBytesOfNumbers) {
    LinePositions lines;
    constexpr int32_t kLines = 70'000;  // more row tops than two bytes number
    for (int32_t line = 1; line <= kLines; ++line) {
        lines.Add(line, 1 + line / 1000, 7 * line);
    }
    for (const int32_t line : {1, 255, 256, 257, 65'534, 65'535, 65'536, kLines}) {
        const auto found = lines.Find(line);
        ASSERT_TRUE(found) << line;
        EXPECT_EQ(found->y, 7 * line) << line;
        EXPECT_EQ(found->page, 1 + line / 1000) << line;
    }
}

// A destination that keeps the bytes handed to it.
class BytesDestination final : public destinations::JobDestination {
  public:
    const destinations::PageGeometry& Geometry() const override { return geometry_; }
    destinations::DocumentFormat Format() const override {
        return destinations::DocumentFormat::Pdf;
    }
    int32_t BeginJob(const std::string&) override { return 1; }
    // Each chunk is appended after the ones before it, so written ends up holding the whole output
    // in order, and no write ever reports a failure.
    bool Write(const unsigned char* bytes, size_t length) override {
        written.append(reinterpret_cast<const char*>(bytes), length);
        return true;
    }
    bool EndJob() override { return true; }
    void AbandonJob() override {}
    std::string FailureReason() const override { return ""; }

    std::string written;

  private:
    destinations::PageGeometry geometry_;
};

// The outline written straight into a small document, read back by qpdf.
std::vector<std::string> WrittenOutline(
    const std::vector<std::tuple<int32_t, std::u32string, bool>>& entries) {
    BytesDestination destination;
    pdf::PdfOutput output(destination);
    // All four object numbers are reserved before anything is written, so outline entries can name
    // the page by number before the page object exists.
    const int32_t catalog = output.ReserveObject();
    const int32_t pages = output.ReserveObject();
    const int32_t page = output.ReserveObject();
    const int32_t info = output.ReserveObject();
    output.Append("%PDF-1.7\n");
    pdf::OutlineWriter outline(output);
    for (const auto& [depth, title, leads] : entries) {
        // An entry that leads somewhere gets a destination that fits the one page. The others get
        // an empty destination, and the writer must drop them unless entries hang below them.
        outline.Add(depth, title, leads ? "[" + std::to_string(page) + " 0 R /Fit]" : "");
    }
    // A result of 0 means no outline root, and the catalog then leaves out /Outlines.
    const int32_t root = outline.Finish();
    // Each object's body is appended to this text between BeginObject and EndObject.
    std::string& out = output.Text();
    output.BeginObject(page);
    out += "<</Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 10 10]>>";
    output.EndObject();
    output.BeginObject(pages);
    out += "<</Type /Pages /Count 1 /Kids [" + std::to_string(page) + " 0 R]>>";
    output.EndObject();
    output.BeginObject(info);
    out += "<<>>";
    output.EndObject();
    output.BeginObject(catalog);
    out += "<</Type /Catalog /Pages " + std::to_string(pages) + " 0 R";
    if (root != 0) {
        out += " /Outlines " + std::to_string(root) + " 0 R";
    }
    out += ">>";
    output.EndObject();
    EXPECT_TRUE(output.Finish(catalog, info, "00"));

    TemporaryFolder folder;
    WriteWholeFile(folder.File("outline.pdf"), destination.written);
    // An empty string from QpdfProblems means qpdf found nothing wrong with the file.
    EXPECT_EQ(QpdfProblems(folder.File("outline.pdf")), "");
    // The jq walk prints one line per entry, made of its depth, title and qpdf's page number
    // counted from 1, and it recurses into the kids with the depth raised by one. An entry without
    // a destination prints "null".
    const CommandResult read = RunCommand(
        "qpdf --json=2 --json-key=outlines '" + folder.File("outline.pdf") +
        "' | jq -r 'def walk(d): .[] | (\"\\(d) \\(.title) \\(.destpageposfrom1)\"), (.kids | "
        "walk(d + 1)); .outlines | walk(0)'");
    std::vector<std::string> lines;
    std::string line;
    // The output is split at newlines, and a last fragment with no newline after it is dropped.
    for (const char c : read.output) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

TEST(OutlineWriter, WritesTheTreeAsEntriesComeLeavingOutThoseThatLeadNowhere) {
    // "gone" is followed by a depth-0 entry, so nothing lies below it and it is dropped. "gone
    // too" is followed by G at the same depth, so it is dropped as well. I, asked for at depth 5,
    // comes back at depth 3, one below H.
    EXPECT_THAT(WrittenOutline({{0, U"A", true},
                                {0, U"gone", false},   // no line, nothing below
                                {0, U"C", false},      // no line, but D below
                                {1, U"D", true},
                                {0, U"E", true},
                                {1, U"gone too", false},
                                {1, U"G", true},
                                {2, U"H", true},
                                {5, U"I", true},       // deeper than anything: one below H
                                {0, U"J", true}}),
                ElementsAre("0 A 1", "0 C null", "1 D 1", "0 E 1", "1 G 1", "2 H 1", "3 I 1",
                            "0 J 1"));
    // Neither entry leads anywhere, so no entries come back.
    EXPECT_THAT(WrittenOutline({{0, U"nowhere", false}, {1, U"neither", false}}), ElementsAre());
}

}  // namespace
}  // namespace lw::test
