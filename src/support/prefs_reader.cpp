/*
 * Reads an INI-style file once into a flat list of entries and answers lookups against it.
 * OpenPrefs reads the whole file and drops a leading byte-order mark after noting it. ParseEntries
 * then turns the lines into group, comment and key entries in file order. SelectGroup records the
 * index of a group entry, and FindRawValue searches only the keys that follow it, up to the next
 * group. ReadText and ReadInteger turn the raw value into text or a number, or return the caller's
 * default. With the mark, names are encoded to UTF-8 to match the raw bytes, and text values are
 * decoded back.
 */
#include "support/prefs_reader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/native_file.h"
#include "support/number_start.h"
#include "support/text.h"

namespace lw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Only spaces and tabs are trimmed; keys use this, and so do text values after decoding.
std::string WithoutTrailingBlanks(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(0, end));
}

// A NUL ends the text it stands in.
std::string TextOf(std::string_view bytes) {
    return TextFromBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// 8-bit text, whose bytes are the code points U+0000 to U+00FF, as UTF-8.
std::string EncodeUtf8(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            encoded.push_back(c);
        } else {
            // Each byte from 0x80 up becomes two bytes: 0xE9 gives 0xC0 + 3 = 0xC3, then 0x80 +
            // 0x29 = 0xA9.
            encoded.push_back(static_cast<char>(0xC0 + (byte >> 6)));
            encoded.push_back(static_cast<char>(0x80 + (byte & 0x3F)));
        }
    }
    return encoded;
}

// UTF-8 back to 8-bit text. Anything that is not UTF-8 or names a code point
// above U+00FF makes the whole result empty; overlong forms are accepted; a
// sequence cut off by the end keeps what was decoded before it.
std::string DecodeUtf8(std::string_view text) {
    std::string decoded;
    size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            decoded.push_back(static_cast<char>(lead));
            ++pos;
            continue;
        }
        size_t continuations;
        uint32_t codePoint;
        // The lead byte fixes how many continuation bytes follow and which of its bits begin the
        // code point. A lead from 0x80 to 0xBF, or above 0xF7, is not UTF-8.
        if (lead >= 0xC0 && lead <= 0xDF) {
            continuations = 1;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            continuations = 3;
            codePoint = lead & 0x07u;
        } else {
            return {};
        }
        for (size_t k = 1; k <= continuations; ++k) {
            // Reaching past the last byte means the input ended inside a sequence.
            if (pos + k >= text.size()) {
                return TextOf(decoded);
            }
            const auto next = static_cast<unsigned char>(text[pos + k]);
            if (next < 0x80 || next > 0xBF) {
                return {};
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 and is kept; anything above 0xFF cannot become one
        // byte.
        if (codePoint > 0xFF) {
            return {};
        }
        decoded.push_back(static_cast<char>(codePoint));
        pos += continuations + 1;
    }
    return TextOf(decoded);  // an overlong NUL ends the text
}

// Leading white space, an optional sign, decimal digits; values beyond the
// signed 32-bit range saturate at its ends.
int32_t DecimalValue(std::string_view text) {
    // FindNumberStart gives the index where the digits should begin and whether a minus sign was
    // seen.
    auto [pos, negative] = FindNumberStart(text);
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // The magnitude stops at 2^31, so it cannot overflow. A minus sign then gives exactly the
        // int32 minimum, and a plus is cut to the maximum: '99999999999' gives 2147483647, and
        // '-99999999999' gives -2147483648.
        magnitude = std::min(kLimit, magnitude * 10 + (text[pos] - '0'));
    }
    const int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<int32_t>(value);
}

size_t LineEnd(std::string_view content, size_t pos) {
    const size_t end = content.find_first_of("\r\n", pos);
    return end == std::string_view::npos ? content.size() : end;
}

// One pass over the content, one entry per non-blank line. Leading blanks are skipped; then a line
// starting with ';' is a comment, one with '[' is a group, and any other line is a key.
std::vector<PrefsReader::Entry> ParseEntries(std::string_view content) {
    using Kind = PrefsReader::EntryKind;
    std::vector<PrefsReader::Entry> entries;
    size_t pos = 0;
    while (pos < content.size()) {
        while (pos < content.size() && IsBlank(content[pos])) {
            ++pos;
        }
        if (pos == content.size()) {
            break;
        }
        const char first = content[pos];
        if (first == ';') {
            ++pos;
            // Only one space after ';' is dropped from the comment text.
            if (pos < content.size() && content[pos] == ' ') {
                ++pos;
            }
            const size_t end = LineEnd(content, pos);
            entries.push_back({Kind::Comment, TextOf(content.substr(pos, end - pos)), {}});
            pos = end;
        } else if (first == '[') {
            ++pos;
            size_t end = content.find_first_of("]\r\n", pos);
            end = end == std::string_view::npos ? content.size() : end;
            entries.push_back({Kind::Group, TextOf(content.substr(pos, end - pos)), {}});
            pos = LineEnd(content, end);  // whatever follows the "]" is ignored
        } else if (!IsLineEnd(first)) {
            // A key runs to '=' or to the line end, so a line without '=' is a key with an empty
            // value. '  Name = Value  ' gives key 'Name' and value 'Value  ', whose trailing
            // blanks ReadText removes.
            size_t keyEnd = content.find_first_of("=\r\n", pos);
            keyEnd = keyEnd == std::string_view::npos ? content.size() : keyEnd;
            PrefsReader::Entry entry{
                Kind::Key, WithoutTrailingBlanks(TextOf(content.substr(pos, keyEnd - pos))), {}};
            pos = keyEnd;
            if (pos < content.size() && content[pos] == '=') {
                ++pos;
                while (pos < content.size() && IsBlank(content[pos])) {
                    ++pos;
                }
                const size_t end = LineEnd(content, pos);
                entry.value = TextOf(content.substr(pos, end - pos));
                pos = end;
            }
            entries.push_back(std::move(entry));
        }
        // Runs of CR and LF, blank lines included, are consumed here so the next pass starts at
        // the beginning of a line.
        while (pos < content.size() && IsLineEnd(content[pos])) {
            ++pos;
        }
    }
    return entries;
}

// The whole content of the regular file at `path`, or nothing when it cannot
// be opened. The file is opened read-only: it is never created or changed.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    // OpenRegular gives null for anything but a regular file outside /proc and /sys.
    std::unique_ptr<NativeFile> file = NativeFile::OpenRegular(path);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string content;
    try {
        // A Size of -1 becomes 0 and so gives empty content. Read never goes past the size stated
        // at opening, so the loop stops there even if the file grew.
        content.resize(static_cast<size_t>(std::max<int64_t>(file->Size(), 0)));
        size_t filled = 0;
        while (filled < content.size()) {
            const size_t count = file->Read(content.data() + filled, content.size() - filled);
            if (count == 0) {
                break;  // the file shrank or a read failed: keep what arrived
            }
            filled += count;
        }
        content.resize(filled);
    } catch (const std::exception&) {
        // No memory for the content (bad_alloc or length_error): no entries.
        content.clear();
    }
    return content;
}

}  // namespace

int32_t PrefsReader::OpenPrefs(const std::string& path) {
    // Reopening drops every earlier entry and selection.
    ClosePrefs();
    // open_ is set even when reading fails. With no entries, an empty group name still selects,
    // and every lookup returns its default.
    open_ = true;
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        return 0;
    }
    std::string_view text = *content;
    // Only the mark makes the file UTF-8; without it the bytes are taken as 8-bit text.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        utf8_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    entries_ = ParseEntries(text);
    return 1;
}

int32_t PrefsReader::SelectGroup(std::string_view group) {
    if (!open_) {
        return 0;
    }
    // An empty name goes back to the keys above the first group header.
    if (group.empty()) {
        currentGroup_.reset();
        failedGroup_.reset();
        return 1;
    }
    const std::string name = utf8_ ? EncodeUtf8(group) : std::string(group);
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The first group whose name matches, ignoring ASCII case, is taken.
        if (entries_[i].kind == EntryKind::Group && SameIgnoringAsciiCase(entries_[i].name, name)) {
            currentGroup_ = i;
            failedGroup_.reset();
            return 1;
        }
    }
    // Every lookup fails until a later selection succeeds.
    failedGroup_ = std::string(group);
    return 0;
}

const std::string* PrefsReader::FindRawValue(std::string_view key) const {
    // After a failed SelectGroup every key misses, so reads return their defaults rather than
    // values from the group selected before.
    if (!open_ || failedGroup_) {
        return nullptr;
    }
    const std::string name = utf8_ ? EncodeUtf8(key) : std::string(key);
    // With no group selected the scan starts at the first entry, so it sees only keys above the
    // first group header.
    for (size_t i = currentGroup_ ? *currentGroup_ + 1 : 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.kind == EntryKind::Group) {
            break;
        }
        // Of duplicate keys, the first one in the group is used.
        if (entry.kind == EntryKind::Key && SameIgnoringAsciiCase(entry.name, name)) {
            return &entry.value;
        }
    }
    return nullptr;
}

std::string PrefsReader::ReadText(std::string_view key, std::string_view defaultValue) {
    const std::string* raw = FindRawValue(key);
    if (raw == nullptr) {
        return std::string(defaultValue);
    }
    // Decoding comes before trimming. A value that is not UTF-8 for code points up to U+00FF reads
    // as empty text, not as the default.
    return WithoutTrailingBlanks(utf8_ ? DecodeUtf8(*raw) : *raw);
}

int32_t PrefsReader::ReadInteger(std::string_view key, int32_t defaultValue) {
    const std::string* raw = FindRawValue(key);
    // A key that is present but holds no digits, such as 'abc', reads as 0, not as the default.
    return raw != nullptr ? DecimalValue(*raw) : defaultValue;
}

void PrefsReader::ClosePrefs() {
    open_ = false;
    utf8_ = false;
    entries_.clear();
    currentGroup_.reset();
    failedGroup_.reset();
}

}  // namespace lw
