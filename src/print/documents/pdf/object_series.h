// Packed objects of one kind, packed in the order they are reserved, apart
// from other kinds, so that a kind's objects fill their object streams in the
// order they are written: pages, links, outline entries, line elements.
#pragma once

#include <cstdint>

#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

// What every series does; the two sorts differ in whether a list of their
// numbers is kept.
class PackedSeries {
  public:
    // The number of the series' next object.
    int32_t Reserve() { return output_.ReserveInSeries(series_); }
    int64_t Count() const { return output_.SeriesCount(series_); }
    // Begins writing object `number` of the series, as
    // PdfOutput::BeginPackedObject does.
    void BeginObject(int32_t number) { output_.BeginPackedObject(series_, number); }
    // Appends a reference to each object of the series, in order, to the
    // plain object being written.
    void AppendReferences() const { output_.AppendSeriesReferences(series_); }

  protected:
    PackedSeries(PdfOutput& output, int32_t series) : output_(output), series_(series) {}

    PdfOutput& output_;
    int32_t series_;
};

// A series that keeps a list of its numbers: any one is found by its index.
class ObjectSeries : public PackedSeries {
  public:
    explicit ObjectSeries(PdfOutput& output) : PackedSeries(output, output.OpenSeries()) {}

    // The number of the object reserved `index`-th (from 0).
    int32_t Number(int64_t index) const { return output_.NumberInSeries(series_, index); }
};

// The one series that keeps no list of its numbers, as
// PdfOutput::OpenUnlistedSeries tells: for the kind with by far the most
// objects.
class UnlistedSeries : public PackedSeries {
  public:
    explicit UnlistedSeries(PdfOutput& output)
        : PackedSeries(output, output.OpenUnlistedSeries()) {}
};

}  // namespace lw::pdf
