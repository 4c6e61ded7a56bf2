// The print run: opens the source, takes the printer, makes the fonts, begins
// the job and prints the file line by line and page by page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/syntax_highlight.h"
#include "render/print_context.h"

namespace lw {

// The title of every message the run shows.
inline constexpr char kMessageTitle[] = "Listwright v1.0 (Beta 2)";

enum class RunOutcome {
    Finished,    // the job was printed
    Cancelled,   // the user cancelled the print dialog
    Failed,      // a message told the user what went wrong
    Incomplete,  // the job was printed without some of what was asked, as a message told
};

// The file part of the path without its extension.
std::string JobName(std::string_view path);
// EditorFontSize x magnification, rounded half to even.
int32_t PrintingFontSize(int32_t editorFontSize, float magnification);

RunOutcome PrintSource(const std::string& path, PrintContext& context,
                       HighlighterFunction highlighter);

// The steps of every run, a book's too.

// Takes the printer, the dialog's or the default one, and refuses an output
// file that is one of the files the run reads (`pathsRead`, the preferences
// besides): none when the run goes on, else how it ends (a message told why).
std::optional<RunOutcome> TakePrinter(PrintContext& context,
                                      const std::vector<std::string>& pathsRead);
// Makes the fonts, begins the job named `jobName` and drawing on its first
// page, and fills the run's record for it: false after a message told why not.
bool BeginJob(PrintContext& context, const std::string& jobName);
// Prints the lines of the file open as context.sourceFile, from the top of
// the page begun.
void PrintLines(PrintContext& context, HighlighterFunction highlighter);
// Ends drawing and the job.
RunOutcome FinishJob(PrintContext& context);

}  // namespace lw
