#include "print/linux_devices/fonts/fontconfig_font_source.h"

#include "print/linux_devices/fonts/printer_font.h"

namespace lw::fonts {

namespace {

// What a device context holds before any font is selected: a plain face at
// the default height.
constexpr std::string_view kSystemFontFace = "sans-serif";

}  // namespace

std::unique_ptr<documents::DocumentFont> FontconfigFontSource::MakeFont(std::string_view faceName,
                                                                        int32_t size,
                                                                        int32_t style) {
    return PrinterFont::Make(faceName, size, style);
}

std::unique_ptr<documents::DocumentFont> FontconfigFontSource::MakeSystemFont() {
    return PrinterFont::Make(kSystemFontFace, 0, 0);
}

}  // namespace lw::fonts
