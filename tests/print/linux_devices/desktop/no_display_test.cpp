// Without a display the dialogs cannot be shown: a failure is only its line
// on standard error, and the print dialog's absence is one line saying why.
// Printing without a dialog never starts GTK, display or not.
#include <gmock/gmock.h>

#include "print/linux_devices/desktop/desktop_test.h"

namespace lw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Case {
    const char* name;
    std::string display;  // empty: no DISPLAY at all
    std::vector<std::string> parameters;
    int exitCode;
    std::string errorOutput;
};

void PrintTo(const Case& test, std::ostream* out) {
    *out << test.name;
}

class NoDisplayTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { WriteWholeFile(folder.File("demo.pb"), "Debug 1\n"); }

    TemporaryFolder folder;
};

TEST_P(NoDisplayTest, SaysOnStandardErrorAlone) {
    const Case& test = GetParam();
    std::vector<std::string> arguments{LW_BINARY_DIR "/listwright"};
    arguments.insert(arguments.end(), test.parameters.begin(), test.parameters.end());
    ChildProcess program(arguments, folder.Path(), ProgramEnvironment(folder.Path(), test.display),
                         folder.File("stderr.txt"));
    EXPECT_EQ(program.WaitForExit(kPatience), test.exitCode);
    EXPECT_EQ(ReadWholeFile(folder.File("stderr.txt")), test.errorOutput);
    EXPECT_EQ(ReadWholeFile(folder.File("dialogs.txt")), "") << "no window was shown";
}

// A display that no X server serves.
constexpr char kDeadDisplay[] = ":65000";

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplayTest,
    ::testing::Values(
        Case{"failure_without_display",
             "",
             {"missing.pb"},
             1,
             "Listwright v1.0 (Beta 2): ReadFile(\"missing.pb\") failed ! (No such file or "
             "directory)\n"},
        Case{"failure_on_a_display_that_cannot_be_opened",
             kDeadDisplay,
             {"missing.pb"},
             1,
             "Listwright v1.0 (Beta 2): ReadFile(\"missing.pb\") failed ! (No such file or "
             "directory)\n"},
        // Nothing printed because no dialog can be shown is a failure.
        Case{"print_dialog_without_display",
             "",
             {"demo.pb", "REQUESTER=1"},
             1,
             "Listwright v1.0 (Beta 2): ChoosePrinter() failed ! (the print dialog cannot be "
             "shown: no display: neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
        Case{"print_dialog_on_a_display_that_cannot_be_opened",
             kDeadDisplay,
             {"demo.pb", "REQUESTER=1"},
             1,
             std::string("Listwright v1.0 (Beta 2): ChoosePrinter() failed ! (the print dialog "
                         "cannot be shown: the display cannot be opened (DISPLAY=") +
                 kDeadDisplay + "))\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class WithoutDialogTest : public DesktopTest {};

TEST_F(WithoutDialogTest, PrintingIntoAFileOnTheDesktopLoadsNoGtk) {
    // The dynamic loader names every library it loads.
    auto program = StartProgram({"demo.pb", "OUTPUT=listing.pdf"}, {{"LD_DEBUG", "files"}});
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    EXPECT_EQ(PdfInfoValue(folder.File("listing.pdf"), "Pages"), "1");
    EXPECT_THAT(ErrorOutput(), HasSubstr("file=libcairo"));
    EXPECT_THAT(ErrorOutput(), Not(HasSubstr("libgtk")));
    EXPECT_THAT(ErrorOutput(), Not(HasSubstr("listwright-gtk.so")));
}

}  // namespace
}  // namespace lw::test
