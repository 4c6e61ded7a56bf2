/*
 * Finds installed faces through fontconfig and opens them with FreeType. RequestPattern turns a
 * request into a substituted pattern. MatchedFace takes a render-prepared pattern and reads the
 * file, face index, emboldening and slant matrix from it. It keeps the FreeType face only when it
 * is scalable SFNT with a nonzero em. MatchFace tries fontconfig's best match first, then the
 * sorted list. FontconfigFallbackFaces sorts only on the first character lookup, loads faces by
 * index as they are asked for, and remembers the answer for each character, including none.
 */
#include "print/linux_devices/fonts/font_matching.h"

#include <cairo-ft.h>

#include <atomic>

namespace lw::fonts {

namespace {

// Atomic, so serials stay distinct across threads; the pre-increment makes the first serial 1.
std::atomic<uint64_t> facesMade{0};

// The request as fontconfig matches it, with the configuration's
// substitutions applied. The caller owns the result.
FcPattern* RequestPattern(const FaceRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Configuration substitution comes before default substitution, as fontconfig expects before
    // matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

bool PatternHasCharacter(const FcPattern* pattern, char32_t c) {
    FcCharSet* characters = nullptr;
    return FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, c) == FcTrue;
}

}  // namespace

MatchedFace::MatchedFace(FcPattern* renderPattern)
    : pattern_(renderPattern), serial_(++facesMade), library_(documents::SharedFreeTypeLibrary()) {
    FcChar8* file = nullptr;
    // Without a library or a file name, face_ stays null and filePath_ empty, and callers take the
    // face as unusable.
    if (library_ == nullptr || FcPatternGetString(pattern_, FC_FILE, 0, &file) != FcResultMatch) {
        return;
    }
    filePath_ = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(pattern_, FC_INDEX, 0, &faceIndex_);
    FcBool embolden = FcFalse;
    FcPatternGetBool(pattern_, FC_EMBOLDEN, 0, &embolden);
    synthesizedBold_ = embolden == FcTrue;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(pattern_, FC_MATRIX, 0, &matrix) == FcResultMatch) {
        // The shear term of fontconfig's matrix is taken as the made slant; without a matrix it
        // stays 0.
        synthesizedSlant_ = matrix->xy;
    }
    if (FT_New_Face(library_.get(), filePath_.c_str(), faceIndex_, &face_) != 0) {
        face_ = nullptr;
    } else if (!FT_IS_SCALABLE(face_) || !FT_IS_SFNT(face_) || face_->units_per_EM == 0) {
        // Only TrueType and OpenType faces can be measured alike and
        // embedded in a document.
        FT_Done_Face(face_);
        // The pattern is kept, so HasCharacter still answers for a rejected face.
        face_ = nullptr;
    }
}

cairo_font_face_t* MatchedFace::NewCairoFace() const {
    return cairo_ft_font_face_create_for_pattern(pattern_);
}

hb_blob_t* MatchedFace::NewOriginData() const {
    return hb_blob_create_from_file_or_fail(filePath_.c_str());
}

MatchedFace::~MatchedFace() {
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
    FcPatternDestroy(pattern_);
}

bool MatchedFace::HasCharacter(char32_t c) const {
    return PatternHasCharacter(pattern_, c);
}

std::unique_ptr<MatchedFace> MatchFace(const FaceRequest& request) {
    FcPattern* pattern = RequestPattern(request);
    FcResult result = FcResultNoMatch;
    std::unique_ptr<MatchedFace> face;
    // The match comes back prepared for rendering, and the face takes ownership of it.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result); match != nullptr) {
        face = std::make_unique<MatchedFace>(match);
    }
    if (face == nullptr || face->Face() == nullptr) {
        // The closest face cannot be used (a Type 1 or bitmap face, say): the
        // closest one that can, among all faces, also those whose characters
        // the closer ones already have.
        face.reset();
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        for (int i = 0; sorted != nullptr && i < sorted->nfont && face == nullptr; ++i) {
            // A candidate that cannot be loaded is freed by the reset along with its pattern, and
            // the loop moves on.
            face = std::make_unique<MatchedFace>(
                FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]));
            if (face->Face() == nullptr) {
                face.reset();
            }
        }
        if (sorted != nullptr) {
            FcFontSetDestroy(sorted);
        }
    }
    // Only the request pattern is freed here; the match and prepared patterns belong to their
    // faces.
    FcPatternDestroy(pattern);
    return face;
}

FontconfigFallbackFaces::FontconfigFallbackFaces(const FaceRequest& request)
    : request_(RequestPattern(request)) {}

FontconfigFallbackFaces::~FontconfigFallbackFaces() {
    loaded_.clear();
    if (sorted_ != nullptr) {
        FcFontSetDestroy(sorted_);
    }
    FcPatternDestroy(request_);
}

int FontconfigFallbackFaces::IndexFor(char32_t c) {
    if (const auto known = indexByCharacter_.find(c); known != indexByCharacter_.end()) {
        return known->second;
    }
    if (sorted_ == nullptr) {
        FcResult result = FcResultNoMatch;
        // With trimming, fonts that add no character the better ones lack are left out. An empty
        // set stands in when sorting fails, so later lookups give -1 without sorting again.
        sorted_ = FcFontSort(nullptr, request_, FcTrue, nullptr, &result);
        if (sorted_ == nullptr) {
            sorted_ = FcFontSetCreate();
        }
        // One slot per sorted font, null until Face loads it.
        loaded_.resize(static_cast<size_t>(sorted_->nfont));
    }
    int index = -1;
    for (int i = 0; i < sorted_->nfont; ++i) {
        // The character set is checked first, so only faces holding the character are opened. A
        // face that fails to open stays in its slot and is skipped again without being reopened.
        if (PatternHasCharacter(sorted_->fonts[i], c) && Face(i).Face() != nullptr) {
            index = i;
            break;
        }
    }
    // -1 is cached as well, so a character that no face has is searched for only once.
    indexByCharacter_.emplace(c, index);
    return index;
}

const MatchedFace& FontconfigFallbackFaces::Face(int index) {
    // The index must be one that IndexFor returned: a -1, or a call made before IndexFor has
    // sorted, makes at() throw.
    std::unique_ptr<MatchedFace>& face = loaded_.at(static_cast<size_t>(index));
    if (face == nullptr) {
        face = std::make_unique<MatchedFace>(
            FcFontRenderPrepare(nullptr, request_, sorted_->fonts[index]));
    }
    return *face;
}

}  // namespace lw::fonts
