// The settings lines of any source file, compared with a reading of the same
// bytes through an independent line split: for each key, the last line whose
// text before the first "=" is the key (spaces around it ignored) gives the
// text between the first and second "=", spaces around it removed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "settings/source_settings.h"

namespace {

std::string_view WithoutSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string_view> LastValue(const std::vector<lw::fuzz::SplitLine>& lines,
                                          std::string_view key) {
    std::optional<std::string_view> value;
    for (const lw::fuzz::SplitLine& line : lines) {
        const size_t equals = line.text.find('=');
        if (WithoutSpaces(line.text.substr(0, equals)) != key) {
            continue;
        }
        if (equals == std::string_view::npos) {
            value = std::string_view();
            continue;
        }
        const std::string_view rest = line.text.substr(equals + 1);
        value = WithoutSpaces(rest.substr(0, rest.find('=')));
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<lw::fuzz::SplitLine> lines = lw::fuzz::SplitLines(bytes);

    // Values the file replaces only when it has the setting.
    constexpr std::string_view kUnset = "unset";
    lw::SourceSettings settings{std::string(kUnset), std::string(kUnset)};
    lw::ReadSourceSettings(lw::fuzz::ScratchFile::Write(bytes), settings);

    lw::fuzz::Check(settings.Markers == LastValue(lines, "; Markers").value_or(kUnset),
                    "Markers comes from the last markers line");
    lw::fuzz::Check(
        settings.EnableBuildCount == LastValue(lines, "; EnableBuildCount").value_or(kUnset),
        "EnableBuildCount comes from the last build count line");
    return 0;
}
