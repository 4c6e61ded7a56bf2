#include "print/linux_devices/gtk/gtk_job_options.h"

#include <string_view>

namespace lw::gtk {

namespace {

// GTK keeps the settings meant for CUPS under this prefix.
constexpr std::string_view kCupsPrefix = "cups-";
// The value with which GTK marks a setting that is not to be sent.
constexpr std::string_view kIgnoredValue = "gtk-ignore-value";
// Odd or even pages: the program prints only those itself, by their numbers
// in the listing; the scheduler would take every other page of what it gets.
constexpr std::string_view kPageSet = "page-set";

using JobOptions = std::vector<std::pair<std::string, std::string>>;

void CollectCupsOption(const gchar* key, const gchar* value, gpointer options) {
    const std::string_view name(key);
    if (value == nullptr || !name.starts_with(kCupsPrefix) || value == kIgnoredValue ||
        name.substr(kCupsPrefix.size()) == kPageSet) {
        return;
    }
    static_cast<JobOptions*>(options)->emplace_back(name.substr(kCupsPrefix.size()), value);
}

}  // namespace

JobOptions CupsJobOptions(GtkPrinter* printer, GtkPrintSettings* settings,
                          GtkPageSetup* pageSetup) {
    // A job made for the printer, and never sent, has its settings turned
    // into CUPS options by the printer's own back end: copies, collation and
    // the paper join the options chosen on the dialog's other pages.
    GtkPrintJob* job = gtk_print_job_new("", printer, settings, pageSetup);
    JobOptions options;
    gtk_print_settings_foreach(gtk_print_job_get_settings(job), CollectCupsOption, &options);
    g_object_unref(job);
    return options;
}

}  // namespace lw::gtk
