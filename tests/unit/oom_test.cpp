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
    // Every case works in a directory of its own: one writes a file.
    void SetUp() override { directory.enter("oom"); }
    void TearDown() override {
        allocation_hook.fail_at = 0;
        directory.leave();
    }

    // Fails each allocation of text in turn; shown is what a clean run
    // shows after the sentence, reported what it writes to standard error
    // (nothing, unless the sentence has a refusal of its own).
    void fail_each_allocation(const std::string& text, const std::string& shown, const std::string& reported = "") {
        fresh();
        int64_t before = allocation_hook.allocation_count;
        Output clean = run(text);
        int64_t count = allocation_hook.allocation_count - before;
        ASSERT_EQ(clean.err, reported) << text;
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
            expect_recovered(failed, text + ": allocation " + std::to_string(n) + " of " + std::to_string(count),
                             blocks);
        }
    }

    session::OwnDirectory directory;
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

TEST_F(OutOfStorage, RavelEncloseAndDiscloseOfSharedValues) {
    // RAVEL of the shared matrix makes a shape of its own; 5 RAVEL a vector.
    fail_each_allocation("(1 2 3 4)[2 2] DUPLICATE RAVEL SWAP DISCARD 5 RAVEL CATENATE .\n", "\n\n 1 2 3 4 5");
    // Each DISCLOSE of the shared nested scalar takes the item's blocks.
    fail_each_allocation("(1 2) ENCLOSE DUPLICATE DISCLOSE SWAP DISCLOSE ADD .\n", "\n\n 2 4");
    fail_each_allocation("((1 2) 3) DUPLICATE ENCLOSE SWAP ENCLOSE CATENATE DEPTH .\n", "\n\n 3");
}

TEST_F(OutOfStorage, ReshapeRepeatedAndCut) {
    // The shared (1 2 3) is repeated into eight cells; then, held once, cut
    // to two.
    fail_each_allocation("(1 2 3) DUPLICATE (2 4) RESHAPE RAVEL SWAP 2 RESHAPE CATENATE .\n",
                         "\n\n 1 2 3 1 2 3 1 2 1 2");
    // Nested cells repeated (each item gains a holder) and cut.
    fail_each_allocation("((1 2) 3) DUPLICATE 3 RESHAPE SWAP 1 RESHAPE CATENATE .\n",
                         "\n\n  ( 1 2 )  3  ( 1 2 )   ( 1 2 ) ");
}

TEST_F(OutOfStorage, CatenateOfSharedNestedAndCharacterOperands) {
    fail_each_allocation("(1 2) DUPLICATE CATENATE 3 CATENATE 4 5 CATENATE CATENATE .\n", "\n\n 1 2 1 2 3 4 5");
    fail_each_allocation("(1 2) ENCLOSE DUPLICATE CATENATE 1i2j3k4l5m6n7o8 CATENATE DEPTH .\n", "\n\n 2");
    fail_each_allocation("'ab' DUPLICATE CATENATE 'c' CATENATE .\n", "\n\nababc");
}

TEST_F(OutOfStorage, CatenateGrowingAtEitherEnd) {
    // Joined behind the cells held once, then ahead of them, in room the
    // blocks grew to have.
    fail_each_allocation("(1 2) 0 ADD 3 CATENATE 4 CATENATE 5 CATENATE 0 SWAP CATENATE -1 SWAP CATENATE 6 CATENATE .\n",
                         "\n\n -1 0 1 2 3 4 5 6");
    fail_each_allocation("((1 2) 1i2j3k4l5m6n7o8) 0 ADD (3 4) ENCLOSE CATENATE 5i1j1k1l1m1n1o1 0 ADD SWAP CATENATE "
                         "((6)) CATENATE .\n",
                         "\n\n 5i1j1k1l1m1n1o1  ( 1 2 )  1i2j3k4l5m6n7o8  ( 3 4 )   ( 6 ) ");
}

TEST_F(OutOfStorage, ItemsWrittenAsExpressionsReadBack) {
    // Each item is read back as an expression, and the items are joined
    // one by one.
    fail_each_allocation("(1 2) ENCLOSE 4611686018427387903 DUPLICATE ADD CATENATE ENCLOSE (2) RESHAPE 'oomx' SAVE CLEAR "
                         "'oomx' LOAD DEPTH .\n",
                         "\n\n 3");
}

TEST_F(OutOfStorage, CompressAlongEitherAxis) {
    // Axis 0 of extent 2 varies fastest: (1 0) keeps 1 3 5; the last axis
    // mask (0 1 1) keeps 3 4 5 6.
    fail_each_allocation("(1 2 3 4 5 6)[2 3] DUPLICATE (1 0) COMPRESS RAVEL SWAP (0 1 1) COMPRESSLASTAXIS RAVEL CATENATE .\n",
                         "\n\n 1 3 5 3 4 5 6");
    fail_each_allocation("((1 2) 3 (4 5)) DUPLICATE (1 0 1) COMPRESS SWAP 0 COMPRESS CATENATE .\n",
                         "\n\n  ( 1 2 )   ( 4 5 ) ");
}

TEST_F(OutOfStorage, ReplicateByNoneAndOne) {
    // The shared count (0) leaves an empty vector; its extents (0) then
    // count the second REPLICATE, again none.
    fail_each_allocation("(0) DUPLICATE (1 2) REPLICATE SHAPE SWAP (7 8) REPLICATE CATENATE .\n", "\n\n 0");
    fail_each_allocation("1 (3 4) REPLICATE .\n", "\n\n 3 4");
}

TEST_F(OutOfStorage, Deal) {
    // A permutation of 1 .. 5 sums to 15; three drawn from 7 by the shared
    // count (3) have the extents (3), and 3 more makes 6.
    fail_each_allocation("5 5 DEAL ADD REDUCE (3) DUPLICATE 7 SWAP DEAL SHAPE ADD ADD .\n", "\n\n 21");
}

TEST_F(OutOfStorage, MatchAndExactMatch) {
    fail_each_allocation("((1 2) 3) DUPLICATE EXACTMATCH ((1 2) 3) ((1 2) 4) MATCH .\n", "\n\n 0.8888888889");
}

TEST_F(OutOfStorage, IntervalsOfIntegersAndGrids) {
    fail_each_allocation("4 INTERVAL (2 5) INTERVAL CATENATE .\n", "\n\n 1 2 3 4 2 3 4 5");
    fail_each_allocation("3i2 INTERVAL RAVEL .\n", "\n\n 1i1 2i1 3i1 1i2 2i2 3i2");
    fail_each_allocation("1i1j1k1l1m1n1o2 INTERVAL RAVEL .\n", "\n\n 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o2");
    fail_each_allocation("() INTERVAL .\n", "\n\n 0");
}

TEST_F(OutOfStorage, ReduceAlongEitherAxis) {
    // Along axis 0 the pairs (1 2) (3 4) (5 6); along the last (1 3 5) and
    // (2 4 6).
    fail_each_allocation("(1 2 3 4 5 6)[2 3] DUPLICATE ADD REDUCE SWAP ADD REDUCELASTAXIS CATENATE .\n",
                         "\n\n 3 7 11 9 12");
    fail_each_allocation("((1 2) (3 4)) DUPLICATE ADD REDUCE SWAP ADD REDUCELASTAXIS CATENATE .\n",
                         "\n\n  ( 4 6 )   ( 4 6 ) ");
    fail_each_allocation("(1i2j3k4l5m6n7o8 1i1j1k1l1m1n1o1) ADD REDUCE .\n", "\n\n 2i3j4k5l6m7n8o9");
}

TEST_F(OutOfStorage, EachOverASharedMatrix) {
    fail_each_allocation("(1 2 3 4)[2 2] DUPLICATE MONADIC 10 ADD ; EACH RAVEL SWAP RAVEL CATENATE .\n",
                         "\n\n 11 12 13 14 1 2 3 4");
}

TEST_F(OutOfStorage, MonadicFunctionsOnNestedAndOctonionCells) {
    fail_each_allocation("((1 -2) 3) DUPLICATE NEGATIVE SWAP MAGNITUDE CATENATE .\n",
                         "\n\n  ( -1 2 )  -3  ( 1 2 )  3");
    fail_each_allocation("(1i2j3k4l5m6n7o8 2) DUPLICATE NEGATIVE SWAP CONJUGATE CATENATE .\n",
                         "\n\n -1i-2j-3k-4l-5m-6n-7o-8 -2 1i-2j-3k-4l-5m-6n-7o-8 2");
}

TEST_F(OutOfStorage, ShapeRankAndDepth) {
    fail_each_allocation("(1 2 3 4 5 6)[2 3] DUPLICATE SHAPE SWAP RANK CATENATE ((1 2)) DEPTH CATENATE 7 SHAPE CATENATE .\n",
                         "\n\n 2 3 2 2");
}

TEST_F(OutOfStorage, TextWrittenAndRead) {
    fail_each_allocation("'abc' 'oomt' TEXTWRITE DISCARD 'oomt' TEXTREAD .\n", "\n\nabc");
}

TEST_F(OutOfStorage, ASessionSavedAndLoaded) {
    fail_each_allocation("((1 2) 3) @_sv SET 'oomsv' SAVE WIPE 'oomsv' LOAD _sv .\n", "\n\n  ( 1 2 )  3");
}

TEST_F(OutOfStorage, AMatrixWrittenAndRead) {
    fail_each_allocation("((1 2) 3 4 5)[2 2] 'oomm' WRITE DISCARD 'oomm' READ DEPTH .\n", "\n\n 2");
}

TEST_F(OutOfStorage, Dip) {
    // 5 is set aside while 4 is doubled.
    fail_each_allocation("4 5 MONADIC DUP ADD ; DIP SWAP SUBTRACT .\n", "\n\n -3");
}

TEST_F(OutOfStorage, VariablesSetAndGot) {
    fail_each_allocation("((1 2) 3) @_v SET _v @_w SET _w DEPTH (1 2) '_k' AT SET '_k' GET CATENATE .\n",
                         "\n\n 2 1 2");
}

TEST_F(OutOfStorage, TheListsOfVariablesAndFunctions) {
    // The names '_a' and '_bc' have five characters; '.f' is the one
    // FUNCTION.
    fail_each_allocation("7 @_a SET 8 @_bc SET VARIABLES ENLIST SHAPE .\n", "\n\n 5");
    fail_each_allocation("MONADIC ; @.f SET FUNCTIONS ENLIST .\n", "\n\n.f");
}

TEST_F(OutOfStorage, EncapsulateAndDecapsulate) {
    // Each comparison with what the conversion must give adds 1.
    fail_each_allocation("((1 2) (3 4)) DUPLICATE ENCAPSULATE (1i2 3i4) EXACTMATCH SWAP ENCAPSULATE (1i2 3i4) "
                         "EXACTMATCH ADD (1 2 3 4 5) ENCAPSULATE 1i2j3k4l5m0n0o0 EXACTMATCH ADD .\n",
                         "\n\n 3");
    fail_each_allocation("1i2j3k4l5m6n7o8 DUPLICATE DECAPSULATE ENCAPSULATE EXACTMATCH (1i2 3) DECAPSULATE "
                         "((1.0 2.0) (3)) EXACTMATCH ADD .\n",
                         "\n\n 2");
}

TEST_F(OutOfStorage, EnasciiAndDeascii) {
    // The characters made and read back are the numbers again, on the
    // shared value and on one held once.
    fail_each_allocation("((65 66) 67) DUPLICATE DUPLICATE ENASCII DEASCII EXACTMATCH SWAP ENASCII DEASCII "
                         "((65 66) 67) EXACTMATCH ADD .\n",
                         "\n\n 2");
}

TEST_F(OutOfStorage, DyadicFunctionsOnSharedAndNestedOperands) {
    fail_each_allocation("((1 2) 3) DUPLICATE ((10 20) 30) ADD SWAP 1 ADD CATENATE .\n",
                         "\n\n  ( 11 22 )  33  ( 2 3 )  4");
    fail_each_allocation("(1i2j3k4l5m6n7o8 (1 2)) DUPLICATE 1 ADD SWAP DISCARD .\n",
                         "\n\n 2i2j3k4l5m6n7o8  ( 2 3 ) ");
}

TEST_F(OutOfStorage, ConditionsAndChecks) {
    // A yes keeps the value marked ?Y, a no the one marked ?N; IF keeps its
    // value for 1 and empties it for 0.
    fail_each_allocation("1 CHECK (1 2) ?Y (3 4) ?N 0 CHECK (5 6) ?Y (7 8) ?N CATENATE 1 (9) IF CATENATE 0 (4 5) IF "
                         "CATENATE .\n",
                         "\n\n 1 2 7 8 9");
}

TEST_F(OutOfStorage, ALiteralWhoseShapeIsRefused) {
    // The literal stays as it was written, a vector of its cells.
    fail_each_allocation("(1 2)[-2] .\n", "\n\n 1 2",
                         "\n113 - right argument to reshape must contain only zero or positive integers.\n\n"
                         "Instruction:\n 1 2");
}

TEST_F(OutOfStorage, OctonionResultsInAnItemRewrittenInPlace) {
    // The enclosed (1 2 3) is held once, cells and item: ADD rewrites the
    // item where it lies, each cell becoming an octonion.
    fail_each_allocation("(1 2 3) 0 ADD ENCLOSE 1i2j3k4l5m6n7o8 ADD .\n",
                         "\n\n  ( 2i2j3k4l5m6n7o8 3i2j3k4l5m6n7o8 4i2j3k4l5m6n7o8 ) ");
}

TEST_F(OutOfStorage, AnOperatorMadeOfASharedFunction) {
    // OPERATOR takes a code block of its own for the copy it marks.
    fail_each_allocation("MONADIC 1 ADD ; DUPLICATE OPERATOR @.inc SET DISCARD 4 .inc .\n", "\n\n 5");
}

TEST_F(OutOfStorage, ReevaluatedAndMemoisedResults) {
    fail_each_allocation("DYADIC ADD ; @.f SET 2 3 .f REEVALUATE 2 3 .f RESULT ADD .\n", "\n\n 10");
}

TEST_F(OutOfStorage, TheStackAndTheSymbolsWrittenAndRead) {
    fail_each_allocation("(1 2) ((3 4) 5) 'oomd' DUMPSTACK CLEAR 'oomd' READ DEPTH .\n", "\n\n 2");
    fail_each_allocation("((1 2) 3) @_r SET 'oomr' REMEMBER WIPE 'oomr' READ _r DEPTH .\n", "\n\n 2");
    // WRITE ends its line, APPEND does not: the file holds two sentences.
    fail_each_allocation("(1 2) 'ooma' WRITE (3 4) 'ooma' APPEND CLEAR 'ooma' READ CATENATE .\n", "\n\n 1 2 3 4");
}

TEST_F(OutOfStorage, EnlistFirstAndRestOfNestedOctonions) {
    fail_each_allocation("((1 2) 1i2j3k4l5m6n7o8 (3 (4 5))) DUPLICATE ENLIST SWAP REST FIRST CATENATE .\n",
                         "\n\n 1 2 1i2j3k4l5m6n7o8 3 4 5 1i2j3k4l5m6n7o8");
}

TEST_F(OutOfStorage, OctonionCellsReshapedCompressedAndCatenated) {
    fail_each_allocation("(1i2j3k4l5m6n7o8 2) DUPLICATE 3 RESHAPE SWAP DISCARD .\n",
                         "\n\n 1i2j3k4l5m6n7o8 2 1i2j3k4l5m6n7o8");
    fail_each_allocation("(1i2j3k4l5m6n7o8 2 3i1j1k1l1m1n1o1) DUPLICATE (1 0 1) COMPRESS SWAP DISCARD .\n",
                         "\n\n 1i2j3k4l5m6n7o8 3i1j1k1l1m1n1o1");
    fail_each_allocation("1i2j3k4l5m6n7o8 DUPLICATE CATENATE DUPLICATE CATENATE .\n",
                         "\n\n 1i2j3k4l5m6n7o8 1i2j3k4l5m6n7o8 1i2j3k4l5m6n7o8 1i2j3k4l5m6n7o8");
}

TEST_F(OutOfStorage, EachOnValuesHeldOnce) {
    fail_each_allocation("(1 2 3) 0 ADD MONADIC 2 MULTIPLY ; EACH .\n", "\n\n 2 4 6");
    fail_each_allocation("((1 2) 3) 0 ADD MONADIC DUPLICATE CATENATE ; EACH .\n", "\n\n  ( 1 2 1 2 )   ( 3 3 ) ");
}

TEST_F(OutOfStorage, ADealFromALargeRangeAndTheTime) {
    // Three of a hundred are drawn through the table of moved places; the
    // time is a scalar.
    fail_each_allocation("100 3 DEAL SHAPE 0 SLEEP TIME RANK CATENATE .\n", "\n\n 3 0");
}

TEST_F(OutOfStorage, LongLiteralsThatGrowWhileRead) {
    // Eighteen cells outgrow the first room of a literal (1 + ... + 18).
    fail_each_allocation("(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18) ADD REDUCE .\n", "\n\n 171");
    // Five extents outgrow the first room of a shape.
    fail_each_allocation("(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32)"
                         "[2 2 2 2 2] SHAPE .\n",
                         "\n\n 2 2 2 2 2");
    fail_each_allocation("'abcdefghijklmnopqrstu' SHAPE .\n", "\n\n 21");
    // (3 1i2j3k4l5m6n7o8) is simple; each level around it one deeper.
    fail_each_allocation("((1 (2 (3 1i2j3k4l5m6n7o8))) 'x') DEPTH .\n", "\n\n 4");
}

TEST_F(OutOfStorage, SuffixWordsMarksLabelsAndRawNames) {
    // "+ //" is ADD REDUCE; the marked ADD runs on a yes.
    fail_each_allocation("(1 2 3 4) + // 1 CHECK 2 ADD ?Y .\n", "\n\n 12");
    // The label counts the slot down from 3 to 0, leaving each count.
    fail_each_allocation("VARS 1 NILADIC 3 @L1 SET %again L1 1 SUBTRACT @L1 ASSIGN DUP CHECK @%again ?Y JUMP ?Y L1 ; "
                         "EXECUTE ADD ADD ADD .\n",
                         "\n\n 3");
    fail_each_allocation("7 @\x02_k y\x03 SET '_k y' GET \"a comment\" .\n", "\n\n 7");
}

TEST_F(OutOfStorage, FunctionsOnACopyAndThenInPlaceAgree) {
    // The first call finds the value shared and writes a fresh one; the
    // second finds it held once and rewrites it where it lies.
    fail_each_allocation("(1i2j3k4l5m6n7o8 (2i2j2k2l2m2n2o2 3)) 0 ADD DUPLICATE NEGATIVE SWAP NEGATIVE EXACTMATCH .\n",
                         "\n\n 1");
    fail_each_allocation("((1.5 2.5) 3.5) 0 ADD DUPLICATE FLOOR SWAP FLOOR EXACTMATCH .\n", "\n\n 1");
    fail_each_allocation("((1 2) 3) 0 ADD DUPLICATE 1i2j3k4l5m6n7o8 ADD SWAP 1i2j3k4l5m6n7o8 ADD EXACTMATCH .\n",
                         "\n\n 1");
    fail_each_allocation("((1 2) 3) 0 ADD DUPLICATE 1i2j3k4l5m6n7o8 SWAP ADD SWAP 1i2j3k4l5m6n7o8 SWAP ADD EXACTMATCH .\n",
                         "\n\n 1");
}

TEST_F(OutOfStorage, NestedFoldsFromTheRight) {
    // SUBTRACT folds from the right: 1 - (3 - 5) and 2 - (4 - 6).
    fail_each_allocation("((1 2) (3 4) (5 6)) DUPLICATE - // SWAP DISCARD .\n", "\n\n  ( 3 4 ) ");
    // Along the last axis of the matrix: (1 2) - (5 6) and (3 4) - (7 8).
    fail_each_allocation("((1 2) (3 4) (5 6) (7 8))[2 2] DUPLICATE - /-/ SWAP DISCARD .\n",
                         "\n\n  ( -4 -4 )   ( -4 -4 ) ");
}

}  // namespace
