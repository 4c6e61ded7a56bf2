// Reading the IDE's font, colours, switches and language from its preferences file.
#include <array>
#include <cstddef>
#include <string_view>

#include "print/print_surface.h"
#include "settings/editor_prefs.h"
#include "support/prefs_reader.h"
#include "support/text.h"

namespace lw {

namespace {

// Keys of the token colours, in TokenType order.
constexpr std::array<const char*, kTokenTypeCount> kTokenColorKeys = {
    "NormalTextColor",  "BasicKeywordColor", "CommentColor",  "ConstantColor",  "StringColor",
    "PureKeywordColor", "ASMKeywordColor",   "OperatorColor", "StructureColor", "NumberColor",
    "PointerColor",     "SeparatorColor",    "LabelColor",
};

// Today's IDE no longer writes EnableColoring because colouring is always on there.
constexpr int32_t kColoringWhenUnwritten = 1;

bool StartsAsNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    const char c = text[first];
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// Older IDEs wrote the style as flags (such as 768); today's writes words
// (such as "Bold,Italic," or "None").
int32_t ReadFontStyle(PrefsReader& reader, int32_t defaultStyle) {
    const std::string text = reader.ReadText("EditorFontStyle", "");
    if (text.empty() || StartsAsNumber(text)) {
        return reader.ReadInteger("EditorFontStyle", defaultStyle);
    }
    const std::string words = UpperCase(text);
    int32_t style = 0;
    if (words.find("BOLD") != std::string::npos) {
        style |= kEditorFontBold;
    }
    if (words.find("ITALIC") != std::string::npos) {
        style |= kEditorFontItalic;
    }
    return style;
}

}  // namespace

void LoadEditorPrefs(const std::string& path, EditorPrefs& prefs) {
    const EditorPrefs defaults;
    PrefsReader reader;
    // A file that cannot be opened makes every lookup give its default.
    reader.OpenPrefs(path);

    reader.SelectGroup("Global");
    prefs.CurrentLanguage = reader.ReadText("CurrentLanguage", defaults.CurrentLanguage);
    prefs.TabLength = reader.ReadInteger("TabLength", defaults.TabLength);
    prefs.EnableColoring = reader.ReadInteger("EnableColoring", kColoringWhenUnwritten);
    prefs.EnableKeywordBolding =
        reader.ReadInteger("EnableKeywordBolding", defaults.EnableKeywordBolding);
    prefs.EnableLineNumbers = reader.ReadInteger("EnableLineNumbers", defaults.EnableLineNumbers);
    prefs.DisplayFullPath = reader.ReadInteger("DisplayFullPath", defaults.DisplayFullPath);

    reader.SelectGroup("Editor");
    prefs.EditorFontName = reader.ReadText("EditorFontName", defaults.EditorFontName);
    prefs.EditorFontSize = reader.ReadInteger("EditorFontSize", defaults.EditorFontSize);
    prefs.EditorFontStyle = ReadFontStyle(reader, defaults.EditorFontStyle);
    prefs.BackgroundColor = reader.ReadInteger("BackgroundColor", defaults.BackgroundColor);
    prefs.ProcedureBackColor =
        reader.ReadInteger("ProcedureBackColor", defaults.ProcedureBackColor);
    prefs.LineNumberColor = reader.ReadInteger("LineNumberColor", defaults.LineNumberColor);
    prefs.LineNumberBackColor =
        reader.ReadInteger("LineNumberBackColor", defaults.LineNumberBackColor);
    prefs.CurrentLineColor = reader.ReadInteger("CurrentLineColor", defaults.CurrentLineColor);
    for (std::size_t type = 0; type < kTokenColorKeys.size(); ++type) {
        prefs.tokenColors[type] =
            reader.ReadInteger(kTokenColorKeys[type], defaults.tokenColors[type]);
    }

    reader.ClosePrefs();
}

}  // namespace lw
