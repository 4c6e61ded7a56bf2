// Packed objects of one kind, numbered in blocks of their own, so that the
// number of the n-th is known from a record per block: pages, links, outline
// entries. Each kind keeps its blocks apart from the others', so that a block
// fills in the order its objects are written.
#pragma once

#include <cstdint>
#include <vector>

#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

class ObjectSeries {
  public:
    explicit ObjectSeries(PdfOutput& output) : output_(output) {}

    // The number of the series' next object.
    int32_t Reserve();
    // The number of the object reserved `index`-th (from 0).
    int32_t Number(int64_t index) const;
    int64_t Count() const { return count_; }

  private:
    PdfOutput& output_;
    std::vector<int32_t> blocks_;  // in order
    int64_t count_ = 0;
};

}  // namespace lw::pdf
