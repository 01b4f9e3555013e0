// The program run in a child process of its own, in a fresh directory that
// holds its input: standard input, output and error are files there, read
// back once it has ended, and the directory then goes.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "test_files.h"

namespace programrun {

// What a run leaves.
struct Outcome {
    std::string out, err;
    int status = -1;  // the exit status, -1 when it did not exit
    int signal = 0;   // the signal that ended it, if one did
};

constexpr int NO_LIMIT_STATUS = 121;  // the child could not set its limits
constexpr int NO_EXEC_STATUS = 122;   // the program could not be started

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
    // With the directory's name: before the child starts, and after it has
    // ended (the directory open to its owner again).
    std::function<void(const std::string&)> before = nullptr, after = nullptr;
};

// Runs program with args on input as setting has it; a directory or child
// that cannot be made, limits that cannot be set or a program that does
// not start fail the test.
inline Outcome run(const char* program, const std::vector<std::string>& args, const std::string& input,
                   const Setting& setting = {}) {
    Outcome o;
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
        if (setting.environment)
            execve(program, argv.data(), env.data());
        else
            execv(program, argv.data());
        _exit(NO_EXEC_STATUS);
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
    EXPECT_NE(o.status, NO_LIMIT_STATUS) << "the limits could not be set";
    EXPECT_NE(o.status, NO_EXEC_STATUS) << "the program did not start";
    return o;
}

}  // namespace programrun
