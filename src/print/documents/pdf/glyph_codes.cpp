/*
 * Gives each glyph drawn with a font a short code for page text, and writes the CMap that maps
 * those codes back to glyph indices as CIDs. The constructor fixes the scheme once: identity mode
 * when the face has more glyphs than the 128 one-byte and 32768 two-byte codes can name, so every
 * code is then the glyph index itself.
 */
#include "print/documents/pdf/glyph_codes.h"

#include <algorithm>

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {

namespace {

constexpr uint32_t kFirstTwoBytes = 0x8000;
constexpr uint32_t kOneByteCodes = 0x80;
constexpr int64_t kMostCodes = kOneByteCodes + (0x10000 - kFirstTwoBytes);
// Entries of a CMap's block, at most 100 as the CMap format allows.
constexpr size_t kMostPerBlock = 100;

}  // namespace

GlyphCodes::GlyphCodes(int64_t glyphCount) : identity_(glyphCount > kMostCodes) {}

// Every call hands out a fresh code, so it must be made once per glyph. Example: the first glyph
// for 'A' gets <41>; a second glyph for 'A' finds 0x41 taken and gets the first free control byte,
// <00>; once the 31 control bytes are spent, codes run from <8000> upward.
GlyphCode GlyphCodes::Assign(uint32_t glyph, char32_t character) {
    if (identity_) {
        return {static_cast<uint16_t>(glyph), true};
    }
    if (character < kOneByteCodes && !oneByteTaken_[character]) {
        oneByteTaken_[character] = true;
        return {static_cast<uint16_t>(character), false};
    }
    // The control bytes, which no text needs for itself; line ends would
    // need escaping in a string.
    for (uint32_t code = 0; code < kOneByteCodes; ++code) {
        const bool control = (code < 0x20 && code != '\n' && code != '\r') || code == 0x7F;
        if (control && !oneByteTaken_[code]) {
            oneByteTaken_[code] = true;
            return {static_cast<uint16_t>(code), false};
        }
    }
    // Never beyond 0xFFFF: the face has fewer glyphs than there are codes.
    return {static_cast<uint16_t>(nextTwoBytes_++), true};
}

// A byte from 00 to 7F reads as a whole code, and any byte from 80 on starts a two-byte code,
// matching the split that Assign uses.
void GlyphCodes::AppendCodespace(std::string& out) const {
    out += identity_ ? "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                     : "2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n";
}

void GlyphCodes::AppendCode(std::string& out, GlyphCode code) {
    out += '<';
    AppendHex(out, code.value, code.twoBytes ? 4 : 2);
    out += '>';
}

std::string GlyphCodes::EncodingCMap(
    const std::string& name, const std::vector<std::pair<GlyphCode, uint32_t>>& glyphs) const {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> def\n"
        "/CMapName /";
    map += name;
    map += " def\n/CMapType 1 def\n";
    AppendCodespace(map);
    // Entries go in begincidchar blocks of at most 100, so 250 pairs give blocks of 100, 100 and
    // 50.
    for (size_t first = 0; first < glyphs.size(); first += kMostPerBlock) {
        const size_t count = std::min(kMostPerBlock, glyphs.size() - first);
        AppendInteger(map, static_cast<int64_t>(count));
        map += " begincidchar\n";
        for (size_t index = first; index < first + count; ++index) {
            AppendCode(map, glyphs[index].first);
            map += ' ';
            AppendInteger(map, glyphs[index].second);
            map += '\n';
        }
        map += "endcidchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

}  // namespace lw::pdf
