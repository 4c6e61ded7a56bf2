/*
 * Keeps the last box painted and the columns inked since, and answers whether a new fill would
 * only repaint that box.
 */
#include "support/print/cairo/repaint_filter.h"

namespace lw::cairo_backend {

bool RepaintFilter::IsRepaint(const PixelRect& box, Color colour) const {
    if (!last_ || last_->colour != colour || !Contains(last_->box, box)) {
        return false;
    }
    // A span whose left lies beyond its right holds no ink; otherwise ink must lie wholly beside
    // the box's columns: for a box at x 100, width 50, ink ending at 100 still counts.
    const bool noInk = inkSince_.left > inkSince_.right;
    return noInk || inkSince_.right <= static_cast<double>(box.x) ||
           inkSince_.left >= static_cast<double>(box.x + box.width);
}

void RepaintFilter::Painted(const PixelRect& box, Color colour) {
    last_ = PaintedBox{box, colour};
    inkSince_ = {};
}

void RepaintFilter::Inked(const InkSpan& ink) {
    inkSince_.Add(ink);
}

void RepaintFilter::Forget() {
    last_.reset();
    inkSince_ = {};
}

}  // namespace lw::cairo_backend
