/*
 * Exercises a handle-based line reader. ReadFile opens a path and gives a nonzero handle, ReadLine
 * delivers lines without their terminators, AtEnd turns nonzero once all lines are out, and
 * FileLength reports the whole file size. CloseReader or CloseAllReaders releases handles. Tables
 * cover every terminator, also where it straddles a read block, and other tests cover unknown
 * handles, refused paths with the reasons WhyFileCannotBeRead gives, and PathSize, whose sign
 * tells files, directories and missing paths apart.
 */
#include "support/line_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/portable_process.h"
#include "support/temp_folder.h"
#ifdef _WIN32
#include "support/windows/system_error_text.h"
#endif

namespace lw {
namespace {

using testing_support::TempFolder;

// AtEnd is checked before every read, so an empty file yields no lines at all.
std::vector<std::string> ReadAllLines(ReaderHandle handle) {
    std::vector<std::string> lines;
    while (AtEnd(handle) == 0) {
        lines.push_back(ReadLine(handle));
    }
    return lines;
}

// EXPECT rather than ASSERT because ASSERT cannot return from a function with a value. The reader
// is closed before the temporary folder is removed on scope exit.
std::vector<std::string> LinesOfFile(const std::string& bytes) {
    const TempFolder folder;
    const ReaderHandle handle = ReadFile(folder.Write("source.pb", bytes));
    EXPECT_NE(handle, 0);
    std::vector<std::string> lines = ReadAllLines(handle);
    CloseReader(handle);
    return lines;
}

TEST(LineReader, EndsLinesAtEveryTerminator) {
    // 4095 bytes put the next byte at index 4095, the last of a 4096-byte block, so the terminator
    // that follows falls across the buffer refill.
    const std::string block(4095, 'x');  // the next byte is the last of a block
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR, LF, CR LF and NUL each end one line, while LF CR counts as two endings. In CR CR LF the
    // first CR ends "a" and the CR LF ends an empty line. A final terminator adds no empty line,
    // so "\r\n" alone gives one empty line. Leading and high bytes are kept as they are.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF after each line", "a\r\nb\r\n", {"a", "b"}},
        {"no final terminator", "a\r\nb", {"a", "b"}},
        {"LF only", "a\nb\n", {"a", "b"}},
        {"lone CR then LF", "a\rb\nc", {"a", "b", "c"}},
        {"LF CR is two terminators", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"only CR LF", "\r\n", {""}},
        {"NUL", std::string("ab\0cd", 5), {"ab", "cd"}},
        {"NUL then LF", std::string("a\0\nb", 4), {"a", "", "b"}},
        {"CR as the last byte", "a\r", {"a"}},
        {"only LF", "\n", {""}},
        {"blank lines", "\n\n\n", {"", "", ""}},
        {"byte-order mark kept",
         "\xef\xbb\xbf"
         "a\n",
         {"\xef\xbb\xbf"
          "a"}},
        {"high bytes kept", "\x80\xff\x7f\x01\n", {"\x80\xff\x7f\x01"}},
        {"CR LF across blocks", block + "\r\nb", {block, "b"}},
        {"CR across blocks, then a byte", block + "\rb\n", {block, "b"}},
        {"CR across blocks, then CR", block + "\r\rb", {block, "", "b"}},
        {"CR at a block's end, file ends", block + "\r", {block}},
        {"LF as the first byte of a block", block + "x\ny", {block + "x", "y"}},
        {"NUL as the last byte of a block", block + std::string(1, '\0') + "b", {block, "b"}},
        {"10,000-byte line", std::string(10000, 'q') + "\n", {std::string(10000, 'q')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOfFile(c.bytes), c.lines);
    }
}

// The 10 MiB line is far larger than any block, and the 0xFF in its middle must not end it.
TEST(LineReader, DeliversATenMegabyteLineWhole) {
    std::string bytes(10 * 1024 * 1024, 'z');
    bytes[5 * 1024 * 1024] = '\xff';
    const std::vector<std::string> lines = LinesOfFile(bytes + "\r\nend");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], bytes);
    EXPECT_EQ(lines[1], "end");
}

// The size stays 13 however far reading has gone, even after the end, and drops to -1 once the
// handle is closed.
TEST(LineReader, FileLengthIsTheWholeFileAtAnyTime) {
    const TempFolder folder;
    const ReaderHandle handle = ReadFile(folder.Write("f.pb", "one\ntwo\nthree"));
    ASSERT_NE(handle, 0);
    EXPECT_EQ(FileLength(handle), 13);
    EXPECT_EQ(ReadLine(handle), "one");
    EXPECT_EQ(FileLength(handle), 13);
    EXPECT_EQ(ReadLine(handle), "two");  // asking the length did not move the position
    ReadAllLines(handle);
    EXPECT_EQ(FileLength(handle), 13);
    CloseReader(handle);
    EXPECT_EQ(FileLength(handle), -1);
}

// Each handle keeps its own position, and closing one leaves the other reading. After "a2" only
// the final LF is left, which adds no line, so AtEnd is already nonzero.
TEST(LineReader, ReadersAreIndependent) {
    const TempFolder folder;
    const ReaderHandle first = ReadFile(folder.Write("a.pb", "a1\na2\n"));
    const ReaderHandle second = ReadFile(folder.Write("b.pb", "b1\nb2\n"));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadLine(first), "a1");
    EXPECT_EQ(ReadLine(second), "b1");
    CloseReader(second);
    EXPECT_EQ(ReadLine(first), "a2");
    EXPECT_NE(AtEnd(first), 0);
    CloseReader(first);
}

// Zero, negative and closed handles give AtEnd nonzero, so read loops stop. ReadLine gives empty,
// FileLength gives -1, and CloseReader does nothing.
TEST(LineReader, UnknownHandlesAreHarmless) {
    const TempFolder folder;
    const ReaderHandle closed = ReadFile(folder.Write("f.pb", "text\n"));
    ASSERT_NE(closed, 0);
    CloseReader(closed);
    for (const ReaderHandle handle : {ReaderHandle{0}, ReaderHandle{-5}, closed}) {
        SCOPED_TRACE(handle);
        EXPECT_NE(AtEnd(handle), 0);
        EXPECT_EQ(ReadLine(handle), "");
        EXPECT_EQ(FileLength(handle), -1);
        CloseReader(handle);
    }
    // A new reader never takes the handle of a closed one.
    const ReaderHandle reopened = ReadFile((folder.Path() / "f.pb").string());
    // Handles are not reused, so a stale handle cannot reach a newer file.
    EXPECT_NE(reopened, closed);
    CloseReader(reopened);
}

// Every handle still open is released without being named.
TEST(LineReader, CloseAllReadersClosesEveryReader) {
    const TempFolder folder;
    const ReaderHandle first = ReadFile(folder.Write("a.pb", "a"));
    const ReaderHandle second = ReadFile(folder.Write("b.pb", "b"));
    CloseAllReaders();
    EXPECT_EQ(FileLength(first), -1);
    EXPECT_EQ(FileLength(second), -1);
}

// Each path that is no readable regular file, or is malformed or too long, makes ReadFile give 0.
TEST(LineReader, RefusesWhatIsNotAReadableFile) {
    const TempFolder folder;
    const std::string pipeOrDevice = test::PathOfAPipeOrDevice(folder.Path());
    const std::string file = folder.Write("f.pb", "x");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"empty path", ""},
        {"missing file", (folder.Path() / "missing.pb").string()},
        {"directory", folder.Path().string()},
        {"pipe without a writer, or a device", pipeOrDevice},
        {"5,000-character path", "/" + std::string(4999, 'p')},
        {"path with a NUL", file + std::string(1, '\0') + "more"},
        {"file used as a folder", file + "/inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadFile(c.path), 0);
    }
    // The refused open must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing.pb"));  // nothing created
}

// WhyFileCannotBeRead gives an empty reason only for a readable file, and in every case its
// verdict agrees with ReadFile's.
TEST(LineReader, SaysWhyAFileCannotBeRead) {
    const TempFolder folder;
    const std::string file = folder.Write("f.pb", "x");
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {"", "no file was named"},
        {folder.Path().string(), "it is a folder"},
        {test::PathOfAPipeOrDevice(folder.Path()), "it is not a regular file"},
#ifdef _WIN32
        // The system's words, in its own language (and Wine's differ from
        // Windows'): "The system cannot find the file specified".
        {(folder.Path() / "missing.pb").string(), SystemErrorText(ERROR_FILE_NOT_FOUND)},
        {file + "/inner", SystemErrorText(ERROR_PATH_NOT_FOUND)},
#else
        {(folder.Path() / "missing.pb").string(), "No such file or directory"},
        {file + "/inner", "Not a directory"},
#endif
        {file, ""},
    };
    // The loop opens the readable file without keeping its handle, so CloseAllReaders afterwards
    // releases it.
    for (const Case& c : cases) {
        EXPECT_EQ(WhyFileCannotBeRead(c.path), c.why) << c.path;
        EXPECT_EQ(ReadFile(c.path) != 0, c.why.empty()) << c.path;
    }
    CloseAllReaders();
}

#ifdef _WIN32
// The system's words without the full stop and line end that close them, and
// the number for a code the system has no words for.
TEST(SystemErrorText, GivesTheWordsAloneOrTheNumber) {
    // The words may be in any language, so only their ending is checked: no full stop, space, CR
    // or LF.
    const std::string words = SystemErrorText(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(std::string(". \r\n").find(words.back()), std::string::npos) << words;
    // A code with no system message falls back to its decimal number.
    EXPECT_EQ(SystemErrorText(0x2FFFFFFF), "error 805306367");
}
#endif

// A read-only file both shows that read access is enough and, with the stamp compared before and
// after, that reading writes nothing.
TEST(LineReader, LeavesTheFileUnchanged) {
    const TempFolder folder;
    const std::string path = folder.Write("f.pb", "a\r\nb");
    test::MakeReadOnly(path);  // read permission is all it needs
    const test::FileStamp before = test::StampOf(path);
    const ReaderHandle handle = ReadFile(path);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(ReadAllLines(handle), (std::vector<std::string>{"a", "b"}));
    CloseReader(handle);
    EXPECT_TRUE(test::StampOf(path) == before);
}

// PathSize gives the size for a file, -1 where nothing is found and -2 for a directory, root or
// drive; a trailing slash after a file still gives its size. The Windows wildcard is not expanded.
TEST(PathSize, TellsFilesDirectoriesAndNothingApart) {
    const TempFolder folder;
    const std::string dir = folder.Path().string();
    const std::string file = folder.Write("f.pb", "12345");
    const std::string empty = folder.Write("empty.pb", "");
    struct Case {
        const char* name;
        std::string path;
        int64_t expected;
    };
    const Case cases[] = {
        {"empty path", "", -1},
        {"missing file", dir + "/missing.pb", -1},
        {"file", file, 5},
        {"empty file", empty, 0},
        {"file with a trailing slash", file + "/", 5},
        {"directory", dir, -2},
        {"directory with trailing slashes", dir + "///", -2},
#ifdef _WIN32
        {"drive", "C:", -2},
        {"drive with a backslash", "C:\\", -2},
        {"directory with trailing backslashes", dir + "\\\\", -2},
        {"wildcard that would match a file", dir + "\\*.pb", -1},
#else
        {"root", "/", -2},
        {"only slashes", "///", -2},
#endif
        {"5,000-character path", "/" + std::string(4999, 'p'), -1},
        {"long path below an existing folder", dir + "/" + std::string(300, 'q'), -1},
        {"path with a NUL", dir + std::string(1, '\0') + "x", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathSize(c.path), c.expected);
    }
}

// Sizes beyond 4 GiB survive in both the path query and an open reader.
TEST(PathSize, ReportsFilesLargerThanFourGibibytes) {
    const TempFolder folder;
    const std::string path = folder.Write("large.pb", "");
    // 5 GiB plus 3, which is 5368709123 bytes, past what 32 bits hold.
    constexpr int64_t kSize = (int64_t{5} << 30) + 3;
    std::error_code error;
    std::filesystem::resize_file(path, kSize, error);
    // Skips on file systems that cannot make the sparse file.
    if (error) {
        GTEST_SKIP() << "no sparse 5 GiB file possible here";
    }
    EXPECT_EQ(PathSize(path), kSize);
    const ReaderHandle handle = ReadFile(path);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(FileLength(handle), kSize);
    CloseReader(handle);
}

}  // namespace
}  // namespace lw
