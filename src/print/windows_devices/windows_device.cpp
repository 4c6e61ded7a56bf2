/*
 * Switches a WindowsDevice between its GDI printer and a PDF writer each time a printer is taken.
 * The PDF writer is used only when the dialog's output file is written as a PDF.
 */
#include "print/windows_devices/windows_device.h"

#include "print/windows_devices/pdf_file_destination.h"
#include "print/windows_devices/pdf_writer_device.h"

namespace lw::windows_devices {

TakenPrinter WindowsDevice::ChoosePrinter() {
    active_ = &printer_;
    pdfWriter_.reset();
    TakenPrinter taken = printer_.ChoosePrinter();
    if (!taken.taken || !WrittenAsPdf(taken.outputFile)) {
        return taken;
    }
    // The writer takes its paper from the chosen printer before that printer is released, and it
    // keeps the page selection the dialog returned.
    pdfWriter_ = PdfWriterDevice(taken.outputFile, printer_.PaperGeometry());
    printer_.ReleasePrinter();
    TakenPrinter written = pdfWriter_->TakeRequestedPrinter();
    written.pages = std::move(taken.pages);
    active_ = pdfWriter_.get();
    return written;
}

TakenPrinter WindowsDevice::TakeRequestedPrinter() {
    active_ = &printer_;
    pdfWriter_.reset();
    return printer_.TakeRequestedPrinter();
}

}  // namespace lw::windows_devices
