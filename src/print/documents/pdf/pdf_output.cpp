#include "print/documents/pdf/pdf_output.h"

#include <algorithm>

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr int kOffsetDigits = 10;
// An object stream holds about this many bytes at most: kept well below
// 64 KiB, which some readers inflate into one buffer and warn about when it
// fills.
constexpr size_t kPackSize = 32 * 1024;
// Object streams are small and written once: the fastest level does.
constexpr int kPackCompressionLevel = 1;
// The cross-reference stream's fields: type, offset or object stream (5
// bytes, files beyond a terabyte), generation or index.
constexpr int kTypeBytes = 1;
constexpr int kOffsetBytes = 5;
constexpr int kIndexBytes = 2;

void AppendBigEndian(std::string& out, uint64_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

PdfOutput::PdfOutput(documents::JobDestination& destination)
    : destination_(destination), compressor_(kPackCompressionLevel) {
    block_.reserve(kBufferSize * 2);
    ReserveObject();  // number 0, the head of the free entries
}

PdfOutput::~PdfOutput() = default;

int32_t PdfOutput::ReserveObject() {
    if (plainBlock_ < 0 || blocks_[static_cast<size_t>(plainBlock_)].used == kNumbersPerBlock) {
        plainBlock_ = static_cast<int32_t>(blocks_.size());
        Block& block = blocks_.emplace_back();
        block.offsets = std::make_unique<uint64_t[]>(kNumbersPerBlock);
    }
    Block& block = blocks_[static_cast<size_t>(plainBlock_)];
    return plainBlock_ * kNumbersPerBlock + block.used++;
}

int32_t PdfOutput::OpenPackedBlock() {
    Block& block = blocks_.emplace_back();
    block.packed = true;
    block.packing = std::make_unique<Packing>();
    return static_cast<int32_t>(blocks_.size() - 1);
}

int32_t PdfOutput::ReserveInBlock(int32_t blockIndex) {
    Block& block = blocks_[static_cast<size_t>(blockIndex)];
    if (!block.packed || block.used == kNumbersPerBlock) {
        return 0;
    }
    return blockIndex * kNumbersPerBlock + block.used++;
}

void PdfOutput::BeginObject(int32_t number) {
    Block& block = BlockOf(number);
    block.offsets[static_cast<size_t>(number % kNumbersPerBlock)] = flushedBytes_ + block_.size();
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
    if (bytes.size() >= kBufferSize) {
        Flush();
        flushedBytes_ += bytes.size();
        failed_ =
            failed_ ||
            !destination_.Write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return;
    }
    block_ += bytes;
    FlushWhenFull();
}

void PdfOutput::FlushWhenFull() {
    if (block_.size() >= kBufferSize) {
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

void PdfOutput::BeginPackedObject(int32_t number) {
    Packing& packing = *BlockOf(number).packing;
    packedNumber_ = number;
    const int32_t index = number % kNumbersPerBlock;
    if (index == packing.nextToPack) {
        packing.offsets.push_back(static_cast<uint32_t>(packing.pack.size()));
        packedText_ = &packing.pack;
    } else {
        packedText_ = &packing.early[index];
    }
}

void PdfOutput::EndPackedObject() {
    const int32_t blockIndex = packedNumber_ / kNumbersPerBlock;
    Block& block = blocks_[static_cast<size_t>(blockIndex)];
    Packing& packing = *block.packing;
    if (packedText_ == &packing.pack) {
        packing.pack += '\n';
        ++packing.nextToPack;
        Pack(block, blockIndex, false);
    }
    packedText_ = nullptr;
}

void PdfOutput::Pack(Block& block, int32_t blockIndex, bool all) {
    Packing& packing = *block.packing;
    for (auto early = packing.early.begin();
         early != packing.early.end() && early->first == packing.nextToPack;
         early = packing.early.erase(early)) {
        packing.offsets.push_back(static_cast<uint32_t>(packing.pack.size()));
        packing.pack += early->second;
        packing.pack += '\n';
        ++packing.nextToPack;
    }
    if (all || packing.pack.size() >= kPackSize || packing.nextToPack == kNumbersPerBlock) {
        WritePack(block, blockIndex);
    }
    if (packing.nextToPack == kNumbersPerBlock) {
        block.packing.reset();  // all its objects are written
    }
}

void PdfOutput::WritePack(Block& block, int32_t blockIndex) {
    Packing& packing = *block.packing;
    if (packing.offsets.empty()) {
        return;
    }
    const int32_t stream = ReserveObject();
    const auto count = static_cast<int32_t>(packing.offsets.size());
    const int32_t first = packing.nextToPack - count;
    packIndex_.clear();
    for (int32_t index = 0; index < count; ++index) {
        AppendInteger(packIndex_, blockIndex * kNumbersPerBlock + first + index);
        packIndex_ += ' ';
        AppendInteger(packIndex_, packing.offsets[static_cast<size_t>(index)]);
        packIndex_ += ' ';
    }
    block.streams.push_back({first, stream});
    std::string entries = " /Type /ObjStm /N ";
    AppendInteger(entries, count);
    entries += " /First ";
    AppendInteger(entries, static_cast<int64_t>(packIndex_.size()));
    entries += " /Filter /FlateDecode";
    packIndex_ += packing.pack;
    WriteStreamObject(stream, entries, compressor_.Compress(packIndex_));
    packing.offsets.clear();
    packing.pack.clear();
    packed_ = true;
}

PdfOutput::Location PdfOutput::Find(int32_t number) const {
    const Block& block = blocks_[static_cast<size_t>(number / kNumbersPerBlock)];
    const int32_t index = number % kNumbersPerBlock;
    if (index >= block.used) {
        return {};
    }
    if (!block.packed) {
        return {false, block.offsets[static_cast<size_t>(index)], 0};
    }
    const auto after = std::upper_bound(
        block.streams.begin(), block.streams.end(), index,
        [](int32_t wanted, const Stream& stream) { return wanted < stream.first; });
    if (after == block.streams.begin()) {
        return {};
    }
    const Stream& stream = *(after - 1);
    const int32_t packedUpTo =
        block.packing
            ? block.packing->nextToPack - static_cast<int32_t>(block.packing->offsets.size())
            : kNumbersPerBlock;
    if (index >= packedUpTo) {
        return {};
    }
    return {true, static_cast<uint64_t>(stream.number), index - stream.first};
}

int32_t PdfOutput::Size() const {
    return static_cast<int32_t>(blocks_.size() - 1) * kNumbersPerBlock + blocks_.back().used;
}

int32_t PdfOutput::NextFree(int32_t number) const {
    const int32_t size = Size();
    for (int32_t next = number + 1; next < size;) {
        const Block& block = blocks_[static_cast<size_t>(next / kNumbersPerBlock)];
        const int32_t index = next % kNumbersPerBlock;
        if (index >= block.used) {
            return next;
        }
        next += block.used - index;  // to its first free number, or the next block
    }
    return 0;
}

bool PdfOutput::Finish(int32_t catalog, int32_t info, std::string_view documentId) {
    for (size_t index = 0; index < blocks_.size(); ++index) {
        if (blocks_[index].packing) {
            Pack(blocks_[index], static_cast<int32_t>(index), true);
        }
    }
    std::string trailerEntries = " /Root ";
    AppendInteger(trailerEntries, catalog);
    trailerEntries += " 0 R /Info ";
    AppendInteger(trailerEntries, info);
    trailerEntries += " 0 R /ID [<";
    trailerEntries += documentId;
    trailerEntries += "> <";
    trailerEntries += documentId;
    trailerEntries += ">]";
    // The table stream's own number is in it, as a plain object.
    const int32_t table = packed_ ? ReserveObject() : 0;
    bool complete = true;
    for (int32_t number = 1; number < Size(); ++number) {
        const Block& block = blocks_[static_cast<size_t>(number / kNumbersPerBlock)];
        complete = complete && (number % kNumbersPerBlock >= block.used || number == table ||
                                Find(number).offsetOrStream != 0);
    }
    if (packed_) {
        WriteTableStream(table, trailerEntries);
    } else {
        WriteTable(trailerEntries);
    }
    Flush();
    return complete && !failed_;
}

void PdfOutput::WriteTable(std::string_view trailerEntries) {
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    const int32_t size = Size();
    block_ += "xref\n0 ";
    AppendInteger(block_, size);
    block_ += '\n';
    for (int32_t number = 0; number < size; ++number) {
        const Location location = Find(number);
        const bool free = number == 0 || location.offsetOrStream == 0;
        std::string field;
        AppendInteger(field,
                      static_cast<int64_t>(free ? NextFree(number) : location.offsetOrStream));
        block_.append(
            static_cast<size_t>(std::max(0, kOffsetDigits - static_cast<int>(field.size()))), '0');
        block_ += field;
        block_ += number == 0 ? " 65535 f \n" : free ? " 00000 f \n" : " 00000 n \n";
        FlushWhenFull();
    }
    block_ += "trailer\n<</Size ";
    AppendInteger(block_, size);
    block_ += trailerEntries;
    block_ += ">>\nstartxref\n";
    AppendInteger(block_, static_cast<int64_t>(tableOffset));
    block_ += "\n%%EOF\n";
}

void PdfOutput::WriteTableStream(int32_t table, std::string_view trailerEntries) {
    // Its rows are written as they are made, uncompressed, so that the table
    // costs no memory whatever the number of objects.
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    const int32_t size = Size();
    constexpr int kRowBytes = kTypeBytes + kOffsetBytes + kIndexBytes;
    BeginObject(table);
    block_ += "<</Type /XRef /Size ";
    AppendInteger(block_, size);
    block_ += " /W [";
    AppendInteger(block_, kTypeBytes);
    block_ += ' ';
    AppendInteger(block_, kOffsetBytes);
    block_ += ' ';
    AppendInteger(block_, kIndexBytes);
    block_ += ']';
    block_ += trailerEntries;
    block_ += " /Length ";
    AppendInteger(block_, int64_t{size} * kRowBytes);
    block_ += ">>\nstream\n";
    for (int32_t number = 0; number < size; ++number) {
        const Location location = Find(number);
        if (number == 0 || location.offsetOrStream == 0) {
            AppendBigEndian(block_, 0, kTypeBytes);
            AppendBigEndian(block_, static_cast<uint64_t>(NextFree(number)), kOffsetBytes);
            AppendBigEndian(block_, number == 0 ? 0xFFFF : 0, kIndexBytes);
        } else {
            AppendBigEndian(block_, location.packed ? 2 : 1, kTypeBytes);
            AppendBigEndian(block_, location.offsetOrStream, kOffsetBytes);
            AppendBigEndian(block_, static_cast<uint64_t>(location.index), kIndexBytes);
        }
        FlushWhenFull();
    }
    block_ += "\nendstream";
    EndObject();
    block_ += "startxref\n";
    AppendInteger(block_, static_cast<int64_t>(tableOffset));
    block_ += "\n%%EOF\n";
}

}  // namespace lw::pdf
