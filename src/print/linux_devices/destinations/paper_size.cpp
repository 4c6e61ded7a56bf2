/*
 * Finds the user's default paper size, in points, from a short table of paper names.
 * DefaultPaperSize tries the PAPERSIZE variable first. It then tries the first name in the file
 * that PAPERCONF gives, or in /etc/papersize, and falls back to A4. Names are trimmed and matched
 * without regard to ASCII case.
 */
#include "print/linux_devices/destinations/paper_size.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

namespace lw::destinations {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

struct NamedPaper {
    std::string_view name;
    double width;
    double height;
    double pointsPerUnit;
};

// Each entry gives width then height in the unit that pointsPerUnit converts: millimetres for the
// A and B sizes, inches for the rest. For example, a4 gives 210 × 72/25.4 ≈ 595.28 by 297 ×
// 72/25.4 ≈ 841.89 points, and letter gives 612 by 792. Ledger is listed wider than tall.
constexpr std::array<NamedPaper, 16> kPapers = {{
    {"a3", 297, 420, kPointsPerMillimetre},
    {"a4", 210, 297, kPointsPerMillimetre},
    {"a5", 148, 210, kPointsPerMillimetre},
    {"a6", 105, 148, kPointsPerMillimetre},
    {"b4", 250, 353, kPointsPerMillimetre},
    {"b5", 176, 250, kPointsPerMillimetre},
    {"letter", 8.5, 11, kPointsPerInch},
    {"note", 8.5, 11, kPointsPerInch},
    {"legal", 8.5, 14, kPointsPerInch},
    {"executive", 7.25, 10.5, kPointsPerInch},
    {"halfletter", 5.5, 8.5, kPointsPerInch},
    {"statement", 5.5, 8.5, kPointsPerInch},
    {"folio", 8.5, 13, kPointsPerInch},
    {"tabloid", 11, 17, kPointsPerInch},
    {"11x17", 11, 17, kPointsPerInch},
    {"ledger", 17, 11, kPointsPerInch},
}};

// Only the ASCII letters A to Z are folded, and every other byte is compared unchanged, so the
// current locale plays no part.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // Names of different lengths never match, because ranges::equal compares the lengths as well.
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view TrimmedWhitespace(std::string_view text) {
    constexpr std::string_view kWhitespace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    // Once a non-blank character has been found, find_last_not_of also finds one, so the length is
    // at least 1.
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// The first line of the paper file that is neither empty nor a comment.
std::string PaperNameInFile(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    // A file that cannot be opened yields no lines, so the result is empty.
    while (std::getline(file, line)) {
        // Everything from '#' onward is a comment, and a line without '#' is kept whole because
        // substr takes npos as "to the end". For example, "  Letter # office" yields "Letter".
        const std::string_view name =
            TrimmedWhitespace(std::string_view(line).substr(0, line.find('#')));
        if (!name.empty()) {
            return std::string(name);
        }
    }
    return {};
}

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::optional<PaperSize> PaperSizeNamed(std::string_view name) {
    for (const NamedPaper& paper : kPapers) {
        if (SameNameIgnoringCase(paper.name, name)) {
            return PaperSize{paper.width * paper.pointsPerUnit, paper.height * paper.pointsPerUnit};
        }
    }
    return std::nullopt;
}

PaperSize DefaultPaperSize() {
    if (auto paper = PaperSizeNamed(TrimmedWhitespace(EnvironmentText("PAPERSIZE")))) {
        return *paper;
    }
    std::string paperFile = EnvironmentText("PAPERCONF");
    if (paperFile.empty()) {
        paperFile = "/etc/papersize";
    }
    if (auto paper = PaperSizeNamed(PaperNameInFile(paperFile))) {
        return *paper;
    }
    // "a4" is in kPapers, so this lookup always finds a size before it is dereferenced.
    return *PaperSizeNamed("a4");
}

}  // namespace lw::destinations
