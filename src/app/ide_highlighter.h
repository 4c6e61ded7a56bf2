// The PureBasic IDE's own highlighter library, when it can be found, prints
// exactly as the IDE colours; our own highlighter stands in for it otherwise.
#pragma once

#include <string>
#include <vector>

#include "highlight/syntax_highlight.h"

namespace lw {

inline constexpr char kIdeHighlighterLibrary[] = "SyntaxHilighting.dll";

// Where the IDE's library may lie: in the folder of the IDE's program (the IDE
// names it in PB_TOOL_IDE for its tools), then in this program's folder. Only
// absolute paths: a library is never taken from the current folder.
std::vector<std::string> IdeHighlighterPaths(const std::string& ideProgram,
                                             const std::string& ownProgram);

// Loads the library at that full path and gives the address of its export
// `name`; nullptr when either is missing.
using LibraryFunctionLoader = void* (*)(const std::string& libraryPath, const char* name);

// SyntaxHighlight of the first library that exports it, else `ownHighlighter`.
HighlighterFunction ChooseHighlighter(const std::vector<std::string>& libraryPaths,
                                      LibraryFunctionLoader load,
                                      HighlighterFunction ownHighlighter);

}  // namespace lw
