// A job into a file appears whole or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One "page N" line per page, with NextPage only between pages, so 2 yields exactly two pages.
void DrawPages(PrintSurface& surface, int pages) {
    surface.UseFont(surface.MakeFont("Courier", 0, 0));
    for (int page = 1; page <= pages; ++page) {
        surface.DrawTextAt(0, 0, "page " + std::to_string(page), std::nullopt);
        if (page < pages) {
            surface.NextPage();
        }
    }
}

TEST_F(FileJobTest, AFinishedJobReplacesAnOlderFile) {
    // This is not a PDF, so a Pages count of 2 afterwards can only come from the new job, and the
    // single entry shows that no temporary file was left.
    WriteWholeFile(Pdf(), "an older listing");
    auto surface = Begin();
    DrawPages(*surface, 2);
    Finish(*surface);
    EXPECT_THAT(folder.Entries(), ElementsAre("listing.pdf"));
    EXPECT_EQ(PdfInfoValue(Pdf(), "Pages"), "2");
}

TEST_F(FileJobTest, AJobInAFolderThatDoesNotExistOrOverAFolderOrUnderAnImpossibleNameCannotBegin) {
    // A directory named listing.pdf makes the second path a folder; 256 bytes exceed the 255-byte
    // name limit of common Linux file systems and 100000 exceed PATH_MAX. Each path must fail at
    // StartPrinting, returning 0, even though DefaultPrinter succeeds, and only the directory
    // remains.
    ASSERT_EQ(mkdir(folder.File("listing.pdf").c_str(), 0755), 0);
    for (const std::string& path :
         {folder.File("missing/listing.pdf"), folder.File("listing.pdf"),
          folder.File(std::string(256, 'n')), folder.File(std::string(100000, 'p'))}) {
        auto surface = CreatePlatformSurface({path, ""});
        ASSERT_NE(surface->DefaultPrinter(), 0);
        EXPECT_EQ(surface->StartPrinting("demo"), 0) << path;
    }
    EXPECT_THAT(folder.Entries(), ElementsAre("listing.pdf"));
}

TEST_F(FileJobTest, AJobNeverFinishedLeavesNothing) {
    auto surface = Begin();
    DrawPages(*surface, 2);
    // Until the job finishes, its pages go to a hidden file beside the target, named after it with
    // a leading dot and a suffix; destroying the unfinished surface removes it.
    EXPECT_THAT(folder.Entries(), ElementsAre(testing::StartsWith(".listing.pdf.")));
    surface.reset();
    EXPECT_THAT(folder.Entries(), IsEmpty());
}

TEST_F(FileJobTest, AJobThatCannotBeWrittenFailsAndLeavesTheOlderFileAlone) {
    WriteWholeFile(Pdf(), "an older listing");
    // In a child process whose files may not grow beyond 2 KiB, as on a full disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto surface = CreatePlatformSurface({Pdf(), ""});
        surface->DefaultPrinter();
        surface->StartPrinting("demo");
        surface->StartDrawing(surface->PrinterOutput());
        DrawPages(*surface, 20);
        surface->FinishDrawing();
        _exit(surface->FinishPrinting() ? 10 : 20);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 20) << "FinishPrinting must report the failure";
    EXPECT_THAT(folder.Entries(), ElementsAre("listing.pdf"));
    EXPECT_EQ(ReadWholeFile(Pdf()), "an older listing");
}

TEST_F(FileJobTest, ALinkedFileIsReplacedAndTheLinkKept) {
    WriteWholeFile(Pdf(), "an older listing");
    // This is a relative link to listing.pdf. lstat below does not follow it, so S_ISLNK shows the
    // link itself survived while its target received the new one-page PDF.
    ASSERT_EQ(symlink("listing.pdf", folder.File("link.pdf").c_str()), 0);
    auto surface = Begin("link.pdf");
    DrawPages(*surface, 1);
    Finish(*surface);
    struct stat link {};
    ASSERT_EQ(lstat(folder.File("link.pdf").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(PdfInfoValue(Pdf(), "Pages"), "1");
}

// A pipe is its reader's: it is written in place, never replaced by a file.
TEST_F(FileJobTest, APipeIsWrittenInPlace) {
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the reader is forked first. It
    // copies everything that comes through into listing.pdf, and waitpid below waits for that copy
    // to be whole before its pages are counted.
    const pid_t reader = fork();
    ASSERT_NE(reader, -1);
    if (reader == 0) {
        const std::string copy = ReadWholeFile(fifo);
        WriteWholeFile(Pdf(), copy);
        _exit(0);
    }
    auto surface = Begin("pipe");
    DrawPages(*surface, 2);
    Finish(*surface);
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    struct stat node {};
    ASSERT_EQ(lstat(fifo.c_str(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
    EXPECT_EQ(PdfInfoValue(Pdf(), "Pages"), "2");
    EXPECT_THAT(folder.Entries(), ElementsAre("listing.pdf", "pipe"));
}

// A device node of the test's own that behaves as /dev/full: every write
// fails with ENOSPC. The job fails, and the node stays a device.
TEST_F(FileJobTest, ADeviceThatCannotBeWrittenFailsTheJobAndStaysADevice) {
    const std::string device = folder.File("full");
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "no right to make a device node here";
    }
    auto surface = Begin("full");
    DrawPages(*surface, 20);
    // Every write to the device fails, so FinishPrinting returns false, and the single entry shows
    // that no temporary file was left beside the node.
    surface->FinishDrawing();
    EXPECT_FALSE(surface->FinishPrinting());
    struct stat node {};
    ASSERT_EQ(lstat(device.c_str(), &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_THAT(folder.Entries(), ElementsAre("full"));
}

}  // namespace
}  // namespace lw::test
