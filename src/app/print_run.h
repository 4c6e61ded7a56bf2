// The print run: opens the source, takes the printer, makes the fonts, begins
// the job and prints the file line by line and page by page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "highlight/syntax_highlight.h"
#include "render/print_context.h"

namespace lw {

// The title of every message the run shows.
inline constexpr char kMessageTitle[] = "Listwright v1.0 (Beta 2)";

enum class RunOutcome {
    Finished,   // the job was printed
    Cancelled,  // the user cancelled the print dialog
    Failed,     // a message told the user what went wrong
};

// The file part of the path without its extension.
std::string JobName(std::string_view path);
// EditorFontSize x magnification, rounded half to even.
int32_t PrintingFontSize(int32_t editorFontSize, float magnification);

RunOutcome PrintSource(const std::string& path, PrintContext& context,
                       HighlighterFunction highlighter);

}  // namespace lw
