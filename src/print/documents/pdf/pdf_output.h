// The bytes of a PDF file on their way to the job's destination: appended to
// a block that goes out whenever it is full, counted so that every object's
// offset is known for the cross-reference table at the end. Small objects
// that come in great numbers (pages, links, outline entries) are packed into
// compressed object streams instead; the cross-reference table is then a
// compressed stream as well.
//
// Object numbers are handed out one after another, whatever the object, so
// that the table has no gaps. Packed objects come in series of one kind each,
// and a series' objects are packed in its own order, in blocks of
// kObjectsPerBlock: where a packed object lies then follows from a record per
// stream, and which object a number is from a list of numbers a series keeps
// in runs, so that a listing of any length costs little memory. The kind
// with by far the most objects keeps no list at all: its numbers are those
// no other holds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/documents/job_destination.h"
#include "print/documents/pdf/deflate_compressor.h"
#include "print/documents/pdf/number_list.h"
#include "print/documents/pdf/object_offsets.h"

namespace lw::pdf {

class PdfOutput {
  public:
    static constexpr int32_t kObjectsPerBlock = 128;

    explicit PdfOutput(documents::JobDestination& destination);
    ~PdfOutput();

    // A number for an object that is written plainly, now or later.
    int32_t ReserveObject();
    // Begins object `number` ("n 0 obj"); EndObject ends it.
    void BeginObject(int32_t number);
    void EndObject();
    // A whole stream object: its dictionary entries (without Length) and data.
    void WriteStreamObject(int32_t number, std::string_view dictionaryEntries,
                           std::string_view data);

    // The buffer the next bytes are appended to. It is the same string for the
    // output's whole life: a flush empties it and never replaces it, so the
    // reference stays good across flushes (pointers into its bytes do not).
    std::string& Text() { return block_; }
    void Append(std::string_view bytes);

    // A new series of packed objects: its index.
    int32_t OpenSeries();
    // A new series that keeps no list of its numbers: they are all those
    // that no plain object and no other series holds, so there is one at
    // most, for the kind with by far the most objects. Its numbers are had
    // only all together, by AppendSeriesReferences.
    int32_t OpenUnlistedSeries();
    // The number of the series' next object.
    int32_t ReserveInSeries(int32_t series);
    // The number of the object of `series`, not the unlisted one, reserved
    // `index`-th (from 0).
    int32_t NumberInSeries(int32_t series, int64_t index) const;
    int64_t SeriesCount(int32_t series) const;
    // Appends a reference to each object of the series, in order, to the
    // plain object being written: in pieces, however many there are.
    void AppendSeriesReferences(int32_t series);
    // Begins packed object `number` of `series`, whose text PackedText()
    // takes until EndPackedObject. Objects of a series may come in any order;
    // one that comes before those reserved before it in its block waits for
    // them.
    void BeginPackedObject(int32_t series, int32_t number);
    // Good only until EndPackedObject, which may pack the text away.
    std::string& PackedText() { return *packedText_; }
    void EndPackedObject();

    // Writes the cross-reference table and the trailer, and hands over what
    // is left; false when anything could not be handed over or an object was
    // reserved but never written.
    bool Finish(int32_t catalog, int32_t info, std::string_view documentId);

  private:
    static constexpr int32_t kPlain = -1;

    // A block's objects on their way into its object streams.
    struct Packing {
        std::vector<int32_t> numbers;          // of the block's objects, as they are reserved
        int32_t nextToPack = 0;                // in the block: the first not yet in `pack`
        std::string pack;                      // the objects of the stream being filled
        std::vector<uint32_t> offsets;         // of each of them in `pack`
        std::map<int32_t, std::string> early;  // written before those before them
    };
    // An object stream of a block: it holds the block's objects from `first`
    // on, up to the next stream's first.
    struct Stream {
        int32_t first;
        int32_t number;
    };
    struct Series {
        int64_t count = 0;
        NumberList numbers;  // empty for the unlisted series
        // Each block's first object stream, 0 until it is written. Its
        // objects are packed in order, so that stream begins with its first
        // object; most blocks fit in that one stream.
        std::deque<int32_t> firstStreams;
        // The streams after the first of the blocks that have more, by block.
        std::map<int64_t, std::vector<Stream>> laterStreams;
        // The blocks whose objects are not all in streams yet, by block.
        std::map<int64_t, Packing> packings;
    };
    // Where an object lies: at an offset, or at an index of an object stream.
    struct Location {
        bool packed = false;
        uint64_t offsetOrStream = 0;  // 0: not written
        int32_t index = 0;
    };

    // The index in `series` of object `number`, whose block is still being
    // packed.
    static int64_t IndexInPackings(const Series& series, int32_t number);
    Location Find(const Series& series, int64_t index) const;
    // Calls `visit(number, series, index)` for every object number from 1
    // on: `series` is the index of the series that holds it, or kPlain, and
    // `index` its place in the series or among the plain objects.
    template <typename Visit>
    void VisitNumbers(Visit visit) const;
    // Calls `visit(number, location)` for every object number from 1 on.
    template <typename Visit>
    void VisitObjects(Visit visit) const;
    // Moves the block's objects that have come in order into its pack, and
    // writes the pack as a stream when it is full or `all` is set.
    void Pack(Series& series, int64_t blockIndex, bool all);
    void WritePack(Series& series, int64_t blockIndex);
    void FlushWhenFull();
    void Flush();
    void WriteTable(const std::vector<int32_t>& free, std::string_view trailerEntries);
    void WriteTableStream(int32_t table, const std::vector<int32_t>& free,
                          std::string_view trailerEntries);
    // The table stream's rows, compressed, handed to `sink` piece by piece.
    void CompressTable(int fieldBytes, const std::vector<int32_t>& free,
                       std::function<void(std::string_view)> sink) const;

    documents::JobDestination& destination_;
    std::string block_;
    uint64_t flushedBytes_ = 0;
    int32_t nextNumber_ = 1;
    NumberList plainNumbers_;
    ObjectOffsets plainOffsets_;
    std::deque<Series> series_;  // a deque: references to a series stay good
    std::optional<int32_t> unlisted_;
    bool failed_ = false;
    bool packed_ = false;  // some object lies in an object stream
    // The packed object being written, and where its text goes.
    Series* packedSeries_ = nullptr;
    int64_t packedIndex_ = 0;
    std::string* packedText_ = nullptr;
    std::string packIndex_;
    DeflateCompressor compressor_;
};

}  // namespace lw::pdf
