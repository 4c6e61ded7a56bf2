// The device the Linux back end draws for: 600 pixels per inch on every
// destination, and the paper with its printable area in those pixels.
#pragma once

#include <cmath>
#include <cstdint>

namespace lw::destinations {

constexpr double kDevicePixelsPerInch = 600;
constexpr double kPointsPerInch = 72;
// PDF and PostScript measure in points; this scale turns device pixels into points.
constexpr double kPointsPerDevicePixel = kPointsPerInch / kDevicePixelsPerInch;

inline int32_t DevicePixelsFromPoints(double points) {
    return static_cast<int32_t>(std::lround(points / kPointsPerDevicePixel));
}

struct PageGeometry {
    double paperWidthPoints = 0;
    double paperHeightPoints = 0;
    // The printable area in device pixels, from the paper's top-left corner.
    int32_t printableLeft = 0;
    int32_t printableTop = 0;
    int32_t printableWidth = 0;
    int32_t printableHeight = 0;
};

}  // namespace lw::destinations
