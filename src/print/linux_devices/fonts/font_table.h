// The fonts made for the printer, each known by its handle until they are
// all released at shut-down.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "print/linux_devices/fonts/printer_font.h"
#include "print/print_surface.h"

namespace lw::fonts {

class FontTable {
  public:
    // A new handle, or 0 when the font cannot be made.
    FontHandle Make(std::string_view faceName, int32_t size, int32_t style);
    // The font behind a handle, the stock system font for kStockSystemFont;
    // null for 0, for an unknown handle and after ReleaseAll.
    PrinterFont* Find(FontHandle handle);
    void ReleaseAll();

  private:
    std::vector<std::unique_ptr<PrinterFont>> fonts_;
    std::unique_ptr<PrinterFont> stockSystemFont_;
};

}  // namespace lw::fonts
