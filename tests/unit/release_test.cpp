// Values dropped from the stack, overwritten or discarded give their blocks
// back: counted with the live blocks of the allocation hook, in a session as
// the read-compile-run loop runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

#include "oom_session.h"
#include "refblock.h"

namespace {

using session::Output;

class Release : public session::Session {
protected:
    void SetUp() override {
        // LOAD reads a file: every test works in a directory of its own.
        directory.enter("release");
        fresh();
    }
    void TearDown() override {
        fresh();
        directory.leave();
    }

    // Runs sentence (one sentence, ending with its full stop) times times,
    // each compiled and run as the read-compile-run loop does, and returns
    // the most live bytes seen after any of them.
    static int64_t peak_after_each(const std::string& sentence, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += sentence + "\n";
        streams::Reading input(text);
        FILE* in = input.file();
        EXPECT_NE(in, nullptr);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int64_t peak = 0;
        for (int i = 0; i < times; ++i) {
            int64_t count = fill(instructions, symbols, &quads, in, nullptr, 0);
            run_sentence(count);
            peak = std::max(peak, live_bytes());
        }
        ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "") << sentence;
        return peak;
    }

    session::OwnDirectory directory;
};

TEST_F(Release, APopGivesBackWhatItHeld) {
    int64_t blocks = live_blocks();
    Output o = run("(1 2 3) ((4 5) 6) 1i2j3k4l5m6n7o8 DISCARD DISCARD DISCARD .\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(live_blocks(), blocks);
}

TEST_F(Release, AnOverwrittenVariableGivesBackItsOldValue) {
    run("((1 2) 3) @_a SET .\n");
    int64_t one = live_blocks();
    run("((4 5) 6) @_a SET .\n");
    EXPECT_EQ(live_blocks(), one);
    // Both names hold one value now: _b adds its name, its value record and
    // the free entry after it, and nothing else stays.
    run("_a _a @_b SET @_a SET .\n");
    EXPECT_EQ(live_blocks(), one + 3);
}

TEST_F(Release, FunctionsThatNameThemselvesAreGivenBackByWipe) {
    int64_t blocks = live_blocks();
    Output o = run("MONADIC .f ; @.f SET DYADIC .h ; @.g SET DYADIC .g ; @.h SET .\n");
    EXPECT_GT(live_blocks(), blocks);
    run("WIPE .\n");
    EXPECT_EQ(live_blocks(), blocks);
}

TEST_F(Release, AForgottenFunctionIsGivenBackOnceItsRunEnds) {
    int64_t blocks = live_blocks();
    Output o = run("MONADIC @.f FORGET 1 ADD ; @.f SET 5 .f EXECUTE DISCARD .\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(live_blocks(), blocks);
}

// A thousand repetitions on a value of a million cells show a leak of a
// value each.  Under the address sanitizer, which keeps freed blocks aside
// for a while and marks every byte of a new one, fifty show it as well.
#if defined(__SANITIZE_ADDRESS__)
constexpr int REPETITIONS = 50;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int REPETITIONS = 50;
#else
constexpr int REPETITIONS = 1000;
#endif
#else
constexpr int REPETITIONS = 1000;
#endif
constexpr int64_t CELLS = 1000000;
constexpr int64_t VALUE_BYTES = CELLS * int64_t(sizeof(Cell));

struct Repeated {
    const char* name;
    const char* setup;     // makes _a, a value of CELLS reals
    const char* sentence;  // repeated
};

void PrintTo(const Repeated& r, std::ostream* os) { *os << r.sentence; }

class Repetition : public Release, public ::testing::WithParamInterface<Repeated> {};

TEST_P(Repetition, LiveBytesStayWithinAFewValues) {
    run(GetParam().setup);
    int64_t held = live_bytes();
    int64_t peak = peak_after_each(GetParam().sentence, REPETITIONS);
    EXPECT_LT(peak - held, 3 * VALUE_BYTES) << GetParam().sentence;
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, Repetition,
    ::testing::Values(Repeated{"AddDiscarded", "(1.5 2.5)[1000000] @_a SET .\n", "_a 1 ADD DISCARD ."},
                      Repeated{"AddSet", "(1.5 2.5)[1000000] @_a SET .\n", "_a 1 ADD @_b SET ."},
                      Repeated{"FunctionDefinedAndForgotten", "(1.5 2.5)[1000000] @_a SET .\n",
                               "MONADIC _a ADD ; @.f SET . @.f FORGET ."},
                      Repeated{"ExecutedText", "(1.5 2.5)[1000000] @_a SET .\n", "'_a 1 ADD DISCARD' EXECUTE ."},
                      // LOAD reads the saved cells back one by one: a smaller
                      // value keeps the thousand loads quick.
                      Repeated{"LoadOfASavedSession", "(1.5 2.5)[10000] @_a SET 's.s' SAVE .\n", "'s.s' LOAD ."}),
    [](const ::testing::TestParamInfo<Repeated>& info) { return std::string(info.param.name); });

}  // namespace
