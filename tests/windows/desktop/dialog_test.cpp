// listwright.exe under Wine on a virtual desktop (Xvfb and openbox): a
// failure's message box, and the print dialog, driven with keys as a user
// would. What a window shows is read by window_texts.exe in the same Wine
// session; a screenshot of each is kept under
// LW_BINARY_DIR/test-screenshots for a person to look at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "harness/child_process.h"
#include "harness/virtual_desktop.h"
#include "wine_program.h"

namespace lw::test {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Generous: the first window of a Wine session comes slowly.
constexpr auto kPatience = 60s;

const std::string kDesktopPrefix = LW_WINE_DESKTOP_PREFIX;
const std::string kWindowTexts = kWindowsBuild + "/window_texts.exe";

class WineDesktopTest : public ::testing::Test {
  protected:
    // The dialogs need a Wine session begun on this desktop's display: Wine's
    // own programs keep the display of the program that began the session.
    // The prefix is these tests' own, as the test prefix's session has none.
    static void SetUpTestSuite() {
        desktop_ = std::make_unique<VirtualDesktop>();
        EndSession();
        if (desktop_->Problem().empty()) {
            RunCommand("timeout " + std::to_string(kRunTimeoutSeconds) + " bash " +
                       ShellQuoted(kWineRun) + " --display=" + desktop_->Display() + " " +
                       ShellQuoted(kDesktopPrefix));
        }
    }

    static void TearDownTestSuite() {
        EndSession();
        desktop_.reset();
    }

    static void EndSession() {
        RunCommand("export WINEPREFIX=" + ShellQuoted(kDesktopPrefix) +
                   "; wineserver -k 2>/dev/null; timeout 60 wineserver -w 2>/dev/null");
    }

    void SetUp() override {
        ASSERT_EQ(desktop_->Problem(), "");
        WriteWholeFile(folder.File("demo.pb"),
                       "Procedure Demo()\n  Debug \"Hello\"\nEndProcedure\n\nDemo()\n");
    }

    // Starts `listwright.exe parameters` in the folder, on the desktop, with
    // nothing of the IDE's set-up.
    std::unique_ptr<ChildProcess> StartProgram(const std::vector<std::string>& parameters) const {
        std::vector<std::string> arguments{
            "timeout",  std::to_string(kRunTimeoutSeconds), "bash",
            kWineRun,   "--display=" + desktop_->Display(), kDesktopPrefix,
            kProgramExe};
        arguments.insert(arguments.end(), parameters.begin(), parameters.end());
        auto program = std::make_unique<ChildProcess>(
            arguments, folder.Path(),
            std::map<std::string, std::string>{{"PB_TOOL_Preferences", ""}, {"PB_TOOL_IDE", ""}},
            folder.File("stderr.txt"));
        EXPECT_TRUE(program->Started());
        return program;
    }

    // What the window titled `title` shows, one line per control.
    std::vector<std::string> WindowTexts(const std::string& title) const {
        std::istringstream lines(RunCommand("timeout 60 bash " + ShellQuoted(kWineRun) +
                                            " --display=" + desktop_->Display() + " " +
                                            ShellQuoted(kDesktopPrefix) + " " +
                                            ShellQuoted(kWindowTexts) + " " + ShellQuoted(title))
                                     .output);
        std::vector<std::string> texts;
        for (std::string line; std::getline(lines, line);) {
            texts.push_back(line);
        }
        return texts;
    }

    std::string ErrorOutput() const { return ReadWholeFile(folder.File("stderr.txt")); }

    // Starts the program with the print dialog, ticks "Print to file" there
    // and confirms: gives the file dialog that follows, focused; empty when
    // either did not come.
    std::string OpenPrintToFileDialog(std::unique_ptr<ChildProcess>& program) const {
        program = StartProgram({"demo.pb", "REQUESTER=1"});
        const std::string dialog = Desktop().WaitForWindow("^Print$", kPatience);
        if (dialog.empty()) {
            return "";
        }
        EXPECT_THAT(WindowTexts("Print"), Contains("Button Print to fi&le"));
        if (!Desktop().Focus(dialog, kPatience)) {
            return "";
        }
        Desktop().PressKeys("alt+l");
        Desktop().PressKeys("Return");
        const std::string fileDialog = Desktop().WaitForWindow("^Print to File$", kPatience);
        return !fileDialog.empty() && Desktop().Focus(fileDialog, kPatience) ? fileDialog : "";
    }

    // The screen once `window` shows more than its background, for a person
    // to look at.
    void SaveScreenshot(const std::string& window, const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (ColoursIn(window) < 3 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        const std::string screenshots = LW_BINARY_DIR "/test-screenshots";
        std::filesystem::create_directories(screenshots);
        EXPECT_TRUE(desktop_->SaveScreenshot(screenshots + "/" + name + ".png"));
    }

    // How many colours the window's pixels have.
    static int ColoursIn(const std::string& window) {
        const std::string count =
            RunCommand("DISPLAY=" + desktop_->Display() + " import -window " + window +
                       " png:- 2>/dev/null | convert png:- -format %k info: 2>/dev/null")
                .output;
        return count.empty() ? 0 : std::stoi(count);
    }

    static const VirtualDesktop& Desktop() { return *desktop_; }

    TemporaryFolder folder;

  private:
    static std::unique_ptr<VirtualDesktop> desktop_;
};

std::unique_ptr<VirtualDesktop> WineDesktopTest::desktop_;

struct Failure {
    const char* name;
    std::vector<std::string> parameters;
    std::string text;
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class WineMessageBoxTest : public WineDesktopTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(WineMessageBoxTest, ShowsTheFailureUntilReturnAndTheRunThenExitsWithOne) {
    const Failure& failure = GetParam();
    auto program = StartProgram(failure.parameters);
    const std::string box = Desktop().WaitForWindow("^Listwright v1\\.0 \\(Beta 2\\)$", kPatience);
    ASSERT_NE(box, "") << ErrorOutput();
    const std::vector<std::string> texts = WindowTexts("Listwright v1.0 (Beta 2)");
    EXPECT_THAT(texts, AllOf(Contains("window Listwright v1.0 (Beta 2)"),
                             Contains("Static " + failure.text), Contains("Button OK")));
    SaveScreenshot(box, std::string("wine-message-box-") + failure.name);
    EXPECT_TRUE(program->Running()) << "the run goes on before the box is closed";

    ASSERT_TRUE(Desktop().Focus(box, kPatience));
    Desktop().PressKeys("Return");
    EXPECT_TRUE(Desktop().WaitUntilClosed(box, kPatience));
    EXPECT_EQ(program->WaitForExit(kPatience), 1);
    EXPECT_THAT(ErrorOutput(), HasSubstr(Message(failure.text)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WineMessageBoxTest,
    ::testing::Values(
        Failure{"MissingFile", {"missing.pb"}, "ReadFile(\"missing.pb\") failed !"},
        Failure{"NoSuchPrinter", {"demo.pb", "PRINTER=NoSuch"}, "DefaultPrinter() failed !"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialog offers the default printer and a range of pages; no selection.
void ExpectThePrintDialog(const std::vector<std::string>& texts) {
    EXPECT_THAT(texts, AllOf(Contains("window Print"), Contains("ComboBox Listwright Test"),
                             Contains("Button Pa&ges"), Contains("Button &Selection (disabled)"),
                             Contains("Button OK"), Contains("Button Cancel")));
}

TEST_F(WineDesktopTest, ThePrintDialogCancelledWithEscapePrintsNothing) {
    auto program = StartProgram({"demo.pb", "REQUESTER=1", "OUTPUT=demo.ps"});
    const std::string dialog = Desktop().WaitForWindow("^Print$", kPatience);
    ASSERT_NE(dialog, "") << ErrorOutput();
    ExpectThePrintDialog(WindowTexts("Print"));
    SaveScreenshot(dialog, "wine-print-dialog");

    ASSERT_TRUE(Desktop().Focus(dialog, kPatience));
    Desktop().PressKeys("Escape");
    EXPECT_TRUE(Desktop().WaitUntilClosed(dialog, kPatience));
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    EXPECT_EQ(ErrorOutput(), "");
    EXPECT_THAT(folder.Entries(), ElementsAre("demo.pb", "stderr.txt"));
}

TEST_F(WineDesktopTest, ThePrintDialogConfirmedWithReturnPrints) {
    auto program = StartProgram({"demo.pb", "REQUESTER=1", "OUTPUT=demo.ps"});
    const std::string dialog = Desktop().WaitForWindow("^Print$", kPatience);
    ASSERT_NE(dialog, "") << ErrorOutput();
    ExpectThePrintDialog(WindowTexts("Print"));

    ASSERT_TRUE(Desktop().Focus(dialog, kPatience));
    Desktop().PressKeys("Return");
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    EXPECT_EQ(ErrorOutput(), "");
    EXPECT_THAT(folder.Entries(), ElementsAre("demo.pb", "demo.ps", "stderr.txt"));
    const std::string postScript = ReadWholeFile(folder.File("demo.ps"));
    EXPECT_THAT(postScript, AllOf(StartsWith("%!PS-Adobe-3.0"), HasSubstr("\n%%Title: demo\n"),
                                  HasSubstr("\n%%Page: 1 1\n")));
}

// "Print to file" writes what the printer would have been sent into the file
// named in the dialog that follows.
TEST_F(WineDesktopTest, PrintToFileWritesTheFileNamedAfterIt) {
    std::unique_ptr<ChildProcess> program;
    ASSERT_NE(OpenPrintToFileDialog(program), "") << ErrorOutput();
    Desktop().Type("listing.ps");
    Desktop().PressKeys("Return");
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    // Wine's file dialog says on standard error what it cannot read of the
    // drive; the program itself says nothing.
    std::istringstream errors(ErrorOutput());
    for (std::string line; std::getline(errors, line);) {
        EXPECT_THAT(line, StartsWith("wine: "));
    }
    EXPECT_THAT(folder.Entries(), ElementsAre("demo.pb", "listing.ps", "stderr.txt"));
    EXPECT_THAT(ReadWholeFile(folder.File("listing.ps")),
                AllOf(StartsWith("%!PS-Adobe-3.0"), HasSubstr("\n%%Title: demo\n")));
}

// A PDF named for "Print to file" is written by the program's own writer,
// with its line destinations, on the chosen printer's paper.
TEST_F(WineDesktopTest, PrintToFileIntoAPdfWritesTheProgramsOwnPdf) {
    std::unique_ptr<ChildProcess> program;
    ASSERT_NE(OpenPrintToFileDialog(program), "") << ErrorOutput();
    Desktop().Type("listing.pdf");
    Desktop().PressKeys("Return");
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    EXPECT_THAT(folder.Entries(), ElementsAre("demo.pb", "listing.pdf", "stderr.txt"));
    const std::string pdf = folder.File("listing.pdf");
    EXPECT_THAT(PdfInfoValue(pdf, "Producer"), StartsWith("Listwright "));
    // The test printer's A4, 4958 x 7016 of its pixels.
    EXPECT_THAT(PdfPageSize(pdf), StartsWith("594.96 x 841.92"));
    EXPECT_THAT(RunCommand("pdfinfo -dests " + ShellQuoted(pdf)).output, HasSubstr("\"L1\""));
}

// "Print to file" asks for the file; one the run reads is refused as OUTPUT=
// would be, also once the user agreed to replace it.
TEST_F(WineDesktopTest, PrintToFileIntoTheSourceIsRefused) {
    const std::string source = ReadWholeFile(folder.File("demo.pb"));
    std::unique_ptr<ChildProcess> program;
    const std::string fileDialog = OpenPrintToFileDialog(program);
    ASSERT_NE(fileDialog, "") << ErrorOutput();
    Desktop().Type("demo.pb");
    SaveScreenshot(fileDialog, "wine-print-to-file-dialog");
    Desktop().PressKeys("Return");
    // The file exists: the dialog asks before it gives it.
    const std::string question =
        Desktop().WaitForOtherWindowOfClass("^listwright\\.exe$", fileDialog, kPatience);
    ASSERT_NE(question, "") << ErrorOutput();
    ASSERT_TRUE(Desktop().Focus(question, kPatience));
    Desktop().PressKeys("alt+y");

    const std::string box = Desktop().WaitForWindow("^Listwright v1\\.0 \\(Beta 2\\)$", kPatience);
    ASSERT_NE(box, "") << ErrorOutput();
    EXPECT_THAT(WindowTexts("Listwright v1.0 (Beta 2)"),
                Contains(AllOf(StartsWith("Static OUTPUT(\""),
                               HasSubstr("demo.pb\") refused ! (it is the file being printed)"))));
    SaveScreenshot(box, "wine-print-to-file-refused");
    ASSERT_TRUE(Desktop().Focus(box, kPatience));
    Desktop().PressKeys("Return");
    EXPECT_EQ(program->WaitForExit(kPatience), 1);
    EXPECT_THAT(ErrorOutput(), HasSubstr("refused ! (it is the file being printed)"));
    EXPECT_EQ(ReadWholeFile(folder.File("demo.pb")), source);
    EXPECT_THAT(folder.Entries(), ElementsAre("demo.pb", "stderr.txt"));
}

// The bundled sample, three pages, printed through the dialog into a file
// of the test printer, with the pages from..to chosen there.
class WinePageRangeTest : public WineDesktopTest {
  protected:
    void SetUp() override {
        WineDesktopTest::SetUp();
        for (const char* name : {"sample.pb", "PureBasic.prefs"}) {
            WriteWholeFile(folder.File(name),
                           ReadWholeFile(std::string(LW_SOURCE_DIR) + "/examples/" + name));
        }
    }

    // Runs the dialog to its end; the exit status.
    std::optional<int> PrintPages(const std::string& from, const std::string& to,
                                  const std::string& output = "sample.ps") {
        auto program = StartProgram({"sample.pb", "CURSOR=62", "PAGEBREAKS=1", "MAGNIFICATION=6.25",
                                     "COLORMODE=IDE", "REQUESTER=1", "OUTPUT=" + output});
        const std::string dialog = Desktop().WaitForWindow("^Print$", kPatience);
        EXPECT_NE(dialog, "") << ErrorOutput();
        if (dialog.empty() || !Desktop().Focus(dialog, kPatience)) {
            return std::nullopt;
        }
        // "Pages", then each number over what the field shows: the fields
        // follow the radio buttons.
        Desktop().PressKeys("alt+g");
        for (const std::string& number : {from, to}) {
            Desktop().PressKeys("Tab");
            Desktop().PressKeys("Home shift+End");
            Desktop().Type(number);
        }
        SaveScreenshot(dialog, "wine-print-dialog-pages-" + from + "-" + to);
        Desktop().PressKeys("Return");
        return program->WaitForExit(kPatience);
    }

    // The PostScript printed, as a PDF of the scratch folder.
    std::string PrintedPdf() const {
        const std::string pdf = scratch.File("sample.pdf");
        EXPECT_EQ(
            RunCommand("ps2pdf " + ShellQuoted(folder.File("sample.ps")) + " " + ShellQuoted(pdf))
                .exitCode,
            0);
        return pdf;
    }

    TemporaryFolder scratch;
};

TEST_F(WinePageRangeTest, ThePagesChosenArePrintedNumberedAsInTheWholeListing) {
    ASSERT_EQ(PrintPages("2", "3"), 0) << ErrorOutput();
    EXPECT_EQ(ErrorOutput(), "");
    const std::string pdf = PrintedPdf();
    EXPECT_EQ(PdfFooterPageNumbers(pdf), (std::vector<int>{2, 3}));
    // Page 2 of the whole listing begins at its first marker.
    EXPECT_THAT(PdfPageText(pdf, 1), HasSubstr("  33; Adds a part"));
}

// OUTPUT=name.pdf with the dialog: the program's own PDF of the pages chosen,
// on the chosen printer's paper, its lines to go to those of the pages printed.
TEST_F(WinePageRangeTest, APdfOfThePagesChosenIsWrittenByTheProgramItself) {
    ASSERT_EQ(PrintPages("2", "3", "sample.pdf"), 0) << ErrorOutput();
    EXPECT_EQ(ErrorOutput(), "");
    const std::string pdf = folder.File("sample.pdf");
    EXPECT_THAT(PdfInfoValue(pdf, "Producer"), StartsWith("Listwright "));
    EXPECT_EQ(PdfFooterPageNumbers(pdf), (std::vector<int>{2, 3}));
    EXPECT_THAT(PdfPageSize(pdf), StartsWith("594.96 x 841.92"));
    EXPECT_THAT(RunCommand("pdfinfo -dests " + ShellQuoted(pdf)).output,
                AllOf(HasSubstr("\"L33\""), Not(HasSubstr("\"L32\""))));
}

TEST_F(WinePageRangeTest, PagesPastTheListingPrintNothingAndSaySo) {
    ASSERT_EQ(PrintPages("5", "9999"), 0) << ErrorOutput();
    EXPECT_EQ(ErrorOutput(),
              "listwright: nothing printed: none of the pages chosen (5-9999) is among the "
              "listing's 3 pages\n");
    EXPECT_THAT(folder.Entries(),
                ElementsAre("PureBasic.prefs", "demo.pb", "sample.pb", "stderr.txt"));
}

}  // namespace
}  // namespace lw::test
