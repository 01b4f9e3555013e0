// Named limits at the limit and one past it, where a transcript cannot
// reach them: the element count of a value (the 32-bit elements field), a
// run started at the depth limit from outside the handlers, and the
// printing of a value nested as deep as values go; and the bounds the fuzz
// targets set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bounds.h"
#include "errors.h"
#include "fileguard.h"
#include "machine.h"
#include "oom_session.h"
#include "refblock.h"
#include "reshape.h"

namespace {

// The report of whatever f unwinds with (empty when it returns).
template <typename F>
std::string report_of_unwinding(F f, bool* unwound) {
    ::testing::internal::CaptureStderr();
    *unwound = false;
    try {
        f();
    } catch (Unwind&) {
        *unwound = true;
    }
    return ::testing::internal::GetCapturedStderr();
}

TEST(ElementLimit, ABlockOfMaxElementsCellsIsAskedForAndOneMoreIsRefusedWith146) {
    bool unwound = false;
    // The largest count goes to the allocator, which is told to fail.
    allocation_hook.fail_at = 1;
    std::string err = report_of_unwinding([] { new_cells(MAX_ELEMENTS); }, &unwound);
    allocation_hook.fail_at = 0;
    A_Problem = 0;
    EXPECT_TRUE(unwound);
    EXPECT_EQ(err, "\n27 - out of main storage.\n");
    int64_t before = allocation_hook.allocation_count;
    err = report_of_unwinding([] { new_cells(MAX_ELEMENTS + 1); }, &unwound);
    EXPECT_TRUE(unwound);
    EXPECT_EQ(err, "\n146 - resulting array is too big for internal representation.\n\n");
    EXPECT_EQ(allocation_hook.allocation_count, before) << "nothing is asked of the allocator";
}

// The integer scalar x and the integer vector of the extents.
Value integer_scalar(int64_t x) {
    Cell* c = new_cells(1);
    c->cell_type = CELL_INTEGER;
    c->payload.integer = x;
    return Value{0, ISSCALAR | HASINTEGER, {nullptr}, 0, 1, 0, 0, {c}};
}
Value extents(std::vector<int64_t> e) {
    Cell* cells = new_cells(e.size());
    for (size_t i = 0; i < e.size(); ++i) {
        cells[i].cell_type = CELL_INTEGER;
        cells[i].payload.integer = e[i];
    }
    Cell* shape = new_shape(1);
    shape->cell_type = CELL_INTEGER;
    shape->payload.integer = int64_t(e.size());
    return Value{1, ISVECTOR | HASINTEGER, {shape}, 1, uint32_t(e.size()), 0, int32_t(e.size()) - 1, {cells}};
}

TEST(ElementLimit, ReshapeToMaxElementsCellsAsksForThemAndToOneMoreReports146) {
    Value instruction{};
    instruction.rank = KIND_OPERATOR;
    instruction.flags = ISOPERATOR;
    set_opcode(instruction, RESHAPE);
    // 65535 * 65537 = 2^32 - 1 cells: the fresh block is asked for.
    Value data = integer_scalar(1), shape = extents({65535, 65537});
    bool unwound = false;
    allocation_hook.fail_at = 1;
    std::string err = report_of_unwinding([&] { reshape(&data, &shape, &instruction); }, &unwound);
    allocation_hook.fail_at = 0;
    A_Problem = 0;
    EXPECT_TRUE(unwound);
    EXPECT_EQ(err, "\n27 - out of main storage.\n");
    // Nothing has changed: the data record holds its old cell, the shape
    // vector its extents.
    EXPECT_EQ(data.rank, 0);
    freestruct(data);
    freestruct(shape);
    // 65536 * 65536 = 2^32 cells: refused before anything changes.
    data = integer_scalar(1);
    shape = extents({65536, 65536});
    Cell* cells = data.data_pointer;
    int64_t before = allocation_hook.allocation_count;
    int refused = 0;
    err = report_of_unwinding([&] { refused = reshape(&data, &shape, &instruction); }, &unwound);
    EXPECT_FALSE(unwound);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(err, "\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: RESHAPE\n");
    EXPECT_EQ(allocation_hook.allocation_count, before);
    EXPECT_EQ(data.rank, 0);
    EXPECT_EQ(data.data_pointer, cells);
    freestruct(data);
    freestruct(shape);
}

using Interpreter = session::Session;

TEST_F(Interpreter, ARunStartedAtTheDepthLimitRunsAndOneLevelDeeperIsRefusedWith806) {
    Value code[2] = {integer_scalar(7), Value{}};
    Value* base = sp + 1;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Value* top = machine(code, symbols, base, base, sp, &quads, RUN_DEPTH_LIMIT, 0);
    std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "");
    ASSERT_EQ(top, base);
    EXPECT_EQ(top->data_pointer->payload.integer, 7);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    top = machine(code, symbols, base, base, sp, &quads, RUN_DEPTH_LIMIT + 1, 0);
    err = ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "\n806 - stack full.\n\n");
    EXPECT_EQ(out, "\n At pc = -1, fp = 1, sp = -1, level = 1001\n");
    EXPECT_EQ(top, sp) << "nothing ran";
    freestruct(*base);  // the 7 of the first run
    cleanup(code);
}

TEST_F(Interpreter, AValueNestedAsDeepAsValuesGoPrintsEveryLevel) {
    // 1023 ENCLOSEs of (1 2): 1023 nested items around the innermost
    // vector, each shown between brackets (after the sentence, and once
    // more at the end of the input).
    session::Output o = run("(1 2) 1023 DYADIC DISCARD ENCLOSE ; LOOP .\n");
    EXPECT_EQ(o.err, "");
    ASSERT_EQ(o.out.size() % 2, 0u);
    std::string shown = o.out.substr(0, o.out.size() / 2);
    EXPECT_EQ(o.out, shown + shown);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '('), 1023);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ')'), 1023);
    EXPECT_NE(shown.find(" 1 2"), std::string::npos);
    EXPECT_EQ(shown.substr(0, 2), "\n\n");
    // One more level is refused, and the value stays.
    o = run("ENCLOSE .\n");
    EXPECT_EQ(o.out, "\n At pc = 0, fp = 0, sp = 0, level = 0\n" + shown);
    EXPECT_EQ(o.err, "\n806 - stack full.\n\nInstruction:\n . OPERATOR: ENCLOSE\n");
}

// The fuzz targets' hooks: a record budget that, once spent, meets every
// record with an interrupt (and keeps SLEEP from waiting), and a guard that
// refuses every file name.
TEST_F(Interpreter, ASpentRecordBudgetEndsTheSentenceAsAnInterruptDoes) {
    record_budget = 3;
    session::Output o = run("1 2 3 4 5 .\n");
    record_budget = -1;
    EXPECT_EQ(o.err, "");
    // Three records run; the fourth meets the interrupt.
    const std::string interrupted =
        "\n** User interrupt. **\n\nException processing:...\n At pc = 3, fp = -2, sp = 2, level = 0\n"
        "\n-- - Discarding the bad TOS value...\n";
    EXPECT_EQ(o.out.substr(0, interrupted.size()), interrupted);
}

TEST_F(Interpreter, ABoundedMachineEndsEveryLoopAndDoesNotSleep) {
    record_budget = 1000;
    session::Output o = run("1000000 NILADIC ; LOOP .\n");
    EXPECT_NE(o.out.find("\n** User interrupt. **\n"), std::string::npos);
    record_budget = 1000;
    o = run("CLEAR 100000 SLEEP 7 .\n");
    record_budget = -1;
    EXPECT_EQ(o.out, "\n\n 7\n\n 7");
}

TEST_F(Interpreter, EveryFileIsRefusedWhileTheGuardIsToldSo) {
    refuse_every_file = 1;
    session::Output o = run("'in.txt' TEXTREAD .\n");
    refuse_every_file = 0;
    EXPECT_EQ(o.err, "\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: TEXTREAD\n");
}

}  // namespace
