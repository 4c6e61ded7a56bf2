// The furniture of every page: background, title row, rules, line-number
// column, right-margin line, and the footer with size, page number and date.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/print_context.h"

namespace lw {

void DrawPageFrame(PrintContext& context);
// The unit after a size in the footer's language: " bytes", " octets", ...
std::string_view SizeUnit(std::string_view language);
void DrawPageFooter(PrintContext& context, int64_t fileLength);

// Ends the current page and begins the next one as every page begins: page
// number counted, bold font selected, frame, footer, normal font selected.
void BeginNextPage(PrintContext& context);
// The frame and footer of a page that has just begun, then the normal font
// selected; the bold font is expected to be selected before.
void DrawPageStart(PrintContext& context);

}  // namespace lw
