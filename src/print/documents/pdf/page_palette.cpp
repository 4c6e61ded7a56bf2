/*
 * IndexOf finds a colour by a linear search and adds it while fewer than 256 are held. SetFill
 * sets a fill by palette index, or by RGB components when the palette is full, and skips a colour
 * that the FillState already holds.
 */
#include "print/documents/pdf/page_palette.h"

#include <algorithm>
#include <array>
#include <string>

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {

namespace {

constexpr size_t kPaletteSize = 256;

}  // namespace

int PagePalette::IndexOf(Color colour) {
    const auto known = std::find(colours_.begin(), colours_.end(), colour);
    if (known != colours_.end()) {
        return static_cast<int>(known - colours_.begin());
    }
    // Full: SetFill then writes the colour as RGB instead.
    if (colours_.size() == kPaletteSize) {
        return -1;
    }
    colours_.push_back(colour);
    return static_cast<int>(colours_.size() - 1);
}

void PagePalette::AppendComponents(ByteBuffer& out, Color colour) {
    // Each of the 256 levels of a component as four decimals, formatted once.
    static const std::array<std::string, 256> kLevels = [] {
        std::array<std::string, 256> levels;
        for (size_t level = 0; level < levels.size(); ++level) {
            AppendDecimal(levels[level], static_cast<double>(level) / 255.0, 4);
            levels[level] += ' ';
        }
        return levels;
    }();
    // Red in the low byte, then green, then blue: level 128 writes "0.502 ".
    for (const int shift : {0, 8, 16}) {
        out.Append(kLevels[static_cast<size_t>((colour >> shift) & 0xFF)]);
    }
}

void PagePalette::SetFill(ByteBuffer& out, FillState& state, Color colour) {
    if (colour == state.colour) {
        return;
    }
    const int index = IndexOf(colour);
    if (index < 0) {
        AppendComponents(out, colour);
        out.Append("rg\n");
        // Out of the palette now, so the next palette colour selects /P again.
        state = {colour, false};
        return;
    }
    if (!state.inPalette) {
        out.Append("/P cs\n");
    }
    out.AppendInteger(index);
    out.Append(" sc\n");
    state = {colour, true};
}

}  // namespace lw::pdf
