// A failure's message box: its title, text and one OK button; the run waits
// for it and exits with 1 once it is closed.
#include <gmock/gmock.h>

#include "print/linux_devices/desktop/desktop_test.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

struct Failure {
    const char* name;
    std::vector<std::string> parameters;
    std::string text;      // as the box shows it
    std::string reason;    // the box's second line, as it begins
    std::string lineText;  // as standard error has it: the program's bytes
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class MessageBoxTest : public DesktopTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(MessageBoxTest, ShowsTheFailureUntilOkAndTheRunThenExitsWithOne) {
    const Failure& failure = GetParam();
    auto program = StartProgram(failure.parameters);
    const std::string box = Desktop().WaitForWindow(kMessageBoxTitle, kPatience);
    ASSERT_NE(box, "") << ErrorOutput();
    SaveScreenshot(std::string("message-box-") + failure.name);

    EXPECT_TRUE(program->Running()) << "the run goes on before the box is closed";
    // The reason under the text: the IDE's users never see standard error.
    EXPECT_THAT(DialogRecord(),
                ElementsAre("window Listwright v1.0 (Beta 2)", "label " + failure.text,
                            StartsWith("label " + failure.reason), "button _OK"));

    ASSERT_TRUE(Desktop().Focus(box, kPatience));
    Desktop().PressKeys("Return");
    EXPECT_TRUE(Desktop().WaitUntilClosed(box, kPatience));
    EXPECT_EQ(program->WaitForExit(kPatience), 1);
    EXPECT_THAT(ErrorOutput(), HasSubstr("Listwright v1.0 (Beta 2): " + failure.lineText));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MessageBoxTest,
    ::testing::Values(Failure{"missing-file",
                              {"missing.pb"},
                              "ReadFile(\"missing.pb\") failed !",
                              "No such file or directory",
                              "ReadFile(\"missing.pb\") failed ! (No such file or directory)"},
                      // A Windows-1252 path is shown with its characters, not its bytes.
                      Failure{"windows-1252-path",
                              {"caf\xE9.pb"},
                              "ReadFile(\"caf\xC3\xA9.pb\") failed !",
                              "No such file or directory",
                              "ReadFile(\"caf\xE9.pb\") failed ! (No such file or directory)"},
                      // The folder's own CUPS_SERVER names no scheduler.
                      Failure{"no-printer",
                              {"demo.pb"},
                              "DefaultPrinter() failed !",
                              "no print scheduler answers at /",
                              "DefaultPrinter() failed ! (no print scheduler answers at /"}),
    [](const ::testing::TestParamInfo<Failure>& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

// At a terminal the message line has been read there: a box would only hold
// up a script. Started by the IDE, whose users never see standard error, the
// box shows whatever standard error is.
class TerminalMessageTest : public DesktopTest {
  protected:
    // Runs the program on the desktop with standard error on a terminal.
    std::unique_ptr<ChildProcess> StartAtTerminal(const std::string& arguments,
                                                  const std::string& variables = "") const {
        std::map<std::string, std::string> environment =
            ProgramEnvironment(folder.Path(), Desktop().Display());
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{"script", "-qefc",
                                     variables + " '" LW_BINARY_DIR "/listwright' " + arguments,
                                     "/dev/null"},
            folder.Path(), environment, folder.File("stderr.txt"));
    }
};

TEST_F(TerminalMessageTest, AtATerminalTheFailureIsALineAndNoBox) {
    auto program = StartAtTerminal("missing.pb");
    // Nobody closes a box here: the run ends on its own.
    EXPECT_EQ(program->WaitForExit(kPatience), 1);
    EXPECT_THAT(DialogRecord(), IsEmpty());
}

TEST_F(TerminalMessageTest, StartedByTheIdeTheBoxShowsAtATerminalToo) {
    auto program = StartAtTerminal("missing.pb", "PB_TOOL_IDE=/opt/purebasic/compilers/purebasic");
    const std::string box = Desktop().WaitForWindow(kMessageBoxTitle, kPatience);
    ASSERT_NE(box, "") << ErrorOutput();
    ASSERT_TRUE(Desktop().Focus(box, kPatience));
    Desktop().PressKeys("Return");
    EXPECT_EQ(program->WaitForExit(kPatience), 1);
}

}  // namespace
}  // namespace lw::test
