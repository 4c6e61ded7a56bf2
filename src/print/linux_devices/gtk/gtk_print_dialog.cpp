#include "print/linux_devices/gtk/gtk_print_dialog.h"

#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <string_view>

#include "print/linux_devices/gtk/gtk_display.h"
#include "print/linux_devices/gtk/gtk_job_options.h"
#include "print/linux_devices/gtk/gtk_printer_paper.h"

namespace lw::gtk {

using desktop::PageSetup;
using desktop::PrinterChoice;

namespace {

PageSetup PageSetupInPoints(GtkPageSetup* setup) {
    return {gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS),
            gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS),
            gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
            gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS),
            gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
            gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS)};
}

// The local file that "Print to File" names; empty for any other place.
std::string OutputPath(const char* uri) {
    gchar* path = uri == nullptr ? nullptr : g_filename_from_uri(uri, nullptr, nullptr);
    std::string result = path == nullptr ? "" : path;
    g_free(path);
    return result;
}

// "Pages:" with its ranges; anything else is every page, as neither the
// current page nor a selection is offered.
void ReadPages(GtkPrintSettings* settings, PrinterChoice& choice) {
    if (gtk_print_settings_get_print_pages(settings) != GTK_PRINT_PAGES_RANGES) {
        return;
    }
    gint count = 0;
    GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
    choice.everyPage = false;
    for (gint i = 0; i < count; ++i) {
        choice.pageRanges.push_back({ranges[i].start, ranges[i].end});
    }
    g_free(ranges);
}

PageParity ParityOf(GtkPageSet pageSet) {
    switch (pageSet) {
        case GTK_PAGE_SET_ODD:
            return PageParity::Odd;
        case GTK_PAGE_SET_EVEN:
            return PageParity::Even;
        case GTK_PAGE_SET_ALL:
            break;
    }
    return PageParity::Any;
}

// "Scale" in percent, kept within what its field allows.
double ScaleOf(GtkPrintSettings* settings) {
    constexpr double kSmallestPercent = 1;
    constexpr double kLargestPercent = 1000;
    return std::clamp(gtk_print_settings_get_scale(settings), kSmallestPercent, kLargestPercent) /
           100;
}

void ReadChoice(GtkPrintUnixDialog* dialog, PrinterChoice& choice) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
    GtkPageSetup* pageSetup = gtk_print_unix_dialog_get_page_setup(dialog);
    choice.page = PageSetupInPoints(pageSetup);
    ReadPages(settings, choice);
    choice.parity = ParityOf(gtk_print_settings_get_page_set(settings));
    choice.scale = ScaleOf(settings);
    // Only "Print to File" names an output file.
    if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        choice.outputPath = OutputPath(uri);
        const char* format =
            gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
        choice.fileFormat = format != nullptr ? format : "";
    } else {
        choice.printerName = gtk_printer_get_name(printer);
        choice.jobOptions = CupsJobOptions(printer, settings, pageSetup);
    }
    g_object_unref(settings);
}

}  // namespace

bool ChoosePrinterInDialog(PrinterChoice& choice) {
    // No title of our own: GTK's, in the user's language.
    GtkWidget* window = gtk_print_unix_dialog_new(nullptr, nullptr);
    auto* dialog = GTK_PRINT_UNIX_DIALOG(window);
    // The program renders PDF and PostScript itself, prints only the odd or
    // the even pages by their numbers in the listing, and draws at the scale
    // chosen. Copies and collation are left to a printer that offers them,
    // so "Print to File", which offers none, writes one copy.
    gtk_print_unix_dialog_set_manual_capabilities(
        dialog, static_cast<GtkPrintCapabilities>(
                    GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_GENERATE_PS |
                    GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_SCALE));
    StartEachPrinterOnItsPaper(dialog);
    // Paper and orientation on the dialog's Page Setup tab, for every printer.
    gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    const bool confirmed = gtk_dialog_run(GTK_DIALOG(window)) == GTK_RESPONSE_OK &&
                           gtk_print_unix_dialog_get_selected_printer(dialog) != nullptr;
    if (confirmed) {
        ReadChoice(dialog, choice);
    }
    gtk_widget_destroy(window);
    FinishPendingEvents();
    return confirmed;
}

}  // namespace lw::gtk
