#include "print/platform_surface.h"

#include "print/documents/document_device.h"
#include "print/documents/pdf/pdf_document.h"
#include "print/print_job_surface.h"
#include "print/windows_devices/gdi_device.h"
#include "print/windows_devices/gdi_font_source.h"
#include "print/windows_devices/message_box.h"
#include "print/windows_devices/pdf_file_destination.h"
#include "print/windows_devices/print_dialog.h"
#include "support/windows/wide_text.h"

namespace lw {

namespace {

// A PDF named by OUTPUT= is written by the program's own writer, with its
// outline, links and the source's lines to go to; the print dialog, when it
// is asked for, chooses the pages. Everything else goes through a printer's
// driver.
std::unique_ptr<PrintDevice> PdfWriterDevice(const PrintDestination& destination) {
    const std::string path = destination.outputPath;
    documents::DocumentDeviceParts parts{
        [path](const PrintDestination&) {
            return documents::OpenedDestination{
                std::make_unique<windows_devices::PdfFileDestination>(path), ""};
        },
        [path]() {
            windows_devices::DialogChoice choice =
                windows_devices::ChoosePrinterInDialog(WideFromUtf8(path));
            if (!choice.printer) {
                return documents::ChosenDestination{nullptr, {}, "", std::move(choice.whyNot)};
            }
            PageSelection pages = choice.printer->pages;
            DeleteDC(choice.printer->context);
            return documents::ChosenDestination{
                std::make_unique<windows_devices::PdfFileDestination>(path), std::move(pages),
                path};
        },
        pdf::StartPdfDocument,
        [](const std::string& title, const std::string& text, const std::string& /*reason*/) {
            windows_devices::ShowMessageBox(title, text);
        },
        std::make_unique<windows_devices::GdiFontSource>(),
        nullptr};
    return std::make_unique<documents::DocumentDevice>(destination, std::move(parts));
}

}  // namespace

std::unique_ptr<PrintSurface> CreatePlatformSurface(const PrintDestination& destination) {
    if (windows_devices::WrittenAsPdf(destination.outputPath)) {
        return std::make_unique<PrintJobSurface>(PdfWriterDevice(destination));
    }
    return std::make_unique<PrintJobSurface>(
        std::make_unique<windows_devices::GdiDevice>(destination));
}

}  // namespace lw
