#include "support/print/pdf/pdf_navigation.h"

#include <algorithm>
#include <charconv>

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

// A line's destination name, "L" and its number: ordered in a name tree as
// its bytes are, so "L10" comes before "L9".
struct DestinationName {
    char text[16];
    size_t length;

    explicit DestinationName(int32_t line) {
        text[0] = 'L';
        length = static_cast<size_t>(std::to_chars(text + 1, text + sizeof text, line).ptr - text);
    }
    std::string_view View() const { return {text, length}; }
};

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
    out += '[';
    AppendReference(out, pageObjects[static_cast<size_t>(start->page - 1)]);
    out += " /XYZ null ";
    AppendDecimal(out, page_.paperHeightPoints -
                           (page_.printableTop + start->y) * kPointsPerDevicePixel);
    out += " null]";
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
            std::string& out = output.Text();
            output.BeginObject(annotation);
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
            output.EndObject();
            annotations.push_back(annotation);
        }
        if (annotationArrays_[index] == 0) {
            continue;
        }
        std::string& out = output.Text();
        output.BeginObject(annotationArrays_[index]);
        out += '[';
        for (const int32_t annotation : annotations) {
            AppendReference(out, annotation);
            out += ' ';
        }
        out += ']';
        output.EndObject();
    }
    links_.clear();
}

int32_t PdfNavigation::WriteDestinations(PdfOutput& output,
                                         const std::vector<int32_t>& pageObjects) {
    if (lines_.empty()) {
        return 0;
    }
    std::vector<int32_t> order;
    order.reserve(lines_.size());
    for (const LineStart& start : lines_) {
        order.push_back(start.line);
    }
    std::sort(order.begin(), order.end(), [](int32_t a, int32_t b) {
        return DestinationName(a).View() < DestinationName(b).View();
    });
    const int32_t tree = output.ReserveObject();
    std::string& out = output.Text();
    output.BeginObject(tree);
    out += "<</Names [";
    for (const int32_t line : order) {
        out += '(';
        out += DestinationName(line).View();
        out += ") ";
        AppendDestination(out, line, pageObjects);
        out += '\n';
    }
    out += "]>>";
    output.EndObject();
    return tree;
}

int32_t PdfNavigation::WriteOutline(PdfOutput& output, const std::vector<int32_t>& pageObjects) {
    if (outline_.empty()) {
        return 0;
    }
    // Each entry's parent is the last entry one level up before it; entries
    // deeper than anything before them go up to where they fit.
    const size_t count = outline_.size();
    constexpr size_t kRoot = SIZE_MAX;
    std::vector<size_t> parent(count, kRoot);
    std::vector<size_t> lastAtDepth;
    for (size_t i = 0; i < count; ++i) {
        const auto depth = std::min(static_cast<size_t>(outline_[i].depth), lastAtDepth.size());
        parent[i] = depth == 0 ? kRoot : lastAtDepth[depth - 1];
        lastAtDepth.resize(depth);
        lastAtDepth.push_back(i);
    }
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
    std::string& out = output.Text();
    output.BeginObject(root);
    out += "<</Type /Outlines /First ";
    entryReference(out, rootFirst);
    out += " /Last ";
    entryReference(out, rootLast);
    out += " /Count ";
    AppendInteger(out, static_cast<int64_t>(count));
    out += ">>";
    output.EndObject();
    for (size_t i = 0; i < count; ++i) {
        output.BeginObject(objects[i]);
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
        output.EndObject();
    }
    outline_.clear();
    return root;
}

}  // namespace lw::pdf
