/*
 * Opens a connection to the CUPS scheduler that gives up once a deadline passes. The deadline is
 * set before connecting, and the timeout callback checks it every quarter second while a read or
 * write waits. Calling AllowWaiting again moves the deadline.
 */
#include "support/print/destinations/scheduler_connection.h"

#include <sys/socket.h>

namespace lw::destinations {

namespace {

// How often a silent wait looks at the deadline, in seconds.
constexpr double kWaitSlice = 0.25;

}  // namespace

std::unique_ptr<SchedulerConnection> SchedulerConnection::Open(Clock::duration patience) {
    std::unique_ptr<SchedulerConnection> connection(new SchedulerConnection);
    connection->AllowWaiting(patience);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(patience).count();
    connection->http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                     1, static_cast<int>(milliseconds), nullptr);
    // A failed connect leaves http_ null, so the destructor closes nothing.
    if (connection->http_ == nullptr) {
        return nullptr;
    }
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
}

int SchedulerConnection::KeepWaiting(http_t* /*http*/, void* connection) {
    // Returning 0 makes CUPS stop waiting, and returning 1 lets it wait another slice.
    return Clock::now() < static_cast<SchedulerConnection*>(connection)->deadline_ ? 1 : 0;
}

}  // namespace lw::destinations
