#include "print/platform_surface.h"

#include "print/windows_devices/gdi_print_surface.h"

namespace lw {

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    return std::make_unique<windows_devices::GdiPrintSurface>(destination);
}

}  // namespace lw
