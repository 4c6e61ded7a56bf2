// Documents drawn by Cairo: PostScript, and PDF for comparing the PDF writer's
// pages with Cairo's. Cairo embeds the fonts and writes the document's bytes
// to the destination as the pages are drawn.
#pragma once

#include <memory>
#include <string>

#include "print/documents/job_destination.h"
#include "print/documents/page_document.h"

namespace lw::postscript {

// A document in `format` on the destination's paper; null when Cairo cannot
// begin it.
std::unique_ptr<documents::PageDocument> StartCairoDocument(documents::JobDestination& destination,
                                                            documents::DocumentFormat format,
                                                            const std::string& titleUtf8);

}  // namespace lw::postscript
