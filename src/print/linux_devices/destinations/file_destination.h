// A job written to a file: PostScript for a name ending in ".ps", else PDF, on
// the user's default paper. The document goes to a temporary file beside the
// target, which replaces the target only once the job has been written
// completely, so a failed job never leaves a partial file behind. A target
// that is a pipe or a device (standard output among them, named "-") is
// written in place as the document is made.
#pragma once

#include <string>
#include <vector>

#include "print/documents/job_destination.h"

namespace lw::destinations {

class FileDestination final : public documents::JobDestination {
  public:
    explicit FileDestination(std::string path);
    // The format and the page as the print dialog chose them.
    FileDestination(std::string path, documents::DocumentFormat format,
                    const documents::PageGeometry& page);
    ~FileDestination() override;
    FileDestination(const FileDestination&) = delete;
    FileDestination& operator=(const FileDestination&) = delete;

    const documents::PageGeometry& Geometry() const override { return geometry_; }
    documents::DocumentFormat Format() const override { return format_; }
    int32_t BeginJob(const std::string& titleUtf8) override;
    bool Write(const unsigned char* bytes, size_t length) override;
    bool Lost() const override { return failed_; }
    bool EndJob() override;
    void AbandonJob() override;
    std::string FailureReason() const override { return failureReason_; }

  private:
    // Marks the job failed, `error` telling why.
    void Fail(int error);
    int32_t BeginStreamedJob();
    int32_t BeginReplacingJob();
    void WriteAll(const unsigned char* bytes, size_t length);
    void Flush();
    bool Close();

    std::string path_;
    documents::DocumentFormat format_;
    documents::PageGeometry geometry_;
    std::string temporaryPath_;
    std::string targetPath_;  // the file the finished document replaces
    bool streamed_ = false;   // written in place, with nothing to replace
    int descriptor_ = -1;
    bool failed_ = false;
    std::string failureReason_;
    // Documents are handed over in many small pieces; they reach the
    // file in blocks.
    std::vector<unsigned char> buffered_;
    int32_t jobsBegun_ = 0;
};

}  // namespace lw::destinations
