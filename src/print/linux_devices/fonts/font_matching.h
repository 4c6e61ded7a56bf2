// Finding installed font faces through fontconfig, with its aliases and
// substitutions: "Courier" finds a Courier-compatible face. Characters that the
// chosen face lacks (CJK in a Latin face, say) are drawn in the closest face
// that has them, as desktop programs do. Each face is loaded by FreeType.
#pragma once

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "print/documents/document_font.h"
#include "print/documents/freetype_library.h"
#include "print/documents/postscript/cairo_drawable_face.h"

namespace lw::fonts {

using documents::FaceRequest;

// One installed face, loaded: the file it comes from, its characters, and the
// bold or slant that must be made for it where the family has no such face.
class MatchedFace final : public documents::FontFace, public postscript::CairoDrawableFace {
  public:
    // Takes over the reference to `renderPattern`, a pattern fontconfig has
    // prepared for rendering.
    explicit MatchedFace(FcPattern* renderPattern);
    ~MatchedFace();
    MatchedFace(const MatchedFace&) = delete;
    MatchedFace& operator=(const MatchedFace&) = delete;

    // A number that no other face made in this process has.
    uint64_t Serial() const override { return serial_; }
    FT_Face Face() const override { return face_; }
    const std::string& Origin() const override { return filePath_; }
    int FaceIndex() const override { return faceIndex_; }
    hb_blob_t* NewOriginData() const override;
    bool SynthesizedBold() const override { return synthesizedBold_; }
    double SynthesizedSlant() const override { return synthesizedSlant_; }
    // Made for the face's fontconfig pattern, which brings the made bold or
    // slant along.
    cairo_font_face_t* NewCairoFace() const override;
    bool HasCharacter(char32_t c) const override;

  private:
    FcPattern* pattern_;
    uint64_t serial_;
    documents::FreeTypeLibrary library_;
    FT_Face face_ = nullptr;
    std::string filePath_;
    int faceIndex_ = 0;
    bool synthesizedBold_ = false;
    double synthesizedSlant_ = 0;
};

// The installed face closest to the request, TrueType or OpenType; null when
// no such face can be loaded at all.
std::unique_ptr<MatchedFace> MatchFace(const FaceRequest& request);

// The faces that could stand in for a requested one, best first, as
// fontconfig sorts them, loaded as they are needed.
class FontconfigFallbackFaces final : public documents::FallbackFaces {
  public:
    explicit FontconfigFallbackFaces(const FaceRequest& request);
    ~FontconfigFallbackFaces() override;
    FontconfigFallbackFaces(const FontconfigFallbackFaces&) = delete;
    FontconfigFallbackFaces& operator=(const FontconfigFallbackFaces&) = delete;

    int IndexFor(char32_t c) override;
    const MatchedFace& Face(int index) override;

  private:
    FcPattern* request_ = nullptr;
    FcFontSet* sorted_ = nullptr;
    std::vector<std::unique_ptr<MatchedFace>> loaded_;
    std::unordered_map<char32_t, int> indexByCharacter_;
};

class FontconfigFaceFinder final : public documents::FaceFinder {
  public:
    std::unique_ptr<documents::FontFace> Match(const FaceRequest& request) override {
        return MatchFace(request);
    }
    std::unique_ptr<documents::FallbackFaces> FallbacksFor(const FaceRequest& request) override {
        return std::make_unique<FontconfigFallbackFaces>(request);
    }
};

}  // namespace lw::fonts
