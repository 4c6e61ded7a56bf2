// A job destination that keeps the bytes handed to it, for the PDF writer's
// parts tested on their own.
#pragma once

#include <string>

#include "support/print/destinations/job_destination.h"

namespace lw::test {

class BytesDestination final : public destinations::JobDestination {
  public:
    const destinations::PageGeometry& Geometry() const override { return geometry_; }
    destinations::DocumentFormat Format() const override {
        return destinations::DocumentFormat::Pdf;
    }
    int32_t BeginJob(const std::string&) override { return 1; }
    bool Write(const unsigned char* bytes, size_t length) override {
        written.append(reinterpret_cast<const char*>(bytes), length);
        return true;
    }
    bool EndJob() override { return true; }
    void AbandonJob() override {}
    std::string FailureReason() const override { return ""; }

    std::string written;

  private:
    destinations::PageGeometry geometry_;
};

}  // namespace lw::test
