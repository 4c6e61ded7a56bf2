// The printer that the user chooses in the desktop's print dialog.
#pragma once

#include <memory>
#include <string>

#include "print/documents/job_destination.h"
#include "print/page_selection.h"

namespace lw::desktop {

// The destination confirmed in the print dialog, and the pages to print on it.
struct ChosenDestination {
    std::unique_ptr<destinations::JobDestination> destination;
    PageSelection pages;
    std::string outputFile{};  // the file named for "Print to File"; empty for a printer
    // Without a destination: why no dialog could be shown or what was chosen
    // cannot be had; empty when the user cancelled.
    std::string whyNot{};
};

// Shows the print dialog and opens what the user confirmed there: a CUPS
// destination printing on the paper and with the settings chosen, or the file
// named, as PDF or PostScript. No destination when the dialog was cancelled,
// when no dialog can be shown or when the destination cannot be had.
ChosenDestination ChooseDestination();

}  // namespace lw::desktop
