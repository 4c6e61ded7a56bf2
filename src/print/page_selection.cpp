/*
 * Turns each platform dialog's page choice into a PageSelection, tests page numbers against it,
 * and words a selection that matched none of a job's pages for the user. Page numbers count from 1
 * throughout, and kLastPage stands for an open end.
 */
#include "print/page_selection.h"

#include <algorithm>

namespace lw {

namespace {

// The number, counted from 1, of a page counted from 0; a page before the
// first stands for the first.
int32_t PageNumberFromZeroBased(int32_t zeroBased) {
    // Widened to 64 bits so that adding 1 cannot overflow: zero-based 4 gives 5, -3 gives 1, and
    // INT32_MAX gives kLastPage.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{zeroBased} + 1, 1, kLastPage));
}

bool HasParity(int32_t page, PageParity parity) {
    switch (parity) {
        case PageParity::Odd:
            // A negative page keeps its sign under %, so -3 % 2 is -1, which is still not 0 and
            // counts as odd.
            return page % 2 != 0;
        case PageParity::Even:
            return page % 2 == 0;
        case PageParity::Any:
            break;
    }
    return true;
}

// The choice as the user would write it: "2, 5-7, 9-", "even pages",
// "2, 5-7; odd pages".
std::string DescribePages(const PageSelection& selection) {
    // Example: ranges {2,2}, {5,7}, {9,kLastPage} with Odd give "2, 5-7, 9-; odd pages".
    std::string text;
    for (const PageRange& range : selection.ranges) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(range.first);
        // A single page is written alone, and a range ending at kLastPage is written open, as
        // "9-".
        if (range.last != range.first) {
            text += '-';
            if (range.last != kLastPage) {
                text += std::to_string(range.last);
            }
        }
    }
    if (selection.parity != PageParity::Any) {
        // The semicolon only separates the parity from ranges; with no ranges the text is just
        // "even pages".
        text += text.empty() ? "" : "; ";
        text += selection.parity == PageParity::Odd ? "odd pages" : "even pages";
    }
    return text;
}

}  // namespace

bool IsPageChosen(const PageSelection& selection, int32_t page) {
    // Parity is tested first and applies even when everyPage is set; a range whose last is before
    // its first matches no page.
    return HasParity(page, selection.parity) &&
           (selection.everyPage ||
            std::ranges::any_of(selection.ranges, [page](const PageRange& range) {
                return range.first <= page && page <= range.last;
            }));
}

PageSelection SelectionOfZeroBasedRanges(const std::vector<ZeroBasedPageRange>& ranges) {
    // Starts from no page, so an empty list of ranges chooses nothing.
    PageSelection selection{false, {}};
    for (const ZeroBasedPageRange& range : ranges) {
        selection.ranges.push_back(
            {PageNumberFromZeroBased(range.start),
             range.end == -1 ? kLastPage : PageNumberFromZeroBased(range.end)});
    }
    return selection;
}

PageSelection SelectionFromTo(int32_t from, int32_t to) {
    // Example: from 3 to 0xFFFF becomes 3 to kLastPage; `from` is kept as it is.
    return {false, {{from, to >= kWindowsDialogLastPage ? kLastPage : to}}};
}

std::string NoPageChosenText(const PageSelection& selection, int32_t pageCount) {
    // No ranges and not every page means the dialog chose nothing, so there are no ranges to
    // describe.
    if (!selection.everyPage && selection.ranges.empty()) {
        return "nothing printed: no page was chosen";
    }
    std::string text = "nothing printed: none of the pages chosen (";
    text += DescribePages(selection);
    // Example: every page with Even in a one-page job reads "none of the pages chosen (even pages)
    // is the listing's only page".
    if (pageCount == 1) {
        text += ") is the listing's only page";
    } else {
        text += ") is among the listing's ";
        text += std::to_string(pageCount);
        text += " pages";
    }
    return text;
}

}  // namespace lw
