// What a page change may reset on a printer's device context: the selected
// font, brush and pen, the text alignment and colour, the background mode and
// colour, and the pixel mixing. Taken before EndPage and put back after
// StartPage, so that the next page draws as the last one did.
#pragma once

#include <windows.h>

namespace lw::windows_devices {

class PageAttributes {
  public:
    static PageAttributes Of(HDC context);
    void RestoreTo(HDC context) const;

  private:
    HGDIOBJ font_ = nullptr;
    HGDIOBJ brush_ = nullptr;
    HGDIOBJ pen_ = nullptr;
    UINT textAlign_ = 0;
    COLORREF textColour_ = 0;
    int backgroundMode_ = 0;
    COLORREF backgroundColour_ = 0;
    int pixelMixing_ = 0;
};

}  // namespace lw::windows_devices
