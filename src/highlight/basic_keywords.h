// PureBasic's basic keywords, matched without regard to case.
#pragma once

#include <cstdint>
#include <string_view>

namespace lw {

// What a keyword says about the word that follows it on the line.
enum class KeywordRole : uint8_t {
    None,
    DeclaresName,  // Procedure Foo(, Dim a(, NewList l(: a name being defined, not a call
    NamesType,     // Structure Point, Extends Base: a type name
};

struct BasicKeyword {
    std::string_view name;
    KeywordRole role;
};

// The keyword spelled by `word` in any case, or nullptr.
const BasicKeyword* FindBasicKeyword(std::string_view word);

}  // namespace lw
