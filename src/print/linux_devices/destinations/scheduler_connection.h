// A connection to the CUPS scheduler that gives up when the scheduler does not
// answer in time: a stalled scheduler must not hold the program for long.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <string>

namespace lw::destinations {

class SchedulerConnection {
  public:
    using Clock = std::chrono::steady_clock;

    // The scheduler that cupsServer() names, reached within `patience`; null
    // when it cannot be reached.
    static std::unique_ptr<SchedulerConnection> Open(Clock::duration patience);
    ~SchedulerConnection();
    SchedulerConnection(const SchedulerConnection&) = delete;
    SchedulerConnection& operator=(const SchedulerConnection&) = delete;

    http_t* Http() const { return http_; }
    // The requests from now on must be answered within `patience` altogether.
    void AllowWaiting(Clock::duration patience);
    // Why the last request failed: the scheduler's silence when it was given
    // up on, else what CUPS reported.
    std::string WhyRequestFailed() const;
    // Whether the last request was given up on for the scheduler's silence.
    bool GaveUp() const { return gaveUp_; }

  private:
    SchedulerConnection() = default;
    static int KeepWaiting(http_t* http, void* connection);

    http_t* http_ = nullptr;
    Clock::time_point deadline_;
    Clock::duration patience_{};
    bool gaveUp_ = false;
};

}  // namespace lw::destinations
