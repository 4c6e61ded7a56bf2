#include "support/windows/wide_text_decoding.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace lw {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Bytes read in the system's ANSI code page. A run of them is converted as a
// whole, so that the two bytes of a character of a double-byte code page
// (Japanese, Chinese or Korean Windows) stay together.
void AppendAnsi(std::string_view bytes, std::wstring& wide) {
    while (!bytes.empty()) {
        // The call counts in int; no printed text comes near that, but a
        // longer one is converted piece by piece rather than cut off.
        const int count = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX / 2));
        const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0);
        if (length > 0) {
            const size_t end = wide.size();
            wide.resize(end + static_cast<size_t>(length));
            MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, wide.data() + end, length);
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

void AppendCharacter(char32_t character, std::wstring& wide) {
    if (character == kByteOrderMark) {
        return;
    }
    if (character < 0x10000) {
        wide.push_back(static_cast<wchar_t>(character));
        return;
    }
    const char32_t offset = character - 0x10000;
    wide.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
    wide.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
}

}  // namespace

std::wstring WideFromText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Detect) {
        encoding = IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::EightBit;
    }
    std::wstring wide;
    wide.reserve(bytes.size());
    if (encoding == TextEncoding::EightBit) {
        AppendAnsi(bytes, wide);
        return wide;
    }
    // UTF-8 with stray bytes: each run of bytes that begins no valid sequence
    // is 8-bit text between the UTF-8 characters.
    size_t strayStart = 0;
    for (size_t position = 0; position < bytes.size();) {
        char32_t character = 0;
        const size_t length = Utf8SequenceAt(bytes, position, &character);
        if (length == 0) {
            ++position;
            continue;
        }
        AppendAnsi(bytes.substr(strayStart, position - strayStart), wide);
        AppendCharacter(character, wide);
        position += length;
        strayStart = position;
    }
    AppendAnsi(bytes.substr(strayStart), wide);
    return wide;
}

}  // namespace lw
