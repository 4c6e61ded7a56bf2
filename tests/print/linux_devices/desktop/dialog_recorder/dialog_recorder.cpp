// A GTK module that the desktop tests load into the program (GTK_MODULES).
// Whenever a window appears, it writes what the window shows into the file
// that LW_DIALOG_RECORD names, one line each: "window TITLE", then "label
// TEXT", "button LABEL", "spin VALUE" and "image" for the widgets that show, a
// button or spin that cannot be used ending in " (unavailable)". When a
// dialog is answered, what it shows then follows "answered TITLE". A print
// dialog adds "printer NAME" whenever a printer is selected in it, so that a
// test can wait for the printer before it chooses what the printer offers.
// The tests read a dialog's texts there: no X tool can read them off the
// screen.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Describe(GtkWidget* widget, std::string& record) {
    if (!gtk_widget_get_visible(widget)) {
        return;
    }
    const std::string usable = gtk_widget_is_sensitive(widget) ? "" : " (unavailable)";
    if (GTK_IS_BUTTON(widget)) {
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        record += "button " + std::string(label == nullptr ? "" : label) + usable + "\n";
        return;  // its label and image belong to the button
    }
    if (GTK_IS_SPIN_BUTTON(widget)) {
        record += "spin " + std::string(gtk_entry_get_text(GTK_ENTRY(widget))) + usable + "\n";
    } else if (GTK_IS_LABEL(widget)) {
        record += "label " + std::string(gtk_label_get_text(GTK_LABEL(widget))) + "\n";
    } else if (GTK_IS_IMAGE(widget)) {
        record += "image\n";
    } else if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                Describe(child, *static_cast<std::string*>(data));
            },
            &record);
    }
}

void Append(const std::string& record) {
    const char* path = std::getenv("LW_DIALOG_RECORD");
    if (path == nullptr) {
        return;
    }
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs(record.c_str(), file);
        std::fclose(file);
    }
}

void RecordSelectedPrinter(GObject* dialog, GParamSpec*, gpointer) {
    GObject* printer = nullptr;
    g_object_get(dialog, "selected-printer", &printer, nullptr);
    if (printer == nullptr) {
        return;
    }
    gchar* name = nullptr;
    g_object_get(printer, "name", &name, nullptr);
    Append("printer " + std::string(name == nullptr ? "" : name) + "\n");
    g_free(name);
    g_object_unref(printer);
}

// The window in `values`, when it is a toplevel one.
GtkWindow* Toplevel(const GValue* values) {
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_WINDOW(object) ||
        gtk_window_get_window_type(GTK_WINDOW(object)) != GTK_WINDOW_TOPLEVEL) {
        return nullptr;
    }
    return GTK_WINDOW(object);
}

// What `window` shows, after `heading` and its title.
void RecordWindow(GtkWindow* window, const char* heading) {
    const char* title = gtk_window_get_title(window);
    std::string record = heading + std::string(title == nullptr ? "" : title) + "\n";
    Describe(GTK_WIDGET(window), record);
    Append(record);
}

// Both stay hooked for the next window.
gboolean RecordShownWindow(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    if (GtkWindow* window = Toplevel(values)) {
        RecordWindow(window, "window ");
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(window), "selected-printer")) {
            RecordSelectedPrinter(G_OBJECT(window), nullptr, nullptr);
            g_signal_connect(window, "notify::selected-printer", G_CALLBACK(RecordSelectedPrinter),
                             nullptr);
        }
    }
    return TRUE;
}

gboolean RecordAnsweredDialog(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    if (GtkWindow* window = Toplevel(values)) {
        RecordWindow(window, "answered ");
    }
    return TRUE;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void gtk_module_init(gint*, gchar***) {
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_type_class_ref(GTK_TYPE_DIALOG);
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, RecordShownWindow,
                               nullptr, nullptr);
    g_signal_add_emission_hook(g_signal_lookup("response", GTK_TYPE_DIALOG), 0,
                               RecordAnsweredDialog, nullptr, nullptr);
}
