#include "print/linux_devices/destinations/cups_destination.h"

#include <cups/cups.h>

#include <chrono>
#include <string_view>
#include <utility>

#include "print/linux_devices/destinations/cups_media.h"
#include "print/linux_devices/destinations/scheduler_connection.h"
#include "support/environment.h"

namespace lw::destinations {

namespace {

// How long one step (finding the destination, beginning the job, handing over
// a piece of the document, ending the job) may wait for the scheduler.
constexpr std::chrono::seconds kSchedulerPatience{5};
// Cancelling a failed job is a courtesy; a stalled scheduler gets less time.
constexpr std::chrono::seconds kCancelPatience{2};
// IPP names hold at most 255 bytes.
constexpr size_t kLongestJobName = 255;

// The title cut to an IPP name's length, between UTF-8 characters.
std::string JobNameFromTitle(const std::string& titleUtf8) {
    if (titleUtf8.size() <= kLongestJobName) {
        return titleUtf8;
    }
    size_t end = kLongestJobName;
    while (end > 0 && (static_cast<unsigned char>(titleUtf8[end]) & 0xC0) == 0x80) {
        --end;
    }
    return titleUtf8.substr(0, end);
}

class CupsDestination final : public documents::JobDestination {
  public:
    CupsDestination(std::unique_ptr<SchedulerConnection> connection, cups_dest_t* destination,
                    cups_dinfo_t* info, const CupsJobSettings& settings)
        : connection_(std::move(connection)), destination_(destination), info_(info) {
        for (const auto& [name, value] : settings.options) {
            optionCount_ = cupsAddOption(name.c_str(), value.c_str(), optionCount_, &options_);
        }
        if (!settings.savedOptionsIncluded) {
            AddSavedOptions();
        }
        geometry_ = settings.page ? *settings.page
                                  : JobPaperGeometry(connection_->Http(), destination_, info_,
                                                     optionCount_, options_);
    }

    ~CupsDestination() override {
        AbandonJob();
        cupsFreeOptions(optionCount_, options_);
        cupsFreeDestInfo(info_);
        cupsFreeDests(1, destination_);
    }
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    const documents::PageGeometry& Geometry() const override { return geometry_; }
    documents::DocumentFormat Format() const override { return documents::DocumentFormat::Pdf; }

    int32_t BeginJob(const std::string& titleUtf8) override {
        if (jobId_ != 0 || connection_ == nullptr) {
            failureReason_ = connection_ == nullptr ? "the scheduler cannot be reached again" : "";
            return 0;
        }
        const std::string jobName = JobNameFromTitle(titleUtf8);
        connection_->AllowWaiting(kSchedulerPatience);
        int jobId = 0;
        if (cupsCreateDestJob(connection_->Http(), destination_, info_, &jobId, jobName.c_str(),
                              optionCount_, options_) != IPP_STATUS_OK ||
            jobId <= 0) {
            failureReason_ = connection_->WhyRequestFailed();
            return 0;
        }
        jobId_ = jobId;
        failed_ = false;
        failureReason_.clear();
        if (cupsStartDestDocument(connection_->Http(), destination_, info_, jobId_, jobName.c_str(),
                                  CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
            Fail();
            return 0;
        }
        return jobId_;
    }

    bool Lost() const override { return failed_; }

    bool Write(const unsigned char* bytes, size_t length) override {
        if (jobId_ == 0 || failed_) {
            return false;
        }
        connection_->AllowWaiting(kSchedulerPatience);
        if (cupsWriteRequestData(connection_->Http(), reinterpret_cast<const char*>(bytes),
                                 length) != HTTP_STATUS_CONTINUE) {
            failed_ = true;
            failureReason_ = connection_->WhyRequestFailed();
        }
        return !failed_;
    }

    bool EndJob() override {
        if (jobId_ == 0) {
            return false;
        }
        connection_->AllowWaiting(kSchedulerPatience);
        if (failed_) {
            AbandonJob();
            return false;
        }
        if (cupsFinishDestDocument(connection_->Http(), destination_, info_) != IPP_STATUS_OK) {
            Fail();
            return false;
        }
        jobId_ = 0;
        return true;
    }

    void AbandonJob() override {
        if (jobId_ == 0) {
            return;
        }
        // The connection is in the middle of the document: drop it, and cancel
        // the job over a fresh one, so that nothing of it is printed.
        connection_ = SchedulerConnection::Open(kCancelPatience);
        if (connection_ != nullptr) {
            cupsCancelDestJob(connection_->Http(), destination_, jobId_);
        }
        jobId_ = 0;
    }

    std::string FailureReason() const override { return failureReason_; }

  private:
    // Every option of the destination that the job does not set itself, as
    // lp adds them: those the user saved with lpoptions for the destination
    // or its instance, and those the scheduler reports for the queue.
    void AddSavedOptions() {
        for (int i = 0; i < destination_->num_options; ++i) {
            const cups_option_t& saved = destination_->options[i];
            if (cupsGetOption(saved.name, optionCount_, options_) == nullptr) {
                optionCount_ = cupsAddOption(saved.name, saved.value, optionCount_, &options_);
            }
        }
    }

    // Keeps why the request in progress failed, then drops the job.
    void Fail() {
        failureReason_ = connection_->WhyRequestFailed();
        AbandonJob();
    }

    std::unique_ptr<SchedulerConnection> connection_;
    cups_dest_t* destination_;
    cups_dinfo_t* info_;
    documents::PageGeometry geometry_;
    int optionCount_ = 0;
    cups_option_t* options_ = nullptr;
    int jobId_ = 0;
    bool failed_ = false;
    std::string failureReason_;
};

// Why the destination `name` (the default one when empty) was not found.
std::string WhyNoDestination(const SchedulerConnection& connection, const std::string& name) {
    if (connection.GaveUp()) {
        return connection.WhyRequestFailed();
    }
    if (name.empty()) {
        // CUPS takes the default from LPDEST, then from PRINTER unless it says "lp".
        for (const char* variable : {"LPDEST", "PRINTER"}) {
            const std::string named = EnvironmentValue(variable);
            if (!named.empty() && (named != "lp" || std::string_view(variable) == "LPDEST")) {
                return std::string(variable) + " names the destination \"" + named +
                       "\", which does not exist (lpstat -e lists those there are)";
            }
        }
        return "no default destination: set one with lpoptions -d, or use PRINTER= or OUTPUT=";
    }
    return "no destination named \"" + name + "\" (lpstat -e lists those there are)";
}

}  // namespace

documents::OpenedDestination OpenCupsDestination(const std::string& name,
                                                 const CupsJobSettings& settings) {
    std::unique_ptr<SchedulerConnection> connection = SchedulerConnection::Open(kSchedulerPatience);
    if (connection == nullptr) {
        return {nullptr, std::string("no print scheduler answers at ") + cupsServer()};
    }
    const size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    cups_dest_t* destination =
        cupsGetNamedDest(connection->Http(), queue.empty() ? nullptr : queue.c_str(),
                         instance.empty() ? nullptr : instance.c_str());
    if (destination == nullptr) {
        return {nullptr, WhyNoDestination(*connection, name)};
    }
    cups_dinfo_t* info = cupsCopyDestInfo(connection->Http(), destination);
    if (info == nullptr) {
        cupsFreeDests(1, destination);
        return {nullptr, connection->WhyRequestFailed()};
    }
    return {std::make_unique<CupsDestination>(std::move(connection), destination, info, settings),
            ""};
}

}  // namespace lw::destinations
