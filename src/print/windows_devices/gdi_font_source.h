// The fonts of a Windows system for the documents the program writes itself:
// the faces GDI picks, measured and laid out as on every platform.
#pragma once

#include "print/documents/document_font.h"
#include "print/windows_devices/gdi_faces.h"

namespace lw::windows_devices {

class GdiFontSource final : public documents::FontSource {
  public:
    std::unique_ptr<documents::DocumentFont> MakeFont(std::string_view faceName, int32_t size,
                                                      int32_t style) override;
    std::unique_ptr<documents::DocumentFont> MakeSystemFont() override;

  private:
    GdiFaceFinder faceFinder_;
};

}  // namespace lw::windows_devices
