/*
 * Builds the print surface for a destination: a file when an output path is given, otherwise a
 * CUPS printer, named or the default one. Opening the destination and starting the document writer
 * are handed to DocumentPrintSurface as two functions.
 */
#include "support/print/platform_surface.h"

#include "support/print/cairo/cairo_document.h"
#include "support/print/destinations/cups_destination.h"
#include "support/print/destinations/file_destination.h"
#include "support/print/pdf/pdf_document.h"
#include "support/print/surface/document_print_surface.h"

namespace lw {

namespace {

destinations::OpenedDestination OpenDestination(const PrintDestination& destination) {
    // An output path wins over a printer name when both are set.
    if (!destination.outputPath.empty()) {
        return {std::make_unique<destinations::FileDestination>(destination.outputPath), ""};
    }
    return destinations::OpenCupsDestination(destination.printerName);
}

// PDF is written by the program's own writer, PostScript by Cairo.
std::unique_ptr<surface::PageDocument> StartDocument(
    destinations::JobDestination& destination, const std::string& titleUtf8) {
    // Only PostScript goes through Cairo; any other format the destination reports gets the PDF
    // writer.
    if (destination.Format() == destinations::DocumentFormat::PostScript) {
        return cairo_backend::StartCairoDocument(destination, destination.Format(), titleUtf8);
    }
    return pdf::StartPdfDocument(destination, titleUtf8);
}

}  // namespace

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    return std::make_unique<surface::DocumentPrintSurface>(destination, OpenDestination,
                                                           StartDocument);
}

}  // namespace lw
