#include "print/platform_surface.h"

#include "print/print_job_surface.h"
#include "print/windows_devices/gdi_device.h"

namespace lw {

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    return std::make_unique<PrintJobSurface>(
        std::make_unique<windows_devices::GdiDevice>(destination));
}

}  // namespace lw
