// Running the Windows program, listwright.exe, under Wine from tests built for
// Linux, so that what it prints is read back with the Linux tools (ghostscript,
// poppler) and its dialogs are driven on a virtual desktop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness/poppler.h"

namespace lw::test {

// The Windows build: listwright.exe, the test helpers beside it, and the
// stand-in for the IDE's highlighter library in ide-highlighter/.
inline const std::string kWindowsBuild = LW_WINDOWS_BUILD;
inline const std::string kProgramExe = kWindowsBuild + "/listwright.exe";
inline const std::string kIdeHighlighterDll =
    kWindowsBuild + "/ide-highlighter/SyntaxHilighting.dll";
// Runs a Windows program in a test prefix: tests/windows/wine-run.
inline const std::string kWineRun = LW_SOURCE_DIR "/tests/windows/wine-run";

// Generous: a run under Wine that takes this long has hung.
constexpr int kRunTimeoutSeconds = 120;

// The test prefix's printer (tests/windows/listwright-test.ppd): A4 at 600
// pixels per inch, printable from 12 to 583.36 points across and from 12 to
// 830 points down. Rendered at 600 pixels per inch, a device pixel (x, y) is the
// page's pixel (kBorder + x, kBorder + y).
constexpr int kBorder = 100;
constexpr int kPrintableWidth = 4761;
constexpr int kPrintableHeight = 6816;

// The same path as Windows programs in the prefix name it (drive Z: is /).
std::string WindowsPath(const std::string& path);

// A shell word: `text` in single quotes.
std::string ShellQuoted(const std::string& text);

// The message line of a failure, as standard error has it.
inline std::string Message(const std::string& text) {
    return "Listwright v1.0 (Beta 2): " + text;
}

struct WineRunResult {
    int exitCode = -1;
    std::string errorOutput;
};

// Runs `program` (a Windows program) with `arguments` (shell words) under
// Wine in the test prefix, in `folder`, without a display, with `variables`
// ("NAME=value" shell words) added to the environment; standard error goes
// to the file `errorFile`. Nothing of the IDE's set-up (PB_TOOL_*) is passed
// on but what `variables` sets.
int RunUnderWine(const std::string& program, const std::string& arguments,
                 const std::string& folder, const std::string& variables,
                 const std::string& errorFile);

// The page's pixels at the printer's 600 pixels per inch from its points.
int DevicePixels(double points);

// The program in a folder of the test's own that holds the bundled sample and
// its preferences.
class WineProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Runs `listwright.exe arguments` in the folder.
    WineRunResult Run(const std::string& arguments, const std::string& variables = "") const;
    // The PDF that ghostscript makes of a PostScript file of the folder; it
    // lies in another folder, so that the folder keeps only what the run left.
    std::string PdfOf(const std::string& postScriptName) const;

    TemporaryFolder folder;
    TemporaryFolder scratch;
};

// The sample as the README prints it.
constexpr char kSampleArguments[] =
    "sample.pb CURSOR=62 PAGEBREAKS=1 MAGNIFICATION=6.25 COLORMODE=IDE";

}  // namespace lw::test
