// Cairo and fontconfig keep process-wide caches of fonts and patterns. They
// are dropped when the last user of the libraries goes, so that a finished
// print run leaves nothing of them allocated.
#pragma once

namespace lw::fonts {

class GraphicsLibrariesInUse {
  public:
    GraphicsLibrariesInUse();
    ~GraphicsLibrariesInUse();
    GraphicsLibrariesInUse(const GraphicsLibrariesInUse&) = delete;
    GraphicsLibrariesInUse& operator=(const GraphicsLibrariesInUse&) = delete;
};

}  // namespace lw::fonts
