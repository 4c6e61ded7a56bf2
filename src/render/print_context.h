// Everything that page framing and row rendering read and move: the run's
// record, the settings, the surface drawn on and the file being printed.
#pragma once

#include <string>
#include <type_traits>

#include "print/print_surface.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/run_state.h"
#include "settings/source_settings.h"
#include "support/date_format.h"
#include "support/line_reader.h"

namespace lw {

class ListingNavigation;

// The run's record holds the surface's font handles as plain integers of the same type.
static_assert(std::is_same_v<decltype(RunState::normalFont), FontHandle> &&
              std::is_same_v<decltype(RunState::boldFont), FontHandle>);

struct PrintContext {
    RunState& run;
    const EditorPrefs& prefs;
    const Options& options;
    const SourceSettings& source;
    PrintSurface& surface;
    // The clock of the footer's date; tests set their own.
    DateValue (*currentDate)() = CurrentDate;
    // The file being printed: every page start asks its length anew.
    ReaderHandle sourceFile = 0;
    // How the bytes of the file's lines are read, decided once for the file.
    TextEncoding sourceEncoding = TextEncoding::Utf8;
    // Told of every printed line and token when the document can be
    // navigated; null otherwise.
    ListingNavigation* navigation = nullptr;
    // The IDE's preferences file in use: the job is never written into it.
    std::string preferencesPath{};
};

}  // namespace lw
