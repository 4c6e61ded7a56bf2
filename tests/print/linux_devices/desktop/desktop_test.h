// Tests that run the program on the virtual desktop: its dialogs appear there,
// are driven with keys as a user would, and leave a screenshot under
// LW_BINARY_DIR/test-screenshots for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/poppler.h"
#include "harness/virtual_desktop.h"

namespace lw::test {

using namespace std::chrono_literals;

// Generous, for the sanitizer build: GTK starts slowly under it.
constexpr auto kPatience = 30s;

constexpr char kMessageBoxTitle[] = "^Listwright v1\\.0 \\(Beta 2\\)$";
constexpr char kPrintDialogTitle[] = "^Print$";

// The program's environment on the test's own desktop, in a folder of the
// test's own that holds a small source, demo.pb.
std::map<std::string, std::string> ProgramEnvironment(const std::string& folder,
                                                      const std::string& display);

class DesktopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Starts `listwright parameters` in the folder, with `variables` added to
    // its environment.
    std::unique_ptr<ChildProcess> StartProgram(
        const std::vector<std::string>& parameters,
        const std::map<std::string, std::string>& variables = {}) const;
    std::string ErrorOutput() const { return ReadWholeFile(folder.File("stderr.txt")); }
    // What the program's windows showed, as the dialog recorder wrote it.
    std::vector<std::string> DialogRecord() const;
    // The screen now, as test-screenshots/NAME.png.
    void SaveScreenshot(const std::string& name) const;

    static const VirtualDesktop& Desktop() { return *desktop_; }

    TemporaryFolder folder;

  private:
    static std::unique_ptr<VirtualDesktop> desktop_;
};

}  // namespace lw::test
