// The room of the C stack: the program takes it when it starts, and every
// walk that recurses once per level of a nested value (or of a nested run)
// refuses a level the room has no space for with its message, after which
// the session goes on.  Each case runs the program in a child process under
// a limit on its stack (and on its address space), with values one level
// on either side of the deepest the room allows; that depth is found by
// running the program, by bisection over the depth of the value.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bounds.h"
#include "sanitized.h"
#include "test_files.h"


namespace {

struct Outcome {
    std::string out, err;
    int status = -1;  // the exit status, -1 when it did not exit
};

struct Limits {
    rlim_t stack = 0;  // bytes of RLIMIT_STACK, soft and hard; 0: as inherited
    rlim_t space = 0;  // bytes of RLIMIT_AS, soft and hard; 0: as inherited
};

constexpr int NO_LIMIT_STATUS = 121;  // the child could not set its limits
constexpr int NO_EXEC_STATUS = 122;

// Runs program with args on input in a fresh directory, under limits, with
// an environment of one variable (the room then does not depend on the
// caller's).
Outcome run_program(const char* program, const std::vector<std::string>& args, const std::string& input,
                    Limits limits) {
    Outcome o;
    char directory[] = "/tmp/ostrel_stack_room_XXXXXX";
    if (!mkdtemp(directory)) {
        ADD_FAILURE() << "no directory";
        return o;
    }
    const std::string dir = directory;
    {
        std::ofstream in(dir + "/input", std::ios::binary);
        in << input;
    }
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory) != 0) _exit(NO_EXEC_STATUS);
        int in = open("input", O_RDONLY), out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600),
            err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) _exit(NO_EXEC_STATUS);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (limits.stack) {
            rlimit l{limits.stack, limits.stack};
            if (setrlimit(RLIMIT_STACK, &l) != 0) _exit(NO_LIMIT_STATUS);
        }
        if (limits.space) {
            rlimit l{limits.space, limits.space};
            if (setrlimit(RLIMIT_AS, &l) != 0) _exit(NO_LIMIT_STATUS);
        }
        std::vector<char*> argv;
        std::string name = "ostrel";
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        char locale[] = "LC_ALL=C";
        char* env[] = {locale, nullptr};
        execve(program, argv.data(), env);
        _exit(NO_EXEC_STATUS);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child";
    } else if (WIFEXITED(status)) {
        o.status = WEXITSTATUS(status);
    }
    o.out = file_bytes(dir + "/out");
    o.err = file_bytes(dir + "/err");
    std::system(("rm -rf " + dir).c_str());
    EXPECT_NE(o.status, NO_LIMIT_STATUS) << "the limits could not be set";
    EXPECT_NE(o.status, NO_EXEC_STATUS) << "the program did not start";
    return o;
}

constexpr rlim_t KIB = 1024;

// What the sentence after the walk shows, and the end of the input again:
// the session went on.
const std::string WENT_ON = "\n 7\n\n 7\n";

// A walk: the sentences that make what it walks at depth d (a value of
// that depth, or the function that nests d runs), the sentence that walks
// it, and the output of a walk that went all the way, or the message of
// its refusal.
struct Walk {
    const char* name;
    int deepest;  // the deepest the rules let it be made
    std::function<std::string(int)> made;
    std::string walk;
    std::function<bool(int, const Outcome&)> went;
    std::string refused;  // standard error after a refusal
};

// The value (1 2) enclosed d-1 times: depth d.
std::string value_of_depth(int d) {
    return "(1 2) " + std::to_string(d - 1) + " DYADIC DISCARD ENCLOSE ; LOOP @_d SET .\n";
}

// A walk that leaves a number: the made sentence shows "-", the walk n.
std::function<bool(int, const Outcome&)> shows(std::function<int(int)> n) {
    return [n](int d, const Outcome& o) {
        return o.status == 0 && o.err.empty() && o.out == "\n-\n\n\n " + std::to_string(n(d)) + "\n" + WENT_ON;
    };
}

std::string stack_full(const char* op) {
    return std::string("\n806 - stack full.\n\nInstruction:\n . OPERATOR: ") + op + "\n";
}
const std::string OUT_OF_STORAGE = "\n27 - out of main storage.\n";

const std::vector<Walk>& walks() {
    static const std::vector<Walk> table = {
        {"display", int(NESTING_LIMIT), value_of_depth, "_d .\n7 .\n",
         [](int d, const Outcome& o) {
             // The display of the item (1 2) nested d-1 deep: d-1 items
             // opened and closed around " 1 2".
             auto count = [&](char c) { return int(std::count(o.out.begin(), o.out.end(), c)); };
             return o.status == 0 && o.err.empty() && count('(') == d - 1 && count(')') == d - 1 &&
                    o.out.find(" 1 2 ") != std::string::npos && o.out.ends_with(WENT_ON);
         },
         OUT_OF_STORAGE},
        {"MULTIPLY", int(NESTING_LIMIT), value_of_depth, "_d 2 MULTIPLY DEPTH .\n7 .\n", shows([](int d) { return d; }),
         stack_full("MULTIPLY")},
        {"NEGATIVE", int(NESTING_LIMIT), value_of_depth, "_d NEGATIVE DEPTH .\n7 .\n", shows([](int d) { return d; }),
         stack_full("NEGATIVE")},
        // The innermost (1 2) becomes the complex scalar 1i2: one level less.
        {"ENCAPSULATE", int(NESTING_LIMIT), value_of_depth, "_d ENCAPSULATE DEPTH .\n7 .\n",
         shows([](int d) { return d - 1; }), stack_full("ENCAPSULATE")},
        {"SAVE and LOAD", int(NESTING_LIMIT), value_of_depth, "_d 'f' SAVE 'f' LOAD DEPTH .\n7 .\n",
         shows([](int d) { return d; }), OUT_OF_STORAGE},
        // .r calls itself at each level down to 0: n .r EXECUTE runs n levels.
        {"nested runs", RUN_DEPTH_LIMIT,
         [](int) { return std::string("MONADIC 1 SUBTRACT DUP CHECK .r ?Y EXECUTE ?Y ; @.r SET .\n"); },
         "", shows([](int) { return 0; }), stack_full("EXECUTE")},
    };
    return table;
}

std::string walk_text(const Walk& w, int d) {
    return w.made(d) + (w.walk.empty() ? std::to_string(d) + " .r EXECUTE .\n7 .\n" : w.walk);
}

enum Result { WENT, REFUSED, NEITHER };

Result walked(const Walk& w, int d, Limits limits, Outcome* seen = nullptr) {
    Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, walk_text(w, d), limits);
    if (seen) *seen = o;
    if (w.went(d, o)) return WENT;
    if (o.status == 0 && o.err == w.refused && o.out.ends_with(WENT_ON)) return REFUSED;
    return NEITHER;
}

// The deepest the walk goes under limits: found by bisection between a
// depth it must go (2) and the deepest the rules let be made, which it
// must refuse; 0 when either end is not so (the refusal cannot be set up).
int deepest_walked(const Walk& w, Limits limits) {
    Outcome o;
    if (walked(w, 2, limits, &o) != WENT) {
        ADD_FAILURE() << w.name << " at depth 2: " << o.status << "\n" << o.out << "\n" << o.err;
        return 0;
    }
    if (walked(w, w.deepest, limits, &o) != REFUSED) {
        ADD_FAILURE() << w.name << " is not refused at depth " << w.deepest << ": " << o.status << "\n"
                      << o.out.substr(0, 400) << "\n" << o.err;
        return 0;
    }
    int went = 2, refused = w.deepest;
    while (refused - went > 1) {
        int mid = went + (refused - went) / 2;
        Result r = walked(w, mid, limits, &o);
        if (r == NEITHER) {
            ADD_FAILURE() << w.name << " at depth " << mid << " neither went nor was refused: " << o.status << "\n"
                          << o.out.substr(0, 400) << "\n" << o.err;
            return 0;
        }
        (r == WENT ? went : refused) = mid;
    }
    return went;
}

// Under a stack of 256 KiB each walk goes as deep as the room allows and
// no deeper: the value one level deeper is refused with the walk's
// message, and the next sentence runs.  With a stack of 8 MiB the refused
// value is walked.  The depths under 192 and 256 KiB give the stack a
// level takes.
TEST(StackRoom, EachWalkGoesAsDeepAsTheRoomAllowsAndIsRefusedOneLevelDeeper) {
    for (const Walk& w : walks()) {
        SCOPED_TRACE(w.name);
        const Limits small{256 * KIB, 0}, smaller{192 * KIB, 0}, usual{8192 * KIB, 0};
        int deepest = deepest_walked(w, small);
        ASSERT_GT(deepest, 2);
        Outcome o;
        EXPECT_EQ(walked(w, deepest, small, &o), WENT) << o.out.substr(0, 400) << o.err;
        EXPECT_EQ(walked(w, deepest + 1, small, &o), REFUSED) << o.out.substr(0, 400) << o.err;
        EXPECT_EQ(walked(w, deepest + 1, usual, &o), WENT) << o.out.substr(0, 400) << o.err;
        int shallower = deepest_walked(w, smaller);
        ASSERT_GT(shallower, 2);
        ASSERT_GT(deepest, shallower);
        rlim_t level = 64 * KIB / rlim_t(deepest - shallower);
        std::printf("%s: %d levels under 192 KiB, %d under 256 KiB: %llu bytes a level\n", w.name, shallower, deepest,
                    static_cast<unsigned long long>(level));
        RecordProperty(std::string(w.name) + " bytes a level", std::to_string(level));
    }
}

// Under the usual stack of 8 MiB every walk goes all the way at the
// deepest the rules let it be made (a nested run is refused only past
// RUN_DEPTH_LIMIT, as ever).
TEST(StackRoom, TheUsualStackWalksTheDeepestValues) {
    for (const Walk& w : walks()) {
        SCOPED_TRACE(w.name);
        int d = w.deepest;
        // MULTIPLY's two records a level fill the stack of values first.
        if (std::string(w.name) == "MULTIPLY") d = STACK_LIMIT / 2 - 4;
        Outcome o;
        EXPECT_EQ(walked(w, d, Limits{8192 * KIB, 0}, &o), WENT) << o.out.substr(0, 400) << o.err;
    }
}

#ifndef UNDER_SANITIZER
// The sentences that fill an address space of 500000 KiB: a value of depth
// 1000 first, a hundred small values on the stack, then blocks of 40 MB
// and of 400 KB into variables until none is had; the stack is then
// cleared, so that blocks are had again but no more address space.
std::string filled(const std::string& made) {
    std::string text = made;
    for (int i = 0; i < 100; ++i) text += "(1 100) INTERVAL ";
    text += "0 .\n";
    int n = 0;
    for (int i = 0; i < 20; ++i) text += "(1 1000000) INTERVAL @_f" + std::to_string(++n) + " SET .\n";
    for (int i = 0; i < 120; ++i) text += "(1 10000) INTERVAL @_f" + std::to_string(++n) + " SET .\n";
    return text + "CLEAR 0 .\n";
}
#endif

// With the address space full, a walk that needs more of the stack than a
// session had used still has it: the room was taken at start-up.  Under a
// stack of 256 KiB as well, the deepest value the room allows is walked
// and one level deeper refused, also with a pool of 64 slots.
TEST(StackRoom, AFullAddressSpaceLeavesTheRoomAsItWas) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    const rlim_t space = 500000 * KIB;
    for (const char* slots : {"-c1", "-c8"}) {
        SCOPED_TRACE(slots);
        Outcome o = run_program(OSTREL_PROGRAM, {"-q", slots}, filled(value_of_depth(1000)) + "_d .\n7 .\n",
                                Limits{8192 * KIB, space});
        // The address space was full: blocks were refused.
        EXPECT_NE(o.err.find(OUT_OF_STORAGE), std::string::npos);
        EXPECT_EQ(o.status, 0) << o.err.substr(o.err.size() > 400 ? o.err.size() - 400 : 0);
        EXPECT_TRUE(o.out.ends_with(WENT_ON));
        auto count = [&](char c) { return int(std::count(o.out.begin(), o.out.end(), c)); };
        EXPECT_EQ(count('('), 999);
        EXPECT_EQ(count(')'), 999);
    }
    const Walk& display = walks()[0];
    int deepest = deepest_walked(display, Limits{256 * KIB, 0});
    ASSERT_GT(deepest, 2);
    for (const char* slots : {"-c1", "-c8"}) {
        SCOPED_TRACE(slots);
        for (int d : {deepest, deepest + 1}) {
            Outcome o = run_program(OSTREL_PROGRAM, {"-q", slots}, filled(value_of_depth(d)) + display.walk,
                                    Limits{256 * KIB, space});
            EXPECT_NE(o.err.find(OUT_OF_STORAGE), std::string::npos);
            EXPECT_EQ(o.status, 0);
            EXPECT_TRUE(o.out.ends_with(WENT_ON));
            auto count = [&](char c) { return int(std::count(o.out.begin(), o.out.end(), c)); };
            // The clearing shows 0; then the display, whole or refused.
            if (d == deepest) {
                EXPECT_EQ(count('('), d - 1);
                EXPECT_EQ(count(')'), d - 1);
            } else {
                EXPECT_LT(count(')'), d - 1);
                EXPECT_TRUE(o.err.ends_with(OUT_OF_STORAGE));
            }
        }
    }
#endif
}

// The check of the test build's records walks a value of any depth
// without the C stack: the deepest value ENCLOSE makes, under a stack of
// 256 KiB.
TEST(StackRoom, TheRecordCheckWalksTheDeepestValueOnAnySmallStack) {
    Outcome o = run_program(OSTREL_LIVECHECK, {"-q"}, value_of_depth(int(NESTING_LIMIT)) + "_d DEPTH .\n7 .\n",
                            Limits{256 * KIB, 0});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "\n-\n\n\n 1024\n" + WENT_ON);
}

}  // namespace
