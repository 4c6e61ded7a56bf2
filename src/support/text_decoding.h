// The characters behind the tool's byte texts: UTF-8, or Windows-1252 as the
// 8-bit code page, as the text encoding says. Measuring and drawing both go
// through this, so a text is always as wide as what is drawn.
#pragma once

#include <string>
#include <string_view>

#include "support/text_encoding.h"

namespace lw {

// The characters of `bytes`; a byte-order mark (U+FEFF) is left out, so it
// draws nothing and measures 0.
std::u32string DecodeText(std::string_view bytes, TextEncoding encoding = TextEncoding::Detect);
// The same into `characters`, whose memory is reused.
void DecodeText(std::string_view bytes, TextEncoding encoding, std::u32string& characters);

std::string EncodeUtf8(std::u32string_view characters);

// `bytes` decoded and encoded again as UTF-8, for the libraries that take UTF-8.
std::string TextAsUtf8(std::string_view bytes);

}  // namespace lw
