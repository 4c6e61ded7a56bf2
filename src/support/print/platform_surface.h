// The print surface of the platform the program is built for.
#pragma once

#include <memory>
#include <string>

#include "support/print/print_surface.h"

namespace lw {

struct PrintDestination {
    std::string outputPath;   // non-empty: print into this file (.ps PostScript, else PDF)
    std::string printerName;  // non-empty: this printer instead of the default one
};

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination);

}  // namespace lw
