// The program run in a child process of its own, in a fresh directory that
// holds its input: standard input, output and error are files there, read
// back once it has ended, and the directory then goes.  A run as another
// user starts a copy of the program that user can reach, wherever the
// checkout is (under a home of mode 0700 the build's own binaries are shut
// to every other user).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "test_files.h"

namespace programrun {

// What a run leaves.
struct Outcome {
    std::string out, err;
    int status = -1;  // the exit status, -1 when it did not exit
    int signal = 0;   // the signal that ended it, if one did
};

constexpr int NO_LIMIT_STATUS = 121;     // the child could not set its limits
constexpr int NO_EXEC_STATUS = 122;      // the program could not be started
constexpr int NO_USER_STATUS = 123;      // the child could not become the user it runs as
constexpr int UNREACHABLE_STATUS = 124;  // the user it runs as cannot reach the program

// Becomes user as_user, of group as_user and of no other group: false when
// it cannot (only root can).
inline bool become(uid_t as_user) {
    return setgroups(0, nullptr) == 0 && setgid(as_user) == 0 && setuid(as_user) == 0 && geteuid() == as_user &&
           getegid() == as_user;
}

// What of path shuts out the caller: the first directory on its way that
// it cannot search, or path itself where it cannot read and run it (a
// program its user cannot read runs, but the sanitizers' reports of it
// then name no file and line); empty when none does.
inline std::string first_shut(const std::string& path) {
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string directory = slash == 0 ? "/" : path.substr(0, slash);
        if (access(directory.c_str(), X_OK) != 0) return directory;
    }
    return access(path.c_str(), R_OK | X_OK) == 0 ? std::string() : path;
}

// In a child process: as user as_user (the caller's own where 0), starts
// program with argv and envp.  The child ends with NO_USER_STATUS where it
// cannot become that user, with UNREACHABLE_STATUS (after a line on
// standard error naming what shuts the user out) where that user cannot
// reach the program, and with NO_EXEC_STATUS where the program does not
// start.
[[noreturn]] inline void start_as(uid_t as_user, const char* program, char* const argv[], char* const envp[]) {
    if (as_user != 0) {
        if (!become(as_user)) _exit(NO_USER_STATUS);
        const std::string shut = first_shut(program);
        if (!shut.empty()) {
            const std::string line = "user " + std::to_string(as_user) + " cannot reach " + program + ": " + shut +
                                     " shuts it out\n";
            [[maybe_unused]] ssize_t written = write(2, line.data(), line.size());
            _exit(UNREACHABLE_STATUS);
        }
    }
    execve(program, argv, envp);
    _exit(NO_EXEC_STATUS);
}

// The program as user as_user starts it: the program itself for the
// caller (as_user 0); for another user a copy in a fresh directory under
// /tmp, searchable by every user, the copy readable and executable by
// every user.  The copy and its directory go with the object.
class Runnable {
public:
    Runnable(const char* program, uid_t as_user) : path_(program) {
        if (as_user == 0) return;
        path_.clear();
        char pattern[] = "/tmp/ostrel_program_XXXXXX";
        if (!mkdtemp(pattern)) {
            ADD_FAILURE() << "no directory for a copy of " << program;
            return;
        }
        directory_ = pattern;
        const std::string copy = directory_ + "/" + std::filesystem::path(program).filename().string();
        std::error_code error;
        if (chmod(directory_.c_str(), 0711) != 0 || !std::filesystem::copy_file(program, copy, error) ||
            chmod(copy.c_str(), 0755) != 0) {
            ADD_FAILURE() << "no copy of " << program << " in " << directory_ << " " << error.message();
            return;
        }
        path_ = copy;
    }
    ~Runnable() {
        std::error_code ignored;
        if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
    }
    Runnable(const Runnable&) = delete;
    Runnable& operator=(const Runnable&) = delete;
    // The program to start; empty where no copy could be made.
    const char* path() const { return path_.c_str(); }

private:
    std::string path_, directory_;
};

// Fails the test where the child o tells of did not start the program, for
// the reason its status gives.
inline void expect_started(const Outcome& o) {
    EXPECT_NE(o.status, NO_LIMIT_STATUS) << "the limits could not be set";
    EXPECT_NE(o.status, NO_USER_STATUS) << "the child could not become the user it runs as";
    EXPECT_NE(o.status, UNREACHABLE_STATUS) << o.err;
    EXPECT_NE(o.status, NO_EXEC_STATUS) << "the program did not start";
}

// How a run is made beyond its program, arguments and input.
struct Setting {
    const char* directory = "/tmp/ostrel_run_XXXXXX";  // the pattern of the directory's name
    const char* input_file = "input";  // the file in the directory that holds the input
    bool input_read = true;            // false: the program reads /dev/null, the input file left for it to name
    bool err_with_out = false;         // standard error to the output's file
    const std::vector<std::string>* environment = nullptr;  // the caller's when null
    // In the child, in the directory with the files in place, before the
    // program starts: false when the limits it sets cannot be set.
    std::function<bool()> limits = nullptr;
    // Not 0: after the limits the child becomes this user, of its group and
    // no other, and starts a copy of the program that user can reach.
    uid_t as_user = 0;
    // With the directory's name: before the child starts, and after it has
    // ended (the directory open to its owner again).
    std::function<void(const std::string&)> before = nullptr, after = nullptr;
};

// Runs program with args on input as setting has it; a directory or child
// that cannot be made, limits that cannot be set, a user that cannot be
// become or a program that does not start fail the test.
inline Outcome run(const char* program, const std::vector<std::string>& args, const std::string& input,
                   const Setting& setting = {}) {
    Outcome o;
    const Runnable runnable(program, setting.as_user);
    if (!*runnable.path()) return o;
    std::string pattern = setting.directory;
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "no directory";
        return o;
    }
    const std::string dir = pattern;
    {
        std::ofstream in(dir + "/" + setting.input_file, std::ios::binary);
        in << input;
    }
    if (setting.before) setting.before(dir);
    std::vector<std::string> environment = setting.environment ? *setting.environment : std::vector<std::string>{};
    std::vector<char*> env;
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(NO_EXEC_STATUS);
        int in = open(setting.input_read ? setting.input_file : "/dev/null", O_RDONLY),
            out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600),
            err = setting.err_with_out ? out : open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) _exit(NO_EXEC_STATUS);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (setting.limits && !setting.limits()) _exit(NO_LIMIT_STATUS);
        std::vector<char*> argv;
        std::string name = "ostrel";
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        start_as(setting.as_user, runnable.path(), argv.data(), setting.environment ? env.data() : environ);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child";
    } else if (WIFEXITED(status)) {
        o.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        o.signal = WTERMSIG(status);
    }
    o.out = file_bytes(dir + "/out");
    o.err = file_bytes(dir + "/err");
    chmod(dir.c_str(), 0700);
    if (setting.after) setting.after(dir);
    std::system(("rm -rf " + dir).c_str());
    expect_started(o);
    return o;
}

}  // namespace programrun
