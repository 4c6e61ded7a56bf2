// The program printing into files: the sample as the README prints it, in
// light and dark colour schemes, the encodings of source files, and jobs
// that cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <utility>

#include "harness/pdf_archive.h"
#include "harness/program_run.h"
#include "harness/unprivileged_program.h"
#include "print/platform_surface.h"
#include "support/paper_contrast.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The height of a row of the sample: the row sample text measured in its bold
// font (Courier, size 10 magnified 6.25 times).
int32_t SampleRowHeight(const std::string& scratchPdf) {
    auto surface = CreatePlatformSurface({scratchPdf, ""});
    surface->DefaultPrinter();
    surface->StartPrinting("scratch");
    surface->StartDrawing(surface->PrinterOutput());
    surface->UseFont(surface->MakeFont("Courier", 62, FontBold));
    const int32_t height = surface->MeasureTextHeight("^/\\|_[({})]123456789aApPqQgG");
    surface->FinishDrawing();
    surface->FinishPrinting();
    return height;
}

TEST_F(ProgramTest, TheSamplePrintsAsTheReadmeSays) {
    const ProgramResult run = Run(std::string(kSampleArguments) + " OUTPUT=sample.pdf");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "sample.pb", "sample.pdf"));

    const std::string pdf = folder.File("sample.pdf");
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "3");
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "sample.pb");
    EXPECT_THAT(PdfPageSize(pdf), StartsWith("595.276 x 841.89"));
    for (const PdfFont& font : PdfFonts(pdf, 1, 3)) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name;
    }

    const std::string size = std::to_string(ReadWholeFile(folder.File("sample.pb")).size());
    const std::string date = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";
    EXPECT_THAT(PdfPageText(pdf, 1), AllOf(ContainsRegex("^sample\\.pb +Build #17\n"),
                                           HasSubstr("   1; Listwright sample"),
                                           HasSubstr("  32\n"), Not(HasSubstr("  33; Adds a part")),
                                           ContainsRegex(size + " bytes +- Page 1 - +" + date)));
    // The markers begin pages 2 and 3.
    EXPECT_THAT(PdfPageText(pdf, 2), AllOf(HasSubstr("  33; Adds a part"), HasSubstr("- Page 2 -"),
                                           Not(HasSubstr("  76; Mixes"))));
    EXPECT_THAT(PdfPageText(pdf, 3),
                AllOf(HasSubstr("  76; Mixes"), HasSubstr("; EnableBuildCount = 17"),
                      HasSubstr("- Page 3 -")));
}

// The PDF carries the file it prints, whole even when only some of its lines
// are printed, and keeps the rules of an archival PDF.
TEST_F(ProgramTest, ThePdfCarriesTheWholeSource) {
    const std::string source = ReadWholeFile(folder.File("sample.pb"));
    for (const char* selection : {"", " SELECTION=10x1x12x1"}) {
        const ProgramResult run =
            Run(std::string(kSampleArguments) + selection + " OUTPUT=sample.pdf");
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
        const std::string pdf = folder.File("sample.pdf");
        EXPECT_THAT(PdfAttachmentNames(pdf), ElementsAre("sample.pb")) << selection;
        EXPECT_TRUE(PdfAttachment(pdf, 1) == source) << selection;
        EXPECT_THAT(ArchiveRuleBreaches(pdf), IsEmpty()) << selection;
    }
}

// A pixel of the sample's PDF right of the text, halfway down the k-th row of
// a page whose rows are `row` high; the first row lies one row below the top
// margin of two rows.
uint32_t SampleRowPixel(const std::string& pdf, int32_t row, int page, int k) {
    const int pageWidth = 4761;  // A4 less the border
    const int border = 100;
    const int x = border + pageWidth - 100;
    const int y = border + (2 + k) * row + row / 2;
    return PageImage(pdf, page, x, y, 1, 1).At(x, y);
}

TEST_F(ProgramTest, TheSampleHasItsColoursWhereTheRowsAre) {
    ASSERT_EQ(Run(std::string(kSampleArguments) + " OUTPUT=sample.pdf").exitCode, 0);
    const std::string pdf = folder.File("sample.pdf");
    const int32_t row = SampleRowHeight(logs.File("scratch.pdf"));
    const int border = 100;
    const auto rowPixel = [&](int page, int k) { return SampleRowPixel(pdf, row, page, k); };
    const uint32_t background = 14680063, procedure = 14087408, cursorLine = 16771280,
                   numberColumn = 14347500;
    EXPECT_EQ(rowPixel(2, 58 - 33 + 1), procedure) << "line 58, inside FindPart";
    EXPECT_EQ(rowPixel(2, 62 - 33 + 2), cursorLine) << "line 62, its second row";
    EXPECT_EQ(rowPixel(3, 85 - 76 + 1), background) << "line 85, between procedures";
    const int numberX = border + 12;
    const int numberY = border + 3 * row;
    EXPECT_EQ(PageImage(pdf, 1, numberX, numberY, 1, 1).At(numberX, numberY), numberColumn);
}

// The text colour keys of the preferences' "Editor" group.
constexpr const char* kTextKeys[] = {
    "LineNumberColor", "NormalTextColor",  "BasicKeywordColor", "CommentColor",  "ConstantColor",
    "StringColor",     "PureKeywordColor", "ASMKeywordColor",   "OperatorColor", "StructureColor",
    "NumberColor",     "PointerColor",     "SeparatorColor",    "LabelColor"};

// A colour scheme: each colour key of the preferences with its colour as the
// web writes it, #RRGGBB.
struct ColourScheme {
    const char* name;
    std::vector<std::pair<std::string, std::string>> colours;

    // As the preferences hold it, 0x00BBGGRR.
    uint32_t Colour(const std::string& key) const {
        for (const auto& [name, web] : colours) {
            if (name == key) {
                const uint32_t rgb = static_cast<uint32_t>(std::stoul(web.substr(1), nullptr, 16));
                return (rgb >> 16) | (rgb & 0x00FF00) | (rgb & 0xFF) << 16;
            }
        }
        ADD_FAILURE() << name << " has no " << key;
        return 0;
    }

    // The preferences file of the sample with these colours, in decimal as
    // the IDE writes them.
    std::string Preferences() const {
        std::string text =
            "[Global]\nCurrentLanguage = English\nTabLength = 4\nEnableColoring = 1\n"
            "EnableKeywordBolding = 1\nEnableLineNumbers = 1\nDisplayFullPath = 0\n\n"
            "[Editor]\nEditorFontName = Courier\nEditorFontSize = 10\nEditorFontStyle = 0\n";
        for (const auto& [key, web] : colours) {
            text += key + " = " + std::to_string(Colour(key)) + "\n";
        }
        return text;
    }
};

std::string Web(uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

std::vector<std::string> Web(const std::vector<uint32_t>& colours) {
    std::vector<std::string> texts;
    for (const uint32_t colour : colours) {
        texts.push_back(Web(colour));
    }
    return texts;
}

// Made up for this test: light greys, a white, a pale yellow and pastels on
// a dark blue, and a comment colour dark enough already (5.0:1).
const ColourScheme kMidnight{"Midnight",
                             {{"BackgroundColor", "#1B1D2B"},
                              {"ProcedureBackColor", "#222538"},
                              {"LineNumberColor", "#9AA0C0"},
                              {"LineNumberBackColor", "#161822"},
                              {"CurrentLineColor", "#2C3048"},
                              {"NormalTextColor", "#E0E0E0"},
                              {"BasicKeywordColor", "#82AAFF"},
                              {"CommentColor", "#676E95"},
                              {"ConstantColor", "#F78C6C"},
                              {"StringColor", "#FFFF99"},
                              {"PureKeywordColor", "#C792EA"},
                              {"ASMKeywordColor", "#FF5370"},
                              {"OperatorColor", "#FFFFFF"},
                              {"StructureColor", "#FFCB6B"},
                              {"NumberColor", "#F9A88C"},
                              {"PointerColor", "#89DDFF"},
                              {"SeparatorColor", "#BFC7D5"},
                              {"LabelColor", "#C3E88D"}}};

// In the manner of the dark schemes that the IDE's users set up: Monokai's
// colours, near-white text and a pink keyword colour (3.8:1) on olive black.
const ColourScheme kMonokaiLike{"MonokaiLike",
                                {{"BackgroundColor", "#272822"},
                                 {"ProcedureBackColor", "#2D2E27"},
                                 {"LineNumberColor", "#90908A"},
                                 {"LineNumberBackColor", "#2F3129"},
                                 {"CurrentLineColor", "#3E3D32"},
                                 {"NormalTextColor", "#F8F8F2"},
                                 {"BasicKeywordColor", "#F92672"},
                                 {"CommentColor", "#75715E"},
                                 {"ConstantColor", "#AE81FF"},
                                 {"StringColor", "#E6DB74"},
                                 {"PureKeywordColor", "#66D9EF"},
                                 {"ASMKeywordColor", "#FD971F"},
                                 {"OperatorColor", "#F8F8F0"},
                                 {"StructureColor", "#A6E22E"},
                                 {"NumberColor", "#AE81FF"},
                                 {"PointerColor", "#FD971F"},
                                 {"SeparatorColor", "#F8F8F2"},
                                 {"LabelColor", "#E6DB74"}}};

class DarkSchemeTest : public ProgramTest, public ::testing::WithParamInterface<ColourScheme> {};

// Every text colour that IDEONWHITE prints reaches 3:1 against the white
// paper: the scheme's own where it did, its hue darkened just that far where
// it did not; the dark cursor line prints as a pale tint.
TEST_P(DarkSchemeTest, PrintsEveryTextColourReadableOnWhite) {
    const ColourScheme& scheme = GetParam();
    WriteWholeFile(folder.File("PureBasic.prefs"), scheme.Preferences());
    const ProgramResult run = Run(
        "sample.pb CURSOR=62 PAGEBREAKS=1 MAGNIFICATION=6.25 COLORMODE=IDEONWHITE OUTPUT=dark.pdf");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string pdf = folder.File("dark.pdf");

    const std::vector<uint32_t> printed = PdfTextColours(pdf);
    for (const uint32_t colour : printed) {
        EXPECT_GE(ContrastRatio(static_cast<int32_t>(colour), 0xFFFFFF), kInkContrast)
            << Web(colour);
    }
    // The frame's black, and each text colour of the scheme as it is printed
    // on white: the sample has tokens of every type.
    std::set<uint32_t> expected = {0};
    size_t darkened = 0;
    for (const char* key : kTextKeys) {
        const uint32_t colour = scheme.Colour(key);
        const uint32_t onWhite = ReadableOnWhite(static_cast<int32_t>(colour));
        expected.insert(onWhite);
        darkened += onWhite != colour;
    }
    EXPECT_EQ(Web(printed), Web(std::vector<uint32_t>(expected.begin(), expected.end())));
    EXPECT_GE(darkened, 10u) << "a dark scheme's text is mostly too light for white";

    const int32_t row = SampleRowHeight(logs.File("scratch.pdf"));
    const uint32_t band = scheme.Colour("CurrentLineColor");
    EXPECT_EQ(Web(SampleRowPixel(pdf, row, 2, 62 - 33 + 2)),
              Web(PaleBandOnWhite(static_cast<int32_t>(band))))
        << "line 62, its second row";
    EXPECT_LE(
        ContrastRatio(static_cast<int32_t>(SampleRowPixel(pdf, row, 2, 62 - 33 + 2)), 0xFFFFFF),
        kBandContrast);
    EXPECT_EQ(SampleRowPixel(pdf, row, 2, 58 - 33 + 1), 0xFFFFFFu) << "line 58, inside FindPart";
}

INSTANTIATE_TEST_SUITE_P(Schemes, DarkSchemeTest, ::testing::Values(kMidnight, kMonokaiLike),
                         [](const auto& info) { return std::string(info.param.name); });

// The sample's light scheme prints its own text colours on white, and the
// same document as the scheme with white backgrounds in the IDE's colours:
// IDEONWHITE changes nothing else.
TEST_F(ProgramTest, TheSamplesLightSchemePrintsOnWhiteAsItIs) {
    const std::string prefs = ReadWholeFile(folder.File("PureBasic.prefs"));
    const std::string fixed = "SOURCE_DATE_EPOCH=1700000000";
    const std::string arguments = "sample.pb CURSOR=62 PAGEBREAKS=1 MAGNIFICATION=6.25";
    ProgramResult run = Run(arguments + " COLORMODE=IDEONWHITE OUTPUT=onwhite.pdf", fixed);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    std::set<uint32_t> expected = {0};
    for (const char* key : kTextKeys) {
        const std::string line = std::string("\n") + key + " = ";
        const size_t at = prefs.find(line);
        ASSERT_NE(at, std::string::npos) << key;
        const uint32_t colour = static_cast<uint32_t>(std::stoul(prefs.substr(at + line.size())));
        EXPECT_GE(ContrastRatio(static_cast<int32_t>(colour), 0xFFFFFF), kInkContrast) << key;
        expected.insert(colour);
    }
    EXPECT_EQ(Web(PdfTextColours(folder.File("onwhite.pdf"))),
              Web(std::vector<uint32_t>(expected.begin(), expected.end())));

    // The same preferences with white backgrounds, printed in the IDE's colours.
    std::string white = prefs;
    for (const char* key : {"BackgroundColor", "ProcedureBackColor", "LineNumberBackColor"}) {
        const std::string line = std::string("\n") + key + " = ";
        const size_t at = white.find(line) + line.size();
        white.replace(at, white.find('\n', at) - at, "16777215");
    }
    WriteWholeFile(folder.File("PureBasic.prefs"), white);
    run = Run(arguments + " COLORMODE=IDE OUTPUT=ide.pdf", fixed);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(ReadWholeFile(folder.File("onwhite.pdf")) == ReadWholeFile(folder.File("ide.pdf")))
        << "the documents differ";
}

struct SourceCase {
    const char* name;
    const char* bytes;
    const char* printed;  // UTF-8
};

class SourceEncodingTest : public ProgramTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceEncodingTest, PrintsTheCharactersOfTheSource) {
    WriteWholeFile(folder.File("source.pb"), GetParam().bytes);
    ASSERT_EQ(Run("source.pb MAGNIFICATION=6 OUTPUT=source.pdf").exitCode, 0);
    const std::string text = PdfPageText(folder.File("source.pdf"), 1);
    EXPECT_THAT(text, HasSubstr(GetParam().printed));
    EXPECT_THAT(text, Not(HasSubstr("\xC3\xAF\xC2\xBB\xC2\xBF")));  // the mark read as 1252
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SourceEncodingTest,
    ::testing::Values(SourceCase{"Utf8WithMark",
                                 "\xEF\xBB\xBF; Gr\xC3\xBC\xC3\x9F"
                                 "e, caf\xC3\xA9\nPrintN(\"\xE4\xBD\xA0\xE5\xA5\xBD\")\n",
                                 "; Gr\xC3\xBC\xC3\x9F"
                                 "e, caf\xC3\xA9"},
                      SourceCase{"Utf8Cjk", "; \xE4\xB8\xAD\xE6\x96\x87\xE6\xB3\xA8\xE9\x87\x8A\n",
                                 "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB3\xA8\xE9\x87\x8A"},
                      SourceCase{"Windows1252",
                                 "; Gr\xFC\xDF"
                                 "e \x80 5\nDebug \"Se\xF1or\"\n",
                                 "; Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC 5"},
                      // A string token whose bytes would pass for UTF-8 on
                      // their own stays Windows-1252 like the rest of its file.
                      SourceCase{"Windows1252TokenThatLooksLikeUtf8",
                                 "x$ = \"\xCF\xA2\" ; Se\xF1or\n",
                                 "x$ = \"\xC3\x8F\xC2\xA2\" ; Se\xC3\xB1or"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long 8-bit comment is split over rows; every piece is still 8-bit, even
// one that happens to be valid UTF-8 on its own.
TEST_F(ProgramTest, AWrappedEightBitLineKeepsItsCharactersInEveryPiece) {
    std::string comment = "; \xF1";
    while (comment.size() < 400) {
        comment += "\xCF\xA2";
    }
    WriteWholeFile(folder.File("source.pb"), comment + "\n");
    ASSERT_EQ(Run("source.pb MAGNIFICATION=6 OUTPUT=source.pdf").exitCode, 0);
    const std::string text = PdfPageText(folder.File("source.pdf"), 1);
    EXPECT_THAT(text, HasSubstr("\xC3\x8F\xC2\xA2\xC3\x8F\xC2\xA2"));
    EXPECT_THAT(text, Not(HasSubstr("\xCF\xA2")));  // U+03E2
}

// Whatever the editor font's style, the PDF is sound: where the bold face is
// the regular one (the font is bold already), a page names it once.
TEST_F(ProgramTest, EveryEditorFontStyleGivesASoundPdf) {
    const std::string prefs = ReadWholeFile(folder.File("PureBasic.prefs"));
    const std::string style = "EditorFontStyle = 0";
    ASSERT_NE(prefs.find(style), std::string::npos);
    for (const std::string value : {"Bold,", "Bold,Italic,", "256", "768", "9999", "-1"}) {
        std::string changed = prefs;
        changed.replace(changed.find(style), style.size(), "EditorFontStyle = " + value);
        WriteWholeFile(folder.File("PureBasic.prefs"), changed);
        ASSERT_EQ(Run("sample.pb MAGNIFICATION=6 OUTPUT=sample.pdf").exitCode, 0) << value;
        EXPECT_EQ(QpdfProblems(folder.File("sample.pdf")), "") << value;
    }
}

TEST_F(ProgramTest, TheSpanishFooterPrintsItsAccent) {
    WriteWholeFile(folder.File("PureBasic.prefs"), "[Global]\nCurrentLanguage = Spanish\n");
    ASSERT_EQ(Run("sample.pb MAGNIFICATION=6 OUTPUT=sample.pdf").exitCode, 0);
    EXPECT_THAT(PdfPageText(folder.File("sample.pdf"), 1), HasSubstr("- P\xC3\xA1gina 1 -"));
}

TEST_F(ProgramTest, ATerminalIsShownThePageBeingPrinted) {
    // `script` gives the program a terminal; what it shows comes out on stdout.
    const CommandResult run =
        RunCommand("cd '" + folder.Path() + "' && script -qec \"'" + LW_BINARY_DIR +
                   "/listwright' " + kSampleArguments + " OUTPUT=sample.pdf\" /dev/null");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "\rpage 1\rpage 2\rpage 3\r\n");
}

TEST_F(ProgramTest, WithoutADisplayThePrintDialogCannotBeShown) {
    const ProgramResult run =
        Run("sample.pb REQUESTER=1 OUTPUT=sample.pdf", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 1);  // nothing printed, and not because the user cancelled
    EXPECT_THAT(run.errorOutput, StartsWith("Listwright v1.0 (Beta 2): ChoosePrinter() failed ! "
                                            "(the print dialog cannot be shown: "));
    EXPECT_THAT(folder.Entries(), Not(Contains("sample.pdf")));
}

TEST_F(ProgramTest, AFolderThatCannotBeWrittenGivesAMessageAndNoFile) {
    const std::string locked = folder.File("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    // Root writes anywhere: run as nobody then.
    const UnprivilegedProgram unprivileged;
    if (!unprivileged.Problem().empty()) {
        GTEST_SKIP() << unprivileged.Problem();
    }
    const ProgramResult run =
        Run("sample.pb OUTPUT=locked/sample.pdf", unprivileged.ShellPrefix(), unprivileged.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput, Message("StartPrinting(\"sample\") failed ! (cannot write "
                                       "\"locked/sample.pdf\": Permission denied)"));
    EXPECT_THAT(FolderEntries(locked), testing::IsEmpty());
}

TEST_F(ProgramTest, AJobThatCannotBeWrittenCompletelyLeavesNoFile) {
    // Files may not grow beyond 4 KiB, as on a full disk; SIGXFSZ is ignored,
    // so writing fails instead of killing the program.
    const ProgramResult run =
        Run(std::string(kSampleArguments) + " OUTPUT=sample.pdf", "trap '' XFSZ; ulimit -f 4;");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput,
              Message("FinishPrinting() failed ! (cannot write \"sample.pdf\": File too large)"));
    EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "sample.pb"));
}

// Printing into a file the run reads would destroy it: such an OUTPUT is
// refused before anything is written, however the path is spelt.
TEST_F(ProgramTest, AnOutputThatIsTheSourceOrThePreferencesIsRefused) {
    ASSERT_EQ(mkdir(folder.File("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("sample.pb", folder.File("link.pdf").c_str()), 0);
    ASSERT_EQ(link(folder.File("sample.pb").c_str(), folder.File("hard.pdf").c_str()), 0);
    const std::string source = ReadWholeFile(folder.File("sample.pb"));
    const std::string prefs = ReadWholeFile(folder.File("PureBasic.prefs"));
    struct stat before {};
    ASSERT_EQ(stat(folder.File("sample.pb").c_str(), &before), 0);
    struct Case {
        const char* output;
        const char* reason;
    } cases[] = {
        {"sample.pb", "it is the file being printed"},
        {"./sub/../sample.pb", "it is the file being printed"},
        {"link.pdf", "it is the file being printed"},
        {"hard.pdf", "it is the file being printed"},
        {"PureBasic.prefs", "it is the preferences file in use"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = Run(std::string("sample.pb OUTPUT=") + c.output);
        EXPECT_EQ(run.exitCode, 1) << c.output;
        EXPECT_EQ(run.errorOutput, Message(std::string("OUTPUT(\"") + c.output + "\") refused ! (" +
                                           c.reason + ")"));
    }
    EXPECT_EQ(ReadWholeFile(folder.File("sample.pb")), source);
    EXPECT_EQ(ReadWholeFile(folder.File("PureBasic.prefs")), prefs);
    struct stat after {};
    ASSERT_EQ(stat(folder.File("sample.pb").c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_THAT(folder.Entries(),
                ElementsAre("PureBasic.prefs", "hard.pdf", "link.pdf", "sample.pb", "sub"));
}

TEST_F(ProgramTest, OutputDashGoesToStandardOutput) {
    const ProgramResult run = Run(std::string(kSampleArguments) + " OUTPUT=- > piped.pdf", "");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(PdfInfoValue(folder.File("piped.pdf"), "Pages"), "3");

    // A reader that goes away early is a write error of the job, not a
    // silent death by SIGPIPE. The listing is far longer than a pipe holds.
    std::string listing;
    for (int i = 0; i < 50; ++i) {
        listing += ReadWholeFile(folder.File("sample.pb"));
    }
    WriteWholeFile(folder.File("long.pb"), listing);
    const std::string status = logs.File("status");
    const std::string errors = logs.File("stderr");
    const CommandResult closed =
        RunCommand("cd '" + folder.Path() + "' && { '" + LW_BINARY_DIR +
                   "/listwright' long.pb OUTPUT=- 2>'" + errors + "'; echo $? > '" + status +
                   "'; } | head -c 1 > /dev/null; cat '" + status + "' '" + errors + "'");
    EXPECT_EQ(closed.output, "1\n" + Message("FinishPrinting() failed ! (cannot write standard "
                                             "output: Broken pipe)"));
}

// "-" reads the source from standard input, which can be read only once:
// its settings lines count as a file's do, and the copy kept meanwhile goes.
TEST_F(ProgramTest, DashReadsTheSourceFromStandardInput) {
    const std::string tmp = logs.File("tmp");
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    const ProgramResult run =
        Run("- OUTPUT=stdin.pdf",
            "printf 'Debug 1\\n; EnableBuildCount = 7\\n' | TMPDIR='" + tmp + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    const std::string page = PdfPageText(folder.File("stdin.pdf"), 1);
    for (const char* shown : {"stdin", "Build #7", "   1Debug 1", "31 bytes"}) {
        EXPECT_THAT(page, HasSubstr(shown));
    }
    EXPECT_EQ(PdfInfoValue(folder.File("stdin.pdf"), "Title"), "stdin");
    EXPECT_THAT(PdfAttachmentNames(folder.File("stdin.pdf")), ElementsAre("stdin"));
    EXPECT_EQ(PdfAttachment(folder.File("stdin.pdf"), 1), "Debug 1\n; EnableBuildCount = 7\n");
    EXPECT_THAT(FolderEntries(tmp), IsEmpty());
}

// With SOURCE_DATE_EPOCH set, the footer and the documents are dated by it,
// in UTC, and the same listing printed twice is the same file.
TEST_F(ProgramTest, SourceDateEpochMakesTheSameListingTheSameFile) {
    // cairo's own loss while it makes PostScript is not the program's.
    const std::string fixed =
        "SOURCE_DATE_EPOCH=1700000000 LSAN_OPTIONS=suppressions=" LW_SOURCE_DIR
        "/tests/program/cairo_leaks.supp ASAN_OPTIONS=\"$ASAN_OPTIONS:fast_unwind_on_malloc=0\"";
    for (const std::string extension : {".pdf", ".ps"}) {
        for (const char* name : {"first", "second"}) {
            const ProgramResult run =
                Run(std::string(kSampleArguments) + " OUTPUT=" + name + extension, fixed);
            ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
            if (std::string(name) == "first") {
                // Any second clock read would tell the two runs apart.
                std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            }
        }
        EXPECT_TRUE(ReadWholeFile(folder.File("first" + extension)) ==
                    ReadWholeFile(folder.File("second" + extension)))
            << extension << " differs";
    }
    EXPECT_THAT(ReadWholeFile(folder.File("first.pdf")),
                HasSubstr("/CreationDate (D:20231114221320+00'00')"));
    EXPECT_THAT(PdfPageText(folder.File("first.pdf"), 1), HasSubstr("2023-11-14 22:13:20"));
    EXPECT_THAT(ReadWholeFile(folder.File("first.ps")),
                HasSubstr("\n%%CreationDate: Tue Nov 14 22:13:20 2023\n"));
}

// Starts `listwright arguments` in `folder` without waiting for it.
pid_t StartProgram(const std::string& folder, const std::string& arguments) {
    const std::string command =
        "cd '" + folder + "' && exec '" + LW_BINARY_DIR + "/listwright' " + arguments;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ);
    return pid;
}

bool HasUnfinishedFile(const std::vector<std::string>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const std::string& entry) { return entry.ends_with(".part"); });
}

TEST_F(ProgramTest, AJobEndedBySignalLeavesNoFile) {
    // Long enough to be still printing when the signal comes.
    const std::string sample = ReadWholeFile(folder.File("sample.pb"));
    std::string listing;
    for (int i = 0; i < 2000; ++i) {
        listing += sample;
    }
    WriteWholeFile(folder.File("long.pb"), listing);

    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t pid = StartProgram(folder.Path(), "long.pb OUTPUT=long.pdf");
        ASSERT_GT(pid, 0);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HasUnfinishedFile(folder.Entries()) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(HasUnfinishedFile(folder.Entries())) << "the job never began";
        kill(pid, signalNumber);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        EXPECT_THAT(folder.Entries(), ElementsAre("PureBasic.prefs", "long.pb", "sample.pb"));
    }
}

}  // namespace
}  // namespace lw::test
