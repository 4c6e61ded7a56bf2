#include "highlight/syntax_highlight.h"

#include <cstddef>

#include "highlight/line_scanner.h"

// `mode` selects nothing: there is one way to colour PureBasic, and the print
// run always passes 1, so every value tokenises alike. The callback's result
// is not examined either; every token of the line is always delivered.
extern "C" void SyntaxHighlight(const char* text, int length, TokenCallback callback,
                                int /*mode*/) {
    if (text == nullptr || callback == nullptr || length <= 0) {
        return;
    }
    lw::LineScanner(text, static_cast<std::size_t>(length), callback).Run();
}
