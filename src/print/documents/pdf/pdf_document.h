// PDF written by the program itself: each page is written, its content
// compressed, as soon as it ends; the fonts, the page tree and the
// cross-reference table at the end. Memory stays the same whatever the
// number of pages.
#pragma once

#include <memory>
#include <string>

#include "print/documents/job_destination.h"
#include "print/documents/page_document.h"

namespace lw::pdf {

// A document on the destination's paper titled `titleUtf8`, its first page
// begun.
std::unique_ptr<documents::PageDocument> StartPdfDocument(documents::JobDestination& destination,
                                                          const std::string& titleUtf8);

}  // namespace lw::pdf
