// Entry point on Windows: prints one PureBasic source file as the IDE shows it.
// A GUI-subsystem program, so that no console window opens when the IDE
// starts it; messages go to the message box, and to standard error when the
// program was given one.
#include <windows.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ide_highlighter.h"
#include "app/program.h"
#include "settings/options.h"
#include "support/environment.h"
#include "support/shared_library.h"
#include "support/windows/standard_handles.h"
#include "support/windows/wide_text.h"

namespace {

// The whole command line, split as the IDE quotes its tool arguments.
std::vector<std::string> CommandLineParameters() {
    const std::string commandLine = lw::Utf8FromWide(GetCommandLineW());
    std::vector<std::string> parameters;
    for (int32_t index = 0; index < lw::kParametersRead; ++index) {
        parameters.push_back(lw::CommandLineParameter(commandLine, index));
    }
    return parameters;
}

// Where --help and --version go. A GUI program started plainly from a console
// is given no standard output, so it writes to the console of the program
// that started it; the shell does not wait for a GUI program, so the text may
// come after its next prompt.
HANDLE StandardOutputOrParentConsole() {
    if (const HANDLE output = lw::StandardHandle(STD_OUTPUT_HANDLE)) {
        return output;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return nullptr;
    }
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

// This program's own path, for the IDE's highlighter library beside it.
std::string OwnProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return "";
        }
        if (length < path.size()) {
            path.resize(length);
            return lw::Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

// The IDE's own highlighter when its library lies beside the IDE (named by
// PB_TOOL_IDE, which the IDE sets for its tools) or beside this program.
lw::HighlighterFunction Highlighter() {
    return lw::ChooseHighlighter(
        lw::IdeHighlighterPaths(lw::EnvironmentValue("PB_TOOL_IDE"), OwnProgramPath()),
        lw::LibraryFunction, SyntaxHighlight);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::unique_ptr<lw::PrintSurface> surface;
    const auto platformSurface =
        [&surface](const lw::PrintDestination& destination) -> lw::PrintSurface& {
        surface = lw::CreatePlatformSurface(destination);
        return *surface;
    };
    std::ostringstream out;
    std::ostringstream errors;
    const int status =
        lw::RunProgram(CommandLineParameters(), platformSurface, Highlighter(), out, errors);
    if (!out.str().empty()) {
        lw::WriteText(StandardOutputOrParentConsole(), out.str());
    }
    if (!errors.str().empty()) {
        lw::WriteText(lw::StandardHandle(STD_ERROR_HANDLE), errors.str());
    }
    return status;
}
