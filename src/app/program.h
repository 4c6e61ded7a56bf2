// The program from start to end: start-up order, the print run, shut-down,
// and the exit status.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "highlight/syntax_highlight.h"
#include "print/platform_surface.h"

namespace lw {

// Gives the surface to print on once the destination is known; the caller
// owns it, so that it outlives the run.
using SurfaceProvider = std::function<PrintSurface&(const PrintDestination& destination)>;

// `parameters` are the command line's parameters after the program path;
// --help and --version print to `out`, and a run that was given no file at
// all tells how to give one on `errors`. Gives 0 after a finished job, a
// cancelled print dialog, --help or --version, and 1 after any failure message
// (a book that left out a file its project lists included).
int RunProgram(const std::vector<std::string>& parameters, const SurfaceProvider& surfaceFor,
               HighlighterFunction highlighter, std::ostream& out, std::ostream& errors);

}  // namespace lw
