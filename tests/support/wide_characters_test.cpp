/*
 * Checks IsWideCharacter against a table of code points, each paired with whether it should count
 * as wide; the rows sit on both sides of each range's edges, so 0x115F is wide but 0x1160 is not.
 */
#include "support/wide_characters.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(WideCharacters, TheSquareScriptsAndFullwidthFormsAreWideAndTheirNeighboursAreNot) {
    const struct {
        char32_t character;
        bool wide;
    } cases[] = {
        {U'A', false},    {0x00E9, false},   {0x10FF, false}, {0x1100, true},  // hangul jamo
        {0x115F, true},   {0x1160, false},   {0x3041, true},                   // hiragana
        {0x4E00, true},   {0x9FFF, true},    {0xA4CF, true},  {0xA4D0, false},
        {0xAC00, true},   {0xD7A3, true},    {0xD7A4, false}, {0xFF01, true},  // fullwidth "!"
        {0xFF61, false},                                                       // halfwidth kana
        {0x1F600, true},  {0x1F650, false},  {0x20000, true}, {0x3FFFD, true},
        {0x3FFFE, false}, {0x10FFFF, false},
    };
    for (const auto& c : cases) {
        // The table rows have no names, so a failure is identified by its code point, printed in
        // hexadecimal.
        EXPECT_EQ(IsWideCharacter(c.character), c.wide)
            << std::hex << static_cast<uint32_t>(c.character);
    }
}

}  // namespace
}  // namespace lw
