// The settings made in the print dialog for a CUPS printer, as the options of
// the CUPS job that prints with them.
#pragma once

#include <gtk/gtkunixprint.h>

#include <string>
#include <utility>
#include <vector>

namespace lw::gtk {

// Copies, collation, paper, resolution, the printer's own options and the
// rest, as GTK's CUPS support would send them with a job of its own.
std::vector<std::pair<std::string, std::string>> CupsJobOptions(GtkPrinter* printer,
                                                                GtkPrintSettings* settings,
                                                                GtkPageSetup* pageSetup);

}  // namespace lw::gtk
