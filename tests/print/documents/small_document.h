// Small documents for the PDF writer's parts tested on their own: a job
// destination that keeps the bytes handed to it, and the end of a one-page
// document around what a test wrote.
#pragma once

#include <string>

#include "print/documents/job_destination.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::test {

class BytesDestination final : public documents::JobDestination {
  public:
    const documents::PageGeometry& Geometry() const override { return geometry_; }
    documents::DocumentFormat Format() const override { return documents::DocumentFormat::Pdf; }
    int32_t BeginJob(const std::string&) override { return 1; }
    bool Write(const unsigned char* bytes, size_t length) override {
        written.append(reinterpret_cast<const char*>(bytes), length);
        return true;
    }
    bool Lost() const override { return false; }
    bool EndJob() override { return true; }
    void AbandonJob() override {}
    std::string FailureReason() const override { return ""; }

    std::string written;

  private:
    documents::PageGeometry geometry_;
};

// Writes page `page` and the page tree, information and catalog reserved
// before (the catalog with `catalogEntries`), then the table.
inline bool FinishOnePageDocument(pdf::PdfOutput& output, int32_t catalog, int32_t pages,
                                  int32_t info, int32_t page,
                                  const std::string& catalogEntries = "") {
    std::string& out = output.Text();
    output.BeginObject(page);
    out += "<</Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 10 10]>>";
    output.EndObject();
    output.BeginObject(pages);
    out += "<</Type /Pages /Count 1 /Kids [" + std::to_string(page) + " 0 R]>>";
    output.EndObject();
    output.BeginObject(info);
    out += "<<>>";
    output.EndObject();
    output.BeginObject(catalog);
    out += "<</Type /Catalog /Pages " + std::to_string(pages) + " 0 R" + catalogEntries + ">>";
    output.EndObject();
    return output.Finish(catalog, info, "00");
}

}  // namespace lw::test
