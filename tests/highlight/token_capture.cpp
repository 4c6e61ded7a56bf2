#include "highlight/token_capture.h"

#include <cstring>
#include <memory>

#include "highlight/syntax_highlight.h"

namespace lw::testing {
namespace {

// The callback carries no context pointer, so it collects into this one.
std::vector<Token>* collected = nullptr;

int Collect(const char* token, int length, int type) {
    collected->push_back({std::string(token, static_cast<std::size_t>(length)), type});
    return 0;
}

}  // namespace

std::vector<Token> Highlight(std::string_view line, int mode) {
    const std::unique_ptr<char[]> exact(new char[line.size()]);
    std::memcpy(exact.get(), line.data(), line.size());
    std::vector<Token> tokens;
    collected = &tokens;
    SyntaxHighlight(exact.get(), static_cast<int>(line.size()), Collect, mode);
    collected = nullptr;
    return tokens;
}

}  // namespace lw::testing
