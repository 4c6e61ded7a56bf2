// What a person at a shell is told about parameters that were not understood.
#include "settings/parameter_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reduces problems to their messages so a whole list can be compared with one matcher; refusesRun
// is checked apart through AnyRefuses.
std::vector<std::string> Messages(const std::vector<ParameterProblem>& problems) {
    std::vector<std::string> messages;
    for (const ParameterProblem& problem : problems) {
        messages.push_back(problem.message);
    }
    return messages;
}

// True when at least one problem stops the run, so that nothing may be printed.
bool AnyRefuses(const std::vector<ParameterProblem>& problems) {
    for (const ParameterProblem& problem : problems) {
        if (problem.refusesRun) {
            return true;
        }
    }
    return false;
}

// Command lines the IDE passes or a user writes correctly, including an empty one and one with
// empty parameters; for each, CheckCommandLine must report no problem at all.
TEST(ParameterCheck, WhatTheIdePassesAndEveryWellFormedParameterPassInSilence) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"a.pb", "CURSOR=62x3", "SELECTION=1x1x9x1", "MAGNIFICATION=6", "COLORMODE=IDEONWHITE"},
        {"a.pb", "colormode=blackonwhite", "COLORMODE=\"IDE\"", "MARGINS=-1x-1x50x50", "MARGINS=20",
         "PAGEBREAKS=1", "REQUESTER=0", "MAGNIFICATION=1.5e0", "CURSOR=$1F"},
        {"-", "OUTPUT=-", "PRINTER=office/twoup"},
        // A project, and the file of it that the cursor lies in.
        {"Inventory.pbp", "CURSOR=C:\\My Sources\\lib\\stock.pbi:12x5", "CURSOR=main.pb:3"},
        // An empty parameter (an empty %FILE) is passed over, as the parser does.
        {"", "a.pb", ""},
        // A path with "=" in it is the file when it comes first.
        {"C:\\a=b\\test.pb", "OUTPUT=x.pdf"},
        {},
    };
    for (const std::vector<std::string>& parameters : commandLines) {
        EXPECT_THAT(Messages(CheckCommandLine(parameters)), IsEmpty())
            << ::testing::PrintToString(parameters);
    }
}

// One mistaken command line, the single message it must give and whether it stops printing.
struct MistakeCase {
    std::vector<std::string> parameters;
    std::string message;
    bool refuses;  // asks for a destination: nothing may be printed
};

TEST(ParameterCheck, EachMistakeIsNamedWithWhatWasMeant) {
    const MistakeCase cases[] = {
        // Other tools' ways to name a file or a destination.
        {{"a.pb", "-o", "x.pdf"},
         "parameter \"-o\" not understood: did you mean OUTPUT=x.pdf? Nothing printed.",
         true},
        {{"a.pb", "-ox.pdf"},
         "parameter \"-ox.pdf\" not understood: did you mean OUTPUT=x.pdf? Nothing printed.",
         true},
        {{"a.pb", "--output=x.pdf"},
         "parameter \"--output=x.pdf\" not understood: did you mean OUTPUT=x.pdf? Nothing printed.",
         true},
        {{"a.pb", "-P", "office"},
         "parameter \"-P\" not understood: did you mean PRINTER=office? Nothing printed.",
         true},
        {{"a.pb", "-d"},
         "parameter \"-d\" not understood: did you mean PRINTER=<name>? Nothing printed.",
         true},
        // The key without "=", and misspelt.
        {{"a.pb", "OUTPUT", "x.pdf"},
         "parameter \"OUTPUT\" not understood: it has no value; did you mean OUTPUT=x.pdf? "
         "Nothing printed.",
         true},
        {{"a.pb", "OUTPT=x.pdf"},
         "parameter \"OUTPT=x.pdf\" not understood: there is no key OUTPT; did you mean "
         "OUTPUT=x.pdf? Nothing printed.",
         true},
        {{"a.pb", "printr=office"},
         "parameter \"printr=office\" not understood: there is no key PRINTR; did you mean "
         "PRINTER=office? Nothing printed.",
         true},
        // Not destinations: named, and the listing is printed.
        {{"a.pb", "MAGNIFICATON=6"},
         "parameter \"MAGNIFICATON=6\" not understood: there is no key MAGNIFICATON; did you "
         "mean MAGNIFICATION=6?",
         false},
        {{"a.pb", "COLOURS=IDE"},
         "parameter \"COLOURS=IDE\" not understood: there is no key COLOURS (listwright --help "
         "lists them)",
         false},
        {{"a.pb", "CURSOR=main.pb:"},
         "parameter \"CURSOR=main.pb:\" not understood: CURSOR takes [<file>:]<line>[x<column>]",
         false},
        {{"a.pb", "COLORMODE=blue"},
         "parameter \"COLORMODE=blue\" not understood: COLORMODE takes IDE, IDEONWHITE or "
         "BLACKONWHITE",
         false},
        {{"a.pb", "MAGNIFICATION=abc"},
         "parameter \"MAGNIFICATION=abc\" not understood: MAGNIFICATION takes <factor>, a number "
         "such as 6",
         false},
        {{"a.pb", "PAGEBREAKS=yes"},
         "parameter \"PAGEBREAKS=yes\" not understood: PAGEBREAKS takes 1 or 0",
         false},
        {{"a.pb", "SELECTION=5"},
         "parameter \"SELECTION=5\" not understood: SELECTION takes "
         "<first>x<column>x<end>x<column>",
         false},
        {{"a.pb", "MARGINS=1x2x3x4x5"},
         "parameter \"MARGINS=1x2x3x4x5\" not understood: MARGINS takes "
         "<left>x<right>x<top>x<bottom>",
         false},
        {{"a.pb", "MARGINS"},
         "parameter \"MARGINS\" not understood: it has no value; did you mean "
         "MARGINS=<left>x<right>x<top>x<bottom>?",
         false},
        {{"a.pb", "-x"},
         "parameter \"-x\" not understood: parameters are KEY=VALUE (listwright --help lists "
         "them)",
         false},
        {{"a.pb", "=5"}, "parameter \"=5\" not understood: there is no key before \"=\"", false},
        {{"a.pb", "b.pb"},
         "parameter \"b.pb\" ignored: only the first file, \"a.pb\", is printed",
         false},
    };
    for (const MistakeCase& c : cases) {
        const std::vector<ParameterProblem> problems = CheckCommandLine(c.parameters);
        EXPECT_THAT(Messages(problems), ElementsAre(c.message))
            << ::testing::PrintToString(c.parameters);
        // Checked over the whole list, so a refusing problem counts wherever it sits.
        EXPECT_EQ(AnyRefuses(problems), c.refuses) << ::testing::PrintToString(c.parameters);
    }
}

TEST(ParameterCheck, ParametersPastTheTenthAreNamedAndADestinationAmongThemRefuses) {
    std::vector<std::string> parameters = {"a.pb"};
    // The file and nine CURSOR parameters make ten, so b.pb is the eleventh.
    for (int i = 1; i < 10; ++i) {
        parameters.push_back("CURSOR=" + std::to_string(i));
    }
    parameters.push_back("b.pb");
    std::vector<ParameterProblem> problems = CheckCommandLine(parameters);
    // Past the tenth, b.pb is named for its position, not as a second file, and it does not refuse
    // the run.
    EXPECT_THAT(Messages(problems),
                ElementsAre("parameter \"b.pb\" ignored: only the first ten parameters are read"));
    EXPECT_FALSE(AnyRefuses(problems));

    // Past the tenth, a destination is still recognised in each of its forms (key, lower-case key,
    // other tool's flag) and refuses the run.
    for (const std::string destination : {"OUTPUT=all.pdf", "printer=office", "-o"}) {
        std::vector<std::string> longer = parameters;
        longer.push_back(destination);
        problems = CheckCommandLine(longer);
        // Two problems: the ignored b.pb first, then the destination.
        ASSERT_EQ(problems.size(), 2u) << destination;
        EXPECT_EQ(problems[1].message, "parameter \"" + destination +
                                           "\" ignored: only the first ten parameters are read. "
                                           "Nothing printed.");
        EXPECT_TRUE(problems[1].refusesRun) << destination;
    }
}

}  // namespace
}  // namespace lw
