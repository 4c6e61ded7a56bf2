// Pagination on its own: where rows go at the foot of a page, for rows of any
// height the run can measure.
#include "render/pagination.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace lw::test {
namespace {

// 900 pixels high with margins of 40: the bottom margin begins at 860.
RunState PageWithRowsOf(int32_t rowHeight) {
    RunState run;
    run.pageHeight = 900;
    run.marginTop = 40;
    run.marginBottom = 40;
    run.rowHeight = rowHeight;
    return run;
}

TEST(ContinuationRow, GoesBelowTheRowBeforeUnlessItsBottomWouldPassTheBottomMargin) {
    struct Case {
        int32_t rowHeight;
        int32_t cursorY;  // the top of the row before
        bool beginsPage;
        int32_t y;
    } cases[] = {
        {20, 60, false, 80},
        {20, 820, false, 840},  // its bottom on the bottom margin
        {20, 821, true, 60},
        {1 << 30, 40, true, 40 + (1 << 30)},  // a bottom past any 32-bit position
    };
    for (const Case& c : cases) {
        RunState run = PageWithRowsOf(c.rowHeight);
        run.cursorY = c.cursorY;
        const RowPlacement row = ContinuationRow(run);
        EXPECT_EQ(row.beginsPage, c.beginsPage) << c.rowHeight << " " << c.cursorY;
        EXPECT_EQ(row.y, c.y) << c.rowHeight << " " << c.cursorY;
    }
}

TEST(Pagination, AFullPageIsEndedByItsLastLineAndBegunAgainOnlyForAPrintedOne) {
    struct Case {
        int32_t rowHeight;
        std::vector<bool> printed;     // lines 1, 2, ...
        std::vector<int32_t> begin;    // the lines that begin a new page
        std::vector<int32_t> firstYs;  // the first row of each of those
    } cases[] = {
        // The limit is 800: line 39's row at 820 is the first below it.
        {20, std::vector<bool>(45, true), {40}, {60}},
        // Rows so high that three of them reach far above the page: each
        // line fills its page, and lines left out begin none.
        {1 << 30,
         {true, true, false, false, true, false},
         {2, 5},
         {40 + (1 << 30), 40 + (1 << 30)}},
    };
    for (const Case& c : cases) {
        RunState run = PageWithRowsOf(c.rowHeight);
        Pagination pagination(run, "", false);
        std::vector<int32_t> begin;
        std::vector<int32_t> firstYs;
        for (run.lineNumber = 1; run.lineNumber <= static_cast<int32_t>(c.printed.size());
             ++run.lineNumber) {
            const bool printed = c.printed[static_cast<size_t>(run.lineNumber - 1)];
            if (printed) {
                const RowPlacement row = pagination.FirstRowOfLine();
                if (row.beginsPage) {
                    begin.push_back(run.lineNumber);
                    firstYs.push_back(row.y);
                }
                run.cursorY = row.y;  // as StartRow places it
            }
            pagination.EndLine(printed);
        }
        EXPECT_EQ(begin, c.begin) << c.rowHeight;
        EXPECT_EQ(firstYs, c.firstYs) << c.rowHeight;
    }
}

}  // namespace
}  // namespace lw::test
