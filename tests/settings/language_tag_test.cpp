// The IDE's language names as the language tags documents carry.
#include "settings/language_tag.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(LanguageTag, TheIdesLanguageNamesInAnyCaseAndNothingForOthers) {
    const struct {
        const char* name;
        const char* tag;
    } cases[] = {
        {"English", "en"},
        {"Deutsch", "de"},
        {"Francais", "fr"},
        {"Fran\xE7"
         "ais",
         "fr"},
        {"Espanol", "es"},
        {"Spanish", "es"},
        {"ENGLISH", "en"},
        {"", ""},
        {"Klingon", ""},
        {"English ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageTag(c.name), c.tag) << c.name;
    }
}

}  // namespace
}  // namespace lw
