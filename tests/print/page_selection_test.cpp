/*
 * Checks which page numbers a PageSelection chooses, as IsPageChosen reports them. GTK's
 * zero-based ranges reach it through SelectionOfZeroBasedRanges, and the Windows dialog's from and
 * to reach it through SelectionFromTo. A default selection is every page. A parity keeps odd or
 * even pages by their number in the whole listing, not by their place in a range. NoPageChosenText
 * builds the line shown when nothing of the listing is printed.
 */
#include "print/page_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

using ::testing::ElementsAreArray;

// The pages of 1..10 that a selection chooses.
std::vector<int32_t> ChosenOfTen(const PageSelection& selection) {
    // Only pages 1 to 10 are tried, so a page beyond them, such as kLastPage or 70000, needs its
    // own IsPageChosen check.
    std::vector<int32_t> chosen;
    for (int32_t page = 1; page <= 10; ++page) {
        if (IsPageChosen(selection, page)) {
            chosen.push_back(page);
        }
    }
    return chosen;
}

// Each GTK range is shifted up by one, so {1, 1} chooses page 2, and an end of -1 stands for no
// end. A start below zero is cut to page 1, and a range whose end comes before its start chooses
// nothing.
TEST(PageSelection, GtkRangesChooseTheirPagesByTheirNumbersInTheWholeListing) {
    struct Case {
        const char* typed;  // what the user typed in GTK's dialog
        std::vector<ZeroBasedPageRange> ranges;
        std::vector<int32_t> chosen;
    };
    const Case cases[] = {
        {"2", {{1, 1}}, {2}},
        {"1-3,7", {{0, 2}, {6, 6}}, {1, 2, 3, 7}},
        {"5-", {{4, -1}}, {5, 6, 7, 8, 9, 10}},
        {"-3", {{0, 2}}, {1, 2, 3}},
        {"overlapping 2-4,3-5", {{1, 3}, {2, 4}}, {2, 3, 4, 5}},
        {"out of order 9,2", {{8, 8}, {1, 1}}, {2, 9}},
        {"past the end 12-", {{11, -1}}, {}},
        {"a page before the first", {{-3, 0}}, {1}},
        {"an end before its start", {{4, 2}}, {}},
        {"nothing typed", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const PageSelection selection = SelectionOfZeroBasedRanges(c.ranges);
        // Ranges never mean every page, even when none were typed: an empty list chooses nothing
        // rather than everything.
        EXPECT_FALSE(selection.everyPage);
        EXPECT_THAT(ChosenOfTen(selection), ElementsAreArray(c.chosen));
    }
}

TEST(PageSelection, EveryPageChoosesAnyPageNumber) {
    // A default-built selection has no ranges and no parity, and it chooses any page number, up to
    // kLastPage.
    const PageSelection every;
    EXPECT_THAT(ChosenOfTen(every), ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(IsPageChosen(every, kLastPage));
}

TEST(PageSelection, OddOrEvenPagesGoByTheirNumbersInTheWholeListing) {
    struct Case {
        const char* chosen;  // as the dialog shows it
        PageSelection selection;
        std::vector<int32_t> pages;
    };
    // For {2, 5} with odd pages, the range gives 2, 3, 4, 5 and parity keeps 3 and 5. For 2, 4, 6
    // with odd pages, nothing is left.
    const Case cases[] = {
        {"all, odd", {true, {}, PageParity::Odd}, {1, 3, 5, 7, 9}},
        {"all, even", {true, {}, PageParity::Even}, {2, 4, 6, 8, 10}},
        // Page 2 is the first of the range, and even all the same.
        {"2-5, odd", {false, {{2, 5}}, PageParity::Odd}, {3, 5}},
        {"2-5, even", {false, {{2, 5}}, PageParity::Even}, {2, 4}},
        {"2,4,6, odd", {false, {{2, 2}, {4, 4}, {6, 6}}, PageParity::Odd}, {}},
        {"7-, even", {false, {{7, kLastPage}}, PageParity::Even}, {8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_THAT(ChosenOfTen(c.selection), ElementsAreArray(c.pages));
    }
    EXPECT_FALSE(IsPageChosen({true, {}, PageParity::Even}, kLastPage));  // an odd number
}

TEST(PageSelection, TheWindowsDialogsFromAndToChooseOneRange) {
    EXPECT_THAT(ChosenOfTen(SelectionFromTo(2, 2)), ElementsAreArray({2}));
    EXPECT_THAT(ChosenOfTen(SelectionFromTo(3, 5)), ElementsAreArray({3, 4, 5}));
    // The dialog's largest number stands for the last page, however many.
    EXPECT_THAT(ChosenOfTen(SelectionFromTo(8, kWindowsDialogLastPage)),
                ElementsAreArray({8, 9, 10}));
    EXPECT_TRUE(IsPageChosen(SelectionFromTo(8, kWindowsDialogLastPage), 70000));
    // Only the dialog's largest number opens the range's end. Any smaller number, however close,
    // is a real last page, so 70000 falls outside.
    EXPECT_FALSE(IsPageChosen(SelectionFromTo(8, 65534), 70000));
}

TEST(PageSelection, TheLineForNothingPrintedNamesTheRangesAsTypedAndThePageCount) {
    // Ranges are written back one-based as typed, so {4, -1} reads "5-". A count of one reads "the
    // listing's only page", and a larger count reads "among the listing's N pages". A parity
    // follows the ranges after "; ", and no ranges with no parity reads "no page was chosen".
    EXPECT_EQ(NoPageChosenText(SelectionOfZeroBasedRanges({{4, -1}}), 3),
              "nothing printed: none of the pages chosen (5-) is among the listing's 3 pages");
    EXPECT_EQ(NoPageChosenText(SelectionOfZeroBasedRanges({{1, 1}, {3, 6}, {9, -1}}), 1),
              "nothing printed: none of the pages chosen (2, 4-7, 10-) is the listing's only page");
    EXPECT_EQ(NoPageChosenText(SelectionOfZeroBasedRanges({}), 4),
              "nothing printed: no page was chosen");
    EXPECT_EQ(NoPageChosenText({true, {}, PageParity::Even}, 1),
              "nothing printed: none of the pages chosen (even pages) is the listing's only page");
    EXPECT_EQ(NoPageChosenText({false, {{2, 2}, {4, kLastPage}}, PageParity::Odd}, 2),
              "nothing printed: none of the pages chosen (2, 4-; odd pages) is among the "
              "listing's 2 pages");
}

}  // namespace
}  // namespace lw
