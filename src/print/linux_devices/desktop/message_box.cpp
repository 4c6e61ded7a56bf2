/*
 * Hands the title, text and reason, each made UTF-8, to the desktop module's message box.
 */
#include "print/linux_devices/desktop/message_box.h"

#include "print/linux_devices/desktop/desktop_session.h"
#include "support/text_decoding.h"

namespace lw::desktop {

void ShowMessageBox(const std::string& title, const std::string& text, const std::string& reason) {
    std::string whyNot;
    // When no display can be opened, whyNot is left unread and no box appears.
    if (const desktop::DesktopDialogs* dialogs = OpenDesktop(whyNot)) {
        dialogs->showMessage(TextAsUtf8(title), TextAsUtf8(text), TextAsUtf8(reason));
    }
}

}  // namespace lw::desktop
