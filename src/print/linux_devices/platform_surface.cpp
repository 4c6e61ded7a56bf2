#include "print/platform_surface.h"

#include "print/documents/postscript/cairo_document.h"
#include "print/linux_devices/destinations/cups_destination.h"
#include "print/linux_devices/destinations/file_destination.h"
#include "print/documents/pdf/pdf_document.h"
#include "print/documents/document_print_surface.h"

namespace lw {

namespace {

destinations::OpenedDestination OpenDestination(const PrintDestination& destination) {
    if (!destination.outputPath.empty()) {
        return {std::make_unique<destinations::FileDestination>(destination.outputPath), ""};
    }
    return destinations::OpenCupsDestination(destination.printerName);
}

// PDF is written by the program's own writer, PostScript by Cairo.
std::unique_ptr<documents::PageDocument> StartDocument(
    destinations::JobDestination& destination, const std::string& titleUtf8) {
    if (destination.Format() == destinations::DocumentFormat::PostScript) {
        return postscript::StartCairoDocument(destination, destination.Format(), titleUtf8);
    }
    return pdf::StartPdfDocument(destination, titleUtf8);
}

}  // namespace

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    return std::make_unique<documents::DocumentPrintSurface>(destination, OpenDestination,
                                                           StartDocument);
}

}  // namespace lw
