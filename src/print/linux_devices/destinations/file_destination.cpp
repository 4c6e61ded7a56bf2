#include "print/linux_devices/destinations/file_destination.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "print/linux_devices/destinations/document_formats.h"
#include "print/linux_devices/destinations/paper_size.h"
#include "print/linux_devices/destinations/quiet_write.h"
#include "print/linux_devices/destinations/unfinished_file.h"
#include "print/platform_surface.h"

namespace lw::destinations {

namespace {

// Keeps the temporary file's name within the file system's limit.
constexpr size_t kLongestNameInTemporary = 64;
constexpr int kTemporaryNameAttempts = 100;
constexpr size_t kBlockSize = 64 * 1024;

documents::PageGeometry DefaultPaperGeometry() {
    const PaperSize paper = DefaultPaperSize();
    return documents::PaperGeometry(paper.widthPoints, paper.heightPoints);
}

// The file that writing `path` reaches: where its chain of symbolic links
// ends, whether or not a file is there yet; `path` itself when it is no link.
std::string LinkedFile(std::string path) {
    constexpr int kMostLinks = 40;  // as the kernel follows them
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<size_t>(length) >= link.size()) {
            return path;
        }
        link.resize(static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = link.starts_with('/') || slash == std::string::npos
                   ? link
                   : path.substr(0, slash + 1) + link;
    }
    return path;  // a loop of links: making the file fails, and says why
}

// The new file gets the mode of the one it replaces, and its owner and group
// where the user may give them (root may; anyone may keep a group of theirs).
void KeepOwnerAndMode(int descriptor, const struct stat& replaced) {
    if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
        [[maybe_unused]] const int ignored =
            fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid);
    }
    fchmod(descriptor, replaced.st_mode & 07777);
}

}  // namespace

FileDestination::FileDestination(std::string path)
    : path_(std::move(path)),
      format_(KindForFileName(path_).format),
      geometry_(DefaultPaperGeometry()) {}

FileDestination::FileDestination(std::string path, documents::DocumentFormat format,
                                 const documents::PageGeometry& page)
    : path_(std::move(path)), format_(format), geometry_(page) {}

FileDestination::~FileDestination() {
    AbandonJob();
}

void FileDestination::Fail(int error) {
    if (failed_) {
        return;  // the first failure is the one that tells why
    }
    failed_ = true;
    const std::string target =
        path_ == kStandardOutputPath ? "standard output" : "\"" + path_ + "\"";
    failureReason_ = "cannot write " + target + ": " + std::strerror(error);
}

int32_t FileDestination::BeginJob(const std::string& /*titleUtf8*/) {
    if (descriptor_ >= 0 || path_.empty()) {
        return 0;
    }
    failed_ = false;
    failureReason_.clear();
    if (path_ == kStandardOutputPath) {
        descriptor_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        return BeginStreamedJob();
    }
    struct stat target;
    if (stat(path_.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) {
            Fail(EISDIR);  // a folder could never be replaced by the finished file
            return 0;
        }
        if (!S_ISREG(target.st_mode)) {
            // A pipe or a device is the reader itself: replacing it by a file
            // would destroy it, so the document goes into it as it is made.
            descriptor_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            return BeginStreamedJob();
        }
    }
    return BeginReplacingJob();
}

int32_t FileDestination::BeginStreamedJob() {
    if (descriptor_ < 0) {
        Fail(errno);
        return 0;
    }
    streamed_ = true;
    failed_ = false;
    return ++jobsBegun_;
}

int32_t FileDestination::BeginReplacingJob() {
    // A link keeps pointing where it did: the file it leads to is replaced,
    // or made when it does not exist yet.
    std::string target = LinkedFile(path_);
    if (char* resolved = realpath(target.c_str(), nullptr); resolved != nullptr) {
        target = resolved;
        std::free(resolved);
    }
    // As a shell's ">" would: a file the user may not write is not replaced,
    // and one that is replaced keeps who may read and write it.
    struct stat existing;
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && access(target.c_str(), W_OK) != 0) {
        Fail(errno);
        return 0;
    }
    // Beside the target, so that the finished file can be renamed over it.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    if (target.size() >= PATH_MAX || target.size() - folder.size() > NAME_MAX) {
        Fail(ENAMETOOLONG);  // a name no file can have: the job could never be finished
        return 0;
    }
    const std::string name = target.substr(folder.size()).substr(0, kLongestNameInTemporary);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string candidate = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                                std::to_string(jobsBegun_ + attempt) + ".part";
        descriptor_ = CreateUnfinishedFile(candidate);
        if (descriptor_ >= 0) {
            if (exists) {
                KeepOwnerAndMode(descriptor_, existing);
            }
            temporaryPath_ = std::move(candidate);
            targetPath_ = std::move(target);
            streamed_ = false;
            failed_ = false;
            return ++jobsBegun_;
        }
        if (errno != EEXIST) {
            Fail(errno);
            return 0;
        }
    }
    Fail(EEXIST);
    return 0;
}

bool FileDestination::Write(const unsigned char* bytes, size_t length) {
    if (descriptor_ < 0) {
        return false;
    }
    if (buffered_.size() + length > kBlockSize) {
        Flush();
    }
    if (length >= kBlockSize) {
        WriteAll(bytes, length);
    } else {
        buffered_.insert(buffered_.end(), bytes, bytes + length);
    }
    return !failed_;
}

void FileDestination::Flush() {
    WriteAll(buffered_.data(), buffered_.size());
    buffered_.clear();
}

void FileDestination::WriteAll(const unsigned char* bytes, size_t length) {
    while (!failed_ && length > 0) {
        const ssize_t written = WriteWithoutBrokenPipeSignal(descriptor_, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Fail(written < 0 ? errno : ENOSPC);
            break;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

bool FileDestination::Close() {
    // A pipe or a terminal cannot be synced; a device or a file can.
    const bool synced = fsync(descriptor_) == 0 || errno == EINVAL || errno == EROFS;
    if (!synced) {
        Fail(errno);
    }
    const bool closed = close(descriptor_) == 0;
    if (!closed && synced) {
        Fail(errno);
    }
    descriptor_ = -1;
    return synced && closed;
}

bool FileDestination::EndJob() {
    if (descriptor_ < 0) {
        return false;
    }
    Flush();
    if (streamed_) {
        const bool closed = Close();
        return !failed_ && closed;
    }
    if (failed_ || !Close()) {
        AbandonJob();
        return false;
    }
    if (std::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        Fail(errno);
        AbandonJob();
        return false;
    }
    ReleaseUnfinishedFile(temporaryPath_);
    temporaryPath_.clear();
    return true;
}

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

}  // namespace lw::destinations
