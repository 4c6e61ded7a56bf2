// A whole command line as the process would receive it, split by the command
// line tokenizer and parsed into options, margins and colours. The parameters
// must stand in the line in order, and the parsed options must come from them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/run_state.h"

namespace {

using lw::fuzz::Check;

// More than ParseCommandLine reads, so that the ones it ignores are split too.
constexpr int32_t kParametersSplit = 16;

bool IsParameterValue(const std::vector<std::string>& parameters, std::string_view value) {
    for (const std::string& parameter : parameters) {
        if (parameter.find(value) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> parameters;
    size_t searchFrom = 0;
    for (int32_t index = 0; index < kParametersSplit; ++index) {
        std::string parameter = lw::CommandLineParameter(line, index);
        // A quoted parameter holds no quote; any other holds no space.
        Check(parameter.find(' ') == std::string::npos || parameter.find('"') == std::string::npos,
              "no parameter holds both a space and a quote");
        const size_t found = line.find(parameter, searchFrom);
        Check(found != std::string_view::npos, "the parameters stand in the line in order");
        searchFrom = found + parameter.size();
        parameters.push_back(std::move(parameter));
    }
    // Every token but the first takes at least one byte and one separator.
    Check(lw::CommandLineParameter(line, static_cast<int32_t>(size / 2)).empty(),
          "no parameter lies past the line");
    Check(lw::CommandLineParameter(line, std::numeric_limits<int32_t>::max()).empty() &&
              lw::CommandLineParameter(line, -1).empty(),
          "indexes outside the line give the empty text");

    lw::Options options;
    lw::RunState run;
    lw::EditorPrefs prefs;
    lw::ParseCommandLine(parameters, options, run, prefs);
    Check(options.pageBreaks == 0 || options.pageBreaks == 1, "PAGEBREAKS is a switch");
    Check(options.useRequester == 0 || options.useRequester == 1, "REQUESTER is a switch");
    Check(!std::isnan(options.magnification), "MAGNIFICATION is a number");
    Check(options.fileName.empty() || IsParameterValue(parameters, options.fileName),
          "the file name is a parameter");
    Check(IsParameterValue(parameters, options.outputPath) &&
              IsParameterValue(parameters, options.printerName),
          "OUTPUT and PRINTER come from parameters");
    return 0;
}
