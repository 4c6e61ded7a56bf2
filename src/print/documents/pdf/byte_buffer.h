// Bytes appended in many small pieces, such as the operators of a page: room
// is made once for each piece and numbers are written in place, so that a
// piece costs a few stores rather than a call into the string.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {

class ByteBuffer {
  public:
    void Clear() { length_ = 0; }
    size_t Size() const { return length_; }
    std::string_view View() const { return {data_, length_}; }
    void Swap(ByteBuffer& other) {
        storage_.swap(other.storage_);
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(length_, other.length_);
    }

    void Append(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        length_ += text.size();
    }
    // A literal: its length is known when compiling, and so is the copy.
    template <size_t N>
    void Append(const char (&text)[N]) {
        std::memcpy(Room(N - 1), text, N - 1);
        length_ += N - 1;
    }
    void Append(char c) {
        *Room(1) = c;
        ++length_;
    }
    // Puts `c` before the byte at `position`, moving the bytes after it.
    void Insert(size_t position, char c) {
        char* end = Room(1);
        std::memmove(data_ + position + 1, data_ + position,
                     static_cast<size_t>(end - data_) - position);
        data_[position] = c;
        ++length_;
    }
    void AppendInteger(int64_t value) {
        char* start = Room(kLongestInteger);
        length_ += static_cast<size_t>(WriteInteger(start, value) - start);
    }
    void AppendDecimal(double value) {
        char* start = Room(kLongestDecimal);
        length_ += static_cast<size_t>(WriteDecimal(start, value) - start);
    }
    // Makes room for `count` bytes and gives where they go; Advance then
    // counts those written.
    [[gnu::always_inline]] char* Room(size_t count) {
        if (length_ + count > capacity_) [[unlikely]] {
            Grow(count);
        }
        return data_ + length_;
    }
    void Advance(size_t count) { length_ += count; }

  private:
    [[gnu::noinline]] void Grow(size_t count) {
        storage_.resize(std::max(capacity_ * 2, length_ + count + kLeastGrowth));
        data_ = storage_.data();
        capacity_ = storage_.size();
    }

    static constexpr size_t kLongestInteger = 20;
    static constexpr size_t kLongestDecimal = 28;
    static constexpr size_t kLeastGrowth = 4096;

    std::string storage_;
    char* data_ = nullptr;
    size_t capacity_ = 0;
    size_t length_ = 0;
};

}  // namespace lw::pdf
