/*
 * Writes one print job at a time into a local file, PDF or PostScript, on either the default paper
 * with a fixed border or the page given. BeginJob opens a hidden temporary file beside the target,
 * Write gathers the document bytes into blocks, and EndJob flushes, syncs and renames the
 * temporary file over the target, so the target is replaced only by a complete file. Any failure,
 * or destruction before EndJob, goes through AbandonJob, which closes and removes the temporary
 * file and drops its guard.
 */
#include "support/print/cairo/file_destination.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "support/print/cairo/paper_size.h"
#include "support/print/cairo/unfinished_file.h"

namespace lw::cairo_backend {

namespace {

// The border an ordinary office printer cannot print on: 1/6 inch.
constexpr int32_t kUnprintableBorder = 100;
// Keeps the temporary file's name within the file system's limit.
constexpr size_t kLongestNameInTemporary = 64;
// Only name collisions are retried, each with the next number in the name.
constexpr int kTemporaryNameAttempts = 100;
constexpr size_t kBlockSize = 64 * 1024;

// At 600 pixels per inch a 612-point width is 5100 pixels, of which 4900 stay printable after the
// border on each side.
PageGeometry DefaultPaperGeometry() {
    const PaperSize paper = DefaultPaperSize();
    const int32_t width = DevicePixelsFromPoints(paper.widthPoints);
    const int32_t height = DevicePixelsFromPoints(paper.heightPoints);
    return {paper.widthPoints,
            paper.heightPoints,
            kUnprintableBorder,
            kUnprintableBorder,
            width - 2 * kUnprintableBorder,
            height - 2 * kUnprintableBorder};
}

// Any case of a ".ps" ending means PostScript, so "plan.eps" is PostScript too; every other path,
// short ones included, is PDF.
DocumentFormat FormatForPath(std::string_view path) {
    if (path.size() >= 3) {
        const std::string_view ending = path.substr(path.size() - 3);
        if (ending == ".ps" || ending == ".PS" || ending == ".Ps" || ending == ".pS") {
            return DocumentFormat::PostScript;
        }
    }
    return DocumentFormat::Pdf;
}

}  // namespace

FileDestination::FileDestination(std::string path)
    : path_(std::move(path)), format_(FormatForPath(path_)), geometry_(DefaultPaperGeometry()) {}

FileDestination::FileDestination(std::string path, DocumentFormat format, const PageGeometry& page)
    : path_(std::move(path)), format_(format), geometry_(page) {}

FileDestination::~FileDestination() {
    AbandonJob();
}

// Returns the new job's number, counted from 1, or 0 when a job is already open, the path is empty
// or names a folder, or no temporary file could be made.
int32_t FileDestination::BeginJob(const std::string& /*titleUtf8*/) {
    struct stat target;
    if (descriptor_ >= 0 || path_.empty() ||
        (stat(path_.c_str(), &target) == 0 && S_ISDIR(target.st_mode))) {
        return 0;  // a folder could never be replaced by the finished file
    }
    // Beside the target, so that the finished file can be renamed over it.
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string name = path_.substr(folder.size()).substr(0, kLongestNameInTemporary);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // For "/tmp/out.pdf" in process 4321 with no job begun yet, the first candidate is
        // "/tmp/.out.pdf.4321-0.part".
        std::string candidate = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                                std::to_string(jobsBegun_ + attempt) + ".part";
        descriptor_ = CreateUnfinishedFile(candidate);
        if (descriptor_ >= 0) {
            temporaryPath_ = std::move(candidate);
            // Resetting the failure lets a job after a failed one write again.
            failed_ = false;
            return ++jobsBegun_;
        }
        // Any error other than an existing name would not be cured by another name.
        if (errno != EEXIST) {
            return 0;
        }
    }
    return 0;
}

bool FileDestination::Write(const unsigned char* bytes, size_t length) {
    if (descriptor_ < 0) {
        return false;
    }
    // When the new bytes would overflow the block, what is buffered goes out first, and a chunk of
    // a whole block or more then skips the buffer; with 60 KiB waiting and 10 KiB coming, the 60
    // KiB are written and the 10 KiB buffered.
    if (buffered_.size() + length > kBlockSize) {
        Flush();
    }
    if (length >= kBlockSize) {
        WriteAll(bytes, length);
    } else {
        buffered_.insert(buffered_.end(), bytes, bytes + length);
    }
    // A failure is kept until the next job begins, so every later call reports it too.
    return !failed_;
}

void FileDestination::Flush() {
    WriteAll(buffered_.data(), buffered_.size());
    buffered_.clear();
}

void FileDestination::WriteAll(const unsigned char* bytes, size_t length) {
    while (!failed_ && length > 0) {
        const ssize_t written = write(descriptor_, bytes, length);
        // Interrupted before anything was written: try again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing would loop forever, so it counts as a failure like an error.
        if (written <= 0) {
            failed_ = true;
            break;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

bool FileDestination::Close() {
    // EINVAL means the file cannot be synced, as with a pipe or device, which is not taken as a
    // failure.
    const bool synced = fsync(descriptor_) == 0 || errno == EINVAL;
    const bool closed = close(descriptor_) == 0;
    descriptor_ = -1;
    return synced && closed;
}

bool FileDestination::EndJob() {
    if (descriptor_ < 0) {
        return false;
    }
    Flush();
    // Each step runs only when the one before succeeded; after any failure the temporary file is
    // removed and the target is left as it was.
    if (failed_ || !Close() || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        AbandonJob();
        return false;
    }
    ReleaseUnfinishedFile(temporaryPath_);
    // Cleared so that a later AbandonJob has nothing to remove.
    temporaryPath_.clear();
    return true;
}

// Can be called any number of times; once the descriptor and path are cleared it does nothing.
void FileDestination::AbandonJob() {
    buffered_.clear();
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        ReleaseUnfinishedFile(temporaryPath_);
        temporaryPath_.clear();
    }
}

}  // namespace lw::cairo_backend
