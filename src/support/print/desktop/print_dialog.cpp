/*
 * Lets the user choose a printer or a file in the desktop's print dialog and opens that
 * destination with the page set-up chosen. ChooseDestination shows the dialog,
 * OpenChosenDestination turns the choice into a file or CUPS destination, and each problem on the
 * way is reported on stderr.
 */
#include "support/print/desktop/print_dialog.h"

#include <cstdio>
#include <string>

#include "support/print/destinations/cups_destination.h"
#include "support/print/desktop/desktop_session.h"
#include "support/print/destinations/file_destination.h"

namespace lw::desktop {

using destinations::DocumentFormat;
using destinations::JobDestination;
using destinations::PageGeometry;

namespace {

void Report(const std::string& problem) {
    const std::string line = "listwright: " + problem + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// Paper size stays in points; margins and the printable area become device pixels, the area worked
// out in points first: 612 points wide with 36-point margins leaves 540 points.
PageGeometry GeometryOf(const desktop::PageSetup& page) {
    return {page.paperWidth,
            page.paperHeight,
            destinations::DevicePixelsFromPoints(page.marginLeft),
            destinations::DevicePixelsFromPoints(page.marginTop),
            destinations::DevicePixelsFromPoints(page.paperWidth - page.marginLeft - page.marginRight),
            destinations::DevicePixelsFromPoints(page.paperHeight - page.marginTop - page.marginBottom)};
}

std::unique_ptr<JobDestination> OpenChosenDestination(const desktop::PrinterChoice& choice) {
    const PageGeometry page = GeometryOf(choice.page);
    if (page.printableWidth <= 0 || page.printableHeight <= 0) {
        Report("the page set-up chosen leaves nothing of the paper to print on");
        return nullptr;
    }
    // No printer name means printing into a file, whose format follows the dialog's PostScript
    // choice rather than the file's name.
    if (choice.printerName.empty()) {
        if (choice.outputPath.empty()) {
            Report("the print dialog named no local file to print into");
            return nullptr;
        }
        return std::make_unique<destinations::FileDestination>(
            choice.outputPath, choice.postScript ? DocumentFormat::PostScript : DocumentFormat::Pdf,
            page);
    }
    destinations::OpenedDestination printer =
        destinations::OpenCupsDestination(choice.printerName, {page, choice.jobOptions});
    // The null destination is still returned, so the caller sees the failure too.
    if (printer.destination == nullptr) {
        Report("the printer \"" + choice.printerName + "\" cannot be reached: " + printer.whyNot);
    }
    return std::move(printer.destination);
}

}  // namespace

ChosenDestination ChooseDestination() {
    std::string whyNot;
    const desktop::DesktopDialogs* dialogs = OpenDesktop(whyNot);
    if (dialogs == nullptr) {
        Report("the print dialog cannot be shown: " + whyNot);
        return {};
    }
    desktop::PrinterChoice choice;
    // A cancelled dialog gives an empty choice with no report.
    if (!dialogs->choosePrinter(choice)) {
        return {};
    }
    // Every page gives a default selection; otherwise the dialog's ranges go through
    // SelectionOfZeroBasedRanges.
    return {OpenChosenDestination(choice),
            choice.everyPage ? PageSelection{} : SelectionOfZeroBasedRanges(choice.pageRanges)};
}

}  // namespace lw::desktop
