// Characters that the selected font lacks (Chinese in a Latin face, say) are
// measured and drawn in a font that has them, found the way Windows finds
// one: the faces the registry links to the font's face, then the faces that
// last stood in, then faces made for whole scripts, then any installed face.
// A stand-in has the selected font's height and style, so that its glyphs
// take their own face's advance at the same em, as on Linux.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lw::windows_devices {

class FallbackFonts {
  public:
    FallbackFonts() = default;
    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    // Characters of a text to measure and draw in one font: null for the
    // font selected.
    struct Run {
        size_t start = 0;
        size_t length = 0;
        HFONT font = nullptr;
    };

    // The runs of `characters` in the font selected into `context`; one run
    // in the selected font when it has every character.
    const std::vector<Run>& RunsOf(HDC context, const std::wstring& characters);
    // Releases the fonts made; none may still be selected into a context.
    void ReleaseAll();

  private:
    // A font like `selected` that has `c`; null when none has it.
    HFONT FontFor(HDC context, HFONT selected, wchar_t c);
    // `selected` with the face `face`, made once.
    HFONT StandIn(HFONT selected, const std::wstring& face);
    bool HasCharacter(HDC context, HFONT font, wchar_t c);
    const std::vector<std::wstring>& InstalledFaces(HDC context);

    std::map<std::pair<HFONT, wchar_t>, HFONT> fontForCharacter_;
    std::map<std::pair<HFONT, std::wstring>, HFONT> standIns_;
    std::vector<std::wstring> lastStandIns_;  // most recent first
    std::vector<std::wstring> installedFaces_;
    bool installedFacesListed_ = false;
    std::vector<WORD> glyphs_;
    std::vector<Run> runs_;
};

}  // namespace lw::windows_devices
