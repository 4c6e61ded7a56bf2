// listwright.exe under Wine printing a project as one book into one PDF, as
// the IDE's tool for the current project starts it: the project's folder and
// the file the cursor is in on the command line, the project in PB_TOOL_Project.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(WineProgramTest, TheCurrentProjectPrintsAsOneBook) {
    // The lib folder must exist before stock.pbi is written into it.
    mkdir(folder.File("lib").c_str(), 0755);
    // The project names its files relative to its own folder, with Windows backslashes. The test
    // expects the options name as the PDF's title.
    WriteWholeFile(folder.File("Inventory.pbp"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<project xmlns=\"http://www.purebasic.com/namespace\" version=\"1.0\">\n"
                   "  <section name=\"config\"><options name=\"Inventory\"/></section>\n"
                   "  <section name=\"files\">\n"
                   "    <file name=\"main.pb\"/>\n"
                   "    <file name=\"lib\\stock.pbi\"/>\n"
                   "  </section>\n"
                   "</project>\n");
    WriteWholeFile(folder.File("main.pb"), "XIncludeFile \"lib\\stock.pbi\"\nStock::Add(1)\n");
    WriteWholeFile(folder.File("lib/stock.pbi"),
                   "DeclareModule Stock\n  Declare Add(n)\nEndDeclareModule\n"
                   "Module Stock\n  Procedure Add(n)\n  EndProcedure\nEndModule\n");
    // This is the project folder in Windows form, ending in a backslash so that file names can be
    // appended directly.
    const std::string project = WindowsPath(folder.Path()) + "\\";
    // CURSOR gives a file path and a line after the colon, and the project file goes through the
    // environment, not the command line.
    const WineRunResult run =
        Run(ShellQuoted(project) + " " + ShellQuoted("CURSOR=" + project + "main.pb:2") +
                " OUTPUT=book.pdf",
            "PB_TOOL_Project=" + ShellQuoted(project + "Inventory.pbp"));
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");

    const std::string pdf = folder.File("book.pdf");
    EXPECT_EQ(QpdfProblems(pdf), "");
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "Inventory");
    ASSERT_EQ(PdfInfoValue(pdf, "Pages"), "3");
    // Footer page numbers run on across the files of the book: 1, 2, 3 rather than starting again
    // for each file.
    EXPECT_THAT(PdfFooterPageNumbers(pdf), ElementsAre(1, 2, 3));
    // In the index on the first page, the first number after the byte count is the file's line
    // count: main.pb has 2 lines and stock.pbi has 7.
    EXPECT_THAT(PdfPageText(pdf, 1), AllOf(ContainsRegex("main\\.pb +[0-9]+ bytes +2 +2\n"),
                                           ContainsRegex("lib/stock\\.pbi +[0-9]+ bytes +7 +3\n")));
    // There is one outline entry per file, in project order, titled with its relative path written
    // with forward slashes.
    EXPECT_THAT(RunCommand("qpdf --json=2 --json-key=outlines " + ShellQuoted(pdf) +
                           " | jq -r '.outlines[].title'")
                    .output,
                "main.pb\nlib/stock.pbi\n");
    EXPECT_THAT(RunCommand("pdfinfo -dests " + ShellQuoted(pdf)).output,
                AllOf(HasSubstr("\"L1\""), HasSubstr("\"main.pb:L2\""),
                      HasSubstr("\"lib/stock.pbi:L5\"")));
}

}  // namespace
}  // namespace lw::test
