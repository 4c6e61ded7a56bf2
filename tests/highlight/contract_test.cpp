// The calling contract: which lines deliver nothing, that the length alone
// bounds the line, and that no call depends on an earlier one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "highlight/syntax_highlight.h"
#include "highlight/token_capture.h"

namespace lw::testing {
namespace {

int deliveredCount = 0;

int CountAndRefuse(const char*, int, int) {
    ++deliveredCount;
    return 1;
}

TEST(HighlightContract, EmptyNegativeOrMissingInputDeliversNothing) {
    const char text[] = "If a";
    deliveredCount = 0;
    SyntaxHighlight(text, -1, CountAndRefuse, 1);
    SyntaxHighlight(text, 0, CountAndRefuse, 1);
    SyntaxHighlight(nullptr, 4, CountAndRefuse, 1);
    SyntaxHighlight(text, 4, nullptr, 1);
    EXPECT_EQ(deliveredCount, 0);
}

TEST(HighlightContract, CallbackResultDoesNotStopTheLine) {
    const char text[] = "If a";
    deliveredCount = 0;
    SyntaxHighlight(text, 4, CountAndRefuse, 1);
    EXPECT_EQ(deliveredCount, 3);
}

TEST(HighlightContract, LengthAloneBoundsTheLine) {
    const std::string_view line = "If a ; comment";
    EXPECT_EQ(Highlight(line.substr(0, 4)), (std::vector<Token>{{"If", 1}, {" ", 0}, {"a", 0}}));
    // A NUL inside the length is one more unknown byte, and what follows it is delivered.
    EXPECT_EQ(Highlight(std::string_view("a\0;c", 4)),
              (std::vector<Token>{{"a", 0}, {std::string(1, '\0'), 0}, {";c", 2}}));
}

TEST(HighlightContract, ModeSelectsNothing) {
    const std::string_view line = "Procedure.i F(*p, a%b) ; $FF ~\"\\\"\"";
    const std::vector<Token> expected = Highlight(line, 1);
    for (int mode : {0, 2, -1, 1000}) {
        EXPECT_EQ(Highlight(line, mode), expected) << "mode " << mode;
    }
}

// Lines that leave the scanner mid-way (an open string, a keyword waiting for
// its name, an assembler line) must not colour the line after them.
TEST(HighlightContract, NoLineDependsOnTheLineBefore) {
    const std::vector<std::string_view> lines = {
        "Structure", "Procedure", "~\"open \\", "'x",        "!asm", "a$", "Label:", "x *",
        "Mod::",     "; c",       "Point(1)",   "*p\\x % 2", ".l",   ":b", "$FF",
    };
    std::vector<std::vector<Token>> alone;
    for (std::string_view line : lines) {
        alone.push_back(Highlight(line));
    }
    for (std::string_view before : lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Highlight(before);
            EXPECT_EQ(Highlight(lines[i]), alone[i]) << "after: " << before;
        }
    }
}

}  // namespace
}  // namespace lw::testing
