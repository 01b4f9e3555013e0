// An interpreter in the test's process, made as start-up makes it (one
// processor), and sentences run on it as standard input is run.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "coprocessor.h"
#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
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

struct Output {
    std::string out, err;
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
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        for (;;) {
            int64_t count = fill(instructions, symbols, &quads, in, nullptr, 0);
            run_sentence(count);
            if (count > 0 && opcode_of(instructions[count - 1]) == ENDPROCESS && instructions[count - 1].flags == 0)
                break;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        Output o;
        o.out = ::testing::internal::GetCapturedStdout();
        o.err = ::testing::internal::GetCapturedStderr();
        return o;
    }
};

}  // namespace session
