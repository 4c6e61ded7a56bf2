// One run of the program draws on the program's own PDF writer and on Cairo's
// PDF at once; both documents must show the same pages: the same words in
// the same places, and pixels that differ only where edges are smoothed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/program.h"
#include "harness/poppler.h"
#include "print/documents/document_device.h"
#include "print/documents/postscript/cairo_document.h"
#include "print/documents/tee_surface.h"
#include "print/linux_devices/destinations/file_destination.h"
#include "print/linux_devices/fonts/fontconfig_font_source.h"
#include "print/linux_devices/fonts/graphics_libraries.h"
#include "print/print_job_surface.h"

namespace lw::test {
namespace {

using ::testing::IsEmpty;

// A word may stand this far from its place, in points.
constexpr double kWordTolerance = 0.5;
// Pages are compared at this resolution, anti-aliased as a reader shows them.
constexpr int kComparedDpi = 150;
// A pixel differs when a colour component differs by more than this ...
constexpr int kPixelThreshold = 48;
// ... and at most this share of a page's pixels may differ.
constexpr double kMostDifferingPixels = 0.005;

// The program's surface, but with Cairo making a PDF into `path`.
std::unique_ptr<PrintSurface> CairoPdfSurface(const std::string& path) {
    documents::DocumentDeviceParts parts{
        [](const PrintDestination& destination) {
            return documents::OpenedDestination{
                std::make_unique<destinations::FileDestination>(destination.outputPath), ""};
        },
        [] { return documents::ChosenDestination{}; },
        [](documents::JobDestination& job, const std::string& title) {
            return postscript::StartCairoDocument(job, documents::DocumentFormat::Pdf, title);
        },
        [](const std::string&, const std::string&, const std::string&) {},
        std::make_unique<fonts::FontconfigFontSource>(),
        std::make_shared<fonts::GraphicsLibrariesInUse>()};
    return std::make_unique<PrintJobSurface>(
        std::make_unique<documents::DocumentDevice>(PrintDestination{path, ""}, std::move(parts)));
}

std::string SourceFile(const std::string& relative) {
    return ReadWholeFile(std::string(LW_SOURCE_DIR) + "/" + relative);
}

struct Listing {
    const char* name;
    // Writes the source and its preferences into the folder; gives the
    // program's parameters.
    std::function<std::vector<std::string>(const TemporaryFolder&)> make;
};

std::vector<std::string> Source(const TemporaryFolder& folder, const std::string& bytes,
                                std::vector<std::string> options = {},
                                const std::string& name = "source.pb") {
    WriteWholeFile(folder.File(name), bytes);
    WriteWholeFile(folder.File("PureBasic.prefs"), SourceFile("examples/PureBasic.prefs"));
    options.insert(options.begin(), name);
    return options;
}

constexpr char kCjkSource[] =
    "\xEF\xBB\xBF; Gr\xC3\xBC\xC3\x9F"
    "e, caf\xC3\xA9, \xE4\xB8\xAD\xE6\x96\x87\xE6\xB3\xA8\xE9\x87\x8A\n"
    "If \xE4\xBD\xA0\xE5\xA5\xBD = 1 : Debug \"\xE4\xBD\xA0\xE5\xA5\xBD "
    "\xF0\x9F\x98\x80\" : EndIf\n"
    "Procedure \xE5\x90\x8D\xE5\xAD\x97() : ProcedureReturn 0 : EndProcedure\n";

const Listing kListings[] = {
    {"Sample",
     [](const TemporaryFolder& folder) {
         return Source(folder, SourceFile("examples/sample.pb"),
                       {"CURSOR=62", "PAGEBREAKS=1", "MAGNIFICATION=6.25", "COLORMODE=IDE"});
     }},
    {"GeneratedListing",
     [](const TemporaryFolder& folder) {
         const std::string generated =
             RunCommand("'" + std::string(LW_BINARY_DIR) + "/generate_source' 150").output;
         std::vector<std::string> parameters = Source(folder, generated, {"COLORMODE=IDE"});
         WriteWholeFile(folder.File("PureBasic.prefs"), SourceFile("bench/PureBasic.prefs"));
         return parameters;
     }},
    // The title, in bold, has CJK characters too: the fallback face has no
    // bold, so it is made bold.
    {"Utf8AndCjk",
     [](const TemporaryFolder& folder) {
         return Source(folder, kCjkSource, {"COLORMODE=IDE", "CURSOR=2"},
                       "\xE6\xBA\x90\xE7\xA0\x81.pb");
     }},
    // Italic throughout: the fallback face has no italic, so it is slanted.
    {"ItalicUtf8AndCjk",
     [](const TemporaryFolder& folder) {
         std::vector<std::string> parameters = Source(folder, kCjkSource, {"COLORMODE=IDE"});
         std::string prefs = SourceFile("examples/PureBasic.prefs");
         prefs.replace(prefs.find("EditorFontStyle = 0"), 19, "EditorFontStyle = 512");
         WriteWholeFile(folder.File("PureBasic.prefs"), prefs);
         return parameters;
     }},
    {"Windows1252",
     [](const TemporaryFolder& folder) {
         return Source(folder,
                       "; Gr\xFC\xDF"
                       "e \x80 5 \x93quoted\x94 \x85\n"
                       "Debug \"Se\xF1or \xA0\xA9\xAE\" ; \xE9\xE8\xEA\n",
                       {"COLORMODE=IDE"});
     }},
    {"NulBytesAndLoneCarriageReturns",
     [](const TemporaryFolder& folder) {
         static constexpr char kControls[] = "Debug 1\rDebug 2\r\nDebug \0003\n; a\0b\x01\x02\n";
         return Source(folder, std::string(kControls, sizeof kControls - 1));
     }},
    {"InvalidAndOverlongUtf8",
     [](const TemporaryFolder& folder) {
         return Source(folder,
                       "; overlong \xC0\xAF \xE0\x80\xAF cut \xE2\x82 lone \xA9\n"
                       "Debug \"\xED\xA0\x80 \xF4\x90\x80\x80\"\n");
     }},
    {"Utf8LineWrappedBetweenCharacters",
     [](const TemporaryFolder& folder) {
         std::string line = "; ";
         for (int i = 0; i < 150; ++i) {
             line += "\xC3\xA9\xE4\xB8\xAD";
         }
         return Source(folder, line + "\n");
     }},
};

class SamePagesTest : public ::testing::TestWithParam<Listing> {
  protected:
    void SetUp() override {
        setenv("PAPERSIZE", "a4", 1);
        setenv("HOME", home.Path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("PB_TOOL_Preferences");
        // The program finds its preferences in the current directory.
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(std::string(LW_BINARY_DIR).c_str()), 0); }

    TemporaryFolder folder;
    TemporaryFolder home;
};

// The share of pixels of which a colour component differs by more than the
// threshold.
double DifferingShare(const PageRaster& a, const PageRaster& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        for (size_t c = i; c < i + 3; ++c) {
            if (std::abs(int{a.rgb[c]} - int{b.rgb[c]}) > kPixelThreshold) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

// The lines of a page's text as pdftotext gives them to a reader, sorted:
// pieces of one line whose baselines differ by a hair may be read in another
// order.
std::vector<std::string> PageLines(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    std::istringstream text(RunCommand("pdftotext -enc UTF-8 -f " + number + " -l " + number +
                                       " '" + PdfAsDrawn(pdf) + "' -")
                                .output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool SameWordInPlace(const PdfWord& a, const PdfWord& b) {
    return a.text == b.text && std::abs(a.left - b.left) <= kWordTolerance &&
           std::abs(a.top - b.top) <= kWordTolerance &&
           std::abs(a.right - b.right) <= kWordTolerance &&
           std::abs(a.bottom - b.bottom) <= kWordTolerance;
}

// The words with those that touch the one before them on its line joined to
// it: readers may end a word where the font changes its slant.
std::vector<PdfWord> JoinTouchingWords(const std::vector<PdfWord>& words) {
    std::vector<PdfWord> joined;
    for (const PdfWord& word : words) {
        if (!joined.empty()) {
            PdfWord& last = joined.back();
            if (std::abs(word.left - last.right) <= kWordTolerance && word.top < last.bottom &&
                word.bottom > last.top) {
                // A word's height is its first letter's, as readers measure it.
                last.text += word.text;
                last.right = word.right;
                continue;
            }
        }
        joined.push_back(word);
    }
    return joined;
}

// The words of either page that the other lacks in their place. Their order
// is left aside: words on one line whose baselines differ by a hair may be
// read in another order.
std::vector<std::string> UnmatchedWords(const std::vector<PdfWord>& ourWords,
                                        const std::vector<PdfWord>& theirWords) {
    const std::vector<PdfWord> ours = JoinTouchingWords(ourWords);
    std::vector<PdfWord> theirs = JoinTouchingWords(theirWords);
    std::vector<std::string> unmatched;
    for (const PdfWord& word : ours) {
        const auto match = std::find_if(theirs.begin(), theirs.end(), [&](const PdfWord& other) {
            return SameWordInPlace(word, other);
        });
        if (match == theirs.end()) {
            unmatched.push_back("ours: " + word.text);
        } else {
            theirs.erase(match);
        }
    }
    for (const PdfWord& word : theirs) {
        unmatched.push_back("Cairo's: " + word.text);
    }
    return unmatched;
}

TEST_P(SamePagesTest, OurPdfShowsWhatCairosPdfShows) {
    std::vector<std::string> parameters = GetParam().make(folder);
    parameters.push_back("OUTPUT=ours.pdf");
    const std::string cairoPdf = folder.File("cairo.pdf");
    std::unique_ptr<TeeSurface> tee;
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunProgram(
        parameters,
        [&](const PrintDestination& destination) -> PrintSurface& {
            tee = std::make_unique<TeeSurface>(CreatePlatformSurface(destination),
                                               CairoPdfSurface(cairoPdf));
            return *tee;
        },
        SyntaxHighlight, out, errors);
    ASSERT_EQ(status, 0) << errors.str();
    EXPECT_THAT(tee->Disagreements(), IsEmpty());
    tee.reset();

    const std::string ours = folder.File("ours.pdf");
    EXPECT_EQ(QpdfProblems(ours), "");
    const std::string pages = PdfInfoValue(ours, "Pages");
    ASSERT_EQ(pages, PdfInfoValue(cairoPdf, "Pages"));
    for (int page = 1; page <= std::stoi(pages); ++page) {
        EXPECT_EQ(PageLines(ours, page), PageLines(cairoPdf, page)) << "page " << page;
        EXPECT_THAT(UnmatchedWords(PdfPageWords(ours, page), PdfPageWords(cairoPdf, page)),
                    IsEmpty())
            << "page " << page;
        const PageRaster ourPixels = RenderPage(ours, page, kComparedDpi);
        const PageRaster cairoPixels = RenderPage(cairoPdf, page, kComparedDpi);
        ASSERT_EQ(ourPixels.rgb.size(), cairoPixels.rgb.size());
        EXPECT_LE(DifferingShare(ourPixels, cairoPixels), kMostDifferingPixels) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Listings, SamePagesTest, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lw::test
