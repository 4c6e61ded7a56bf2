// Which device pixels boxes and lines cover. Both are painted as filled
// rectangles on the pixel grid rather than stroked, so that a one-pixel rule
// is exactly one device pixel wherever it lies: a box from (x, y) with width w
// and height h covers w x h pixels (its right and bottom edges are left out),
// and a line leaves out its end point.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lw::documents {

// A block of whole pixels; width and height are never negative.
struct PixelRect {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;

    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// A box whose width and height are both 1 or -1 is one pixel: at (x, y), or
// one pixel left of x / above y for -1. Such a pixel is set in its colour
// whatever the drawing mode.
std::optional<PixelRect> SinglePixelBox(int32_t x, int32_t y, int32_t width, int32_t height);

// The whole box from (x, y) to (x + width, y + height), corners in either
// order; empty (width or height 0) when it covers no pixel.
PixelRect BoxArea(int32_t x, int32_t y, int32_t width, int32_t height);

// True when every pixel of `inner` lies within `outer`.
bool Contains(const PixelRect& outer, const PixelRect& inner);

// The pixels of the box from (x, y) to (x + width, y + height), corners in
// either order; only its one-pixel border when `outlined`.
std::vector<PixelRect> BoxPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool outlined);

// The pixels of the line from (x, y) to (x + width, y + height), the end point
// left out, as runs along its longer direction; only those within `bounds`.
std::vector<PixelRect> LinePixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                  const PixelRect& bounds);

}  // namespace lw::documents
