/*
 * Maps the name of the IDE's language to a short language tag. The name is lower-cased byte by
 * byte, then matched exactly against a fixed table. A name not in the table gives the empty text.
 */
#include "settings/language_tag.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace lw {

namespace {

// One table entry; several entries can share a tag, such as "german" and "deutsch" for "de".
struct NamedLanguage {
    std::string_view name;  // in lower case
    std::string_view tag;
};

// The IDE's catalogs name their language in it, and some in English.
constexpr NamedLanguage kLanguages[] = {
    {"english", "en"},
    {"deutsch", "de"},
    {"german", "de"},
    {"francais", "fr"},
    {"fran\xE7"
     "ais",
     "fr"},
    {"french", "fr"},
    {"espanol", "es"},
    {"spanish", "es"},
    {"italiano", "it"},
    {"italian", "it"},
    {"portugues", "pt"},
    {"portuguese", "pt"},
    {"nederlands", "nl"},
    {"dutch", "nl"},
    {"russian", "ru"},
    {"polski", "pl"},
    {"polish", "pl"},
    {"svenska", "sv"},
    {"swedish", "sv"},
    {"chinese", "zh"},
    {"japanese", "ja"},
    {"turkish", "tr"},
    {"czech", "cs"},
    {"danish", "da"},
};

}  // namespace

std::string LanguageTag(std::string_view ideLanguage) {
    std::string lower;
    // Each byte is cast to unsigned char before std::tolower, so bytes above 127 are never passed
    // as negative values.
    std::transform(ideLanguage.begin(), ideLanguage.end(), std::back_inserter(lower),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto known =
        std::find_if(std::begin(kLanguages), std::end(kLanguages),
                     [&](const NamedLanguage& language) { return language.name == lower; });
    // "ENGLISH" lowers to "english" and gives "en"; a name missing from the table gives the empty
    // text.
    return known == std::end(kLanguages) ? std::string() : std::string(known->tag);
}

}  // namespace lw
