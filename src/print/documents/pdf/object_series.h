// Packed objects of one kind, packed in the order they are reserved, apart
// from other kinds, so that a kind's objects fill their object streams in the
// order they are written: pages, links, outline entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

class ObjectSeries {
  public:
    explicit ObjectSeries(PdfOutput& output) : output_(output), series_(output.OpenSeries()) {}

    // The number of the series' next object.
    int32_t Reserve() { return output_.ReserveInSeries(series_); }
    // The number of the object reserved `index`-th (from 0).
    int32_t Number(int64_t index) const { return output_.NumberInSeries(series_, index); }
    int64_t Count() const { return output_.SeriesCount(series_); }
    // Begins writing object `number` of the series, as
    // PdfOutput::BeginPackedObject does.
    void BeginObject(int32_t number) { output_.BeginPackedObject(series_, number); }
    // Appends a reference to each object of the series, in order, to the
    // plain object being written: in pieces, however many there are.
    void AppendReferences() const {
        std::string references;
        for (int64_t index = 0; index < Count(); ++index) {
            AppendReference(references, Number(index));
            references += ' ';
            if (references.size() >= kPieceBytes) {
                output_.Append(references);
                references.clear();
            }
        }
        output_.Append(references);
    }

  private:
    static constexpr size_t kPieceBytes = 4096;

    PdfOutput& output_;
    int32_t series_;
};

}  // namespace lw::pdf
