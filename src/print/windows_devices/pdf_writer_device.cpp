/*
 * Builds document devices that write PDF with the program's own writer into a PdfFileDestination,
 * take fonts from GDI and show failures in a message box. Both overloads share MakeDevice and
 * differ only in their open and choose callbacks. The first opens the file on the locale's paper
 * or, through the print dialog, on the chosen printer's paper with its page choice. The second has
 * a fixed paper and a choose callback that chooses nothing.
 */
#include "print/windows_devices/pdf_writer_device.h"

#include "print/documents/pdf/pdf_document.h"
#include "print/windows_devices/gdi_font_source.h"
#include "print/windows_devices/message_box.h"
#include "print/windows_devices/pdf_file_destination.h"
#include "print/windows_devices/print_dialog.h"
#include "support/windows/wide_text.h"

namespace lw::windows_devices {

namespace {

documents::OpenedDestination FileOnPaper(const std::string& path,
                                         const documents::PageGeometry& paper) {
    return {std::make_unique<PdfFileDestination>(path, paper), ""};
}

std::unique_ptr<documents::DocumentDevice> MakeDevice(
    const PrintDestination& destination,
    std::function<documents::OpenedDestination(const PrintDestination&)> open,
    std::function<documents::ChosenDestination()> choose) {
    documents::DocumentDeviceParts parts{
        std::move(open),
        std::move(choose),
        pdf::StartPdfDocument,
        [](const std::string& title, const std::string& text, const std::string& /*reason*/) {
            ShowMessageBox(title, text);
        },
        std::make_unique<GdiFontSource>(),
        nullptr};
    return std::make_unique<documents::DocumentDevice>(destination, std::move(parts));
}

}  // namespace

std::unique_ptr<documents::DocumentDevice> PdfWriterDevice(const PrintDestination& destination) {
    // Captured by value, so the callbacks keep the path after this call returns.
    const std::string path = destination.outputPath;
    return MakeDevice(
        destination,
        [path](const PrintDestination&) { return FileOnPaper(path, LocalePaperGeometry()); },
        [path]() {
            DialogChoice choice = ChoosePrinterInDialog(WideFromUtf8(path));
            if (!choice.printer) {
                return documents::ChosenDestination{nullptr, {}, "", std::move(choice.whyNot)};
            }
            // The dialog's device context is read only for its paper and then deleted. The
            // destination carries the chosen pages and the path.
            const documents::PageGeometry paper = PaperOf(choice.printer->context);
            DeleteDC(choice.printer->context);
            return documents::ChosenDestination{FileOnPaper(path, paper).destination,
                                                std::move(choice.printer->pages), path};
        });
}

std::unique_ptr<documents::DocumentDevice> PdfWriterDevice(const std::string& path,
                                                           const documents::PageGeometry& paper) {
    // The dialog has been shown: asking again chooses nothing.
    return MakeDevice(
        PrintDestination{path, ""},
        [path, paper](const PrintDestination&) { return FileOnPaper(path, paper); },
        [] { return documents::ChosenDestination{}; });
}

}  // namespace lw::windows_devices
