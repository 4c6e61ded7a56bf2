// One FreeType library for every face the program loads. It lives as long as
// a face needs it, so that nothing of it is left once the fonts are released.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace lw::documents {

using FreeTypeLibrary = std::shared_ptr<FT_LibraryRec_>;

// The library the faces loaded now share; null when FreeType cannot start.
FreeTypeLibrary SharedFreeTypeLibrary();

}  // namespace lw::documents
