/*
 * Checks CommandLineParameter in its two forms. Given a whole command line, it skips the program
 * name and splits the rest at spaces, with double quotes grouping. Given a list of already split
 * parameters, it returns the entry at the index. Each case asks for every expected parameter by
 * index and then for one past the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/options.h"

namespace lw {
namespace {

struct TokenCase {
    std::string commandLine;
    std::vector<std::string> parameters;  // every parameter; the next index must give ""
};

class CommandLineTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(CommandLineTokens, SplitsAtSpacesWithQuotesGrouping) {
    const TokenCase& c = GetParam();
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        EXPECT_EQ(CommandLineParameter(c.commandLine, static_cast<int32_t>(i)), c.parameters[i])
            << "parameter " << i;
    }
    EXPECT_EQ(CommandLineParameter(c.commandLine, static_cast<int32_t>(c.parameters.size())), "");
}

// A quote groups only where it opens a token, and its closing quote ends the token: "a b"c gives
// "a b" and then c. A quote inside a token stays, as in KEY="a, and an unterminated quote runs to
// the end.
INSTANTIATE_TEST_SUITE_P(
    Examples, CommandLineTokens,
    ::testing::Values(TokenCase{R"(prog "a b"c d)", {"a b", "c", "d"}},
                      TokenCase{R"(prog KEY="a b")", {R"(KEY="a)", R"(b")"}},
                      // An empty quoted token is a parameter: what follows it moves up one.
                      TokenCase{R"(prog "" x)", {"", "x"}},
                      TokenCase{R"(prog """" x)", {"", "", "x"}},
                      TokenCase{R"("C:\Program Files\prog.exe" file.pb)", {"file.pb"}},
                      TokenCase{"prog   a    b   ", {"a", "b"}},
                      // Only the space separates; a tab and a backslash are ordinary characters.
                      TokenCase{"prog a\tb C:\\dir\\ x", {"a\tb", "C:\\dir\\", "x"}},
                      TokenCase{R"(prog a"b c)", {R"(a"b)", "c"}},
                      TokenCase{R"(prog "unterminated rest)", {"unterminated rest"}},
                      TokenCase{R"(prog "COLORMODE=IDEONWHITE" MARGINS=1x2)",
                                {"COLORMODE=IDEONWHITE", "MARGINS=1x2"}},
                      TokenCase{"prog", {}}, TokenCase{"", {}}, TokenCase{"   ", {}}));

// In both forms a negative index gives the same empty text as an index past the end.
TEST(CommandLineParameter, NegativeIndexGivesEmptyText) {
    EXPECT_EQ(CommandLineParameter("prog a b", -1), "");
    EXPECT_EQ(CommandLineParameter(std::vector<std::string>{"a", "b"}, -1), "");
}

// The list form keeps quotes and spaces as given. An empty entry at index 2 looks the same as
// index 3, past the end.
TEST(CommandLineParameter, AlreadySplitParametersAreTakenAsTheyCome) {
    const std::vector<std::string> parameters = {"my file.pb", R"(KEY="a b")", ""};
    EXPECT_EQ(CommandLineParameter(parameters, 0), "my file.pb");
    EXPECT_EQ(CommandLineParameter(parameters, 1), R"(KEY="a b")");
    EXPECT_EQ(CommandLineParameter(parameters, 2), "");
    EXPECT_EQ(CommandLineParameter(parameters, 3), "");
    EXPECT_EQ(CommandLineParameter(std::vector<std::string>{}, 0), "");
}

}  // namespace
}  // namespace lw
