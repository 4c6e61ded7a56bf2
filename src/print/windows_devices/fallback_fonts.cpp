#include "print/windows_devices/fallback_fonts.h"

#include <algorithm>
#include <array>
#include <climits>

namespace lw::windows_devices {

namespace {

// What GetGlyphIndicesW gives, with GGI_MARK_NONEXISTING_GLYPHS, for a
// character that the font lacks.
constexpr WORD kMissingGlyph = 0xFFFF;
// Faces that Windows brings for whole scripts, most widely useful first.
constexpr std::array<const wchar_t*, 14> kScriptFaces = {
    L"Microsoft YaHei", L"SimSun",          L"Microsoft JhengHei", L"MS Gothic",  L"Meiryo",
    L"Malgun Gothic",   L"Segoe UI Symbol", L"Segoe UI Emoji",     L"Nirmala UI", L"Leelawadee UI",
    L"Ebrima",          L"Gadugi",          L"Arial Unicode MS",   L"Segoe UI"};
// How many stand-in faces are tried first, as the ones that served last.
constexpr size_t kRememberedStandIns = 4;

// A control character draws nothing in any face: none stands in for it.
bool IsControl(wchar_t c) {
    // The C0 range below 0x20, plus DEL and the C1 range 0x7F to 0x9F.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::wstring FaceOf(HFONT font) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof(logFont), &logFont);
    return logFont.lfFaceName;
}

// The faces the registry links to `face`, as "file,face[,...]" entries.
std::vector<std::wstring> LinkedFaces(const std::wstring& face) {
    constexpr wchar_t kSystemLink[] =
        L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
    // The first call only learns the size in bytes, terminators included; a face with no
    // SystemLink value gets no linked faces and falls through to the later tiers.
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
    // Each entry ends in a null and the list ends in an empty one; "a.ttf,Face
    // A,128,96\0b.ttf,Face B\0\0" gives "Face A" (comma 5, next comma 12, length 6) and "Face B"
    // (no second comma, so up to the end). An entry with no comma is skipped.
    for (size_t at = 0; at < entries.size() && entries[at] != L'\0';) {
        const size_t end = entries.find(L'\0', at);
        const std::wstring entry = entries.substr(at, end - at);
        const size_t comma = entry.find(L',');
        if (comma != std::wstring::npos) {
            faces.push_back(entry.substr(comma + 1, entry.find(L',', comma + 1) - comma - 1));
        }
        at = end == std::wstring::npos ? entries.size() : end + 1;
    }
    return faces;
}

// Called by EnumFontFamiliesExW for each face and charset; the LPARAM is the vector InstalledFaces
// passes, and returning nonzero keeps the enumeration going.
int CALLBACK AddFace(const LOGFONTW* logFont, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                     LPARAM faces) {
    // Faces for vertical writing begin with "@".
    if (logFont->lfFaceName[0] != L'@') {
        reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(logFont->lfFaceName);
    }
    return 1;
}

}  // namespace

FallbackFonts::~FallbackFonts() {
    ReleaseAll();
}

void FallbackFonts::ReleaseAll() {
    for (const auto& [key, font] : standIns_) {
        DeleteObject(font);
    }
    standIns_.clear();
    fontForCharacter_.clear();
}

// The returned vector is runs_ itself, so the next call overwrites it.
const std::vector<FallbackFonts::Run>& FallbackFonts::RunsOf(HDC context,
                                                             const std::wstring& characters) {
    runs_.clear();
    const int count = static_cast<int>(std::min<size_t>(characters.size(), INT_MAX));
    glyphs_.resize(characters.size());
    const bool measured = GetGlyphIndicesW(context, characters.data(), count, glyphs_.data(),
                                           GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
    // Text with every glyph present, text whose glyphs cannot be asked for, and empty text (one
    // run {0, 0, null}) all skip the search.
    if (!measured || std::find(glyphs_.begin(), glyphs_.end(), kMissingGlyph) == glyphs_.end()) {
        runs_.push_back({0, characters.size(), nullptr});
        return runs_;
    }
    // Taken before the loop, because FontFor selects other fonts into the context while it tests
    // candidates.
    const auto selected = static_cast<HFONT>(GetCurrentObject(context, OBJ_FONT));
    for (size_t i = 0; i < characters.size(); ++i) {
        const HFONT font = glyphs_[i] == kMissingGlyph && !IsControl(characters[i])
                               ? FontFor(context, selected, characters[i])
                               : nullptr;
        if (!runs_.empty() && runs_.back().font == font) {
            ++runs_.back().length;
        } else {
            runs_.push_back({i, 1, font});
        }
    }
    return runs_;
}

HFONT FallbackFonts::FontFor(HDC context, HFONT selected, wchar_t c) {
    // The entry is inserted as null before the search, so a character no face has is looked for
    // only once per selected font.
    const auto [known, added] = fontForCharacter_.try_emplace({selected, c}, nullptr);
    if (!added) {
        return known->second;
    }
    std::vector<std::wstring> faces = LinkedFaces(FaceOf(selected));
    faces.insert(faces.end(), lastStandIns_.begin(), lastStandIns_.end());
    faces.insert(faces.end(), kScriptFaces.begin(), kScriptFaces.end());
    const std::vector<std::wstring>& installed = InstalledFaces(context);
    faces.insert(faces.end(), installed.begin(), installed.end());
    for (const std::wstring& face : faces) {
        const HFONT standIn = StandIn(selected, face);
        if (standIn != nullptr && HasCharacter(context, standIn, c)) {
            // Move-to-front, capped at four: with [A,B,C,D], finding E gives [E,A,B,C] and finding
            // C gives [C,A,B,D].
            std::erase(lastStandIns_, face);
            lastStandIns_.insert(lastStandIns_.begin(), face);
            if (lastStandIns_.size() > kRememberedStandIns) {
                lastStandIns_.pop_back();
            }
            known->second = standIn;
            break;
        }
    }
    // HasCharacter left the last candidate selected; the caller's font must be back before its
    // text is drawn.
    SelectObject(context, selected);
    return known->second;
}

// Starting from the selected font's LOGFONT keeps its height, weight and italics. DEFAULT_CHARSET
// lets the face name decide, and a face is cut to 31 characters plus the terminator. A null from
// CreateFontIndirectW is cached, so that face is not tried again for this font.
HFONT FallbackFonts::StandIn(HFONT selected, const std::wstring& face) {
    const auto [known, added] = standIns_.try_emplace({selected, face}, nullptr);
    if (added) {
        LOGFONTW logFont{};
        GetObjectW(selected, sizeof(logFont), &logFont);
        logFont.lfCharSet = DEFAULT_CHARSET;
        face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
        logFont.lfFaceName[std::min<size_t>(face.size(), LF_FACESIZE - 1)] = L'\0';
        known->second = CreateFontIndirectW(&logFont);
    }
    return known->second;
}

bool FallbackFonts::HasCharacter(HDC context, HFONT font, wchar_t c) {
    SelectObject(context, font);
    WORD glyph = kMissingGlyph;
    return GetGlyphIndicesW(context, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
           glyph != kMissingGlyph;
}

// Listed once per object, with the first context given. A face is reported once for each charset
// it covers, so the list is sorted and repeats are removed, and this last tier is tried in
// alphabetical order.
const std::vector<std::wstring>& FallbackFonts::InstalledFaces(HDC context) {
    if (!installedFacesListed_) {
        LOGFONTW every{};
        every.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(context, &every, AddFace, reinterpret_cast<LPARAM>(&installedFaces_),
                            0);
        std::ranges::sort(installedFaces_);
        const auto repeated = std::ranges::unique(installedFaces_);
        installedFaces_.erase(repeated.begin(), repeated.end());
        installedFacesListed_ = true;
    }
    return installedFaces_;
}

}  // namespace lw::windows_devices
