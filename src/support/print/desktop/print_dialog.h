// The printer that the user chooses in the desktop's print dialog.
#pragma once

#include <memory>

#include "support/print/destinations/job_destination.h"
#include "support/print/page_selection.h"

namespace lw::desktop {

// The destination confirmed in the print dialog, and the pages to print on it.
struct ChosenDestination {
    std::unique_ptr<destinations::JobDestination> destination;
    PageSelection pages;
};

// Shows the print dialog and opens what the user confirmed there: a CUPS
// destination printing on the paper and with the settings chosen, or the file
// named, as PDF or PostScript. No destination when the dialog was cancelled;
// also none, with a line on standard error that says why, when no dialog can
// be shown or the destination cannot be had.
ChosenDestination ChooseDestination();

}  // namespace lw::desktop
