// The highlighter contract: SyntaxHighlight splits one line into tokens and
// calls `callback` once per token, synchronously and in order along the line.
// The tokens together are exactly the line's bytes, white space included;
// each type is a TokenType from 0 to 12. No state survives between calls.
#pragma once

extern "C" {

typedef int (*TokenCallback)(const char* token, int length, int type);

// The print run passes `mode` 1.
void SyntaxHighlight(const char* text, int length, TokenCallback callback, int mode);
}

namespace lw {

// Any function with the contract's signature; tests pass their own.
using HighlighterFunction = void (*)(const char* text, int length, TokenCallback callback,
                                     int mode);

}  // namespace lw
