// What a document says of itself and carries besides its pages, for readers
// and archives: the document information and the same as XMP metadata, its
// title shown in the reader's window, the sRGB output intent of its colours,
// and the source files it prints, attached.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "print/documents/pdf/deflate_compressor.h"
#include "print/documents/pdf/pdf_output.h"
#include "print/documents/pdf/source_attachments.h"
#include "print/job_sources.h"
#include "support/local_clock.h"

namespace lw::pdf {

class DocumentDescription {
  public:
    // A document titled `titleUtf8`, made now.
    explicit DocumentDescription(const std::string& titleUtf8);

    // The job's own title, when it has one, and its files, which are read
    // from now on.
    void Describe(const JobSources& sources);
    // Writes the document information as object `info` and what the catalog
    // lists: the metadata, the output intent and the viewer's preferences as
    // entries of its own, the attached files as those and as a name tree.
    // False when an attached file could not be written whole.
    bool Write(PdfOutput& output, DeflateCompressor& compressor, int32_t info,
               std::string& catalogEntries, std::string& nameTrees);
    // The trailer's /ID: made from the title and the time, 32 hexadecimal digits.
    std::string DocumentId() const;
    std::vector<std::string> Omissions() const;

  private:
    std::string title_;
    LocalClockReading created_;
    std::optional<SourceAttachments> attachments_;
};

}  // namespace lw::pdf
