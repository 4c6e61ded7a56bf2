/*
 * Gives every destination a GDI print surface, the only surface this build creates.
 */
#include "support/print/platform_surface.h"

#include "support/print/gdi/gdi_print_surface.h"

namespace lw {

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    return std::make_unique<gdi_backend::GdiPrintSurface>(destination);
}

}  // namespace lw
