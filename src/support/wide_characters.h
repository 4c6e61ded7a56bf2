// Characters that East Asian typography sets in a full square: CJK ideographs,
// kana, hangul, fullwidth forms, and the emoji that terminals and code
// editors give two columns.
#pragma once

namespace lw {

bool IsWideCharacter(char32_t c);

}  // namespace lw
