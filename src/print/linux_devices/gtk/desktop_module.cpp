// The module's entry point: the dialogs that the program loads it for.
#include "print/linux_devices/desktop/desktop_dialogs.h"
#include "print/linux_devices/gtk/gtk_display.h"
#include "print/linux_devices/gtk/gtk_message_box.h"
#include "print/linux_devices/gtk/gtk_print_dialog.h"

extern "C" __attribute__((visibility("default"))) const lw::desktop::DesktopDialogs*
ListwrightDesktopDialogs() {
    static constexpr lw::desktop::DesktopDialogs kDialogs{
        lw::gtk::OpenDisplay, lw::gtk::ShowMessageBox, lw::gtk::ChoosePrinterInDialog};
    return &kDialogs;
}
