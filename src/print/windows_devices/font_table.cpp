#include "print/windows_devices/font_table.h"

#include <algorithm>

#include "support/windows/wide_text_decoding.h"

namespace lw::windows_devices {

namespace {

constexpr int kPointsPerInch = 72;
// Size 0 asks for the platform's default height. Printer drivers do not agree
// on what a height of 0 means (Wine's PostScript driver draws such text at
// size 0), so it is asked for as 83 pixels, 10 points at 600 pixels per inch,
// the default of the other platforms' back ends.
constexpr int kDefaultCharacterHeight = -83;

// The display's vertical pixels per inch; 0 when the display cannot be asked.
int DisplayPixelsPerInch() {
    const HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (display == nullptr) {
        return 0;
    }
    const int pixelsPerInch = GetDeviceCaps(display, LOGPIXELSY);
    DeleteDC(display);
    return pixelsPerInch;
}

}  // namespace

FontTable::~FontTable() {
    ReleaseAll();
}

FontHandle FontTable::Make(const std::string& face, int32_t size, int32_t style) {
    const int pixelsPerInch = DisplayPixelsPerInch();
    if (pixelsPerInch == 0) {
        return 0;
    }
    // Negative: matched against the characters' height, not the cell's.
    const int height =
        size == 0 ? kDefaultCharacterHeight : -MulDiv(size, pixelsPerInch, kPointsPerInch);
    const HFONT font = CreateFontW(height, 0, 0, 0, (style & FontBold) != 0 ? FW_BOLD : FW_NORMAL,
                                   (style & FontItalic) != 0, (style & FontUnderline) != 0,
                                   (style & FontStrikeOut) != 0, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   (style & FontHighQuality) != 0 ? PROOF_QUALITY : DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, WideFromText(face).c_str());
    if (font == nullptr) {
        return 0;
    }
    fonts_.push_back(font);
    return reinterpret_cast<intptr_t>(font);
}

HFONT FontTable::Find(FontHandle handle) const {
    if (handle == kStockSystemFont) {
        return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    const auto made = std::find_if(fonts_.begin(), fonts_.end(), [handle](HFONT font) {
        return reinterpret_cast<intptr_t>(font) == handle;
    });
    return made == fonts_.end() ? nullptr : *made;
}

void FontTable::ReleaseAll() {
    for (const HFONT font : fonts_) {
        DeleteObject(font);
    }
    fonts_.clear();
}

}  // namespace lw::windows_devices
