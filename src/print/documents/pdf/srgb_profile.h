// The sRGB colour profile that a document's output intent names for its
// colours: icc-profiles-free's sRGB.icc (an ICC version 2 monitor profile),
// built into the program as bytes when it is built, so that no platform
// needs the file when it runs.
#pragma once

#include <span>

namespace lw::pdf {

std::span<const unsigned char> SrgbProfile();

}  // namespace lw::pdf
