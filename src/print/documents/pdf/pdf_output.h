// The bytes of a PDF file on their way to the job's destination: appended to
// a block that goes out whenever it is full, counted so that every object's
// offset is known for the cross-reference table at the end. Small objects
// that come in great numbers (pages, links, outline entries) are packed into
// compressed object streams instead; the cross-reference table is then a
// stream as well.
//
// Object numbers are handed out in blocks of kNumbersPerBlock. A block is either
// of objects written plainly, each with its offset kept, or of packed
// objects, whose streams are the block's own: where a packed object lies then
// follows from a record per stream, not per object, and a listing of any
// length costs a few bytes per hundred such objects.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/documents/job_destination.h"
#include "print/documents/pdf/deflate_compressor.h"

namespace lw::pdf {

class PdfOutput {
  public:
    static constexpr int32_t kNumbersPerBlock = 128;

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

    // A new block of numbers for packed objects: its index.
    int32_t OpenPackedBlock();
    // The next number of block `block`, or 0 when all are handed out.
    int32_t ReserveInBlock(int32_t block);
    // Begins packed object `number`, whose text PackedText() takes until
    // EndPackedObject. Packed objects of a block may come in any order; one
    // that comes before those numbered below it waits for them.
    void BeginPackedObject(int32_t number);
    // Good only until EndPackedObject, which may pack the text away.
    std::string& PackedText() { return *packedText_; }
    void EndPackedObject();

    // Writes the cross-reference table and the trailer, and hands over what
    // is left; false when anything could not be handed over or an object was
    // reserved but never written.
    bool Finish(int32_t catalog, int32_t info, std::string_view documentId);

  private:
    // A packed block's objects on their way into its object streams.
    struct Packing {
        int32_t nextToPack = 0;                // in the block: the first not yet in `pack`
        std::string pack;                      // the objects of the stream being filled
        std::vector<uint32_t> offsets;         // of each of them in `pack`
        std::map<int32_t, std::string> early;  // written before those below them
    };
    // An object stream of a packed block: it holds the block's objects from
    // `first` on, up to the next stream's first.
    struct Stream {
        int32_t first;
        int32_t number;
    };
    struct Block {
        bool packed = false;
        int32_t used = 0;                     // numbers handed out
        std::unique_ptr<uint64_t[]> offsets;  // plain: of each object, 0 until written
        std::unique_ptr<Packing> packing;     // packed: until all its objects are in streams
        std::vector<Stream> streams;          // packed
    };
    struct Location {
        bool packed = false;
        uint64_t offsetOrStream = 0;  // 0: not written
        int32_t index = 0;            // in its object stream
    };

    Block& BlockOf(int32_t number) {
        return blocks_[static_cast<size_t>(number / kNumbersPerBlock)];
    }
    Location Find(int32_t number) const;
    // Moves the block's objects that have come in order into its pack, and
    // writes the pack as a stream when it is full or `all` is set.
    void Pack(Block& block, int32_t blockIndex, bool all);
    void WritePack(Block& block, int32_t blockIndex);
    void FlushWhenFull();
    void Flush();
    // The object number of the free entry after `number`, 0 after the last.
    int32_t NextFree(int32_t number) const;
    void WriteTable(std::string_view trailerEntries);
    void WriteTableStream(int32_t table, std::string_view trailerEntries);
    int32_t Size() const;

    documents::JobDestination& destination_;
    std::string block_;
    uint64_t flushedBytes_ = 0;
    std::deque<Block> blocks_;
    int32_t plainBlock_ = -1;  // the block plain numbers come from
    bool failed_ = false;
    bool packed_ = false;  // some object lies in an object stream
    // The packed object being written, and where its text goes.
    int32_t packedNumber_ = 0;
    std::string* packedText_ = nullptr;
    std::string packIndex_;
    DeflateCompressor compressor_;
};

}  // namespace lw::pdf
