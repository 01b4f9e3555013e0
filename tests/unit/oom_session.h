// An interpreter in the test's process, made as start-up makes it (one
// processor), and sentences run on it as standard input is run.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "coprocessor.h"
#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "record_check.h"
#include "refblock.h"
#include "sentence_run.h"
#include "streams.h"
#include "symtab.h"

namespace session {

// A directory of a test's own: made and entered by enter, left for the one
// the test started in and removed by leave.
class OwnDirectory {
public:
    void enter(const char* tag) {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        before_ = here;
        std::string pattern = std::string("/tmp/ostrel-") + tag + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
        ASSERT_EQ(chdir(path_.c_str()), 0);
    }
    void leave() {
        if (path_.empty()) return;
        EXPECT_EQ(chdir(before_.c_str()), 0);
        std::string command = "rm -rf '" + path_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        path_.clear();
    }

private:
    std::string before_, path_;
};

// The bytes of standard input not yet read, up to its end.
inline std::string rest_of_standard_input() {
    std::string bytes;
    for (int c = std::fgetc(stdin); c != EOF; c = std::fgetc(stdin)) bytes += char(c);
    std::clearerr(stdin);
    return bytes;
}

// Standard input reads the file path from its beginning, or the
// descriptor fd (which it takes), while the object lives.
class StandardInputFrom {
public:
    explicit StandardInputFrom(const char* path) : StandardInputFrom(open(path, O_RDONLY)) {}
    explicit StandardInputFrom(int fd) : saved_(dup(0)) {
        EXPECT_GE(fd, 0) << "standard input cannot be replaced";
        __fpurge(stdin);
        dup2(fd, 0);
        close(fd);
        std::clearerr(stdin);
    }
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;
    ~StandardInputFrom() {
        __fpurge(stdin);
        dup2(saved_, 0);
        close(saved_);
        std::clearerr(stdin);
    }
private:
    int saved_;
};

// While it lives, an interrupt signal is noted as the handler of a running
// sentence notes it (reads it cuts short fail with EINTR); the handler
// before is put back after, and no interrupt is left noted.
class InterruptsNoted {
public:
    InterruptsNoted() {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = signalexception;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &previous_);
    }
    InterruptsNoted(const InterruptsNoted&) = delete;
    InterruptsNoted& operator=(const InterruptsNoted&) = delete;
    ~InterruptsNoted() {
        sigaction(SIGINT, &previous_, nullptr);
        pending_signal = 0;
    }

private:
    struct sigaction previous_;
};

class Session : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        processors = 1;
        make_coprocessor_slots();
        make_interpreter();
    }
    void SetUp() override { fresh(); }

    // The state of a fresh interpreter: an empty stack and symbol table, no
    // problem pending, the scanner at rest, the generator seeded alike.
    static void fresh() {
        clear_session();
        reset_stack();
        A_Problem = 0;
        PrintOut = 0;
        endprocess = 0;
        frontend_reset();
        srandom(1);
    }

    // Runs text as standard input is run: sentence after sentence until its
    // end (where the value on top is shown once more), each compiled and
    // run at level 0.
    static Output run(const std::string& text) {
        streams::Reading input(text);
        FILE* in = input.file();
        EXPECT_NE(in, nullptr);
        return run_stream(in);
    }

    // The same with the sentences of the stream in, standard input itself
    // for one (which INPUT then reads on).
    static Output run_stream(FILE* in) { return run_sentences(in); }

    // After a run made with an allocation set to fail (what names it): the
    // failure came and reported 27, the next sentence runs as ever, and
    // once the session is cleared as many blocks live as before; blocks
    // then holds their count, so that a failure that leaves blocks behind
    // is told once.
    static void expect_recovered(const Output& failed, const std::string& what, int64_t& blocks) {
        EXPECT_EQ(allocation_hook.fail_at, 0) << what << " never came";
        allocation_hook.fail_at = 0;
        EXPECT_NE(failed.err.find("\n27 - out of main storage.\n"), std::string::npos)
            << what << " failed without a report:\n"
            << failed.err;
        // What the failed sentence left (a result partly written among it)
        // agrees with its cells.
        std::string why;
        EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << what << ": " << why;
        Output next = run("1 2 ADD .\n");
        EXPECT_EQ(next.err, "") << "after " << what;
        EXPECT_EQ(next.out, "\n\n 3\n\n 3") << "after " << what;
        // Whatever the failure abandoned has been given back.
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << "after " << what;
        blocks = live_blocks();
    }
};

}  // namespace session
