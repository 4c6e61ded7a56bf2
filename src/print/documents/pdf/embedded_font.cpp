/*
 * Builds one face's PDF font in two phases. While pages are drawn, Draw and AddGlyph record each
 * glyph's first character, width, ink and code in glyphs_, indexed by glyph index. At the end,
 * Write subsets the face's file to the recorded glyphs and emits, in order, the program stream,
 * the ToUnicode map, an optional encoding CMap, an optional CID-to-glyph map, the descriptor, the
 * CID font and the Type 0 font. The constructor converts the face's metrics once to thousandths of
 * the em. SubsetName, CodedGlyphs, AppendWidths and ToUnicodeMap all walk glyphs_ in ascending
 * index, so they see only the glyphs recorded before Write.
 */
#include "print/documents/pdf/embedded_font.h"

#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <vector>

#include "print/documents/document_font.h"
#include "print/documents/pdf/font_subset.h"
#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_strings.h"

namespace lw::pdf {

namespace {

// Bits 1, 3 and 7 of the font descriptor's /Flags.
constexpr int32_t kFixedPitch = 1;
constexpr int32_t kSymbolic = 4;
constexpr int32_t kItalic = 64;
// Every CFF-based face needs it, none is read for drawing: a usual value.
constexpr int kStemV = 80;
// Limits the mappings in each beginbfchar block. For example, 250 glyphs give blocks of 100, 100
// and 50.
constexpr size_t kMostMappingsPerBlock = 100;
// A made bold is a stroke around the outline with PDF's default mitred
// joins, whose limit is 10: at a sharp corner the stroke reaches up to ten
// half-widths past the outline.
constexpr double kMitreLimit = 10;

// Uses the family name when the face has no PostScript name. Spaces, controls, non-ASCII bytes and
// '+' each become '-', since '+' separates the subset tag in SubsetName. An empty result becomes
// "Font".
std::string PostScriptNameOf(FT_Face face) {
    const char* name = FT_Get_Postscript_Name(face);
    std::string clean;
    for (const char* c = name != nullptr ? name : face->family_name; c != nullptr && *c != '\0';
         ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        clean.push_back(byte > ' ' && byte <= '~' && byte != '+' ? *c : '-');
    }
    return clean.empty() ? "Font" : clean;
}

// Feeds the value's four bytes into FNV-1a, lowest byte first.
uint64_t Fnv1a(uint64_t hash, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash = (hash ^ ((value >> shift) & 0xFF)) * 0x100000001B3u;
    }
    return hash;
}

}  // namespace

EmbeddedFont::EmbeddedFont(const documents::FontFace& matched, int32_t fontObject)
    : fontObject_(fontObject),
      file_(matched.NewOriginData()),
      faceIndex_(matched.FaceIndex()),
      codes_(matched.Face()->num_glyphs) {
    FT_Face face = matched.Face();
    const char* format = FT_Get_Font_Format(face);
    // This choice later picks FontFile3 or FontFile2, CIDFontType0 or CIDFontType2, and whether
    // /Length1 is written.
    compactFontFormat_ = format != nullptr && std::string_view(format) == "CFF";
    postScriptName_ = PostScriptNameOf(face);
    unitsPerEm_ = face->units_per_EM;
    // unitsPerEm_ is a double, so this does not truncate. For example, at 2048 units, a bbox xMin
    // of -200 becomes about -97.66.
    const double perMille = 1000 / unitsPerEm_;
    box_[0] = face->bbox.xMin * perMille;
    box_[1] = face->bbox.yMin * perMille;
    box_[2] = face->bbox.xMax * perMille;
    box_[3] = face->bbox.yMax * perMille;
    ascent_ = face->ascender * perMille;
    descent_ = face->descender * perMille;
    // The ascent stands in for the cap height unless an OS/2 table of version 2 or later gives a
    // positive sCapHeight.
    capHeight_ = ascent_;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version >= 2 && os2->version != 0xFFFF && os2->sCapHeight > 0) {
        capHeight_ = os2->sCapHeight * perMille;
    }
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    if (post != nullptr) {
        // italicAngle is 16.16 fixed point. For example, -786432 / 65536 gives -12 degrees.
        italicAngle_ = static_cast<double>(post->italicAngle) / 65536.0;
    }
    // The Symbolic flag is always set.
    flags_ = kSymbolic;
    if (FT_IS_FIXED_WIDTH(face)) {
        flags_ |= kFixedPitch;
    }
    // A slant the program adds also counts as italic.
    if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 || matched.SynthesizedSlant() != 0) {
        flags_ |= kItalic;
    }
}

GlyphCode EmbeddedFont::AddGlyph(const documents::FontFace& face, uint32_t index,
                                 char32_t character) {
    if (index >= glyphs_.size()) {
        // Grows glyphs_ to cover the index. The gap entries stay unused.
        glyphs_.resize(index + 1);
    }
    glyphs_[index] = {true, character,
                      documents::AdvanceInFontUnits(face, index) * 1000 / unitsPerEm_,
                      GlyphInk(face, index), codes_.Assign(index, character)};
    // Draw calls this only for a glyph not yet used, so each glyph is counted once.
    ++usedCount_;
    return glyphs_[index].code;
}

std::vector<std::pair<GlyphCode, uint32_t>> EmbeddedFont::CodedGlyphs() const {
    std::vector<std::pair<GlyphCode, uint32_t>> coded;
    coded.reserve(usedCount_);
    for (uint32_t index = 0; index < glyphs_.size(); ++index) {
        if (glyphs_[index].used) {
            coded.emplace_back(glyphs_[index].code, index);
        }
    }
    // Orders one-byte codes before two-byte codes, since false sorts first, and then orders by
    // value. The ToUnicode map and the encoding CMap both rely on this order.
    std::sort(coded.begin(), coded.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.twoBytes, a.first.value) <
               std::pair(b.first.twoBytes, b.first.value);
    });
    return coded;
}

EmbeddedFont::Ink EmbeddedFont::GlyphInk(const documents::FontFace& face, uint32_t index) const {
    FT_Face loaded = face.Face();
    const double perMille = 1000 / unitsPerEm_;
    Ink ink;
    // The glyph is loaded unscaled and unhinted, so the control box is in font units.
    if (FT_Load_Glyph(loaded, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
            0 &&
        loaded->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (loaded->glyph->outline.n_points == 0) {
            // An outline with no points returns the default Ink, which is empty because right is
            // below left.
            return ink;
        }
        // The control box holds the outline, and so every pixel of its ink.
        FT_BBox box;
        FT_Outline_Get_CBox(&loaded->glyph->outline, &box);
        ink = {box.xMin * perMille, box.yMin * perMille, box.xMax * perMille, box.yMax * perMille};
    } else {
        // When loading fails or the glyph has no outline, the face's box is used as the ink.
        ink = {box_[0], box_[1], box_[2], box_[3]};  // unknown: the face's box
    }
    if (face.SynthesizedBold()) {
        // The widening is read as a fraction of the em. It is halved to give the stroke's
        // half-width, multiplied by the mitre limit, and then multiplied by 1000 to give
        // thousandths.
        const double reach = kMitreLimit * documents::kSynthesizedBoldWidening / 2 * 1000;
        ink = {ink.left - reach, ink.bottom - reach, ink.right + reach, ink.top + reach};
    }
    return ink;
}

std::string EmbeddedFont::SubsetName() const {
    // Six capitals that follow from the glyphs kept, as subset fonts are named.
    uint64_t hash = 0xCBF29CE484222325u;
    for (uint32_t index = 0; index < glyphs_.size(); ++index) {
        if (glyphs_[index].used) {
            // The hash depends only on which indices are used, so the same glyph set always gives
            // the same tag.
            hash = Fnv1a(hash, index);
        }
    }
    std::string tag;
    for (int letter = 0; letter < 6; ++letter) {
        // Takes six base-26 digits of the hash, least significant digit first.
        tag.push_back(static_cast<char>('A' + hash % 26));
        hash /= 26;
    }
    return tag + "+" + postScriptName_;
}

void EmbeddedFont::AppendWidths(std::string& out) const {
    out += " /W [";
    uint32_t next = 0;
    bool open = false;
    // Runs of consecutive indices share one entry, in the form first [w1 w2 …]. For example,
    // glyphs 3, 4 and 7 give " /W [ 3 [w3 w4] 7 [w7]]". The CID is the glyph index.
    for (uint32_t index = 0; index < glyphs_.size(); ++index) {
        const UsedGlyph& glyph = glyphs_[index];
        if (!glyph.used) {
            continue;
        }
        if (!open || index != next) {
            if (open) {
                out += ']';
            }
            out += ' ';
            AppendInteger(out, index);
            out += " [";
            open = true;
        } else {
            out += ' ';
        }
        AppendDecimal(out, glyph.width, 3);
        next = index + 1;
    }
    if (open) {
        out += ']';
    }
    out += ']';
}

std::string EmbeddedFont::ToUnicodeMap() const {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n";
    // The codespace comes from codes_, so it covers both one-byte and two-byte codes.
    codes_.AppendCodespace(map);
    const std::vector<std::pair<GlyphCode, uint32_t>> coded = CodedGlyphs();
    for (size_t first = 0; first < coded.size(); first += kMostMappingsPerBlock) {
        const size_t count = std::min(kMostMappingsPerBlock, coded.size() - first);
        AppendInteger(map, static_cast<int64_t>(count));
        map += " beginbfchar\n";
        for (size_t index = first; index < first + count; ++index) {
            GlyphCodes::AppendCode(map, coded[index].first);
            map += " <";
            // Only the first character drawn with a glyph is mapped. Draw reports later different
            // characters as ownText false.
            AppendUtf16Hex(map, glyphs_[coded[index].second].character);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

bool EmbeddedFont::Write(PdfOutput& output, DeflateCompressor& compressor) const {
    // kept is in ascending glyph order, which the subsetter receives as is.
    std::vector<uint32_t> kept;
    kept.reserve(usedCount_);
    for (uint32_t index = 0; index < glyphs_.size(); ++index) {
        if (glyphs_[index].used) {
            kept.push_back(index);
        }
    }
    // A CFF program keeps its glyph indices, since a CIDFontType0 has no map
    // from CIDs to glyphs; a TrueType program is renumbered and mapped.
    const std::optional<FontSubset> subset =
        SubsetFont(file_.get(), faceIndex_, kept, compactFontFormat_);
    if (!subset) {
        // This returns before any object number is reserved.
        return false;
    }
    const std::string name = SubsetName();
    const int32_t descendant = output.ReserveObject();
    const int32_t descriptor = output.ReserveObject();
    const int32_t program = output.ReserveObject();
    const int32_t toUnicode = output.ReserveObject();
    // Zero means absent. A glyph map is needed only when the subset renumbered the glyphs, and an
    // encoding CMap only when the codes are not identity.
    const int32_t glyphMap = subset->newGlyphs.empty() ? 0 : output.ReserveObject();
    const int32_t encoding = codes_.Identity() ? 0 : output.ReserveObject();

    std::string entries = " /Filter /FlateDecode";
    if (compactFontFormat_) {
        entries += " /Subtype /OpenType";
    } else {
        entries += " /Length1 ";
        // /Length1 is the program's uncompressed length.
        AppendInteger(entries, static_cast<int64_t>(subset->program.size()));
    }
    // Each Compress result is written before the next Compress call, because that call reuses the
    // buffer.
    output.WriteStreamObject(program, entries, compressor.Compress(subset->program));
    output.WriteStreamObject(toUnicode, " /Filter /FlateDecode",
                             compressor.Compress(ToUnicodeMap()));
    const std::string codesName = name + "-Codes";
    if (encoding != 0) {
        std::string entries = " /Type /CMap /CMapName ";
        AppendName(entries, codesName);
        entries +=
            " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
            " /Filter /FlateDecode";
        output.WriteStreamObject(
            encoding, entries, compressor.Compress(codes_.EncodingCMap(codesName, CodedGlyphs())));
    }
    if (glyphMap != 0) {
        std::string map;
        map.reserve(subset->newGlyphs.size() * 2);
        // A CIDToGIDMap stream has two big-endian bytes per CID. For example, glyph 300 becomes
        // 0x01 0x2C.
        for (const uint16_t glyph : subset->newGlyphs) {
            map.push_back(static_cast<char>(glyph >> 8));
            map.push_back(static_cast<char>(glyph & 0xFF));
        }
        output.WriteStreamObject(glyphMap, " /Filter /FlateDecode", compressor.Compress(map));
    }

    // The descriptor, CID font and Type 0 font are appended to this text between each BeginObject
    // and EndObject.
    std::string& out = output.Text();
    output.BeginObject(descriptor);
    out += "<</Type /FontDescriptor /FontName ";
    AppendName(out, name);
    out += " /Flags ";
    AppendInteger(out, flags_);
    out += " /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        // The box is written with no decimals.
        AppendDecimal(out, box_[i], 0);
        out += i < 3 ? " " : "]";
    }
    out += " /ItalicAngle ";
    AppendDecimal(out, italicAngle_, 2);
    out += " /Ascent ";
    AppendDecimal(out, ascent_, 0);
    out += " /Descent ";
    AppendDecimal(out, descent_, 0);
    out += " /CapHeight ";
    AppendDecimal(out, capHeight_, 0);
    out += " /StemV ";
    AppendInteger(out, kStemV);
    out += compactFontFormat_ ? " /FontFile3 " : " /FontFile2 ";
    AppendInteger(out, program);
    out += " 0 R>>";
    output.EndObject();

    output.BeginObject(descendant);
    out += compactFontFormat_ ? "<</Type /Font /Subtype /CIDFontType0 /BaseFont "
                              : "<</Type /Font /Subtype /CIDFontType2 /BaseFont ";
    AppendName(out, name);
    out +=
        " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
        " /FontDescriptor ";
    AppendInteger(out, descriptor);
    out += " 0 R";
    if (glyphMap != 0) {
        out += " /CIDToGIDMap ";
        AppendInteger(out, glyphMap);
        out += " 0 R";
    } else if (!compactFontFormat_) {
        out += " /CIDToGIDMap /Identity";
    }
    AppendWidths(out);
    out += ">>";
    output.EndObject();

    // The Type 0 font takes the number the pages already refer to, and names its descendant and
    // its ToUnicode stream.
    output.BeginObject(fontObject_);
    out += "<</Type /Font /Subtype /Type0 /BaseFont ";
    AppendName(out, name);
    out += " /Encoding ";
    if (encoding != 0) {
        AppendReference(out, encoding);
    } else {
        // Identity-H is used when the codes are identity, so no encoding CMap is written.
        out += "/Identity-H";
    }
    out += " /DescendantFonts [";
    AppendInteger(out, descendant);
    out += " 0 R] /ToUnicode ";
    AppendInteger(out, toUnicode);
    out += " 0 R>>";
    output.EndObject();
    return true;
}

}  // namespace lw::pdf
