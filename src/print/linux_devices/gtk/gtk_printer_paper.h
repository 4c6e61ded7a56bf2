// The paper a printer starts on in the print dialog: the one the user saved
// for the CUPS destination (lpoptions -p QUEUE -o media=A5), as lp prints on
// it, else the printer's default. GTK by itself starts on the default of the
// printer's driver and knows nothing of the saved paper.
#pragma once

#include <gtk/gtkunixprint.h>

namespace lw::gtk {

// Makes each printer selected in `dialog` start on its paper, in the
// orientation chosen so far, as if the user had chosen that paper in the
// dialog's "Paper size" list.
void StartEachPrinterOnItsPaper(GtkPrintUnixDialog* dialog);

}  // namespace lw::gtk
