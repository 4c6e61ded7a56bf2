// The files a document prints, attached to it: each file's exact bytes as an
// embedded file, listed in the catalog's names and associated with the
// document as its source, so that a reader's attachments panel gives the
// program back byte for byte. The files are read and compressed on a thread
// of their own while the pages are drawn, into scratch files, so that
// neither time nor memory grows by much; they are written when the document
// ends.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "print/documents/pdf/compressed_source.h"
#include "print/documents/pdf/pdf_output.h"
#include "print/job_sources.h"

namespace lw::pdf {

class SourceAttachments {
  public:
    // Begins reading the files; of those with the same label, the first.
    explicit SourceAttachments(const std::vector<SourceFile>& files);
    ~SourceAttachments();
    SourceAttachments(const SourceAttachments&) = delete;
    SourceAttachments& operator=(const SourceAttachments&) = delete;

    // Waits for the files, writes each that was read whole and appends what
    // the catalog lists of them: its /AF entry and the EmbeddedFiles name
    // tree. False when a file's compressed bytes could not be read back into
    // the document, which then cannot be whole.
    bool Write(PdfOutput& output, std::string& catalogEntries, std::string& nameTrees);
    // The files left out, each with why, in words for the user.
    const std::vector<std::string>& Omissions() const { return omissions_; }

  private:
    void CompressAll();
    bool WriteEmbeddedFile(PdfOutput& output, int32_t number, CompressedSource& source) const;

    std::vector<SourceFile> files_;
    std::vector<CompressedSource> compressed_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::vector<std::string> omissions_;
};

}  // namespace lw::pdf
