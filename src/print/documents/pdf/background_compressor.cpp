#include "print/documents/pdf/background_compressor.h"

namespace lw::pdf {

BackgroundCompressor::BackgroundCompressor(int level)
    : compressor_(level), worker_([this] { Work(); }) {}

BackgroundCompressor::~BackgroundCompressor() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BackgroundCompressor::Begin(ByteBuffer& data) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        input_.Swap(data);
        pending_ = true;
    }
    changed_.notify_all();
}

std::string_view BackgroundCompressor::Result() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    return output_;
}

void BackgroundCompressor::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_) {
            return;
        }
        // The caller waits for the result before touching the input again.
        lock.unlock();
        const std::string_view output = compressor_.Compress(input_.View());
        lock.lock();
        output_ = output;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace lw::pdf
