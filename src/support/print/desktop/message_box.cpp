#include "support/print/desktop/message_box.h"

#include "support/print/desktop/desktop_session.h"
#include "support/print/fonts/text_decoding.h"

namespace lw::desktop {

// Shows title, text and reason in a desktop dialog, each turned into UTF-8 first; without a
// desktop session nothing is shown and nothing reported.
void ShowMessageBox(const std::string& title, const std::string& text, const std::string& reason) {
    std::string whyNot;
    if (const desktop::DesktopDialogs* dialogs = OpenDesktop(whyNot)) {
        dialogs->showMessage(fonts::TextAsUtf8(title), fonts::TextAsUtf8(text),
                             fonts::TextAsUtf8(reason));
    }
}

}  // namespace lw::desktop
