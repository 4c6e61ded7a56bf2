// The characters behind the tool's byte texts. A source file may be saved as
// UTF-8 (the IDE's default) or in the Windows code page, and nothing marks
// which: a text that is valid UTF-8 is read as UTF-8, any other text byte by
// byte as Windows-1252. Measuring and drawing both go through this, so a text
// is always as wide as what is drawn.
#pragma once

#include <string>
#include <string_view>

namespace lw::cairo_backend {

// The characters of `bytes`; a byte-order mark (U+FEFF) is left out, so it
// draws nothing and measures 0.
std::u32string DecodeText(std::string_view bytes);

std::string EncodeUtf8(std::u32string_view characters);

// `bytes` decoded and encoded again as UTF-8, for the libraries that take UTF-8.
std::string TextAsUtf8(std::string_view bytes);

}  // namespace lw::cairo_backend
