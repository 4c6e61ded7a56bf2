// The characters behind the tool's byte texts as UTF-16, the text that
// Windows' wide calls take: UTF-8, or the system's ANSI code page as the 8-bit
// code page, as the text encoding says. Measuring, drawing, the job's name and
// the message box all go through this, so a text is always as wide as what
// is drawn.
#pragma once

#include <string>
#include <string_view>

#include "support/text_encoding.h"

namespace lw {

// The UTF-16 text of `bytes`; a byte-order mark (U+FEFF) is left out, so it
// draws nothing and measures 0.
std::wstring WideFromText(std::string_view bytes, TextEncoding encoding = TextEncoding::Detect);

}  // namespace lw
