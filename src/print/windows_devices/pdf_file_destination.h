// A job the program's own PDF writer writes into a file (OUTPUT=name.pdf, or
// a PDF named for "Print to file"). The file is replaced only once the
// document is complete, as a printer's driver writing a file would leave it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "print/documents/job_destination.h"
#include "print/windows_devices/output_file.h"

namespace lw::windows_devices {

class PdfFileDestination final : public documents::JobDestination {
  public:
    PdfFileDestination(std::string path, const documents::PageGeometry& paper);
    ~PdfFileDestination() override;
    PdfFileDestination(const PdfFileDestination&) = delete;
    PdfFileDestination& operator=(const PdfFileDestination&) = delete;

    const documents::PageGeometry& Geometry() const override { return geometry_; }
    documents::DocumentFormat Format() const override { return documents::DocumentFormat::Pdf; }
    int32_t BeginJob(const std::string& titleUtf8) override;
    bool Write(const unsigned char* bytes, size_t length) override;
    bool Lost() const override { return failed_; }
    bool EndJob() override;
    void AbandonJob() override;
    std::string FailureReason() const override;

  private:
    void Fail(DWORD error);
    void Flush();
    bool Close();

    OutputFile output_;
    documents::PageGeometry geometry_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool failed_ = false;
    DWORD error_ = ERROR_SUCCESS;
    int32_t jobsBegun_ = 0;
    // Documents are handed over in many small pieces; they reach the file in blocks.
    std::vector<unsigned char> buffered_;
};

// True when OUTPUT= names a file that the program's own PDF writer writes.
bool WrittenAsPdf(const std::string& outputPath);

// The paper the user's locale measures in: A4, or Letter where inches are the
// measure; for a PDF that no printer was chosen for.
documents::PageGeometry LocalePaperGeometry();

}  // namespace lw::windows_devices
