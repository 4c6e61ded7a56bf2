#include "app/program.h"

#include <algorithm>

#include "app/print_run.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/source_settings.h"
#include "support/line_reader.h"

namespace lw {

namespace {

bool HasParameter(const std::vector<std::string>& parameters,
                  std::initializer_list<std::string_view> names) {
    return std::any_of(parameters.begin(), parameters.end(), [&](const std::string& parameter) {
        return std::find(names.begin(), names.end(), parameter) != names.end();
    });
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
    PrintContext context{run, prefs, options, source, surface};
    context.preferencesPath = prefsPath;
    const RunOutcome outcome = PrintSource(options.fileName, context, highlighter);

    if (outcome == RunOutcome::Failed && options.fileName.empty()) {
        errors << "Usage: listwright FILE [KEY=VALUE ...]; listwright --help for more\n";
    }
    surface.ReleaseFonts();
    CloseAllReaders();
    return outcome == RunOutcome::Failed ? 1 : 0;
}

}  // namespace lw
