#include "app/program.h"

#include <algorithm>

#include "app/print_run.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/source_settings.h"
#include "support/file_identity.h"
#include "support/line_reader.h"

namespace lw {

namespace {

bool HasParameter(const std::vector<std::string>& parameters,
                  std::initializer_list<std::string_view> names) {
    return std::any_of(parameters.begin(), parameters.end(), [&](const std::string& parameter) {
        return std::find(names.begin(), names.end(), parameter) != names.end();
    });
}

// Why printing into OUTPUT would destroy a file the run reads, or the empty
// text when it would not.
std::string OutputConflict(const Options& options, const std::string& prefsPath) {
    if (options.outputPath == kStandardOutputPath) {
        return "";
    }
    if (NamesSameFile(options.outputPath, options.fileName)) {
        return "it is the file being printed";
    }
    if (NamesSameFile(options.outputPath, prefsPath)) {
        return "it is the preferences file in use";
    }
    return "";
}

}  // namespace

int RunProgram(const std::vector<std::string>& parameters, const SurfaceProvider& surfaceFor,
               HighlighterFunction highlighter, std::ostream& out, std::ostream& errors) {
    if (HasParameter(parameters, {"--help", "-h"})) {
        out << UsageText();
        return 0;
    }
    if (HasParameter(parameters, {"--version"})) {
        out << kMessageTitle << "\n";
        return 0;
    }

    RunState run;
    Options options;
    EditorPrefs prefs;
    SourceSettings source;
    const std::string prefsPath = PreferencesPath();
    LoadEditorPrefs(prefsPath, prefs);
    ParseCommandLine(parameters, options, run, prefs);
    ReadSourceSettings(options.fileName, source);

    PrintSurface& surface = surfaceFor(PrintDestination{options.outputPath, options.printerName});
    const std::string conflict = OutputConflict(options, prefsPath);
    if (!conflict.empty()) {
        surface.ShowMessage(kMessageTitle,
                            "OUTPUT(\"" + options.outputPath + "\") refused ! (" + conflict + ")", "");
        return 1;
    }
    PrintContext context{run, prefs, options, source, surface};
    const RunOutcome outcome = PrintSource(options.fileName, context, highlighter);

    if (outcome == RunOutcome::Failed && options.fileName.empty()) {
        errors << "Usage: listwright FILE [KEY=VALUE ...]; listwright --help for more\n";
    }
    surface.ReleaseFonts();
    CloseAllReaders();
    return outcome == RunOutcome::Failed ? 1 : 0;
}

}  // namespace lw
