// Windows takes paths, names and messages as UTF-16; inside, the program keeps
// them as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace lw {

// Bytes that are not UTF-8 become U+FFFD, so such a path names no file.
std::wstring WideFromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace lw
