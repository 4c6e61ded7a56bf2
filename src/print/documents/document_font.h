// The fonts a document is drawn in, as the platform's font source gives them:
// faces loaded by FreeType, and fonts that measure and lay out texts in them.
// The documents know faces only through this interface, so that any platform
// that can hand over a face's data can have them drawn.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/text_encoding.h"

namespace lw::documents {

// A made bold is wider by 1/24 em, as FreeType thickens it.
constexpr double kSynthesizedBoldWidening = 1.0 / 24;

// One installed face, loaded: where its data comes from, its characters, and
// the bold or slant that must be made for it where its family has no such face.
class FontFace {
  public:
    virtual ~FontFace() = default;

    // A number that no other face made in this process has.
    virtual uint64_t Serial() const = 0;
    // Null when FreeType cannot load the face or it is neither TrueType nor
    // OpenType.
    virtual FT_Face Face() const = 0;
    // The font file the face is in, or another name for where its data comes
    // from: faces of one origin and index are one font program.
    virtual const std::string& Origin() const = 0;
    virtual int FaceIndex() const = 0;
    // The whole data of that file (a collection of faces, it may be), as
    // HarfBuzz reads it: a new reference, for the caller to destroy; null when
    // it cannot be read.
    virtual hb_blob_t* NewOriginData() const = 0;
    virtual bool HasCharacter(char32_t c) const = 0;
    // Bold made by thickening the strokes of a face that has no bold.
    virtual bool SynthesizedBold() const = 0;
    // Slant made by shearing: x grows by this much per unit of height.
    virtual double SynthesizedSlant() const = 0;
};

// What a font asks for of the platform's faces.
struct FaceRequest {
    std::string familyUtf8;
    bool bold = false;
    bool italic = false;
};

// The faces that could stand in for a requested one where it lacks a
// character, best first, loaded as they are needed.
class FallbackFaces {
  public:
    virtual ~FallbackFaces() = default;

    // The index of the first loadable face that has `c`, or -1 when none has it.
    virtual int IndexFor(char32_t c) = 0;
    virtual const FontFace& Face(int index) = 0;
};

// How the platform finds its installed faces.
class FaceFinder {
  public:
    virtual ~FaceFinder() = default;

    // The installed face closest to the request, TrueType or OpenType; null
    // when no such face can be loaded at all.
    virtual std::unique_ptr<FontFace> Match(const FaceRequest& request) = 0;
    virtual std::unique_ptr<FallbackFaces> FallbacksFor(const FaceRequest& request) = 0;
};

// The advance of glyph `index` of `face` in font units, with what a made bold
// adds to it; the unit is 1/units_per_EM of the em.
double AdvanceInFontUnits(const FontFace& face, uint32_t index);

// One glyph of a face with where its origin lies on the baseline, in device
// pixels, and the character it stands for.
struct PlacedGlyph {
    uint32_t index = 0;
    double x = 0;
    char32_t character = 0;
};

// Consecutive glyphs of one face.
struct GlyphRun {
    const FontFace* face = nullptr;
    std::vector<PlacedGlyph> glyphs;
};

// A text laid out: its runs on one baseline, at one em size, in device pixels.
struct TextLayout {
    double emPixels = 0;
    double baseline = 0;
    double advance = 0;
    std::vector<GlyphRun> runs;
};

// A line drawn through or under text: its top relative to the baseline (y
// downwards) and its thickness, in device pixels.
struct TextRule {
    double top = 0;
    double thickness = 0;
};

// A font made for the printer: a face at a height in device pixels, and the
// glyphs of texts laid out in it. A text measures exactly as wide as any
// document draws it.
class DocumentFont {
  public:
    virtual ~DocumentFont() = default;

    // Ascent plus descent: the height of every one-line text.
    virtual int32_t CellHeight() const = 0;
    // The advance width of the text, rounded to whole pixels.
    virtual int32_t Width(std::string_view text, TextEncoding encoding) = 0;
    // Lays the text out into `layout`, the top-left corner of its cell at
    // (x, y); the layout's memory is reused from one text to the next. Its
    // advance rounded is the text's Width.
    virtual void LayOut(std::string_view text, double x, double y, TextEncoding encoding,
                        TextLayout& layout) = 0;
    virtual bool Underlined() const = 0;
    virtual bool StruckOut() const = 0;
    virtual const TextRule& Underline() const = 0;
    virtual const TextRule& StrikeOut() const = 0;
};

// Where the fonts come from on the platform.
class FontSource {
  public:
    virtual ~FontSource() = default;

    // `size` in points and `style` as MakeFont takes them; null when no face
    // can be found.
    virtual std::unique_ptr<DocumentFont> MakeFont(std::string_view faceName, int32_t size,
                                                   int32_t style) = 0;
    // What a printer uses before any font is chosen: a plain face at the
    // default height.
    virtual std::unique_ptr<DocumentFont> MakeSystemFont() = 0;
};

}  // namespace lw::documents
