// A stand-in for the IDE's highlighter library, for tests: our own highlighter
// behind the library's export, with a token "[ide]" before each line so that
// a printed page shows which highlighter drew it. marking_highlighter.def
// exports it under the library's name for it, SyntaxHighlight.
#include "highlight/syntax_highlight.h"

namespace {
constexpr char kMark[] = "[ide]";
}  // namespace

extern "C" void MarkedSyntaxHighlight(const char* text, int length, TokenCallback callback,
                                      int mode) {
    callback(kMark, static_cast<int>(sizeof kMark - 1), 0);
    SyntaxHighlight(text, length, callback, mode);
}
