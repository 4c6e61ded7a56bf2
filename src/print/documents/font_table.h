// The fonts made for the printer, each known by its handle until they are
// all released at shut-down.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "print/documents/document_font.h"
#include "print/print_surface.h"

namespace lw::documents {

class FontTable {
  public:
    explicit FontTable(FontSource& source) : source_(source) {}

    // A new handle, or 0 when the font cannot be made.
    FontHandle Make(std::string_view faceName, int32_t size, int32_t style);
    // The font behind a handle, the stock system font for kStockSystemFont;
    // null for 0, for an unknown handle and after ReleaseAll.
    DocumentFont* Find(FontHandle handle);
    void ReleaseAll();

  private:
    FontSource& source_;
    std::vector<std::unique_ptr<DocumentFont>> fonts_;
    std::unique_ptr<DocumentFont> stockSystemFont_;
};

}  // namespace lw::documents
