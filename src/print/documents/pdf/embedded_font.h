// One face as a PDF font: a CID-keyed Type 0 font (the glyph's index in the
// whole face as its CID, named in the text by a code of one or two bytes)
// whose program is embedded as a subset of the glyphs the document drew,
// with a ToUnicode map so that the text can be copied and searched. The
// glyphs are gathered while the pages are written; the font's objects are
// written at the end.
#pragma once

#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "print/documents/document_font.h"
#include "print/documents/pdf/deflate_compressor.h"
#include "print/documents/pdf/glyph_codes.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

class EmbeddedFont {
  public:
    // Where a glyph's ink lies around its origin, in thousandths of the em, y
    // upwards; empty (right below left) for a glyph without ink.
    struct Ink {
        double left = 0;
        double bottom = 0;
        double right = -1;
        double top = 0;
    };

    // `face` must be loaded; `fontObject` is the number the pages refer to.
    EmbeddedFont(const documents::FontFace& face, int32_t fontObject);

    int32_t FontObject() const { return fontObject_; }
    // A glyph as the text names it; `ownText` false when the font's text for
    // the glyph is another character: the drawn glyph then needs its own
    // actual text.
    struct Use {
        GlyphCode code;
        bool ownText = true;
    };
    // Records that glyph `index` of `face` (this font's face) is drawn for
    // `character`.
    Use Draw(const documents::FontFace& face, uint32_t index, char32_t character) {
        if (index < glyphs_.size() && glyphs_[index].used) {
            return {glyphs_[index].code, glyphs_[index].character == character};
        }
        return {AddGlyph(face, index, character), true};
    }
    // The advance of a glyph in use, in thousandths of the em.
    double Width(uint32_t index) const { return glyphs_[index].width; }
    // The ink of glyph `index`, which must have been used.
    const Ink& InkOf(uint32_t index) const { return glyphs_[index].ink; }
    // Writes the font's objects: false when its program cannot be read or
    // subset.
    bool Write(PdfOutput& output, DeflateCompressor& compressor) const;

  private:
    struct UsedGlyph {
        bool used = false;
        char32_t character = 0;
        double width = 0;  // in thousandths of the em, as PDF widths are
        Ink ink;
        GlyphCode code;
    };

    GlyphCode AddGlyph(const documents::FontFace& face, uint32_t index, char32_t character);
    Ink GlyphInk(const documents::FontFace& face, uint32_t index) const;
    std::string SubsetName() const;
    std::string ToUnicodeMap() const;
    // The glyphs used, each with its code, in the order of the codes.
    std::vector<std::pair<GlyphCode, uint32_t>> CodedGlyphs() const;
    void AppendWidths(std::string& out) const;

    int32_t fontObject_;
    struct BlobRelease {
        void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
    };
    // The face's file, held from the first glyph drawn to the end of the
    // document, whatever becomes of the face.
    std::unique_ptr<hb_blob_t, BlobRelease> file_;
    int faceIndex_ = 0;
    bool compactFontFormat_ = false;
    std::string postScriptName_;
    double unitsPerEm_ = 1000;
    int32_t flags_ = 0;
    double italicAngle_ = 0;
    // Font descriptor metrics in thousandths of the em.
    double box_[4] = {0, 0, 0, 0};
    double ascent_ = 0;
    double descent_ = 0;
    double capHeight_ = 0;
    // By glyph index, as far as the highest glyph used.
    std::vector<UsedGlyph> glyphs_;
    size_t usedCount_ = 0;
    GlyphCodes codes_;
};

}  // namespace lw::pdf
