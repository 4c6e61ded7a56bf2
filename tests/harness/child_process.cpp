/*
 * Starts a test's program with posix_spawnp, with an environment built from the test's own plus
 * the given variables, and keeps its process id. Running reaps the child without blocking and
 * caches its exit status, so WaitForExit and the destructor, which both poll through it, never
 * reap the same child twice. The destructor asks a program still running to end before it kills
 * it.
 */
#include "harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "harness/spawn_arguments.h"

extern char** environ;

namespace lw::test {

namespace {

using namespace std::chrono_literals;

constexpr auto kGraceToEnd = 2s;

// Inherited entries whose names appear in `variables` are left out, and only the non-empty values
// are added back: {"PAPERSIZE": ""} drops the inherited PAPERSIZE without setting it.
std::vector<std::string> Environment(const std::map<std::string, std::string>& variables) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (!variables.contains(text.substr(0, text.find('=')))) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : variables) {
        if (!value.empty()) {
            entries.push_back(name + "=" + value);
        }
    }
    return entries;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& folder,
                           const std::map<std::string, std::string>& variables,
                           const std::string& errorFile) {
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = Environment(variables);
    const std::vector<char*> argv = NullTerminatedPointers(argumentTexts);
    const std::vector<char*> envp = NullTerminatedPointers(environmentTexts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // On failure pid_ stays -1, so Started and Running are false and the destructor has nothing to
    // end.
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (!Running()) {
        return;
    }
    // Asked first, so that a server can take its lock file and socket away.
    kill(pid_, SIGTERM);
    // WaitForExit also gives nothing for a child ended by a signal, so Running is asked again
    // before a child that is already gone is killed.
    if (!WaitForExit(kGraceToEnd) && Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::Running() {
    // Once status_ is set the child has been reaped and is not waited for again; a death by signal
    // is kept as -1.
    if (pid_ <= 0 || status_) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        return true;
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    // A program still running, or one ended by a signal (status_ -1), gives no status; an exit
    // with code 3 gives 3.
    if (Running() || !status_ || *status_ < 0) {
        return std::nullopt;
    }
    return status_;
}

}  // namespace lw::test
