// Turning the command-line parameters into options, margins and colour overrides.
#include "settings/options.h"
#include "support/paper_contrast.h"
#include "support/text.h"

namespace lw {

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;

// The low 32 bits of field `n` of a value split at the lower-case "x".
int32_t FieldValue(std::string_view value, int64_t n) {
    return static_cast<int32_t>(ParseInteger(Field(value, n, "x")));
}

// A leading and a trailing double quote are removed independently of each other.
std::string WithoutEnclosingQuotes(std::string value) {
    if (!value.empty() && value.front() == '"') {
        value.erase(0, 1);
    }
    if (!value.empty() && value.back() == '"') {
        value.pop_back();
    }
    return value;
}

// The mode in any letter case, as the keys are.
void ApplyColorMode(std::string_view value, EditorPrefs& prefs) {
    const std::string mode = UpperCase(value);
    const bool onWhite = mode == "IDEONWHITE";
    const bool blackOnWhite = mode == "BLACKONWHITE";
    if (onWhite || blackOnWhite) {
        prefs.BackgroundColor = kWhite;
        prefs.ProcedureBackColor = kWhite;
        prefs.LineNumberBackColor = kWhite;
    }
    if (onWhite) {
        // A dark scheme's light text would be faint on white, and its dark
        // cursor line a black bar: text too light is darkened until it reads
        // (3:1), a band that dark becomes a pale tint. A light scheme's
        // colours are all left as they are. (The procedure band is white
        // already.)
        prefs.LineNumberColor = ReadableOnWhite(prefs.LineNumberColor);
        for (int32_t& colour : prefs.tokenColors) {
            colour = ReadableOnWhite(colour);
        }
        prefs.CurrentLineColor = PaleBandOnWhite(prefs.CurrentLineColor);
    }
    if (blackOnWhite) {
        prefs.CurrentLineColor = kWhite;
        prefs.LineNumberColor = kBlack;
        prefs.tokenColors.fill(kBlack);
    }
}

void ApplyParameter(const std::string& parameter, Options& options, RunState& run,
                    EditorPrefs& prefs) {
    const std::string key = UpperCase(Field(parameter, 1, "="));
    const std::string value = WithoutEnclosingQuotes(Field(parameter, 2, "="));
    if (key.empty()) {
        return;
    }
    if (key == "COLORMODE") {
        ApplyColorMode(value, prefs);
    } else if (key == "CURSOR") {
        // A file's path may hold ":" itself (C:\src\main.pb:12), the line never.
        const size_t fileEnd = value.rfind(':');
        if (fileEnd != std::string::npos) {
            options.cursorFile = value.substr(0, fileEnd);
        }
        options.cursorLine =
            FieldValue(fileEnd == std::string::npos ? value : value.substr(fileEnd + 1), 1);
    } else if (key == "MAGNIFICATION") {
        options.magnification = ParseFloat(value);
    } else if (key == "MARGINS") {
        run.marginLeft = FieldValue(value, 1);
        run.marginRight = FieldValue(value, 2);
        run.marginTop = FieldValue(value, 3);
        run.marginBottom = FieldValue(value, 4);
    } else if (key == "PAGEBREAKS") {
        if (ParseInteger(value) == 1) {
            options.pageBreaks = 1;
        }
    } else if (key == "REQUESTER") {
        if (ParseInteger(value) == 1) {
            options.useRequester = 1;
        }
    } else if (key == "SELECTION") {
        options.selectionFirst = FieldValue(value, 1);
        options.selectionLast = FieldValue(value, 3);
    } else if (key == "OUTPUT") {
        options.outputPath = value;
    } else if (key == "PRINTER") {
        options.printerName = value;
    } else if (key == "TAGS") {
        options.tagged = value != "0";
    } else if (options.fileName.empty()) {
        options.fileName = parameter;
    }
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& parameters, Options& options, RunState& run,
                      EditorPrefs& prefs) {
    run.marginLeft = -1;
    run.marginRight = -1;
    run.marginTop = -1;
    run.marginBottom = -1;
    for (int32_t index = 0; index < kParametersRead; ++index) {
        ApplyParameter(CommandLineParameter(parameters, index), options, run, prefs);
    }
}

}  // namespace lw
