// The printer that the user chooses in the desktop's print dialog.
#pragma once

#include <memory>
#include <string>

#include "print/documents/job_destination.h"
#include "print/page_selection.h"

namespace lw::desktop {

// Shows the print dialog and opens what the user confirmed there: a CUPS
// destination printing on the paper and with the settings chosen, or the file
// named, as PDF or PostScript. No destination when the dialog was cancelled,
// when no dialog can be shown or when the destination cannot be had.
documents::ChosenDestination ChooseDestination();

}  // namespace lw::desktop
