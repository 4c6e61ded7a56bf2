// Reads an INI-style preferences file ([Group], Key = Value, ; comments) and
// answers lookups with defaults. The file is only read, never written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class PrefsReader {
  public:
    PrefsReader() = default;
    PrefsReader(const PrefsReader&) = delete;
    PrefsReader& operator=(const PrefsReader&) = delete;

    // Non-zero when the file was opened and read; closes any file open before.
    int32_t OpenPrefs(const std::string& path);
    // 1 when the group was found or the name is empty, else 0.
    int32_t SelectGroup(std::string_view group);
    std::string ReadText(std::string_view key, std::string_view defaultValue);
    int32_t ReadInteger(std::string_view key, int32_t defaultValue);
    void ClosePrefs();

    enum class EntryKind { Group, Comment, Key };
    struct Entry {
        EntryKind kind;
        std::string name;  // group name, comment text or key
        std::string value;
    };

  private:
    const std::string* FindRawValue(std::string_view key) const;

    bool open_ = false;
    bool utf8_ = false;  // the file began with the UTF-8 byte-order mark
    std::vector<Entry> entries_;
    std::optional<size_t> currentGroup_;  // index into entries_; none before the first group
    std::optional<std::string> failedGroup_;
};

}  // namespace lw
