/*
 * Holds a document's title, creation time and optional source attachments, and writes them as PDF
 * objects. The constructor sets the defaults. Describe may replace the title and add attachments.
 * Write then emits the information dictionary, the uncompressed XMP stream, the output intent and
 * the attachments, and appends their catalog entries and name trees to the caller's strings.
 * DocumentId derives the trailer ID from the same title and time, so the same inputs give the same
 * ID.
 */
#include "print/documents/pdf/document_description.h"

#include "print/documents/pdf/document_metadata.h"
#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/output_intent.h"
#include "print/documents/pdf/pdf_dates.h"

namespace lw::pdf {

namespace {

// FNV-1a over the bytes, using the 64-bit FNV prime. The seed is passed in, so calls can be
// chained: the hash of one string becomes the seed for the next.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    }
    return hash;
}

}  // namespace

// The local time, or the time that SOURCE_DATE_EPOCH fixes, in UTC, when it
// is set.
DocumentDescription::DocumentDescription(const std::string& titleUtf8)
    : title_(titleUtf8),
      created_(ReadLocalClock().value_or(LocalClockReading{1970, 1, 1, 0, 0, 0})) {}

void DocumentDescription::Describe(const JobSources& sources) {
    // An empty job title keeps the title given to the constructor.
    if (!sources.title.empty()) {
        title_ = sources.title;
    }
    if (!sources.files.empty()) {
        // Emplacing replaces any attachments set by an earlier Describe.
        attachments_.emplace(sources.files);
    }
}

bool DocumentDescription::Write(PdfOutput& output, DeflateCompressor& compressor, int32_t info,
                                std::string& catalogEntries, std::string& nameTrees) {
    // The facts are built once and feed both the dictionary and the XMP packet, so the two agree.
    const DocumentFacts facts = FactsOf(title_, created_);
    output.BeginObject(info);
    output.Text() += InformationDictionary(facts);
    output.EndObject();
    // Archives read the metadata as it is, uncompressed.
    const int32_t metadata = output.ReserveObject();
    output.WriteStreamObject(metadata, "/Type /Metadata /Subtype /XML", XmpPacket(facts));
    catalogEntries += " /Metadata ";
    AppendReference(catalogEntries, metadata);
    catalogEntries += " /ViewerPreferences <</DisplayDocTitle true>>";
    WriteOutputIntent(output, compressor, catalogEntries);
    // With no attachments, there is nothing that can fail, so the result is true.
    return !attachments_ || attachments_->Write(output, catalogEntries, nameTrees);
}

std::string DocumentDescription::DocumentId() const {
    const std::string date = PdfDate(created_);
    // The two hashes use different seeds and take the title and date in opposite orders. This
    // keeps the second half from repeating the first.
    const uint64_t first = Fnv1a(title_, Fnv1a(date, 0xCBF29CE484222325u));
    const uint64_t second = Fnv1a(date, Fnv1a(title_, 0x84222325CBF29CE4u));
    std::string id;
    // Each 32-bit half is written as eight hex digits, high half first, so the four halves give
    // the 32 digits.
    AppendHex(id, static_cast<uint32_t>(first >> 32), 8);
    AppendHex(id, static_cast<uint32_t>(first), 8);
    AppendHex(id, static_cast<uint32_t>(second >> 32), 8);
    AppendHex(id, static_cast<uint32_t>(second), 8);
    return id;
}

std::vector<std::string> DocumentDescription::Omissions() const {
    return attachments_ ? attachments_->Omissions() : std::vector<std::string>{};
}

}  // namespace lw::pdf
