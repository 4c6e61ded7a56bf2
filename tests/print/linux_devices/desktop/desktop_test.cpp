#include "print/linux_devices/desktop/desktop_test.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace lw::test {

std::unique_ptr<VirtualDesktop> DesktopTest::desktop_;

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

}  // namespace

std::map<std::string, std::string> ProgramEnvironment(const std::string& folder,
                                                      const std::string& display) {
    return {
        {"DISPLAY", display},
        {"WAYLAND_DISPLAY", ""},
        // English dialogs, and nothing of the user's settings.
        {"LANG", "C.UTF-8"},
        {"LC_ALL", ""},
        {"LANGUAGE", ""},
        {"HOME", folder},
        {"XDG_CONFIG_HOME", ""},
        {"XDG_DATA_HOME", ""},
        {"XDG_CACHE_HOME", ""},
        {"GSETTINGS_BACKEND", "memory"},
        {"NO_AT_BRIDGE", "1"},
        // No printers but those a test starts a scheduler for.
        {"CUPS_SERVER", folder + "/no-scheduler.sock"},
        {"LPDEST", ""},
        {"PRINTER", ""},
        // Not the paper of the print dialog's default page set-up, A4.
        {"PAPERSIZE", "letter"},
        {"GTK_MODULES", LW_DIALOG_RECORDER},
        {"LW_DIALOG_RECORD", folder + "/dialogs.txt"},
        // GTK keeps caches to the end of the process: not the program's leaks.
        {"LSAN_OPTIONS", "suppressions=" LW_SOURCE_DIR
                         "/tests/print/linux_devices/desktop/gtk_leaks.supp:print_suppressions=0"},
        // The libraries are built without frame pointers: only the slow
        // unwinder sees through them to the functions the suppressions name,
        // and the dialog's loop lies deeper than the default 30 frames.
        {"ASAN_OPTIONS",
         EnvironmentValue("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0:malloc_context_size=64"},
    };
}

void DesktopTest::SetUpTestSuite() {
    desktop_ = std::make_unique<VirtualDesktop>();
}

void DesktopTest::TearDownTestSuite() {
    desktop_.reset();
}

void DesktopTest::SetUp() {
    ASSERT_EQ(desktop_->Problem(), "");
    // Widgets drawn at rest, so that a screenshot never catches one changing.
    std::filesystem::create_directories(folder.File(".config/gtk-3.0"));
    WriteWholeFile(folder.File(".config/gtk-3.0/settings.ini"),
                   "[Settings]\ngtk-enable-animations=0\n");
    WriteWholeFile(folder.File("demo.pb"),
                   "Procedure Demo()\n  Debug \"Hello\"\nEndProcedure\n\nDemo()\n");
}

std::unique_ptr<ChildProcess> DesktopTest::StartProgram(
    const std::vector<std::string>& parameters,
    const std::map<std::string, std::string>& variables) const {
    std::vector<std::string> arguments{LW_BINARY_DIR "/listwright"};
    arguments.insert(arguments.end(), parameters.begin(), parameters.end());
    std::map<std::string, std::string> environment =
        ProgramEnvironment(folder.Path(), desktop_->Display());
    for (const auto& [name, value] : variables) {
        environment[name] = value;
    }
    auto program = std::make_unique<ChildProcess>(arguments, folder.Path(), environment,
                                                  folder.File("stderr.txt"));
    EXPECT_TRUE(program->Started());
    return program;
}

std::vector<std::string> DesktopTest::DialogRecord() const {
    std::istringstream record(ReadWholeFile(folder.File("dialogs.txt")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);) {
        lines.push_back(line);
    }
    return lines;
}

void DesktopTest::SaveScreenshot(const std::string& name) const {
    const std::string folderPath = LW_BINARY_DIR "/test-screenshots";
    std::filesystem::create_directories(folderPath);
    EXPECT_TRUE(desktop_->SaveScreenshot(folderPath + "/" + name + ".png"));
}

}  // namespace lw::test
