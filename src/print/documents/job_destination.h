// Where a print job's document goes: a file or a printer queue. The surface
// renders the document and streams its bytes here while it is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "print/documents/page_geometry.h"
#include "print/page_selection.h"

namespace lw::documents {

enum class DocumentFormat { Pdf, PostScript };

class JobDestination {
  public:
    virtual ~JobDestination() = default;

    virtual const PageGeometry& Geometry() const = 0;
    virtual DocumentFormat Format() const = 0;
    // Begins a job titled `titleUtf8`: its number (> 0), or 0.
    virtual int32_t BeginJob(const std::string& titleUtf8) = 0;
    // False once anything could not be delivered; the job is then lost.
    virtual bool Write(const unsigned char* bytes, size_t length) = 0;
    // True once anything of the job could not be delivered.
    virtual bool Lost() const = 0;
    // Completes the job. False when it could not be completed; nothing of it
    // is then left behind.
    virtual bool EndJob() = 0;
    // Drops an unfinished job, leaving nothing of it behind.
    virtual void AbandonJob() = 0;
    // Why the last BeginJob, Write or EndJob that failed failed, in words for
    // the user ("cannot write \"a.pdf\": No space left on device"); empty
    // when nothing failed or the reason is not known.
    virtual std::string FailureReason() const = 0;
};

// A destination, or why none could be had.
struct OpenedDestination {
    std::unique_ptr<JobDestination> destination;
    std::string whyNot;
};

// The destination confirmed in the print dialog, and the pages to print on it.
struct ChosenDestination {
    std::unique_ptr<JobDestination> destination;
    PageSelection pages;
    std::string outputFile{};  // the file named for "Print to File"; empty for a printer
    // Without a destination: why no dialog could be shown or what was chosen
    // cannot be had; empty when the user cancelled.
    std::string whyNot{};
};

}  // namespace lw::documents
