/*
 * Collects the source files to attach, keeping only the first of each label, and compresses them
 * on a worker thread started by the constructor, or in Write when no thread could be started.
 * Write joins that thread before it reads any result. For each file that compressed, it writes an
 * EmbeddedFile stream and a Filespec object. It then adds an EmbeddedFiles name tree and an AF
 * array, sorted by key, to the strings the caller passes in. Files that failed are recorded in
 * omissions_ and left out.
 */
#include "print/documents/pdf/source_attachments.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_dates.h"
#include "print/documents/pdf/pdf_strings.h"
#include "support/local_clock.h"
#include "support/text_decoding.h"

namespace lw::pdf {

namespace {

// The compressed bytes reach the output through one buffer of this size, 64 KiB per read.
constexpr size_t kCopyPieceSize = 64 * 1024;

// Labels and names arrive as UTF-8 and are written as hexadecimal UTF-16BE text strings, so "A"
// becomes "<FEFF0041>".
std::string TextString(std::string_view utf8) {
    std::string out;
    AppendTextString(out, DecodeText(utf8, TextEncoding::Utf8));
    return out;
}

// When the file was last written, in UTC; with SOURCE_DATE_EPOCH set, no
// later than that, so that a copy of the file made later (a fresh checkout)
// still gives the same document.
std::optional<LocalClockReading> ModificationTime(const CompressedSource& source) {
    // With no known time, WriteEmbeddedFile writes no ModDate entry.
    if (!source.modifiedSeconds) {
        return std::nullopt;
    }
    const std::optional<int64_t> epoch = SourceDateEpoch();
    return UtcReading(epoch ? std::min(*source.modifiedSeconds, *epoch) : *source.modifiedSeconds);
}

}  // namespace

SourceAttachments::SourceAttachments(const std::vector<SourceFile>& files) {
    for (const SourceFile& file : files) {
        // A later file with a label already taken is dropped, because the label becomes the name
        // tree's key.
        if (std::ranges::find(files_, file.label, &SourceFile::label) == files_.end()) {
            files_.push_back(file);
        }
    }
    // There is one slot per kept file, sized before the thread starts, so the worker only fills
    // slots that already exist.
    compressed_.resize(files_.size());
    // When no thread can be started, worker_ stays unjoinable and Write compresses the files
    // itself.
    try {
        worker_ = std::thread([this] { CompressAll(); });
    } catch (const std::system_error&) {
        // Without a thread of their own, the files are read as the document ends.
    }
}

void SourceAttachments::CompressAll() {
    // stop_ is checked before each file, so the destructor does not wait for the files not yet
    // begun.
    for (size_t i = 0; i < files_.size() && !stop_; ++i) {
        compressed_[i] = CompressSource(files_[i].path, stop_);
    }
}

SourceAttachments::~SourceAttachments() {
    // stop_ is set before the join, so the worker ends sooner.
    stop_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool SourceAttachments::Write(PdfOutput& output, std::string& catalogEntries,
                              std::string& nameTrees) {
    // After this point every slot in compressed_ is final.
    if (worker_.joinable()) {
        worker_.join();
    } else {
        CompressAll();
    }
    // The names' keys are the labels, in the order of their bytes.
    std::vector<std::pair<std::string, int32_t>> filespecs;
    bool whole = true;
    for (size_t i = 0; i < files_.size(); ++i) {
        const SourceFile& file = files_[i];
        CompressedSource& source = compressed_[i];
        // A null data pointer means compression failed for the reason in source.problem; the file
        // is skipped, which does not make Write return false.
        if (source.data == nullptr) {
            omissions_.push_back("the source \"" + file.label +
                                 "\" is not attached to the PDF: " + source.problem);
            continue;
        }
        const int32_t stream = output.ReserveObject();
        // The call comes before `&& whole`, so every file is still written after one falls short.
        whole = WriteEmbeddedFile(output, stream, source) && whole;
        const int32_t filespec = output.ReserveObject();
        const std::string name = TextString(file.name);
        std::string& out = output.Text();
        output.BeginObject(filespec);
        out += "<</Type /Filespec /F ";
        out += name;
        out += " /UF ";
        out += name;
        out += " /Desc ";
        out += TextString(file.label);
        out += " /AFRelationship /Source /EF <</F ";
        AppendReference(out, stream);
        out += " /UF ";
        AppendReference(out, stream);
        out += ">>>>";
        output.EndObject();
        filespecs.emplace_back(TextString(file.label), filespec);
    }
    if (filespecs.empty()) {
        return whole;
    }
    // A text string's hexadecimal digits sort as its bytes do, the closing
    // bracket left out so that a key sorts before those it begins.
    std::ranges::sort(filespecs, [](const auto& a, const auto& b) {
        // For "<FEFF0041>" against "<FEFF00410042>", the first is a prefix of the second without
        // the '>', so it sorts first; with the '>' kept, '>' outranks '0' and it would sort last.
        return std::string_view(a.first).substr(0, a.first.size() - 1) <
               std::string_view(b.first).substr(0, b.first.size() - 1);
    });
    std::string names;
    std::string associated;
    for (const auto& [key, filespec] : filespecs) {
        names += key;
        names += ' ';
        AppendReference(names, filespec);
        names += ' ';
        AppendReference(associated, filespec);
        associated += ' ';
    }
    // This drops the trailing space; both strings are non-empty because of the check above.
    names.pop_back();
    associated.pop_back();
    nameTrees += " /EmbeddedFiles <</Names [" + names + "]>>";
    catalogEntries += " /AF [" + associated + "]";
    return whole;
}

bool SourceAttachments::WriteEmbeddedFile(PdfOutput& output, int32_t number,
                                          CompressedSource& source) const {
    std::string& out = output.Text();
    output.BeginObject(number);
    out += "<</Type /EmbeddedFile /Subtype ";
    AppendName(out, "text/plain");
    out += " /Params <</Size ";
    AppendInteger(out, source.size);
    if (const std::optional<LocalClockReading> modified = ModificationTime(source)) {
        out += " /ModDate (";
        out += PdfDate(*modified);
        out += ')';
    }
    out += ">> /Filter /FlateDecode /Length ";
    AppendInteger(out, source.compressedSize);
    out += ">>\nstream\n";
    std::string piece(kCopyPieceSize, '\0');
    int64_t copied = 0;
    while (copied < source.compressedSize) {
        const size_t got = source.data->Read(piece.data(), piece.size());
        // When the source yields nothing before compressedSize bytes, copying stops and the short
        // count makes the result false.
        if (got == 0) {
            break;
        }
        output.Append(std::string_view(piece).substr(0, got));
        copied += static_cast<int64_t>(got);
    }
    out += "\nendstream";
    output.EndObject();
    return copied == source.compressedSize;
}

}  // namespace lw::pdf
