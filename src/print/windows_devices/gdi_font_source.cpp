#include "print/windows_devices/gdi_font_source.h"

#include "print/documents/printer_font.h"

namespace lw::windows_devices {

namespace {

// What a device context holds before any font is selected: a plain face at
// the default height.
constexpr std::string_view kSystemFontFace = "Arial";

}  // namespace

std::unique_ptr<documents::DocumentFont> GdiFontSource::MakeFont(std::string_view faceName,
                                                                 int32_t size, int32_t style) {
    return documents::PrinterFont::Make(faceFinder_, faceName, size, style);
}

std::unique_ptr<documents::DocumentFont> GdiFontSource::MakeSystemFont() {
    return documents::PrinterFont::Make(faceFinder_, kSystemFontFace, 0, 0);
}

}  // namespace lw::windows_devices
