// The bytes of a PDF file on their way to the job's destination: appended to
// a block that goes out whenever it is full, counted so that every object's
// offset is known for the cross-reference table at the end. Small objects
// that come in great numbers (links, destinations) can be packed into
// compressed object streams instead; the cross-reference table is then a
// stream as well.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "support/print/destinations/job_destination.h"
#include "support/print/pdf/deflate_compressor.h"

namespace lw::pdf {

class PdfOutput {
  public:
    explicit PdfOutput(destinations::JobDestination& destination);

    // A number for an object that is written now or later.
    int32_t ReserveObject();
    // Begins object `number` ("n 0 obj"); EndObject ends it.
    void BeginObject(int32_t number);
    void EndObject();
    // A whole stream object: its dictionary entries (without Length) and data.
    void WriteStreamObject(int32_t number, std::string_view dictionaryEntries,
                           std::string_view data);

    // The buffer the next bytes are appended to.
    std::string& Text() { return block_; }
    void Append(std::string_view bytes);

    // Begins object `number` in the object stream being filled, whose text
    // PackedText() takes until EndPackedObject. Not a stream itself.
    void BeginPackedObject(int32_t number);
    std::string& PackedText() { return pack_; }
    void EndPackedObject();

    // Writes the cross-reference table and the trailer, and hands over what
    // is left; false when anything could not be handed over or an object was
    // reserved but never written.
    bool Finish(int32_t catalog, int32_t info, std::string_view documentId);

  private:
    // Where each object is, in eight bytes: its byte offset in the file
    // (0 while not yet written), or with kPackedMark the object stream that
    // holds it and its index there.
    static constexpr uint64_t kPackedMark = uint64_t{1} << 63;

    void FlushWhenFull();
    void Flush();
    // Writes the objects packed so far as one object stream.
    void WritePack();
    void WriteTable(std::string_view trailerEntries);
    void WriteTableStream(std::string_view trailerEntries);

    destinations::JobDestination& destination_;
    std::string block_;
    uint64_t flushedBytes_ = 0;
    std::deque<uint64_t> locations_{0};
    bool failed_ = false;
    bool packed_ = false;  // some object lies in an object stream
    std::string pack_;
    std::vector<std::pair<int32_t, size_t>> packedObjects_;  // number, offset in pack_
    std::string packIndex_;
    DeflateCompressor compressor_;
};

}  // namespace lw::pdf
