// Finding installed font faces through fontconfig, with its aliases and
// substitutions: "Courier" finds a Courier-compatible face. Characters that the
// chosen face lacks (CJK in a Latin face, say) are drawn in the closest face
// that has them, as desktop programs do.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lw::fonts {

struct FaceRequest {
    std::string familyUtf8;
    bool bold = false;
    bool italic = false;
};

// One installed face, ready for cairo.
class MatchedFace {
  public:
    // Takes over the reference to `renderPattern`, a pattern fontconfig has prepared for rendering.
    explicit MatchedFace(FcPattern* renderPattern);
    ~MatchedFace();
    MatchedFace(const MatchedFace&) = delete;
    MatchedFace& operator=(const MatchedFace&) = delete;

    cairo_font_face_t* CairoFace() const { return face_; }
    bool HasCharacter(char32_t c) const;

  private:
    FcPattern* pattern_;
    cairo_font_face_t* face_;
};

// The installed face closest to the request; null when no font is installed at all.
std::unique_ptr<MatchedFace> MatchFace(const FaceRequest& request);

// The faces that could stand in for a requested one, best first, loaded as
// they are needed.
class FallbackFaces {
  public:
    explicit FallbackFaces(const FaceRequest& request);
    ~FallbackFaces();
    FallbackFaces(const FallbackFaces&) = delete;
    FallbackFaces& operator=(const FallbackFaces&) = delete;

    // The index of the first face that has `c`, or -1 when none has it.
    int IndexFor(char32_t c);
    const MatchedFace& Face(int index);

  private:
    FcPattern* request_ = nullptr;
    FcFontSet* sorted_ = nullptr;
    std::vector<std::unique_ptr<MatchedFace>> loaded_;
    std::unordered_map<char32_t, int> indexByCharacter_;
};

}  // namespace lw::fonts
