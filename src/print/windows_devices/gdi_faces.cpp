/*
 * Finds the face GDI would use for a name and style, and loads it into FreeType from the bytes GDI
 * gives, so that measuring and embedding use the same font data GDI draws with. GdiFace::Load and
 * LoadExactly select a LOGFONTW into a memory device context, read the font file (or whole
 * collection) through GetFontData, and pick the face inside it whose name table matches GDI's.
 * GdiFallbackFaces builds an ordered list of candidate names once: registry-linked faces, then
 * script faces, then every installed outline face. IndexFor then checks each candidate's character
 * map through GDI, loads a candidate only on a hit, and caches the answer per character.
 */
#include "print/windows_devices/gdi_faces.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <array>
#include <atomic>

#include "support/windows/wide_text.h"

namespace lw::windows_devices {

namespace {

// Source of GdiFace serials: each LoadSelected call takes the next value, starting at 1, even when
// the load then fails, so no two faces share one.
std::atomic<uint64_t> facesMade{0};

// GetFontData's names for a whole collection of faces and for two tables,
// their four letters read as a little-endian number.
constexpr DWORD kCollectionTag = 0x66637474;  // "ttcf"
constexpr DWORD kNameTableTag = 0x656D616E;   // "name"
// What GetGlyphIndicesW gives, with GGI_MARK_NONEXISTING_GLYPHS, for a
// character that the font lacks.
constexpr WORD kMissingGlyph = 0xFFFF;
// The height the faces are asked for at: any will do, as only their data is read.
constexpr LONG kRequestHeight = -1000;
// A bold face is one of weight 600 (semi-bold) or more.
constexpr FT_UShort kLightestBold = 600;
// The slant made for a face that has no italic, as x grows per unit of height.
constexpr double kMadeSlant = 0.2;
// Faces that Windows brings for whole scripts, most widely useful first.
constexpr std::array<const wchar_t*, 14> kScriptFaces = {
    L"Microsoft YaHei", L"SimSun",          L"Microsoft JhengHei", L"MS Gothic",  L"Meiryo",
    L"Malgun Gothic",   L"Segoe UI Symbol", L"Segoe UI Emoji",     L"Nirmala UI", L"Leelawadee UI",
    L"Ebrima",          L"Gadugi",          L"Arial Unicode MS",   L"Segoe UI"};

// A control character draws nothing in any face: none stands in for it.
bool IsControl(char32_t c) {
    // Covers 0x00–0x1F and 0x7F–0x9F, the C0 and C1 controls plus DEL.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// A device context for asking about fonts, with nothing to draw on.
struct FontContext {
    // Created with no source context, so it is a memory context on the screen's device; it is null
    // when creation fails, which Select reports.
    HDC context = CreateCompatibleDC(nullptr);
    // The object the context held before Select, put back in the destructor so the font is no
    // longer selected when it is deleted.
    HGDIOBJ previous = nullptr;
    HFONT font = nullptr;

    // Order matters: the font is deselected before DeleteObject, and the context is deleted last.
    ~FontContext() {
        if (previous != nullptr) {
            SelectObject(context, previous);
        }
        if (font != nullptr) {
            DeleteObject(font);
        }
        if (context != nullptr) {
            DeleteDC(context);
        }
    }
    // The font is stored before the null checks, so the destructor deletes it even when this
    // returns false.
    bool Select(const LOGFONTW& logFont) {
        font = CreateFontIndirectW(&logFont);
        if (context == nullptr || font == nullptr) {
            return false;
        }
        previous = SelectObject(context, font);
        return true;
    }
};

// Builds the LOGFONTW that asks GDI for `faceName` in the request's style, limited to TrueType or
// OpenType outlines.
LOGFONTW RequestedLogFont(const std::wstring& faceName, const documents::FaceRequest& request) {
    LOGFONTW logFont{};
    logFont.lfHeight = kRequestHeight;
    logFont.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = request.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // LF_FACESIZE counts the terminator, so at most 31 characters are kept; a 40-character name is
    // cut to its first 31.
    const size_t length = std::min<size_t>(faceName.size(), LF_FACESIZE - 1);
    faceName.copy(logFont.lfFaceName, length);
    logFont.lfFaceName[length] = L'\0';
    return logFont;
}

// The face GDI actually put in place of the one asked for; empty when GetTextFaceW fails.
std::wstring SelectedFaceName(HDC context) {
    std::array<wchar_t, LF_FACESIZE> name{};
    const int length = GetTextFaceW(context, static_cast<int>(name.size()), name.data());
    return length > 0 ? std::wstring(name.data()) : std::wstring();
}

bool SameFaceName(const std::wstring& a, const std::wstring& b) {
    // Face names match without regard to case, character by character, as GDI treats them.
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The bytes GetFontData gives of `table` (0 for the whole file) of the font
// selected into `context`; empty when it gives none.
std::string FontData(HDC context, DWORD table) {
    // The first call, with no buffer, only asks for the size.
    const DWORD size = GetFontData(context, table, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) {
        return {};
    }
    std::string data(size, '\0');
    // A read shorter than the size asked for counts as failure, so a partial file is never used.
    if (GetFontData(context, table, 0, data.data(), size) != size) {
        return {};
    }
    return data;
}

// The raw bytes of an sfnt table as FreeType reads them from the loaded face; empty when the face
// has no such table. The first call only fills `length`.
std::string SfntTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0) {
        return {};
    }
    std::string table(length, '\0');
    if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0) {
        return {};
    }
    return table;
}

// The faces the registry links to `face`, as "file,face[,...]" entries.
std::vector<std::wstring> LinkedFaces(const std::wstring& face) {
    // Each value under this key is named after a face and holds a REG_MULTI_SZ list of
    // "file,face[,more]" strings.
    constexpr wchar_t kSystemLink[] =
        L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
    // The first call only asks for the size in bytes, which is then turned into wide characters
    // for the buffer.
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSystemLink, face.c_str(), RRF_RT_REG_MULTI_SZ, nullptr,
                     nullptr, &size) != ERROR_SUCCESS) {
        return {};
    }
    std::wstring entries(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSystemLink, face.c_str(), RRF_RT_REG_MULTI_SZ, nullptr,
                     entries.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<std::wstring> faces;
    // Walks the NUL-separated strings and stops at the empty one that ends the list, or at the end
    // of the buffer.
    for (size_t at = 0; at < entries.size() && entries[at] != L'\0';) {
        const size_t end = entries.find(L'\0', at);
        const std::wstring entry = entries.substr(at, end - at);
        const size_t comma = entry.find(L',');
        if (comma != std::wstring::npos) {
            // The face is the text between the first and second commas: "FILE.TTF,Face A,128,96"
            // gives "Face A". With no second comma find returns npos, the count runs past the end,
            // and substr stops at the end, so "FILE.TTF,Face A" also gives "Face A".
            faces.push_back(entry.substr(comma + 1, entry.find(L',', comma + 1) - comma - 1));
        }
        // When no NUL follows, the loop ends after this entry.
        at = end == std::wstring::npos ? entries.size() : end + 1;
    }
    return faces;
}

// Callback for EnumFontFamiliesExW; `faces` carries the vector InstalledFaces passes as its
// LPARAM.
int CALLBACK AddFace(const LOGFONTW* logFont, const TEXTMETRICW* /*metrics*/, DWORD type,
                     LPARAM faces) {
    // Faces for vertical writing begin with "@"; only outline faces have data.
    if (logFont->lfFaceName[0] != L'@' && (type & TRUETYPE_FONTTYPE) != 0) {
        reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(logFont->lfFaceName);
    }
    // Nonzero tells GDI to go on enumerating.
    return 1;
}

// All installed outline faces, sorted by name and each listed once.
std::vector<std::wstring> InstalledFaces(HDC context) {
    std::vector<std::wstring> faces;
    LOGFONTW every{};
    // DEFAULT_CHARSET with an empty face name enumerates every face once for each character set it
    // supports, so the same name can come back several times.
    every.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(context, &every, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    // Sorting puts repeats side by side so unique can drop them.
    std::ranges::sort(faces);
    const auto repeated = std::ranges::unique(faces);
    faces.erase(repeated.begin(), repeated.end());
    return faces;
}

}  // namespace

// GDI is free to substitute another face here; the face it chose is what gets loaded.
std::unique_ptr<GdiFace> GdiFace::Load(const documents::FaceRequest& request) {
    FontContext fonts;
    const LOGFONTW logFont = RequestedLogFont(WideFromUtf8(request.familyUtf8), request);
    std::unique_ptr<GdiFace> face(new GdiFace());
    if (!fonts.Select(logFont) || !face->LoadSelected(fonts.context, request)) {
        return nullptr;
    }
    face->logFont_ = logFont;
    // The name GDI chose replaces the one requested, so LogFont() names the loaded face directly;
    // it is cut to 31 characters like any LOGFONTW name.
    const std::wstring chosen = SelectedFaceName(fonts.context);
    chosen.copy(face->logFont_.lfFaceName, std::min<size_t>(chosen.size(), LF_FACESIZE - 1));
    face->logFont_.lfFaceName[std::min<size_t>(chosen.size(), LF_FACESIZE - 1)] = L'\0';
    return face;
}

// Unlike Load, fails whenever GDI would substitute, so a fallback candidate is only ever the face
// its name promises.
std::unique_ptr<GdiFace> GdiFace::LoadExactly(const std::wstring& faceName,
                                              const documents::FaceRequest& request) {
    FontContext fonts;
    const LOGFONTW logFont = RequestedLogFont(faceName, request);
    std::unique_ptr<GdiFace> face(new GdiFace());
    if (!fonts.Select(logFont) || !SameFaceName(SelectedFaceName(fonts.context), faceName) ||
        !face->LoadSelected(fonts.context, request)) {
        return nullptr;
    }
    face->logFont_ = logFont;
    return face;
}

bool GdiFace::LoadSelected(HDC context, const documents::FaceRequest& request) {
    // The serial is taken before any check, so a failed load also uses one up.
    serial_ = ++facesMade;
    library_ = documents::SharedFreeTypeLibrary();
    if (library_ == nullptr) {
        return false;
    }
    // Asking for the collection tag gives the whole collection file only when the selected face
    // comes from one; otherwise nothing comes back and the single font file, tag 0, is read
    // instead.
    std::string data = FontData(context, kCollectionTag);
    const bool collection = !data.empty();
    if (!collection) {
        data = FontData(context, 0);
    }
    if (data.empty()) {
        return false;
    }
    // FreeType reads a memory face in place, so these bytes must live as long as face_; data_ is
    // declared before face_ and is freed only after the destructor has closed it.
    data_ = std::make_shared<const std::string>(std::move(data));
    const auto* bytes = reinterpret_cast<const FT_Byte*>(data_->data());
    const auto size = static_cast<FT_Long>(data_->size());
    // In a collection, the face GDI chose is the one with the same names.
    const std::string names = collection ? FontData(context, kNameTableTag) : std::string();
    // Opens the faces one at a time; outside a collection the first face is taken at once. When
    // the last face of a collection fails to match, or FreeType cannot open one, the load fails.
    for (FT_Long index = 0;; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library_.get(), bytes, size, index, &face) != 0) {
            return false;
        }
        if (!collection || SfntTable(face, TTAG_name) == names) {
            face_ = face;
            faceIndex_ = static_cast<int>(index);
            break;
        }
        const FT_Long faceCount = face->num_faces;
        FT_Done_Face(face);
        if (index + 1 >= faceCount) {
            return false;
        }
    }
    // Only scalable sfnt faces with a nonzero units-per-em pass, as the fields used below and by
    // measuring come from sfnt tables and are scaled by units_per_EM.
    if (!FT_IS_SCALABLE(face_) || !FT_IS_SFNT(face_) || face_->units_per_EM == 0) {
        return false;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // A face counts as bold by its style flag or by an OS/2 weight of 600 or more; an OS/2 version
    // of 0xFFFF is not read for weight.
    const bool bold =
        (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0 ||
        (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= kLightestBold);
    // Emboldening is only asked for when bold was requested and the face is not bold itself.
    synthesizedBold_ = request.bold && !bold;
    // A requested italic on an upright face is slanted by 0.2: at a height of 1000 units the top
    // moves 200 units to the right.
    synthesizedSlant_ =
        request.italic && (face_->style_flags & FT_STYLE_FLAG_ITALIC) == 0 ? kMadeSlant : 0;
    // A readable label such as "Family Style (123456 bytes)"; a missing family or style name
    // becomes an empty string.
    origin_ = std::string(face_->family_name != nullptr ? face_->family_name : "") + " " +
              (face_->style_name != nullptr ? face_->style_name : "") + " (" +
              std::to_string(data_->size()) + " bytes)";
    return true;
}

GdiFace::~GdiFace() {
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
}

hb_blob_t* GdiFace::NewOriginData() const {
    // The blob owns a heap copy of the shared pointer, so the font bytes stay alive as long as
    // HarfBuzz holds the blob, even after this GdiFace is gone; the destroy callback deletes that
    // copy.
    auto* kept = new std::shared_ptr<const std::string>(data_);
    return hb_blob_create(
        data_->data(), static_cast<unsigned>(data_->size()), HB_MEMORY_MODE_READONLY, kept,
        [](void* data) { delete static_cast<std::shared_ptr<const std::string>*>(data); });
}

bool GdiFace::HasCharacter(char32_t c) const {
    // Glyph index 0 is the missing glyph in FreeType's character map lookup.
    return FT_Get_Char_Index(face_, c) != 0;
}

// context_ is kept for the life of the object so CandidateHas can select candidate fonts into it
// without making a context per query.
GdiFallbackFaces::GdiFallbackFaces(const documents::FaceRequest& request)
    : request_(request), context_(CreateCompatibleDC(nullptr)) {
    FontContext fonts;
    std::wstring requested = WideFromUtf8(request.familyUtf8);
    // The requested name is swapped for the face GDI picks for it, so links are read for the face
    // actually used; when selection fails the requested name is kept.
    if (fonts.Select(RequestedLogFont(requested, request))) {
        requested = SelectedFaceName(fonts.context);
    }
    candidates_ = LinkedFaces(requested);
    // The order is the search order: linked faces first, then the fixed script faces, then every
    // installed face, so a name can appear more than once.
    candidates_.insert(candidates_.end(), kScriptFaces.begin(), kScriptFaces.end());
    const std::vector<std::wstring> installed = InstalledFaces(fonts.context);
    candidates_.insert(candidates_.end(), installed.begin(), installed.end());
    // Both per-candidate vectors are sized to match candidates_ so an index is valid in all three.
    candidateFonts_.resize(candidates_.size());
    loaded_.resize(candidates_.size());
}

GdiFallbackFaces::~GdiFallbackFaces() {
    if (context_ != nullptr) {
        // The stock font is selected first so the candidate font held by the context can be
        // deleted.
        SelectObject(context_, GetStockObject(SYSTEM_FONT));
        DeleteDC(context_);
    }
    for (const HFONT font : candidateFonts_) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
}

bool GdiFallbackFaces::CandidateHas(size_t index, char32_t c) {
    if (c > 0xFFFF) {  // beyond what GetGlyphIndicesW reads: the face's own map
        // Characters above 0xFFFF cannot be one UTF-16 unit for GetGlyphIndicesW, so the face is
        // loaded and FreeType's map is asked instead.
        if (loaded_[index] == nullptr) {
            loaded_[index] = GdiFace::LoadExactly(candidates_[index], request_);
        }
        return loaded_[index] != nullptr && loaded_[index]->HasCharacter(c);
    }
    // HFONTs are created on first use and kept for later queries.
    if (candidateFonts_[index] == nullptr) {
        const LOGFONTW logFont = RequestedLogFont(candidates_[index], request_);
        candidateFonts_[index] = CreateFontIndirectW(&logFont);
    }
    if (context_ == nullptr || candidateFonts_[index] == nullptr) {
        return false;
    }
    SelectObject(context_, candidateFonts_[index]);
    // A name GDI does not know gets another face, tried under its own name.
    if (!SameFaceName(SelectedFaceName(context_), candidates_[index])) {
        return false;
    }
    // c is at most 0xFFFF here, so it fits in one wchar_t.
    const auto character = static_cast<wchar_t>(c);
    WORD glyph = kMissingGlyph;
    // With GGI_MARK_NONEXISTING_GLYPHS a lacked character comes back as 0xFFFF rather than as the
    // default glyph.
    return GetGlyphIndicesW(context_, &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) !=
               GDI_ERROR &&
           glyph != kMissingGlyph;
}

// Returns the index of the first candidate holding c, for use with Face, or -1 for a control
// character or one no candidate has.
int GdiFallbackFaces::IndexFor(char32_t c) {
    if (IsControl(c)) {
        return -1;
    }
    // Both hits and misses are cached, so each character is searched at most once.
    if (const auto known = indexByCharacter_.find(c); known != indexByCharacter_.end()) {
        return known->second;
    }
    int found = -1;
    for (size_t index = 0; index < candidates_.size() && found < 0; ++index) {
        if (!CandidateHas(index, c)) {
            continue;
        }
        // GDI's map alone is not trusted: the face is also loaded through FreeType and must map c
        // too, and Face(index) relies on loaded_[index] being set for any index returned.
        if (loaded_[index] == nullptr) {
            loaded_[index] = GdiFace::LoadExactly(candidates_[index], request_);
        }
        if (loaded_[index] != nullptr && loaded_[index]->HasCharacter(c)) {
            found = static_cast<int>(index);
        }
    }
    indexByCharacter_.emplace(c, found);
    return found;
}

const GdiFace& GdiFallbackFaces::Face(int index) {
    // Only valid for an index IndexFor returned; at throws for one past the end, and another index
    // can point at an empty entry.
    return *loaded_.at(static_cast<size_t>(index));
}

}  // namespace lw::windows_devices
