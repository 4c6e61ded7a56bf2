// Text and number helpers. Texts are byte strings (8-bit characters, no NUL);
// positions count from 1. Nothing here depends on the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// The bytes up to the first NUL, or all `length` bytes when there is none.
std::string TextFromBytes(const char* bytes, int64_t length);

std::string Blanks(int64_t count);
int64_t TextLength(std::string_view text);
std::string LeftPart(std::string_view text, int64_t count);
std::string RightPart(std::string_view text, int64_t count);
std::string MiddlePart(std::string_view text, int64_t start);
std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);
// The n-th field (from 1) of `text` split at the first character of `separator`.
std::string Field(std::string_view text, int64_t n, std::string_view separator);
int64_t ParseInteger(std::string_view text);
float ParseFloat(std::string_view text);
std::string UpperCase(std::string_view text);
std::string TrimSpaces(std::string_view text);
std::string IntegerText(int64_t value);
bool SameText(std::string_view a, std::string_view b);
// Equal but for the case of A to Z, as the IDE compares keys and names.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// A path split at its last backslash or slash, as Windows and Unix paths are
// both written: the folder with that separator, and the file's own name.
// Without a separator, the folder is empty and the name is the whole path.
std::string_view FolderPart(std::string_view path);
// A relative path, read with "\" or "/" between its steps, written with "/":
// "." and empty steps left out, ".." taking back the step before it. Empty
// when it is absolute or climbs above where it starts.
std::string CleanRelativePath(std::string_view path);
std::string_view FileNamePart(std::string_view path);

}  // namespace lw
