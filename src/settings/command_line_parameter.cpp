// Splitting the process's command line into parameters.
#include <cstddef>

#include "settings/options.h"

namespace lw {

namespace {

// The token that starts at or after `position`, leaving `position` where the
// next scan begins; false when no token is left.
bool NextToken(std::string_view text, std::size_t& position, std::string_view& token) {
    while (position < text.size() && text[position] == ' ') {
        ++position;
    }
    if (position >= text.size()) {
        return false;
    }
    if (text[position] == '"') {
        const std::size_t start = position + 1;
        const std::size_t closingQuote = text.find('"', start);
        const std::size_t end = closingQuote == std::string_view::npos ? text.size() : closingQuote;
        token = text.substr(start, end - start);
        // Scanning resumes directly after the closing quote, so `"a b"c` is two tokens.
        position = closingQuote == std::string_view::npos ? text.size() : closingQuote + 1;
        return true;
    }
    const std::size_t start = position;
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    token = text.substr(start, end - start);
    position = space == std::string_view::npos ? text.size() : space + 1;
    return true;
}

}  // namespace

std::string CommandLineParameter(std::string_view commandLine, int32_t index) {
    if (index < 0) {
        return "";
    }
    std::size_t position = 0;
    std::string_view token;
    // Token 0 is the program path; parameter `index` is token `index` + 1.
    for (int64_t tokenIndex = 0; NextToken(commandLine, position, token); ++tokenIndex) {
        if (tokenIndex == int64_t{index} + 1) {
            return std::string(token);
        }
    }
    return "";
}

std::string CommandLineParameter(const std::vector<std::string>& parameters, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size()) {
        return "";
    }
    return parameters[static_cast<std::size_t>(index)];
}

}  // namespace lw
