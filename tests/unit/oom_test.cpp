// Out of storage at every allocation of a sentence: for each sentence the
// allocations of a clean run are counted, then for N = 1 up to that count
// the N-th allocation is made to fail.  Each failure must report
// "27 - out of main storage.", and the interpreter must then run the next
// sentence as ever.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "oom_session.h"
#include "refblock.h"

namespace {

using session::Output;

class OutOfStorage : public session::Session {
protected:
    void SetUp() override {
        // Every case works in a directory of its own: one writes a file.
        char pattern[] = "/tmp/ostrel-oom-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }
    void TearDown() override {
        allocation_hook.fail_at = 0;
        std::string command = "rm -rf '" + directory + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Fails each allocation of text in turn; shown is what a clean run
    // shows after the sentence.
    void fail_each_allocation(const std::string& text, const std::string& shown) {
        fresh();
        int64_t before = allocation_hook.allocation_count;
        Output clean = run(text);
        int64_t count = allocation_hook.allocation_count - before;
        ASSERT_EQ(clean.err, "") << text;
        // The value on top is shown after the sentence and again at the
        // end of the input.
        ASSERT_EQ(clean.out, shown + shown) << text;
        ASSERT_GT(count, 0) << text;
        RecordProperty("allocations", std::to_string(count));
        fresh();
        int64_t blocks = live_blocks();
        for (int64_t n = 1; n <= count; ++n) {
            fresh();
            allocation_hook.fail_at = n;
            Output failed = run(text);
            EXPECT_EQ(allocation_hook.fail_at, 0) << text << ": allocation " << n << " of " << count << " never came";
            allocation_hook.fail_at = 0;
            EXPECT_NE(failed.err.find("\n27 - out of main storage.\n"), std::string::npos)
                << text << ": allocation " << n << " of " << count << " failed without a report:\n"
                << failed.err;
            Output next = run("1 2 ADD .\n");
            EXPECT_EQ(next.err, "") << text << ": after allocation " << n;
            EXPECT_EQ(next.out, "\n\n 3\n\n 3") << text << ": after allocation " << n;
            // Whatever the failure abandoned has been given back.
            fresh();
            EXPECT_EQ(live_blocks(), blocks) << text << ": after allocation " << n << " of " << count;
            blocks = live_blocks();  // each failure that leaves blocks behind is told once
        }
    }

    std::string directory;
};

TEST_F(OutOfStorage, SimpleLiterals) {
    fail_each_allocation("(1 2 3) 'abc' 2.5 1i2 .\n", "\n\n 1i2");
}

TEST_F(OutOfStorage, NestedLiteralsAndAnExplicitShape) {
    fail_each_allocation("((1 2) (3 (4 5)) 'xy') (1 2 3 4 5 6)[2 3] .\n", "\n\n 1 2\n 3 4\n 5 6");
}

TEST_F(OutOfStorage, AFunctionWithALocalCalled) {
    fail_each_allocation("5 VARS 1 MONADIC @L1 ASSIGN L1 ADD ; EXECUTE .\n", "\n\n 10");
}

TEST_F(OutOfStorage, ANamedFunctionDefinedAndCalled) {
    fail_each_allocation("MONADIC 1 ADD ; @_inc SET 41 _inc EXECUTE .\n", "\n\n 42");
}

TEST_F(OutOfStorage, AddOnOctonions) {
    fail_each_allocation("1i2j3k4l5m6n7o8 (1i1j1k1l1m1n1o1 2i2j2k2l2m2n2o2) ADD .\n",
                         "\n\n 2i3j4k5l6m7n8o9 3i4j5k6l7m8n9o10");
}

TEST_F(OutOfStorage, PowerOfNestedValues) {
    fail_each_allocation("((2 3) 4) 0 + 2 POWER .\n", "\n\n  ( 4 9 )  16");
}

TEST_F(OutOfStorage, CircularOfANestedArgumentUnderACodeVector) {
    fail_each_allocation("(1 2) ENCLOSE (1 2) 0 + CIRCULAR .\n",
                         "\n\n  ( 0.8414709848 0.9092974268 )   ( 0.5403023059 -0.4161468365 ) ");
}

TEST_F(OutOfStorage, AFileWrittenAndRead) {
    fail_each_allocation("(1 2 3) 'oomf' WRITE DISCARD 'oomf' READ .\n", "\n\n 1 2 3");
}

TEST_F(OutOfStorage, CatenateAndEnlist) {
    fail_each_allocation("(1 2) (3 4) CATENATE ((1 2) (3 (4 5))) ENLIST .\n", "\n\n 1 2 3 4 5");
}

TEST_F(OutOfStorage, FirstAndRestOfASharedMatrix) {
    // The matrix is shared by DUPLICATE: FIRST copies its first row, REST
    // its rows and extents.  (1 2 3) + (4 5 6).
    fail_each_allocation("(1 2 3 4 5 6)[2 3] DUPLICATE FIRST SWAP REST FIRST ADD .\n", "\n\n 5 7 9");
}

TEST_F(OutOfStorage, TheShapeOfAnAddress) {
    fail_each_allocation("@_abc SHAPE .\n", "\n\n_abc");
}

TEST_F(OutOfStorage, ExecutedText) {
    fail_each_allocation("'1 2 ADD' EXECUTE .\n", "\n\n 3");
}

TEST_F(OutOfStorage, MemoisedResults) {
    fail_each_allocation("DYADIC ADD ; @.f SET 2 3 .f RESULT 2 3 .f RESULT .\n", "\n\n 5");
}

TEST_F(OutOfStorage, KeyedVariables) {
    fail_each_allocation("7 (1 2) AT SET (1 2) GET '_x' AT SET '_x' GET .\n", "\n\n 7");
}

TEST_F(OutOfStorage, AKeyedFunctionDoneAndAKeyForgotten) {
    // DO runs the FUNCTION kept under '.inc' on 4; FORGET leaves nothing.
    fail_each_allocation("MONADIC 1 ADD ; '.inc' AT SET 4 '.inc' DO 7 '_k' AT SET '_k' FORGET .\n", "\n\n 5");
}

TEST_F(OutOfStorage, TheDisplayOfANestedValue) {
    // Each item: its title (a blank), " (", its numbers, " )" and a blank.
    fail_each_allocation("((1 2) (3 4)) .\n", "\n\n  ( 1 2 )   ( 3 4 ) ");
}

TEST_F(OutOfStorage, Loop) {
    // 10 1 gives 1 - 10, then 2 - -9, then 3 - 11.
    fail_each_allocation("10 3 DYADIC SWAP SUBTRACT ; LOOP .\n", "\n\n -8");
}

TEST_F(OutOfStorage, TheDepthOfANestedValue) {
    // (3 1i2) is simple (1), (2.5 (3 1i2)) one deeper (2), the whole one
    // more (3).
    fail_each_allocation("((1 'ab') (2.5 (3 1i2))) DEPTH .\n", "\n\n 3");
}

TEST_F(OutOfStorage, EachOverNestedItemsWithALocal) {
    // (1 2) gives (1 2 1 2), 3 gives (3 3).
    fail_each_allocation("((1 2) 3) VARS 1 MONADIC @L1 SET L1 DUPLICATE CATENATE ; EACH .\n",
                         "\n\n  ( 1 2 1 2 )   ( 3 3 ) ");
}

TEST_F(OutOfStorage, EachOfAFunctionThatLeavesNothing) {
    // Every item gives the empty vector, of depth 0: the result is of depth 1.
    fail_each_allocation("(1 2.5 1i2j3k4l5m6n7o8) MONADIC DISCARD ; EACH DEPTH .\n", "\n\n 1");
}

TEST_F(OutOfStorage, MaskWithNestedAndOctonionProducts) {
    // At the first position the wrapped octonion is doubled and (1 2)
    // multiplied through MULTIPLY: the neighbourhood is of depth 2, the
    // result of depth 3.
    fail_each_allocation("((1 2) 3 1i2j3k4l5m6n7o8) (2 1 0) MONADIC ; WRAP MASK DEPTH .\n", "\n\n 3");
}

TEST_F(OutOfStorage, MaskOfAComplexCellBesideAnOctonion) {
    // The product is a nested scalar: neighbourhood of depth 1, result 2.
    fail_each_allocation("(1i2j3k4l5m6n7o8) (0i1) MONADIC ; MASK DEPTH .\n", "\n\n 2");
}

}  // namespace
