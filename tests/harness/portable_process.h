// Environment variables and private temporary folders for tests, the same on
// Linux and on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#endif

namespace lw::test {

// Sets the variable, or removes it when there is no value; an empty value is
// a value.
inline void SetVariable(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
    SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
#else
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
#endif
}

inline std::optional<std::string> VariableValue(const char* name) {
#ifdef _WIN32
    const DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
    if (needed == 0) {
        return std::nullopt;
    }
    std::string value(needed, '\0');
    value.resize(GetEnvironmentVariableA(name, value.data(), needed));
    return value;
#else
    const char* value = getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
#endif
}

// A new, empty folder of the caller's own under the system's temporary folder,
// its name beginning with `prefix`.
inline std::filesystem::path MakePrivateFolder(const std::string& prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            return candidate;
        }
        if (error) {
            throw std::filesystem::filesystem_error("cannot make a temporary folder", candidate,
                                                    error);
        }
    }
}

// A path in `folder` that names no regular file but something a reader would
// wait on for ever: a FIFO without a writer, or on Windows the NUL device.
inline std::string PathOfAPipeOrDevice(const std::filesystem::path& folder) {
#ifdef _WIN32
    (void)folder;
    return "NUL";
#else
    const std::string fifo = (folder / "fifo").string();
    mkfifo(fifo.c_str(), 0600);
    return fifo;
#endif
}

// What tells whether a file was touched: its size and modification time.
struct FileStamp {
    std::uintmax_t size;
    std::filesystem::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
};

inline FileStamp StampOf(const std::filesystem::path& path) {
    return {std::filesystem::file_size(path), std::filesystem::last_write_time(path)};
}

inline void MakeReadOnly(const std::filesystem::path& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
}

}  // namespace lw::test
