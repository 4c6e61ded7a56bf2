// The fonts of a Linux desktop: faces found through fontconfig, with its
// aliases and substitutions, and loaded by FreeType.
#pragma once

#include "print/documents/document_font.h"
#include "print/linux_devices/fonts/font_matching.h"

namespace lw::fonts {

class FontconfigFontSource final : public documents::FontSource {
  public:
    std::unique_ptr<documents::DocumentFont> MakeFont(std::string_view faceName, int32_t size,
                                                      int32_t style) override;
    std::unique_ptr<documents::DocumentFont> MakeSystemFont() override;

  private:
    FontconfigFaceFinder faceFinder_;
};

}  // namespace lw::fonts
