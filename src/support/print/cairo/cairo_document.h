// Documents drawn by Cairo: PostScript, and PDF for comparing the PDF writer's
// pages with Cairo's. Cairo embeds the fonts and writes the document's bytes
// to the destination as the pages are drawn.
#pragma once

#include <memory>
#include <string>

#include "support/print/destinations/job_destination.h"
#include "support/print/surface/page_document.h"

namespace lw::cairo_backend {

// A document in `format` on the destination's paper; null when Cairo cannot
// begin it.
std::unique_ptr<surface::PageDocument> StartCairoDocument(destinations::JobDestination& destination,
                                                          destinations::DocumentFormat format,
                                                          const std::string& titleUtf8);

}  // namespace lw::cairo_backend
