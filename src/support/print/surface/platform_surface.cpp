#include "support/print/platform_surface.h"

#include "support/print/cairo/cairo_print_surface.h"
#include "support/print/destinations/cups_destination.h"
#include "support/print/destinations/file_destination.h"

namespace lw {

namespace {

std::unique_ptr<destinations::JobDestination> OpenDestination(
    const PrintDestination& destination) {
    if (!destination.outputPath.empty()) {
        return std::make_unique<destinations::FileDestination>(destination.outputPath);
    }
    return destinations::OpenCupsDestination(destination.printerName);
}

}  // namespace

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    return std::make_unique<cairo_backend::CairoPrintSurface>(destination, OpenDestination);
}

}  // namespace lw
