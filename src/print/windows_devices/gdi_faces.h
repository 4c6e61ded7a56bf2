// The installed faces as GDI finds them: the face GDI picks for a name and
// style (with the substitutions Windows makes), loaded by FreeType from the
// data GDI gives of it, so that a document embeds and measures exactly the
// face GDI would draw. Characters the face lacks are found the way Windows
// finds them: in the faces the registry links to the face, then in faces
// made for whole scripts, then in any installed face.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "print/documents/document_font.h"
#include "print/documents/freetype_library.h"

namespace lw::windows_devices {

class GdiFace final : public documents::FontFace {
  public:
    // The face GDI picks for `request`; null when GDI gives no TrueType or
    // OpenType data for it.
    static std::unique_ptr<GdiFace> Load(const documents::FaceRequest& request);
    // The face named `faceName` exactly, in the request's style; null when
    // GDI would put another face in its place.
    static std::unique_ptr<GdiFace> LoadExactly(const std::wstring& faceName,
                                                const documents::FaceRequest& request);
    ~GdiFace() override;
    GdiFace(const GdiFace&) = delete;
    GdiFace& operator=(const GdiFace&) = delete;

    uint64_t Serial() const override { return serial_; }
    FT_Face Face() const override { return face_; }
    const std::string& Origin() const override { return origin_; }
    int FaceIndex() const override { return faceIndex_; }
    hb_blob_t* NewOriginData() const override;
    bool HasCharacter(char32_t c) const override;
    bool SynthesizedBold() const override { return synthesizedBold_; }
    double SynthesizedSlant() const override { return synthesizedSlant_; }
    // How to ask GDI for this face, at any height.
    const LOGFONTW& LogFont() const { return logFont_; }

  private:
    GdiFace() = default;
    // Loads the face selected into `context`; false when it has no data.
    bool LoadSelected(HDC context, const documents::FaceRequest& request);

    uint64_t serial_ = 0;
    LOGFONTW logFont_{};
    documents::FreeTypeLibrary library_;
    std::shared_ptr<const std::string> data_;
    FT_Face face_ = nullptr;
    std::string origin_;
    int faceIndex_ = 0;
    bool synthesizedBold_ = false;
    double synthesizedSlant_ = 0;
};

// The faces that stand in for a requested one, tried in the order Windows
// tries them; each is loaded only once it is found to have a character.
class GdiFallbackFaces final : public documents::FallbackFaces {
  public:
    explicit GdiFallbackFaces(const documents::FaceRequest& request);
    ~GdiFallbackFaces() override;
    GdiFallbackFaces(const GdiFallbackFaces&) = delete;
    GdiFallbackFaces& operator=(const GdiFallbackFaces&) = delete;

    int IndexFor(char32_t c) override;
    const GdiFace& Face(int index) override;

  private:
    // Whether the face named `candidates_[index]` has `c`, as GDI reads its
    // character map.
    bool CandidateHas(size_t index, char32_t c);

    documents::FaceRequest request_;
    HDC context_ = nullptr;
    std::vector<std::wstring> candidates_;
    std::vector<HFONT> candidateFonts_;
    std::vector<std::unique_ptr<GdiFace>> loaded_;
    std::unordered_map<char32_t, int> indexByCharacter_;
};

class GdiFaceFinder final : public documents::FaceFinder {
  public:
    std::unique_ptr<documents::FontFace> Match(const documents::FaceRequest& request) override {
        return GdiFace::Load(request);
    }
    std::unique_ptr<documents::FallbackFaces> FallbacksFor(
        const documents::FaceRequest& request) override {
        return std::make_unique<GdiFallbackFaces>(request);
    }
};

}  // namespace lw::windows_devices
