// The kinds of document the Linux program writes, one row each: how a file's name
// and the print dialog name the kind, and what makes a document of it. A new
// output format is a new document and a new row here.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "print/documents/job_destination.h"
#include "print/documents/page_document.h"

namespace lw::destinations {

struct DocumentKind {
    documents::DocumentFormat format;
    // How a file's name ends for this kind, compared without regard to case.
    std::string_view fileNameEnding;
    // How GTK's print dialog names this kind for "Print to File".
    std::string_view dialogName;
    // Begins a document titled `titleUtf8` whose bytes go to `destination`,
    // its first page begun; null when it cannot be begun.
    std::unique_ptr<documents::PageDocument> (*start)(documents::JobDestination& destination,
                                                      const std::string& titleUtf8);
};

// The kind a file named `path` is written in; PDF unless the name says otherwise.
const DocumentKind& KindForFileName(std::string_view path);
// The kind the print dialog calls `dialogName`; PDF for a name it is not.
const DocumentKind& KindNamedInDialog(std::string_view dialogName);
// Begins the document of the kind `destination` takes.
std::unique_ptr<documents::PageDocument> StartDocument(documents::JobDestination& destination,
                                                       const std::string& titleUtf8);

}  // namespace lw::destinations
