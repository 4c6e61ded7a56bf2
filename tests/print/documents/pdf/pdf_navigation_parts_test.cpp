// The parts of a PDF's navigation that keep memory small: the line table of
// a few bits a line, and the outline written as its entries come.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "harness/poppler.h"
#include "print/documents/pdf/line_positions.h"
#include "print/documents/pdf/outline_writer.h"
#include "print/documents/pdf/pdf_output.h"
#include "print/documents/small_document.h"

namespace lw::test {
namespace {

using pdf::LinePositions;
using ::testing::ElementsAre;

TEST(LinePositions, FindsEachLineInRunsOfPagesAndGaps) {
    LinePositions lines;
    // An empty table finds nothing, not even a small line number.
    EXPECT_FALSE(lines.Find(1));
    // Two pages of lines 10 to 14, then a gap, and rows at many heights.
    for (int32_t line = 10; line <= 12; ++line) {
        lines.Add(line, 1, 100 * line);
    }
    lines.Add(13, 2, 50);
    lines.Add(14, 2, 150);
    lines.Add(14, 3, 999);  // a line is added once
    lines.Add(20, 2, 250);
    // LastLine is the highest line kept, 20, although 15 to 19 were never added.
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
    // 9 lies before the first line, 15 and 19 bound the gap, and 21 lies past the last line.
    for (const int32_t missing : {9, 15, 19, 21}) {
        EXPECT_FALSE(lines.Find(missing)) << missing;
    }
}

// The probes sit either side of 256 and 65,536 (2^8 and 2^16). Each top is 7 times its line, so no
// two tops are equal and a wrong lookup shows as a wrong y.
TEST(LinePositions, KeepsPagesOfAThousandLinesAtTopsAllDifferent) {
    LinePositions lines;
    constexpr int32_t kLines = 70'000;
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

struct AddedLine {
    int32_t line;
    int32_t page;
    int32_t y;
};

// Lines from `firstLine` on, one after another on `page`, beginning on the
// given rows of a page whose rows are `pitch` apart from `top`.
std::vector<AddedLine> OnRows(int32_t firstLine, int32_t page, int32_t top, int32_t pitch,
                              std::initializer_list<int32_t> rows) {
    std::vector<AddedLine> lines;
    for (const int32_t row : rows) {
        lines.push_back({firstLine++, page, top + row * pitch});
    }
    return lines;
}

// Concatenates the parts in order, so the lines are added in the order they are listed.
std::vector<AddedLine> Joined(std::initializer_list<std::vector<AddedLine>> parts) {
    std::vector<AddedLine> lines;
    for (const std::vector<AddedLine>& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// Lines added to a LinePositions, and what it must give back: each line
// greater than all before it where it was added.
class AddedLines {
  public:
    // Every line goes to the table, but the model records a line only when it is above the highest
    // line recorded so far. After 5, 6, (6, page 2) and 3, only the first 6 and the 5 remain.
    void Add(const AddedLine& added) {
        positions_.Add(added.line, added.page, added.y);
        if (expected_.empty() || added.line > expected_.rbegin()->first) {
            expected_[added.line] = {added.page, added.y};
        }
    }

    ::testing::AssertionResult FoundAsAdded(int64_t line) const {
        // Neighbours of INT32_MIN and INT32_MAX fall outside int32 and cannot be passed to Find,
        // so they count as found.
        if (line < INT32_MIN || line > INT32_MAX) {
            return ::testing::AssertionSuccess();
        }
        const auto found = positions_.Find(static_cast<int32_t>(line));
        const auto expected = expected_.find(static_cast<int32_t>(line));
        // A line that was never recorded must not be found at all.
        if (expected == expected_.end()) {
            if (found) {
                return ::testing::AssertionFailure()
                       << "line " << line << " never added found on page " << found->page << " at "
                       << found->y;
            }
            return ::testing::AssertionSuccess();
        }
        if (!found) {
            return ::testing::AssertionFailure() << "line " << line << " not found";
        }
        // Both page and y must match the page and y recorded with the line.
        if (found->page != expected->second.page || found->y != expected->second.y) {
            return ::testing::AssertionFailure()
                   << "line " << line << " found on page " << found->page << " at " << found->y
                   << ", added on page " << expected->second.page << " at " << expected->second.y;
        }
        return ::testing::AssertionSuccess();
    }

    // Every line added, the lines either side of each, and the extremes.
    ::testing::AssertionResult AllFoundAsAdded() const {
        // Empty and LastLine must agree with the model before any lookup is tried.
        if (positions_.Empty() != expected_.empty() ||
            (!expected_.empty() && positions_.LastLine() != expected_.rbegin()->first)) {
            return ::testing::AssertionFailure() << "wrong last line";
        }
        // The extremes are probed even when they were not added, so an empty or small table must
        // not answer for them.
        for (const int64_t line : {int64_t{INT32_MIN}, int64_t{0}, int64_t{INT32_MAX}}) {
            if (auto result = FoundAsAdded(line); !result) {
                return result;
            }
        }
        for (const auto& [line, position] : expected_) {
            // Each line is checked together with the numbers just below and just above it, which
            // catches answers that leak into gaps.
            for (const int64_t near : {int64_t{line} - 1, int64_t{line}, int64_t{line} + 1}) {
                if (auto result = FoundAsAdded(near); !result) {
                    return result;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

  private:
    LinePositions positions_;
    std::map<int32_t, LinePositions::Position> expected_;
};

// Each case starts from a fresh table and checks everything after every Add. A lookup that comes
// right only once all lines are in still fails.
TEST(LinePositions, FindsExactlyWhatWasAddedAtEveryMoment) {
    constexpr int32_t kTop = 354;
    constexpr int32_t kPitch = 83;
    const struct {
        const char* name;
        std::vector<AddedLine> lines;
    } cases[] = {
        {"lines wrapped over several rows, bits across bytes, one on the last row",
         Joined({OnRows(1, 1, kTop, kPitch, {0, 1, 4, 7, 8, 9, 15, 16, 17, 23, 24, 40, 51}),
                 OnRows(14, 2, kTop, kPitch, {3, 4, 5, 6})})},
        {"a page of one line between pages of the same rows",
         Joined({OnRows(1, 1, kTop, kPitch, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}),
                 OnRows(11, 2, kTop, kPitch, {0}),
                 OnRows(12, 3, kTop, kPitch, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})})},
        {"gaps within a page and across pages, a page left out without a gap",
         Joined({OnRows(1, 1, kTop, kPitch, {0, 1, 2, 3, 4}),
                 OnRows(9, 1, kTop, kPitch, {6, 7, 8, 9, 10, 11}),
                 OnRows(30, 2, kTop, kPitch, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                 OnRows(40, 4, kTop, kPitch, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})})},
        {"tops equal to or above the line before on the same page",
         {{1, 1, 100},
          {2, 1, 100},
          {3, 1, 50},
          {4, 1, 133},
          {5, 1, 216},
          {6, 1, 216},
          {7, 1, -40},
          {8, 1, 43},
          {9, 1, 126},
          {10, 1, 43},
          {11, 1, 126},
          {12, 1, 209},
          {13, 2, 0}}},
        {"pages going back",
         Joined({OnRows(1, 5, kTop, kPitch, {0, 1, 2, 3}), OnRows(5, 3, kTop, kPitch, {0, 1, 2}),
                 OnRows(8, 4, kTop, kPitch, {0, 1, 2}), OnRows(11, 1, kTop, kPitch, {5, 6, 7}),
                 OnRows(14, 1, kTop, kPitch, {0, 1, 2, 3})})},
        {"a pitch that changes from page to page, tops below zero",
         Joined({OnRows(1, 1, kTop, kPitch, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                 OnRows(11, 2, kTop, 60, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                 OnRows(21, 3, kTop, kPitch, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}),
                 OnRows(31, 4, -1000, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                 OnRows(41, 5, kTop, kPitch, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})})},
        {"tops that fit no pitch in few bits",
         {{1, 1, 0},
          {2, 1, 1},
          {3, 1, 1000},
          {4, 1, 1001},
          {5, 1, 5000},
          {6, 2, -500},
          {7, 2, -499},
          {8, 2, -3}}},
        {"lines not above the last one are left out",
         {{5, 1, 10}, {6, 1, 20}, {6, 2, 99}, {3, 1, 30}, {7, 1, 30}, {7, 1, 40}, {8, 1, 50}}},
        {"line starts just within and just beyond 16 bits of a block's first line",
         {{1, 1, 10}, {65'536, 2, 10}, {65'537, 3, 10}, {65'538, 3, 20}, {65'539, 4, 10}}},
        {"the extremes of every number",
         {{INT32_MIN, INT32_MIN, INT32_MIN},
          {INT32_MIN + 1, INT32_MIN, INT32_MAX},
          {INT32_MIN + 2, INT32_MAX, INT32_MIN},
          {INT32_MIN + 3, INT32_MAX, 0},
          {INT32_MIN + 4, INT32_MAX, INT32_MAX},
          {-1, 0, 0},
          {0, 1, -1},
          {INT32_MAX - 1, INT32_MAX, INT32_MAX - 1},
          {INT32_MAX, INT32_MAX, INT32_MAX},
          {INT32_MAX, 1, 1}}},
    };
    for (const auto& c : cases) {
        AddedLines added;
        // The empty table is checked before the first Add.
        ASSERT_TRUE(added.AllFoundAsAdded()) << c.name;
        for (const AddedLine& line : c.lines) {
            added.Add(line);
            ASSERT_TRUE(added.AllFoundAsAdded()) << c.name << ", after line " << line.line;
        }
    }
}

// A listing as the layout places it: 52 rows a page at a fixed pitch, most
// lines on one row, some wrapped onto the next page; now and then lines left
// out, and a page.
std::vector<AddedLine> LaidOutListing(int32_t lineCount) {
    // Models a laid-out listing. A linear congruential generator with a fixed seed of 1 makes the
    // same listing on every run.
    std::vector<AddedLine> lines;
    uint32_t random = 1;
    int32_t page = 1;
    int32_t row = 0;
    int32_t line = 1;
    for (int32_t added = 0; added < lineCount; ++added) {
        random = random * 1'103'515'245 + 12'345;
        // The row moves on to the next page once it passes 52. For example, row 51 plus 5 gives
        // row 56, which becomes row 4 on the next page.
        while (row >= 52) {
            row -= 52;
            // After each page that is a multiple of 40, one page is skipped: page 40 is followed
            // by page 42, so page 41 is never used.
            page += (page % 40 == 0) ? 2 : 1;
        }
        lines.push_back({line, page, 354 + 83 * row});
        // After each multiple of 997 the line number jumps by 6: 997 is followed by 1003, so 998
        // to 1002 are never added.
        line += (line % 997 == 0) ? 6 : 1;
        const uint32_t wrap = (random >> 16) % 100;
        // With wrap in 0..99, 88 values advance one row, 10 advance two rows, and 2 advance five
        // rows.
        row += wrap < 88 ? 1 : wrap < 98 ? 2 : 5;
    }
    return lines;
}

TEST(LinePositions, FindsEveryLineOfLongDocumentsAsTheyGrow) {
    // Pages of 450 lines whose tops no pitch fits.
    std::vector<AddedLine> farApartTops;
    for (int32_t line = 1; line <= 18'000; ++line) {
        const int32_t onPage = (line - 1) % 450;
        // Consecutive tops differ by 9,000,001 or 9,000,002 in turn, so no fixed pitch fits. The
        // highest top, for the 449th line on a page, is 1,893,517,025, which stays below
        // INT32_MAX.
        const int64_t top = int64_t{INT32_MIN} + int64_t{onPage} * 9'000'001 + onPage / 2;
        farApartTops.push_back({line, 1 + (line - 1) / 450, static_cast<int32_t>(top)});
    }
    // Lines alone, a page each and 1,000 apart, then 70,000 apart on a page.
    std::vector<AddedLine> farApartLines;
    for (int32_t line = 1; line <= 100; ++line) {
        farApartLines.push_back({line * 1'000, line, 354});
    }
    for (int32_t line = 1; line <= 40; ++line) {
        farApartLines.push_back({200'000 + line * 70'000, 101, 354 + line});
    }
    const struct {
        const char* name;
        std::vector<AddedLine> lines;
    } documents[] = {
        {"a listing laid out on pages", LaidOutListing(8'000)},
        {"pages of lines at tops no pitch fits", farApartTops},
        {"lines alone far apart", farApartLines},
    };
    for (const auto& document : documents) {
        AddedLines added;
        for (const AddedLine& line : document.lines) {
            added.Add(line);
            // After each Add, the line just added and the one before it are checked. The full
            // check runs once at the end, since it walks every line.
            for (const int64_t near : {int64_t{line.line} - 1, int64_t{line.line}}) {
                ASSERT_TRUE(added.FoundAsAdded(near)) << document.name;
            }
        }
        ASSERT_TRUE(added.AllFoundAsAdded()) << document.name;
    }
}

// The outline written straight into a small document, read back by qpdf.
std::vector<std::string> WrittenOutline(
    const std::vector<std::tuple<int32_t, std::u32string, bool>>& entries) {
    // Four object numbers are reserved before the header is written, so the outline's objects can
    // refer to the page while they are written.
    BytesDestination destination;
    pdf::PdfOutput output(destination);
    const int32_t catalog = output.ReserveObject();
    const int32_t pages = output.ReserveObject();
    const int32_t page = output.ReserveObject();
    const int32_t info = output.ReserveObject();
    output.Append("%PDF-1.7\n");
    pdf::OutlineWriter outline(output);
    for (const auto& [depth, title, leads] : entries) {
        // An entry with no destination is passed an empty string, which is what makes it lead
        // nowhere.
        outline.Add(depth, title, leads ? "[" + std::to_string(page) + " 0 R /Fit]" : "");
    }
    // Finish returns 0 when nothing was written, and then the catalog gets no /Outlines entry.
    const int32_t root = outline.Finish();
    EXPECT_TRUE(
        FinishOnePageDocument(output, catalog, pages, info, page,
                              root != 0 ? " /Outlines " + std::to_string(root) + " 0 R" : ""));

    TemporaryFolder folder;
    WriteWholeFile(folder.File("outline.pdf"), destination.written);
    EXPECT_EQ(QpdfProblems(folder.File("outline.pdf")), "");
    // jq walks the tree depth first and prints each entry as its depth, its title and its page.
    // The page shows as null for an entry without a destination.
    const CommandResult read = RunCommand(
        "qpdf --json=2 --json-key=outlines '" + folder.File("outline.pdf") +
        "' | jq -r 'def walk(d): .[] | (\"\\(d) \\(.title) \\(.destpageposfrom1)\"), (.kids | "
        "walk(d + 1)); .outlines | walk(0)'");
    // Splits the output on newlines; any text after the last newline is dropped.
    std::vector<std::string> lines;
    std::string line;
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
    // "gone" and "gone too" have no destination and nothing below them, so they are left out. C
    // stays, with a null page, because D is below it. I, given depth 5, ends up one level below H
    // at depth 3.
    EXPECT_THAT(
        WrittenOutline({{0, U"A", true},
                        {0, U"gone", false},  // no line, nothing below
                        {0, U"C", false},     // no line, but D below
                        {1, U"D", true},
                        {0, U"E", true},
                        {1, U"gone too", false},
                        {1, U"G", true},
                        {2, U"H", true},
                        {5, U"I", true},  // deeper than anything: one below H
                        {0, U"J", true}}),
        ElementsAre("0 A 1", "0 C null", "1 D 1", "0 E 1", "1 G 1", "2 H 1", "3 I 1", "0 J 1"));
    // When no entry leads anywhere, nothing is written and qpdf reports no outline entries.
    EXPECT_THAT(WrittenOutline({{0, U"nowhere", false}, {1, U"neither", false}}), ElementsAre());
}

}  // namespace
}  // namespace lw::test
