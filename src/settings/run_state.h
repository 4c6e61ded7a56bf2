// The print run's record. The command line sets its margins; the run fills the
// rest; page framing and row rendering read it and move its drawing cursor.
#pragma once

#include <cstdint>

#include "print/print_surface.h"

namespace lw {

struct RunState {
    int32_t inProcedure = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    FontHandle normalFont = 0;
    FontHandle boldFont = 0;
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
