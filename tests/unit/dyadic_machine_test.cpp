// The machine's side of the scalar functions, on instruction arrays built in
// code: the operand test, the empty-operand rule, the special cases of
// FLOOR, CEILING, PROBABLY, ROLL and CIRCULAR, errors inside a scalar
// function landing at level 0, and the end of a top-level run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <ctime>

#include "dyadic_values.h"
#include "machine.h"

using namespace testvalues;

namespace {

Value op(uint16_t opcode) {
    Value r{};
    r.rank = KIND_OPERATOR;
    r.flags = ISOPERATOR;
    r.name_pointer = stringdup(Instructions[opcode]);
    set_opcode(r, opcode);
    return r;
}

struct Output {
    std::string out, err;
};

class Machine : public StackTest {
protected:
    // Runs the records (an end record is added) at level 0 on the stack;
    // they are given back after the run, as a compiled sentence is.
    Output run_code(std::vector<Value> records) {
        records.push_back(Value{});
        operators = 0;  // as the driver does before every sentence
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        sp = machine(records.data(), nullptr, &stack[1], &stack[1], sp, &quads, 0, 0);
        std::fflush(stdout);
        std::fflush(stderr);
        Output o;
        o.out = ::testing::internal::GetCapturedStdout();
        o.err = ::testing::internal::GetCapturedStderr();
        cleanup(records.data());
        return o;
    }
    void TearDown() override {
        timing = performance = processor_performance = 0;
        A_Problem = 0;
        StackTest::TearDown();
    }
};

TEST_F(Machine, AddShowsTheResult) {
    Output o = run_code({ivec({1, 2, 3}), scalar(icell(10)), op(ADD)});
    EXPECT_EQ(o.out, "\n\n 11 12 13");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(operations, 3);
}

TEST_F(Machine, EmptySentenceShowsADash) {
    Output o = run_code({});
    EXPECT_EQ(o.out, "\n-\n");
}

TEST_F(Machine, TooFewOperands) {
    Output o = run_code({scalar(icell(5)), op(SUBTRACT)});
    EXPECT_EQ(o.err, "\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: "
                     "SUBTRACT\n");
    EXPECT_EQ(o.out, "\n At pc = 1, fp = 0, sp = 0, level = 0\n");
    EXPECT_EQ(depth(), 1);
}

TEST_F(Machine, EmptyOperandYieldsTheOther) {
    TimingEntry before = InstructionTiming[ADD];
    Value left = ivec({1, 2});
    Output o = run_code({left, make_value({0}, {}), op(ADD)});
    EXPECT_EQ(o.out, "\n\n 1 2");
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(sp->data_pointer, left.data_pointer);
    EXPECT_EQ(operations, 0);  // add was not called
    EXPECT_EQ(InstructionTiming[ADD].operation_count, before.operation_count + 1);

    clear_stack();
    Value right = ivec({3, 4});
    o = run_code({make_value({0}, {}), right, op(SUBTRACT)});
    EXPECT_EQ(o.out, "\n\n 3 4");
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(sp->data_pointer, right.data_pointer);
    EXPECT_EQ(operations, 0);
}

TEST_F(Machine, FloorAndCeilingSkipIntegers) {
    for (uint16_t opcode : {FLOOR, CEILING}) {
        // Integers only: nothing is called, nothing is counted.
        clear_stack();
        Value integers = ivec({1, 2});
        operations = 0;
        Output o = run_code({integers, op(opcode)});
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, "\n\n 1 2");
        EXPECT_EQ(operations, 0);
        EXPECT_EQ(sp->data_pointer, integers.data_pointer);
        // Integers and reals: called, and every cell becomes an integer.
        clear_stack();
        operations = 0;
        o = run_code({vec({icell(1), rcell(2.5)}), op(opcode)});
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, opcode == FLOOR ? "\n\n 1 2" : "\n\n 1 3");
        EXPECT_EQ(operations, 2);
        EXPECT_EQ(sp->flags & (COMPLEXED | TYPE_BITS), HASINTEGER);
    }
    // Reals alone are called too.
    clear_stack();
    Output o = run_code({scalar(rcell(2.5)), op(FLOOR)});
    EXPECT_EQ(o.out, "\n\n 2");
    EXPECT_EQ(sp->data_pointer->cell_type, CELL_INTEGER);
}

TEST_F(Machine, ProbablyAndRollMarkTheirArgument) {
    for (uint16_t opcode : {PROBABLY, ROLL}) {
        clear_stack();
        run_code({ivec({1, 2}), op(opcode)});
        EXPECT_TRUE(sp->flags & ISPROBABLE);
    }
}

TEST_F(Machine, CircularExchangesTheTwoTopRecords) {
    // 0 with the code 2: cos 0 (unexchanged, 2 with the code 0 would be
    // the square root of -3); the display shows the whole real as 1.
    run_code({scalar(icell(0)), scalar(icell(2)), op(CIRCULAR)});
    EXPECT_EQ(text_of(sp[0]), "1");
    clear_stack();
    // A refused code leaves the two records exchanged: the code below.
    Output o = run_code({scalar(icell(7)), scalar(rcell(1.5)), op(CIRCULAR)});
    EXPECT_NE(o.err.find("85 - "), std::string::npos);
    EXPECT_EQ(text_of(sp[0]), "7");
    EXPECT_EQ(text_of(sp[-1]), "1.5r");
}

TEST_F(Machine, ErrorInsideAddLandsAtLevelZero) {
    Output o = run_code({scalar(icell(1)), vec({acell('a')}), op(ADD)});
    EXPECT_EQ(o.err, "\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n");
    EXPECT_EQ(o.out, "\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n");
    EXPECT_EQ(depth(), 2);
}

TEST_F(Machine, OutOfStorageDiscardsTheTopValue) {
    Value shared = ivec({1, 2, 3});
    retain(shared.data_pointer);  // ADD needs a fresh block
    std::vector<Value> code = {shared, scalar(icell(1)), op(ADD)};
    // The pushes of the constants allocate nothing: the fresh block is the
    // first allocation.
    allocation_hook.fail_at = 1;
    Output o = run_code(code);
    allocation_hook.fail_at = 0;
    EXPECT_EQ(o.err, "\n27 - out of main storage.\n");
    EXPECT_EQ(o.out, "\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\n-- - Discarding the bad "
                     "TOS value...\n");
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(sp->flags, ISVECTOR | ISEMPTY);
    EXPECT_EQ(sp->elements, 0u);
    EXPECT_EQ(A_Problem, 0);
    freedatastruct(shared);
}

TEST_F(Machine, PerformanceAndTimingLines) {
    performance = 1;
    timing = 1;
    Output o = run_code({scalar(icell(1)), scalar(icell(2)), op(ADD)});
    std::regex shape(
        "\n\n-->\tExecuted 3 operators, 1 operations.\n"
        "-->\tPerformance:\t([0-9]+\\.[0-9]{2}|inf) Ostrel operators/sec,\n"
        "\t\t\t([0-9]+\\.[0-9]{2}|inf) scalar operations/sec.\n"
        "\n--> \t\xE4t = [0-9]{2}\\.[0-9]{2} [0-9]{3}mS [0-9]{3}uS\n"
        "\n\n 3");
    EXPECT_TRUE(std::regex_match(o.out, shape)) << o.out;

    // With -pp alone: the newline, the -pp line and nothing of -p.
    performance = timing = 0;
    processor_performance = 1;
    MHz = 1000;
    clear_stack();
    o = run_code({scalar(icell(1)), scalar(icell(2)), op(SUBTRACT)});
    std::regex pp("\n\n-->\tProcessor performance: [-0-9.e+inf]+ Ostrel operations per Mhz\n\n\n -1");
    EXPECT_TRUE(std::regex_match(o.out, pp)) << o.out;
}

}  // namespace

namespace {

double system_seconds() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

TEST(MachineClock, FollowsTheWallClockAndNeverGoesBack) {
    double before = system_seconds();
    double t = read_clock();
    double after = system_seconds();
    EXPECT_GT(t, before - 1e-3);
    EXPECT_LT(t, after + 1e-3);
    double last = t;
    for (int i = 0; i < 1000000; ++i) {
        double u = read_clock();
        ASSERT_GE(u, last);
        last = u;
    }
    // Across a pause of 20 ms it advances by about as much: by what the
    // system clock advances between readings taken just inside and just
    // outside its own.  Each of its two readings anchors it to the system
    // clock within those brackets (the first by measuring its rate afresh,
    // the second by the re-anchoring the pause has made due).  A thread held
    // up inside a bracket (wider than HELD_UP) may anchor it to a moment the
    // bracket does not tell; such a measurement is taken again.
    constexpr double HELD_UP = 5e-4;
    constexpr int ATTEMPTS = 20;
    double outer_start, start, inner_start, inner_end, end, outer_end;
    int attempt = 0;
    do {
        restart_clock();
        outer_start = system_seconds();
        start = read_clock();
        inner_start = system_seconds();
        timespec pause{0, 20000000};
        nanosleep(&pause, nullptr);
        inner_end = system_seconds();
        end = read_clock();
        outer_end = system_seconds();
    } while (++attempt < ATTEMPTS && (inner_start - outer_start > HELD_UP || outer_end - inner_end > HELD_UP));
    ASSERT_LE(inner_start - outer_start, HELD_UP) << "held up around the first reading in all " << ATTEMPTS << " tries";
    ASSERT_LE(outer_end - inner_end, HELD_UP) << "held up around the second reading in all " << ATTEMPTS << " tries";
    double elapsed = end - start;
    EXPECT_GT(elapsed, 0.019);
    EXPECT_GT(elapsed, inner_end - inner_start - 1e-3);
    EXPECT_LT(elapsed, outer_end - outer_start + 1e-3);
    EXPECT_GT(end, inner_end - 1e-3);
    EXPECT_LT(end, outer_end + 1e-3);
}

// The thread held up (preempted) between the counter and the system clock
// while the clock is measured or anchored again: the reading is taken
// again, so that the clock keeps within a millisecond of the system clock,
// neither running ahead of it nor stepping back when the next anchor finds
// it ahead, and the times of operations never come out negative.
TEST(MachineClock, AReadingHeldUpIsTakenAgain) {
    for (int held : {1, 2, 3, 7}) {
        // Held up while the rate is measured, as at the first reading, and
        // later while the clock is anchored again.
        restart_clock();
        clock_hook.hold_nanoseconds = 5000000;
        clock_hook.held_pairs = held;
        double last = read_clock(), end = system_seconds() + 0.05;
        double ahead = 0, behind = 0;
        int readings = 0;
        for (double s = 0; s < end || clock_hook.held_pairs > 0; ++readings) {
            double before = system_seconds();
            double u = read_clock();
            s = system_seconds();
            ASSERT_GE(u, last) << held << " held, reading " << readings;
            ahead = std::max(ahead, u - s);
            behind = std::max(behind, before - u);
            last = u;
        }
        EXPECT_LT(ahead, 1e-3) << held << " held";
        EXPECT_LT(behind, 1e-3) << held << " held";
    }
    clock_hook = ClockHook{};
}

}  // namespace
