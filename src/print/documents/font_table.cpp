/*
 * Keeps the printer's fonts in a vector whose positions counted from 1 are their handles, each
 * made through the font source. The stock system font is made on its first lookup and kept apart.
 */
#include "print/documents/font_table.h"

namespace lw::documents {

FontHandle FontTable::Make(std::string_view faceName, int32_t size, int32_t style) {
    std::unique_ptr<DocumentFont> font = source_.MakeFont(faceName, size, style);
    if (font == nullptr) {
        return 0;
    }
    fonts_.push_back(std::move(font));
    return static_cast<FontHandle>(fonts_.size());
}

DocumentFont* FontTable::Find(FontHandle handle) {
    if (handle == kStockSystemFont) {
        if (stockSystemFont_ == nullptr) {
            stockSystemFont_ = source_.MakeSystemFont();
        }
        return stockSystemFont_.get();
    }
    // Zero, negative and past-the-end handles find nothing; a released entry yields null through
    // its emptied pointer.
    if (handle <= 0 || handle > static_cast<FontHandle>(fonts_.size())) {
        return nullptr;
    }
    return fonts_[static_cast<size_t>(handle - 1)].get();
}

void FontTable::ReleaseAll() {
    // Handles are never reused: released entries stay empty.
    for (auto& font : fonts_) {
        font.reset();
    }
    stockSystemFont_.reset();
}

}  // namespace lw::documents
