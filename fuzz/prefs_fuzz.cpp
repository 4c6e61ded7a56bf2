// The preferences reader and the editor preferences on any file. Lookups use
// the group and key names that the file itself spells (and the editor's own),
// and must agree with each other: a key is found by ReadText exactly when it
// is found by ReadInteger, a failed group hides every key, letter case of A to
// Z does not matter, and LF or CR LF line ends read alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "settings/editor_prefs.h"
#include "support/prefs_reader.h"

namespace {

using lw::fuzz::Check;

constexpr size_t kMostGroups = 4;
constexpr size_t kMostKeys = 16;

std::string SwappedAsciiCase(std::string_view text) {
    std::string swapped(text);
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return swapped;
}

bool HasTrailingBlank(std::string_view text) {
    return !text.empty() && (text.back() == ' ' || text.back() == '\t');
}

// Group and key names as the lines of `bytes` spell them, a few of each.
void NamesIn(std::string_view bytes, std::vector<std::string>& groups,
             std::vector<std::string>& keys) {
    for (const lw::fuzz::SplitLine& line : lw::fuzz::SplitLines(bytes)) {
        const size_t first = line.text.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        const std::string_view text = line.text.substr(first);
        if (text.front() == '[' && groups.size() < kMostGroups) {
            groups.emplace_back(text.substr(1, text.find(']') - 1));
        } else if (text.front() != ';' && keys.size() < kMostKeys) {
            std::string_view key = text.substr(0, text.find('='));
            while (HasTrailingBlank(key)) {
                key.remove_suffix(1);
            }
            keys.emplace_back(key);
        }
    }
}

// The answers of every key's lookups after selecting `group`, checking on the
// way that they agree with each other.
std::vector<std::string> LookupsIn(lw::PrefsReader& reader, const std::string& group,
                                   const std::vector<std::string>& keys) {
    const int32_t selected = reader.SelectGroup(group);
    Check(selected == 0 || selected == 1, "SelectGroup gives 0 or 1");
    Check(!group.empty() || selected == 1, "the empty group is always selected");
    std::vector<std::string> answers = {std::to_string(selected)};
    for (const std::string& key : keys) {
        const std::string text = reader.ReadText(key, "\x01");
        const bool foundText = text != "\x01" || reader.ReadText(key, "\x02") != "\x02";
        const int32_t integer = reader.ReadInteger(key, 1);
        const bool foundInteger = integer != 1 || reader.ReadInteger(key, 2) != 2;
        Check(foundText == foundInteger, "ReadText and ReadInteger find the same keys");
        Check(selected == 1 || !foundText, "a failed group hides every key");
        Check(!foundText || (!HasTrailingBlank(text) && text.find('\0') == std::string::npos),
              "a value has no trailing blank and no NUL");
        Check(reader.ReadText(SwappedAsciiCase(key), "\x01") == text,
              "the case of a key's letters does not matter");
        answers.push_back(text);
        answers.push_back(std::to_string(integer));
    }
    return answers;
}

// Every lookup's answer, group by group.
std::vector<std::string> Answers(const std::string& path, const std::vector<std::string>& groups,
                                 const std::vector<std::string>& keys) {
    lw::PrefsReader reader;
    Check(reader.OpenPrefs(path) != 0, "a regular file opens");
    std::vector<std::string> answers;
    for (const std::string& group : groups) {
        const std::vector<std::string> inGroup = LookupsIn(reader, group, keys);
        Check(LookupsIn(reader, SwappedAsciiCase(group), keys) == inGroup,
              "the case of a group's letters does not matter");
        answers.insert(answers.end(), inGroup.begin(), inGroup.end());
    }
    reader.ClosePrefs();
    Check(reader.SelectGroup("") == 0 && reader.ReadText(keys.front(), "\x03") == "\x03",
          "a closed reader gives defaults");
    return answers;
}

std::string WithCrLf(std::string_view bytes) {
    std::string converted;
    for (const char c : bytes) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> groups = {"", "Global", "Editor"};
    std::vector<std::string> keys = {"TabLength", "EditorFontStyle"};
    NamesIn(bytes, groups, keys);

    const std::string& path = lw::fuzz::ScratchFile::Write(bytes);
    const std::vector<std::string> answers = Answers(path, groups, keys);

    lw::EditorPrefs prefs;
    lw::LoadEditorPrefs(path, prefs);
    Check(!HasTrailingBlank(prefs.CurrentLanguage) && !HasTrailingBlank(prefs.EditorFontName),
          "texts from the editor preferences have no trailing blank");

    lw::fuzz::ScratchFile::Write(WithCrLf(bytes));
    Check(Answers(path, groups, keys) == answers, "LF and CR LF line ends read alike");
    return 0;
}
