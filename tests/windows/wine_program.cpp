/*
 * Helpers for running the Windows build under Wine from Linux tests. SetUp copies the bundled
 * sample and preferences into the test's folder. Run starts the program there and reads back its
 * standard error from a scratch file. PdfOf turns a PostScript file left in the folder into a PDF
 * in scratch.
 */
#include "wine_program.h"

#include <cmath>

namespace lw::test {

std::string WindowsPath(const std::string& path) {
    // Drive Z: is the root, so "/tmp/a" becomes "Z:\tmp\a".
    std::string windows = "Z:" + path;
    for (char& c : windows) {
        if (c == '/') {
            c = '\\';
        }
    }
    return windows;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

int RunUnderWine(const std::string& program, const std::string& arguments,
                 const std::string& folder, const std::string& variables,
                 const std::string& errorFile) {
    // `arguments` and `variables` go in unquoted, as ready shell words.
    return RunCommand("cd " + ShellQuoted(folder) +
                      " && env -u PB_TOOL_Preferences -u PB_TOOL_IDE " + variables + " timeout " +
                      std::to_string(kRunTimeoutSeconds) + " bash " + ShellQuoted(kWineRun) + " " +
                      ShellQuoted(LW_WINE_PREFIX) + " " + ShellQuoted(program) + " " + arguments +
                      " 2>" + ShellQuoted(errorFile))
        .exitCode;
}

int DevicePixels(double points) {
    // At 72 points per inch, 12 points gives 100 pixels, kBorder.
    return static_cast<int>(std::lround(points * 600.0 / 72.0));
}

void WineProgramTest::SetUp() {
    WriteWholeFile(folder.File("sample.pb"),
                   ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/sample.pb"));
    WriteWholeFile(folder.File("PureBasic.prefs"),
                   ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/PureBasic.prefs"));
}

WineRunResult WineProgramTest::Run(const std::string& arguments,
                                   const std::string& variables) const {
    WineRunResult result;
    const std::string errors = scratch.File("stderr");
    result.exitCode = RunUnderWine(kProgramExe, arguments, folder.Path(), variables, errors);
    result.errorOutput = ReadWholeFile(errors);
    return result;
}

std::string WineProgramTest::PdfOf(const std::string& postScriptName) const {
    const std::string pdf = scratch.File(postScriptName + ".pdf");
    // A failing ps2pdf fails the test, naming the file, but the path is still returned.
    EXPECT_EQ(RunCommand("ps2pdf " + ShellQuoted(folder.File(postScriptName)) + " " +
                         ShellQuoted(pdf))
                  .exitCode,
              0)
        << postScriptName;
    return pdf;
}

}  // namespace lw::test
