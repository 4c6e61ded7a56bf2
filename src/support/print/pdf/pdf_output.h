// The bytes of a PDF file on their way to the job's destination: appended to
// a block that goes out whenever it is full, counted so that every object's
// offset is known for the cross-reference table at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/print/destinations/job_destination.h"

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

    // Writes the cross-reference table and the trailer, and hands over what
    // is left; false when anything could not be handed over or an object was
    // reserved but never written.
    bool Finish(int32_t catalog, int32_t info, std::string_view documentId);

  private:
    void FlushWhenFull();
    void Flush();

    destinations::JobDestination& destination_;
    std::string block_;
    uint64_t flushedBytes_ = 0;
    // Byte offsets of the objects by number; 0 while not yet written.
    std::vector<uint64_t> offsets_{0};
    bool failed_ = false;
};

}  // namespace lw::pdf
