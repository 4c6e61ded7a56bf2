// The output intent: the colours of every page are sRGB, the colour space
// that DeviceRGB stands for on a screen, given by its ICC profile, so that an
// archive knows how the colours were meant.
#pragma once

#include <string>

#include "print/documents/pdf/deflate_compressor.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

// Writes the profile and appends the catalog's /OutputIntents entry.
void WriteOutputIntent(PdfOutput& output, DeflateCompressor& compressor,
                       std::string& catalogEntries);

}  // namespace lw::pdf
