#include "print/linux_devices/desktop/desktop_session.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "print/linux_devices/fonts/graphics_libraries.h"

namespace lw::desktop {

namespace {

struct Desktop {
    const desktop::DesktopDialogs* dialogs = nullptr;
    std::string whyNot;
};

std::string ProgramFolder() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    const std::string program(path.data(), length > 0 ? static_cast<size_t>(length) : 0);
    return program.substr(0, program.rfind('/') + 1);
}

// Beside the program in its build folder; in lib/listwright/ beside bin/
// once installed.
std::string ModulePath() {
    const std::string folder = ProgramFolder();
    const std::string besideProgram = folder + desktop::kModuleFileName;
    if (access(besideProgram.c_str(), F_OK) == 0) {
        return besideProgram;
    }
    return folder + "../lib/listwright/" + desktop::kModuleFileName;
}

Desktop StartDesktop() {
    const std::string modulePath = ModulePath();
    // Never unloaded: GTK cannot be.
    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        return {nullptr, "the desktop module cannot be loaded: " + std::string(dlerror())};
    }
    const auto entryPoint =
        reinterpret_cast<desktop::EntryPoint>(dlsym(module, desktop::kEntryPointName));
    if (entryPoint == nullptr) {
        return {nullptr, "the desktop module has no entry point: " + modulePath};
    }
    const desktop::DesktopDialogs* dialogs = entryPoint();
    std::string whyNot = dialogs->openDisplay();
    if (!whyNot.empty()) {
        return {nullptr, whyNot};
    }
    // GTK on a display draws with cairo and finds fonts with fontconfig, and
    // keeps their caches until the process ends: they must not be dropped
    // before then.
    [[maybe_unused]] static const fonts::GraphicsLibrariesInUse* const gtkUsesGraphicsLibraries =
        new fonts::GraphicsLibrariesInUse();
    return {dialogs, ""};
}

}  // namespace

const desktop::DesktopDialogs* OpenDesktop(std::string& whyNot) {
    static const Desktop desktop = StartDesktop();
    whyNot = desktop.whyNot;
    return desktop.dialogs;
}

}  // namespace lw::desktop
