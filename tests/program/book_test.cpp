// A project printed by the program as one PDF book, read back with qpdf and
// poppler: the contents, the pages counted through the book, an outline
// level for each file, links from one file to another, and the projects
// that print nothing or leave a file out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "harness/pdf_archive.h"
#include "harness/program_run.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kProject[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>

<project xmlns="http://www.purebasic.com/namespace" version="1.0" creator="PureBasic 6.10 (Linux - x64)">
  <section name="config">
    <options closefiles="1" openmode="0" name="Inventory"/>
  </section>
  <section name="files">
    <file name="main.pb"><config load="0" scan="1" panel="1"/></file>
    <file name="lib\report.pbi"><config load="0" scan="1" panel="1"/></file>
    <file name="lib\stock.pbi"><config load="0" scan="1" panel="1"/></file>
    <file name="notes.txt"><config load="0" scan="0" panel="1"/></file>
  </section>
</project>
)xml";

// Line 2 includes the library; lines 5 and 6 call into a module of another
// file, line 7 a procedure of a third.
constexpr char kMain[] =
    "; Inventory\n"
    "XIncludeFile \"lib\\stock.pbi\"\n"
    "XIncludeFile(\"lib\\report.pbi\")\n"
    "\n"
    "Stock::Add(\"bolt\", 3)\n"
    "Define *first.Stock::Part = Stock::First()\n"
    "PrintReport(*first)\n";

constexpr char kReport[] =
    "; The report, from the stock\n"
    "Procedure PrintReport(*part.Stock::Part)\n"
    "  Debug *part\\name\n"
    "EndProcedure\n";

// The module's Add is on line 13, First on line 19.
constexpr char kStock[] =
    "; The stock\n"
    "DeclareModule Stock\n"
    "  Structure Part\n"
    "    name.s\n"
    "    count.i\n"
    "  EndStructure\n"
    "  Declare Add(name.s, count)\n"
    "  Declare First()\n"
    "EndDeclareModule\n"
    "\n"
    "Module Stock\n"
    "  NewList parts.Part()\n"
    "  Procedure Add(name.s, count)\n"
    "    AddElement(parts())\n"
    "    parts()\\name = name\n"
    "    parts()\\count = count\n"
    "  EndProcedure\n"
    "\n"
    "  Procedure First()\n"
    "    ProcedureReturn FirstElement(parts())\n"
    "  EndProcedure\n"
    "EndModule\n"
    "; IDE Options = PureBasic 6.10 (Linux - x64)\n"
    "; EnableBuildCount = 4\n";

// Where a link or an outline entry leads: a page and the top of the view in
// points from the page's bottom.
struct Place {
    int page = 0;
    double top = 0;
    bool operator==(const Place&) const = default;
};

std::vector<std::string> OutputLines(const std::string& commandLine) {
    std::vector<std::string> lines;
    std::istringstream in(RunCommand(commandLine).output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class BookTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        mkdir(folder.File("lib").c_str(), 0755);
        WriteWholeFile(folder.File("Inventory.pbp"), kProject);
        WriteWholeFile(folder.File("main.pb"), kMain);
        WriteWholeFile(folder.File("lib/report.pbi"), kReport);
        WriteWholeFile(folder.File("lib/stock.pbi"), kStock);
        WriteWholeFile(folder.File("notes.txt"), "notes\n");
    }

    // The outline, depth first: "depth title -> page".
    std::vector<std::string> Outline(const std::string& pdf) const {
        return OutputLines("qpdf --json=2 --json-key=outlines '" + pdf +
                           "' | jq -r 'def walk(d): .[] | (\"\\(d) \\(.title) -> "
                           "\\(.destpageposfrom1)\"), (.kids | walk(d + 1)); .outlines | walk(0)'");
    }

    // Every link: "page left bottom" of its rectangle, to where it leads.
    std::map<std::string, Place> Links(const std::string& pdf) const {
        const std::string program = R"jq(
            .qpdf[1] as $o
            | (.pages | to_entries | map({key: .value.object, value: (.key + 1)}) | from_entries) as $n
            | .pages | to_entries[] | (.key + 1) as $page
            | $o["obj:" + .value.object].value["/Annots"] as $annots | select($annots != null)
            | $o["obj:" + $annots].value[] | $o["obj:" + .].value
            | (.["/Dest"] | if type == "string" then $o["obj:" + .].value else . end) as $dest
            | "\($page) \(.["/Rect"][0] | floor) \(.["/Rect"][1] | floor) \($n[$dest[0]]) \($dest[3])")jq";
        std::map<std::string, Place> links;
        for (const std::string& line :
             OutputLines("qpdf --json=2 '" + pdf + "' | jq -r '" + program + "'")) {
            int page = 0, left = 0, bottom = 0;
            Place target;
            if (std::sscanf(line.c_str(), "%d %d %d %d %lf", &page, &left, &bottom, &target.page,
                            &target.top) == 5) {
                links[std::to_string(page) + " " + std::to_string(left) + " " +
                      std::to_string(bottom)] = target;
            }
        }
        return links;
    }

    // The named destinations as pdfinfo lists them.
    std::map<std::string, Place> Destinations(const std::string& pdf) const {
        std::map<std::string, Place> destinations;
        for (const std::string& line : OutputLines("pdfinfo -dests '" + pdf + "'")) {
            Place place;
            char name[128] = {};
            if (std::sscanf(line.c_str(), " %d [ XYZ %*s %lf %*s ] \"%127[^\"]\"", &place.page,
                            &place.top, name) == 3) {
                destinations[name] = place;
            }
        }
        return destinations;
    }

    // The word `word` on `page` whose row the link's rectangle covers, found
    // by the rectangle's bottom: pdftotext's words by their box.
    bool LinkOnWord(const std::string& pdf, int page, const std::string& word,
                    const std::map<std::string, Place>& links, Place& target) const {
        const double pageHeight = 841.89;
        for (const auto& [where, place] : links) {
            int linkPage = 0, left = 0, bottom = 0;
            std::sscanf(where.c_str(), "%d %d %d", &linkPage, &left, &bottom);
            if (linkPage != page) {
                continue;
            }
            for (const PdfWord& found : PdfPageWords(pdf, page)) {
                const bool onRow = found.bottom > pageHeight - bottom - 4 &&
                                   found.bottom < pageHeight - bottom + 4;
                if (onRow && found.left <= left + 1 && found.right > left &&
                    found.text.find(word) != std::string::npos) {
                    target = place;
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(BookTest, AProjectPrintsAsOneBookWithContentsAndPagesCountedThroughIt) {
    const ProgramResult run = Run("Inventory.pbp OUTPUT=book.pdf MAGNIFICATION=6.25");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    const std::string pdf = folder.File("book.pdf");
    EXPECT_EQ(QpdfProblems(pdf), "");
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "Inventory");
    ASSERT_EQ(PdfInfoValue(pdf, "Pages"), "4");
    EXPECT_THAT(PdfFooterPageNumbers(pdf), ElementsAre(1, 2, 3, 4));

    const auto size = [](const char* text) { return std::to_string(std::string(text).size()); };
    const std::string contents = PdfPageText(pdf, 1);
    EXPECT_THAT(contents,
                AllOf(ContainsRegex("^Inventory\\.pbp\n"), HasSubstr("Inventory\n"),
                      ContainsRegex("File +Size +Lines +Page"),
                      ContainsRegex("main\\.pb +" + size(kMain) + " bytes +7 +2\n"),
                      ContainsRegex("lib/report\\.pbi +" + size(kReport) + " bytes +4 +3\n"),
                      ContainsRegex("lib/stock\\.pbi +" + size(kStock) + " bytes +24 +4\n"),
                      ContainsRegex("notes\\.txt +not printed\n"),
                      ContainsRegex(size(kProject) + " bytes +- Page 1 -")));
    EXPECT_THAT(PdfPageText(pdf, 2),
                AllOf(ContainsRegex("^main\\.pb\n"), HasSubstr("   1; Inventory"),
                      ContainsRegex(size(kMain) + " bytes +- Page 2 -")));
    EXPECT_THAT(PdfPageText(pdf, 4), AllOf(ContainsRegex("^stock\\.pbi +Build #4\n"),
                                           HasSubstr("   1; The stock"), HasSubstr("- Page 4 -")));
}

// PostScript, drawn by another back end, gets the same pages in one file.
TEST_F(BookTest, APostScriptBookHasTheSamePages) {
    // cairo's own loss while it makes PostScript is not the program's.
    const ProgramResult run = Run(
        "Inventory.pbp OUTPUT=book.ps MAGNIFICATION=6.25",
        "LSAN_OPTIONS=suppressions=" LW_SOURCE_DIR
        "/tests/program/cairo_leaks.supp ASAN_OPTIONS=\"$ASAN_OPTIONS:fast_unwind_on_malloc=0\"");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_THAT(ReadWholeFile(folder.File("book.ps")), HasSubstr("\n%%Pages: 4\n"));
}

TEST_F(BookTest, ThePdfLeadsFromFileToFile) {
    ASSERT_EQ(Run("Inventory.pbp OUTPUT=book.pdf MAGNIFICATION=6.25").exitCode, 0);
    const std::string pdf = folder.File("book.pdf");

    EXPECT_THAT(
        Outline(pdf),
        ElementsAre("0 main.pb -> 2", "0 lib/report.pbi -> 3",
                    "1 PrintReport \xE2\x80\x94 line 2 -> 3", "0 lib/stock.pbi -> 4",
                    "1 DeclareModule Stock \xE2\x80\x94 line 2 -> 4",
                    "2 Part \xE2\x80\x94 line 3 -> 4", "1 Module Stock \xE2\x80\x94 line 11 -> 4",
                    "2 Add \xE2\x80\x94 line 13 -> 4", "2 First \xE2\x80\x94 line 19 -> 4"));

    // Each line is named by its file's path, the first file's by its number too.
    const std::map<std::string, Place> destinations = Destinations(pdf);
    EXPECT_EQ(destinations.size(), 7u + 7u + 4u + 24u);
    ASSERT_TRUE(destinations.contains("L1") && destinations.contains("main.pb:L1"));
    EXPECT_EQ(destinations.at("L1"), destinations.at("main.pb:L1"));
    EXPECT_EQ(destinations.at("L1").page, 2);
    ASSERT_TRUE(destinations.contains("lib/stock.pbi:L13"));
    EXPECT_EQ(destinations.at("lib/stock.pbi:L13").page, 4);
    EXPECT_FALSE(destinations.contains("L13"));

    const std::map<std::string, Place> links = Links(pdf);
    const Place stockAdd = destinations.at("lib/stock.pbi:L13");
    const Place stockFirst = destinations.at("lib/stock.pbi:L19");
    const Place stockPart = destinations.at("lib/stock.pbi:L3");
    const Place report = destinations.at("lib/report.pbi:L2");
    struct Case {
        int page;
        const char* word;
        Place target;
    } cases[] = {
        // The contents lead to the first line of each file.
        {1, "main.pb", destinations.at("L1")},
        {1, "lib/report.pbi", destinations.at("lib/report.pbi:L1")},
        // An include leads to the file, calls and types into other files,
        // forward and back.
        {2, "\"lib\\stock.pbi\"", destinations.at("lib/stock.pbi:L1")},
        {2, "report.pbi", destinations.at("lib/report.pbi:L1")},
        {2, "Add(", stockAdd},
        {2, "First()", stockFirst},
        {2, "Part", stockPart},
        {2, "PrintReport(", report},
        {3, "Part)", stockPart},
        {4, "Part()", stockPart},
    };
    for (const Case& c : cases) {
        Place target;
        EXPECT_TRUE(LinkOnWord(pdf, c.page, c.word, links, target))
            << "no link on " << c.word << " on page " << c.page;
        EXPECT_EQ(target, c.target)
            << c.word << " leads to page " << target.page << " at " << target.top;
    }
}

// Copying the book gives its files' lines, file after file, and nothing of
// the contents page or the frames, in the language the IDE is set to.
TEST_F(BookTest, TheBookCopiesAsItsFilesOneAfterAnother) {
    ASSERT_EQ(Run("Inventory.pbp OUTPUT=book.pdf").exitCode, 0);
    const std::string book = folder.File("book.pdf");
    std::string files = std::string(kMain) + kReport + kStock;
    files.pop_back();  // the last line end draws nothing to copy
    EXPECT_EQ(PdfCopiedText(book), files);
    EXPECT_EQ(PdfInfoValue(book, "Tagged"), "yes");
    EXPECT_EQ(RunCommand("qpdf --json=2 '" + book + "' | grep -c '\"/Lang\": \"u:en\"'").output,
              "1\n");
}

// Each source printed is attached, named by its file and described by the
// path the project lists; the other files listed are not.
TEST_F(BookTest, TheBookCarriesEachSourceItPrints) {
    ASSERT_EQ(Run("Inventory.pbp OUTPUT=book.pdf").exitCode, 0);
    const std::string pdf = folder.File("book.pdf");
    EXPECT_THAT(PdfAttachmentNames(pdf), ElementsAre("report.pbi", "stock.pbi", "main.pb"));
    EXPECT_EQ(PdfAttachment(pdf, 1), kReport);
    EXPECT_EQ(PdfAttachment(pdf, 2), kStock);
    EXPECT_EQ(PdfAttachment(pdf, 3), kMain);
    const std::string everything =
        RunCommand("qpdf --qdf --object-streams=disable '" + pdf + "' -").output;
    for (const char* listed : {"lib/report.pbi", "lib/stock.pbi", "main.pb"}) {
        std::string description = "/Desc <feff";
        for (const char* c = listed; *c != '\0'; ++c) {
            description += "00" + std::string(1, "0123456789abcdef"[*c >> 4]) +
                           std::string(1, "0123456789abcdef"[*c & 15]);
        }
        EXPECT_THAT(everything, HasSubstr(description + ">")) << listed;
    }
    EXPECT_THAT(ArchiveRuleBreaches(pdf), ::testing::IsEmpty());
}

TEST_F(BookTest, AProjectThatIsNotWellFormedPrintsNothing) {
    WriteWholeFile(folder.File("Inventory.pbp"),
                   std::string(kProject).replace(std::string(kProject).find("</section>"), 10, ""));
    const ProgramResult run = Run("Inventory.pbp OUTPUT=book.pdf");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput, Message("ReadProject(\"Inventory.pbp\") failed ! (mismatched tag "
                                       "at line 13, column 3)"));
    EXPECT_THAT(folder.Entries(), Not(::testing::Contains("book.pdf")));
}

TEST_F(BookTest, AMissingFileIsNamedAndTheOthersPrint) {
    std::remove(folder.File("lib/report.pbi").c_str());
    const ProgramResult run = Run("Inventory.pbp OUTPUT=book.pdf");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput, Message("Not printed: lib/report.pbi (No such file or directory)"));
    const std::string pdf = folder.File("book.pdf");
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "3");
    EXPECT_THAT(PdfPageText(pdf, 1), ContainsRegex("lib/report\\.pbi +missing\n"));
    EXPECT_THAT(PdfAttachmentNames(pdf), ElementsAre("stock.pbi", "main.pb"));
}

}  // namespace
}  // namespace lw::test
