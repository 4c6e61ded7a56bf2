// The IDE's preferences: font, colours, switches and language.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/token_type.h"

namespace lw {

// A TabLength beyond any the IDE offers is printed as this many spaces, so
// that no preference can make a line grow beyond reason. The value itself is
// kept as the file gives it.
inline constexpr int32_t kLongestTab = 32;

// The IDE's font style flags, or-ed together in EditorFontStyle as its
// preferences file writes them.
inline constexpr int32_t kEditorFontBold = 256;
inline constexpr int32_t kEditorFontItalic = 512;

// Colours are 0x00BBGGRR. Fields are named after their preference keys.
struct EditorPrefs {
    std::string CurrentLanguage = "English";
    int32_t TabLength = 2;
    int32_t EnableColoring = 0;
    int32_t EnableKeywordBolding = 0;
    int32_t EnableLineNumbers = 0;
    int32_t DisplayFullPath = 0;
    std::string EditorFontName = "Courier";
    int32_t EditorFontSize = 10;
    int32_t EditorFontStyle = 0;
    int32_t BackgroundColor = 0xFFFFFF;
    int32_t ProcedureBackColor = 0xFFFFFF;
    int32_t LineNumberColor = 0;
    int32_t LineNumberBackColor = 0xFFFFFF;
    int32_t CurrentLineColor = 0x00FFFF;
    std::array<int32_t, kTokenTypeCount> tokenColors{};
};

// The file the preferences are read from, decided once at start-up.
std::string PreferencesPath();
// The user's configuration folder, ending in "/", or the empty text when it
// cannot be located. `folderId` 26 names the application-data folder.
std::string SpecialFolderPath(int32_t folderId);
// Fills every field from the preferences file at `path` (defaults for what is missing).
void LoadEditorPrefs(const std::string& path, EditorPrefs& prefs);

}  // namespace lw
