#include "print/linux_devices/gtk/gtk_display.h"

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>

namespace lw::gtk {

namespace {

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string StartGtk() {
    g_set_prgname("listwright");
    if (gtk_init_check(nullptr, nullptr)) {
        // GTK takes the user's locale for its translations; numbers that the
        // program and its libraries write stay in the C locale's form.
        std::setlocale(LC_NUMERIC, "C");
        return {};
    }
    const std::string x11 = EnvironmentText("DISPLAY");
    const std::string wayland = EnvironmentText("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty()) {
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string names;
    if (!wayland.empty()) {
        names = "WAYLAND_DISPLAY=" + wayland;
    }
    if (!x11.empty()) {
        names += (names.empty() ? "" : ", ") + ("DISPLAY=" + x11);
    }
    return "the display cannot be opened (" + names + ")";
}

}  // namespace

std::string OpenDisplay() {
    static const std::string whyNot = StartGtk();
    return whyNot;
}

void FinishPendingEvents() {
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
}

}  // namespace lw::gtk
