// What the highlighter says a token is. The value indexes the token colours.
#pragma once

#include <cstdint>

namespace lw {

enum TokenType : int32_t {
    TokenNormalText = 0,
    TokenBasicKeyword = 1,
    TokenComment = 2,
    TokenConstant = 3,
    TokenString = 4,
    TokenPureKeyword = 5,
    TokenAsmKeyword = 6,
    TokenOperator = 7,
    TokenStructure = 8,
    TokenNumber = 9,
    TokenPointer = 10,
    TokenSeparator = 11,
    TokenLabel = 12,
};
constexpr int kTokenTypeCount = 13;

}  // namespace lw
