/*
 * Assembles the print surface for this platform: a DocumentDevice is given the functions that open
 * a file or CUPS destination, show the desktop's print dialog and message box, and start a
 * document, along with the fontconfig font source. That device is then wrapped in the
 * PrintJobSurface, which runs each job.
 */
#include "print/platform_surface.h"

#include "print/documents/document_device.h"
#include "print/linux_devices/desktop/message_box.h"
#include "print/linux_devices/desktop/print_dialog.h"
#include "print/linux_devices/destinations/cups_destination.h"
#include "print/linux_devices/destinations/document_formats.h"
#include "print/linux_devices/destinations/file_destination.h"
#include "print/linux_devices/fonts/fontconfig_font_source.h"
#include "print/linux_devices/fonts/graphics_libraries.h"
#include "print/print_job_surface.h"

namespace lw {

namespace {

documents::OpenedDestination OpenDestination(const PrintDestination& destination) {
    // A non-empty output path wins over any printer name, so a destination naming both is written
    // to the file.
    if (!destination.outputPath.empty()) {
        return {std::make_unique<destinations::FileDestination>(destination.outputPath), ""};
    }
    // An empty printerName is passed on unchanged; for PrintDestination, that stands for the
    // default printer.
    return destinations::OpenCupsDestination(destination.printerName);
}

}  // namespace

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    // The font source is moved in and owned by the parts alone, while the graphics libraries
    // object is shared.
    documents::DocumentDeviceParts parts{OpenDestination,
                                         desktop::ChooseDestination,
                                         destinations::StartDocument,
                                         desktop::ShowMessageBox,
                                         std::make_unique<fonts::FontconfigFontSource>(),
                                         std::make_shared<fonts::GraphicsLibrariesInUse>()};
    // The surface owns the DocumentDevice, which keeps the destination and the parts moved into
    // it.
    return std::make_unique<PrintJobSurface>(
        std::make_unique<documents::DocumentDevice>(destination, std::move(parts)));
}

}  // namespace lw
