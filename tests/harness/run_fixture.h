// Runs the print run on a recording surface with a scripted highlighter, a
// fixed clock and a source file written into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/print_run.h"
#include "print/recording_surface.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/run_state.h"
#include "settings/source_settings.h"

namespace lw::test {

// Splits a line into runs of spaces and runs of other bytes. A word's type
// comes from the table (0 when absent); a word beginning with ';' starts a
// comment token that runs to the end of the line.
void ScriptedHighlighter(const char* text, int length, TokenCallback callback, int mode);
// Delivers the whole line as one token of the type set in `wholeLineType`.
void WholeLineHighlighter(const char* text, int length, TokenCallback callback, int mode);
// Delivers no token at all.
void SilentHighlighter(const char* text, int length, TokenCallback callback, int mode);

inline std::map<std::string, int> wordTypes;
inline int wholeLineType = 0;

DateValue FixedClock();  // 2026-12-06 02:05:09

class RunFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `content` as the source file and returns its path.
    std::string WriteSource(const std::string& content, const std::string& name = "demo.pb");
    // Runs PrintSource on `path` (the last source written when empty).
    RunOutcome Print(HighlighterFunction highlighter = ScriptedHighlighter);
    // "x y text" of every DrawTextAt on `page`, colour included when `withColour`.
    std::vector<std::string> Texts(int32_t page, bool withColour = false) const;
    // Texts of the rows of `page`: title row and footer left out.
    std::vector<std::string> RowTexts(int32_t page, bool withColour = false) const;
    // The lines of `page` (0: all) that begin with `operation`.
    std::vector<std::string> Only(const std::string& operation, int32_t page = 0) const;

    std::string folder;
    std::string sourcePath;
    RecordingConfig config;  // 1000 x 900, normal 10 x 20, bold 12 x 20
    RunState run;            // as the command line leaves it: margins -1 unless a test sets them
    RunState finalRun;       // as the last Print left it
    Options options;
    EditorPrefs prefs;
    SourceSettings source;
    std::string preferencesPath;  // the IDE's preferences file in use; empty: none
    std::unique_ptr<RecordingSurface> surface;
};

// `count` lines "Lnnn" (n from 1), each ended by LF.
std::string NumberedLines(int count);

}  // namespace lw::test
