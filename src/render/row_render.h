// The body of each printed row: where it begins, the line-number cell, the
// band behind the row (cursor line or procedure body), and the source text
// token by token.
#pragma once

#include <cstdint>

#include "render/pagination.h"
#include "render/print_context.h"

namespace lw {

// Begins a row where `row` places it, on a new page when it says so, with its
// line-number cell: the line's number shown when `showNumber` is non-zero.
void StartRow(PrintContext& context, RowPlacement row, int32_t showNumber);
void DrawLineNumberCell(PrintContext& context, int32_t showNumber);
void FillRowBackground(PrintContext& context);
// Draws one token at the cursor and moves the cursor past it, continuing the
// line on further rows where it would pass the right margin. Always gives 0.
int32_t DrawToken(PrintContext& context, const char* token, int32_t length, int32_t type);

}  // namespace lw
