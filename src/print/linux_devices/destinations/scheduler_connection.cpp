/*
 * Opens a connection to the CUPS scheduler and bounds how long requests on it may wait. Open sets
 * a deadline, connects with the whole patience as the connect timeout, then registers KeepWaiting,
 * which CUPS calls after each kWaitSlice of silence. KeepWaiting compares the clock with the
 * deadline and records in gaveUp_ whether it stopped the wait. Calling AllowWaiting before each
 * new round of requests resets the deadline and that flag, and WhyRequestFailed reads the flag to
 * choose its message.
 */
#include "print/linux_devices/destinations/scheduler_connection.h"

#include <sys/socket.h>

namespace lw::destinations {

namespace {

// How often a silent wait looks at the deadline, in seconds.
constexpr double kWaitSlice = 0.25;

}  // namespace

std::unique_ptr<SchedulerConnection> SchedulerConnection::Open(Clock::duration patience) {
    std::unique_ptr<SchedulerConnection> connection(new SchedulerConnection);
    // The deadline must be set before the callback is installed, or its first check would compare
    // against an unset time point.
    connection->AllowWaiting(patience);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(patience).count();
    // The 1 asks for a blocking connection; the connect timeout is the patience in milliseconds,
    // so 2 s of patience gives 2000.
    connection->http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                     1, static_cast<int>(milliseconds), nullptr);
    if (connection->http_ == nullptr) {
        return nullptr;
    }
    // The object itself is the callback's context, and the destructor closes http_, so the
    // callback never outlives the object it points to.
    httpSetTimeout(connection->http_, kWaitSlice, KeepWaiting, connection.get());
    return connection;
}

SchedulerConnection::~SchedulerConnection() {
    if (http_ != nullptr) {
        httpClose(http_);
    }
}

void SchedulerConnection::AllowWaiting(Clock::duration patience) {
    deadline_ = Clock::now() + patience;
    patience_ = patience;
    gaveUp_ = false;
}

std::string SchedulerConnection::WhyRequestFailed() const {
    if (gaveUp_) {
        // Rounded up, so 1500 ms of patience reads "2 s", never "1 s".
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(patience_).count();
        return "the scheduler did not answer within " + std::to_string(seconds) + " s";
    }
    const char* reported = cupsLastErrorString();
    return reported == nullptr ? "" : reported;
}

int SchedulerConnection::KeepWaiting(http_t* /*http*/, void* connection) {
    auto* self = static_cast<SchedulerConnection*>(connection);
    self->gaveUp_ = Clock::now() >= self->deadline_;
    // 0 makes CUPS abandon the request and 1 makes it keep waiting.
    return self->gaveUp_ ? 0 : 1;
}

}  // namespace lw::destinations
