#include "support/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "support/line_reader.h"

namespace lw {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

size_t Utf8SequenceAt(std::string_view text, size_t position, char32_t* value) {
    if (position >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[position]);
    size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        length = 1;
        character = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (length > text.size() - position) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[position + k]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        character = (character << 6) | (byte & 0x3F);
    }
    if (character < smallest || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return 0;
    }
    if (value != nullptr) {
        *value = character;
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t position = 0; position < text.size();) {
        // Runs of ASCII, most of a source, are passed over eight bytes at a time.
        uint64_t eight = 0;
        if (text.size() - position >= sizeof eight) {
            std::memcpy(&eight, text.data() + position, sizeof eight);
            if ((eight & kHighBits) == 0) {
                position += sizeof eight;
                continue;
            }
        }
        const size_t length = Utf8SequenceAt(text, position);
        if (length == 0) {
            return false;
        }
        position += length;
    }
    return true;
}

bool IsCharacterStart(std::string_view text, size_t position, TextEncoding encoding) {
    if (encoding == TextEncoding::EightBit || position == 0 || position >= text.size() ||
        !IsContinuation(static_cast<unsigned char>(text[position]))) {
        return true;
    }
    // A continuation byte is inside a character only when a valid sequence
    // that covers it begins at most three bytes before; otherwise it is a
    // stray byte, a character of its own.
    for (size_t back = 1; back <= 3 && back <= position; ++back) {
        if (Utf8SequenceAt(text, position - back) > back) {
            return false;
        }
    }
    return true;
}

TextEncoding SourceTextEncoding(const std::string& path) {
    const ReaderHandle file = ReadFile(path);
    if (file == 0) {
        return TextEncoding::Detect;
    }
    // Line ends are single ASCII bytes, and no valid sequence holds one, so
    // the file is valid UTF-8 exactly when each of its lines is.
    bool first = true;
    TextEncoding encoding = TextEncoding::Utf8;
    while (AtEnd(file) == 0) {
        const std::string line = ReadLine(file);
        if (first && line.starts_with("\xEF\xBB\xBF")) {
            break;
        }
        first = false;
        if (!IsValidUtf8(line)) {
            encoding = TextEncoding::EightBit;
            break;
        }
    }
    CloseReader(file);
    return encoding;
}

}  // namespace lw
