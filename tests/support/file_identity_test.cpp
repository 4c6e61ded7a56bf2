// Paths as the user writes them: non-ASCII names, and one file under several
// spellings.
#include "support/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/line_reader.h"
#include "support/temp_folder.h"

namespace lw {
namespace {

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathOfUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Paths are UTF-8 inside the program on every platform.
TEST(Paths, AFileUnderANonAsciiFolderOpens) {
    const testing_support::TempFolder folder;
    const std::string path =
        Utf8Of(folder.Path()) + "/Gr\xC3\xBC\xC3\x9F\x65 \xE4\xB8\xAD/demo.pb";
    std::filesystem::create_directory(PathOfUtf8(path).parent_path());
    std::ofstream(PathOfUtf8(path), std::ios::binary) << "If a\n";
    const ReaderHandle handle = ReadFile(path);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(ReadLine(handle), "If a");
    EXPECT_EQ(FileLength(handle), 5);
    CloseReader(handle);
    EXPECT_EQ(PathSize(path), 5);
}

TEST(NamesSameFile, FollowsEverySpellingOfOneFile) {
    const testing_support::TempFolder folder;
    const std::string file = folder.Write("a.pb", "x");
    const std::string other = folder.Write("b.pb", "x");
    const std::string dir = folder.Path().string();
    struct Case {
        std::string first, second;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, dir + "/./a.pb", true},
#ifdef _WIN32
        // Windows takes ".." off the name before it looks for any folder, so
        // this opens a.pb although there is no folder "sub".
        {file, dir + "/sub/../a.pb", true},
#else
        {file, dir + "/sub/../a.pb", false},  // no folder "sub": names nothing
#endif
        {file, other, false},
        {file, dir + "/missing.pb", false},
        {file, "", false},
#ifdef _WIN32
        {file, dir + "\\A.PB", true},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesSameFile(c.first, c.second), c.same) << c.first << " / " << c.second;
    }
}

}  // namespace
}  // namespace lw
