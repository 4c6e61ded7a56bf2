/*
 * Works out the absolute paths where the IDE's highlighter library may lie, one beside each of two
 * programs, and `ChooseHighlighter` then tries them in that order through the given loader. It
 * falls back to the given highlighter when no path yields an export.
 */
#include "app/ide_highlighter.h"

#include <cctype>
#include <string_view>

#include "support/text.h"

namespace lw {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A drive with its root ("C:\") or a network path ("\\server\share").
bool IsAbsolutePath(std::string_view path) {
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                       path[1] == ':' && IsSeparator(path[2]);
    // Two leading separators of either kind count as a network path, so "\/x" passes too.
    const bool network = path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]);
    return drive || network;
}

// The library's path in the folder of `program`, or nothing.
std::string LibraryBeside(std::string_view program) {
    const std::string_view folder = FolderPart(program);
    if (folder.empty() || !IsAbsolutePath(program)) {
        return "";
    }
    return std::string(folder) + kIdeHighlighterLibrary;
}

}  // namespace

std::vector<std::string> IdeHighlighterPaths(const std::string& ideProgram,
                                             const std::string& ownProgram) {
    std::vector<std::string> paths;
    for (const std::string& program : {ideProgram, ownProgram}) {
        const std::string path = LibraryBeside(program);
        // Only the front entry is compared, which suffices for two programs: both in "C:\PB\" give
        // one path, not two.
        if (!path.empty() && (paths.empty() || paths.front() != path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

HighlighterFunction ChooseHighlighter(const std::vector<std::string>& libraryPaths,
                                      LibraryFunctionLoader load,
                                      HighlighterFunction ownHighlighter) {
    for (const std::string& path : libraryPaths) {
        // The first library that exports the name wins, so the IDE's folder takes precedence over
        // this program's.
        if (void* function = load(path, "SyntaxHighlight")) {
            return reinterpret_cast<HighlighterFunction>(function);
        }
    }
    return ownHighlighter;
}

}  // namespace lw
