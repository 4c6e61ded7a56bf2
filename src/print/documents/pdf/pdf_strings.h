// Text and names as PDF objects hold them.
#pragma once

#include <string>
#include <string_view>

namespace lw::pdf {

// The character as UTF-16BE in hexadecimal digits, a surrogate pair beyond
// the BMP: "0041", "D83DDE00".
void AppendUtf16Hex(std::string& out, char32_t character);
// A text string (title, actual text) in hexadecimal: UTF-16BE behind a
// byte-order mark, so that any character survives.
void AppendTextString(std::string& out, std::u32string_view text);
// How AppendCompactTextString begins a string in UTF-16: a byte-order mark.
inline constexpr std::string_view kUtf16LiteralOpening = "(\xFE\xFF";
// A text string as a literal string, in PDFDocEncoding when every character
// is one that it shares with Latin-1 (printable ASCII, tab, line feed, and
// the letters and signs from U+00A1 on but the soft hyphen), else in UTF-16BE
// behind a byte-order mark: half the size of AppendTextString's digits.
void AppendCompactTextString(std::string& out, std::u32string_view text);
// The same for `prefix` (spaces, tabs and line feeds) then `asciiText`,
// given as bytes, when the bytes are all characters it writes as a literal
// string; false, and nothing appended, when they are not.
bool AppendCompactTextString(std::string& out, std::string_view prefix, std::string_view asciiText);
// A name ("/Name") whose bytes outside the regular printable ASCII are
// written as #XX.
void AppendName(std::string& out, std::string_view name);

}  // namespace lw::pdf
