/*
 * Starts a private X server and window manager, then drives them with command-line tools. Xvfb
 * picks its own display number and reports it through a pipe. openbox is then started on that
 * display, and the constructor waits until openbox has announced itself on the root window. Every
 * other method runs its tool through Tool with DISPLAY set to that number, so all of them rely on
 * Problem() being empty. Each wait polls every 50 ms until a deadline. Window ids pass between the
 * methods as the decimal strings that xdotool prints.
 */
#include "harness/virtual_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace lw::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounds two waits: the wait for Xvfb to report its display number and the wait for openbox to
// announce itself.
constexpr auto kServerPatience = 10s;
// The step of every wait loop here, and also the poll timeout in ReadDisplayNumber.
constexpr auto kPollInterval = 50ms;

// The display number that Xvfb writes once it accepts clients; empty when it
// does not in time.
std::string ReadDisplayNumber(int descriptor) {
    // Reads one byte at a time, so nothing past the newline is taken. For example, "12\n" gives
    // "12", which becomes display ":12".
    std::string number;
    const auto deadline = Clock::now() + kServerPatience;
    while (Clock::now() < deadline) {
        pollfd ready{descriptor, POLLIN, 0};
        // A quiet pipe only loops again until the deadline.
        if (poll(&ready, 1, static_cast<int>(kPollInterval.count())) <= 0) {
            continue;
        }
        char c = 0;
        // End of file, which comes once Xvfb exits, ends the wait at once with an empty number,
        // even when some digits had already come.
        if (read(descriptor, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return number;
        }
        number += c;
    }
    // A number without its newline by the deadline counts as no number.
    return {};
}

// Wraps text for the shell in single quotes and turns each embedded quote into '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

VirtualDesktop::VirtualDesktop() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    // Only the read end is close-on-exec: Xvfb must inherit the write end to write the number into
    // it, and must not hold the read end.
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    server_ = std::make_unique<ChildProcess>(
        // Without -noreset the server resets whenever its last client leaves,
        // and closes the connection of any client that arrives meanwhile: the
        // window manager, when the first probe below has come and gone.
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        home_.Path(), std::map<std::string, std::string>{});
    // Without this close, a dead Xvfb would leave the write end open here, and the read would wait
    // out the full patience instead of seeing end of file.
    close(pipeEnds[1]);
    const std::string number = ReadDisplayNumber(pipeEnds[0]);
    close(pipeEnds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not start (scripts/install-deps installs it)";
        return;
    }
    display_ = ":" + number;
    // HOME points into the desktop's own folder, which is where the openbox log read below is
    // found.
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable"}, home_.Path(),
        std::map<std::string, std::string>{{"DISPLAY", display_}, {"HOME", home_.Path()}});
    const auto deadline = Clock::now() + kServerPatience;
    // The EWMH property that a window manager sets on the root window; xprop prints "window id"
    // only once it is there. The loop also stops as soon as openbox is no longer running.
    while (Tool("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos) {
        if (Clock::now() > deadline || !windowManager_->Running()) {
            // openbox says why in its log, not on standard error.
            problem_ = "openbox did not start (scripts/install-deps installs it): " +
                       ReadWholeFile(home_.File(".cache/openbox/openbox.log"));
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string VirtualDesktop::Tool(const std::string& commandLine) const {
    // Standard error is dropped and the exit code is ignored, so a failing tool just yields empty
    // or partial output.
    return RunCommand("DISPLAY=" + display_ + " " + commandLine + " 2>/dev/null").output;
}

std::string VirtualDesktop::WaitForWindow(const std::string& titlePattern,
                                          std::chrono::milliseconds patience) const {
    const auto deadline = Clock::now() + patience;
    // The do-while form makes at least one search even when patience is zero.
    do {
        const std::string windows =
            Tool("xdotool search --onlyvisible --name " + Quoted(titlePattern));
        if (!windows.empty()) {
            // xdotool prints one id per line; only the first is returned.
            return windows.substr(0, windows.find('\n'));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < deadline);
    return {};
}

std::string VirtualDesktop::WaitForOtherWindowOfClass(const std::string& classPattern,
                                                      const std::string& except,
                                                      std::chrono::milliseconds patience) const {
    const auto deadline = Clock::now() + patience;
    do {
        std::istringstream windows(
            Tool("xdotool search --onlyvisible --class " + Quoted(classPattern)));
        for (std::string window; std::getline(windows, window);) {
            // Tooltips and menus are windows of the class too, but no user
            // works in them: they bypass the window manager.
            if (!window.empty() && window != except &&
                Tool("xwininfo -id " + window).find("Override Redirect State: yes") ==
                    std::string::npos) {
                return window;
            }
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < deadline);
    return {};
}

bool VirtualDesktop::WaitUntilClosed(const std::string& window,
                                     std::chrono::milliseconds patience) const {
    const auto deadline = Clock::now() + patience;
    do {
        // A window that is unmapped or already destroyed (xwininfo fails and prints nothing here)
        // counts as closed.
        if (Tool("xwininfo -id " + window).find("IsViewable") == std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < deadline);
    return false;
}

bool VirtualDesktop::HasKeyboard(const std::string& window) const {
    // The newline keeps window "123" from matching an active window "1234".
    return Tool("xdotool getactivewindow").starts_with(window + "\n");
}

bool VirtualDesktop::Focus(const std::string& window, std::chrono::milliseconds patience) const {
    const auto deadline = Clock::now() + patience;
    do {
        // Activation is asked for again each round until HasKeyboard confirms it.
        Tool("xdotool windowactivate " + window);
        if (HasKeyboard(window)) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < deadline);
    return false;
}

void VirtualDesktop::PressKeys(const std::string& keys) const {
    Tool("xdotool key --delay 50 " + keys);
}

void VirtualDesktop::Type(const std::string& text) const {
    Tool("xdotool type --delay 10 " + Quoted(text));
}

void VirtualDesktop::ClickMiddleOf(const std::string& window) const {
    // Width or height lines that are missing stay 0, and the click then lands at the window's
    // corner. A window of 1280x1024 is clicked at 640,512, relative to the window.
    std::istringstream geometry(Tool("xdotool getwindowgeometry --shell " + window));
    int width = 0;
    int height = 0;
    for (std::string line; std::getline(geometry, line);) {
        if (line.starts_with("WIDTH=")) {
            width = std::atoi(line.c_str() + 6);
        } else if (line.starts_with("HEIGHT=")) {
            height = std::atoi(line.c_str() + 7);
        }
    }
    Tool("xdotool mousemove --window " + window + " " + std::to_string(width / 2) + " " +
         std::to_string(height / 2) + " click 1");
}

std::string VirtualDesktop::Clipboard() const {
    // xclip waits for the owner's answer as long as it takes; a viewer that
    // hangs must not hang the test.
    return Tool("timeout 5 xclip -o -selection clipboard -t UTF8_STRING");
}

bool VirtualDesktop::SetClipboard(const std::string& text,
                                  std::chrono::milliseconds patience) const {
    // xclip stays in the background as the owner until another takes the
    // clipboard; its output goes elsewhere than the pipe read here.
    RunCommand("printf %s " + Quoted(text) + " | DISPLAY=" + display_ +
               " xclip -selection clipboard -i >/dev/null 2>&1");
    const auto deadline = Clock::now() + patience;
    do {
        if (Clipboard() == text) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < deadline);
    return false;
}

bool VirtualDesktop::SaveScreenshot(const std::string& path) const {
    // Success is judged only by import's exit code.
    return RunCommand("DISPLAY=" + display_ + " import -window root " + Quoted(path)).exitCode == 0;
}

}  // namespace lw::test
