// Settings from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/editor_prefs.h"
#include "settings/run_state.h"

namespace lw {

// Only the first ten parameters are read, as the IDE expects; an eleventh
// never is.
constexpr int32_t kParametersRead = 10;

struct Options {
    int32_t cursorLine = 0;
    // The file the cursor line lies in, when CURSOR names one ("file:line"):
    // the line is the cursor line of that file only.
    std::string cursorFile;
    std::string fileName;
    float magnification = 0.0f;  // 0.0 when not given: there is no default of 1.0
    int32_t pageBreaks = 0;
    int32_t useRequester = 0;
    int32_t selectionFirst = 0;
    int32_t selectionLast = 0;
    std::string outputPath;   // OUTPUT=: print into this file instead of on a printer
    std::string printerName;  // PRINTER=: this CUPS destination instead of the default
    bool tagged = true;       // TAGS=0: a PDF without tags
};

// Parameter `index` (from 0, after the program path) of a whole command line,
// split at spaces with double quotes grouping; the empty text past the last.
std::string CommandLineParameter(std::string_view commandLine, int32_t index);
// Parameter `index` of parameters that arrive already split (argv without argv[0]).
std::string CommandLineParameter(const std::vector<std::string>& parameters, int32_t index);

// Reads parameters 0 to 9: fills `options`, the four margins of `run`, and
// applies COLORMODE to `prefs`.
void ParseCommandLine(const std::vector<std::string>& parameters, Options& options, RunState& run,
                      EditorPrefs& prefs);

// The text that --help prints.
std::string UsageText();

}  // namespace lw
