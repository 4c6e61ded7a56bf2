/*
 * Compresses batches of pieces on one worker thread while the caller gathers the next batch. Add
 * fills gathered_. Begin swaps that batch into input_ under the mutex and sets pending_. Work
 * compresses each piece into output_ and then clears pending_. Result waits for that and slices
 * output_. Calls must alternate as Begin, then Result.
 */
#include "print/documents/pdf/background_compressor.h"

namespace lw::pdf {

BackgroundCompressor::BackgroundCompressor(int level)
    : compressor_(level), worker_([this] { Work(); }) {}

BackgroundCompressor::~BackgroundCompressor() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the worker cannot miss the wakeup between its check and its wait.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BackgroundCompressor::Add(std::string_view piece) {
    gathered_.Append(piece);
    gatheredEnds_.push_back(gathered_.Size());
}

void BackgroundCompressor::Begin() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps both buffers' memory for reuse, with no copy.
        input_.Swap(gathered_);
        inputEnds_.swap(gatheredEnds_);
        pending_ = true;
    }
    gathered_.Clear();
    gatheredEnds_.clear();
    changed_.notify_all();
}

const std::vector<std::string_view>& BackgroundCompressor::Result() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    results_.clear();
    size_t start = 0;
    for (const size_t end : outputEnds_) {
        // For example, outputEnds_ {3, 7} give the pieces output_[0,3) and [3,7).
        results_.push_back(std::string_view(output_).substr(start, end - start));
        start = end;
    }
    return results_;
}

void BackgroundCompressor::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_) {
            return;
        }
        // The caller waits for the result before touching the batch again.
        lock.unlock();
        output_.clear();
        outputEnds_.clear();
        size_t start = 0;
        for (const size_t end : inputEnds_) {
            output_ += compressor_.Compress(input_.View().substr(start, end - start));
            outputEnds_.push_back(output_.size());
            start = end;
        }
        lock.lock();
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace lw::pdf
