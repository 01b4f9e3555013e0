// Generated sentences, each followed by the check of every value's record
// against its cells: every scalar function over every kind of cell, nested
// and empty operands, the structural operations (EACH, MASK, RESHAPE,
// CATENATE, ENCLOSE, DISCLOSE, FIRST, REST, the conversions, the
// reductions), values displayed first, shared with a variable or a copy,
// listed by WRITE, and reused in place by the sentence after.  The
// sentences come from a fixed seed; many of them fail, and the values a
// failed sentence leaves are checked as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "oom_session.h"
#include "record_check.h"
#include "session_roundtrip.h"

namespace {

// A generator of its own, so that the sentences are the same everywhere.
struct Draw {
    uint64_t state;
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    size_t below(size_t n) { return size_t(next() % n); }
    bool one_in(size_t n) { return below(n) == 0; }
    template <size_t N>
    const char* pick(const char* const (&list)[N]) {
        return list[below(N)];
    }
};

// Operands of every cell type, those that printing narrows, mixed, nested,
// shaped and empty ones.
const char* const operands[] = {
    "3",
    "-2",
    "0",
    "2.0",
    "2.5",
    "-0.5",
    "1e17",
    "4611686018427387904.0",
    "1i2",
    "3i0",
    "1.5i0",
    "1i2j3",
    "2j0",
    "1i2j0",
    "1l2",
    "2l0",
    "1i2j3l0",
    "1i2j3k4l5m6n7o8",
    "'a'",
    "'abc'",
    "()",
    "''",
    "#NIL",
    "(1 2 3)",
    "(2.0 3.0)",
    "(1 2.5 3i4)",
    "(2j0 1)",
    "(1 'a')",
    "((1 2) 3)",
    "((1 2) (3 4))",
    "(1 (2.0 3.0))",
    "((2.0))",
    "(() (1 2) ())",
    "((1 2) 1 1)",
    "(1 2 3 4)[2 2]",
    "(1 2 3 4 5)[1 5]",
    "((1 2)) FIRST",
    "(1 2) ENCLOSE",
    "4 INTERVAL",
    "0 INTERVAL",
    "2.0 ENCLOSE",
};

const char* const monadic[] = {
    "CONJUGATE", "NEGATIVE", "SIGNUM",    "DIRECTION", "RECIPROCAL", "MAGNITUDE", "FLOOR",
    "CEILING",   "EXP",      "NATURALLOG", "PITIMES",  "FACTORIAL",  "NOT",       "LOGICAL",
    "ISBOOLEAN", "ISLOGICAL", "SQUARE",   "SQRT",      "SIN",        "CONTRADICTION",
};

const char* const dyadic[] = {
    "ADD",       "SUBTRACT",  "MULTIPLY", "DIVIDE",  "RESIDUE",    "MINIMUM",      "MAXIMUM",
    "POWER",     "LOGARITHM", "BINOMIAL", "AND",     "OR",         "NAND",         "NOR",
    "STRONGAND", "STRONGOR",  "LESS",     "GREATER", "EQUIVALENT", "NOTIDENTICAL", "IDENTICAL",
};

// Operations of one value, each leaving one value (or failing).
const char* const structural[] = {
    "RAVEL",
    "ENLIST",
    "ENCLOSE",
    "DISCLOSE",
    "FIRST",
    "REST",
    "ENCAPSULATE",
    "DECAPSULATE",
    "ENASCII",
    "DEASCII",
    "SUM",
    "MULTIPLY REDUCE",
    "MAXIMUM REDUCE",
    "ADD REDUCELASTAXIS",
    "SHAPE",
    "DEPTH",
    "(2) RESHAPE",
    "(3) RESHAPE",
    "(2 2) RESHAPE",
    "(1) RESHAPE",
    "(0) RESHAPE",
    "(0 2) RESHAPE",
    "0 COMPRESS",
    "1 COMPRESS",
    "2 REPLICATE",
    "DUP CATENATE",
    "RAVEL REST",
    "MONADIC ; EACH",
    "MONADIC 2 MULTIPLY ; EACH",
    "MONADIC DUP CATENATE ; EACH",
    "MONADIC ENCLOSE ; EACH",
    "MONADIC FIRST ; EACH",
    "MONADIC DECAPSULATE ; EACH",
    "MONADIC 1.0 ADD ; EACH",
    "MONADIC OUTPUT ; EACH",
    "(1 1 1) MONADIC ; MASK",
    "((1 2) 1 1) MONADIC ; MASK",
    "(1 2.5 1) MONADIC SUM ; MASK",
    "(1 0 1) MONADIC DEPTH ; MASK",
};

// Operations of two values.
const char* const joined[] = {"CATENATE", "MATCH", "EXACTMATCH", "RESHAPE", "SWAP CATENATE"};

// A sentence part that pushes one value: an operand, a variable, or an
// operation on smaller parts.
std::string part(Draw& d, int depth) {
    if (depth == 0 || d.one_in(3)) {
        if (d.one_in(8)) return d.one_in(2) ? "_v" : "_w";
        return d.pick(operands);
    }
    switch (d.below(5)) {
    case 0: return part(d, depth - 1) + " " + d.pick(monadic);
    case 1: return part(d, depth - 1) + " " + part(d, depth - 1) + " " + d.pick(dyadic);
    case 2: return part(d, depth - 1) + " " + part(d, depth - 1) + " " + d.pick(joined);
    default: return part(d, depth - 1) + " " + d.pick(structural);
    }
}

// One sentence: a value made and shown, shared with a variable or with a
// copy, listed; or the value on top taken up again and changed in place.
std::string sentence(Draw& d) {
    switch (d.below(9)) {
    case 0: return part(d, 3) + " @_v SET _v .";
    case 1: return part(d, 2) + " @_w SET .";
    case 2: return part(d, 3) + " DUP " + d.pick(structural) + " .";
    case 3: return part(d, 2) + " '' WRITE .";
    case 4: return std::string(d.pick(monadic)) + " .";
    case 5: return std::string(d.pick(structural)) + " .";
    case 6: return part(d, 1) + " " + d.pick(dyadic) + " .";
    default: return part(d, 3) + " .";
    }
}

class GeneratedRecords : public session::Session {
protected:
    void TearDown() override { fresh(); }

    // Runs the sentences one by one on a fresh session, as standard input
    // is run, checking the session after each; a disagreement fails the
    // test with the sentences that led to it.
    static void run_checked(const std::vector<std::string>& sentences) {
        fresh();
        std::string text;
        for (const std::string& s : sentences) text += s + "\n";
        streams::Reading input(text);
        FILE* in = input.file();
        ASSERT_NE(in, nullptr);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        std::string why;
        size_t ran = 0;
        bool agrees = true;
        for (;;) {
            int64_t count = fill(instructions, symbols, &quads, in, nullptr, 0);
            run_sentence(count);
            agrees = records::session_agrees(&stack[1], sp, symbols, &why);
            if (!agrees || endprocess) break;
            if (count > 0 && opcode_of(instructions[count - 1]) == ENDPROCESS && instructions[count - 1].flags == 0)
                break;
            ++ran;
        }
        ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        if (agrees) {
            // Every sentence ran and was checked, and most of them made
            // their values (a failed one reports its instruction).
            EXPECT_EQ(ran, sentences.size());
            size_t failed = 0;
            for (size_t at = err.find("Instruction:"); at != std::string::npos; at = err.find("Instruction:", at + 1))
                ++failed;
            EXPECT_LT(failed, sentences.size() / 2) << err;
            return;
        }
        std::string told;
        for (size_t i = 0; i <= ran && i < sentences.size(); ++i) told += "  " + sentences[i] + "\n";
        ADD_FAILURE() << why << "\nafter the sentences:\n" << told;
    }
};

// Every operation of one on every operand, and every operation of two
// beside each operand in turn, on either side (the other operand drawn),
// each value displayed.
template <size_t M, size_t N>
std::vector<std::string> over_every_operand(Draw& d, const char* const (&one)[M], const char* const (&two)[N]) {
    std::vector<std::string> sentences;
    for (const char* a : operands) {
        for (const char* f : one) sentences.push_back(std::string(a) + " " + f + " .");
        for (const char* f : two) {
            sentences.push_back(std::string(a) + " " + d.pick(operands) + " " + f + " .");
            sentences.push_back(std::string(d.pick(operands)) + " " + a + " " + f + " .");
        }
        sentences.push_back("CLEAR .");
    }
    return sentences;
}

TEST_F(GeneratedRecords, ScalarFunctionsOverEveryCell) {
    Draw d{0x5EED0001};
    run_checked(over_every_operand(d, monadic, dyadic));
}

TEST_F(GeneratedRecords, StructuralOperationsOverEveryOperand) {
    Draw d{0x5EED0003};
    run_checked(over_every_operand(d, structural, joined));
}

// Sentences that build results cell by cell, each unwound part way: at
// every allocation its run makes in turn, out of storage there, or an
// interrupt noted there for the next poll.  What the sentence leaves (a
// result partly written among it) agrees with its cells.
TEST_F(GeneratedRecords, UnwoundPartWay) {
    const char* const setup = "((1 2.0) 3 (4 5i0)) @_v SET (1 2.5 (2j0 'a') 3) @_w SET .\n";
    const char* const sentences[] = {
        "_v (1 2.5 3i4) ADD .",
        "_v _w ADD .",
        "_v 2.5 MULTIPLY .",
        "_w _v CATENATE (3 2) RESHAPE .",
        "_v MONADIC DUP CATENATE ; EACH .",
        "(1 2 3) ((1 2) 1 1) MONADIC ; MASK .",
        "_v DECAPSULATE ENCAPSULATE .",
        "_w ENASCII DEASCII .",
        "_v SUM _w ENLIST .",
        "_v ENCLOSE DUP CATENATE FIRST REST .",
        "_v NEGATIVE (1.5 (2.5 3)) FLOOR .",
    };
    for (const char* sentence : sentences) {
        for (int unwinding = 0; unwinding < 2; ++unwinding) {
            fresh();
            run(setup);
            int64_t before = allocation_hook.allocation_count;
            run(sentence);
            int64_t count = allocation_hook.allocation_count - before;
            ASSERT_GT(count, 0) << sentence;
            for (int64_t n = 1; n <= count; ++n) {
                fresh();
                run(setup);
                if (unwinding == 0) allocation_hook.fail_at = n;
                else allocation_hook.interrupt_at = n;
                run(sentence);
                allocation_hook.fail_at = 0;
                allocation_hook.interrupt_at = 0;
                pending_signal = 0;
                std::string why;
                EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why))
                    << sentence << (unwinding == 0 ? ", out of storage" : ", interrupted") << " at allocation " << n
                    << " of " << count << ": " << why;
            }
        }
    }
}

// The listing of a session narrows its simple scalars, flags with cells,
// a block that two records hold copied for the first: the round trip sets
// the stack aside after that, and every record it puts back holds its own
// block once, none given back twice.
TEST_F(GeneratedRecords, RoundTripOfSharedScalars) {
    int64_t blocks = live_blocks();
    run("4.0 DUP 2j0 DUP @_q SET 1e17l0 DUP .\n");
    roundtrip::Outcome o = roundtrip::check_session();
    EXPECT_TRUE(o.compared);
    for (const std::string& d : o.differences) ADD_FAILURE() << d;
    std::string why;
    EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << why;
    ASSERT_EQ(sp - stack, 5);
    EXPECT_EQ(stack[1].flags, ISSCALAR | HASINTEGER);
    EXPECT_EQ(stack[2].flags, ISSCALAR | HASINTEGER);
    EXPECT_NE(stack[1].data_pointer, stack[2].data_pointer);
    EXPECT_EQ(stack[5].flags, ISSCALAR | HASINTEGER);
    EXPECT_EQ(stack[5].data_pointer->payload.integer, 100000000000000000);
    fresh();
    EXPECT_EQ(live_blocks(), blocks);
}

// Sessions of generated sentences, a fresh session every forty.
TEST_F(GeneratedRecords, Sessions) {
    Draw d{0x5EED0002};
    for (int session = 0; session < 60 && !HasFailure(); ++session) {
        std::vector<std::string> sentences{"2.0 @_v SET (1 2.5) ENCLOSE @_w SET ."};
        for (int i = 0; i < 40; ++i) {
            sentences.push_back(sentence(d));
            if (d.one_in(6)) sentences.push_back(d.one_in(2) ? "CLEAR ." : "DISCARD .");
        }
        run_checked(sentences);
    }
}

}  // namespace
