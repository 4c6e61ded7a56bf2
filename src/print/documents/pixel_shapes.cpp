/*
 * Turns boxes and lines, each given as a corner plus a signed width and height, into PixelRects of
 * whole device pixels with sizes that are not negative. Boxes put their corners in order through
 * BoxArea. Lines are walked one pixel per step along their longer axis and grouped into runs that
 * share one minor coordinate. Each line is limited to its bounds twice: on the major axis before
 * the walk, and on both axes for each run. Intersection and Contains treat rectangles as
 * half-open, with the right and bottom edges left out.
 */
#include "print/documents/pixel_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace lw::documents {

namespace {

// Products of two 33-bit distances need more than 64 bits.
__extension__ typedef __int128 WideInt;

}  // namespace

// For example, (0,0,10,10) and (5,5,10,10) give (5,5,5,5); rectangles that only touch give the
// empty rect.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int64_t left = std::max(a.x, b.x);
    const int64_t top = std::max(a.y, b.y);
    const int64_t right = std::min(a.x + a.width, b.x + b.width);
    const int64_t bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

std::optional<PixelRect> SinglePixelBox(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Only a width and a height of 1 or -1 qualify; widening to int64_t keeps the absolute value
    // of INT32_MIN from overflowing.
    if (std::abs(int64_t{width}) != 1 || std::abs(int64_t{height}) != 1) {
        return std::nullopt;
    }
    // With -1 the pixel lies back from the corner: x=5 with width=-1 gives the pixel at 4.
    return PixelRect{width < 0 ? int64_t{x} - 1 : x, height < 0 ? int64_t{y} - 1 : y, 1, 1};
}

PixelRect BoxArea(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The corners may come in either order: x=10 with width=-4 gives x 6 and width 4. Widening to
    // int64_t keeps x + width from overflowing.
    return {std::min<int64_t>(x, int64_t{x} + width), std::min<int64_t>(y, int64_t{y} + height),
            std::abs(int64_t{width}), std::abs(int64_t{height})};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::vector<PixelRect> BoxPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool outlined) {
    const PixelRect area = BoxArea(x, y, width, height);
    const auto [left, top, w, h] = area;
    if (w == 0 || h == 0) {
        return {};
    }
    // A box two pixels thin or less has no inside, so its border is the whole area.
    if (!outlined || w <= 2 || h <= 2) {
        return {area};
    }
    // The top and bottom rows take the full width; the side columns leave out those rows, so that
    // no pixel is listed twice.
    return {{left, top, w, 1},
            {left, top + h - 1, w, 1},
            {left, top + 1, 1, h - 2},
            {left + w - 1, top + 1, 1, h - 2}};
}

std::vector<PixelRect> LinePixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                  const PixelRect& bounds) {
    // A line covers as many pixels as its longer extent, the end point left out: (0,0) to (5,2)
    // covers 5.
    const int64_t steps = std::max(std::abs(int64_t{width}), std::abs(int64_t{height}));
    if (steps == 0) {
        return {};
    }
    // Walk along the longer direction ("major"), one pixel per step, and
    // round the shorter one ("minor") to the nearest pixel.
    const bool alongX = std::abs(int64_t{width}) >= std::abs(int64_t{height});
    const int64_t majorStart = alongX ? x : y;
    const int64_t minorStart = alongX ? y : x;
    const int64_t majorStep = (alongX ? width : height) < 0 ? -1 : 1;
    const int64_t minorLength = alongX ? height : width;
    const int64_t boundsMajorFirst = alongX ? bounds.x : bounds.y;
    const int64_t boundsMajorEnd = boundsMajorFirst + (alongX ? bounds.width : bounds.height);

    // Only the steps whose pixel lies within the bounds along the major axis.
    int64_t firstStep = 0;
    int64_t endStep = steps;
    // The steps are limited to those whose major coordinate lies in bounds, so a long line that
    // lies mostly outside is not walked. Going backward, step s lies at majorStart - s, so the
    // range is reflected.
    if (majorStep > 0) {
        firstStep = std::max(firstStep, boundsMajorFirst - majorStart);
        endStep = std::min(endStep, boundsMajorEnd - majorStart);
    } else {
        firstStep = std::max(firstStep, majorStart - (boundsMajorEnd - 1));
        endStep = std::min(endStep, majorStart - boundsMajorFirst + 1);
    }

    const auto minorAt = [&](int64_t step) {
        // Rounds step * |minor| / steps to the nearest whole number, with halves going up, in 128
        // bits. With 5 steps and a minor length of 2, steps 0 to 4 give offsets 0, 0, 1, 1, 2.
        const auto offset = static_cast<int64_t>(
            (2 * WideInt{step} * std::abs(minorLength) + steps) / (2 * WideInt{steps}));
        return minorStart + (minorLength < 0 ? -offset : offset);
    };
    const auto runRect = [&](int64_t fromStep, int64_t toStep, int64_t minor) {
        // Both ends are included. For a backward line, first is the smaller coordinate, so the
        // length stays positive.
        const int64_t a = majorStart + majorStep * fromStep;
        const int64_t b = majorStart + majorStep * toStep;
        const int64_t first = std::min(a, b);
        const int64_t length = std::abs(b - a) + 1;
        return alongX ? PixelRect{first, minor, length, 1} : PixelRect{minor, first, 1, length};
    };

    std::vector<PixelRect> runs;
    if (minorLength == 0) {  // one run, found without walking it
        if (firstStep < endStep) {
            // The major axis is already limited by the step range; Intersection also limits the
            // minor coordinate to bounds.
            const PixelRect run = Intersection(runRect(firstStep, endStep - 1, minorStart), bounds);
            if (run.width > 0) {
                runs.push_back(run);
            }
        }
        return runs;
    }
    int64_t runStart = firstStep;
    for (int64_t step = firstStep; step < endStep; ++step) {
        const int64_t minor = minorAt(step);
        // A run ends at the last step or where the next step's minor coordinate changes. In the
        // example above, the runs are x 0–1 at y 0, x 2–3 at y 1 and x 4 at y 2.
        if (step + 1 == endStep || minorAt(step + 1) != minor) {
            const PixelRect run = Intersection(runRect(runStart, step, minor), bounds);
            if (run.width > 0) {
                runs.push_back(run);
            }
            runStart = step + 1;
        }
    }
    return runs;
}

}  // namespace lw::documents
