// The print dialog: cancelled, it ends the run quietly; "Print to File" writes
// the file chosen there, in the format chosen there; a CUPS printer chosen
// there prints through the scheduler.
#include <gmock/gmock.h>

#include "desktop_test.h"
#include "output/private_scheduler.h"

namespace lw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

constexpr char kAnyMessage[] = "Listwright v1.0 (Beta 2):";
constexpr char kFileChooserTitle[] = "^Select a filename$";

class PrintDialogTest : public DesktopTest {
  protected:
    // The program started with the dialog; the dialog, once it shows.
    std::string OpenDialog(std::unique_ptr<ChildProcess>& program,
                           const std::map<std::string, std::string>& variables = {}) {
        program = StartProgram({"demo.pb", "REQUESTER=1"}, variables);
        const std::string dialog = Desktop().WaitForWindow(kPrintDialogTitle, kPatience);
        EXPECT_NE(dialog, "") << ErrorOutput();
        EXPECT_TRUE(dialog.empty() || Desktop().Focus(dialog, kPatience));
        return dialog;
    }

    // Takes "Print to File", the only printer without a scheduler, and names
    // `path` in the file chooser behind its file button.
    void ChooseFile(const std::string& dialog, const std::string& path) {
        Desktop().PressKeys("Down Tab space");
        const std::string chooser = Desktop().WaitForWindow(kFileChooserTitle, kPatience);
        ASSERT_NE(chooser, "");
        ASSERT_TRUE(Desktop().Focus(chooser, kPatience));
        Desktop().PressKeys("ctrl+a");
        Desktop().Type(path);
        Desktop().PressKeys("Return");
        ASSERT_TRUE(Desktop().WaitUntilClosed(chooser, kPatience));
        ASSERT_TRUE(Desktop().Focus(dialog, kPatience));
    }

    // Presses the Print button until the dialog closes: it stays insensitive
    // until the dialog has found the printer that it takes first.
    void Print(const std::string& dialog) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        do {
            Desktop().PressKeys("alt+p");
        } while (!Desktop().WaitUntilClosed(dialog, 1s) &&
                 std::chrono::steady_clock::now() < deadline);
    }
};

// The dialog of a program whose scheduler is a private one, with a cups-pdf
// queue as its default and so as the dialog's first choice.
class ScheduledPrintDialogTest : public PrintDialogTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrintDialogTest::SetUp());
        if (!scheduler.Problem().empty()) {
            GTEST_SKIP() << scheduler.Problem();
        }
        dialog = OpenDialog(program, {{"CUPS_SERVER", scheduler.Folder() + "/cups.sock"}});
        ASSERT_NE(dialog, "");
    }

    PrivateScheduler scheduler;
    std::unique_ptr<ChildProcess> program;
    std::string dialog;
};

TEST_F(ScheduledPrintDialogTest, CancelEndsTheRunQuietlyWithoutAJob) {
    SaveScreenshot("print-dialog");
    EXPECT_TRUE(program->Running()) << "the run goes on before the dialog is closed";

    Desktop().PressKeys("alt+c");  // the Cancel button
    EXPECT_TRUE(Desktop().WaitUntilClosed(dialog, kPatience));
    EXPECT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();
    EXPECT_THAT(ErrorOutput(), Not(HasSubstr(kAnyMessage)));
    EXPECT_EQ(RunCommand("lpstat -W all -o").output, "") << "no job, printed or waiting";
    EXPECT_THAT(FolderEntries(scheduler.Folder() + "/out"), IsEmpty());
}

struct FileChoice {
    const char* name;
    std::string fileName;
    std::string formatKeys;  // from the file button to the format chosen
    std::string fileType;    // as file(1) says it
};

void PrintTo(const FileChoice& choice, std::ostream* out) {
    *out << choice.name;
}

class PrintToFileTest : public PrintDialogTest, public ::testing::WithParamInterface<FileChoice> {};

TEST_P(PrintToFileTest, WritesTheFileChosenInTheFormatChosen) {
    const FileChoice& choice = GetParam();
    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program);
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File(choice.fileName)));
    if (!choice.formatKeys.empty()) {
        Desktop().PressKeys(choice.formatKeys);
    }
    SaveScreenshot(std::string("print-to-file-") + choice.name);

    Print(dialog);
    EXPECT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();
    EXPECT_THAT(RunCommand("file -b '" + folder.File(choice.fileName) + "'").output,
                StartsWith(choice.fileType));
    EXPECT_THAT(ErrorOutput(), Not(HasSubstr(kAnyMessage)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PrintToFileTest,
    ::testing::Values(FileChoice{"pdf", "chosen.pdf", "", "PDF document"},
                      // The format's buttons follow the file button.
                      FileChoice{"postscript", "chosen.ps", "Tab Right", "PostScript document"}),
    [](const ::testing::TestParamInfo<FileChoice>& info) { return std::string(info.param.name); });

TEST_F(PrintDialogTest, PrintToFileTakesThePaperOfTheDialogAndNamesTheDocument) {
    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program);
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File("listing.pdf")));
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    const std::string pdf = folder.File("listing.pdf");
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "demo");
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "1");
    // The dialog's A4, not the Letter that PAPERSIZE makes the default.
    EXPECT_THAT(PdfPageSize(pdf), HasSubstr("(A4)"));
    EXPECT_THAT(PdfPageText(pdf, 1), HasSubstr("EndProcedure"));
}

TEST_F(ScheduledPrintDialogTest, ChosenCupsPrinterPrintsOnItsPaperThroughTheScheduler) {
    SaveScreenshot("print-dialog-cups-printer");
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    const std::vector<std::string> printed = scheduler.WaitForPrintedFiles(30s);
    ASSERT_THAT(printed, SizeIs(1)) << scheduler.ErrorLog();
    const std::string pdf = scheduler.Folder() + "/out/" + printed.front();
    // The queue's US Letter, as the dialog's page set-up has it.
    EXPECT_THAT(PdfPageSize(pdf), HasSubstr("612 x 792"));
    EXPECT_THAT(PdfPageText(pdf, 1), HasSubstr("EndProcedure"));
    EXPECT_THAT(RunCommand("lpstat -W completed -o").output, HasSubstr(scheduler.Queue()));
}

}  // namespace
}  // namespace lw::test
