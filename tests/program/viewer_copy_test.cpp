// What a reader gets who opens the printed PDF in a real viewer, selects all
// with the keyboard and copies: the program itself, line by line as in the
// source file (its tabs and spaces too), without line numbers, with each
// wrapped line whole, and with none of the page frame's texts (title, build
// number, footer) among the lines. In Firefox (pdf.js), Chromium (PDFium) and
// Evince (poppler); each test prints the source, copies from one viewer, and
// reports how many source lines came out exactly.
//
// Only a viewer that copies a line's actual text as it is can give the lines
// exactly: Firefox takes no tags at all, and Chromium turns a tab into a
// space and a run of spaces into one. Of those two the tests ask what they
// can give: the program's text in its order, spacing and numbers aside, with
// the frame's texts on lines of their own if at all.
#include "harness/viewer_copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "harness/program_run.h"

namespace lw::test {
namespace {

// The lines of a text: split at line feeds, a carriage return before one
// dropped (Chromium copies with CR LF on some systems), and a line feed at the
// very end ends the last line rather than beginning another.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// A line as a message shows it: quoted, with its tabs and other control
// characters visible.
std::string Shown(const std::string& line) {
    std::string shown = "\"";
    for (const char c : line) {
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// The text without its spacing and digits: what a viewer that cannot copy
// the lines exactly must still give of them, whatever line numbers it runs
// into them. Hyphens are left out too: Chromium takes one that ends a line
// for a word broken there, drops it and joins the lines.
std::string LettersAndSigns(const std::vector<std::string>& lines) {
    std::string kept;
    for (const std::string& line : lines) {
        for (const char c : line) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '-' &&
                !std::isdigit(static_cast<unsigned char>(c))) {
                kept += c;
            }
        }
    }
    return kept;
}

bool IsFrameLine(const std::string& line, const std::string& frameTitle) {
    static const std::regex frame("Build #[0-9]+|[0-9]+ bytes - Page [0-9]+ -");
    return std::regex_search(line, frame) || line == frameTitle;
}

std::string WithoutSpace(const std::string& line) {
    std::string kept;
    for (const char c : line) {
        if (c != ' ' && c != '\t') {
            kept += c;
        }
    }
    return kept;
}

// The copy held against the source, line by line: the source lines that come
// out exactly, in order (a longest common subsequence of the two), and where
// the two part.
struct LineComparison {
    size_t sourceLines = 0;
    size_t copiedLines = 0;
    size_t exact = 0;
    // The copied lines that are no source line, in order.
    std::vector<std::string> extra;
    // Where they part: source lines (numbered from 1) that did not come out,
    // with the copied lines that stand in their place.
    struct Difference {
        size_t firstLine = 0;
        std::vector<std::string> expected;
        std::vector<std::string> copied;
    };
    std::vector<Difference> differences;
    // What the differences are made of, for the message.
    size_t withLineNumber = 0;  // a source line with a number before it
    size_t spaceDiffers = 0;    // a source line with other tabs and spaces
    size_t framePieces = 0;     // title, build number or footer
};

LineComparison Compare(const std::vector<std::string>& source,
                       const std::vector<std::string>& copied, const std::string& frameTitle) {
    LineComparison result;
    result.sourceLines = source.size();
    result.copiedLines = copied.size();
    const size_t n = source.size();
    const size_t m = copied.size();
    // longest[i][j]: the longest common subsequence of source[i..] and copied[j..].
    std::vector<std::vector<uint32_t>> longest(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            longest[i][j] = source[i] == copied[j] ? longest[i + 1][j + 1] + 1
                                                   : std::max(longest[i + 1][j], longest[i][j + 1]);
        }
    }
    LineComparison::Difference open;
    const auto close = [&] {
        if (!open.expected.empty() || !open.copied.empty()) {
            result.differences.push_back(open);
        }
        open = {};
    };
    size_t i = 0;
    size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && source[i] == copied[j]) {
            close();
            ++result.exact;
            ++i;
            ++j;
        } else if (j == m || (i < n && longest[i + 1][j] >= longest[i][j + 1])) {
            if (open.expected.empty() && open.copied.empty()) {
                open.firstLine = i + 1;
            }
            open.expected.push_back(source[i++]);
        } else {
            if (open.expected.empty() && open.copied.empty()) {
                open.firstLine = i + 1;
            }
            result.extra.push_back(copied[j]);
            open.copied.push_back(copied[j++]);
        }
    }
    close();

    std::vector<std::string> sourceKeys;
    for (const std::string& line : source) {
        sourceKeys.push_back(WithoutSpace(line));
    }
    const std::regex numbered("^ *[0-9]+[ \t]*(.*)$");
    const std::regex frame("Build #[0-9]+|[0-9]+ bytes|- Page [0-9]+ -");
    for (const std::string& line : result.extra) {
        std::smatch match;
        const std::string key = WithoutSpace(line);
        if (std::regex_search(line, frame) ||
            (!frameTitle.empty() && line.find(frameTitle) != std::string::npos)) {
            ++result.framePieces;
        } else if (!key.empty() &&
                   std::find(sourceKeys.begin(), sourceKeys.end(), key) != sourceKeys.end()) {
            ++result.spaceDiffers;
        } else if (std::regex_match(line, match, numbered) &&
                   std::find(sourceKeys.begin(), sourceKeys.end(), WithoutSpace(match[1].str())) !=
                       sourceKeys.end()) {
            ++result.withLineNumber;
        }
    }
    return result;
}

std::string Report(const std::string& viewer, const std::string& file,
                   const LineComparison& comparison) {
    std::ostringstream report;
    report << viewer << ", " << file << ": " << comparison.exact << " of " << comparison.sourceLines
           << " source lines exact after copy-all (the copy has " << comparison.copiedLines
           << " lines, " << comparison.extra.size()
           << " of them no source line: " << comparison.framePieces << " with frame text, "
           << comparison.withLineNumber << " a source line with its number before it, "
           << comparison.spaceDiffers << " a source line with other tabs or spaces)";
    // The first places where they part, a few lines of each.
    constexpr size_t kPlaces = 6;
    constexpr size_t kLinesEach = 4;
    const auto some = [&](const std::vector<std::string>& lines, const char* sign) {
        for (size_t k = 0; k < std::min(kLinesEach, lines.size()); ++k) {
            report << "\n    " << sign << " " << Shown(lines[k]);
        }
        if (lines.size() > kLinesEach) {
            report << "\n    " << sign << " ... " << lines.size() - kLinesEach << " more";
        }
    };
    if (!comparison.differences.empty()) {
        report << "\nwhere they part (- source line, + copied line instead):";
    }
    for (size_t k = 0; k < std::min(kPlaces, comparison.differences.size()); ++k) {
        const LineComparison::Difference& difference = comparison.differences[k];
        report << "\n  at source line " << difference.firstLine << ":";
        some(difference.expected, "-");
        some(difference.copied, "+");
    }
    if (comparison.differences.size() > kPlaces) {
        report << "\n  ... and " << comparison.differences.size() - kPlaces << " more places";
    }
    return report.str();
}

struct CopyCase {
    PdfViewer viewer;
    // The source printed: the bundled sample as the README prints it, or a
    // longer file of the tests' own with wrapped lines and tab indentation;
    // and the program's arguments, the file's name first.
    const char* source;
    const char* arguments;
};

void PrintTo(const CopyCase& param, std::ostream* stream) {
    *stream << ViewerName(param.viewer) << ", " << param.source;
}

std::string CaseName(const ::testing::TestParamInfo<CopyCase>& info) {
    std::string viewer = ViewerName(info.param.viewer);
    viewer = viewer.substr(0, viewer.find(' '));
    std::string source = info.param.source;
    source = source.substr(source.rfind('/') + 1);
    source = source.substr(0, source.find('.'));
    std::string name = viewer + "_" + source;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class ViewerCopyTest : public ProgramTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ViewerCopyTest, CopyingAllGivesTheSourceLines) {
    const CopyCase& param = GetParam();
    const std::string sourcePath = std::string(LW_SOURCE_DIR) + "/" + param.source;
    const std::string fileName = sourcePath.substr(sourcePath.rfind('/') + 1);
    const std::string sourceText = ReadWholeFile(sourcePath);
    ASSERT_FALSE(sourceText.empty()) << sourcePath;
    WriteWholeFile(folder.File(fileName), sourceText);
    const ProgramResult run = Run(std::string(param.arguments) + " OUTPUT=listing.pdf");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string pdf = folder.File("listing.pdf");

    const VirtualDesktop desktop;
    ASSERT_EQ(desktop.Problem(), "");
    const std::string viewer = ViewerName(param.viewer);
    const std::string version = ViewerVersion(param.viewer);
    const ViewerCopy copy = CopyAllText(desktop, param.viewer, pdf);
    ASSERT_TRUE(copy.problem.empty()) << copy.problem;

    // What was copied, for a person to read: beside the build's screenshots.
    const std::string copies = LW_BINARY_DIR "/test-viewer-copies";
    std::filesystem::create_directories(copies);
    const std::string copyFile =
        copies + "/" + CaseName(::testing::TestParamInfo<CopyCase>(param, 0)) + ".txt";
    WriteWholeFile(copyFile, copy.text);

    const std::vector<std::string> source = Lines(sourceText);
    const LineComparison comparison = Compare(source, Lines(copy.text), fileName);
    const std::string report =
        Report(viewer, fileName, comparison) + "\nthe whole copy is in " + copyFile;
    // The figure to quote: in the test's XML report and on standard output.
    RecordProperty("viewer", viewer + ", " + version);
    RecordProperty("source_lines", static_cast<int>(comparison.sourceLines));
    RecordProperty("lines_exact_after_copy_all", static_cast<int>(comparison.exact));
    RecordProperty("copy_seconds", static_cast<int>(copy.took.count() / 1000));
    std::printf(
        "[viewer copy] %s (%s), %s: %zu of %zu source lines exact after copy-all; "
        "shown after %.1f s, copied after %.1f s in %d rounds\n",
        viewer.c_str(), version.c_str(), fileName.c_str(), comparison.exact, comparison.sourceLines,
        copy.shown.count() / 1000.0, copy.took.count() / 1000.0, copy.rounds);

    if (param.viewer != PdfViewer::kEvince) {
        std::vector<std::string> body = Lines(copy.text);
        std::erase_if(body, [&](const std::string& line) { return IsFrameLine(line, fileName); });
        const std::string expected = LettersAndSigns(source);
        const std::string copied = LettersAndSigns(body);
        const size_t parting =
            std::mismatch(expected.begin(), expected.end(), copied.begin(), copied.end()).first -
            expected.begin();
        EXPECT_EQ(copied, expected)
            << viewer << ", " << fileName << ": the program's text parts from the copy at "
            << Shown(expected.substr(parting > 20 ? parting - 20 : 0, 60)) << " against "
            << Shown(copied.substr(parting > 20 ? parting - 20 : 0, 60)) << "\n"
            << report;
        return;
    }
    // Every source line, exactly and in order...
    EXPECT_EQ(comparison.exact, comparison.sourceLines) << report;
    // ...and nothing else between them: no frame text, no line numbers, no
    // wrapped row on a line of its own.
    std::string extra;
    for (size_t k = 0; k < std::min<size_t>(6, comparison.extra.size()); ++k) {
        extra += "\n  " + Shown(comparison.extra[k]);
    }
    EXPECT_EQ(comparison.extra.size(), 0u)
        << viewer << ", " << fileName
        << ": the copy's lines that are no source line, the first:" << extra;
}

constexpr char kSample[] = "examples/sample.pb";
constexpr char kLong[] = "tests/program/viewer-copy-long.pb";
constexpr char kLongArguments[] = "viewer-copy-long.pb MAGNIFICATION=6.25 COLORMODE=IDE";

INSTANTIATE_TEST_SUITE_P(Viewers, ViewerCopyTest,
                         ::testing::Values(CopyCase{PdfViewer::kFirefox, kSample, kSampleArguments},
                                           CopyCase{PdfViewer::kChromium, kSample,
                                                    kSampleArguments},
                                           CopyCase{PdfViewer::kEvince, kSample, kSampleArguments},
                                           CopyCase{PdfViewer::kFirefox, kLong, kLongArguments},
                                           CopyCase{PdfViewer::kChromium, kLong, kLongArguments},
                                           CopyCase{PdfViewer::kEvince, kLong, kLongArguments}),
                         CaseName);

}  // namespace
}  // namespace lw::test
