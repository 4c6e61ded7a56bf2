// Running the listwright program itself in a folder of the test's own, with
// the bundled sample and its preferences copied there.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "harness/poppler.h"

namespace lw::test {

struct ProgramResult {
    int exitCode = -1;
    std::string errorOutput;
};

// What the run shows when a step of the job fails.
inline std::string Message(const std::string& text) {
    return "Listwright v1.0 (Beta 2): " + text + "\n";
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Others (the scheduler's filters, an unprivileged user) read here too.
        chmod(folder.Path().c_str(), 0755);
        WriteWholeFile(folder.File("sample.pb"),
                       ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/sample.pb"));
        WriteWholeFile(folder.File("PureBasic.prefs"),
                       ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/PureBasic.prefs"));
        // The paper, and no preferences but those in the folder; whatever the
        // program keeps in its home goes elsewhere.
        setenv("PAPERSIZE", "a4", 1);
        setenv("HOME", logs.Path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("PB_TOOL_Preferences");
    }

    // Runs `listwright arguments` in the folder; `prefix` goes before the
    // program on the shell's command line (variables, a wrapper). `program`
    // is the build's own unless another is named.
    ProgramResult Run(const std::string& arguments, const std::string& prefix = "",
                      const std::string& program = LW_BINARY_DIR "/listwright") const {
        const std::string errors = logs.File("stderr");
        ProgramResult result;
        result.exitCode = RunCommand("cd '" + folder.Path() + "' && " + prefix + " '" + program +
                                     "' " + arguments + " 2>'" + errors + "'")
                              .exitCode;
        result.errorOutput = ReadWholeFile(errors);
        return result;
    }

    TemporaryFolder folder;
    TemporaryFolder logs;
};

// The sample as the README prints it.
constexpr char kSampleArguments[] =
    "sample.pb CURSOR=62 PAGEBREAKS=1 MAGNIFICATION=6.25 COLORMODE=IDE";

}  // namespace lw::test
