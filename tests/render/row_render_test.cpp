// Rows and tokens: line numbers, bands, fonts, colours and wrapping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "harness/run_fixture.h"
#include "highlight/syntax_highlight.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

class RowTest : public RunFixture {
  protected:
    // The row bands (FillBox one row high) with their top at `y`.
    std::vector<std::string> BandsAt(int32_t y) const {
        std::vector<std::string> bands;
        for (const std::string& line : Only("FillBox")) {
            int x = 0, top = 0, width = 0, height = 0;
            if (std::sscanf(line.c_str(), "FillBox %d %d %d %d", &x, &top, &width, &height) == 4 &&
                top == y && height == 20) {
                bands.push_back(line);
            }
        }
        return bands;
    }

    // What was drawn, every page, as the trace has it: queries (measuring)
    // left out, and the footer's file size, so that the drawings of two
    // sources of different sizes compare.
    std::vector<std::string> Drawn() const {
        const std::regex size("\"[0-9]+ bytes");
        std::vector<std::string> drawn;
        std::istringstream trace(surface->Trace());
        for (std::string line; std::getline(trace, line);) {
            if (line.find(" ? ") == std::string::npos) {
                drawn.push_back(std::regex_replace(line, size, "\"N bytes"));
            }
        }
        return drawn;
    }

    // What page 1 records between its page start and the end of drawing.
    std::vector<std::string> RowOperations() const {
        const std::vector<std::string> lines = surface->Lines(1);
        auto first = std::find(lines.begin(), lines.end(), "DrawLine 10 860 980 0") + 2;
        auto last = std::find(lines.begin(), lines.end(), "FinishDrawing");
        return std::vector<std::string>(first, last);
    }
};

TEST_F(RowTest, LineNumbersStandRightAlignedBeforeTheText) {
    prefs.EnableLineNumbers = 1;
    prefs.LineNumberColor = 0x0000FF;
    WriteSource(std::string(9, '\n') + "x\n");
    Print();
    const std::vector<std::string> texts = RowTexts(1, true);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], "50 60 \"1\" #0000FF");
    EXPECT_EQ(texts[9], "40 240 \"10\" #0000FF");
    EXPECT_EQ(texts[10], "60 240 \"x\" #000000");
}

TEST_F(RowTest, TabsBecomeTabLengthSpacesWhateverTheColumn) {
    struct Case {
        int32_t tabLength;
        std::vector<std::string> texts;
    } cases[] = {
        {4, {"10 60 \"a\"", "20 60 \"    \"", "60 60 \"b\"", "70 60 \"    \"", "110 60 \"c\""}},
        {0, {"10 60 \"abc\""}},
        {-2, {"10 60 \"abc\""}},
        // Beyond any tab the IDE offers: cut to the longest, not a line of a
        // billion spaces.
        {1000000000,
         {"10 60 \"a\"", "20 60 \"" + std::string(kLongestTab, ' ') + "\"",
          std::to_string(20 + 10 * kLongestTab) + " 60 \"b\""}},
    };
    for (const Case& c : cases) {
        prefs.TabLength = c.tabLength;
        WriteSource(c.tabLength > kLongestTab ? "a\tb" : "a\tb\tc");
        Print();
        EXPECT_EQ(RowTexts(1), c.texts) << c.tabLength;
    }
}

// Tabs are made into spaces only as the rows are drawn; the pages must be
// those of the same lines with the spaces written out, wherever a row's end
// cuts a tab's spaces, whichever highlighter reads the line, and for a token
// of tabs too long to be made whole.
TEST_F(RowTest, TabsPrintExactlyAsTheSpacesTheyStandFor) {
    const std::string lines[] = {
        "\tIf x\t= 1\t; a\tcomment\t",
        "\t\t\"a\tstring\"\t:\tDebug 1",
        "; " + Repeated("ab\t", 150),              // a comment over many rows
        "x" + std::string(17'000, '\t') + "y",     // white space over pages
        "; " + std::string(17'000, '\t') + "end",  // made only as the rows need it
        "; caf\xC3\xA9\t\xC3\xA9t\xC3\xA9\t" + Repeated("\xE2\x82\xAC\t", 120),
    };
    const HighlighterFunction highlighters[] = {ScriptedHighlighter, SyntaxHighlight};
    prefs.EnableLineNumbers = 1;
    options.cursorLine = 2;
    for (const int32_t tabLength : {1, 4, 7, kLongestTab}) {
        for (const std::string& line : lines) {
            for (const HighlighterFunction highlighter : highlighters) {
                prefs.TabLength = tabLength;
                WriteSource("Procedure P()\n" + line + "\nEndProcedure\n");
                Print(highlighter);
                const std::vector<std::string> withTabs = Drawn();
                std::string spaced = line;
                size_t tab;
                while ((tab = spaced.find('\t')) != std::string::npos) {
                    spaced.replace(tab, 1, static_cast<size_t>(tabLength), ' ');
                }
                WriteSource("Procedure P()\n" + spaced + "\nEndProcedure\n");
                Print(highlighter);
                const std::vector<std::string> withSpaces = Drawn();
                const auto [differs, _] = std::mismatch(withTabs.begin(), withTabs.end(),
                                                        withSpaces.begin(), withSpaces.end());
                EXPECT_TRUE(differs == withTabs.end() && withTabs.size() == withSpaces.size())
                    << "first difference: "
                    << (differs == withTabs.end() ? "(the end)" : differs->substr(0, 200)) << "; "
                    << "TabLength " << tabLength << ", line of " << line.size() << " bytes "
                    << (highlighter == SyntaxHighlight ? "(highlighter)" : "(scripted)");
            }
        }
    }
}

TEST_F(RowTest, KeywordsAreBoldAndMeasuredInBoldOnlyWhenBoldingIsOn) {
    wordTypes = {{"If", TokenBasicKeyword}, {"Len", TokenPureKeyword}, {"MOV", TokenAsmKeyword}};
    prefs.EnableKeywordBolding = 1;
    WriteSource("If Len MOV");
    Print();
    EXPECT_THAT(RowOperations(),
                ElementsAre("UseFont 2", "UseFont 2", "DrawTextAt 10 60 \"If\" #000000",
                            "UseFont 1", "UseFont 1", "DrawTextAt 34 60 \" \" #000000", "UseFont 1",
                            "UseFont 1", "DrawTextAt 44 60 \"Len\" #000000", "UseFont 1",
                            "UseFont 1", "DrawTextAt 74 60 \" \" #000000", "UseFont 1", "UseFont 1",
                            "DrawTextAt 84 60 \"MOV\" #000000"));

    prefs.EnableKeywordBolding = 0;
    Print();
    const std::vector<std::string> row = RowOperations();
    EXPECT_EQ(row[0], "UseFont 1");
    EXPECT_EQ(row.back(), "DrawTextAt 80 60 \"MOV\" #000000");
}

TEST_F(RowTest, TokensTakeTheirTypesColourOrBlackWithoutColouring) {
    for (int type = 0; type < kTokenTypeCount; ++type) {
        prefs.tokenColors[static_cast<size_t>(type)] = 0x100 + type;
    }
    wordTypes = {{"k", TokenBasicKeyword}, {"n", TokenNumber}, {"odd", 13}, {"neg", -1}};
    prefs.EnableColoring = 1;
    WriteSource("k n odd neg ;c");
    Print();
    EXPECT_THAT(
        RowTexts(1, true),
        ElementsAre("10 60 \"k\" #000101", "20 60 \" \" #000100", "30 60 \"n\" #000109",
                    "40 60 \" \" #000100", "50 60 \"odd\" #000100", "80 60 \" \" #000100",
                    "90 60 \"neg\" #000100", "120 60 \" \" #000100", "130 60 \";c\" #000102"));

    prefs.EnableColoring = 0;
    Print();
    for (const std::string& text : Texts(1, true)) {
        if (text.find(" 60 ") != std::string::npos) {
            EXPECT_TRUE(text.ends_with("#000000")) << text;
        }
    }
}

TEST_F(RowTest, LineWithoutTokensShowsOnlyItsNumberCellAndBand) {
    prefs.EnableLineNumbers = 1;
    options.cursorLine = 1;
    WriteSource("invisible");
    Print(SilentHighlighter);
    EXPECT_THAT(BandsAt(60), ElementsAre("FillBox 64 60 922 20 #00FFFF"));
    EXPECT_THAT(RowTexts(1), ElementsAre("50 60 \"1\""));
}

TEST_F(RowTest, CursorLineBandIsRepaintedFromEachToken) {
    options.cursorLine = 2;
    WriteSource("x\na b\ny");
    Print();
    EXPECT_THAT(BandsAt(60), IsEmpty());
    EXPECT_THAT(BandsAt(80),
                ElementsAre("FillBox 14 80 972 20 #00FFFF", "FillBox 14 80 972 20 #00FFFF",
                            "FillBox 24 80 962 20 #00FFFF", "FillBox 34 80 952 20 #00FFFF"));
    EXPECT_THAT(BandsAt(100), IsEmpty());
}

TEST_F(RowTest, ProcedureBandRunsFromTheProcedureTokenToTheRowAfterEndProcedure) {
    prefs.ProcedureBackColor = 0xEEFFEE;
    WriteSource("x\nProcedure Foo\ny\nEndProcedure\nz\nprocedure w\nProcedureReturn");
    Print();
    EXPECT_THAT(BandsAt(60), IsEmpty());
    EXPECT_THAT(BandsAt(80),
                ElementsAre("FillBox 14 80 972 20 #EEFFEE", "FillBox 104 80 882 20 #EEFFEE",
                            "FillBox 114 80 872 20 #EEFFEE"));
    EXPECT_THAT(BandsAt(100),
                ElementsAre("FillBox 14 100 972 20 #EEFFEE", "FillBox 14 100 972 20 #EEFFEE"));
    EXPECT_THAT(BandsAt(120),
                ElementsAre("FillBox 14 120 972 20 #EEFFEE", "FillBox 14 120 972 20 #EEFFEE"));
    EXPECT_THAT(BandsAt(140), IsEmpty());
    EXPECT_THAT(BandsAt(160), IsEmpty());  // only "Procedure" in exactly this case
    EXPECT_THAT(BandsAt(180), ElementsAre("FillBox 14 180 972 20 #EEFFEE"));
}

TEST_F(RowTest, CursorLineBandWinsInsideAProcedure) {
    prefs.ProcedureBackColor = 0xEEFFEE;
    options.cursorLine = 2;
    WriteSource("Procedure\ny\nEndProcedure");
    Print();
    EXPECT_THAT(BandsAt(80),
                ElementsAre("FillBox 14 80 972 20 #00FFFF", "FillBox 14 80 972 20 #00FFFF"));
}

TEST_F(RowTest, ProcedureBandGoesOnAcrossAPageBreak) {
    prefs.ProcedureBackColor = 0xEEFFEE;
    WriteSource("Procedure\n" + NumberedLines(40));
    Print();
    ASSERT_EQ(surface->PageCount(), 2);
    EXPECT_THAT(Only("FillBox 14 60", 2),
                ElementsAre("FillBox 14 60 972 20 #EEFFEE", "FillBox 14 60 972 20 #EEFFEE"));
}

// A row is 980 pixels wide from x 10 to the wrap limit at 990; the page ends at 1000.
struct WrapCase {
    const char* name;
    int type;
    int length;
    std::vector<std::string> rows;  // "x y length" of each piece drawn
};

class WrapTest : public RunFixture, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, TokenStaysMovesOrSplits) {
    const WrapCase& c = GetParam();
    wholeLineType = c.type;
    WriteSource(std::string(static_cast<size_t>(c.length), 'w'));
    Print(WholeLineHighlighter);
    std::vector<std::string> rows;
    for (const std::string& line : Only("DrawTextAt", 1)) {
        const size_t quote = line.find('"');
        const size_t length = line.rfind('"') - quote - 1;
        if (line.find("\"w") != std::string::npos) {
            rows.push_back(line.substr(11, quote - 12) + " " + std::to_string(length));
        }
    }
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WrapTest,
    ::testing::Values(
        WrapCase{"EndsExactlyAtTheLimit", 0, 98, {"10 60 98"}},
        WrapCase{"OnePixelWiderMoves", 0, 99, {"10 80 99"}},
        WrapCase{"WiderThanAPageIsSplit", 0, 150, {"10 80 98", "10 100 52"}},
        WrapCase{"CommentNeverMoves", 2, 99, {"10 60 99"}},
        WrapCase{"CommentPastThePageIsSplit", 2, 250, {"10 60 98", "10 80 98", "10 100 54"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A comment that runs past the wrap limit, then an empty normal token.
void CommentThenEmptyToken(const char* text, int length, TokenCallback callback, int) {
    callback(text, length, TokenComment);
    callback(text + length, 0, TokenNormalText);
}

TEST_F(RowTest, EmptyTokenAfterAnOverlongCommentStartsANewRowAndNoBandPastTheMargin) {
    options.cursorLine = 1;
    WriteSource(std::string(99, 'c'));
    Print(CommentThenEmptyToken);
    // The empty token finds the cursor at 1000: no band of negative width.
    EXPECT_THAT(BandsAt(60),
                ElementsAre("FillBox 14 60 972 20 #00FFFF", "FillBox 14 60 972 20 #00FFFF"));
    EXPECT_THAT(BandsAt(80), ElementsAre("FillBox 14 80 972 20 #00FFFF"));
    EXPECT_EQ(Only("DrawTextAt 10 80", 1),
              std::vector<std::string>{"DrawTextAt 10 80 \"\" #000000"});
}

// The line's text up to its last ';' as one normal token, then the rest as a
// comment.
void TextThenComment(const char* text, int length, TokenCallback callback, int) {
    const std::string_view line(text, static_cast<size_t>(length));
    const size_t semicolon = line.rfind(';');
    callback(text, static_cast<int>(semicolon), TokenNormalText);
    callback(text + semicolon, length - static_cast<int>(semicolon), TokenComment);
}

// A token may end in the right margin, up to the page's edge; a comment after
// it that has no room for its first character begins on the next row, never
// at or across the page's edge.
TEST_F(RowTest, CommentAfterATokenEndingInTheMarginBeginsTheNextRow) {
    struct Case {
        int32_t marginLeft;
        int tokenLength;
        std::vector<std::string> texts;
    } cases[] = {
        // The token wraps, then ends at 990, in the margin.
        {10, 98, {"10 80 \"" + std::string(98, 'a') + "\"", "10 100 \";c\""}},
        // Ends exactly at the page's edge.
        {10, 99, {"10 80 \"" + std::string(99, 'a') + "\"", "10 100 \";c\""}},
        // Ends before the wrap limit: the comment runs past the limit up to
        // the page's edge.
        {10, 97, {"10 60 \"" + std::string(97, 'a') + "\"", "980 60 \";c\""}},
        // Ends at 993, 2 pixels before the limit: not even the ';' fits
        // before the page's edge, so the comment begins the next row.
        {13, 98, {"13 60 \"" + std::string(98, 'a') + "\"", "13 80 \";c\""}},
    };
    for (const Case& c : cases) {
        run.marginLeft = c.marginLeft;
        run.marginRight = 5 + 10 * (c.marginLeft == 10);  // wrap limit 985, or 995
        WriteSource(std::string(static_cast<size_t>(c.tokenLength), 'a') + ";c");
        Print(TextThenComment);
        EXPECT_EQ(RowTexts(1), c.texts) << c.marginLeft << " " << c.tokenLength;
    }
}

TEST_F(RowTest, ContinuationRowsCarryNoNumberButTheirLinesBand) {
    prefs.EnableLineNumbers = 1;
    options.cursorLine = 1;
    wholeLineType = TokenString;
    WriteSource(std::string(94, 's'));
    Print(WholeLineHighlighter);
    EXPECT_EQ(RowTexts(1, true).at(0), "50 60 \"1\" #000000");
    EXPECT_THAT(Only("DrawTextAt 60", 1), ElementsAre(testing::StartsWith("DrawTextAt 60 80 \"s")));
    EXPECT_THAT(BandsAt(80), ElementsAre("FillBox 64 80 922 20 #00FFFF"));
}

// The file's encoding decides where a split token may be cut: between the
// characters of a UTF-8 file, between the bytes of an 8-bit one; and every
// piece is read in that encoding, never on its own.
TEST_F(RowTest, SplitCutsBetweenCharactersOfTheFilesEncoding) {
    run.marginRight = 15;  // wrap limit 985: 975 pixels, 97 bytes of 10 pixels
    wholeLineType = TokenComment;
    std::string pairs;
    for (int i = 0; i < 60; ++i) {
        pairs += "\xC3\xA9";
    }
    struct Case {
        const char* name;
        std::string file;
        std::vector<size_t> pieceBytes;
        bool eightBit;
    } cases[] = {
        {"valid UTF-8 throughout", pairs, {96, 24}, false},
        // One byte that is not UTF-8, even on another line, makes it all 8-bit.
        {"8-bit elsewhere in the file", pairs + "\n\xE9", {97, 23}, true},
        // With the mark, a stray byte is a character of its own; the mark
        // itself is not drawn.
        {"UTF-8 mark", "\xEF\xBB\xBF" + pairs + "\xE9", {96, 25}, false},
    };
    for (const Case& c : cases) {
        WriteSource(c.file);
        Print(WholeLineHighlighter);
        std::vector<size_t> pieces;
        for (const std::string& text : Only("DrawTextAt", 1)) {
            if (text.find("\\xC3") != std::string::npos) {
                pieces.push_back((text.rfind('"') - text.find('"') - 1) / 4);
                EXPECT_EQ(text.ends_with(" 8-bit"), c.eightBit) << c.name << ": " << text;
            }
        }
        EXPECT_EQ(pieces, c.pieceBytes) << c.name;
        for (const std::string& text : Texts(1)) {  // title and footer are read on their own
            if (text.find(" 20 ") != std::string::npos || text.find(" 870 ") != std::string::npos) {
                EXPECT_EQ(text.find("8-bit"), std::string::npos) << c.name << ": " << text;
            }
        }
    }
}

TEST_F(RowTest, ContinuationRowPastTheBottomMarginMovesToANewPage) {
    wholeLineType = TokenComment;
    // 38 rows reach the page-full limit; line 39 needs three rows of 98 bytes.
    WriteSource(NumberedLines(38) + std::string(294, 'c') + "\nlast\n");
    Print(WholeLineHighlighter);
    ASSERT_EQ(surface->PageCount(), 2);
    EXPECT_THAT(Only("DrawTextAt 10 820", 1),
                ElementsAre(testing::StartsWith("DrawTextAt 10 820 \"cc")));
    EXPECT_THAT(Only("DrawTextAt 10 840", 1),
                ElementsAre(testing::StartsWith("DrawTextAt 10 840 \"cc")));
    EXPECT_THAT(Only("DrawTextAt 10 860", 1), IsEmpty());
    const std::vector<std::string> page2 = RowTexts(2);
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(page2[0].substr(0, 9), "10 60 \"cc");
    EXPECT_EQ(page2[1], "10 80 \"last\"");
    EXPECT_THAT(Texts(2), testing::Contains("450 870 \"- Page 2 -\""));
}

}  // namespace
}  // namespace lw::test
