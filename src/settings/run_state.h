// The print run's record. The command line sets its margins; the run fills the
// rest; page framing and row rendering read it and move its drawing cursor.
#pragma once

#include <cstdint>

namespace lw {

struct RunState {
    int32_t inProcedure = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    // The fonts the print surface made for the run, as its handles.
    int64_t normalFont = 0;
    int64_t boldFont = 0;
    int32_t lineNumber = 0;
    int32_t rowHeight = 0;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t pageNumber = 0;
    // Negative means "not given"; the run replaces it by the default.
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
};

}  // namespace lw
