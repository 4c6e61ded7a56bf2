// Dates as a PDF holds them: in the document information and an embedded
// file's parameters, and in the XMP metadata, which must agree.
#pragma once

#include <string>

#include "support/local_clock.h"

namespace lw::pdf {

// D:YYYYMMDDHHmmSS+HH'mm'
std::string PdfDate(const LocalClockReading& time);
// YYYY-MM-DDTHH:mm:SS+HH:mm, the same time as XMP writes it.
std::string XmpDate(const LocalClockReading& time);

}  // namespace lw::pdf
