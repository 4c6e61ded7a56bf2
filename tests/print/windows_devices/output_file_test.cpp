// Where the printer's driver writes a job that prints into a file: a new
// temporary file beside the target that replaces it only once the job has
// ended well; a copy for a device or standard output; nothing for a target
// that no finished job could ever replace.
#include "print/windows_devices/output_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace lw::windows_devices {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using testing_support::TempFolder;

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path PathOfUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What the driver does: writes the document into the file it was given.
void WriteDocument(const std::wstring& path, const std::string& bytes) {
    std::ofstream(fs::path(path), std::ios::binary) << bytes;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(Utf8Of(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFileTest : public ::testing::Test {
  protected:
    std::string Target(const std::string& name) const {
        return Utf8Of(folder.Path() / PathOfUtf8(name));
    }

    TempFolder folder;
};

TEST_F(OutputFileTest, AFinishedJobReplacesTheTargetWhole) {
    // A non-ASCII name, and an older file longer than the new document.
    const std::string target = Target("Gr\xC3\xBC\xC3\x9F\x65.ps");
    std::ofstream(PathOfUtf8(target), std::ios::binary) << std::string(5000, 'o');
    OutputFile output(target);

    const std::optional<std::wstring> driverPath = output.BeginJob();
    ASSERT_TRUE(driverPath);
    // A new, empty file beside the target, so that it can be renamed over it.
    EXPECT_EQ(fs::path(*driverPath).parent_path(), folder.Path());
    EXPECT_THAT(Utf8Of(fs::path(*driverPath).filename()), EndsWith(".part"));
    EXPECT_EQ(fs::file_size(fs::path(*driverPath)), 0u);
    EXPECT_EQ(ReadAll(PathOfUtf8(target)), std::string(5000, 'o'));  // untouched meanwhile

    WriteDocument(*driverPath, "%!PS new");
    EXPECT_TRUE(output.EndJob());
    EXPECT_EQ(ReadAll(PathOfUtf8(target)), "%!PS new");
    EXPECT_THAT(Entries(folder.Path()), ElementsAre("Gr\xC3\xBC\xC3\x9F\x65.ps"));
}

// An empty file means the driver wrote elsewhere (or nothing): the older file
// stays, and nothing of the job is left.
TEST_F(OutputFileTest, AJobWhoseDriverWroteNothingReplacesNothing) {
    const std::string target = Target("listing.ps");
    std::ofstream(PathOfUtf8(target), std::ios::binary) << "older";
    OutputFile output(target);
    ASSERT_TRUE(output.BeginJob());
    EXPECT_FALSE(output.EndJob());
    EXPECT_EQ(ReadAll(PathOfUtf8(target)), "older");
    EXPECT_THAT(Entries(folder.Path()), ElementsAre("listing.ps"));
}

// A target another program holds open without sharing it (a viewer showing
// the older document) cannot be replaced: the job fails and leaves nothing.
TEST_F(OutputFileTest, ATargetHeldOpenElsewhereStaysAndTheJobLeavesNothing) {
    const std::string target = Target("listing.ps");
    std::ofstream(PathOfUtf8(target), std::ios::binary) << "older";
    const HANDLE held = CreateFileW(PathOfUtf8(target).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    OutputFile output(target);
    const std::optional<std::wstring> driverPath = output.BeginJob();
    if (driverPath) {
        WriteDocument(*driverPath, "newer");
    }
    const bool delivered = output.EndJob();
    CloseHandle(held);

    ASSERT_TRUE(driverPath);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(ReadAll(PathOfUtf8(target)), "older");
    EXPECT_THAT(Entries(folder.Path()), ElementsAre("listing.ps"));
}

TEST_F(OutputFileTest, AnAbandonedOrForgottenJobLeavesNothing) {
    const std::string target = Target("listing.ps");
    {
        OutputFile output(target);
        const std::optional<std::wstring> driverPath = output.BeginJob();
        ASSERT_TRUE(driverPath);
        WriteDocument(*driverPath, "half a document");
        output.AbandonJob();
        EXPECT_THAT(Entries(folder.Path()), IsEmpty());
        EXPECT_FALSE(output.EndJob()) << "an abandoned job cannot be delivered";

        WriteDocument(*output.BeginJob(), "half a document");
    }  // never ended
    EXPECT_THAT(Entries(folder.Path()), IsEmpty());
}

// Wine's driver does not cut an existing file short, so each job is written
// into a file of its own that did not exist before.
TEST_F(OutputFileTest, EveryJobIsWrittenIntoANewFile) {
    const std::string target = Target("listing.ps");
    OutputFile output(target);
    const std::optional<std::wstring> first = output.BeginJob();
    ASSERT_TRUE(first);
    // Someone else's file under the name the next job would take first.
    const fs::path next = fs::path(*first).parent_path() /
                          (L"listing.ps." + std::to_wstring(GetCurrentProcessId()) + L"-1.part");
    std::ofstream(next, std::ios::binary) << "not ours";

    const std::optional<std::wstring> second = output.BeginJob();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_NE(fs::path(*second), next);
    EXPECT_FALSE(fs::exists(fs::path(*first))) << "the first job is given up";
    EXPECT_EQ(ReadAll(next), "not ours");
    EXPECT_EQ(fs::file_size(fs::path(*second)), 0u);
    WriteDocument(*second, "second");
    EXPECT_TRUE(output.EndJob());
    EXPECT_EQ(ReadAll(PathOfUtf8(target)), "second");
}

// The spooler does not share the program's current folder.
TEST_F(OutputFileTest, ARelativeTargetIsGivenToTheDriverAsAFullPath) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    OutputFile output("listing.ps");
    const std::optional<std::wstring> driverPath = output.BeginJob();
    fs::current_path(before);
    ASSERT_TRUE(driverPath);
    EXPECT_TRUE(fs::path(*driverPath).is_absolute());
    EXPECT_EQ(fs::path(*driverPath).parent_path(), folder.Path());
    WriteDocument(*driverPath, "doc");
    EXPECT_TRUE(output.EndJob());
    EXPECT_EQ(ReadAll(folder.Path() / "listing.ps"), "doc");
}

// A job that could never be finished does not begin, and creates nothing.
TEST_F(OutputFileTest, ATargetNoFinishedJobCouldReplaceIsRefused) {
    fs::create_directory(folder.Path() / "sub");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"no path", ""},
        {"a folder", Target("sub")},
        {"a folder, written with a closing backslash", Target("sub") + "\\"},
        {"in a folder that does not exist", Target("missing\\listing.ps")},
        {"a stream of a file", Target("listing.ps:stream")},
        {"a wildcard", Target("listing?.ps")},
        {"a pipe sign", Target("a|b.ps")},
        {"a quote", Target("a\"b.ps")},
        {"a control character", Target("a\tb.ps")},
        {"a name of 256 characters", Target(std::string(253, 'n') + ".ps")},
        {"a path of 260 characters",
         Target(std::string(260 - Utf8Of(folder.Path()).size() - 4, 'p') + ".ps")},
    };
    for (const auto& c : cases) {
        OutputFile output(c.path);
        EXPECT_FALSE(output.BeginJob()) << c.name;
        EXPECT_FALSE(output.EndJob()) << c.name;
    }
    EXPECT_THAT(Entries(folder.Path()), ElementsAre("sub"));
    EXPECT_THAT(Entries(folder.Path() / "sub"), IsEmpty());
}

// A long name is cut in the temporary file's own name, so that it stays
// within the limit of a plain path as the target does.
TEST_F(OutputFileTest, APathJustWithinTheLimitIsReplaced) {
    const std::string name = std::string(259 - Utf8Of(folder.Path()).size() - 4, 'n') + ".ps";
    ASSERT_EQ(Target(name).size(), 259u);
    OutputFile output(Target(name));
    const std::optional<std::wstring> driverPath = output.BeginJob();
    ASSERT_TRUE(driverPath);
    WriteDocument(*driverPath, "doc");
    EXPECT_TRUE(output.EndJob());
    EXPECT_THAT(Entries(folder.Path()), ElementsAre(name));
}

// A device would be destroyed by replacing it: the finished document is
// copied into it, from a temporary file of the system's temporary folder.
TEST_F(OutputFileTest, ADeviceGetsTheFinishedDocumentCopiedIn) {
    for (const std::string device : {"NUL", "nul", "\\\\.\\NUL"}) {
        OutputFile output(device);
        const std::optional<std::wstring> driverPath = output.BeginJob();
        ASSERT_TRUE(driverPath) << device;
        EXPECT_EQ(fs::path(*driverPath).parent_path(), fs::temp_directory_path().parent_path());
        WriteDocument(*driverPath, std::string(200000, 'd'));  // more than one block
        EXPECT_TRUE(output.EndJob()) << device;
        EXPECT_FALSE(fs::exists(fs::path(*driverPath))) << device;
    }
}

// Standard output cannot be replaced either: the document is copied into it,
// whole, and without standard output the job cannot begin.
TEST_F(OutputFileTest, StandardOutputGetsTheFinishedDocumentCopiedIn) {
    const fs::path received = folder.Path() / "received";
    const HANDLE file = CreateFileW(received.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const HANDLE standardOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    std::string document;
    for (int i = 0; i < 20000; ++i) {
        document += "line " + std::to_string(i) + "\n";
    }

    SetStdHandle(STD_OUTPUT_HANDLE, file);
    OutputFile output("-");
    const std::optional<std::wstring> driverPath = output.BeginJob();
    if (driverPath) {
        WriteDocument(*driverPath, document);
    }
    const bool delivered = output.EndJob();
    SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
    OutputFile withoutStandardOutput("-");
    const bool begun = withoutStandardOutput.BeginJob().has_value();
    SetStdHandle(STD_OUTPUT_HANDLE, standardOutput);
    CloseHandle(file);

    ASSERT_TRUE(driverPath);
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(fs::exists(fs::path(*driverPath)));
    EXPECT_EQ(ReadAll(received), document);
    EXPECT_FALSE(begun);
}

}  // namespace
}  // namespace lw::windows_devices
