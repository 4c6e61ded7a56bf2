#include "app/program.h"

#include <algorithm>
#include <new>
#include <optional>

#include "app/book_run.h"
#include "app/print_run.h"
#include "project/listed_files.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/parameter_check.h"
#include "settings/source_settings.h"
#include "support/file_identity.h"
#include "support/line_reader.h"
#include "support/standard_input_copy.h"

namespace lw {

namespace {

constexpr char kStandardInputName[] = "-";
constexpr char kOutOfMemoryText[] = "PrintSource() failed !";
constexpr char kOutOfMemoryReason[] = "out of memory";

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

    // Parameters that were not understood are named; one that asked for a
    // destination stops the run before anything is printed.
    bool refused = false;
    for (const ParameterProblem& problem : CheckCommandLine(parameters)) {
        errors << "listwright: " << problem.message << "\n";
        refused = refused || problem.refusesRun;
    }
    if (refused) {
        return 1;
    }

    RunState run;
    Options options;
    EditorPrefs prefs;
    SourceSettings source;
    PrintSurface* surface = nullptr;
    RunOutcome outcome = RunOutcome::Failed;
    std::optional<StandardInputCopy> standardInput;
    // Memory that cannot be had ends the run as any other failure does: the
    // stack unwinds, so the job's unfinished file goes with its surface.
    try {
        const std::string prefsPath = PreferencesPath();
        LoadEditorPrefs(prefsPath, prefs);
        ParseCommandLine(parameters, options, run, prefs);
        // A project file, or a folder that stands for one, prints as a book;
        // a path named as a source is one, whatever lies there.
        const bool book = IsProjectPath(options.fileName) ||
                          (PathSize(options.fileName) == -2 && !IsSourcePath(options.fileName));
        // "-" is the source read from standard input, titled "stdin".
        std::string sourcePath = options.fileName;
        if (book) {
            if (options.selectionFirst != options.selectionLast) {
                errors << "listwright: SELECTION ignored: a project's files print whole\n";
            }
        } else {
            if (options.fileName == kStandardInputName) {
                standardInput.emplace();
                sourcePath = standardInput->Path();
                options.fileName = "stdin";
            }
            ReadSourceSettings(sourcePath, source);
            if (!options.cursorFile.empty() && !NamesSameFile(options.cursorFile, sourcePath)) {
                options.cursorLine = 0;  // the cursor lies in another file
            }
        }

        surface = &surfaceFor(PrintDestination{options.outputPath, options.printerName});
        PrintContext context{run, prefs, options, source, *surface};
        context.preferencesPath = prefsPath;
        if (book) {
            outcome = PrintBook(sourcePath, context, highlighter);
        } else if (standardInput && sourcePath.empty()) {
            surface->ShowMessage(kMessageTitle, "ReadFile(\"-\") failed !",
                                 standardInput->FailureReason());
        } else {
            outcome = PrintSource(sourcePath, context, highlighter);
        }
    } catch (const std::bad_alloc&) {
        CloseAllReaders();  // what they buffered is memory for the message
        if (surface != nullptr) {
            surface->ShowMessage(kMessageTitle, kOutOfMemoryText, kOutOfMemoryReason);
        } else {
            errors << kMessageTitle << ": " << kOutOfMemoryText << " (" << kOutOfMemoryReason
                   << ")\n";
        }
        outcome = RunOutcome::Failed;
    }

    if (outcome == RunOutcome::Failed && options.fileName.empty()) {
        errors << "Usage: listwright FILE [KEY=VALUE ...]; listwright --help for more\n";
    }
    if (surface != nullptr) {
        surface->ReleaseFonts();
    }
    CloseAllReaders();
    return outcome == RunOutcome::Failed || outcome == RunOutcome::Incomplete ? 1 : 0;
}

}  // namespace lw
