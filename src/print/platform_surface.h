// The print surface of the platform the program is built for.
#pragma once

#include <memory>
#include <string>

#include "print/print_surface.h"

namespace lw {

// The output path that stands for the program's standard output.
inline constexpr char kStandardOutputPath[] = "-";

struct PrintDestination {
    // Non-empty: print into this file (.ps PostScript, else PDF). A file that
    // exists and is not a regular file (a pipe, a device) is written in place.
    std::string outputPath;
    std::string printerName;  // non-empty: this printer instead of the default one
};

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination);

}  // namespace lw
