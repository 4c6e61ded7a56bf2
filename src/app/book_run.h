// A PureBasic project printed as one book: a contents page, then each of the
// project's sources as the print run prints that file alone, each from a new
// page, the pages counted through the whole book, as one job named after the
// project.
#pragma once

#include <string>

#include "app/print_run.h"

namespace lw {

// `project` is the project file, or a folder that stands for one. The
// context's options are the book's; each file gets its own settings lines.
RunOutcome PrintBook(const std::string& project, PrintContext& context,
                     HighlighterFunction highlighter);

}  // namespace lw
