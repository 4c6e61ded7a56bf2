/*
 * Checks ParseCommandLine, which turns at most ten parameters into an Options record, four margins
 * in a RunState and, for COLORMODE, new colours in an EditorPrefs record. The ParseOptions cases
 * compare every Options field with a fresh record changed only where a case expects it, and
 * compare the margins after starting them at a sentinel of 99. The colour tests split a whole
 * command line with CommandLineParameter, as the process would, then compare every colour before
 * and after. ReadableOnWhite, ContrastRatio and kInkContrast from the paper-contrast support give
 * the expected colours of the on-white mode.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "settings/options.h"
#include "support/paper_contrast.h"

namespace lw {
namespace {

using Margins = std::array<int32_t, 4>;  // left, right, top, bottom

struct Parsed {
    Options options;
    Margins margins;
};

Parsed Parse(const std::vector<std::string>& parameters) {
    Parsed parsed;
    RunState run;
    // 99 is not a value parsing gives, so the -1s expected for cases without MARGINS show that
    // ParseCommandLine sets every margin even when no MARGINS is passed.
    run.marginLeft = run.marginRight = run.marginTop = run.marginBottom = 99;
    EditorPrefs prefs;
    ParseCommandLine(parameters, parsed.options, run, prefs);
    parsed.margins = {run.marginLeft, run.marginRight, run.marginTop, run.marginBottom};
    return parsed;
}

struct OptionsCase {
    std::vector<std::string> parameters;
    // A plain function pointer, so only lambdas without captures fit; a null one means the fresh
    // record is expected unchanged.
    void (*expect)(Options&) = nullptr;  // sets what differs from a fresh record
    Margins margins = {-1, -1, -1, -1};
};

// Lets gtest name a failing case by its parameters, each in brackets.
void PrintTo(const OptionsCase& c, std::ostream* out) {
    for (const std::string& parameter : c.parameters) {
        *out << "[" << parameter << "] ";
    }
}

class ParseOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptions, FillsOptionsAndMargins) {
    const OptionsCase& c = GetParam();
    const Parsed parsed = Parse(c.parameters);
    const Options& o = parsed.options;
    Options expected;
    if (c.expect) {
        c.expect(expected);
    }
    EXPECT_EQ(o.cursorLine, expected.cursorLine);
    EXPECT_EQ(o.cursorFile, expected.cursorFile);
    EXPECT_EQ(o.fileName, expected.fileName);
    EXPECT_EQ(o.magnification, expected.magnification);
    EXPECT_EQ(o.pageBreaks, expected.pageBreaks);
    EXPECT_EQ(o.useRequester, expected.useRequester);
    EXPECT_EQ(o.selectionFirst, expected.selectionFirst);
    EXPECT_EQ(o.selectionLast, expected.selectionLast);
    EXPECT_EQ(o.outputPath, expected.outputPath);
    EXPECT_EQ(o.printerName, expected.printerName);
    EXPECT_EQ(o.tagged, expected.tagged);
    EXPECT_EQ(parsed.margins, c.margins);
}

// Ten parameters fill the limit, so the eleventh is never read, whatever it is.
std::vector<std::string> TenOptionsThen(const std::string& eleventh) {
    std::vector<std::string> parameters(10, "CURSOR=1");
    parameters.push_back(eleventh);
    return parameters;
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, ParseOptions,
    ::testing::Values(
        OptionsCase{{}, {}}, OptionsCase{{"test.pb"}, [](Options& o) { o.fileName = "test.pb"; }},
        OptionsCase{{"cursor=7x3"}, [](Options& o) { o.cursorLine = 7; }},
        OptionsCase{{"CURSOR=$10"}, [](Options& o) { o.cursorLine = 16; }},
        OptionsCase{{"CURSOR=5=6"}, [](Options& o) { o.cursorLine = 5; }},
        OptionsCase{{"CURSOR=3", "CURSOR=9"}, [](Options& o) { o.cursorLine = 9; }},
        // A file in front: a Windows path has a ":" of its own.
        OptionsCase{{"CURSOR=lib\\stock.pbi:12x5"},
                    [](Options& o) {
                        // The file is the part before the colon that precedes the line; the column
                        // after x is dropped.
                        o.cursorFile = "lib\\stock.pbi";
                        o.cursorLine = 12;
                    }},
        OptionsCase{{"CURSOR=\"C:\\My Sources\\main.pb:7\""},
                    [](Options& o) {
                        // The colon after the drive letter stays in the file name, and the quotes
                        // around the whole value are removed.
                        o.cursorFile = "C:\\My Sources\\main.pb";
                        o.cursorLine = 7;
                    }},
        OptionsCase{{"MAGNIFICATION=1.5"}, [](Options& o) { o.magnification = 1.5f; }},
        OptionsCase{{"MAGNIFICATION=0.1"}, [](Options& o) { o.magnification = 0.1f; }},
        OptionsCase{{"MAGNIFICATION=1,5"}, [](Options& o) { o.magnification = 1.0f; }},
        OptionsCase{{"MAGNIFICATION=abc"}, {}}, OptionsCase{{"MARGINS=20"}, {}, {20, 0, 0, 0}},
        OptionsCase{{"MARGINS=-1x-1x50x50"}, {}, {-1, -1, 50, 50}},
        // Only the lower-case "x" splits; $ and % select hexadecimal and binary.
        OptionsCase{{"MARGINS=$10x%11x1X2x3"}, {}, {16, 3, 1, 3}},
        OptionsCase{{"MARGINS=4294967297x0x0x0"}, {}, {1, 0, 0, 0}},
        OptionsCase{{"MARGINS=1x2x3x4", "MARGINS=5"}, {}, {5, 0, 0, 0}},
        // A parameter that is a keyword without "=" is that option with an empty value.
        OptionsCase{
            {"margins", "file.pb"}, [](Options& o) { o.fileName = "file.pb"; }, {0, 0, 0, 0}},
        OptionsCase{{"PAGEBREAKS=1", "PAGEBREAKS=0"}, [](Options& o) { o.pageBreaks = 1; }},
        OptionsCase{{"PAGEBREAKS=yes"}, {}},
        OptionsCase{{"PAGEBREAKS=+1"}, [](Options& o) { o.pageBreaks = 1; }},
        OptionsCase{{"PAGEBREAKS=4294967297"}, {}},
        OptionsCase{{"REQUESTER=\"1\""}, [](Options& o) { o.useRequester = 1; }},
        OptionsCase{{"REQUESTER=2"}, {}},
        OptionsCase{{"SELECTION=5x1x9x1"},
                    [](Options& o) {
                        // Only the line of each end is kept; both columns are dropped.
                        o.selectionFirst = 5;
                        o.selectionLast = 9;
                    }},
        OptionsCase{{"SELECTION=12x3x12x9"},
                    [](Options& o) {
                        // A selection within one line gives the same first and last line.
                        o.selectionFirst = 12;
                        o.selectionLast = 12;
                    }},
        OptionsCase{{"SELECTION=7"},
                    [](Options& o) {
                        // A lone number sets the first line and leaves the last at 0.
                        o.selectionFirst = 7;
                        o.selectionLast = 0;
                    }},
        OptionsCase{{"TAGS=0"}, [](Options& o) { o.tagged = false; }},
        OptionsCase{{"tags=\"0\"", "TAGS=1"}, {}},
        OptionsCase{{"OUTPUT=listing.pdf", "output=\"my file.ps\""},
                    [](Options& o) { o.outputPath = "my file.ps"; }},
        OptionsCase{{"OUTPUT=a=b.pdf"}, [](Options& o) { o.outputPath = "a"; }},
        OptionsCase{{"OUTPUT=\""}, {}},
        OptionsCase{{"PRINTER=Office", "Printer=Laser_2"},
                    [](Options& o) { o.printerName = "Laser_2"; }}));

// Only the first parameter that is not a keyword becomes the file: a later file is ignored, and a
// keyword after it does not replace it. An = inside a path, or after an unknown key such as X,
// keeps the whole parameter as the file name. Parameters past the tenth are never read, whether a
// file or a keyword.
INSTANTIATE_TEST_SUITE_P(
    FileName, ParseOptions,
    ::testing::Values(
        OptionsCase{{"a.pb", "b.pb"}, [](Options& o) { o.fileName = "a.pb"; }},
        OptionsCase{{"C:\\a=b\\test.pb"}, [](Options& o) { o.fileName = "C:\\a=b\\test.pb"; }},
        OptionsCase{{"X=a=b"}, [](Options& o) { o.fileName = "X=a=b"; }},
        OptionsCase{{"my\"file.pb"}, [](Options& o) { o.fileName = "my\"file.pb"; }},
        OptionsCase{{"Test.PB", "COLORMODE=IDE"}, [](Options& o) { o.fileName = "Test.PB"; }},
        // Empty parameters and those that begin with "=" are ignored.
        OptionsCase{{"", "=x.pb", "x.pb"}, [](Options& o) { o.fileName = "x.pb"; }},
        OptionsCase{TenOptionsThen("never.pb"), [](Options& o) { o.cursorLine = 1; }},
        OptionsCase{TenOptionsThen("OUTPUT=never.pdf"), [](Options& o) { o.cursorLine = 1; }}));

constexpr int32_t kWhite = 0xFFFFFF;

// Colours as the preferences loaded them: each one distinct, none white or black.
EditorPrefs LoadedColors() {
    EditorPrefs prefs;
    prefs.BackgroundColor = 0x101010;
    prefs.ProcedureBackColor = 0x202020;
    prefs.LineNumberColor = 0x303030;
    prefs.LineNumberBackColor = 0x404040;
    prefs.CurrentLineColor = 0x505050;
    for (size_t i = 0; i < prefs.tokenColors.size(); ++i) {
        // Token i gets 0x010203 times i + 1: 0x010203, 0x020406, 0x030609 for the first three, so
        // no two tokens share a colour and a swap would show.
        prefs.tokenColors[i] = 0x010203 * static_cast<int32_t>(i + 1);
    }
    return prefs;
}

// Flattens the five named colours and every token colour into one list so that two schemes compare
// in one EXPECT_EQ.
std::vector<int32_t> ColorsOf(const EditorPrefs& prefs) {
    std::vector<int32_t> colors = {prefs.BackgroundColor, prefs.ProcedureBackColor,
                                   prefs.LineNumberColor, prefs.LineNumberBackColor,
                                   prefs.CurrentLineColor};
    colors.insert(colors.end(), prefs.tokenColors.begin(), prefs.tokenColors.end());
    return colors;
}

EditorPrefs OnWhite() {
    EditorPrefs prefs = LoadedColors();
    // The IDEONWHITE result for LoadedColors: the three backgrounds turn white and the remaining
    // colours change as set below.
    prefs.BackgroundColor = prefs.ProcedureBackColor = prefs.LineNumberBackColor = kWhite;
    // The text colours all reach 3:1 on white and stay; the dark grey cursor
    // line, dark enough to be text, prints as a pale grey.
    prefs.CurrentLineColor = 0xEFEFEF;
    return prefs;
}

EditorPrefs BlackOnWhite() {
    // Built on OnWhite: the cursor line turns white as well, and line numbers and every token turn
    // black.
    EditorPrefs prefs = OnWhite();
    prefs.CurrentLineColor = kWhite;
    prefs.LineNumberColor = 0;
    prefs.tokenColors.fill(0);
    return prefs;
}

struct ColorCase {
    std::string commandLine;  // split as the process's own command line is
    EditorPrefs expected;
};

class ColorModes : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorModes, OverwriteLoadedColors) {
    const ColorCase& c = GetParam();
    std::vector<std::string> parameters;
    for (int32_t i = 0; i < 10; ++i) {
        // Index 0 is the first parameter after the program name, so prog never becomes the file
        // name.
        parameters.push_back(CommandLineParameter(c.commandLine, i));
    }
    Options options;
    RunState run;
    EditorPrefs prefs = LoadedColors();
    ParseCommandLine(parameters, options, run, prefs);
    EXPECT_EQ(ColorsOf(prefs), ColorsOf(c.expected));
    EXPECT_EQ(options.fileName, "") << "a COLORMODE parameter is never the file name";
}

// IDE and unknown modes leave the loaded colours as they are. Mode words match in any case, with
// quotes around the value or around the whole parameter. Each mode works on the colours already
// changed, so BLACKONWHITE followed by IDE or IDEONWHITE stays black on white.
INSTANTIATE_TEST_SUITE_P(
    Values, ColorModes,
    ::testing::Values(ColorCase{"prog", LoadedColors()},
                      ColorCase{"prog COLORMODE=IDE", LoadedColors()},
                      ColorCase{"prog COLORMODE=GREEN", LoadedColors()},
                      // Values, like keywords, in any letter case.
                      ColorCase{"prog COLORMODE=ideonwhite", OnWhite()},
                      ColorCase{"prog COLORMODE=BlackOnWhite", BlackOnWhite()},
                      ColorCase{"prog COLORMODE=IDEONWHITE", OnWhite()},
                      ColorCase{"prog colormode=IDEONWHITE", OnWhite()},
                      ColorCase{R"(prog COLORMODE="IDEONWHITE")", OnWhite()},
                      ColorCase{R"(prog "COLORMODE=IDEONWHITE")", OnWhite()},
                      ColorCase{"prog colormode=BLACKONWHITE", BlackOnWhite()},
                      // A later mode applies on top; it never brings colours back.
                      ColorCase{"prog COLORMODE=BLACKONWHITE COLORMODE=IDE", BlackOnWhite()},
                      ColorCase{"prog COLORMODE=BLACKONWHITE COLORMODE=IDEONWHITE",
                                BlackOnWhite()}));

// A dark scheme: light text, a dark cursor line; one colour (the assembler
// keywords, #F92672) dark enough already.
EditorPrefs DarkScheme() {
    EditorPrefs prefs;
    prefs.BackgroundColor = 0x222827;
    prefs.ProcedureBackColor = 0x2A302F;
    prefs.LineNumberColor = 0xB0B0B0;
    prefs.LineNumberBackColor = 0x222827;
    prefs.CurrentLineColor = 0x323D3E;
    // Colours are stored with the bytes reversed from the #RRGGBB notation of the comments here,
    // so #F92672 is 0x7226F9.
    prefs.tokenColors = {0xF2F8F8, 0x7226F9, 0x5E7175, 0xFF81AE, 0x74DBE6, 0xEFD966, 0x7226F9,
                         0xFFFFFF, 0xEFD966, 0xFF81AE, 0x1F97FD, 0xF2F8F8, 0x2EE2A6};
    return prefs;
}

// The record is taken by value, so the caller's colours stay as they were for comparison.
EditorPrefs PrintedPrefs(const std::string& commandLine, EditorPrefs prefs) {
    std::vector<std::string> parameters;
    for (int32_t i = 0; i < 10; ++i) {
        parameters.push_back(CommandLineParameter(commandLine, i));
    }
    Options options;
    RunState run;
    ParseCommandLine(parameters, options, run, prefs);
    return prefs;
}

TEST(ParseCommandLine, IdeOnWhiteMakesADarkSchemeReadableOnWhite) {
    const EditorPrefs loaded = DarkScheme();
    // Backgrounds turn white, and each text colour passes through ReadableOnWhite and must reach
    // kInkContrast against white. Those that reach it already, as 0x7226F9 and 0x5E7175, stay
    // unchanged, and the dark cursor line becomes the fixed pale 0xEFEFEF.
    const EditorPrefs printed = PrintedPrefs("prog COLORMODE=IDEONWHITE", loaded);
    EXPECT_EQ(printed.BackgroundColor, kWhite);
    EXPECT_EQ(printed.ProcedureBackColor, kWhite);
    EXPECT_EQ(printed.LineNumberBackColor, kWhite);
    EXPECT_EQ(printed.LineNumberColor, ReadableOnWhite(loaded.LineNumberColor));
    // The light grey line numbers are too faint on white, so they must change.
    EXPECT_NE(printed.LineNumberColor, loaded.LineNumberColor);
    for (size_t type = 0; type < loaded.tokenColors.size(); ++type) {
        EXPECT_EQ(printed.tokenColors[type], ReadableOnWhite(loaded.tokenColors[type])) << type;
        EXPECT_GE(ContrastRatio(printed.tokenColors[type], kWhite), kInkContrast) << type;
    }
    EXPECT_EQ(printed.tokenColors[0], 0x929595) << "#F8F8F2 as #959592, a grey faintly yellow";
    EXPECT_EQ(printed.tokenColors[7], 0x949494) << "white as #949494";
    EXPECT_EQ(printed.tokenColors[1], 0x7226F9) << "#F92672 reaches 3:1 (3.8:1) as it is";
    EXPECT_EQ(printed.tokenColors[6], 0x7226F9);
    EXPECT_EQ(printed.tokenColors[2], 0x5E7175) << "#75715E reaches 3:1 (4.9:1) as it is";
    EXPECT_EQ(printed.CurrentLineColor, 0xEFEFEF);
    // Printed a second time, nothing changes.
    EXPECT_EQ(ColorsOf(PrintedPrefs("prog COLORMODE=IDEONWHITE", printed)), ColorsOf(printed));
}

TEST(ParseCommandLine, TheOtherModesLeaveADarkSchemeAsBefore) {
    // IDE mode changes no colour of the dark scheme.
    EXPECT_EQ(ColorsOf(PrintedPrefs("prog COLORMODE=IDE", DarkScheme())), ColorsOf(DarkScheme()));
    EditorPrefs black = DarkScheme();
    // BLACKONWHITE keeps nothing of the loaded colours: white backgrounds and cursor line, black
    // line numbers and tokens.
    black.BackgroundColor = black.ProcedureBackColor = black.LineNumberBackColor = kWhite;
    black.CurrentLineColor = kWhite;
    black.LineNumberColor = 0;
    black.tokenColors.fill(0);
    EXPECT_EQ(ColorsOf(PrintedPrefs("prog COLORMODE=BLACKONWHITE", DarkScheme())), ColorsOf(black));
}

TEST(ParseCommandLine, QuotedPathWithSpacesIsOneParameterUnquotedOnlyItsFirstPart) {
    const std::string quoted = R"(prog "C:\My Sources\test.pb" CURSOR=4)";
    const std::string unquoted = R"(prog C:\My Sources\test.pb CURSOR=4)";
    for (const auto& [commandLine, fileName] :
         {std::pair{quoted, "C:\\My Sources\\test.pb"}, std::pair{unquoted, "C:\\My"}}) {
        std::vector<std::string> parameters;
        for (int32_t i = 0; i < 10; ++i) {
            parameters.push_back(CommandLineParameter(commandLine, i));
        }
        Options options;
        RunState run;
        EditorPrefs prefs;
        ParseCommandLine(parameters, options, run, prefs);
        EXPECT_EQ(options.fileName, fileName);
        EXPECT_EQ(options.cursorLine, 4);
    }
}

}  // namespace
}  // namespace lw
