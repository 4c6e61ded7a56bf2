// The desktop's dialogs, as the GTK module hands them to the program. The
// program loads the module only when it needs a dialog, so that printing
// without one neither needs a display nor pays for starting GTK. Program and
// module are built together, by one compiler from one tree, so they share
// these C++ types.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "print/page_selection.h"

namespace lw::desktop {

// The page set-up confirmed in the print dialog, in points, with the paper
// turned as it is printed.
struct PageSetup {
    double paperWidth = 0;
    double paperHeight = 0;
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
};

// What the user confirmed in the print dialog: a CUPS destination with the
// job options for the settings made there, or a file; the pages to print, and
// the scale at which they are drawn.
struct PrinterChoice {
    std::string printerName;  // empty when the job goes into a file
    std::string outputPath;
    std::string fileFormat;  // the file's format, as the dialog names it ("pdf", "ps")
    PageSetup page;
    std::vector<std::pair<std::string, std::string>> jobOptions;
    bool everyPage = true;
    std::vector<ZeroBasedPageRange> pageRanges;  // the pages chosen when not every page is
    PageParity parity = PageParity::Any;         // "Only print" odd or even pages
    double scale = 1;                            // "Scale", 1 for 100 %
};

struct DesktopDialogs {
    // Starts GTK on first use: empty when a display is open, else why none
    // can be. The dialogs below need it to be empty.
    std::string (*openDisplay)();
    // A modal box with the title, the text, the reason under it when there
    // is one, and one OK button; returns once it is closed. Texts are UTF-8.
    void (*showMessage)(const std::string& title, const std::string& text,
                        const std::string& reason);
    // False when the dialog was cancelled.
    bool (*choosePrinter)(PrinterChoice& choice);
};

// The module lies beside the program; its one entry point gives the dialogs.
constexpr char kModuleFileName[] = "listwright-gtk.so";
constexpr char kEntryPointName[] = "ListwrightDesktopDialogs";
using EntryPoint = const DesktopDialogs* (*)();

}  // namespace lw::desktop
