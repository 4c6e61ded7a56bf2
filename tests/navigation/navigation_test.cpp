// What the print run gives a document that can be navigated: a destination
// for every printed line, an outline of definitions and marked lines, and
// links from uses to definitions; read from the tokens of our highlighter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/run_fixture.h"
#include "highlight/syntax_highlight.h"

namespace lw::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class NavigationTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        config.navigable = true;
        prefs.EnableLineNumbers = 0;  // rows begin at the left margin, x 10
    }

    // The recorded navigation lines that begin with `kind`.
    std::vector<std::string> Recorded(const std::string& kind) const {
        std::vector<std::string> lines;
        for (const RecordedOperation& operation : surface->Operations()) {
            if (operation.text.starts_with(kind + " ")) {
                lines.push_back(operation.text);
            }
        }
        return lines;
    }

    // "name -> line N" for every link, the name read back from the drawing
    // at the link's place, so that a test shows which word leads where.
    std::vector<std::string> LinkedWords() const {
        std::vector<std::string> words;
        for (const std::string& link : Recorded("Link")) {
            int page = 0, x = 0, y = 0, width = 0, height = 0, line = 0;
            std::sscanf(link.c_str(), "Link page %d %d %d %d %d -> line %d", &page, &x, &y, &width,
                        &height, &line);
            const std::string at =
                "DrawTextAt " + std::to_string(x) + " " + std::to_string(y) + " ";
            for (const std::string& drawn : surface->Lines(page)) {
                if (drawn.starts_with(at)) {
                    const size_t open = drawn.find('"');
                    const std::string text =
                        drawn.substr(open + 1, drawn.find('"', open + 1) - open - 1);
                    words.push_back(text + " -> line " + std::to_string(line) + " (" +
                                    std::to_string(width) + " wide)");
                }
            }
        }
        return words;
    }

    std::vector<std::string> Outline() const {
        std::vector<std::string> entries;
        for (const std::string& entry : Recorded("Outline")) {
            entries.push_back(entry.substr(std::string("Outline ").size()));
        }
        return entries;
    }
};

TEST_F(NavigationTest, EveryPrintedLineIsADestinationAtItsFirstRow) {
    WriteSource("a\nb\n\nd\n");
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    // Rows 20 high from the top margin (40).
    EXPECT_THAT(Recorded("MarkLine"),
                ElementsAre("MarkLine page 1 line 1 y 60", "MarkLine page 1 line 2 y 80",
                            "MarkLine page 1 line 3 y 100", "MarkLine page 1 line 4 y 120"));

    // Only the lines of the selection, on the pages they are printed on.
    options.selectionFirst = 2;
    options.selectionLast = 4;
    options.pageBreaks = 1;
    source.Markers = "3";
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(Recorded("MarkLine"),
                ElementsAre("MarkLine page 1 line 2 y 60", "MarkLine page 2 line 3 y 60"));
}

TEST_F(NavigationTest, DefinitionsMakeTheOutlineInFileOrderWithModulesHoldingTheirOwn) {
    WriteSource(
        "Procedure.i AddPart(a)\n"          // 1
        "EndProcedure\n"                    // 2
        "ProcedureCDLL Exported()\n"        // 3
        "Macro Twice(x)\n"                  // 4
        "EndMacro\n"                        // 5
        "Structure Part\n"                  // 6
        "EndStructure\n"                    // 7
        "Interface IItem Extends IBase\n"   // 8
        "Enumeration Command\n"             // 9
        "Enumeration 5\n"                   // 10: no name
        "Enumeration\n"                     // 11: no name
        "DeclareModule Stock\n"             // 12
        "  Declare Count()\n"               // 13: a declaration, not a definition
        "EndDeclareModule\n"                // 14
        "Module Stock\n"                    // 15
        "  Procedure Count()\n"             // 16
        "  EndProcedure\n"                  // 17
        "EndModule\n"                       // 18
        "; Procedure InAComment()\n"        // 19
        "s$ = \"Procedure InAString()\"\n"  // 20
        "procedure lower()\n");             // 21: keywords in any case
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(Outline(),
                ElementsAre("0 \"AddPart \\xE2\\x80\\x94 line 1\" utf-8 -> line 1",
                            "0 \"Exported \\xE2\\x80\\x94 line 3\" utf-8 -> line 3",
                            "0 \"Twice \\xE2\\x80\\x94 line 4\" utf-8 -> line 4",
                            "0 \"Part \\xE2\\x80\\x94 line 6\" utf-8 -> line 6",
                            "0 \"IItem \\xE2\\x80\\x94 line 8\" utf-8 -> line 8",
                            "0 \"Command \\xE2\\x80\\x94 line 9\" utf-8 -> line 9",
                            "0 \"DeclareModule Stock \\xE2\\x80\\x94 line 12\" utf-8 -> line 12",
                            "0 \"Module Stock \\xE2\\x80\\x94 line 15\" utf-8 -> line 15",
                            "1 \"Count \\xE2\\x80\\x94 line 16\" utf-8 -> line 16",
                            "0 \"lower \\xE2\\x80\\x94 line 21\" utf-8 -> line 21"));
}

TEST_F(NavigationTest, UsesLeadToTheirDefinitionsBeforeOrAfterThem) {
    WriteSource(
        "Declare.i FindPart(code)\n"       // 1: leads to line 9
        "Structure Part\n"                 // 2
        "EndStructure\n"                   // 3
        "Global NewList Stock.Part()\n"    // 4
        "Procedure AddPart(*p.part)\n"     // 5: a name in another case
        "  FINDPART(1) : PrintN(\"x\")\n"  // 6: PrintN is no procedure of the file
        "  AddPart (2)\n"                  // 7: a blank before "(" is allowed
        "EndProcedure\n"                   // 8
        "Procedure.i FindPart(code)\n"     // 9
        "  *o\\AddPart() : Part = 1\n"     // 10: a method, and a variable
        "  Later()\n"                      // 11: neither defined nor declared yet
        "EndProcedure\n"                   // 12
        "Procedure Later()\n");            // 13
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    // A call of a procedure declared before it is linked at the end, once the
    // definition is known; PureBasic takes no other call before a definition.
    EXPECT_THAT(LinkedWords(),
                ElementsAre("Part -> line 2 (40 wide)", "part -> line 2 (40 wide)",
                            "AddPart -> line 5 (70 wide)", "FindPart -> line 9 (80 wide)",
                            "FINDPART -> line 9 (80 wide)"));
    // Line 6's row is at y 160; the call follows two blanks.
    EXPECT_EQ(Recorded("Link").back(), "Link page 1 30 160 80 20 -> line 9");
}

TEST_F(NavigationTest, MacrosAndModulesAreLookedUpAsTheIdeWould) {
    WriteSource(
        "Macro Twice(x) : x * 2 : EndMacro\n"  // 1
        "Macro Pi : 3.14 : EndMacro\n"         // 2
        "y = Twice(Pi)\n"                      // 3
        "DeclareModule A\n"                    // 4
        "  Declare Run()\n"                    // 5
        "EndDeclareModule\n"                   // 6
        "Module A\n"                           // 7
        "  Procedure Run()\n"                  // 8
        "  EndProcedure\n"                     // 9
        "EndModule\n"                          // 10
        "Procedure Run()\n"                    // 11
        "EndProcedure\n"                       // 12
        "A::Run() : Run() : Twice::Run()\n");  // 13: Twice names no module
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    // Inside module A, Run is A's own; A::Run is A's; a plain Run outside is the global one.
    EXPECT_THAT(LinkedWords(), ElementsAre("Twice -> line 1 (50 wide)", "Pi -> line 2 (20 wide)",
                                           "Run -> line 8 (30 wide)", "Run -> line 11 (30 wide)",
                                           "Run -> line 8 (30 wide)"));
}

TEST_F(NavigationTest, ATypeOfAModuleLeadsToItsStructure) {
    WriteSource(
        "DeclareModule Shop\n"                             // 1
        "  Structure Item : price.i : EndStructure\n"      // 2
        "EndDeclareModule\n"                               // 3
        "Define *a.Shop::Item, b.Shop::Item, c::Item\n");  // 4: c is a variable
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(LinkedWords(), ElementsAre("Item -> line 2 (40 wide)", "Item -> line 2 (40 wide)"));
}

// A procedure's result type may be written on the keyword: "Procedure$" is
// "Procedure.s".
TEST_F(NavigationTest, AResultTypeOnTheKeywordStillDefinesTheProcedure) {
    WriteSource(
        "Declare$ Late()\n"                  // 1
        "Procedure$ Name()\n"                // 2
        "ProcedureC$ C()\n"                  // 3
        "ProcedureDLL$ Dll(a$)\n"            // 4
        "procedurecdll$ CDll()\n"            // 5
        "x$ = Name() + C() + Late() + a$\n"  // 6: a$ is a variable
        "Procedure$ Late()\n");              // 7
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(Outline(), ElementsAre("0 \"Name \\xE2\\x80\\x94 line 2\" utf-8 -> line 2",
                                       "0 \"C \\xE2\\x80\\x94 line 3\" utf-8 -> line 3",
                                       "0 \"Dll \\xE2\\x80\\x94 line 4\" utf-8 -> line 4",
                                       "0 \"CDll \\xE2\\x80\\x94 line 5\" utf-8 -> line 5",
                                       "0 \"Late \\xE2\\x80\\x94 line 7\" utf-8 -> line 7"));
    EXPECT_THAT(LinkedWords(), ElementsAre("Name -> line 2 (40 wide)", "C -> line 3 (10 wide)",
                                           "Late -> line 7 (40 wide)", "Late -> line 7 (40 wide)"));
}

// After UseModule, a plain name is looked for in the modules in use, the last
// one used first, before names outside any module; UnuseModule and the end of
// the module whose code used it take a module out of use.
TEST_F(NavigationTest, NamesResolveThroughTheModulesInUseTheLastUsedFirst) {
    WriteSource(
        "Module A\n"            // 1
        "  Procedure Init()\n"  // 2
        "  EndProcedure\n"      // 3
        "EndModule\n"           // 4
        "Module B\n"            // 5
        "  Procedure Init()\n"  // 6
        "  EndProcedure\n"      // 7
        "EndModule\n"           // 8
        "UseModule A\n"         // 9
        "UseModule B\n"         // 10
        "Init()\n"              // 11: B's, used last
        "UnuseModule B\n"       // 12
        "Init()\n"              // 13: A's
        "Module C\n"            // 14
        "  UseModule B\n"       // 15
        "  Init()\n"            // 16: B's, used inside C
        "EndModule\n"           // 17
        "Init()\n");            // 18: A's again: C's use ended with C
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(LinkedWords(), ElementsAre("Init -> line 6 (40 wide)", "Init -> line 2 (40 wide)",
                                           "Init -> line 6 (40 wide)", "Init -> line 2 (40 wide)"));
}

// A byte-order mark before the first line is no part of its text: the
// keyword it stands before defines, and is drawn, as on any other line.
TEST_F(NavigationTest, AByteOrderMarkDoesNotSpoilTheFirstLine) {
    WriteSource("\xEF\xBB\xBFProcedure A()\nEndProcedure\nA()\n");
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(Outline(), ElementsAre("0 \"A \\xE2\\x80\\x94 line 1\" utf-8 -> line 1"));
    EXPECT_THAT(LinkedWords(), ElementsAre("A -> line 1 (10 wide)"));
    EXPECT_THAT(surface->Lines(1), Contains(HasSubstr("\"Procedure\"")));
    for (const std::string& drawn : surface->Lines(1)) {
        EXPECT_THAT(drawn, Not(HasSubstr("\xEF\xBB\xBF")));
    }
}

TEST_F(NavigationTest, ADefinitionOutsideTheSelectionHasNoEntryAndItsUsesNoLink) {
    WriteSource(
        "Procedure Hidden()\n"   // 1
        "EndProcedure\n"         // 2
        "Procedure Shown()\n"    // 3
        "EndProcedure\n"         // 4
        "Hidden() : Shown()\n"   // 5
        "Procedure Later()\n");  // 6
    options.selectionFirst = 3;
    options.selectionLast = 6;
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(Outline(), ElementsAre("0 \"Shown \\xE2\\x80\\x94 line 3\" utf-8 -> line 3"));
    EXPECT_THAT(LinkedWords(), ElementsAre("Shown -> line 3 (50 wide)"));
}

TEST_F(NavigationTest, MarkedLinesHaveEntriesOfTheirOwnWhetherOrNotTheyBreakPages) {
    WriteSource("first\n\tsecond line with a tab\n" + std::string(60, 'x') + "\n" + "caf\xE9\n");
    source.Markers = "4,2,99,x,3,2";
    for (const int32_t pageBreaks : {0, 1}) {
        options.pageBreaks = pageBreaks;
        ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
        EXPECT_THAT(Outline(),
                    ElementsAre("0 \"Markers\" utf-8 -> line 2",
                                "1 \"line 2: second line with a tab\" 8-bit -> line 2",
                                "1 \"line 3: " + std::string(48, 'x') + "...\" 8-bit -> line 3",
                                "1 \"line 4: caf\\xE9\" 8-bit -> line 4"))
            << "PAGEBREAKS=" << pageBreaks;
    }
}

TEST_F(NavigationTest, ThePagesAreDrawnAsWithoutNavigation) {
    WriteSource(
        "Structure Part\nEndStructure\nProcedure P(*x.Part)\n  P(1)\nEndProcedure\nP(2) ; end\n");
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    const std::vector<std::string> navigable = surface->Lines();
    EXPECT_THAT(Recorded("Link"), ::testing::SizeIs(3));

    config.navigable = false;
    ASSERT_EQ(Print(SyntaxHighlight), RunOutcome::Finished);
    EXPECT_THAT(surface->Lines(), ElementsAreArray(navigable));
    EXPECT_THAT(Recorded("MarkLine"), IsEmpty());
}

}  // namespace
}  // namespace lw::test
