// Starts a program with a command line exactly as written, as the IDE starts
// its tools, for the tests under Wine (whose own command line quotes every
// argument again):
//
//   run_command_line.exe FILE
//
// takes the whole command line, program first, from FILE (UTF-8), runs it
// with this program's standard handles, waits for it and exits with its exit
// status; 255 when it cannot be started.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_command_line FILE\n");
        return 255;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(),
                                         static_cast<int>(line.size()), nullptr, 0);
    if (line.empty() || size <= 0) {
        std::fprintf(stderr, "run_command_line: no UTF-8 command line in the file\n");
        return 255;
    }
    std::wstring commandLine(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                        commandLine.data(), size);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "run_command_line: cannot start the program (%lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 255;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
