// Pages chosen in the print dialog: the run lays out the whole listing as
// ever, and only the pages chosen reach the printer, each exactly as it is in
// the whole listing, footer and page number included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/run_fixture.h"

namespace lw::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// 300 lines on 11 pages; every seventh line is long enough to wrap onto three
// rows, so that where a page ends depends on the wrapping of those before.
std::string WrappingListing() {
    std::string text;
    for (int i = 1; i <= 300; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "L%03d", i);
        text += number;
        if (i % 7 == 0) {
            for (int word = 0; word < 40; ++word) {
                text += " wrapped";
            }
        }
        text += "\n";
    }
    return text;
}

class PageSelectionRunTest : public RunFixture {
  protected:
    // What is drawn on `page`: text, boxes and lines, in order.
    std::vector<std::string> Drawing(int32_t page) const {
        std::vector<std::string> drawing;
        for (const std::string& line : surface->Lines(page)) {
            if (line.starts_with("DrawTextAt") || line.starts_with("FillBox") ||
                line.starts_with("DrawLine")) {
                drawing.push_back(line);
            }
        }
        return drawing;
    }

    // The drawing of every page of the whole listing.
    std::vector<std::vector<std::string>> WholeListing() {
        config.pages = {};
        EXPECT_EQ(Print(), RunOutcome::Finished);
        std::vector<std::vector<std::string>> pages;
        for (int32_t page = 1; page <= surface->PageCount(); ++page) {
            pages.push_back(Drawing(page));
        }
        return pages;
    }
};

TEST_F(PageSelectionRunTest, ChosenPagesAreDrawnAsInTheWholeListingAndTheOthersNotAtAll) {
    struct Case {
        const char* typed;
        std::vector<ZeroBasedPageRange> ranges;
    };
    const Case cases[] = {
        {"2", {{1, 1}}},
        {"1-3,7", {{0, 2}, {6, 6}}},
        {"5-", {{4, -1}}},
        {"11", {{10, 10}}},
    };
    WriteSource(WrappingListing());
    const std::vector<std::vector<std::string>> whole = WholeListing();
    ASSERT_EQ(whole.size(), 11u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        config.pages = SelectionOfZeroBasedRanges(c.ranges);
        EXPECT_EQ(Print(), RunOutcome::Finished);
        ASSERT_EQ(surface->PageCount(), 11);
        for (int32_t page = 1; page <= 11; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            if (IsPageChosen(config.pages, page)) {
                EXPECT_EQ(Drawing(page), whole[page - 1]);
                EXPECT_THAT(Texts(page), Contains(HasSubstr("\"- Page " + std::to_string(page))));
            } else {
                EXPECT_THAT(Drawing(page), IsEmpty());
            }
        }
        EXPECT_THAT(Only("ShowMessage"), IsEmpty());
    }
}

TEST_F(PageSelectionRunTest, ARangePastTheLastPageDrawsNothingAndTheRunStillFinishes) {
    WriteSource(NumberedLines(50));
    config.pages = SelectionOfZeroBasedRanges({{4, -1}});
    EXPECT_EQ(Print(), RunOutcome::Finished);
    EXPECT_EQ(surface->PageCount(), 2);
    EXPECT_THAT(Drawing(0), IsEmpty());
    EXPECT_THAT(Only("ShowMessage"), IsEmpty());
    EXPECT_THAT(Only("FinishPrinting"), ElementsAre("FinishPrinting -> 1"));
}

}  // namespace
}  // namespace lw::test
