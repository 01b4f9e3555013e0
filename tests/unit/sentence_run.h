// Sentences run on the interpreter of the test's process as standard input
// is run, what they write to standard output and error captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend.h"
#include "interpreter.h"
#include "opcodes.h"
#include "symtab.h"

namespace session {

struct Output {
    std::string out, err;
};

// Runs the sentences of the stream in as standard input is run: sentence
// after sentence until its end (where the value on top is shown once
// more), each compiled and run at level 0, and after() called after each;
// what they wrote.  An after() that returns false ends the run there.
template <class After>
Output run_sentences(FILE* in, After&& after) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    for (;;) {
        int64_t count = fill(instructions, symbols, &quads, in, nullptr, 0);
        run_sentence(count);
        if (!after()) break;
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
inline Output run_sentences(FILE* in) {
    return run_sentences(in, [] { return true; });
}

}  // namespace session
