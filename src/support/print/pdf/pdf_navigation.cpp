/*
 * Collects where printed lines begin and turns them into named destinations, link annotations and
 * outline entries, written as packed objects through PdfOutput. MarkLine feeds LinePositions.
 * AddLink and AddOutlineEntry look their target up there at once, so a target must be marked
 * before anything points at it. Links of the newest page gather in links_, with each page's end in
 * linksEnd_, and links to earlier pages wait in lateLinks_. Finish comes last: it fills each
 * page's reserved annotation array, writes the destination name tree and the outline, and names
 * them in the catalog.
 */
#include "support/print/pdf/pdf_navigation.h"

#include <algorithm>
#include <cmath>

#include "support/print/fonts/text_decoding.h"
#include "support/print/pdf/number_format.h"

namespace lw::pdf {

namespace {

using destinations::kPointsPerDevicePixel;

// A name tree's leaves hold this many names each.
constexpr size_t kNamesPerLeaf = 512;

// Calls `visit` with every number from 1 to `last` in the order of their
// decimal digits as text, the order of the names "L1", "L10", "L100", "L11"
// in a name tree: no sorting needed, whatever the number of lines.
template <typename Visit>
void InTextOrder(int64_t last, Visit visit) {
    // With last 12 the visits run 1, 10, 11, 12, 2, 3, ..., 9: the walk goes down a digit while
    // the number times ten still fits, else climbs out past any trailing 9 or any number above
    // last before stepping on; the counter bounds it to exactly `last` visits.
    int64_t number = 1;
    for (int64_t visited = 0; visited < last; ++visited) {
        visit(number);
        if (number * 10 <= last) {
            number *= 10;
        } else {
            while (number % 10 == 9 || number + 1 > last) {
                number /= 10;
            }
            ++number;
        }
    }
}

void AppendLineName(std::string& out, int64_t line) {
    out += "(L";
    AppendInteger(out, line);
    out += ')';
}

}  // namespace

PdfNavigation::PdfNavigation(const destinations::PageGeometry& page, PdfOutput& output,
                             const std::vector<int32_t>& pageObjects)
    : page_(page), output_(output), pageObjects_(pageObjects), outline_(output) {}

void PdfNavigation::MarkLine(int32_t page, int32_t lineNumber, int32_t y) {
    // Only lines on pages already begun are kept; LinePositions drops a line not above the last
    // one it kept.
    if (page >= 1 && page <= static_cast<int64_t>(pageObjects_.size())) {
        lines_.Add(lineNumber, page, y);
    }
}

void PdfNavigation::AppendDestination(std::string& out,
                                      const LinePositions::Position& position) const {
    // Left and zoom 0: the view keeps its zoom and shows the line's start.
    out += '[';
    // Pages count from 1, pageObjects_ from 0.
    AppendReference(out, pageObjects_[static_cast<size_t>(position.page - 1)]);
    out += "/XYZ 0 ";
    // The view's top to the whole point: rows are many points apart.
    AppendInteger(out, std::lround(page_.paperHeightPoints -
                                   (page_.printableTop + position.y) * kPointsPerDevicePixel));
    out += " 0]";
}

std::string PdfNavigation::Destination(int32_t line) const {
    std::string destination;
    if (const std::optional<LinePositions::Position> position = lines_.Find(line)) {
        AppendDestination(destination, *position);
    }
    return destination;
}

void PdfNavigation::ReachPage(int32_t page) {
    // Pushes the current size of links_ as the end of every page before `page`, so linksEnd_ ends
    // with page - 1 entries and the links after the last end belong to `page`.
    while (linksEnd_.size() + 1 < static_cast<size_t>(page)) {
        linksEnd_.push_back(static_cast<uint32_t>(links_.size()));
    }
}

void PdfNavigation::AddLink(int32_t page, const PageArea& area, int32_t targetLine) {
    const auto pages = static_cast<int32_t>(pageObjects_.size());
    // Links on pages not yet begun, or with no width or height, are dropped.
    if (page < 1 || page > pages || area.width <= 0 || area.height <= 0) {
        return;
    }
    const std::string destination = Destination(targetLine);
    if (destination.empty()) {
        return;  // its line was not printed
    }
    // Pixels become points with y turned upward; the rectangle is written as left, bottom, right,
    // top to two decimals.
    const double left = (page_.printableLeft + area.x) * kPointsPerDevicePixel;
    const double top = page_.paperHeightPoints - (page_.printableTop + area.y) * kPointsPerDevicePixel;
    // Each link is its own packed object, referenced later from its page's annotation array.
    const int32_t link = output_.ReserveObject();
    output_.BeginPackedObject(link);
    std::string& out = output_.PackedText();
    out += "<</Subtype /Link /Rect [";
    AppendDecimal(out, left, 2);
    out += ' ';
    AppendDecimal(out, top - area.height * kPointsPerDevicePixel, 2);
    out += ' ';
    AppendDecimal(out, left + area.width * kPointsPerDevicePixel, 2);
    out += ' ';
    AppendDecimal(out, top, 2);
    out += "] /Border [0 0 0] /Dest ";
    out += destination;
    out += ">>";
    output_.EndPackedObject();
    // A link on the newest page, while its list is still open, joins links_; one on an earlier
    // page, or added after the lists were closed, waits in lateLinks_.
    if (page == pages && linksEnd_.size() < static_cast<size_t>(pages)) {
        ReachPage(page);
        links_.push_back(link);
    } else {
        lateLinks_.emplace_back(page, link);
    }
}

void PdfNavigation::AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                                    int32_t targetLine) {
    // The target is looked up now, so a line not yet marked gives an empty destination.
    outline_.Add(depth, fonts::DecodeText(title, encoding), Destination(targetLine));
}

void PdfNavigation::ReserveAnnotations() {
    // Called once for each page begun, so an array's index is its page's index from 0.
    annotationArrays_.push_back(output_.ReserveObject());
}

void PdfNavigation::Finish(std::string& catalogEntries) {
    WriteAnnotationArrays();
    // A returned object number of 0 means nothing was written, and the catalog then names no such
    // entry.
    if (const int32_t destinations = WriteDestinations()) {
        catalogEntries += " /Names <</Dests ";
        AppendReference(catalogEntries, destinations);
        catalogEntries += ">>";
    }
    if (const int32_t outline = outline_.Finish()) {
        catalogEntries += " /Outlines ";
        AppendReference(catalogEntries, outline);
        catalogEntries += " /PageMode /UseOutlines";
    }
}

void PdfNavigation::WriteAnnotationArrays() {
    // Closes the link list of every page that has an annotation array, so linksEnd_ has an end for
    // each.
    ReachPage(static_cast<int32_t>(annotationArrays_.size()) + 1);
    // Stable, so one page's late links keep the order they were added in; sorted by page, they are
    // consumed in one pass alongside the pages.
    std::stable_sort(lateLinks_.begin(), lateLinks_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto late = lateLinks_.begin();
    uint32_t begin = 0;
    for (size_t index = 0; index < annotationArrays_.size(); ++index) {
        const auto page = static_cast<int32_t>(index + 1);
        // A page's array holds links_ from the previous page's end up to its own, then its late
        // links; a page without links gets [].
        const uint32_t end = index < linksEnd_.size() ? linksEnd_[index] : begin;
        output_.BeginPackedObject(annotationArrays_[index]);
        std::string& out = output_.PackedText();
        out += '[';
        for (uint32_t link = begin; link < end; ++link) {
            AppendReference(out, links_[link]);
            out += ' ';
        }
        for (; late != lateLinks_.end() && late->first == page; ++late) {
            AppendReference(out, late->second);
            out += ' ';
        }
        out += ']';
        output_.EndPackedObject();
        begin = end;
    }
}

int32_t PdfNavigation::WriteDestinations() {
    if (lines_.Empty()) {
        return 0;
    }
    // The leaves, each an object of its own, so that the output goes on in
    // packs; the root lists them, or is the one leaf.
    std::vector<int32_t> leaves;
    std::string entries;
    int64_t firstInLeaf = 0;
    int64_t lastInLeaf = 0;
    size_t inLeaf = 0;
    // Writes the gathered entries as one leaf; a leaf that is not the root carries /Limits, its
    // first and last names, which in text order are its least and greatest.
    const auto endLeaf = [&](bool isRoot) {
        const int32_t leaf = output_.ReserveObject();
        output_.BeginPackedObject(leaf);
        std::string& out = output_.PackedText();
        out += "<<";
        if (!isRoot) {
            out += "/Limits [";
            AppendLineName(out, firstInLeaf);
            AppendLineName(out, lastInLeaf);
            out += ']';
        }
        out += "/Names [";
        out += entries;
        out += "]>>";
        output_.EndPackedObject();
        leaves.push_back(leaf);
        entries.clear();
        inLeaf = 0;
    };
    // Every number up to the last line is looked up and unmarked ones are skipped; names come out
    // already in the order a name tree needs.
    InTextOrder(lines_.LastLine(), [&](int64_t line) {
        const std::optional<LinePositions::Position> position =
            lines_.Find(static_cast<int32_t>(line));
        if (!position) {
            return;
        }
        // A leaf is closed only when a further name arrives, so none is empty: 1000 names give
        // leaves of 512 and 488 under a root.
        if (inLeaf == kNamesPerLeaf) {
            endLeaf(false);
        }
        if (inLeaf == 0) {
            firstInLeaf = line;
        }
        lastInLeaf = line;
        ++inLeaf;
        AppendLineName(entries, line);
        AppendDestination(entries, *position);
    });
    // With 512 names or fewer nothing has been closed yet, and the single leaf is the root itself,
    // without /Limits.
    if (leaves.empty()) {
        endLeaf(true);
        return leaves.front();
    }
    endLeaf(false);
    const int32_t root = output_.ReserveObject();
    output_.BeginPackedObject(root);
    std::string& out = output_.PackedText();
    out += "<</Kids [";
    for (const int32_t leaf : leaves) {
        AppendReference(out, leaf);
        out += ' ';
    }
    out += "]>>";
    output_.EndPackedObject();
    return root;
}

}  // namespace lw::pdf
