#include "print/linux_devices/gtk/gtk_message_box.h"

#include <gtk/gtk.h>

#include "print/linux_devices/gtk/gtk_display.h"

namespace lw::gtk {

namespace {

// Room that a window manager's title bar takes beside the title: its buttons
// and borders.
constexpr int kTitleBarAllowance = 160;

// A box only as wide as its short text would cut its title short in the
// title bar: the whole title must show.
void WidenForTitle(GtkWidget* box, const std::string& title) {
    PangoLayout* layout = gtk_widget_create_pango_layout(box, title.c_str());
    int titleWidth = 0;
    pango_layout_get_pixel_size(layout, &titleWidth, nullptr);
    g_object_unref(layout);
    gtk_widget_set_size_request(box, titleWidth + kTitleBarAllowance, -1);
}

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text, const std::string& reason) {
    GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                            GTK_BUTTONS_OK, "%s", text.c_str());
    // Why, on a line of its own: the IDE's users never see standard error.
    if (!reason.empty()) {
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", reason.c_str());
    }
    gtk_window_set_title(GTK_WINDOW(box), title.c_str());
    gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
    WidenForTitle(box, title);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    FinishPendingEvents();
}

}  // namespace lw::gtk
