#include "print/platform_surface.h"

#include "print/print_job_surface.h"
#include "print/windows_devices/pdf_file_destination.h"
#include "print/windows_devices/pdf_writer_device.h"
#include "print/windows_devices/windows_device.h"

namespace lw {

// A PDF named by OUTPUT= is written by the program's own writer; everything
// else goes to a printer, or through its driver into a file.
std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    if (windows_devices::WrittenAsPdf(destination.outputPath)) {
        return std::make_unique<PrintJobSurface>(windows_devices::PdfWriterDevice(destination));
    }
    return std::make_unique<PrintJobSurface>(
        std::make_unique<windows_devices::WindowsDevice>(destination));
}

}  // namespace lw
