#include "support/print/pdf/pdf_output.h"

#include <algorithm>

#include "support/print/pdf/number_format.h"

namespace lw::pdf {

namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr int kOffsetDigits = 10;

}  // namespace

PdfOutput::PdfOutput(destinations::JobDestination& destination) : destination_(destination) {
    block_.reserve(kBlockSize * 2);
}

int32_t PdfOutput::ReserveObject() {
    offsets_.push_back(0);
    return static_cast<int32_t>(offsets_.size() - 1);
}

void PdfOutput::BeginObject(int32_t number) {
    offsets_[static_cast<size_t>(number)] = flushedBytes_ + block_.size();
    AppendInteger(block_, number);
    block_ += " 0 obj\n";
}

void PdfOutput::EndObject() {
    block_ += "\nendobj\n";
    FlushWhenFull();
}

void PdfOutput::WriteStreamObject(int32_t number, std::string_view dictionaryEntries,
                                  std::string_view data) {
    BeginObject(number);
    block_ += "<<";
    block_ += dictionaryEntries;
    block_ += " /Length ";
    AppendInteger(block_, static_cast<int64_t>(data.size()));
    block_ += ">>\nstream\n";
    Append(data);
    block_ += "\nendstream";
    EndObject();
}

void PdfOutput::Append(std::string_view bytes) {
    if (bytes.size() >= kBlockSize) {
        Flush();
        flushedBytes_ += bytes.size();
        failed_ = failed_ || !destination_.Write(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 bytes.size());
        return;
    }
    block_ += bytes;
    FlushWhenFull();
}

void PdfOutput::FlushWhenFull() {
    if (block_.size() >= kBlockSize) {
        Flush();
    }
}

void PdfOutput::Flush() {
    if (block_.empty()) {
        return;
    }
    flushedBytes_ += block_.size();
    failed_ = failed_ || !destination_.Write(reinterpret_cast<const unsigned char*>(block_.data()),
                                             block_.size());
    block_.clear();
}

bool PdfOutput::Finish(int32_t catalog, int32_t info, std::string_view documentId) {
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    block_ += "xref\n0 ";
    AppendInteger(block_, static_cast<int64_t>(offsets_.size()));
    block_ += "\n0000000000 65535 f \n";
    bool complete = true;
    for (size_t number = 1; number < offsets_.size(); ++number) {
        complete = complete && offsets_[number] != 0;
        std::string offset;
        AppendInteger(offset, static_cast<int64_t>(offsets_[number]));
        block_.append(static_cast<size_t>(std::max(0, kOffsetDigits - static_cast<int>(offset.size()))), '0');
        block_ += offset;
        block_ += " 00000 n \n";
        FlushWhenFull();
    }
    block_ += "trailer\n<</Size ";
    AppendInteger(block_, static_cast<int64_t>(offsets_.size()));
    block_ += " /Root ";
    AppendInteger(block_, catalog);
    block_ += " 0 R /Info ";
    AppendInteger(block_, info);
    block_ += " 0 R /ID [<";
    block_ += documentId;
    block_ += "> <";
    block_ += documentId;
    block_ += ">]>>\nstartxref\n";
    AppendInteger(block_, static_cast<int64_t>(tableOffset));
    block_ += "\n%%EOF\n";
    Flush();
    return complete && !failed_;
}

}  // namespace lw::pdf
