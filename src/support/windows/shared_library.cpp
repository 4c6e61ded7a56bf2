#include "support/shared_library.h"

#include <windows.h>

#include "support/windows/wide_text.h"

namespace lw {

void* LibraryFunction(const std::string& libraryPath, const char* name) {
    // The library's own folder is searched for what it needs, never the
    // current folder.
    const HMODULE library = LoadLibraryExW(WideFromUtf8(libraryPath).c_str(), nullptr,
                                           LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        return nullptr;
    }
    const FARPROC function = GetProcAddress(library, name);
    if (function == nullptr) {
        FreeLibrary(library);
        return nullptr;
    }
    return reinterpret_cast<void*>(function);
}

}  // namespace lw
