#include "support/print/pdf/pdf_navigation.h"

#include <algorithm>

#include "support/print/fonts/text_decoding.h"
#include "support/print/pdf/number_format.h"
#include "support/print/pdf/pdf_strings.h"

namespace lw::pdf {

namespace {

using destinations::kPointsPerDevicePixel;

void AppendReference(std::string& out, int32_t object) {
    AppendInteger(out, object);
    out += " 0 R";
}

// A name tree's leaves hold this many names each.
constexpr size_t kNamesPerLeaf = 512;

// Calls `visit` with every number from 1 to `last` in the order of their
// decimal digits as text, the order of the names "L1", "L10", "L100", "L11"
// in a name tree: no sorting needed, whatever the number of lines.
template <typename Visit>
void InTextOrder(int64_t last, Visit visit) {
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

void PdfNavigation::MarkLine(int32_t page, int32_t lineNumber, int32_t y) {
    if (page < 1 || (!lines_.empty() && lineNumber <= lines_.back().line)) {
        return;  // marked already: each line has one destination
    }
    lines_.push_back({lineNumber, page, y});
}

void PdfNavigation::AddLink(int32_t page, const PageArea& area, int32_t targetLine) {
    if (page >= 1 && area.width > 0 && area.height > 0) {
        links_.push_back({page, area, targetLine});
    }
}

void PdfNavigation::AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                                    int32_t targetLine) {
    outline_.push_back({std::max(depth, 0), fonts::DecodeText(title, encoding), targetLine});
}

int32_t PdfNavigation::ReserveAnnotations(PdfOutput& output) {
    const int32_t annotations = lines_.empty() ? 0 : output.ReserveObject();
    annotationArrays_.push_back(annotations);
    return annotations;
}

const PdfNavigation::LineStart* PdfNavigation::Find(int32_t line) const {
    if (lines_.empty()) {
        return nullptr;
    }
    // The lines printed are most often one run without gaps.
    const int64_t index = int64_t{line} - lines_.front().line;
    if (index >= 0 && index < static_cast<int64_t>(lines_.size()) &&
        lines_[static_cast<size_t>(index)].line == line) {
        return &lines_[static_cast<size_t>(index)];
    }
    const auto found = std::lower_bound(
        lines_.begin(), lines_.end(), line,
        [](const LineStart& start, int32_t wanted) { return start.line < wanted; });
    return found == lines_.end() || found->line != line ? nullptr : &*found;
}

bool PdfNavigation::AppendDestination(std::string& out, int32_t line,
                                      const std::vector<int32_t>& pageObjects) const {
    const LineStart* start = Find(line);
    if (start == nullptr || start->page > static_cast<int64_t>(pageObjects.size())) {
        return false;
    }
    // Left and zoom 0: the view keeps its zoom and shows the line's start.
    out += '[';
    AppendReference(out, pageObjects[static_cast<size_t>(start->page - 1)]);
    out += "/XYZ 0 ";
    AppendDecimal(out, page_.paperHeightPoints -
                           (page_.printableTop + start->y) * kPointsPerDevicePixel, 2);
    out += " 0]";
    return true;
}

void PdfNavigation::Write(PdfOutput& output, const std::vector<int32_t>& pageObjects,
                          std::string& catalogEntries) {
    WriteAnnotations(output, pageObjects);
    if (const int32_t destinations = WriteDestinations(output, pageObjects)) {
        catalogEntries += " /Names <</Dests ";
        AppendReference(catalogEntries, destinations);
        catalogEntries += ">>";
    }
    if (const int32_t outline = WriteOutline(output, pageObjects)) {
        catalogEntries += " /Outlines ";
        AppendReference(catalogEntries, outline);
        catalogEntries += " /PageMode /UseOutlines";
    }
}

void PdfNavigation::WriteAnnotations(PdfOutput& output, const std::vector<int32_t>& pageObjects) {
    std::stable_sort(links_.begin(), links_.end(),
                     [](const Link& a, const Link& b) { return a.page < b.page; });
    auto link = links_.begin();
    std::vector<int32_t> annotations;
    for (size_t index = 0; index < annotationArrays_.size(); ++index) {
        const auto page = static_cast<int32_t>(index + 1);
        annotations.clear();
        for (; link != links_.end() && link->page == page; ++link) {
            if (annotationArrays_[index] == 0) {
                continue;
            }
            std::string destination;
            if (!AppendDestination(destination, link->targetLine, pageObjects)) {
                continue;  // its line was not printed
            }
            const double left = (page_.printableLeft + link->area.x) * kPointsPerDevicePixel;
            const double top =
                page_.paperHeightPoints - (page_.printableTop + link->area.y) * kPointsPerDevicePixel;
            const int32_t annotation = output.ReserveObject();
            std::string& out = output.PackedText();
            output.BeginPackedObject(annotation);
            out += "<</Type /Annot /Subtype /Link /Rect [";
            AppendDecimal(out, left);
            out += ' ';
            AppendDecimal(out, top - link->area.height * kPointsPerDevicePixel);
            out += ' ';
            AppendDecimal(out, left + link->area.width * kPointsPerDevicePixel);
            out += ' ';
            AppendDecimal(out, top);
            out += "] /Border [0 0 0] /Dest ";
            out += destination;
            out += ">>";
            output.EndPackedObject();
            annotations.push_back(annotation);
        }
        if (annotationArrays_[index] == 0) {
            continue;
        }
        std::string& out = output.PackedText();
        output.BeginPackedObject(annotationArrays_[index]);
        out += '[';
        for (const int32_t annotation : annotations) {
            AppendReference(out, annotation);
            out += ' ';
        }
        out += ']';
        output.EndPackedObject();
    }
    links_.clear();
}

int32_t PdfNavigation::WriteDestinations(PdfOutput& output,
                                         const std::vector<int32_t>& pageObjects) {
    if (lines_.empty()) {
        return 0;
    }
    // The leaves, each an object of its own, so that the output goes on in
    // blocks; the root lists them, or is the one leaf.
    std::vector<int32_t> leaves;
    std::string entries;
    int64_t firstInLeaf = 0;
    int64_t lastInLeaf = 0;
    size_t inLeaf = 0;
    const auto endLeaf = [&](bool isRoot) {
        const int32_t leaf = output.ReserveObject();
        std::string& out = output.PackedText();
        output.BeginPackedObject(leaf);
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
        output.EndPackedObject();
        leaves.push_back(leaf);
        entries.clear();
        inLeaf = 0;
    };
    InTextOrder(lines_.back().line, [&](int64_t line) {
        const LineStart* start = Find(static_cast<int32_t>(line));
        if (start == nullptr) {
            return;
        }
        if (inLeaf == kNamesPerLeaf) {
            endLeaf(false);
        }
        if (inLeaf == 0) {
            firstInLeaf = line;
        }
        lastInLeaf = line;
        ++inLeaf;
        AppendLineName(entries, line);
        AppendDestination(entries, start->line, pageObjects);
        entries += '\n';
    });
    if (leaves.empty()) {
        endLeaf(true);
        return leaves.front();
    }
    endLeaf(false);
    const int32_t root = output.ReserveObject();
    std::string& out = output.PackedText();
    output.BeginPackedObject(root);
    out += "<</Kids [";
    for (const int32_t leaf : leaves) {
        AppendReference(out, leaf);
        out += ' ';
    }
    out += "]>>";
    output.EndPackedObject();
    return root;
}

std::vector<size_t> PdfNavigation::OutlineParents() const {
    // Each entry's parent is the last entry one level up before it; entries
    // deeper than anything before them go up to where they fit.
    std::vector<size_t> parents(outline_.size(), kOutlineRoot);
    std::vector<size_t> lastAtDepth;
    for (size_t i = 0; i < outline_.size(); ++i) {
        const auto depth = std::min(static_cast<size_t>(outline_[i].depth), lastAtDepth.size());
        parents[i] = depth == 0 ? kOutlineRoot : lastAtDepth[depth - 1];
        lastAtDepth.resize(depth);
        lastAtDepth.push_back(i);
    }
    return parents;
}

void PdfNavigation::LeaveOutUnprintedEntries() {
    // An entry whose line was not printed is left out, unless entries below
    // it were: it then stays as their heading, leading nowhere.
    const std::vector<size_t> parents = OutlineParents();
    std::vector<bool> kept(outline_.size());
    for (size_t i = outline_.size(); i-- > 0;) {
        kept[i] = kept[i] || Find(outline_[i].targetLine) != nullptr;
        if (kept[i] && parents[i] != kOutlineRoot) {
            kept[parents[i]] = true;
        }
    }
    size_t keptCount = 0;
    for (size_t i = 0; i < outline_.size(); ++i) {
        if (kept[i]) {
            if (keptCount != i) {
                outline_[keptCount] = std::move(outline_[i]);
            }
            ++keptCount;
        }
    }
    outline_.resize(keptCount);
}

int32_t PdfNavigation::WriteOutline(PdfOutput& output, const std::vector<int32_t>& pageObjects) {
    LeaveOutUnprintedEntries();
    if (outline_.empty()) {
        return 0;
    }
    constexpr size_t kRoot = kOutlineRoot;
    const size_t count = outline_.size();
    const std::vector<size_t> parent = OutlineParents();
    // Children in order, and how many entries lie below each (all shown open).
    std::vector<size_t> first(count, kRoot), last(count, kRoot), next(count, kRoot),
        previous(count, kRoot), below(count, 0);
    size_t rootFirst = kRoot, rootLast = kRoot;
    for (size_t i = 0; i < count; ++i) {
        size_t& parentFirst = parent[i] == kRoot ? rootFirst : first[parent[i]];
        size_t& parentLast = parent[i] == kRoot ? rootLast : last[parent[i]];
        if (parentFirst == kRoot) {
            parentFirst = i;
        } else {
            next[parentLast] = i;
            previous[i] = parentLast;
        }
        parentLast = i;
        for (size_t up = parent[i]; up != kRoot; up = parent[up]) {
            ++below[up];
        }
    }

    const int32_t root = output.ReserveObject();
    std::vector<int32_t> objects(count);
    for (int32_t& object : objects) {
        object = output.ReserveObject();
    }
    const auto entryReference = [&objects, root](std::string& out, size_t entry) {
        AppendReference(out, entry == kRoot ? root : objects[entry]);
    };
    std::string& out = output.PackedText();
    output.BeginPackedObject(root);
    out += "<</Type /Outlines /First ";
    entryReference(out, rootFirst);
    out += " /Last ";
    entryReference(out, rootLast);
    out += " /Count ";
    AppendInteger(out, static_cast<int64_t>(count));
    out += ">>";
    output.EndPackedObject();
    for (size_t i = 0; i < count; ++i) {
        output.BeginPackedObject(objects[i]);
        out += "<</Title ";
        AppendTextString(out, outline_[i].title);
        out += " /Parent ";
        entryReference(out, parent[i]);
        const std::pair<const char*, size_t> links[] = {
            {" /Prev ", previous[i]}, {" /Next ", next[i]}, {" /First ", first[i]}, {" /Last ", last[i]}};
        for (const auto& [key, entry] : links) {
            if (entry != kRoot) {
                out += key;
                entryReference(out, entry);
            }
        }
        if (below[i] > 0) {
            out += " /Count ";
            AppendInteger(out, static_cast<int64_t>(below[i]));
        }
        std::string destination;
        if (AppendDestination(destination, outline_[i].targetLine, pageObjects)) {
            out += " /Dest ";
            out += destination;
        }
        out += ">>";
        output.EndPackedObject();
    }
    outline_.clear();
    return root;
}

}  // namespace lw::pdf
