// A count going down on a watched block while an order is out to the
// coprocessor slots: a slot cannot chain the node it would mark, so the
// next walk takes in every watched record, and the cycle let go is still
// given back by the end of the sentence (run under ThreadSanitizer with
// the other parallel tests).
//
// No slice of the language drops such a count: the slices split only
// values without nested items, and give back only the octonion parts of
// the cells they rewrite, which point at no other block.  The drop is made
// here, by slot zero's share of an order or by a thread of its own while
// the order is out, as a slice giving back a record would make it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "coprocessor.h"
#include "cycles.h"
#include "frontend.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "../sentence_run.h"
#include "symtab.h"

namespace {

constexpr uint32_t SLOTS = 4;

class CycleSlots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        saved_ = processors;
        processors = SLOTS;
        make_coprocessor_slots();
        make_interpreter();
        ASSERT_TRUE(start_coprocessors()) << "the slots cannot be started: nothing below is tested";
    }
    static void TearDownTestSuite() {
        clear_session();
        Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
        set_opcode(end, ENDPROCESS);
        Value top{};
        end_coprocessors(&end, &top);
        finish_coprocessors();
        processors = saved_;
    }
    void SetUp() override {
        clear_session();
        reset_stack();
        A_Problem = 0;
    }

    // Runs text as standard input is run, and the walk it left waiting
    // (the pace is tested apart), and expects it to report nothing.
    static void quiet(const std::string& text) {
        std::string bytes = text;
        FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
        ASSERT_NE(in, nullptr);
        std::string err = session::run_sentences(in).err;
        std::fclose(in);
        collect_cycles();
        EXPECT_EQ(err, "") << text;
    }
    static int64_t walked_by(const std::string& text) {
        int64_t before = cycle_blocks_walked;
        quiet(text);
        return cycle_blocks_walked - before;
    }

private:
    static inline uint32_t saved_ = 1;
};

// Where the holder of a ring lets go.
enum class Drop { SERIAL, SLOT_ZERO, ANOTHER_THREAD };
struct DropCase {
    Drop where;
    const char* what;
};
const DropCase DROPS[] = {
    {Drop::SERIAL, "outside any order"},
    {Drop::SLOT_ZERO, "in slot zero's share of an order"},
    {Drop::ANOTHER_THREAD, "on another thread while an order is out"},
};

// A ring of two variables held only by a copy of its FUNCTION on the stack,
// while a large forgotten value that a live FUNCTION holds is watched too.
// The copy is given up; outside an order the walk that follows takes in the
// ring alone, inside one it takes in every watched record.  Either way the
// ring is given back by the walk at the sentence's end, and the walk after
// it takes in nothing.
TEST_F(CycleSlots, ARingLetGoWhileAnOrderIsOutIsGivenBackAtTheSentencesEnd) {
    constexpr int ITEMS = 300;
    constexpr int64_t RING = 4;  // the two records and their code blocks
    int64_t ring_blocks = 0;     // with what they hold: as given back outside an order
    for (const DropCase& drop : DROPS) {
        SetUp();
        int64_t base = live_blocks();
        quiet("MONADIC DUP CATENATE ; @.enc SET .\n");
        quiet("(1 " + std::to_string(ITEMS) + ") INTERVAL .enc EACH @_big SET .\n");
        quiet("MONADIC _big SHAPE ; @.usebig SET .\n");
        ASSERT_GE(walked_by("@_big FORGET .\n"), ITEMS) << drop.what << ": the large value is not watched";
        quiet("MONADIC _c1 ; @_c0 SET . MONADIC _c0 ; @_c1 SET .\n");
        quiet("_c0 .\n");
        quiet("@_c0 FORGET @_c1 FORGET .\n");
        int64_t held = live_blocks();
        ASSERT_EQ(sp - &stack[0], 1) << drop.what << ": the copy is not alone on the stack";
        Value copy = *sp;
        *sp-- = Value{};
        auto give_up = [&copy] { freestruct(copy); };
        switch (drop.where) {
        case Drop::SERIAL:
            give_up();
            break;
        case Drop::SLOT_ZERO:
        case Drop::ANOTHER_THREAD: {
            to_coprocessors.instruction = Value{};
            to_coprocessors.instruction.rank = KIND_FUNCTION;  // the slots do nothing
            bool shared = false;
            run_order(&to_coprocessors.instruction, nullptr, [&]() -> uint64_t {
                shared = counts_shared;
                if (drop.where == Drop::SLOT_ZERO) {
                    give_up();
                } else {
                    std::thread other(give_up);
                    other.join();
                }
                return 0;
            });
            ASSERT_TRUE(shared) << drop.what << ": counts were not shared while the order was out";
            break;
        }
        }
        EXPECT_EQ(live_blocks(), held) << drop.what << ": the ring waits for the sentence's end";
        int64_t walked = walked_by("1 DISCARD .\n");
        if (drop.where == Drop::SERIAL) EXPECT_EQ(walked, RING) << drop.what;
        else EXPECT_GE(walked, ITEMS + RING) << drop.what << ": every watched record is walked";
        if (drop.where == Drop::SERIAL) ring_blocks = held - live_blocks();
        ASSERT_GE(ring_blocks, RING) << drop.what << ": the ring is not given back";
        EXPECT_EQ(live_blocks(), held - ring_blocks) << drop.what << ": the ring is given back";
        EXPECT_EQ(walked_by("1 DISCARD .\n"), 0) << drop.what << ": the walk after takes in nothing";
        quiet("@.usebig FORGET .\n");
        quiet("@.enc FORGET .\n");
        EXPECT_EQ(live_blocks(), base) << drop.what << ": everything given back";
    }
}

// The work the slots share, run by a FUNCTION that names a watched ring
// and over a value a watched FUNCTION holds, drops no count the watch
// looks at: the sentences walk nothing, and the ring goes with its holder.
TEST_F(CycleSlots, SplitWorkBesideWatchedRecordsWalksNothing) {
    constexpr int ITEMS = 100000;  // split among the slots
    int64_t base = live_blocks();
    quiet("(1 " + std::to_string(ITEMS) + ") INTERVAL @_flat SET .\n");
    quiet("MONADIC _c0 _flat ; @_c0 SET .\n");
    quiet("MONADIC _c0 DISCARD 2 MULTIPLY NEGATIVE SUM ; @.keep SET .\n");
    ASSERT_GE(walked_by("@_c0 FORGET .\n"), 2) << "the ring is not walked";
    for (int round = 0; round < 3; ++round) {
        // The last order sent tells that the work was split.
        to_coprocessors.element_count = 0;
        EXPECT_EQ(walked_by("_flat .keep EXECUTE DISCARD .\n"), 0) << "round " << round;
        ASSERT_EQ(to_coprocessors.element_count, ITEMS) << "the work was not split: nothing is tested";
        to_coprocessors.element_count = 0;
        EXPECT_EQ(walked_by("_flat 0.5 ADD _flat MULTIPLY DISCARD .\n"), 0) << "round " << round;
        ASSERT_EQ(to_coprocessors.element_count, ITEMS) << "the work was not split: nothing is tested";
    }
    EXPECT_GE(walked_by("@.keep FORGET .\n"), 2);
    quiet("@_flat FORGET .\n");
    EXPECT_EQ(live_blocks(), base);
}

}  // namespace
