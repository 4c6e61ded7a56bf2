// A project printed as one book on the recording surface: the contents, each
// file from a new page with its own settings, the pages counted through the
// book, the navigation across files, and the projects that cannot be printed.
#include "app/book_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/run_fixture.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class BookRunTest : public RunFixture {
  protected:
    // Writes the project file listing `files` (each as written in it).
    std::string WriteProject(const std::vector<std::string>& files,
                             const std::string& name = "Inventory") {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<project xmlns=\"http://www.purebasic.com/namespace\" version=\"1.0\">\n"
            "  <section name=\"config\"><options closefiles=\"1\" name=\"" +
            name + "\"/></section>\n  <section name=\"files\">\n";
        for (const std::string& file : files) {
            xml += "    <file name=\"" + file + "\"><config load=\"0\"/></file>\n";
        }
        xml += "  </section>\n</project>\n";
        return WriteSource(xml, "Inventory.pbp");
    }

    void WriteFile(const std::string& name, const std::string& content) {
        std::filesystem::create_directories(
            std::filesystem::path(folder + "/" + name).parent_path());
        WriteSource(content, name);
    }

    RunOutcome PrintBook(const std::string& project,
                         HighlighterFunction highlighter = ScriptedHighlighter) {
        surface = std::make_unique<RecordingSurface>(config);
        options.fileName = project;
        finalRun = run;
        PrintContext context{finalRun, prefs, options, source, *surface, FixedClock};
        const RunOutcome outcome = lw::PrintBook(project, context, highlighter);
        CloseAllReaders();
        return outcome;
    }

    // The first text drawn on each row of `page` below the title row: "y text".
    std::vector<std::string> Rows(int32_t page) const {
        std::vector<std::string> rows;
        int32_t lastY = -1;
        for (const std::string& text : RowTexts(page)) {
            const size_t xEnd = text.find(' ');
            const size_t yEnd = text.find(' ', xEnd + 1);
            const int32_t y = std::stoi(text.substr(xEnd + 1, yEnd - xEnd - 1));
            if (y != lastY) {
                // "y text", the text without its quotes
                std::string row = text.substr(xEnd + 1);
                std::erase(row, '"');
                rows.push_back(row);
                lastY = y;
            }
        }
        return rows;
    }

    // The footer's page number on `page`.
    std::string FooterPage(int32_t page) const {
        for (const std::string& text : Texts(page)) {
            if (const size_t at = text.find("- Page "); at != std::string::npos) {
                return text.substr(at + 7, text.find(" -", at + 7) - at - 7);
            }
        }
        return "";
    }
};

TEST_F(BookRunTest, ContentsThenEachFileFromANewPageCountedThroughTheBook) {
    WriteFile("main.pb", NumberedLines(45));  // 39 rows fill a page
    WriteFile("lib/stock.pbi", NumberedLines(3));
    WriteFile("logo.png", "");
    const std::string project = WriteProject({"main.pb", "logo.png", "lib\\stock.pbi"});
    ASSERT_EQ(PrintBook(project), RunOutcome::Finished);

    EXPECT_THAT(Only("StartPrinting"), ElementsAre("StartPrinting \"Inventory\" -> 1"));
    ASSERT_EQ(surface->PageCount(), 4);
    // Every page counts in the footer; the contents' page is titled by the
    // project file and sized by it.
    for (int32_t page = 1; page <= 4; ++page) {
        EXPECT_EQ(FooterPage(page), std::to_string(page));
    }
    EXPECT_THAT(Texts(1), Contains("10 20 \"Inventory.pbp\""));
    EXPECT_THAT(
        Texts(1),
        Contains("10 870 \"" + std::to_string(std::filesystem::file_size(project)) + " bytes\""));
    EXPECT_THAT(Rows(1), ElementsAre("60 Inventory", "100 File", "120 main.pb", "140 logo.png",
                                     "160 lib/stock.pbi"));
    const std::vector<std::string> contents = RowTexts(1);
    // Numbers end at their columns' right edges, the page at the right margin.
    EXPECT_THAT(contents, AllOf(Contains("720 120 \"225 bytes\""), Contains("874 120 \"45\""),
                                Contains("956 120 \"2\""), Contains("856 140 \"not printed\""),
                                Contains("730 160 \"15 bytes\""), Contains("884 160 \"3\""),
                                Contains("956 160 \"4\"")));

    // Each file as it prints alone: its own title and its own line numbers.
    EXPECT_THAT(Texts(2), Contains("10 20 \"main.pb\""));
    EXPECT_EQ(Rows(2).front(), "60 L001");
    EXPECT_EQ(Rows(3).front(), "60 L040");
    EXPECT_EQ(Rows(3).back(), "160 L045");
    EXPECT_THAT(Texts(4), Contains("10 20 \"stock.pbi\""));
    EXPECT_THAT(Rows(4), ElementsAre("60 L001", "80 L002", "100 L003"));
}

TEST_F(BookRunTest, ContentsLongerThanAPageCountTheirPagesBeforeTheFiles) {
    std::vector<std::string> files;
    for (int i = 1; i <= 60; ++i) {
        files.push_back("f" + std::to_string(i) + ".pb");
        WriteFile(files.back(), i == 1 ? NumberedLines(40) : "x\n");
    }
    ASSERT_EQ(PrintBook(WriteProject(files)), RunOutcome::Finished);
    // 39 rows a page: title, blank, heading and 36 files; then the other 24.
    EXPECT_THAT(Rows(1), Contains("820 f36.pb"));
    EXPECT_EQ(Rows(2).front(), "60 f37.pb");
    EXPECT_THAT(RowTexts(1), Contains("956 120 \"3\""));  // f1 on page 3
    EXPECT_EQ(Rows(3).front(), "60 L001");
    EXPECT_THAT(Rows(5), ElementsAre("60 x"));  // f2: f1 took pages 3 and 4
    EXPECT_EQ(surface->PageCount(), 63);
    EXPECT_EQ(FooterPage(63), "63");
    EXPECT_THAT(Texts(63), Contains("10 20 \"f60.pb\""));
}

TEST_F(BookRunTest, EachFileHasItsOwnSettingsAndOnlyTheNamedFileTheCursor) {
    WriteFile("main.pb", "a\nb\nc\nd\n; EnableBuildCount = 7\n; Markers = 3\n");
    WriteFile("lib/stock.pbi", "e\nf\ng\n");
    options.pageBreaks = 1;
    options.cursorLine = 2;
    options.cursorFile = "lib\\stock.pbi";
    prefs.CurrentLineColor = 0x00FF00;
    ASSERT_EQ(PrintBook(WriteProject({"main.pb", "lib/stock.pbi"})), RunOutcome::Finished);

    EXPECT_THAT(Texts(2), Contains(HasSubstr(" 20 \"Build #7\"")));
    EXPECT_THAT(Rows(2), ElementsAre("60 a", "80 b"));  // the marker begins page 3
    EXPECT_EQ(Rows(3).front(), "60 c");
    EXPECT_THAT(Texts(4), Not(Contains(HasSubstr("Build #"))));
    EXPECT_THAT(Only("FillBox", 2), Not(Contains(HasSubstr("#00FF00"))));
    EXPECT_THAT(Only("FillBox", 4), Contains(HasSubstr(" 80 ")));
    EXPECT_THAT(Only("FillBox", 4), Contains(HasSubstr("#00FF00")));
}

TEST_F(BookRunTest, ADocumentThatCanBeNavigatedIsNavigatedAcrossFiles) {
    config.navigable = true;
    wordTypes = {{"Procedure", 1}, {"XIncludeFile", 1}, {"\"lib/stock.pbi\"", 4}};
    WriteFile("main.pb", "XIncludeFile \"lib/stock.pbi\"\nAdd ( 1 )\n");
    WriteFile("lib/stock.pbi", "; stock\nProcedure Add ( n )\nAdd ( 2 )\n");
    ASSERT_EQ(PrintBook(WriteProject({"main.pb", "lib/stock.pbi"})), RunOutcome::Finished);

    std::vector<std::string> navigation;
    for (const RecordedOperation& operation : surface->Operations()) {
        for (const char* kind : {"Names", "Link", "Outline"}) {
            if (operation.text.rfind(kind, 0) == 0) {
                navigation.push_back(operation.text);
            }
        }
    }
    // The book's lines count through its files: stock.pbi's line 2 is line 4.
    // A level for each file, its definitions under it; the first file's
    // lines keep their own names too.
    EXPECT_THAT(navigation,
                AllOf(Contains("Outline 0 \"main.pb\" utf-8 -> line 1"),
                      Contains("Outline 0 \"lib/stock.pbi\" utf-8 -> line 3"),
                      Contains("Outline 1 \"Add \\xE2\\x80\\x94 line 2\" utf-8 -> line 4")));
    EXPECT_THAT(navigation,
                AllOf(Contains("Names \"\" 1 2"), Contains("Names \"main.pb:\" 1 2"),
                      Contains("Names \"lib/stock.pbi:\" 3 5"), Not(Contains("Names \"\" 3 5"))));
    // The contents lead to the files; on page 2 the include and the call
    // lead forward to the file and the procedure on page 3, and there a
    // call back to it.
    EXPECT_THAT(navigation, AllOf(Contains("Link page 1 10 120 956 20 -> line 1"),
                                  Contains("Link page 1 10 140 956 20 -> line 3"),
                                  Contains("Link page 2 140 60 150 20 -> line 3"),
                                  Contains("Link page 2 10 80 30 20 -> line 4"),
                                  Contains("Link page 3 10 100 30 20 -> line 4")));
}

TEST_F(BookRunTest, AProjectThatIsNotWellFormedPrintsNothing) {
    WriteFile("main.pb", "a\n");
    const std::string project = WriteSource("<project><section name=\"files\">", "Broken.pbp");
    EXPECT_EQ(PrintBook(project), RunOutcome::Failed);
    // The path as given; the recording writes a Windows path's backslashes escaped.
    EXPECT_THAT(
        Only("ShowMessage"),
        ElementsAre(AllOf(StartsWith("ShowMessage \"Listwright v1.0 (Beta 2)\" \"ReadProject(\""),
                          EndsWith("/Broken.pbp\") failed !\""))));
    EXPECT_THAT(surface->Trace(), HasSubstr("no element found at line 1"));
    EXPECT_THAT(Only("DefaultPrinter"), IsEmpty());
    EXPECT_THAT(Only("StartPrinting"), IsEmpty());
}

TEST_F(BookRunTest, AMissingFileIsToldAndNamedInTheContentsWhileTheOthersPrint) {
    WriteFile("main.pb", "a\n");
    const std::string project = WriteProject({"main.pb", "gone.pbi", "../common.pbi"});
    EXPECT_EQ(PrintBook(project), RunOutcome::Incomplete);
    EXPECT_THAT(Only("ShowMessage"),
                ElementsAre(AnyOf(HasSubstr("Not printed: gone.pbi (No such file or directory), "
                                            "../common.pbi (outside the project's folder)"),
                                  HasSubstr("Not printed: gone.pbi (File not found), "
                                            "../common.pbi (outside the project's folder)"))));
    // Told before the printer is taken.
    EXPECT_LT(surface->Trace().find("ShowMessage"), surface->Trace().find("DefaultPrinter"));
    EXPECT_THAT(RowTexts(1), AllOf(Contains("10 140 \"gone.pbi\""), Contains("896 140 \"missing\""),
                                   Contains("10 160 \"../common.pbi\""),
                                   Contains("686 160 \"outside the project's folder\"")));
    EXPECT_EQ(surface->PageCount(), 2);

    // With none of its sources there, nothing is printed.
    const std::string none = WriteProject({"gone.pbi"});
    EXPECT_EQ(PrintBook(none), RunOutcome::Failed);
    EXPECT_THAT(surface->Trace(), HasSubstr("none of its sources can be printed: gone.pbi"));
    EXPECT_THAT(Only("StartPrinting"), IsEmpty());
}

TEST_F(BookRunTest, AFolderStandsForItsProject) {
    WriteFile("main.pb", "a\n");
    WriteProject({"main.pb"});
    ASSERT_EQ(PrintBook(folder), RunOutcome::Finished);
    EXPECT_THAT(Only("StartPrinting"), ElementsAre("StartPrinting \"Inventory\" -> 1"));

    WriteSource("<project/>", "Other.pbp");
    EXPECT_EQ(PrintBook(folder + "/"), RunOutcome::Failed);
    EXPECT_THAT(surface->Trace(), HasSubstr("several project files in this folder"));
}

}  // namespace
}  // namespace lw::test
