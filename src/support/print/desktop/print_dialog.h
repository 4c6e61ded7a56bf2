// The printer that the user chooses in the desktop's print dialog.
#pragma once

#include <memory>

#include "support/print/destinations/job_destination.h"

namespace lw::desktop {

// Shows the print dialog and opens what the user confirmed there: a CUPS
// destination printing on the paper and with the settings chosen, or the file
// named, as PDF or PostScript. Null when the dialog was cancelled; also null,
// with a line on standard error that says why, when no dialog can be shown or
// the destination cannot be had.
std::unique_ptr<destinations::JobDestination> ChooseDestination();

}  // namespace lw::desktop
