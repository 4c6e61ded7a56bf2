#include "print/documents/pdf/line_structure.h"

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_strings.h"
#include "support/text_decoding.h"

namespace lw::pdf {

namespace {

// Readers need not take strings longer than this many bytes (archives forbid
// them): a line whose actual text would be longer has none, and copying it
// gives its glyphs as drawn, each tab as spaces.
constexpr size_t kLongestString = 32767;
// Long arrays are handed to the output this many bytes at a time.
constexpr size_t kPieceBytes = 4096;
// A line feed in a UTF-16 literal: a line end put in front of such a text
// goes after its byte-order mark.
constexpr std::string_view kUtf16LineFeed{"\0\\n", 3};

}  // namespace

LineStructure::LineStructure(PdfOutput& output, const ObjectSeries& pages)
    : output_(output), pages_(pages), elements_(output), parentArrays_(output) {}

int32_t LineStructure::PageObject(int64_t page) {
    // Most lines lie on the page before them.
    if (page != lastPage_) {
        lastPage_ = page;
        lastPageObject_ = pages_.Number(page);
    }
    return lastPageObject_;
}

int32_t LineStructure::Root() {
    // Reserved once needed: a document without tags writes none.
    if (root_ == 0) {
        root_ = output_.ReserveObject();
    }
    return root_;
}

void LineStructure::BeginSourceLine(std::string_view text, TextEncoding encoding) {
    // A line that draws nothing to copy (an empty one, one of spaces and
    // tabs, which readers drop, or one not in the document) goes before the
    // next line's text, with its line end.
    if (lineSerial_ > 0 && (element_ == 0 || blank_)) {
        if (blank_) {
            carried_ += blankText_;
        }
        carried_ += '\n';
    }
    WriteElement();
    ++lineSerial_;
    actualText_.clear();
    blank_ = text.find_first_not_of(" \t") == std::string_view::npos;
    if (blank_) {
        blankText_ = text;
        return;
    }
    // Even a line of one-byte characters is too long when its bytes are.
    if (text.size() > kLongestString) {
        return;
    }
    // Most lines are plain ASCII in any encoding: they need no decoding.
    if (!AppendCompactTextString(actualText_, carried_, text)) {
        DecodeText(text, encoding, characters_);
        characters_.insert(characters_.begin(), carried_.begin(), carried_.end());
        AppendCompactTextString(actualText_, characters_);
    }
    // Its brackets are no part of the string.
    if (actualText_.size() > kLongestString + 2) {
        actualText_.clear();
    }
}

std::string LineStructure::NewSequence(int64_t page) {
    if (element_ == 0) {
        element_ = elements_.Reserve();
    }
    const auto id = static_cast<int32_t>(pageElements_.size());
    pageElements_.push_back(element_);
    // Tagged as a span: readers that take no tags take its actual text only
    // from a span.
    std::string operation = "/Span <</MCID ";
    AppendInteger(operation, id);
    // Readers that copy by the content take the line from its first
    // sequence, and nothing from the others, which hold only its wrapped
    // rest: the copy is the line as the file has it.
    if (!actualText_.empty()) {
        operation += " /ActualText ";
        if (!sequences_.empty()) {
            operation += "()";
        } else if (!pageJoinPending_) {
            operation += actualText_;
        } else {
            // Readers join pages without a line end: the first line copied
            // from a page brings its own.
            const bool utf16 = actualText_.starts_with(kUtf16LiteralOpening);
            const std::string_view opening = utf16 ? kUtf16LiteralOpening : "(";
            operation += opening;
            operation += utf16 ? kUtf16LineFeed : "\\n";
            operation += std::string_view(actualText_).substr(opening.size());
        }
        if (sequences_.empty()) {
            copiedBefore_ = true;
            pageJoinPending_ = false;
            carried_.clear();
        }
    }
    operation += ">> BDC\n";
    sequences_.push_back({page, id});
    return operation;
}

void LineStructure::WriteElement() {
    if (element_ == 0) {
        return;
    }
    elements_.BeginObject(element_);
    std::string& out = output_.PackedText();
    const int64_t firstPage = sequences_.front().page;
    // Written tight: there is one for every line.
    out += "<</S/P/P ";
    AppendReference(out, Root());
    out += "/Pg ";
    AppendReference(out, PageObject(firstPage));
    if (sequences_.size() == 1) {
        out += "/K ";
        AppendInteger(out, sequences_.front().id);
        out += ">>";
    } else {
        out += "/K[";
        for (const Sequence& sequence : sequences_) {
            if (sequence.page == firstPage) {
                AppendInteger(out, sequence.id);
                out += ' ';
            } else {
                out += "<</Type/MCR/Pg ";
                AppendReference(out, PageObject(sequence.page));
                out += "/MCID ";
                AppendInteger(out, sequence.id);
                out += ">>";
            }
        }
        out += "]>>";
    }
    output_.EndPackedObject();
    element_ = 0;
    sequences_.clear();
}

bool LineStructure::EndPage() {
    pageJoinPending_ = copiedBefore_;
    const int32_t page = pagesEnded_++;
    if (pageElements_.empty()) {
        return false;
    }
    const int32_t array = parentArrays_.Reserve();
    parentArrays_.BeginObject(array);
    std::string& out = output_.PackedText();
    out += '[';
    for (const int32_t element : pageElements_) {
        AppendReference(out, element);
        out += ' ';
    }
    out += ']';
    output_.EndPackedObject();
    pagesWithText_.Append(page);
    pageElements_.clear();
    return true;
}

void LineStructure::Finish(std::string& catalogEntries) {
    WriteElement();
    const int32_t parentTree = output_.ReserveObject();
    std::string& out = output_.Text();
    output_.BeginObject(parentTree);
    out += "<</Nums [";
    // In pieces, however many pages there are.
    std::string pairs;
    for (NumberList::Reader page(pagesWithText_, 0); !page.Done(); page.Next()) {
        AppendInteger(pairs, page.Number());
        pairs += ' ';
        AppendReference(pairs, parentArrays_.Number(page.Index()));
        pairs += ' ';
        if (pairs.size() >= kPieceBytes) {
            output_.Append(pairs);
            pairs.clear();
        }
    }
    pairs += "]>>";
    output_.Append(pairs);
    output_.EndObject();

    output_.BeginObject(Root());
    out += "<</Type /StructTreeRoot /ParentTree ";
    AppendReference(out, parentTree);
    out += " /ParentTreeNextKey ";
    AppendInteger(out, pagesEnded_);
    out += " /K [";
    elements_.AppendReferences();
    output_.Append("]>>");
    output_.EndObject();
    catalogEntries += " /MarkInfo <</Marked true>> /StructTreeRoot ";
    AppendReference(catalogEntries, root_);
    if (!language_.empty()) {
        catalogEntries += " /Lang (";
        catalogEntries += language_;
        catalogEntries += ')';
    }
}

}  // namespace lw::pdf
