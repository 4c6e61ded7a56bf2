// The pages of a listing that the user chose in a print dialog: every page,
// or those in a list of ranges; of these, all, or only the odd or the even
// ones. Pages keep the numbers they have in the whole listing, so that page 7
// is page 7, and odd, whichever pages are left out. Each
// platform's dialog states its choice in its own way; both are turned into a
// selection here.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lw {

// The last page of a range open at its end ("5-").
inline constexpr int32_t kLastPage = std::numeric_limits<int32_t>::max();

// Pages first to last, both included; none when last is before first.
struct PageRange {
    int32_t first = 1;
    int32_t last = kLastPage;
};

// "Only print: odd pages / even pages", by the pages' numbers.
enum class PageParity { Any, Odd, Even };

struct PageSelection {
    bool everyPage = true;
    std::vector<PageRange> ranges;        // the pages chosen when not every page is
    PageParity parity = PageParity::Any;  // of those pages, the ones printed
};

// A range as GTK's print settings hold it: pages counted from 0, both ends
// included, and an end of -1 for "to the last page".
struct ZeroBasedPageRange {
    int32_t start = 0;
    int32_t end = -1;
};

// The Windows print dialog's largest page number, which stands for the last
// page, as no listing has that many.
inline constexpr int32_t kWindowsDialogLastPage = 0xFFFF;

bool IsPageChosen(const PageSelection& selection, int32_t page);

// The pages "Pages: 1-3,7" stands for, from GTK's ranges for it.
PageSelection SelectionOfZeroBasedRanges(const std::vector<ZeroBasedPageRange>& ranges);
// The pages "from 2 to 5" of the Windows print dialog stand for.
PageSelection SelectionFromTo(int32_t from, int32_t to);

// Why a job of `pageCount` pages printed nothing, in words for the user, when
// the selection holds none of its pages.
std::string NoPageChosenText(const PageSelection& selection, int32_t pageCount);

}  // namespace lw
