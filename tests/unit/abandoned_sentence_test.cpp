// A sentence whose compilation storage abandons runs nothing of itself: for
// each sentence the allocations of its compilation alone are counted, then
// each of them in turn is made to fail.  The failure must report
// "27 - out of main storage." once; the rest of the sentence is read to its
// end and dropped, so that what the sentence was to change keeps its value
// and the next sentence, on the same line or the next, runs as ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "oom_session.h"
#include "refblock.h"

namespace {

using session::Output;

const std::string PENDING = "\nFUNCTION definition pending, please finish the FUNCTION first.\n";

struct AbandonedCase {
    const char* name;
    const char* prelude;   // run first, and never failed
    const char* sentence;  // the sentence whose compilation fails
    const char* after;     // what follows it in the same input
    // What the input prints once the sentence is abandoned: what reading
    // the sentence copies out, then what the sentences after it show.
    std::string shown;
};

const AbandonedCase cases[] = {
    {"AFunctionKeepsItsValue", "MONADIC 2 MULTIPLY ; @f SET .\n", "MONADIC (1.5 2.5)[3] ADD ; @f SET .\n",
     "3 f EXECUTE .\n", "\n\n 6\n\n 6"},
    {"AVariableKeepsItsValue", "5 @x SET . 10 .\n", "(1.5 2.5)[3] 7 ADD @x SET .\n", "x .\n", "\n\n 5\n\n 5"},
    {"TheNextSentenceOnTheSameLineRuns", "5 @x SET .\n", "(1.5 2.5)[3] 7 ADD @x SET . x .\n", "",
     "\n\n 5\n\n 5"},
    {"ADefinitionWithMoreOnItsLine", "MONADIC 2 MULTIPLY ; @f SET .\n", "MONADIC 'ab' 7 ADD ; @f SET 8 . 3 f EXECUTE .\n",
     "", "\n\n 6\n\n 6"},
    {"ADefinitionOverLines", "MONADIC 2 MULTIPLY ; @f SET .\n", "MONADIC 'ab'\n7 ADD ;\n@f SET .\n",
     "3 f EXECUTE .\n", "\n\n 6\n\n 6"},
    // The full stop inside the definition ends nothing, skipped or not.
    {"AFullStopInsideADefinition", "MONADIC 2 MULTIPLY ; @f SET .\n", "MONADIC 1 . ADD ; @f SET . 3 f EXECUTE .\n",
     "", PENDING + "\n\n 6\n\n 6"},
    {"ALiteralWithMoreOnItsLine", "5 @x SET .\n", "(1 'a.b' (2 3)[2 1] 4) 7 @x SET . x .\n", "", "\n\n 5\n\n 5"},
    {"ALiteralOverLines", "5 @x SET .\n", "(1 (2\n3) 'a\nb.' 4)\n@x SET .\n", "x .\n", "\n\n 5\n\n 5"},
    // A full stop that begins no item of a vector is copied out, skipped
    // or not.
    {"AFullStopInsideALiteral", "5 @x SET .\n", "(1 . 2) @x SET . x .\n", "", ".\n\n 5\n\n 5"},
    {"AQuotedTextWithMoreOnItsLine", "5 @x SET .\n", "'it''s. (' 7 @x SET . x .\n", "", "\n\n 5\n\n 5"},
    {"AQuotedTextOverLines", "5 @x SET .\n", "'ab\ncd.' 7\n@x SET .\n", "x .\n", "\n\n 5\n\n 5"},
    {"ACommentAndNames", "5 @x SET .\n", "\"a. (comment\" zq 7 @x SET . x .\n", "", "\n\n 5\n\n 5"},
    {"AnAddressAndALabel", "5 @x SET .\n", "%here 7 @x SET . x .\n", "", "\n\n 5\n\n 5"},
};

void PrintTo(const AbandonedCase& c, std::ostream* os) { *os << c.name; }

class AbandonedSentence : public session::Session, public ::testing::WithParamInterface<AbandonedCase> {
protected:
    void TearDown() override { allocation_hook.fail_at = 0; }

    // The allocations that compiling the sentence alone makes after the
    // prelude.
    static int64_t compile_allocations(const AbandonedCase& c) {
        fresh();
        run(c.prelude);
        streams::Reading input(c.sentence);
        int64_t before = allocation_hook.allocation_count;
        ::testing::internal::CaptureStdout();  // what reading it copies out
        int64_t count = fill(instructions, symbols, &quads, input.file(), nullptr, 0);
        ::testing::internal::GetCapturedStdout();
        int64_t made = allocation_hook.allocation_count - before;
        EXPECT_GT(count, 1) << c.name;
        cleanup(instructions);
        return made;
    }
};

TEST_P(AbandonedSentence, RunsNothingOfItselfAndTheNextSentenceRuns) {
    const AbandonedCase& c = GetParam();
    int64_t count = compile_allocations(c);
    ASSERT_GT(count, 0) << c.name;
    RecordProperty("allocations", std::to_string(count));
    fresh();
    int64_t blocks = live_blocks();
    for (int64_t n = 1; n <= count; ++n) {
        fresh();
        run(c.prelude);
        allocation_hook.fail_at = n;
        Output failed = run(std::string(c.sentence) + c.after);
        std::string what = std::string(c.name) + ": allocation " + std::to_string(n) + " of " + std::to_string(count);
        EXPECT_EQ(failed.err, "\n27 - out of main storage.\n") << what;
        EXPECT_EQ(failed.out, c.shown) << what;
        expect_recovered(failed, what, blocks);
    }
}

INSTANTIATE_TEST_SUITE_P(Sentences, AbandonedSentence, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<AbandonedCase>& info) { return info.param.name; });

// The file instructions stop at a compilation that storage abandons: the
// rest of its sentence is read in the file, and the interpreter goes on
// with the next sentence of standard input, once.
class AbandonedInAFile : public session::Session {
protected:
    void SetUp() override { directory.enter("abandoned"); }
    void TearDown() override {
        allocation_hook.fail_at = 0;
        directory.leave();
    }

    static void write_file(const char* name, const std::string& text) {
        FILE* f = std::fopen(name, "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    // Fails each allocation of the instruction's sentence in turn; after
    // it, "7 ." must run.
    void fail_each_allocation(const std::string& instruction) {
        fresh();
        int64_t before = allocation_hook.allocation_count;
        Output clean = run(instruction);
        int64_t count = allocation_hook.allocation_count - before;
        ASSERT_EQ(clean.err, "") << instruction;
        ASSERT_GT(count, 0) << instruction;
        fresh();
        int64_t blocks = live_blocks();
        for (int64_t n = 1; n <= count; ++n) {
            fresh();
            allocation_hook.fail_at = n;
            Output failed = run(instruction + "7 .\n");
            std::string what = instruction + ": allocation " + std::to_string(n) + " of " + std::to_string(count);
            EXPECT_EQ(failed.err, "\n27 - out of main storage.\n") << what;
            const std::string next = "\n\n 7\n\n 7";
            EXPECT_TRUE(failed.out.size() >= next.size() &&
                        failed.out.compare(failed.out.size() - next.size(), next.size(), next) == 0)
                << what << ":\n"
                << failed.out;
            expect_recovered(failed, what, blocks);
        }
    }

    session::OwnDirectory directory;
};

// A word longer than the name buffer's first block: its growth fails
// inside the word.
const std::string long_word(5000, 'a');

TEST_F(AbandonedInAFile, ReadGoesOnWithTheNextSentence) {
    write_file("w.txt", "5 @" + long_word + " SET .\n(1 'a.b') DISCARD .\n8 .\n");
    fail_each_allocation("'w.txt' READ .\n");
}

TEST_F(AbandonedInAFile, LoadGoesOnWithTheNextSentence) {
    write_file("w.txt", "MONADIC 2 MULTIPLY ; @f SET .\n5 @" + long_word + " SET .\n8 .\n");
    fail_each_allocation("'w.txt' LOAD .\n");
}

}  // namespace
