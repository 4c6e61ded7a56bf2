#include "support/print/cairo/message_box.h"

#include "support/print/cairo/desktop_session.h"
#include "support/print/cairo/text_decoding.h"

namespace lw::cairo_backend {

// Shows nothing when no desktop session opens; both texts are turned into UTF-8 first, since they
// may be Windows-1252.
void ShowMessageBox(const std::string& title, const std::string& text) {
    std::string whyNot;
    if (const desktop::DesktopDialogs* dialogs = OpenDesktop(whyNot)) {
        dialogs->showMessage(TextAsUtf8(title), TextAsUtf8(text));
    }
}

}  // namespace lw::cairo_backend
