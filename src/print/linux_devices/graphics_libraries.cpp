#include "print/linux_devices/graphics_libraries.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace lw::linux_devices {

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

}  // namespace lw::linux_devices
