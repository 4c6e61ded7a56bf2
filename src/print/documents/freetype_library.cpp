/*
 * Hands out one shared FreeType library: a static weak reference finds it while any holder lives,
 * and FT_Done_FreeType runs once every holder drops it.
 */
#include "print/documents/freetype_library.h"

namespace lw::documents {

FreeTypeLibrary SharedFreeTypeLibrary() {
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (FreeTypeLibrary library = shared.lock()) {
        return library;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return nullptr;
    }
    FreeTypeLibrary owned(library, [](FT_Library done) { FT_Done_FreeType(done); });
    shared = owned;
    return owned;
}

}  // namespace lw::documents
