/*
 * Works out how a test runs the program. When the test is not run by root, it uses the build's
 * program as the test's own user. When run by root, it uses "nobody", with copies of the program
 * and its module in a mkdtemp folder that every user may read and enter, and ShellPrefix then
 * supplies the setpriv words. Any failure sets problem_ and leaves Path at the build's program.
 */
#include "harness/unprivileged_program.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace lw::test {

namespace fs = std::filesystem;

UnprivilegedProgram::UnprivilegedProgram() {
    const fs::path build = LW_BINARY_DIR;
    program_ = (build / "listwright").string();
    if (geteuid() != 0) {
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    // An account with uid 0 would run with root's rights, so it is refused.
    if (nobody == nullptr || nobody->pw_uid == 0) {
        problem_ = "run by root, and there is no user \"nobody\" to run the program as";
        return;
    }
    asOtherUser_ = true;
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;

    std::string pattern = (fs::temp_directory_path() / "lw-program-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        problem_ = "cannot make a folder for a copy of the program";
        return;
    }
    copyFolder_ = pattern;
    std::error_code error;
    const auto everyone = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(copyFolder_, everyone, error);
    for (const char* name : {"listwright", "listwright-gtk.so"}) {
        // Each step runs only if no earlier one failed, so the first error stops the copying and
        // its message is the one reported.
        if (!error) {
            fs::copy_file(build / name, fs::path(copyFolder_) / name, error);
        }
        if (!error) {
            fs::permissions(fs::path(copyFolder_) / name, everyone, error);
        }
    }
    if (error) {
        problem_ = "cannot copy the program where \"nobody\" may run it: " + error.message();
        return;
    }
    program_ = copyFolder_ + "/listwright";
}

UnprivilegedProgram::~UnprivilegedProgram() {
    if (!copyFolder_.empty()) {
        std::error_code ignored;
        fs::remove_all(copyFolder_, ignored);
    }
}

std::string UnprivilegedProgram::ShellPrefix() const {
    if (!asOtherUser_) {
        return "";
    }
    // Sets both real and effective ids and drops root's supplementary groups.
    return "setpriv --reuid=" + std::to_string(uid_) + " --regid=" + std::to_string(gid_) +
           " --clear-groups";
}

}  // namespace lw::test
