// A listing PDF's text as a reader copies it: its tags (one structure
// element for each line, its actual text the line as the file has it) read
// back with qpdf, and the text poppler takes from it: the program, without
// line numbers or the page's frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "harness/program_run.h"

namespace lw::test {
namespace {

using ::testing::ElementsAreArray;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A value read from the document's catalog, or from each element of its
// structure tree in order, with jq over qpdf's JSON.
std::vector<std::string> Query(const std::string& pdf, const std::string& program) {
    const CommandResult result = RunCommand("qpdf --json=2 '" + pdf +
                                            "' | jq -r '.qpdf[1] as $o | $o[\"obj:\" + "
                                            "$o.trailer.value[\"/Root\"]].value as $c | " +
                                            program + "'");
    EXPECT_EQ(result.exitCode, 0) << program;
    return Lines(result.output);
}

constexpr char kElements[] =
    "$o[\"obj:\" + $c[\"/StructTreeRoot\"]].value[\"/K\"][] | $o[\"obj:\" + .].value";

// Lines indented with spaces and tabs, an empty one, one of spaces and tabs
// alone, one that begins with a number (a
// reader stripping line numbers would lose it), and one that wraps over more
// rows than a page holds.
std::string WrappingSource() {
    std::string longLine = "x = 1";
    for (int i = 0; i < 1200; ++i) {
        longLine += " + 1";
    }
    return "Procedure A()\r\n\r\n \t \r\n    x = 1\r\n\t\ty = \"two  spaces\"\r\n42 : \r\n" +
           longLine + "\r\nEndProcedure\r\n";
}

std::string LinesBeyondLatin1(int count) {
    std::string source;
    for (int line = 1; line <= count; ++line) {
        source += "; 日本語 " + std::to_string(line) + "\r\n";
    }
    return source;
}

class PdfTagsTest : public ProgramTest {
  protected:
    std::string PrintToPdf(const std::string& source) {
        WriteWholeFile(folder.File("source.pb"), source);
        const ProgramResult run = Run("source.pb OUTPUT=listing.pdf");
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        const std::string pdf = folder.File("listing.pdf");
        EXPECT_EQ(QpdfProblems(pdf), "");
        return pdf;
    }
};

TEST_F(PdfTagsTest, EachLineIsAnElementHoldingItsRowsOnEveryPage) {
    const std::string source = WrappingSource();
    const std::string pdf = PrintToPdf(source);
    EXPECT_THAT(Query(pdf,
                      "$c[\"/MarkInfo\"][\"/Marked\"], $c[\"/Lang\"], "
                      "$c[\"/ViewerPreferences\"][\"/DisplayDocTitle\"]"),
                ElementsAreArray({"true", "u:en", "true"}));
    // An empty line draws nothing, and has no element; the long line's rows
    // on the next page are marked content of its element too.
    EXPECT_THAT(Query(pdf, std::string(kElements) + " | \"\\(.[\"/S\"]) \\([.[\"/K\"] | arrays[]? "
                                                    "| objects | .[\"/MCID\"]] | length)\""),
                ElementsAreArray({"/P 0", "/P 0", "/P 0", "/P 0", "/P 0", "/P 1", "/P 0"}));
    EXPECT_EQ(PdfInfoValue(pdf, "Tagged"), "yes");
}

// What is copied: the actual texts of the lines, in their order, each line
// end where the file has one, and nothing of the line numbers or the frame.
TEST_F(PdfTagsTest, CopiedTextIsTheProgram) {
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"the sample", ReadWholeFile(folder.File("sample.pb"))},
        {"indented and wrapped lines", WrappingSource()},
        // Latin-1 letters go as they are, the rest as UTF-16; so do lines
        // whose first letters are the bytes of a byte-order mark.
        {"characters beyond ASCII",
         "; Größe, Maß, déjà vu, ¡olé!, ÿ\r\n"
         "; soft\u00ADhyphen and 20 €\r\n"
         "; 日本語 and 😀\r\n"
         "þÿ = 1\r\n"
         "ï»¿ = 2\r\n"},
        // The line end that a page's first line brings goes after the mark.
        {"pages that begin with a line beyond Latin-1", LinesBeyondLatin1(150)},
    };
    for (const auto& c : cases) {
        const std::string pdf = PrintToPdf(c.source);
        std::string expected = c.source;
        std::erase(expected, '\r');
        EXPECT_THAT(Lines(PdfCopiedText(pdf)), ElementsAreArray(Lines(expected))) << c.name;
    }
}

// TAGS=0: no structure and no marked content at all; what is copied is
// what the pages show, line numbers and all, and the file is valid as ever.
TEST_F(PdfTagsTest, TagsCanBeLeftOut) {
    WriteWholeFile(folder.File("source.pb"), WrappingSource());
    const ProgramResult run = Run("source.pb OUTPUT=listing.pdf TAGS=0");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string pdf = folder.File("listing.pdf");
    EXPECT_EQ(QpdfProblems(pdf), "");
    EXPECT_EQ(PdfInfoValue(pdf, "Tagged"), "no");
    EXPECT_THAT(Query(pdf, "$c[\"/StructTreeRoot\"], $c[\"/MarkInfo\"]"),
                ElementsAreArray({"null", "null"}));
    const std::string content =
        RunCommand("qpdf --qdf --object-streams=disable '" + pdf + "' - | grep -ac 'BDC\\|BMC'")
            .output;
    EXPECT_EQ(content, "0\n");
    EXPECT_THAT(PdfCopiedText(pdf), ::testing::HasSubstr("1Procedure A()"));
}

TEST_F(PdfTagsTest, EveryLinkIsPrintedWithItsPage) {
    const std::string pdf = PrintToPdf(ReadWholeFile(folder.File("sample.pb")));
    std::vector<std::string> flags =
        Query(pdf,
              "[$o[] | .value | objects | select(.[\"/Subtype\"] == \"/Link\") | .[\"/F\"]] "
              "| group_by(.) | map(\"\\(.[0]) \\(length > 10)\") | .[]");
    EXPECT_THAT(flags, ElementsAreArray({"4 true"}));
}

TEST_F(PdfTagsTest, TheLanguageIsTheIdesInUse) {
    std::string prefs = ReadWholeFile(folder.File("PureBasic.prefs"));
    const size_t at = prefs.find("CurrentLanguage = English");
    ASSERT_NE(at, std::string::npos);
    prefs.replace(at, 25, "CurrentLanguage = Deutsch");
    WriteWholeFile(folder.File("PureBasic.prefs"), prefs);
    const std::string pdf = PrintToPdf("x = 1\n");
    EXPECT_THAT(Query(pdf, "$c[\"/Lang\"]"), ElementsAreArray({"u:de"}));
}

}  // namespace
}  // namespace lw::test
