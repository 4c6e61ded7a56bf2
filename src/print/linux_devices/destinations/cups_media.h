// The paper a CUPS job is laid out on: the one its options name (as the
// user's saved lpoptions do), else the destination's default media, else the
// user's default paper with an office printer's border.
#pragma once

#include <cups/cups.h>

#include "print/documents/page_geometry.h"

namespace lw::destinations {

// The paper for a job with these options on `destination`: the size that
// "media" or "PageSize" names, else the destination's default.
documents::PageGeometry JobPaperGeometry(http_t* http, cups_dest_t* destination, cups_dinfo_t* info,
                                         int optionCount, cups_option_t* options);

}  // namespace lw::destinations
