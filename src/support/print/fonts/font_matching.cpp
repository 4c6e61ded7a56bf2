/*
 * Wraps fontconfig matching for a face request, and builds cairo faces from the patterns it
 * matches. MatchFace picks the single best face. FallbackFaces sorts the candidates once, on the
 * first character looked up, and remembers which candidate first covers each character. It turns a
 * candidate into a MatchedFace only when Face asks for it. The fontconfig patterns and font sets
 * are released by their owners' destructors.
 */
#include "support/print/fonts/font_matching.h"

#include <cairo-ft.h>

namespace lw::fonts {

namespace {

// The request as fontconfig matches it, with the configuration's
// substitutions applied. The caller owns the result.
FcPattern* RequestPattern(const FaceRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Configuration substitution runs first, so aliases of the family are expanded before
    // FcDefaultSubstitute fills in the fields the pattern still lacks.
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
    : pattern_(renderPattern), face_(cairo_ft_font_face_create_for_pattern(renderPattern)) {}

MatchedFace::~MatchedFace() {
    cairo_font_face_destroy(face_);
    FcPatternDestroy(pattern_);
}

bool MatchedFace::HasCharacter(char32_t c) const {
    return PatternHasCharacter(pattern_, c);
}

std::unique_ptr<MatchedFace> MatchFace(const FaceRequest& request) {
    FcPattern* pattern = RequestPattern(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // FcFontMatch returns a new pattern, so the request can be freed at once. The match passes to
    // MatchedFace, whose destructor frees it even when cairo could not make a face from it.
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return nullptr;
    }
    auto face = std::make_unique<MatchedFace>(match);
    if (cairo_font_face_status(face->CairoFace()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return face;
}

FallbackFaces::FallbackFaces(const FaceRequest& request) : request_(RequestPattern(request)) {}

FallbackFaces::~FallbackFaces() {
    loaded_.clear();
    if (sorted_ != nullptr) {
        FcFontSetDestroy(sorted_);
    }
    FcPatternDestroy(request_);
}

int FallbackFaces::IndexFor(char32_t c) {
    if (const auto known = indexByCharacter_.find(c); known != indexByCharacter_.end()) {
        return known->second;
    }
    if (sorted_ == nullptr) {
        FcResult result = FcResultNoMatch;
        // With trimming on, candidates that add no characters beyond those before them are left
        // out. When sorting fails, an empty set stands in: every lookup then gives -1 and loaded_
        // stays empty.
        sorted_ = FcFontSort(nullptr, request_, FcTrue, nullptr, &result);
        if (sorted_ == nullptr) {
            sorted_ = FcFontSetCreate();
        }
        loaded_.resize(static_cast<size_t>(sorted_->nfont));
    }
    int index = -1;
    for (int i = 0; i < sorted_->nfont; ++i) {
        if (PatternHasCharacter(sorted_->fonts[i], c)) {
            index = i;
            break;
        }
    }
    // Misses are cached as -1 as well, so each character is searched at most once.
    indexByCharacter_.emplace(c, index);
    return index;
}

const MatchedFace& FallbackFaces::Face(int index) {
    // at() throws for an index outside the sorted set, -1 included. The face is prepared from the
    // request and the candidate on first use and then kept.
    std::unique_ptr<MatchedFace>& face = loaded_.at(static_cast<size_t>(index));
    if (face == nullptr) {
        face = std::make_unique<MatchedFace>(
            FcFontRenderPrepare(nullptr, request_, sorted_->fonts[index]));
    }
    return *face;
}

}  // namespace lw::fonts
