// The device the Linux back end draws for: 600 pixels per inch on every
// destination, and the paper with its printable area in those pixels. A
// page drawn at a scale (the print dialog's) has pixels that many times
// larger: everything drawn grows or shrinks with them, and the printable
// area, counted in them, holds fewer or more.
#pragma once

#include <cmath>
#include <cstdint>

namespace lw::documents {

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
    // The printable area in pixels, from the paper's top-left corner.
    int32_t printableLeft = 0;
    int32_t printableTop = 0;
    int32_t printableWidth = 0;
    int32_t printableHeight = 0;
    // The size of a pixel on paper.
    double pointsPerPixel = kPointsPerDevicePixel;

    int32_t PixelsFromPoints(double points) const {
        return static_cast<int32_t>(std::lround(points / pointsPerPixel));
    }
};

// The border an ordinary office printer cannot print on: 1/6 inch.
constexpr int32_t kUnprintableBorder = 100;

// A sheet of paper of that size whose printable area leaves that border
// around it, for documents that go to no particular printer.
inline PageGeometry PaperGeometry(double widthPoints, double heightPoints) {
    const int32_t width = DevicePixelsFromPoints(widthPoints);
    const int32_t height = DevicePixelsFromPoints(heightPoints);
    return {widthPoints,
            heightPoints,
            kUnprintableBorder,
            kUnprintableBorder,
            width - 2 * kUnprintableBorder,
            height - 2 * kUnprintableBorder};
}

// The page with everything drawn on it `scale` times its size (0.5 for half):
// the same paper and printable area, counted in pixels `scale` times larger.
inline PageGeometry ScaledGeometry(const PageGeometry& page, double scale) {
    const auto scaled = [scale](int32_t pixels) {
        return static_cast<int32_t>(std::lround(pixels / scale));
    };
    return {page.paperWidthPoints,      page.paperHeightPoints,      scaled(page.printableLeft),
            scaled(page.printableTop),  scaled(page.printableWidth), scaled(page.printableHeight),
            page.pointsPerPixel * scale};
}

}  // namespace lw::documents
