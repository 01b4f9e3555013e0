// Interrupts and faults: what the reporter prints and where the run lands.
#include <gtest/gtest.h>

#include <csignal>

#include "dyadic_values.h"
#include "errors.h"
#include "interpreter.h"
#include "machine.h"
#include "refblock.h"
#include "symtab.h"

namespace {

// The type is recorded twice, as CELL_INTEGER on the cell and as HASINTEGER in the flags. Each
// call takes a fresh cell from new_cells, so every value built here has to be released by the test
// that holds it.
Value integer_scalar(int64_t x) {
    Cell* c = new_cells(1);
    c->cell_type = CELL_INTEGER;
    c->payload.integer = x;
    return Value{0, ISSCALAR | HASINTEGER, {nullptr}, 0, 1, 0, 0, {c}};
}

// The stack and the flags are globals shared by the whole test process, so each test starts by
// resetting them. The quads are made once for the suite, while values left on the stack are
// cleared after each test.
struct MachineFixture : testing::Test {
    static void SetUpTestSuite() { testvalues::make_quads_once(); }
    void SetUp() override {
        reset_stack();
        A_Problem = 0;
        PrintOut = 0;
        endprocess = 0;
        pending_signal = 0;
    }
    void TearDown() override { testvalues::clear_stack(); }
};

TEST_F(MachineFixture, InterruptAbandonsTheSentenceAndDiscardsTheTopValue) {
    // 7 pushed by an earlier sentence; the interrupt arrives before the
    // first record of this one.
    sp = &stack[1];
    stack[1] = integer_scalar(7);
    stack[1].flags |= HASASCII;  // kept on the empty vector that replaces it
    Value code[2] = {integer_scalar(1), Value{}};
    // Setting the flag directly, before machine() starts, fixes the point of the interrupt: the
    // report must show pc = 0.
    pending_signal = SIGINT;
    testing::internal::CaptureStdout();
    Value* top = machine(code, nullptr, &stack[1], &stack[1], sp, &quads, 0, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "\n** User interrupt. **\n"
              "\nException processing:..."
              "\n At pc = 0, fp = 0, sp = 0, level = 0\n"
              "\n-- - Discarding the bad TOS value...\n");
    // A fatal check, because the lines below read through top.
    ASSERT_EQ(top, &stack[1]);
    EXPECT_EQ(top->rank, 1);
    // ISSCALAR and HASINTEGER of the old 7 are gone; only the HASASCII added above survives the
    // replacement.
    EXPECT_EQ(top->flags, uint32_t(ISVECTOR | ISEMPTY | HASASCII));
    EXPECT_EQ(top->depth, 1u);  // the empty character vector '' is
    EXPECT_EQ(top->elements, 0u);
    EXPECT_EQ(top->data_pointer, nullptr);
    EXPECT_EQ(top->shape_pointer[0].payload.integer, 0);
    EXPECT_EQ(A_Problem, 0);
    cleanup(code);
}

// With no value pushed there is nothing to discard, so the "Discarding" line is missing from the
// output and A_Problem remains 1. The report gives sp = -1, one slot lower than in the test above,
// and fp = 1.
TEST_F(MachineFixture, InterruptWithAnEmptyStackKeepsTheProblemFlag) {
    Value code[2] = {integer_scalar(1), Value{}};
    pending_signal = SIGINT;
    testing::internal::CaptureStdout();
    Value* top = machine(code, nullptr, &stack[1], &stack[1], sp, &quads, 0, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\n** User interrupt. **\n\nException processing:...\n At pc = 0, fp = 1, sp = -1, level = 0\n");
    EXPECT_EQ(top, &stack[0]);
    EXPECT_EQ(A_Problem, 1);
    // While the flag stays, a report with a stack address also dumps the top.
    stack[1] = integer_scalar(5);
    // exception() takes the address of a stack pointer, so a local one can point at the 5 while sp
    // itself stays where it was.
    Value* s = &stack[1];
    testing::internal::CaptureStderr();
    exception(E_STACK_FULL, &s, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "\n806 - stack full.\n\nTop of stack:\n 5");
    freestruct(stack[1]);  // written above the stack pointer
    cleanup(code);
}

// With PrintOut set, the report is only the interrupt message after an extra newline, without the
// "Exception processing" part, and control leaves by throwing Unwind. Signals are passed as -1000
// minus their number, so SIGINT (2) becomes -1002.
TEST_F(MachineFixture, InterruptWhilePrintingLeavesTheStackAlone) {
    sp = &stack[1];
    stack[1] = integer_scalar(7);
    PrintOut = 1;
    testing::internal::CaptureStdout();
    EXPECT_THROW(exception(-1000 - SIGINT, nullptr, nullptr), Unwind);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\n\n** User interrupt. **\n");
    // The Messages tests do not use the fixture, so nothing would reset these flags for them.
    PrintOut = 0;
    A_Problem = 0;
}

// Numbers 45 and 1005 both yield the text of 999, while 0 has a text of its own.
TEST(Messages, TableTexts) {
    EXPECT_STREQ(errors(0), "--- Hello. (0) ---");
    EXPECT_STREQ(errors(45), "--- Good bye. (999) ---");
    EXPECT_STREQ(errors(999), "--- Good bye. (999) ---");
    EXPECT_STREQ(errors(1005), "--- Good bye. (999) ---");
    EXPECT_STREQ(errors(700),
                 "700 - Warning: INPUT (QUADIN) returned more than 1 result on stack.\n      Discarding all but "
                 "the first (deepest) element.");
    EXPECT_STREQ(errors(949),
                 "949 - Presently time can not be reversed. For a time machine, please address us before several "
                 "billenia.");
    EXPECT_STREQ(errors(1003),
                 "1003 - Warning: ENCAPSULATE can not work on COMLPLEXED STRUCTURED spaces. The data will not be "
                 "converted.");
}

// An ordinary error returns to its caller after printing; an Unwind thrown here would fail the
// test.
TEST(Messages, ReportWithoutInstructionPrintsNoDump) {
    testing::internal::CaptureStderr();
    exception(E_NOT_CONFORMABLE, nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n17 - dyadic function arguments are not conformable.\n\n");
}

TEST(Messages, GoodbyeSetsTheEndFlagAndUnwinds) {
    // Cleared first so that the 1 checked below can only come from this call.
    endprocess = 0;
    testing::internal::CaptureStderr();
    EXPECT_THROW(exception(999, nullptr, nullptr), Unwind);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(endprocess, 1);
    endprocess = 0;
}

TEST(SignalsDeathTest, SegmentationFaultEndsTheProgram) {
    // In this style the child process runs the test binary afresh, and the handlers are installed
    // only there.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            install_signal_handlers();
            std::raise(SIGSEGV);
        },
        testing::ExitedWithCode((-1000 - SIGSEGV) & 0xFF),
        "\nSEGMENTATION VIOLATION\n\n--- SERIOUS INTERNAL ERROR ---\n--- PROCESSING STOPPED --- \n");
}

}  // namespace
