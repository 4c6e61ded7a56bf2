// The language of a listing's text as documents name it (BCP 47, "en"), from
// the name of the IDE's language in use ("English", "Deutsch").
#pragma once

#include <string>
#include <string_view>

namespace lw {

// Empty for a language the IDE's name does not tell.
std::string LanguageTag(std::string_view ideLanguage);

}  // namespace lw
