// A GTK module that the desktop tests load into the program (GTK_MODULES).
// Whenever a window appears, it writes what the window shows into the file
// that LW_DIALOG_RECORD names, one line each: "window TITLE", then "label
// TEXT", "button LABEL" and "image" for the widgets that show. The tests read
// a dialog's texts there: no X tool can read them off the screen.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Describe(GtkWidget* widget, std::string& record) {
    if (!gtk_widget_get_visible(widget)) {
        return;
    }
    if (GTK_IS_BUTTON(widget)) {
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        record += "button " + std::string(label == nullptr ? "" : label) + "\n";
        return;  // its label and image belong to the button
    }
    if (GTK_IS_LABEL(widget)) {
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

gboolean RecordWindow(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    const char* path = std::getenv("LW_DIALOG_RECORD");
    if (path == nullptr || !GTK_IS_WINDOW(object) ||
        gtk_window_get_window_type(GTK_WINDOW(object)) != GTK_WINDOW_TOPLEVEL) {
        return TRUE;
    }
    const char* title = gtk_window_get_title(GTK_WINDOW(object));
    std::string record = "window " + std::string(title == nullptr ? "" : title) + "\n";
    Describe(GTK_WIDGET(object), record);
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs(record.c_str(), file);
        std::fclose(file);
    }
    return TRUE;  // stay hooked for the next window
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void gtk_module_init(gint*, gchar***) {
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, RecordWindow, nullptr,
                               nullptr);
}
