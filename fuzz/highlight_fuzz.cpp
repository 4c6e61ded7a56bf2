// The highlighter on any line: the tokens are the line's bytes exactly, in
// order, each of a known type, and a line colours the same whatever line was
// highlighted before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "highlight/syntax_highlight.h"
#include "support/token_type.h"

namespace {

using lw::fuzz::Check;

struct Delivered {
    const char* start;
    int length;
    int type;
};

struct Token {
    size_t offset;  // from the start of the line
    int length;
    int type;

    bool operator==(const Token&) const = default;
};

// The tokens of the call in progress.
std::vector<Delivered>* delivered = nullptr;

int Collect(const char* token, int length, int type) {
    delivered->push_back({token, length, type});
    return 0;
}

// Highlights `text` and checks that its tokens cover it exactly. The text is
// copied into a block of exactly its length, so that a read past its end is
// caught by the address sanitizer.
std::vector<Token> HighlightChecked(std::string_view text) {
    const std::unique_ptr<char[]> line(new char[text.size()]);
    std::copy(text.begin(), text.end(), line.get());
    std::vector<Delivered> tokensDelivered;
    delivered = &tokensDelivered;
    SyntaxHighlight(line.get(), static_cast<int>(text.size()), Collect, 1);
    delivered = nullptr;

    std::vector<Token> tokens;
    size_t next = 0;
    for (const Delivered& token : tokensDelivered) {
        Check(token.start == line.get() + next, "each token begins where the one before ended");
        Check(token.length > 0, "every token holds a byte");
        Check(token.type >= 0 && token.type < lw::kTokenTypeCount, "every type is 0 to 12");
        tokens.push_back({next, token.length, token.type});
        next += static_cast<size_t>(token.length);
        Check(next <= text.size(), "no token reaches past the line");
    }
    Check(next == text.size(), "the tokens end where the line ends");
    return tokens;
}

}  // namespace

// The input is two lines split at its first LF; without one, the other line
// is an open escaped string, which leaves the scanner mid-way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string_view line = input.substr(0, split);
    const std::string_view other =
        split == std::string_view::npos ? std::string_view("~\"\\") : input.substr(split + 1);

    const std::vector<Token> alone = HighlightChecked(line);
    HighlightChecked(other);
    Check(HighlightChecked(line) == alone, "no state survives between calls");
    return 0;
}
