// The print dialog: cancelled, it ends the run quietly; "Print to File" writes
// the file chosen there, in the format chosen there; a CUPS printer chosen
// there prints through the scheduler. The pages (odd or even ones among
// them), scale, paper and orientation chosen there hold for either, copies
// and collation go with a printer's job; a printer starts on the paper the
// user saved for it.
#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "harness/private_scheduler.h"
#include "print/linux_devices/desktop/desktop_test.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::Gt;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Key;
using ::testing::Not;
using ::testing::Pair;
using ::testing::SizeIs;
using ::testing::StartsWith;

constexpr char kAnyMessage[] = "Listwright v1.0 (Beta 2):";
constexpr char kFileChooserTitle[] = "^Select a filename$";

// A listing of several pages.
void WriteListing(const TemporaryFolder& folder) {
    std::string text;
    for (int line = 1; line <= 300; ++line) {
        text += "Debug \"line " + std::to_string(line) + "\"\n";
    }
    WriteWholeFile(folder.File("listing.pb"), text);
}

class PrintDialogTest : public DesktopTest {
  protected:
    // What the print dialog showed when it was answered.
    std::vector<std::string> AnsweredPrintDialog() const {
        const std::vector<std::string> record = DialogRecord();
        const auto begin = std::ranges::find(record, "answered Print");
        if (begin == record.end()) {
            return {};
        }
        const auto end = std::find_if(begin + 1, record.end(), [](const std::string& line) {
            return line.starts_with("window ") || line.starts_with("answered ");
        });
        return {begin, end};
    }

    // The program started with the dialog for `source`; the dialog, once it
    // shows.
    std::string OpenDialog(std::unique_ptr<ChildProcess>& program,
                           const std::map<std::string, std::string>& variables = {},
                           const std::string& source = "demo.pb") {
        program = StartProgram({source, "REQUESTER=1"}, variables);
        const std::string dialog = Desktop().WaitForWindow(kPrintDialogTitle, kPatience);
        EXPECT_NE(dialog, "") << ErrorOutput();
        EXPECT_TRUE(dialog.empty() || Desktop().Focus(dialog, kPatience));
        return dialog;
    }

    // Takes "Print to File", the only printer without a scheduler, and names
    // `path` in the file chooser behind its file button. The name of a file
    // that is there is offered for completion first, which takes a Return of
    // its own; the offer comes sooner or later, so a Return is pressed again
    // for as long as the chooser stays open.
    void ChooseFile(const std::string& dialog, const std::string& path) {
        Desktop().PressKeys("Down Tab space");
        const std::string chooser = Desktop().WaitForWindow(kFileChooserTitle, kPatience);
        ASSERT_NE(chooser, "");
        ASSERT_TRUE(Desktop().Focus(chooser, kPatience));
        Desktop().PressKeys("ctrl+a");
        Desktop().Type(path);
        Desktop().PressKeys("Return");
        if (access(path.c_str(), F_OK) == 0) {
            // A file that is there may take a second Return (the first one
            // completes its name), pressed only while the chooser has the
            // keyboard.
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (!Desktop().WaitUntilClosed(chooser, 1s)) {
                if (std::chrono::steady_clock::now() > deadline) {
                    SaveScreenshot("file-chooser-stays-open");
                    FAIL() << "the chooser stays open";
                }
                if (Desktop().HasKeyboard(chooser)) {
                    Desktop().PressKeys("Return");
                }
            }
            // One that the chooser closed just before it reached the print
            // dialog opens the chooser again there: cancelled, that one
            // changes nothing.
            if (const std::string again = Desktop().WaitForWindow(kFileChooserTitle, 500ms);
                !again.empty()) {
                ASSERT_TRUE(Desktop().Focus(again, kPatience));
                Desktop().PressKeys("Escape");
                ASSERT_TRUE(Desktop().WaitUntilClosed(again, kPatience));
            }
        }
        ASSERT_TRUE(Desktop().WaitUntilClosed(chooser, kPatience));
        ASSERT_TRUE(Desktop().Focus(dialog, kPatience));
    }

    // Waits until the dialog has selected `printer`, as what a printer offers
    // can be chosen only then; false when it does not within the patience.
    bool WaitForSelectedPrinter(const std::string& printer) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            const std::vector<std::string> record = DialogRecord();
            if (std::ranges::find(record, "printer " + printer) != record.end()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
    }

    // Types `ranges` into "Pages:" of the General tab, which takes the
    // keyboard once chosen.
    void ChoosePages(const std::string& ranges) {
        Desktop().PressKeys("alt+e");
        Desktop().Type(ranges);
    }

    // Turns the paper to landscape on the Page Setup tab, and goes back to
    // the General tab, where the Print button is found by its key.
    void ChooseLandscape() {
        Desktop().PressKeys("ctrl+Page_Down");
        Desktop().PressKeys("alt+i");
        Desktop().PressKeys("Down");
        Desktop().PressKeys("ctrl+Page_Up");
    }

    // "Only print:" on the Page Setup tab, `steps` down from "All sheets"
    // (1 "Even sheets", 2 "Odd sheets"), and "Scale:" in percent; the tab
    // then goes into the screenshot `screenshot`, and the General tab comes
    // back.
    void ChoosePageSetAndScale(int steps, const std::string& percent,
                               const std::string& screenshot) {
        Desktop().PressKeys("ctrl+Page_Down");
        Desktop().PressKeys("alt+o");
        for (int step = 0; step < steps; ++step) {
            Desktop().PressKeys("Down");
        }
        Desktop().PressKeys("alt+a");
        Desktop().PressKeys("ctrl+a");
        Desktop().Type(percent);
        Desktop().PressKeys("Tab");
        SaveScreenshot(screenshot);
        Desktop().PressKeys("ctrl+Page_Up");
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
// queue as its default and so as the dialog's first choice; the options in
// `savedOptions` are saved for the queue with lpoptions before.
class ScheduledPrintDialogTest : public PrintDialogTest {
  protected:
    explicit ScheduledPrintDialogTest(std::string source = "demo.pb", std::string savedOptions = "")
        : source_(std::move(source)), savedOptions_(std::move(savedOptions)) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrintDialogTest::SetUp());
        if (!scheduler.Problem().empty()) {
            GTEST_SKIP() << scheduler.Problem();
        }
        WriteListing(folder);
        if (!savedOptions_.empty()) {
            // Into the lpoptions of the program's home.
            ASSERT_EQ(RunCommand("HOME='" + folder.Path() + "' lpoptions -p " + scheduler.Queue() +
                                 " " + savedOptions_ + " >/dev/null")
                          .exitCode,
                      0);
        }
        dialog = OpenDialog(program, {{"CUPS_SERVER", scheduler.Folder() + "/cups.sock"}}, source_);
        ASSERT_NE(dialog, "");
    }

    PrivateScheduler scheduler;
    std::unique_ptr<ChildProcess> program;
    std::string dialog;

  private:
    std::string source_;
    std::string savedOptions_;
};

// The same, with a listing of several pages.
class ScheduledListingDialogTest : public ScheduledPrintDialogTest {
  protected:
    ScheduledListingDialogTest() : ScheduledPrintDialogTest("listing.pb") {}
};

// The same, with A5 saved as the queue's paper.
class SavedPaperDialogTest : public ScheduledPrintDialogTest {
  protected:
    SavedPaperDialogTest() : ScheduledPrintDialogTest("demo.pb", "-o media=A5") {}
};

// The height of the first word `text` on the page, in points.
double WordHeight(const std::string& pdf, int page, const std::string& text) {
    const std::vector<PdfWord> words = PdfPageWords(pdf, page);
    const auto word = std::ranges::find(words, text, &PdfWord::text);
    return word == words.end() ? 0 : word->bottom - word->top;
}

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

// The dialog's file is refused as OUTPUT= is when it is a file the run
// reads, even once the user agreed to replace it.
TEST_F(PrintDialogTest, PrintToFileIntoTheSourceIsRefused) {
    const std::string source = ReadWholeFile(folder.File("demo.pb"));
    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program);
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File("demo.pb")));
    Desktop().PressKeys("alt+p");
    // GTK asks, in a window without a title, whether to replace the file that
    // is there. Its Replace button is pressed by its mnemonic, never by
    // Return, which could reach Cancel; a key that arrives before the window
    // takes the keyboard is lost, so it is pressed again until the window
    // closes.
    const std::string question =
        Desktop().WaitForOtherWindowOfClass("^listwright$", dialog, kPatience);
    ASSERT_NE(question, "");
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    do {
        if (std::chrono::steady_clock::now() > deadline) {
            SaveScreenshot("print-to-file-question-stays-open");
            FAIL() << "the question stays open";
        }
        ASSERT_TRUE(Desktop().Focus(question, kPatience));
        Desktop().PressKeys("alt+r");
    } while (!Desktop().WaitUntilClosed(question, 1s));
    // The refusal, in its message box as well as on standard error.
    const std::string box = Desktop().WaitForWindow("^Listwright v1\\.0 \\(Beta 2\\)$", kPatience);
    ASSERT_NE(box, "") << ErrorOutput();
    SaveScreenshot("print-to-file-into-the-source");
    ASSERT_TRUE(Desktop().Focus(box, kPatience));
    Desktop().PressKeys("Return");
    EXPECT_EQ(program->WaitForExit(kPatience), 1);
    EXPECT_THAT(ErrorOutput(),
                HasSubstr("Listwright v1.0 (Beta 2): OUTPUT(\"" + folder.File("demo.pb") +
                          "\") refused ! (it is the file being printed)"));
    EXPECT_EQ(ReadWholeFile(folder.File("demo.pb")), source);
}

TEST_F(PrintDialogTest, PrintToFileTakesThePaperOfTheDialogAndNamesTheDocument) {
    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program);
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File("listing.pdf")));
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    const std::string pdf = folder.File("listing.pdf");
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "demo.pb");
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "1");
    // The dialog's A4, not the Letter that PAPERSIZE makes the default.
    EXPECT_THAT(PdfPageSize(pdf), HasSubstr("(A4)"));
    EXPECT_THAT(PdfPageText(pdf, 1), HasSubstr("EndProcedure"));
}

TEST_F(PrintDialogTest, PrintToFileTakesThePagesAndTheOrientationChosen) {
    WriteListing(folder);
    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program, {}, "listing.pb");
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File("listing.pdf")));
    ChoosePages("2,4-");
    SaveScreenshot("print-to-file-pages");
    ChooseLandscape();
    SaveScreenshot("print-to-file-landscape");
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    // Page 2, then page 4 to the last, numbered as in the whole listing, on
    // A4 turned.
    const std::string pdf = folder.File("listing.pdf");
    const std::vector<int> pages = PdfFooterPageNumbers(pdf);
    ASSERT_THAT(pages, SizeIs(Gt(2u)));
    std::vector<int> expected{2};
    for (int page = 4; page <= pages.back(); ++page) {
        expected.push_back(page);
    }
    EXPECT_EQ(pages, expected);
    EXPECT_THAT(PdfPageText(pdf, static_cast<int>(pages.size())), HasSubstr("\"line 300\""));
    EXPECT_THAT(PdfPageSize(pdf), HasSubstr("841.89 x 595.276 pts (A4)"));
    // A file gets one copy, as the dialog shows; it has no current page.
    const std::vector<std::string> answered = AnsweredPrintDialog();
    EXPECT_THAT(answered, AllOf(Contains("spin 1 (unavailable)"),
                                Contains("button C_urrent Page (unavailable)")));
    EXPECT_THAT(ErrorOutput(), Not(HasSubstr(kAnyMessage)));
}

// Even pages keep their numbers; at 50 % everything is drawn half as large,
// and a page holds about twice the rows.
TEST_F(PrintDialogTest, PrintToFileTakesTheEvenPagesAndTheScaleChosen) {
    WriteListing(folder);
    ASSERT_EQ(RunCommand("cd '" + folder.Path() +
                         "' && HOME=. PAPERSIZE=a4 '" LW_BINARY_DIR
                         "/listwright' listing.pb OUTPUT=whole.pdf")
                  .exitCode,
              0);
    const std::string whole = folder.File("whole.pdf");
    const int wholePages = std::stoi("0" + PdfInfoValue(whole, "Pages"));
    ASSERT_GE(wholePages, 4);

    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program, {}, "listing.pb");
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File("listing.pdf")));
    ChoosePageSetAndScale(1, "50", "print-to-file-even-pages-half-size");
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();
    EXPECT_THAT(AnsweredPrintDialog(), Contains("spin 50.0"));

    const std::string pdf = folder.File("listing.pdf");
    const std::vector<int> pages = PdfFooterPageNumbers(pdf);
    ASSERT_THAT(pages, SizeIs(Gt(0u)));
    std::vector<int> even;
    for (int page = 2; page <= pages.back(); page += 2) {
        even.push_back(page);
    }
    EXPECT_EQ(pages, even);
    // Half of the pages it takes at full size, give or take the margins.
    EXPECT_NEAR(pages.back(), wholePages / 2.0, 1.0);
    EXPECT_THAT(PdfPageSize(pdf), HasSubstr("(A4)"));
    EXPECT_NEAR(WordHeight(pdf, 1, "Page") / WordHeight(whole, 1, "Page"), 0.5, 0.02);
}

TEST_F(PrintDialogTest, PagesThatChooseNoPageOfTheListingPrintNothingAndSaySo) {
    WriteListing(folder);
    std::unique_ptr<ChildProcess> program;
    const std::string dialog = OpenDialog(program, {}, "listing.pb");
    ASSERT_NE(dialog, "");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(dialog, folder.File("listing.pdf")));
    ChoosePages("40-");
    Print(dialog);

    EXPECT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();
    EXPECT_THAT(ErrorOutput(), ContainsRegex("listwright: nothing printed: none of the pages "
                                             "chosen \\(40-\\) is among the listing's [0-9]+ "
                                             "pages\n"));
    EXPECT_THAT(ErrorOutput(), Not(HasSubstr(kAnyMessage)));
    EXPECT_THAT(folder.Entries(), Not(Contains(HasSubstr("listing.pdf"))));
}

TEST_F(ScheduledListingDialogTest, CopiesCollationPagesAndOrientationGoWithTheJob) {
    ASSERT_TRUE(WaitForSelectedPrinter(scheduler.Queue())) << ErrorOutput();
    // Copies first: collation can be chosen only for more than one.
    Desktop().PressKeys("alt+s");
    Desktop().PressKeys("ctrl+a");
    Desktop().Type("2");
    Desktop().PressKeys("Tab");
    Desktop().PressKeys("alt+o");
    ChoosePages("2");
    SaveScreenshot("print-dialog-cups-copies");
    ChooseLandscape();
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    const std::vector<std::string> printed = scheduler.WaitForPrintedFiles(30s);
    ASSERT_THAT(printed, SizeIs(1)) << scheduler.ErrorLog();
    const std::string pdf = scheduler.Folder() + "/out/" + printed.front();
    // Copies and collation are the job's; the pages were chosen before it.
    EXPECT_THAT(scheduler.NewestJobAttributes(),
                AllOf(Contains(Pair("copies", "2")), Contains(Pair("Collate", "true")),
                      Not(Contains(Key("page-ranges")))));
    // cups-pdf makes the copies: page 2 twice, the listing turned on the
    // queue's Letter, so that its words run up the paper.
    EXPECT_EQ(PdfFooterPageNumbers(pdf), (std::vector<int>{2, 2}));
    EXPECT_THAT(PdfPageSize(pdf), HasSubstr("612 x 792"));
    const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
    const auto page = std::ranges::find(words, "Page", &PdfWord::text);
    ASSERT_NE(page, words.end());
    EXPECT_GT(page->bottom - page->top, page->right - page->left);
}

// The program prints the odd pages itself, by their numbers in the listing:
// the scheduler is not asked to take every other page of what it gets.
TEST_F(ScheduledListingDialogTest, OddPagesAreLeftOutBeforeTheJob) {
    ASSERT_TRUE(WaitForSelectedPrinter(scheduler.Queue())) << ErrorOutput();
    ChoosePages("2-5");
    ChoosePageSetAndScale(2, "100", "print-dialog-cups-odd-pages");
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    const std::vector<std::string> printed = scheduler.WaitForPrintedFiles(30s);
    ASSERT_THAT(printed, SizeIs(1)) << scheduler.ErrorLog();
    EXPECT_EQ(PdfFooterPageNumbers(scheduler.Folder() + "/out/" + printed.front()),
              (std::vector<int>{3, 5}));
    EXPECT_THAT(scheduler.NewestJobAttributes(),
                AllOf(Not(Contains(Key("page-set"))), Not(Contains(Key("page-ranges")))));
}

// The queue's paper is Letter; the user saved A5 for it, as lp would print.
TEST_F(SavedPaperDialogTest, APrinterStartsOnThePaperSavedForIt) {
    ASSERT_TRUE(WaitForSelectedPrinter(scheduler.Queue())) << ErrorOutput();
    Desktop().PressKeys("ctrl+Page_Down");
    SaveScreenshot("print-dialog-saved-paper");
    Desktop().PressKeys("ctrl+Page_Up");
    Print(dialog);
    ASSERT_EQ(program->WaitForExit(kPatience), 0) << ErrorOutput();

    const std::vector<std::string> printed = scheduler.WaitForPrintedFiles(30s);
    ASSERT_THAT(printed, SizeIs(1)) << scheduler.ErrorLog();
    EXPECT_THAT(scheduler.NewestJobAttributes(), Contains(Pair("PageSize", "A5")));
    EXPECT_THAT(PdfPageSize(scheduler.Folder() + "/out/" + printed.front()), HasSubstr("(A5)"));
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
