#include "print/documents/pdf/pdf_navigation.h"

#include <cmath>
#include <queue>
#include <string_view>
#include <utility>

#include "print/documents/pdf/number_format.h"
#include "support/text_decoding.h"

namespace lw::pdf {

namespace {

// A name tree's leaves hold this many names each.
constexpr size_t kNamesPerLeaf = 512;

// The names of a run of lines, "<prefix>L1" to "<prefix>L<count>", one at a
// time in the order of their text ("L1", "L10", "L100", "L11", ...), the
// order of a name tree: no sorting needed, whatever the number of lines.
class NameSequence {
  public:
    NameSequence(std::string prefix, int32_t firstLine, int64_t count)
        : prefix_(std::move(prefix)), firstLine_(firstLine), count_(count) {
        MakeName();
    }

    bool Done() const { return visited_ >= count_; }
    const std::string& Name() const { return name_; }
    int64_t Line() const { return firstLine_ + number_ - 1; }

    void Next() {
        ++visited_;
        if (number_ * 10 <= count_) {
            number_ *= 10;
        } else {
            while (number_ % 10 == 9 || number_ + 1 > count_) {
                number_ /= 10;
            }
            ++number_;
        }
        MakeName();
    }

  private:
    void MakeName() {
        name_ = prefix_;
        name_ += 'L';
        AppendInteger(name_, number_);
    }

    std::string prefix_;
    int64_t firstLine_;
    int64_t count_;
    int64_t number_ = 1;
    int64_t visited_ = 0;
    std::string name_;
};

// A name as a PDF string: its bytes, with those that would end or escape it
// escaped.
void AppendNameString(std::string& out, std::string_view name) {
    out += '(';
    for (const char c : name) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += ')';
}

// "[1 0 R 2 0 R ]"
void AppendReferenceArray(std::string& out, const std::vector<int32_t>& objects) {
    out += '[';
    for (const int32_t object : objects) {
        AppendReference(out, object);
        out += ' ';
    }
    out += ']';
}

}  // namespace

PdfNavigation::PdfNavigation(const documents::PageGeometry& page, PdfOutput& output,
                             const ObjectSeries& pages)
    : page_(page),
      output_(output),
      pages_(pages),
      outline_(output),
      annotations_(output),
      forwardLinks_(output) {}

void PdfNavigation::MarkLine(int32_t page, int32_t lineNumber, int32_t y) {
    if (page >= 1 && page <= pages_.Count()) {
        lines_.Add(lineNumber, page, y);
    }
}

void PdfNavigation::NameLines(const std::string& prefix, int32_t firstLine, int32_t lastLine) {
    if (firstLine >= 1 && lastLine >= firstLine) {
        namedLines_.push_back({prefix, firstLine, lastLine});
    }
}

void PdfNavigation::AppendDestination(std::string& out,
                                      const LinePositions::Position& position) const {
    // Left and zoom 0: the view keeps its zoom and shows the line's start.
    out += '[';
    AppendReference(out, pages_.Number(position.page - 1));
    out += "/XYZ 0 ";
    // The view's top to the whole point: rows are many points apart.
    AppendInteger(out, std::lround(page_.paperHeightPoints -
                                   (page_.printableTop + position.y) * page_.pointsPerPixel));
    out += " 0]";
}

std::string PdfNavigation::Destination(int32_t line) const {
    std::string destination;
    if (const std::optional<LinePositions::Position> position = lines_.Find(line)) {
        AppendDestination(destination, *position);
    }
    return destination;
}

void PdfNavigation::WriteLink(ObjectSeries& series, int32_t link, const PageArea& area,
                              const std::string& destination) {
    series.BeginObject(link);
    std::string& out = output_.PackedText();
    // Printed with the page, as archives require of every annotation.
    out += "<</Subtype /Link /F 4 /Rect [";
    if (destination.empty()) {
        out += "0 0 0 0] /Border [0 0 0]>>";  // leads nowhere: nothing to click
        output_.EndPackedObject();
        return;
    }
    const double left = (page_.printableLeft + area.x) * page_.pointsPerPixel;
    const double top =
        page_.paperHeightPoints - (page_.printableTop + area.y) * page_.pointsPerPixel;
    AppendDecimal(out, left, 2);
    out += ' ';
    AppendDecimal(out, top - area.height * page_.pointsPerPixel, 2);
    out += ' ';
    AppendDecimal(out, left + area.width * page_.pointsPerPixel, 2);
    out += ' ';
    AppendDecimal(out, top, 2);
    out += "] /Border [0 0 0] /Dest ";
    out += destination;
    out += ">>";
    output_.EndPackedObject();
}

void PdfNavigation::AddLink(int32_t page, const PageArea& area, int32_t targetLine) {
    if (page < 1 || page != pages_.Count() || area.width <= 0 || area.height <= 0) {
        return;
    }
    if (const std::string destination = Destination(targetLine); !destination.empty()) {
        const int32_t link = annotations_.Reserve();
        WriteLink(annotations_, link, area, destination);
        pageLinks_.push_back(link);
    }
}

int32_t PdfNavigation::AddForwardLink(int32_t page, const PageArea& area) {
    if (page < 1 || page != pages_.Count() || area.width <= 0 || area.height <= 0) {
        return 0;
    }
    // Listed with the page's links now, written once its line is known.
    pageLinks_.push_back(forwardLinks_.Reserve());
    forwardAreas_.push_back(area);
    return static_cast<int32_t>(forwardLinks_.Count());
}

void PdfNavigation::SetForwardTarget(int32_t link, int32_t targetLine) {
    if (link < 1 || link > forwardLinks_.Count()) {
        return;
    }
    PageArea& area = forwardAreas_[static_cast<size_t>(link - 1)];
    if (area.width == 0) {
        return;  // written
    }
    WriteLink(forwardLinks_, forwardLinks_.Number(link - 1), area, Destination(targetLine));
    area.width = 0;
}

void PdfNavigation::AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                                    int32_t targetLine) {
    outline_.Add(depth, DecodeText(title, encoding), Destination(targetLine));
}

int32_t PdfNavigation::EndPage() {
    if (pageLinks_.empty()) {
        return 0;
    }
    const int32_t array = annotations_.Reserve();
    annotations_.BeginObject(array);
    AppendReferenceArray(output_.PackedText(), pageLinks_);
    output_.EndPackedObject();
    pageLinks_.clear();
    return array;
}

void PdfNavigation::Finish(std::string& catalogEntries, std::string& nameTrees) {
    for (int32_t link = 1; link <= forwardLinks_.Count(); ++link) {
        SetForwardTarget(link, 0);  // those still waiting lead nowhere
    }
    if (const int32_t destinations = WriteDestinations()) {
        nameTrees += " /Dests ";
        AppendReference(nameTrees, destinations);
    }
    if (const int32_t outline = outline_.Finish()) {
        catalogEntries += " /Outlines ";
        AppendReference(catalogEntries, outline);
        catalogEntries += " /PageMode /UseOutlines";
    }
}

int32_t PdfNavigation::WriteDestinations() {
    if (lines_.Empty()) {
        return 0;
    }
    // The leaves, each an object of its own, so that the output goes on in
    // packs; the root lists them, or is the one leaf.
    ObjectSeries tree(output_);
    std::vector<int32_t> leaves;
    std::string entries;
    std::string firstInLeaf;
    std::string lastInLeaf;
    size_t inLeaf = 0;
    const auto endLeaf = [&](bool isRoot) {
        const int32_t leaf = tree.Reserve();
        tree.BeginObject(leaf);
        std::string& out = output_.PackedText();
        out += "<<";
        if (!isRoot) {
            out += "/Limits [";
            AppendNameString(out, firstInLeaf);
            AppendNameString(out, lastInLeaf);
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
    // Every run of names in the order of its text, merged into one order:
    // the sequence whose next name comes first gives it.
    std::vector<NameSequence> sequences;
    if (namedLines_.empty()) {
        sequences.emplace_back("", 1, lines_.LastLine());
    }
    for (const NamedLines& named : namedLines_) {
        sequences.emplace_back(named.prefix, named.firstLine,
                               int64_t{named.lastLine} - named.firstLine + 1);
    }
    const auto later = [](const NameSequence* a, const NameSequence* b) {
        return a->Name() > b->Name();
    };
    std::priority_queue<NameSequence*, std::vector<NameSequence*>, decltype(later)> next(later);
    for (NameSequence& sequence : sequences) {
        if (!sequence.Done()) {
            next.push(&sequence);
        }
    }
    while (!next.empty()) {
        NameSequence* sequence = next.top();
        next.pop();
        const int64_t line = sequence->Line();
        if (const std::optional<LinePositions::Position> position =
                line <= INT32_MAX ? lines_.Find(static_cast<int32_t>(line)) : std::nullopt) {
            if (inLeaf == kNamesPerLeaf) {
                endLeaf(false);
            }
            if (inLeaf == 0) {
                firstInLeaf = sequence->Name();
            }
            lastInLeaf = sequence->Name();
            ++inLeaf;
            AppendNameString(entries, sequence->Name());
            AppendDestination(entries, *position);
        }
        sequence->Next();
        if (!sequence->Done()) {
            next.push(sequence);
        }
    }
    if (leaves.empty()) {
        endLeaf(true);
        return leaves.front();
    }
    endLeaf(false);
    const int32_t root = tree.Reserve();
    tree.BeginObject(root);
    std::string& out = output_.PackedText();
    out += "<</Kids ";
    AppendReferenceArray(out, leaves);
    out += ">>";
    output_.EndPackedObject();
    return root;
}

void PdfNavigation::BeginSourceLine(std::string_view text, TextEncoding encoding) {
    if (structure_ != nullptr) {
        structure_->BeginSourceLine(text, encoding);
    }
}

void PdfNavigation::BeginLineText(int32_t /*page*/) {
    // Only the page being drawn has texts drawn on it.
    if (structure_ != nullptr) {
        structure_->BeginLineText();
    }
}

void PdfNavigation::EndLineText() {
    if (structure_ != nullptr) {
        structure_->EndLineText();
    }
}

void PdfNavigation::SetLanguage(std::string_view tag) {
    if (structure_ != nullptr) {
        structure_->SetLanguage(tag);
    }
}

}  // namespace lw::pdf
