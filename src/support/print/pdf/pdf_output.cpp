/*
 * Writes a PDF's objects to a job destination in blocks of about 64 KiB and remembers where each
 * object number lands, for the cross-reference written at the end. A number comes from
 * ReserveObject first. Its body then goes straight into the block between BeginObject and
 * EndObject, or between BeginPackedObject and EndPackedObject into a pack that WritePack
 * compresses into an object stream. flushedBytes_ plus the block's size is the file offset of the
 * next byte. Finish writes the last pack, then a classic table, or a cross-reference stream once
 * any pack was written.
 */
#include "support/print/pdf/pdf_output.h"

#include <algorithm>

#include "support/print/pdf/number_format.h"

namespace lw::pdf {

namespace {

// The block is handed on once it reaches this size; larger pieces bypass it.
constexpr size_t kBlockSize = 64 * 1024;
// The width of an offset in a classic cross-reference row.
constexpr int kOffsetDigits = 10;
// An object stream holds at most this many objects, or about this many bytes:
// kept well below 64 KiB, which some readers inflate into one buffer and warn
// about when it fills.
constexpr size_t kObjectsPerPack = 200;
constexpr size_t kPackSize = 32 * 1024;
// Object streams are small and written once: the fastest level does.
constexpr int kPackCompressionLevel = 1;
// The cross-reference stream's fields: type, offset or object stream (5
// bytes, files beyond a terabyte), generation or index.
constexpr int kTypeBytes = 1;
constexpr int kOffsetBytes = 5;
// Two bytes hold an index within a pack, up to 65535, far above kObjectsPerPack.
constexpr int kIndexBytes = 2;

// Writes the low `bytes` bytes of value, most significant first: 0x1234 over 5 bytes gives 00 00
// 00 12 34.
void AppendBigEndian(std::string& out, uint64_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

PdfOutput::PdfOutput(destinations::JobDestination& destination)
    : destination_(destination), compressor_(kPackCompressionLevel) {
    // Twice the flush size, so a block that passes the flush size by less than another block's
    // worth needs no reallocation.
    block_.reserve(kBlockSize * 2);
}

int32_t PdfOutput::ReserveObject() {
    // A location of 0 means not yet written; Finish counts such an object as missing.
    locations_.push_back(0);
    return static_cast<int32_t>(locations_.size() - 1);
}

void PdfOutput::BeginObject(int32_t number) {
    // The offset in the whole file, counting bytes already flushed.
    locations_[static_cast<size_t>(number)] = flushedBytes_ + block_.size();
    AppendInteger(block_, number);
    block_ += " 0 obj\n";
}

void PdfOutput::EndObject() {
    block_ += "\nendobj\n";
    // Checked once per object, so one object may run past the block size before the block is
    // flushed.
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
    // Through Append, so data of 64 KiB or more is written directly rather than copied into the
    // block.
    Append(data);
    block_ += "\nendstream";
    EndObject();
}

void PdfOutput::Append(std::string_view bytes) {
    // The pending block goes out first to keep the file's byte order.
    if (bytes.size() >= kBlockSize) {
        Flush();
        flushedBytes_ += bytes.size();
        // Once a write has failed, the || skips every later Write, while flushedBytes_ still
        // advances.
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

void PdfOutput::BeginPackedObject(int32_t number) {
    // The offset counts from the start of pack_, which is where /First points once the index is
    // put before it.
    packedObjects_.emplace_back(number, pack_.size());
}

void PdfOutput::EndPackedObject() {
    pack_ += '\n';
    // Checked after each object, so a pack can pass kPackSize by its last object.
    if (packedObjects_.size() >= kObjectsPerPack || pack_.size() >= kPackSize) {
        WritePack();
    }
}

void PdfOutput::WritePack() {
    if (packedObjects_.empty()) {
        return;
    }
    // The stream's own number is reserved after those of the objects it holds.
    const int32_t stream = ReserveObject();
    packIndex_.clear();
    // Builds the index of number and offset pairs, such as "12 0 13 57 ", and marks each object's
    // location with kPackedMark, the stream's number shifted left 16 bits, and its index in the
    // pack, which 200 objects keep within 16 bits.
    for (size_t index = 0; index < packedObjects_.size(); ++index) {
        const auto [number, offset] = packedObjects_[index];
        AppendInteger(packIndex_, number);
        packIndex_ += ' ';
        AppendInteger(packIndex_, static_cast<int64_t>(offset));
        packIndex_ += ' ';
        // Known to be written once the stream is.
        locations_[static_cast<size_t>(number)] =
            kPackedMark | uint64_t{static_cast<uint32_t>(stream)} << 16 | index;
    }
    std::string entries = " /Type /ObjStm /N ";
    AppendInteger(entries, static_cast<int64_t>(packedObjects_.size()));
    entries += " /First ";
    AppendInteger(entries, static_cast<int64_t>(packIndex_.size()));
    entries += " /Filter /FlateDecode";
    // Index and objects are compressed together as one stream.
    packIndex_ += pack_;
    WriteStreamObject(stream, entries, compressor_.Compress(packIndex_));
    packedObjects_.clear();
    pack_.clear();
    // Compressed objects can only be listed by a cross-reference stream, so Finish writes one
    // instead of a classic table.
    packed_ = true;
}

bool PdfOutput::Finish(int32_t catalog, int32_t info, std::string_view documentId) {
    // The last pack goes out first, so its objects have locations before the check.
    WritePack();
    bool complete = true;
    // An object reserved but never written leaves a 0 and makes Finish return false; the table is
    // written all the same.
    for (size_t number = 1; number < locations_.size(); ++number) {
        complete = complete && locations_[number] != 0;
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
    if (packed_) {
        WriteTableStream(trailerEntries);
    } else {
        WriteTable(trailerEntries);
    }
    Flush();
    // True only if every object was written and no write failed.
    return complete && !failed_;
}

void PdfOutput::WriteTable(std::string_view trailerEntries) {
    // The offset of the xref keyword, which startxref points to.
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    block_ += "xref\n0 ";
    AppendInteger(block_, static_cast<int64_t>(locations_.size()));
    // Object 0 heads the free list with generation 65535; each row is 20 bytes.
    block_ += "\n0000000000 65535 f \n";
    for (size_t number = 1; number < locations_.size(); ++number) {
        std::string offset;
        AppendInteger(offset, static_cast<int64_t>(locations_[number]));
        // Pads to 10 digits: offset 1234 becomes 0000001234.
        block_.append(static_cast<size_t>(std::max(0, kOffsetDigits - static_cast<int>(offset.size()))), '0');
        block_ += offset;
        block_ += " 00000 n \n";
        // Flushing per row keeps the block small however many objects there are.
        FlushWhenFull();
    }
    block_ += "trailer\n<</Size ";
    AppendInteger(block_, static_cast<int64_t>(locations_.size()));
    block_ += trailerEntries;
    block_ += ">>\nstartxref\n";
    AppendInteger(block_, static_cast<int64_t>(tableOffset));
    block_ += "\n%%EOF\n";
}

void PdfOutput::WriteTableStream(std::string_view trailerEntries) {
    // The table's own object is in the table, at the offset it begins at. Its
    // rows are written as they are made, uncompressed, so that the table
    // costs no memory whatever the number of objects.
    const int32_t table = ReserveObject();
    // Reserved before the rows are written, so the table lists itself and /Size counts it.
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    locations_[static_cast<size_t>(table)] = tableOffset;
    constexpr int kRowBytes = kTypeBytes + kOffsetBytes + kIndexBytes;
    BeginObject(table);
    block_ += "<</Type /XRef /Size ";
    AppendInteger(block_, static_cast<int64_t>(locations_.size()));
    block_ += " /W [";
    AppendInteger(block_, kTypeBytes);
    block_ += ' ';
    AppendInteger(block_, kOffsetBytes);
    block_ += ' ';
    AppendInteger(block_, kIndexBytes);
    block_ += ']';
    block_ += trailerEntries;
    block_ += " /Length ";
    // The length is known up front at 8 bytes a row, object 0 included: 100 numbers give 800
    // bytes.
    AppendInteger(block_, static_cast<int64_t>(locations_.size()) * kRowBytes);
    block_ += ">>\nstream\n";
    // Row 0: free, generation 0xFFFF.
    AppendBigEndian(block_, 0, kTypeBytes);
    AppendBigEndian(block_, 0, kOffsetBytes);
    AppendBigEndian(block_, 0xFFFF, kIndexBytes);
    for (size_t number = 1; number < locations_.size(); ++number) {
        const uint64_t location = locations_[number];
        // Packed objects become type 2 rows of stream number and index, the rest type 1 rows of
        // offset and generation 0: offset 0x1234 gives 01 00 00 00 12 34 00 00.
        if ((location & kPackedMark) != 0) {
            AppendBigEndian(block_, 2, kTypeBytes);
            AppendBigEndian(block_, (location & ~kPackedMark) >> 16, kOffsetBytes);
            AppendBigEndian(block_, location & 0xFFFF, kIndexBytes);
        } else {
            AppendBigEndian(block_, 1, kTypeBytes);
            AppendBigEndian(block_, location, kOffsetBytes);
            AppendBigEndian(block_, 0, kIndexBytes);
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
