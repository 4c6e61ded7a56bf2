#include "print/linux_devices/fonts/graphics_libraries.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace lw::fonts {

namespace {

int usersOfGraphicsLibraries = 0;

}  // namespace

GraphicsLibrariesInUse::GraphicsLibrariesInUse() {
    ++usersOfGraphicsLibraries;
}

GraphicsLibrariesInUse::~GraphicsLibrariesInUse() {
    if (--usersOfGraphicsLibraries == 0) {
        // Cairo's font caches hold fontconfig patterns: cairo goes first.
        cairo_debug_reset_static_data();
        FcFini();
    }
}

}  // namespace lw::fonts
