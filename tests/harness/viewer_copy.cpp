#include "harness/viewer_copy.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "harness/poppler.h"
#include "harness/spawn_arguments.h"

extern char** environ;

namespace lw::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A browser's first start in a fresh profile on a busy machine takes a few
// seconds; one that shows nothing in a minute will not.
constexpr auto kWindowPatience = 60s;
// From the first ctrl+a until two copies agree: pdf.js gathers the text of
// every page before it fills the clipboard.
constexpr auto kCopyPatience = 30s;
// How long one ctrl+c may take to reach the clipboard.
constexpr auto kClipboardPatience = 3s;
constexpr auto kFocusPatience = 2s;
constexpr auto kEndPatience = 5s;
constexpr auto kPollInterval = 100ms;

// Firefox's preferences for a profile that opens the PDF and nothing else: no
// first-run, welcome or what's-new page, no default-browser question, no
// restoring after a crash, no updates, nothing fetched from the network;
// PDFs in the built-in viewer (pdf.js) without its scripting.
constexpr char kFirefoxPreferences[] = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("startup.homepage_override_url", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.messaging-system.whatsNewPanel.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("toolkit.startup.max_resumed_crashes", -1);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.auto", false);
user_pref("app.update.enabled", false);
user_pref("app.update.disabledForTesting", true);
user_pref("extensions.update.enabled", false);
user_pref("browser.search.update", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.translations.enable", false);
user_pref("browser.ml.enable", false);
user_pref("pdfjs.disabled", false);
user_pref("pdfjs.enableScripting", false);
user_pref("pdfjs.enableAltText", false);
user_pref("pdfjs.sidebarViewOnLoad", 0);
)";

std::string Tail(const std::string& text, size_t count) {
    return text.size() <= count ? text : "..." + text.substr(text.size() - count);
}

// A file URL of an absolute path, with every byte but the unreserved ones
// and the slashes escaped.
std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    const std::string absolute = std::filesystem::absolute(path).string();
    for (const unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

// The characters a regular expression treats as its own escaped, so that a
// title matches as written.
std::string LiteralPattern(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

// The viewer and everything it starts, in a session of its own, so that
// ending it ends them all: the D-Bus daemon of its session, the browser's
// content and GPU processes, Evince's daemon.
class ViewerSession {
  public:
    ViewerSession(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& variables,
                  const std::string& errorFile) {
        std::vector<std::string> argumentTexts = arguments;
        std::vector<std::string> environmentTexts;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            if (!variables.contains(text.substr(0, text.find('=')))) {
                environmentTexts.push_back(text);
            }
        }
        for (const auto& [name, value] : variables) {
            if (!value.empty()) {
                environmentTexts.push_back(name + "=" + value);
            }
        }
        const std::vector<char*> argv = NullTerminatedPointers(argumentTexts);
        const std::vector<char*> envp = NullTerminatedPointers(environmentTexts);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ViewerSession() {
        if (pid_ <= 0) {
            return;
        }
        // Asked first, so that the browsers leave their profiles tidy; then
        // whatever of the session is left is killed.
        kill(-pid_, SIGTERM);
        const auto deadline = Clock::now() + kEndPatience;
        while (Running() && Clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        kill(-pid_, SIGKILL);
        if (!ended_) {
            waitpid(pid_, nullptr, 0);
        }
    }

    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;

    bool Started() const { return pid_ > 0; }

    bool Running() {
        if (pid_ <= 0 || ended_) {
            return false;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            return true;
        }
        ended_ = true;
        status_ = status;
        return false;
    }

    // How it ended, for a message: "exit status 1", "signal 11".
    std::string Ending() const {
        if (WIFEXITED(status_)) {
            return "exit status " + std::to_string(WEXITSTATUS(status_));
        }
        return "signal " + std::to_string(WTERMSIG(status_));
    }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

struct Launch {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> variables;
};

// The viewer's command line, inside a D-Bus session of its own, and its
// environment: nothing of the user's home, settings, session bus or
// Wayland display.
Launch ViewerLaunch(PdfViewer viewer, const std::string& pdf, const TemporaryFolder& home,
                    const std::string& display) {
    Launch launch;
    launch.variables = {
        {"DISPLAY", display},
        {"WAYLAND_DISPLAY", ""},
        {"HOME", home.Path()},
        {"XDG_CONFIG_HOME", home.File(".config")},
        {"XDG_CACHE_HOME", home.File(".cache")},
        {"XDG_DATA_HOME", home.File(".local/share")},
        {"XDG_STATE_HOME", home.File(".local/state")},
        {"XDG_RUNTIME_DIR", home.File("runtime")},
        {"DBUS_SESSION_BUS_ADDRESS", ""},
        {"LANG", "C.UTF-8"},
        {"LC_ALL", ""},
        {"LANGUAGE", ""},
        {"GSETTINGS_BACKEND", "memory"},
        {"NO_AT_BRIDGE", "1"},
        {"MOZ_CRASHREPORTER_DISABLE", "1"},
        {"MOZ_ENABLE_WAYLAND", "0"},
    };
    launch.arguments = {"dbus-run-session", "--"};
    switch (viewer) {
        case PdfViewer::kFirefox:
            std::filesystem::create_directories(home.File("firefox-profile"));
            WriteWholeFile(home.File("firefox-profile/user.js"), kFirefoxPreferences);
            launch.arguments.insert(launch.arguments.end(),
                                    {"firefox-esr", "-profile", home.File("firefox-profile"),
                                     "-no-remote", "-new-instance", FileUrl(pdf)});
            break;
        case PdfViewer::kChromium:
            // Chromium refuses to run as root in its sandbox; --test-type keeps
            // the warning bar about that away from the page.
            launch.arguments.insert(
                launch.arguments.end(),
                {"chromium", "--no-sandbox", "--test-type",
                 "--user-data-dir=" + home.File("chromium"), "--no-first-run",
                 "--no-default-browser-check", "--disable-gpu", "--disable-dev-shm-usage",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--password-store=basic", "--disable-features=Translate,MediaRouter",
                 "--window-size=1200,960", FileUrl(pdf)});
            break;
        case PdfViewer::kEvince:
            launch.arguments.insert(launch.arguments.end(),
                                    {"evince", std::filesystem::absolute(pdf).string()});
            break;
    }
    return launch;
}

std::string ViewerProgram(PdfViewer viewer) {
    switch (viewer) {
        case PdfViewer::kFirefox:
            return "firefox-esr";
        case PdfViewer::kChromium:
            return "chromium";
        case PdfViewer::kEvince:
            return "evince";
    }
    return {};
}

std::string Seconds(std::chrono::milliseconds duration) {
    return std::to_string(duration.count() / 1000) + "." +
           std::to_string(duration.count() % 1000 / 100) + " s";
}

}  // namespace

std::string ViewerName(PdfViewer viewer) {
    switch (viewer) {
        case PdfViewer::kFirefox:
            return "Firefox (pdf.js)";
        case PdfViewer::kChromium:
            return "Chromium (PDFium)";
        case PdfViewer::kEvince:
            return "Evince (poppler)";
    }
    return {};
}

std::string ViewerVersion(PdfViewer viewer) {
    TemporaryFolder home;
    std::string version =
        RunCommand("HOME='" + home.Path() + "' " + ViewerProgram(viewer) + " --version 2>/dev/null")
            .output;
    while (!version.empty() && (version.back() == '\n' || version.back() == ' ')) {
        version.pop_back();
    }
    return version;
}

ViewerCopy CopyAllText(const VirtualDesktop& desktop, PdfViewer viewer, const std::string& pdf) {
    ViewerCopy copy;
    const std::string name = ViewerName(viewer);
    if (!desktop.Problem().empty()) {
        copy.problem = name + ": no desktop: " + desktop.Problem();
        return copy;
    }
    TemporaryFolder home;
    std::filesystem::create_directories(home.File("runtime"));
    chmod(home.File("runtime").c_str(), 0700);
    const std::string log = home.File("viewer.log");
    const Launch launch = ViewerLaunch(viewer, pdf, home, desktop.Display());
    const auto started = Clock::now();
    // The document is shown once a window's title names it: the PDF's title,
    // as all three put it there, or the file's name when it has none.
    std::string title = PdfInfoValue(pdf, "Title");
    if (title.empty()) {
        title = std::filesystem::path(pdf).filename().string();
    }
    const auto failure = [&](const std::string& what) {
        std::string document = title;
        std::replace_if(
            document.begin(), document.end(), [](char c) { return !std::isalnum(c); }, '-');
        const std::string screenshot = LW_BINARY_DIR "/test-screenshots/viewer-" +
                                       ViewerProgram(viewer) + "-" + document + ".png";
        std::filesystem::create_directories(LW_BINARY_DIR "/test-screenshots");
        desktop.SaveScreenshot(screenshot);
        return name + ": " + what + " (screen in " + screenshot + "); the viewer wrote:\n" +
               Tail(ReadWholeFile(log), 1500);
    };

    // Ended before the viewer's files go, and once it is gone its window too.
    std::string window;
    struct WindowGone {
        const VirtualDesktop& desktop;
        const std::string& window;
        ~WindowGone() {
            if (!window.empty()) {
                desktop.WaitUntilClosed(window, kEndPatience);
            }
        }
    } windowGone{desktop, window};
    ViewerSession session(launch.arguments, launch.variables, log);
    if (!session.Started()) {
        copy.problem = name +
                       ": dbus-run-session cannot be started (scripts/install-deps tests "
                       "installs it with the viewers)";
        return copy;
    }
    const auto windowDeadline = Clock::now() + kWindowPatience;
    while (window.empty() && Clock::now() < windowDeadline) {
        if (!session.Running()) {
            copy.problem = failure("ended (" + session.Ending() +
                                   ") before it showed the document; is " + ViewerProgram(viewer) +
                                   " installed? (scripts/install-deps tests installs it)");
            return copy;
        }
        window = desktop.WaitForWindow(LiteralPattern(title), 1s);
    }
    if (window.empty()) {
        copy.problem =
            failure("no window titled with \"" + title + "\" within " + Seconds(kWindowPatience));
        return copy;
    }

    copy.shown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);

    // The keys go to the document only once it has the keyboard: Chromium's
    // PDF plugin gets it from a click into the page, not from the window.
    // Each round starts from a marker on the clipboard, so that what is read
    // is this round's copy and not the last one's.
    std::string previous;
    const auto copyDeadline = Clock::now() + kCopyPatience;
    for (int round = 1; Clock::now() < copyDeadline; ++round) {
        const std::string marker = "listwright viewer copy, round " + std::to_string(round);
        desktop.Focus(window, kFocusPatience);
        desktop.ClickMiddleOf(window);
        if (!desktop.SetClipboard(marker, kClipboardPatience)) {
            copy.problem = failure(
                "the clipboard cannot be set (is xclip installed? "
                "scripts/install-deps tests installs it)");
            return copy;
        }
        desktop.PressKeys("ctrl+a ctrl+c");
        copy.rounds = round;
        std::string text;
        const auto clipboardDeadline = Clock::now() + kClipboardPatience;
        while ((text.empty() || text == marker) && Clock::now() < clipboardDeadline) {
            std::this_thread::sleep_for(kPollInterval);
            text = desktop.Clipboard();
        }
        if (text == marker) {
            text.clear();
        }
        if (!text.empty() && text == previous) {
            copy.text = text;
            break;
        }
        previous = text;
    }
    copy.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    if (copy.text.empty()) {
        copy.problem = failure(
            previous.empty()
                ? "ctrl+a, ctrl+c put no text on the clipboard within " + Seconds(kCopyPatience)
                : "two copies in a row never agreed within " + Seconds(kCopyPatience) +
                      "; the last one began: " + previous.substr(0, 200));
    }
    return copy;
}

}  // namespace lw::test
