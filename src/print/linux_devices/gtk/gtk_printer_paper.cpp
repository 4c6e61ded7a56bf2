#include "print/linux_devices/gtk/gtk_printer_paper.h"

#include <cups/cups.h>

#include <cmath>
#include <string>

#include "print/linux_devices/destinations/media_keyword.h"

namespace lw::gtk {

namespace {

// Papers of the same size differ by rounding only: by less than a millimetre.
constexpr double kSameSizeMillimetres = 1.0;

bool IsOfSize(GtkPageSetup* setup, double widthMillimetres, double heightMillimetres) {
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup);
    return std::abs(gtk_paper_size_get_width(paper, GTK_UNIT_MM) - widthMillimetres) <
               kSameSizeMillimetres &&
           std::abs(gtk_paper_size_get_height(paper, GTK_UNIT_MM) - heightMillimetres) <
               kSameSizeMillimetres;
}

bool SamePaper(GtkPageSetup* a, GtkPageSetup* b) {
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(b);
    return IsOfSize(a, gtk_paper_size_get_width(paper, GTK_UNIT_MM),
                    gtk_paper_size_get_height(paper, GTK_UNIT_MM));
}

// The paper saved for the destination `name` ("queue" or "queue/instance").
pwg_media_t* SavedMedia(const std::string& name) {
    const size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                                                instance.empty() ? nullptr : instance.c_str());
    if (destination == nullptr) {
        return nullptr;
    }
    pwg_media_t* size =
        destinations::MediaSizeInOptions(destination->num_options, destination->options);
    cupsFreeDests(1, destination);
    return size;
}

// The printer's own page set-up for the paper saved for it (its margins
// included), or one made for that paper when the printer lists none of its
// size; null when nothing is saved or the printer is no CUPS destination.
GtkPageSetup* SavedPaperSetup(GtkPrinter* printer) {
    if (gtk_printer_is_virtual(printer)) {
        return nullptr;  // "Print to File": no destination of the scheduler's
    }
    const pwg_media_t* size = SavedMedia(gtk_printer_get_name(printer));
    if (size == nullptr) {
        return nullptr;
    }
    GtkPageSetup* found = nullptr;
    GList* papers = gtk_printer_list_papers(printer);
    for (GList* paper = papers; paper != nullptr && found == nullptr; paper = paper->next) {
        auto* setup = static_cast<GtkPageSetup*>(paper->data);
        if (IsOfSize(setup, size->width / 100.0, size->length / 100.0)) {
            found = GTK_PAGE_SETUP(g_object_ref(setup));
        }
    }
    g_list_free_full(papers, g_object_unref);
    if (found == nullptr) {
        GtkPaperSize* paper = gtk_paper_size_new(size->pwg);
        found = gtk_page_setup_new();
        gtk_page_setup_set_paper_size_and_default_margins(found, paper);
        gtk_paper_size_free(paper);
    }
    return found;
}

// The paper the printer starts on: its saved one, else its default one.
GtkPageSetup* StartingPaper(GtkPrinter* printer) {
    GtkPageSetup* setup = SavedPaperSetup(printer);
    if (setup == nullptr) {
        setup = gtk_printer_get_default_page_size(printer);
    }
    return setup == nullptr ? gtk_page_setup_new() : setup;
}

// The page set-up an entry of a list holds first; null for none.
GtkPageSetup* EntryPageSetup(GtkTreeModel* model, GtkTreeIter* entry) {
    if (!g_type_is_a(gtk_tree_model_get_column_type(model, 0), G_TYPE_OBJECT)) {
        return nullptr;
    }
    GObject* object = nullptr;
    gtk_tree_model_get(model, entry, 0, &object, -1);
    if (object != nullptr && !GTK_IS_PAGE_SETUP(object)) {
        g_object_unref(object);
        object = nullptr;
    }
    return object == nullptr ? nullptr : GTK_PAGE_SETUP(object);
}

bool HoldsPageSetups(GtkTreeModel* model) {
    GtkTreeIter entry;
    if (model == nullptr || gtk_tree_model_get_n_columns(model) == 0 ||
        !gtk_tree_model_get_iter_first(model, &entry)) {
        return false;
    }
    GtkPageSetup* setup = EntryPageSetup(model, &entry);
    if (setup != nullptr) {
        g_object_unref(setup);
    }
    return setup != nullptr;
}

// The dialog's "Paper size" list: the combo box whose entries hold page
// set-ups. Internal children are searched too.
GtkComboBox* PaperSizeList(GtkWidget* widget) {
    if (GTK_IS_COMBO_BOX(widget) &&
        HoldsPageSetups(gtk_combo_box_get_model(GTK_COMBO_BOX(widget)))) {
        return GTK_COMBO_BOX(widget);
    }
    GtkComboBox* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        struct Search {
            GtkComboBox** found;
        } search{&found};
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                GtkComboBox** result = static_cast<Search*>(data)->found;
                if (*result == nullptr) {
                    *result = PaperSizeList(child);
                }
            },
            &search);
    }
    return found;
}

// Chooses the entry of that paper in the "Paper size" list, as a user would,
// so that what the list shows is what is printed; false when the list has no
// such entry.
bool ChooseInPaperSizeList(GtkPrintUnixDialog* dialog, GtkPageSetup* paper) {
    GtkComboBox* list = PaperSizeList(GTK_WIDGET(dialog));
    if (list == nullptr) {
        return false;
    }
    GtkTreeModel* model = gtk_combo_box_get_model(list);
    GtkTreeIter entry;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &entry); more;
         more = gtk_tree_model_iter_next(model, &entry)) {
        GtkPageSetup* setup = EntryPageSetup(model, &entry);
        const bool same = setup != nullptr && SamePaper(setup, paper);
        if (setup != nullptr) {
            g_object_unref(setup);
        }
        if (same) {
            gtk_combo_box_set_active_iter(list, &entry);
            return true;
        }
    }
    return false;
}

void StartOnPrinterPaper(GObject* object, GParamSpec*, gpointer) {
    auto* dialog = GTK_PRINT_UNIX_DIALOG(object);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    if (printer == nullptr) {
        return;
    }
    GtkPageSetup* current = gtk_print_unix_dialog_get_page_setup(dialog);
    GtkPageSetup* paper = StartingPaper(printer);
    if (!SamePaper(current, paper) && !ChooseInPaperSizeList(dialog, paper)) {
        gtk_page_setup_set_orientation(paper, gtk_page_setup_get_orientation(current));
        gtk_print_unix_dialog_set_page_setup(dialog, paper);
    }
    g_object_unref(paper);
}

}  // namespace

void StartEachPrinterOnItsPaper(GtkPrintUnixDialog* dialog) {
    g_signal_connect(dialog, "notify::selected-printer", G_CALLBACK(StartOnPrinterPaper), nullptr);
}

}  // namespace lw::gtk
