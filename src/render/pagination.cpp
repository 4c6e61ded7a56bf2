// The page-full rule, the breaks at marked lines and the placing of rows.
#include "render/pagination.h"

namespace lw {

namespace {

// A page is full once a line ends with its last row below this: three rows
// above the bottom margin.
int64_t PageFullLimit(const RunState& run) {
    return int64_t{run.pageHeight} - run.marginBottom - 3 * int64_t{run.rowHeight};
}

// A marker names the line that begins a page, so the line before it ends one.
bool MarkerFollows(int32_t nextMarker, int32_t lineNumber) {
    return int64_t{nextMarker} == int64_t{lineNumber} + 1;
}

}  // namespace

RowPlacement ContinuationRow(const RunState& run) {
    const int32_t y = run.cursorY + run.rowHeight;
    if (int64_t{y} + run.rowHeight > int64_t{run.pageHeight} - run.marginBottom) {
        return {true, run.marginTop + run.rowHeight};
    }
    return {false, y};
}

Pagination::Pagination(RunState& run, std::string_view markers, bool breakAtMarkers)
    : run_(run),
      markers_(markers),
      breakAtMarkers_(breakAtMarkers),
      nextMarker_(markers_.TakeNext()) {
    run_.cursorY = run_.marginTop;
}

RowPlacement Pagination::FirstRowOfLine() {
    const RowPlacement row{pageEnded_, run_.cursorY + run_.rowHeight};
    pageEnded_ = false;
    return row;
}

void Pagination::EndLine(bool printed) {
    bool pageEnds = false;
    if (breakAtMarkers_ && MarkerFollows(nextMarker_, run_.lineNumber)) {
        pageEnds = printed;
        nextMarker_ = markers_.TakeNext();
    }
    if (run_.cursorY > PageFullLimit(run_)) {
        pageEnds = true;
    }
    if (pageEnds) {
        run_.cursorY = run_.marginTop;
        pageEnded_ = true;
    }
}

}  // namespace lw
