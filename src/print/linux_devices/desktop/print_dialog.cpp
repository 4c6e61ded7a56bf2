#include "print/linux_devices/desktop/print_dialog.h"

#include <string>

#include "print/linux_devices/desktop/desktop_session.h"
#include "print/linux_devices/destinations/cups_destination.h"
#include "print/linux_devices/destinations/document_formats.h"
#include "print/linux_devices/destinations/file_destination.h"

namespace lw::desktop {

using documents::JobDestination;
using documents::PageGeometry;

namespace {

PageGeometry GeometryOf(const desktop::PageSetup& page) {
    return {
        page.paperWidth,
        page.paperHeight,
        documents::DevicePixelsFromPoints(page.marginLeft),
        documents::DevicePixelsFromPoints(page.marginTop),
        documents::DevicePixelsFromPoints(page.paperWidth - page.marginLeft - page.marginRight),
        documents::DevicePixelsFromPoints(page.paperHeight - page.marginTop - page.marginBottom)};
}

// Opens what the dialog chose, or says why it cannot be had.
documents::ChosenDestination OpenChosenDestination(const desktop::PrinterChoice& choice) {
    documents::ChosenDestination chosen;
    chosen.pages =
        choice.everyPage ? PageSelection{} : SelectionOfZeroBasedRanges(choice.pageRanges);
    chosen.pages.parity = choice.parity;
    // The dialog's scale multiplies everything drawn on the page. It meets
    // MAGNIFICATION, which sizes the text alone, by multiplying the text it
    // sized: at 50 % a 10-point text prints at 5 points, and the frame, the
    // line-number column and the margins shrink with it, so that a page holds
    // about twice the rows, each twice as long.
    const PageGeometry page = documents::ScaledGeometry(GeometryOf(choice.page), choice.scale);
    if (page.printableWidth <= 0 || page.printableHeight <= 0) {
        chosen.whyNot = "the page set-up chosen leaves nothing of the paper to print on";
        return chosen;
    }
    if (choice.printerName.empty()) {
        if (choice.outputPath.empty()) {
            chosen.whyNot = "the print dialog named no local file to print into";
            return chosen;
        }
        chosen.outputFile = choice.outputPath;
        chosen.destination = std::make_unique<destinations::FileDestination>(
            choice.outputPath, destinations::KindNamedInDialog(choice.fileFormat).format, page);
        return chosen;
    }
    documents::OpenedDestination printer =
        destinations::OpenCupsDestination(choice.printerName, {page, choice.jobOptions, true});
    chosen.destination = std::move(printer.destination);
    if (chosen.destination == nullptr) {
        chosen.whyNot =
            "the printer \"" + choice.printerName + "\" cannot be reached: " + printer.whyNot;
    }
    return chosen;
}

}  // namespace

documents::ChosenDestination ChooseDestination() {
    std::string whyNot;
    const desktop::DesktopDialogs* dialogs = OpenDesktop(whyNot);
    if (dialogs == nullptr) {
        documents::ChosenDestination none;
        none.whyNot = "the print dialog cannot be shown: " + whyNot;
        return none;
    }
    desktop::PrinterChoice choice;
    if (!dialogs->choosePrinter(choice)) {
        return {};
    }
    return OpenChosenDestination(choice);
}

}  // namespace lw::desktop
