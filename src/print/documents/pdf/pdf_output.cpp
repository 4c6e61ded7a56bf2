#include "print/documents/pdf/pdf_output.h"

#include <algorithm>

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/streaming_deflate.h"

namespace lw::pdf {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr int kOffsetDigits = 10;
// An object stream holds about this many bytes at most: kept well below
// 64 KiB, which some readers inflate into one buffer and warn about when it
// fills.
constexpr size_t kPackSize = 32 * 1024;
// Object streams are compressed where the pages are drawn, so time counts:
// measured on a 50,000-line listing's (2.6 MB), level 1 takes 0.015 s for
// 482 KB, level 5 0.029 s for 400 KB, level 6 0.040 s for 395 KB.
constexpr int kPackCompressionLevel = 1;
// Measured on the cross-reference table of a million-line listing: the
// fastest level makes it a fifth larger than the default level does, in a
// seventh of the time; the table is compressed twice.
constexpr int kTableCompressionLevel = Z_BEST_SPEED;
// The cross-reference stream's rows: a type byte, an offset or object stream
// in as few bytes as the largest needs, and an index in an object stream,
// which holds no more than a block of objects.
constexpr int kTypeBytes = 1;
constexpr int kIndexBytes = 1;
static_assert(PdfOutput::kObjectsPerBlock <= 256);
constexpr size_t kRowsPerPiece = 4096;
// Long arrays of references are handed over this many bytes at a time.
constexpr size_t kPieceBytes = 4096;
// The PNG filter types that begin a row of the table stream.
constexpr char kPlainRow = '\x00';
constexpr char kUpRow = '\x02';

void AppendBigEndian(std::string& out, uint64_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

int BytesFor(uint64_t value) {
    int bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes)) != 0) {
        ++bytes;
    }
    return bytes;
}

}  // namespace

PdfOutput::PdfOutput(documents::JobDestination& destination)
    : destination_(destination), compressor_(kPackCompressionLevel) {
    block_.reserve(kBufferSize * 2);
}

PdfOutput::~PdfOutput() = default;

int32_t PdfOutput::ReserveObject() {
    const int32_t number = nextNumber_++;
    plainNumbers_.Append(number);
    plainOffsets_.Add(flushedBytes_ + block_.size());
    return number;
}

int32_t PdfOutput::OpenSeries() {
    series_.emplace_back();
    return static_cast<int32_t>(series_.size() - 1);
}

int32_t PdfOutput::OpenUnlistedSeries() {
    unlisted_ = OpenSeries();
    return *unlisted_;
}

int32_t PdfOutput::ReserveInSeries(int32_t index) {
    Series& series = series_[static_cast<size_t>(index)];
    const int32_t number = nextNumber_++;
    const int64_t blockIndex = series.count / kObjectsPerBlock;
    if (series.count % kObjectsPerBlock == 0) {
        series.firstStreams.push_back(0);
        series.packings[blockIndex].numbers.reserve(kObjectsPerBlock);
    }
    series.packings.at(blockIndex).numbers.push_back(number);
    if (index != unlisted_) {
        series.numbers.Append(number);
    }
    ++series.count;
    return number;
}

int32_t PdfOutput::NumberInSeries(int32_t series, int64_t index) const {
    return series_[static_cast<size_t>(series)].numbers.At(index);
}

int64_t PdfOutput::SeriesCount(int32_t series) const {
    return series_[static_cast<size_t>(series)].count;
}

void PdfOutput::BeginObject(int32_t number) {
    const int64_t index = plainNumbers_.IndexOf(number);
    plainOffsets_.Set(index, flushedBytes_ + block_.size());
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

void PdfOutput::BeginPackedObject(int32_t seriesIndex, int32_t number) {
    Series& series = series_[static_cast<size_t>(seriesIndex)];
    packedSeries_ = &series;
    packedIndex_ =
        seriesIndex == unlisted_ ? IndexInPackings(series, number) : series.numbers.IndexOf(number);
    Packing& packing = series.packings.at(packedIndex_ / kObjectsPerBlock);
    const auto inBlock = static_cast<int32_t>(packedIndex_ % kObjectsPerBlock);
    if (inBlock == packing.nextToPack) {
        packing.offsets.push_back(static_cast<uint32_t>(packing.pack.size()));
        packedText_ = &packing.pack;
    } else {
        packedText_ = &packing.early[inBlock];
    }
}

int64_t PdfOutput::IndexInPackings(const Series& series, int32_t number) {
    // A later block's numbers are all above an earlier one's. The unlisted
    // series' objects are written soon after they are reserved: its first
    // block still being packed is nearly always the object's.
    auto block = series.packings.begin();
    while (number > block->second.numbers.back()) {
        ++block;
    }
    const std::vector<int32_t>& numbers = block->second.numbers;
    return block->first * kObjectsPerBlock +
           (std::lower_bound(numbers.begin(), numbers.end(), number) - numbers.begin());
}

void PdfOutput::EndPackedObject() {
    const int64_t blockIndex = packedIndex_ / kObjectsPerBlock;
    Packing& packing = packedSeries_->packings.at(blockIndex);
    if (packedText_ == &packing.pack) {
        packing.pack += '\n';
        ++packing.nextToPack;
        Pack(*packedSeries_, blockIndex, false);
    }
    packedText_ = nullptr;
}

void PdfOutput::Pack(Series& series, int64_t blockIndex, bool all) {
    Packing& packing = series.packings.at(blockIndex);
    for (auto early = packing.early.begin();
         early != packing.early.end() && early->first == packing.nextToPack;
         early = packing.early.erase(early)) {
        packing.offsets.push_back(static_cast<uint32_t>(packing.pack.size()));
        packing.pack += early->second;
        packing.pack += '\n';
        ++packing.nextToPack;
    }
    if (all || packing.pack.size() >= kPackSize || packing.nextToPack == kObjectsPerBlock) {
        WritePack(series, blockIndex);
    }
    if (packing.nextToPack == kObjectsPerBlock) {
        series.packings.erase(blockIndex);  // all its objects are written
    }
}

void PdfOutput::WritePack(Series& series, int64_t blockIndex) {
    Packing& packing = series.packings.at(blockIndex);
    if (packing.offsets.empty()) {
        return;
    }
    const int32_t stream = ReserveObject();
    const auto count = static_cast<int32_t>(packing.offsets.size());
    const int32_t first = packing.nextToPack - count;
    packIndex_.clear();
    for (int32_t index = 0; index < count; ++index) {
        AppendInteger(packIndex_, packing.numbers[static_cast<size_t>(first + index)]);
        packIndex_ += ' ';
        AppendInteger(packIndex_, packing.offsets[static_cast<size_t>(index)]);
        packIndex_ += ' ';
    }
    if (first == 0) {
        series.firstStreams[static_cast<size_t>(blockIndex)] = stream;
    } else {
        series.laterStreams[blockIndex].push_back({first, stream});
    }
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

PdfOutput::Location PdfOutput::Find(const Series& series, int64_t index) const {
    const int64_t blockIndex = index / kObjectsPerBlock;
    const auto inBlock = static_cast<int32_t>(index % kObjectsPerBlock);
    Stream stream{0, series.firstStreams[static_cast<size_t>(blockIndex)]};
    if (stream.number == 0) {
        return {};
    }
    if (const auto later = series.laterStreams.find(blockIndex);
        later != series.laterStreams.end()) {
        const auto after = std::upper_bound(
            later->second.begin(), later->second.end(), inBlock,
            [](int32_t wanted, const Stream& next) { return wanted < next.first; });
        if (after != later->second.begin()) {
            stream = *(after - 1);
        }
    }
    const auto packing = series.packings.find(blockIndex);
    const int32_t packedUpTo =
        packing != series.packings.end()
            ? packing->second.nextToPack - static_cast<int32_t>(packing->second.offsets.size())
            : kObjectsPerBlock;
    if (inBlock >= packedUpTo) {
        return {};
    }
    return {true, static_cast<uint64_t>(stream.number), inBlock - stream.first};
}

template <typename Visit>
void PdfOutput::VisitNumbers(Visit visit) const {
    // Every number belongs to the plain objects or to one series: the lists
    // are read side by side, each number from the one that holds it; a
    // number none holds is the unlisted series'.
    NumberList::Reader plain(plainNumbers_, 0);
    std::vector<NumberList::Reader> listed;
    listed.reserve(series_.size());
    for (const Series& series : series_) {
        listed.emplace_back(series.numbers, 0);
    }
    int64_t unlistedIndex = 0;
    for (int32_t number = 1; number < nextNumber_; ++number) {
        if (!plain.Done() && plain.Number() == number) {
            visit(number, kPlain, plain.Index());
            plain.Next();
            continue;
        }
        bool held = false;
        for (size_t index = 0; index < listed.size() && !held; ++index) {
            NumberList::Reader& reader = listed[index];
            if (!reader.Done() && reader.Number() == number) {
                visit(number, static_cast<int32_t>(index), reader.Index());
                reader.Next();
                held = true;
            }
        }
        if (!held) {
            visit(number, *unlisted_, unlistedIndex++);
        }
    }
}

template <typename Visit>
void PdfOutput::VisitObjects(Visit visit) const {
    VisitNumbers([&](int32_t number, int32_t series, int64_t index) {
        visit(number, series == kPlain ? Location{false, plainOffsets_.At(index), 0}
                                       : Find(series_[static_cast<size_t>(series)], index));
    });
}

void PdfOutput::AppendSeriesReferences(int32_t series) {
    std::string references;
    const auto add = [&](int32_t number) {
        AppendReference(references, number);
        references += ' ';
        if (references.size() >= kPieceBytes) {
            Append(references);
            references.clear();
        }
    };
    if (series == unlisted_) {
        VisitNumbers([&](int32_t number, int32_t holder, int64_t) {
            if (holder == series) {
                add(number);
            }
        });
    } else {
        for (NumberList::Reader reader(series_[static_cast<size_t>(series)].numbers, 0);
             !reader.Done(); reader.Next()) {
            add(reader.Number());
        }
    }
    Append(references);
}

bool PdfOutput::Finish(int32_t catalog, int32_t info, std::string_view documentId) {
    for (Series& series : series_) {
        // Packing a block all the way takes it out of the map.
        for (auto packing = series.packings.begin(); packing != series.packings.end();) {
            const int64_t blockIndex = (packing++)->first;
            Pack(series, blockIndex, true);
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
    // The objects reserved but never written are the free entries.
    std::vector<int32_t> free;
    VisitObjects([&](int32_t number, const Location& location) {
        if (location.offsetOrStream == 0 && number != table) {
            free.push_back(number);
        }
    });
    if (packed_) {
        WriteTableStream(table, free, trailerEntries);
    } else {
        WriteTable(free, trailerEntries);
    }
    Flush();
    return free.empty() && !failed_;
}

void PdfOutput::WriteTable(const std::vector<int32_t>& free, std::string_view trailerEntries) {
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    block_ += "xref\n0 ";
    AppendInteger(block_, nextNumber_);
    block_ += '\n';
    size_t nextFree = 0;
    const auto row = [&](uint64_t field, const char* kind) {
        std::string digits;
        AppendInteger(digits, static_cast<int64_t>(field));
        block_.append(
            static_cast<size_t>(std::max(0, kOffsetDigits - static_cast<int>(digits.size()))), '0');
        block_ += digits;
        block_ += kind;
        FlushWhenFull();
    };
    row(free.empty() ? 0 : static_cast<uint64_t>(free.front()), " 65535 f \n");
    VisitObjects([&](int32_t, const Location& location) {
        if (location.offsetOrStream == 0) {
            ++nextFree;
            row(nextFree < free.size() ? static_cast<uint64_t>(free[nextFree]) : 0, " 00000 f \n");
        } else {
            row(location.offsetOrStream, " 00000 n \n");
        }
    });
    block_ += "trailer\n<</Size ";
    AppendInteger(block_, nextNumber_);
    block_ += trailerEntries;
    block_ += ">>\nstartxref\n";
    AppendInteger(block_, static_cast<int64_t>(tableOffset));
    block_ += "\n%%EOF\n";
}

void PdfOutput::WriteTableStream(int32_t table, const std::vector<int32_t>& free,
                                 std::string_view trailerEntries) {
    const uint64_t tableOffset = flushedBytes_ + block_.size();
    plainOffsets_.Set(plainNumbers_.IndexOf(table), tableOffset);
    // The table is the last object: no offset, and no object stream's
    // number, is larger than its own.
    const int fieldBytes = BytesFor(std::max<uint64_t>(tableOffset, nextNumber_));
    // Compressed once to learn its length and again as it is written, so
    // that the table costs no memory whatever the number of objects.
    size_t length = 0;
    CompressTable(fieldBytes, free, [&length](std::string_view piece) { length += piece.size(); });

    BeginObject(table);
    block_ += "<</Type /XRef /Size ";
    AppendInteger(block_, nextNumber_);
    block_ += " /W [";
    AppendInteger(block_, kTypeBytes);
    block_ += ' ';
    AppendInteger(block_, fieldBytes);
    block_ += ' ';
    AppendInteger(block_, kIndexBytes);
    block_ += "] /Filter /FlateDecode /DecodeParms <</Predictor 15 /Columns ";
    AppendInteger(block_, kTypeBytes + fieldBytes + kIndexBytes);
    block_ += ">>";
    block_ += trailerEntries;
    block_ += " /Length ";
    AppendInteger(block_, static_cast<int64_t>(length));
    block_ += ">>\nstream\n";
    CompressTable(fieldBytes, free, [this](std::string_view piece) { Append(piece); });
    block_ += "\nendstream";
    EndObject();
    block_ += "startxref\n";
    AppendInteger(block_, static_cast<int64_t>(tableOffset));
    block_ += "\n%%EOF\n";
}

void PdfOutput::CompressTable(int fieldBytes, const std::vector<int32_t>& free,
                              std::function<void(std::string_view)> sink) const {
    StreamingDeflate deflate(kTableCompressionLevel, std::move(sink));
    const size_t rowBytes = static_cast<size_t>(kTypeBytes + fieldBytes + kIndexBytes);
    std::string rows;
    std::string row;
    std::string previousRow(rowBytes, '\0');
    size_t nextFree = 0;
    // A row of the same type as the row above is written as its difference
    // from it (PNG's Up predictor): neighbouring objects of one kind mostly
    // lie in one object stream or close together, so the difference is
    // nearly all zeros, which compress to very little. Other rows are
    // written as they are, which compresses better where the type changes.
    const auto addRow = [&](int type, uint64_t field, uint64_t index) {
        row.clear();
        AppendBigEndian(row, static_cast<uint64_t>(type), kTypeBytes);
        AppendBigEndian(row, field, fieldBytes);
        AppendBigEndian(row, index, kIndexBytes);
        const bool up = row.front() == previousRow.front();
        rows += up ? kUpRow : kPlainRow;
        for (size_t byte = 0; byte < rowBytes; ++byte) {
            const auto above = static_cast<unsigned char>(up ? previousRow[byte] : 0);
            rows += static_cast<char>(static_cast<unsigned char>(row[byte]) - above);
        }
        previousRow.swap(row);
        if (rows.size() >= kRowsPerPiece * (rowBytes + 1)) {
            deflate.Add(rows);
            rows.clear();
        }
    };
    addRow(0, free.empty() ? 0 : static_cast<uint64_t>(free.front()), 0);
    VisitObjects([&](int32_t, const Location& location) {
        if (location.offsetOrStream == 0) {
            ++nextFree;
            addRow(0, nextFree < free.size() ? static_cast<uint64_t>(free[nextFree]) : 0, 0);
        } else {
            addRow(location.packed ? 2 : 1, location.offsetOrStream,
                   static_cast<uint64_t>(location.index));
        }
    });
    deflate.Add(rows);
    deflate.Finish();
}

}  // namespace lw::pdf
