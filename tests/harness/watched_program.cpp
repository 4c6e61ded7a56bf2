/*
 * Runs the program under test as a forked child and records how it ended. The child's standard
 * input is /dev/null, standard error goes to a file, and it gets the test's environment with
 * overrides, an optional address-space limit and an optional change of user. WatchedProgram polls
 * wait4 for the exit status or signal and the peak memory, and kills the child with SIGKILL once a
 * limit counted from the start has passed. Collector drains a descriptor on its own thread until
 * the writer closes, or until Finish is called and nothing more arrives. FingerprintFolder
 * describes each entry under a folder so that two fingerprints can be compared.
 */
#include "harness/watched_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string_view>

#include "harness/spawn_arguments.h"

extern char** environ;

namespace lw::test {

namespace {

using namespace std::chrono_literals;

// The test's environment with `overrides` (NAME=value) put over it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
    // Keyed by the name before '=', so an override replaces the inherited entry. For example,
    // HOME=/root overridden by HOME=/tmp/x leaves only HOME=/tmp/x. The result comes out sorted by
    // name.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        variables[text.substr(0, text.find('='))] = text;
    }
    for (const std::string& text : overrides) {
        variables[text.substr(0, text.find('='))] = text;
    }
    std::vector<std::string> environment;
    for (const auto& [name, text] : variables) {
        environment.push_back(text);
    }
    return environment;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(const ProgramLaunch& launch, const char* program, char** argv,
                                char** envp) {
    // Any failure before execve exits with 126, and a failing execve exits with 127, so the parent
    // can tell the two apart in exitStatus.
    const int nothing = open("/dev/null", O_RDWR);
    const int errors = open(launch.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // When outputDescriptor is negative, standard output also goes to /dev/null.
    if (nothing < 0 || errors < 0 || dup2(nothing, STDIN_FILENO) < 0 ||
        dup2(launch.outputDescriptor >= 0 ? launch.outputDescriptor : nothing, STDOUT_FILENO) < 0 ||
        dup2(errors, STDERR_FILENO) < 0 || chdir(launch.folder.c_str()) != 0) {
        _exit(126);
    }
    // As a shell starts it: no signal held back or ignored that the test
    // runner may have held back or ignored.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        signal(signalNumber, SIG_DFL);
    }
    if (launch.addressSpaceKiB > 0) {
        // KiB become bytes, and the soft and hard limits are both set. For example, 524288 KiB
        // gives 536870912 bytes.
        const rlimit limit{static_cast<rlim_t>(launch.addressSpaceKiB) * 1024,
                           static_cast<rlim_t>(launch.addressSpaceKiB) * 1024};
        if (setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(126);
        }
    }
    const UnprivilegedProgram* user = launch.unprivileged;
    // Groups and gid are dropped before the uid, because once the uid is dropped the process may
    // no longer change its groups.
    if (user != nullptr && user->AsOtherUser() &&
        (setgroups(0, nullptr) != 0 || setresgid(user->Gid(), user->Gid(), user->Gid()) != 0 ||
         setresuid(user->Uid(), user->Uid(), user->Uid()) != 0)) {
        _exit(126);
    }
    // argv and envp were built before fork, so the child makes no allocation here.
    execve(program, argv, envp);
    _exit(127);
}

}  // namespace

WatchedProgram::WatchedProgram(const ProgramLaunch& launch) {
    const std::string program = launch.unprivileged != nullptr
                                    ? launch.unprivileged->Path()
                                    : std::string(LW_BINARY_DIR) + "/listwright";
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environment = ChildEnvironment(launch.environment);
    std::vector<char*> argv = NullTerminatedPointers(arguments);
    std::vector<char*> envp = NullTerminatedPointers(environment);
    // Finish measures its limit from this moment, not from the moment Finish is called.
    started_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        BecomeProgram(launch, program.c_str(), argv.data(), envp.data());
    }
    // A failed fork counts as already ended, so neither Finish nor the destructor waits on pid -1.
    // end_ then keeps its defaults.
    if (pid_ < 0) {
        ended_ = true;
    }
}

WatchedProgram::~WatchedProgram() {
    if (!ended_) {
        // With a limit of 0s, a child that is still running is killed at once and reaped.
        Finish(0s);
    }
}

void WatchedProgram::Reap(int status, long peakKiB) {
    ended_ = true;
    // On Linux, ru_maxrss is in kilobytes. Only one of exitStatus and signal is set.
    end_.peakKiB = peakKiB;
    if (WIFEXITED(status)) {
        end_.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end_.signal = WTERMSIG(status);
    }
}

bool WatchedProgram::Ended() {
    if (ended_) {
        return true;
    }
    int status = 0;
    rusage usage{};
    // With WNOHANG, wait4 returns 0 while the child still runs, and Reap is then skipped.
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
        Reap(status, usage.ru_maxrss);
    }
    return ended_;
}

ProgramEnd WatchedProgram::Finish(std::chrono::seconds limit) {
    while (!Ended()) {
        if (std::chrono::steady_clock::now() - started_ > limit) {
            kill(pid_, SIGKILL);
            int status = 0;
            rusage usage{};
            // A blocking wait, so the killed child is reaped and its status read before returning.
            wait4(pid_, &status, 0, &usage);
            Reap(status, usage.ru_maxrss);
            end_.killedByWatchdog = true;
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    return end_;
}

Collector::Collector(int descriptor, bool leaveEarly)
    : descriptor_(descriptor), leaveEarly_(leaveEarly), thread_([this] { Read(); }) {}

Collector::~Collector() {
    Finish();
}

void Collector::Read() {
    char block[64 * 1024];
    for (;;) {
        pollfd ready{descriptor_, POLLIN, 0};
        // stopping_ is checked only after a 20 ms poll finds nothing, so data still arriving is
        // read before the thread stops. A writer that closed makes poll report ready, and the read
        // then returns 0.
        if (poll(&ready, 1, 20) <= 0) {
            // Nothing to read, and no writer that went away: a FIFO whose
            // writer never came, once the program has ended.
            if (stopping_) {
                break;
            }
            continue;
        }
        const ssize_t count = read(descriptor_, block, sizeof block);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            break;  // the writer has gone
        }
        bytes_.append(block, static_cast<size_t>(count));
        // Keeps only what the first successful read returned.
        if (leaveEarly_) {
            break;
        }
    }
    // The reader thread closes the descriptor, whichever way it stopped.
    close(descriptor_);
}

// Can be called more than once: later calls skip the join and return the same bytes. bytes_ is
// read only after the join.
std::string Collector::Finish() {
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.join();
    }
    return bytes_;
}

namespace {

// A hash of the file's bytes, enough to tell any change a run could make;
// the library's own hash keeps it quick in a build without optimisation.
size_t ContentHash(const std::string& path) {
    size_t hash = 0;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        // A file that cannot be opened hashes to 0, the same as an empty file.
        return hash;
    }
    std::string block(1 << 20, '\0');
    ssize_t count;
    while ((count = read(descriptor, block.data(), block.size())) > 0) {
        const std::string_view bytes(block.data(), static_cast<size_t>(count));
        // Each block of up to 1 MiB is folded in by multiplying by the FNV-64 prime and xoring the
        // block's hash, so the order of the blocks matters.
        hash = hash * 1099511628211ull ^ std::hash<std::string_view>{}(bytes);
    }
    close(descriptor);
    return hash;
}

std::string Describe(const std::string& path, const struct stat& status) {
    // st_mode holds both the type and the permission bits, in decimal.
    std::string description = "mode " + std::to_string(status.st_mode);
    if (S_ISREG(status.st_mode)) {
        // The modification time includes nanoseconds, so a rewrite with the same bytes still shows
        // as a change.
        description += " size " + std::to_string(status.st_size) + " modified " +
                       std::to_string(status.st_mtim.tv_sec) + "." +
                       std::to_string(status.st_mtim.tv_nsec) + " contents " +
                       std::to_string(ContentHash(path));
    } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        description += " device " + std::to_string(status.st_rdev);
    } else if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        description += " to " + std::filesystem::read_symlink(path, error).string();
    }
    // A folder's own times change with what is put in it and taken out;
    // its entries are described one by one.
    return description;
}

}  // namespace

FolderFingerprint FingerprintFolder(const std::string& folder) {
    FolderFingerprint fingerprint;
    std::error_code error;
    // With the error_code overloads, an unreadable folder or a failed step leaves the end
    // iterator, and the fingerprint is empty or partial instead of throwing.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::string path = entry->path().string();
        struct stat status;
        // lstat describes a symbolic link itself, not the target it points to.
        if (lstat(path.c_str(), &status) == 0) {
            // Keys are relative paths, cut after the folder and one separator; for example,
            // /tmp/a/b/c under /tmp/a becomes b/c. The folder must be given without a trailing
            // slash.
            fingerprint[path.substr(folder.size() + 1)] = Describe(path, status);
        }
    }
    return fingerprint;
}

}  // namespace lw::test
