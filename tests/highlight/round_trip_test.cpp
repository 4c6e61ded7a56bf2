// Whatever the line, the tokens must give it back byte for byte, with valid
// types, and never cut through a run of bytes 0x80-0xFF (a UTF-8 sequence).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/token_capture.h"
#include "support/token_type.h"

namespace lw::testing {
namespace {

// Every byte of a multi-byte UTF-8 sequence is 0x80 or above, and the check built on this treats
// any run of such bytes as one, so even "éü" may not be split between its two letters.
bool HighByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

::testing::AssertionResult RoundTrips(std::string_view line) {
    // Fails at the first empty token, out-of-range type or cut run, giving the byte offset where
    // that token starts; the byte-for-byte comparison of the whole line comes last.
    const std::vector<Token> tokens = Highlight(line);
    std::string joined;
    for (const Token& token : tokens) {
        if (token.text.empty()) {
            return ::testing::AssertionFailure() << "empty token at " << joined.size();
        }
        if (token.type < 0 || token.type >= kTokenTypeCount) {
            return ::testing::AssertionFailure()
                   << "type " << token.type << " at " << joined.size();
        }
        // The empty test guards back() for the first token; "ü" delivered as two one-byte tokens
        // fails here at offset 1.
        if (!joined.empty() && HighByte(joined.back()) && HighByte(token.text.front())) {
            return ::testing::AssertionFailure()
                   << "token boundary inside a UTF-8 run at " << joined.size();
        }
        joined += token.text;
    }
    if (joined != line) {
        return ::testing::AssertionFailure()
               << "tokens give back " << joined.size() << " of " << line.size() << " bytes";
    }
    return ::testing::AssertionSuccess();
}

// Lines as the source reader cuts them: at LF, CR LF, CR or NUL.
std::vector<std::string> SplitLines(const std::string& contents) {
    // "a\r\nb" gives {"a","b"} but "a\n\rb" gives {"a","","b"}; the final push keeps the text
    // after the last break, so a file ending in "\n" adds one empty line.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char c = contents[i];
        if (c == '\r' || c == '\n' || c == '\0') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// LW_SOURCE_DIR names the source tree; a missing folder is skipped, and the count check in the
// test notices if too few files are found.
std::vector<std::filesystem::path> SampleSources() {
    std::vector<std::filesystem::path> sources;
    for (const char* folder : {"examples", "tests"}) {
        const std::filesystem::path root = std::filesystem::path(LW_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".pb") {
                sources.push_back(entry.path());
            }
        }
    }
    return sources;
}

TEST(HighlightRoundTrip, EverySampleSourceInTheRepository) {
    const std::vector<std::filesystem::path> sources = SampleSources();
    // At least this folder's own samples; fewer means the search went wrong.
    ASSERT_GE(sources.size(), 3u);
    for (const std::filesystem::path& source : sources) {
        // Binary mode keeps CR bytes, so SplitLines alone decides where lines end.
        std::ifstream file(source, std::ios::binary);
        const std::string contents{std::istreambuf_iterator<char>(file), {}};
        const std::vector<std::string> lines = SplitLines(contents);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Line numbers in the message count from 1.
            ASSERT_TRUE(RoundTrips(lines[i])) << source << " line " << i + 1;
        }
    }
}

// Fragments that steer the scanner into every state and cut it off there.
constexpr std::string_view kFragments[] = {
    "Procedure",  "EndProcedure",
    "Structure ", "NewList ",
    "If",         " ",
    "\t",         "a",
    "x1",         "$",
    "%",          "*",
    "#",          "~",
    "\"",         "'",
    "\\",         ";",
    "!",          ".",
    ":",          "::",
    "(",          ")",
    "{",          "}",
    "[",          "]",
    "<",          ">",
    "=",          "0",
    "1",          "F",
    "e",          "-",
    "+",          "@",
    "?",          ",",
    "é",          "€",
    "𝄞",          "\xC3",
    "\xA9",       "\xF0\x9F",
    "\xFF",       "\x01",
    "\x7F",
};

// 3000 lines of 0 to 23 random fragments, 1000 lines of 0 to 119 random bytes, all 2401 ordered
// pairs of the 49 fragments, each single byte, and four very long lines.
TEST(HighlightRoundTrip, GeneratedAndHostileLines) {
    std::mt19937 random(20240517);  // fixed: the same corpus on every run
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        const std::size_t pieces = random() % 24;
        for (std::size_t p = 0; p < pieces; ++p) {
            line += kFragments[random() % std::size(kFragments)];
        }
        lines.push_back(line);
    }
    for (int i = 0; i < 1000; ++i) {
        // 1 + random() % 255 ranges over 1 to 255, so no NUL appears in these lines.
        std::string line(random() % 120, ' ');
        for (char& c : line) {
            c = static_cast<char>(1 + random() % 255);
        }
        lines.push_back(line);
    }
    // Every pair of fragments, so each state meets each ending.
    for (std::string_view first : kFragments) {
        for (std::string_view second : kFragments) {
            lines.push_back(std::string(first) + std::string(second));
        }
    }
    for (int byte = 1; byte < 256; ++byte) {
        lines.push_back(std::string(1, static_cast<char>(byte)));
    }
    // These lines are 100000 bytes each; the 0xE2 line is a single high-byte run, and RoundTrips
    // allows no token boundary inside it.
    lines.push_back(std::string(100000, '('));
    lines.push_back(std::string(100000, '\\'));
    lines.push_back(std::string(100000, '\xE2'));
    // 99999 is odd, so this 100001-byte line ends in a backslash, like the "ends in an escape" row
    // of the string table.
    lines.push_back("~\"" + std::string(99999, '\\'));
    for (const std::string& line : lines) {
        ASSERT_TRUE(RoundTrips(line)) << "generated line of " << line.size() << " bytes";
    }
}

}  // namespace
}  // namespace lw::testing
