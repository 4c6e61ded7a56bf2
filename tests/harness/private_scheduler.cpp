/*
 * Starts a cupsd of the test's own from the configuration that the private-cups script writes into
 * the temporary folder, waits for its socket, points libcups and this process's environment at it,
 * and then has the script add the queue. The constructor stops at the first failure and leaves the
 * reason in problem_; pid_ is set only once cupsd has been forked. Stop, which the destructor also
 * calls, ends the process. WaitForPrintedFiles and NewestJobAttributes read back the results
 * through the output folder, lpstat and IPP requests.
 */
#include "harness/private_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace lw::test {

namespace {

using namespace std::chrono_literals;

// True only when stat succeeds and the path is a socket, so a missing path and a plain file both
// read as not ready.
bool IsSocket(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

// The queue is named after the process id, so test processes running at the same time get
// different queues. Each early return leaves pid_ at -1, so the destructor's Stop does nothing.
PrivateScheduler::PrivateScheduler() : queue_("lwtest" + std::to_string(getpid())) {
    if (geteuid() != 0) {
        // cups-pdf runs only as root, and its queue file lives in /etc/cups.
        problem_ = "the cups-pdf backend needs root";
        return;
    }
    if (RunScript("configure") != 0) {
        problem_ = "private-cups configure failed";
        return;
    }
    const std::string conf = Folder() + "/cupsd.conf";
    const std::string files = Folder() + "/cups-files.conf";
    const std::string log = Folder() + "/log/cupsd.out";
    // The child sends its output to the log and runs cupsd in the foreground (-f), so pid_ is the
    // scheduler itself and Stop can reap it. If exec fails, _exit(127) leaves without running the
    // parent's destructors.
    pid_ = fork();
    if (pid_ == 0) {
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
        _exit(127);
    }
    const std::string socket = Folder() + "/cups.sock";
    // Waits at most 200 × 25 ms = 5 s. A socket that never appears is not an error here; the check
    // below reports it.
    for (int attempt = 0; attempt < 200 && !IsSocket(socket); ++attempt) {
        std::this_thread::sleep_for(25ms);
    }
    // Only this scheduler, and no default printer from the user's or the
    // system's settings. libcups keeps the server it has read: make it read
    // the variable again.
    setenv("CUPS_SERVER", socket.c_str(), 1);
    cupsSetServer(nullptr);
    setenv("CUPS_SERVERROOT", Folder().c_str(), 1);
    setenv("HOME", Folder().c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    // Short-circuits, so add-queue runs only against a scheduler that is listening.
    if (!IsSocket(socket) || RunScript("add-queue") != 0) {
        problem_ = "the scheduler did not start: see " + log;
    }
}

PrivateScheduler::~PrivateScheduler() {
    Stop();
    // Only root gets past the constructor's first check, so only then has configure run and there
    // is something to remove.
    if (geteuid() == 0) {
        RunScript("remove");
    }
}

// The folder goes to the script in single quotes. Only the exit code is used.
int PrivateScheduler::RunScript(const std::string& command) const {
    return RunCommand(std::string(LW_SOURCE_DIR) + "/tests/harness/private-cups " + command + " '" +
                      Folder() + "' " + queue_)
        .exitCode;
}

void PrivateScheduler::Pause() {
    if (pid_ > 0) {
        kill(pid_, SIGSTOP);
    }
}

void PrivateScheduler::Stop() {
    if (pid_ <= 0) {
        return;
    }
    // A process stopped by Pause keeps SIGTERM pending until it is continued, so without SIGCONT
    // waitpid would block. Resetting pid_ makes a second Stop do nothing.
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::vector<std::string> PrivateScheduler::WaitForPrintedFiles(
    std::chrono::seconds patience) const {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const std::string out = Folder() + "/out";
    std::vector<std::string> files;
    // Polls every 100 ms. It counts as done only when the output folder has an entry and lpstat
    // lists no job left on the queue. On timeout it returns the last listing, which may be empty.
    while (std::chrono::steady_clock::now() < deadline) {
        files = FolderEntries(out);
        if (!files.empty() && RunCommand("lpstat -o " + queue_).output.empty()) {
            return files;
        }
        std::this_thread::sleep_for(100ms);
    }
    return files;
}

}  // namespace lw::test

namespace lw::test {

std::string PrivateScheduler::ErrorLog() const {
    return ReadWholeFile(Folder() + "/log/error_log");
}

namespace {

// The job attributes of the scheduler's answer to `request`, each as text.
std::vector<std::map<std::string, std::string>> JobsInAnswer(ipp_t* request) {
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // IPP separates groups with a nameless attribute. Starting with one empty map gives the first
    // job's attributes a home. Attributes outside the job group are skipped, and each value is cut
    // to fit 1024 bytes.
    std::vector<std::map<std::string, std::string>> jobs(1);
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        const char* name = ippGetName(attribute);
        if (name == nullptr) {
            jobs.emplace_back();  // a separator: the next job's attributes follow
        } else if (ippGetGroupTag(attribute) == IPP_TAG_JOB) {
            char value[1024];
            ippAttributeString(attribute, value, sizeof value);
            jobs.back()[name] = value;
        }
    }
    ippDelete(response);
    // Drops the maps left empty by the leading separator or by non-job groups.
    std::erase_if(jobs, [](const auto& job) { return job.empty(); });
    return jobs;
}

}  // namespace

std::map<std::string, std::string> PrivateScheduler::NewestJobAttributes() const {
    // The scheduler's own URI names every queue.
    const std::string printer = "ipp://localhost/";
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printer.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-id");
    // The highest job-id is taken as the newest. It stays 0 when the answer lists no job, and then
    // the result is an empty map.
    int newest = 0;
    for (const auto& job : JobsInAnswer(request)) {
        newest = std::max(newest, std::stoi(job.at("job-id")));
    }
    if (newest == 0) {
        return {};
    }
    // Asked for by its number, a finished job answers with all it was given,
    // where a list of jobs gives only a summary of each.
    request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printer.c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    // A job-id query answers with at most that one job, so the first map is the result.
    const auto jobs = JobsInAnswer(request);
    return jobs.empty() ? std::map<std::string, std::string>{} : jobs.front();
}

}  // namespace lw::test
