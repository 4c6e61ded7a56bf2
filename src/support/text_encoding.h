// How the bytes of a text stand for characters. A source file may be saved as
// UTF-8 (the IDE's default) or in an 8-bit code page, and nothing but its
// bytes tells which.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

enum class TextEncoding {
    Detect,    // each text on its own: UTF-8 when it is valid UTF-8, else 8-bit
    Utf8,      // UTF-8; a byte that begins no valid sequence stands for itself as 8-bit
    EightBit,  // every byte a character of the 8-bit code page
};

// Length of the strict UTF-8 sequence (no overlong form, no surrogate, nothing
// above U+10FFFF) that begins at `position`, or 0 when none begins there.
// `value` receives its character.
size_t Utf8SequenceAt(std::string_view text, size_t position, char32_t* value = nullptr);

bool IsValidUtf8(std::string_view text);

// Where a character of `text` read in `encoding` may begin: splitting there
// never cuts a character in two.
bool IsCharacterStart(std::string_view text, size_t position, TextEncoding encoding);

// The encoding of a whole source file, decided once: UTF-8 when it begins with
// the UTF-8 byte-order mark or is valid UTF-8 throughout, else 8-bit. Read
// line by line, so a file of any size costs one line of memory.
TextEncoding SourceTextEncoding(const std::string& path);

}  // namespace lw
