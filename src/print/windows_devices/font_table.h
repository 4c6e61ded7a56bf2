// The fonts a run makes, released together at shut-down. The handle of a font
// given to callers is its HFONT.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "print/print_surface.h"

namespace lw::windows_devices {

class FontTable {
  public:
    FontTable() = default;
    ~FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // A font of `face` with the style flags of print_surface.h, `size` points
    // high on the display: -MulDiv(size, the display's LOGPIXELSY, 72) device
    // pixels, used on the printer unchanged; size 0 gives 10 points at 600
    // pixels per inch. 0 when it cannot be made.
    FontHandle Make(const std::string& face, int32_t size, int32_t style);
    // The font behind `handle`: the stock system font for kStockSystemFont,
    // null for a handle that this table did not make.
    HFONT Find(FontHandle handle) const;
    // Releases every font; none may still be selected into a device context.
    void ReleaseAll();

  private:
    std::vector<HFONT> fonts_;
};

}  // namespace lw::windows_devices
