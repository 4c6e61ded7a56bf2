// Where each printed row goes and where pages end: a line's first row goes
// below the row before; a page ends after a line whose last row lies below
// the page-full limit, three rows above the bottom margin, or after a printed
// line that a marker follows when page breaks are asked for; a row that
// continues a line goes to a new page when it would pass the bottom margin.
#pragma once

#include <cstdint>
#include <string_view>

#include "settings/run_state.h"
#include "settings/source_settings.h"

namespace lw {

// Where the next row goes: its top, and whether a new page begins for it.
struct RowPlacement {
    bool beginsPage = false;
    int32_t y = 0;
};

// The row that continues the current line: below the row before, or the
// first row of a new page when its bottom would pass the bottom margin.
RowPlacement ContinuationRow(const RunState& run);

// The pages of one run, line by line: it keeps the run's cursor at the top
// margin until a row is placed, and the page a line ended until the next
// printed line begins it, so that a job never ends with an empty page.
class Pagination {
  public:
    // `markers` are the source settings' marker lines; each names a line that
    // begins a page when `breakAtMarkers` is set. Rows start at the top margin
    // of the page already begun.
    Pagination(RunState& run, std::string_view markers, bool breakAtMarkers);

    // The first row of the printed line run.lineNumber.
    RowPlacement FirstRowOfLine();
    // After line run.lineNumber, printed or not: decides whether the page
    // ends there. A marker on a line left out breaks nothing but is used up.
    void EndLine(bool printed);

  private:
    RunState& run_;
    MarkerList markers_;
    bool breakAtMarkers_;
    int32_t nextMarker_;
    bool pageEnded_ = false;
};

}  // namespace lw
