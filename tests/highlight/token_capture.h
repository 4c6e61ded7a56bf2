// Runs the highlighter on one line and collects what it delivers.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lw::testing {

struct Token {
    std::string text;
    int type;

    bool operator==(const Token&) const = default;
};

inline void PrintTo(const Token& token, std::ostream* out) {
    *out << "(\"" << token.text << "\", " << token.type << ")";
}

// The line is copied into a heap block of exactly its length, with no NUL
// after it, so that a read past the end shows up under the address sanitizer.
std::vector<Token> Highlight(std::string_view line, int mode = 1);

}  // namespace lw::testing
