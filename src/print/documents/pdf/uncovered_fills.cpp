/*
 * Keeps at most kMostKept painted boxes in a small array, the latest last. Fill first cuts back
 * boxes of other colours that meet its reach, then drops same-coloured boxes that it holds, and
 * then adds itself. Cover cuts back every box that meets its area. Repaints asks whether a new
 * fill lies inside a kept box of its colour. Cutting a box back keeps only its strips below and
 * right of the covering area, so a kept box only shrinks or disappears until a new fill replaces
 * it.
 */
#include "print/documents/pdf/uncovered_fills.h"

#include <algorithm>

namespace lw::pdf {

namespace {

// The edges are half-open, so boxes that only share an edge do not meet: x 0..10 and x 10..20 do
// not.
bool Meet(const documents::PixelRect& a, const documents::PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Holds(const documents::PixelRect& outer, const documents::PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

bool UncoveredFills::Repaints(const documents::PixelRect& box, Color colour) const {
    for (size_t index = 0; index < count_; ++index) {
        if (painted_[index].colour == colour && Holds(painted_[index].box, box)) {
            return true;
        }
    }
    return false;
}

void UncoveredFills::Fill(const documents::PixelRect& box, const documents::PixelRect& reach,
                          Color colour) {
    // An empty box paints nothing, so it neither covers other boxes nor is kept.
    if (box.width <= 0 || box.height <= 0) {
        return;
    }
    // Other colours under the reach are cut back first; the box's own colour is skipped there,
    // because the drop below handles it.
    CoverExcept(reach, &colour);
    // Boxes of its colour that it holds add nothing any more.
    size_t kept = 0;
    for (size_t index = 0; index < count_; ++index) {
        if (painted_[index].colour != colour || !Holds(box, painted_[index].box)) {
            painted_[kept++] = painted_[index];
        }
    }
    count_ = kept;
    Add({box, colour});
}

void UncoveredFills::Cover(const documents::PixelRect& area) {
    CoverExcept(area, nullptr);
}

void UncoveredFills::CoverExcept(const documents::PixelRect& area, const Color* keptColour) {
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    const auto meets = [&](const Painted& painted) {
        return (keptColour == nullptr || painted.colour != *keptColour) && Meet(painted.box, area);
    };
    // When nothing meets the area, the array is left as it is, order included.
    if (std::none_of(painted_.begin(), painted_.begin() + static_cast<ptrdiff_t>(count_), meets)) {
        return;
    }
    // The boxes it leaves whole keep their places; the strips of those it
    // meets come after them, as the latest: below the area across the whole
    // box, then right of it down the whole box, where a row's next token
    // fills.
    struct Strip {
        int64_t x, y, width, height;
        Color colour;
    };
    // Each box that is met gives at most two strips, so twice the most kept bounds this array.
    Strip strips[2 * kMostKept];
    size_t stripCount = 0;
    size_t kept = 0;
    const int64_t areaBottom = area.y + area.height;
    const int64_t areaRight = area.x + area.width;
    for (size_t index = 0; index < count_; ++index) {
        const Painted& painted = painted_[index];
        if (!meets(painted)) {
            painted_[kept++] = painted;
            continue;
        }
        const documents::PixelRect& box = painted.box;
        // For example, box (0,0,100,20) under area (10,0,5,20): 20 is not below the area's bottom
        // of 20, so there is no lower strip, and the right strip is (15,0,85,20). The part left of
        // the area is dropped.
        if (box.y + box.height > areaBottom) {
            strips[stripCount++] = {box.x, areaBottom, box.width, box.y + box.height - areaBottom,
                                    painted.colour};
        }
        if (box.x + box.width > areaRight) {
            strips[stripCount++] = {areaRight, box.y, box.x + box.width - areaRight, box.height,
                                    painted.colour};
        }
    }
    count_ = kept;
    // Strips go in through Add, so when the kept boxes and the strips together exceed kMostKept,
    // the earliest are let go.
    for (size_t index = 0; index < stripCount; ++index) {
        const Strip& strip = strips[index];
        Add({{strip.x, strip.y, strip.width, strip.height}, strip.colour});
    }
}

void UncoveredFills::Add(const Painted& painted) {
    // When the array is full, the earliest box is shifted out. This only loses a chance to skip a
    // later fill.
    if (count_ == kMostKept) {
        std::move(painted_.begin() + 1, painted_.end(), painted_.begin());
        --count_;
    }
    painted_[count_++] = painted;
}

}  // namespace lw::pdf
