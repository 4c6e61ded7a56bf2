/*
 * Writes the program's PDF into the path OutputFile gives, gathering bytes into blocks, and then
 * hands the closed file back to OutputFile to be renamed or copied into place. BeginJob gets the
 * path and creates the file, Write and Flush fill it, and EndJob closes and delivers it or drops
 * it all. A failure sticks: after the first error Write refuses further bytes, and the first
 * system error is kept as the reason.
 */
#include "print/windows_devices/pdf_file_destination.h"

#include <array>

#include "support/text.h"
#include "support/windows/system_error_text.h"

namespace lw::windows_devices {

namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr double kPointsPerInch = 72;
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

}  // namespace

documents::PageGeometry LocalePaperGeometry() {
    // "1" where the locale measures in inches, "0" where in millimetres.
    std::array<wchar_t, 4> measure{};
    // When the locale cannot be read, inches is false and A4 is chosen. A4 comes to about 595.3 by
    // 841.9 points (210 × 72 / 25.4 by 297 × 72 / 25.4), and Letter to 612 by 792 points.
    const bool inches = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IMEASURE, measure.data(),
                                        static_cast<int>(measure.size())) > 0 &&
                        measure[0] == L'1';
    return inches
               ? documents::PaperGeometry(8.5 * kPointsPerInch, 11 * kPointsPerInch)
               : documents::PaperGeometry(210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre);
}

bool WrittenAsPdf(const std::string& outputPath) {
    // At least one character must come before the ending, so ".pdf" alone does not match. Case is
    // ignored, so "Report.PDF" matches.
    constexpr std::string_view kEnding = ".pdf";
    return outputPath.size() > kEnding.size() &&
           SameIgnoringAsciiCase(
               std::string_view(outputPath).substr(outputPath.size() - kEnding.size()), kEnding);
}

PdfFileDestination::PdfFileDestination(std::string path, const documents::PageGeometry& paper)
    : output_(std::move(path)), geometry_(paper) {}

PdfFileDestination::~PdfFileDestination() {
    AbandonJob();
}

void PdfFileDestination::Fail(DWORD error) {
    if (!failed_) {  // the first failure is the one that tells why
        failed_ = true;
        error_ = error;
    }
}

// This destination's own write error comes first. Otherwise the reason is whatever OutputFile kept
// from its BeginJob or EndJob.
std::string PdfFileDestination::FailureReason() const {
    if (error_ != ERROR_SUCCESS) {
        const std::string& path = output_.Path();
        const std::string target = path == "-" ? "standard output" : "\"" + path + "\"";
        return "cannot write " + target + ": " + SystemErrorText(error_);
    }
    return output_.FailureReason();
}

// Returns a job number counting from 1, or 0 when no job began. CREATE_ALWAYS opens the file even
// though OutputFile may already have created it, and truncates it.
int32_t PdfFileDestination::BeginJob(const std::string& /*titleUtf8*/) {
    AbandonJob();
    failed_ = false;
    error_ = ERROR_SUCCESS;
    const std::optional<std::wstring> path = output_.BeginJob();
    if (!path) {
        failed_ = true;
        return 0;
    }
    file_ = CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        Fail(GetLastError());
        output_.AbandonJob();
        return 0;
    }
    return ++jobsBegun_;
}

bool PdfFileDestination::Write(const unsigned char* bytes, size_t length) {
    if (file_ == INVALID_HANDLE_VALUE || failed_) {
        return false;
    }
    // A piece that would push the buffer past 64 KiB flushes first. A piece larger than a block is
    // then buffered whole, and the next flush writes it in block-sized parts.
    if (buffered_.size() + length > kBlockSize) {
        Flush();
    }
    buffered_.insert(buffered_.end(), bytes, bytes + length);
    return !failed_;
}

void PdfFileDestination::Flush() {
    size_t written = 0;
    while (!failed_ && written < buffered_.size()) {
        const DWORD block =
            static_cast<DWORD>(std::min<size_t>(buffered_.size() - written, kBlockSize));
        DWORD wrote = 0;
        // A write of zero bytes counts as a failure; without that the loop would never advance.
        if (!WriteFile(file_, buffered_.data() + written, block, &wrote, nullptr) || wrote == 0) {
            Fail(GetLastError());
        }
        written += wrote;
    }
    buffered_.clear();
}

bool PdfFileDestination::Close() {
    if (file_ == INVALID_HANDLE_VALUE) {
        return false;
    }
    Flush();
    if (!CloseHandle(file_)) {
        Fail(GetLastError());
    }
    file_ = INVALID_HANDLE_VALUE;
    return !failed_;
}

// When Close fails, the temporary file is dropped. When delivery fails, error_ is still unset, so
// FailureReason reports the reason OutputFile kept.
bool PdfFileDestination::EndJob() {
    if (!Close()) {
        output_.AbandonJob();
        return false;
    }
    if (!output_.EndJob()) {
        failed_ = true;
        return false;
    }
    return true;
}

void PdfFileDestination::AbandonJob() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    buffered_.clear();
    output_.AbandonJob();
}

}  // namespace lw::windows_devices
