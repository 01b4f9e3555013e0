// A sentence whose compilation storage abandons runs nothing of itself and
// leaves no trace: for each sentence the allocations of its compilation
// alone are counted, then each of them in turn is made to fail.  The
// failure must report "27 - out of main storage." once; the rest of the
// sentence is read to its end and dropped, so that what the sentence was to
// change keeps its value (a variable, a FUNCTION, a label that compiling it
// defined again), the symbols its compilation entered go again, no value
// is taken for bad, and the next sentence, on the same line or the next,
// runs as ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "oom_session.h"
#include "refblock.h"

namespace {

using session::Output;

const std::string PENDING = "\nFUNCTION definition pending, please finish the FUNCTION first.\n";

// What every case starts from, before its own prelude: a variable, a
// FUNCTION, a FUNCTION that jumps to a label the sentences define again
// (5 _g EXECUTE gives 5: the label skips the ADD), and a value on top.
const std::string COMMON =
    "5 @x SET . MONADIC 2 MULTIPLY ; @f SET . MONADIC @%done JUMP 100 ADD %done ; @_g SET . 42 .\n";

// The names of the symbol table, in bucket and chain order.
std::vector<std::string> table_names() {
    std::vector<std::string> names;
    for (const SymbolEntry& bucket : symbols->bucket)
        for (const SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) names.push_back(e->name);
    return names;
}

// The integer a label holds; -1 when it holds no integer.
int64_t label_value(const char* name) {
    const SymbolEntry* e = checksym(symbols, name);
    if (!e || e->value->flags != (ISSCALAR | HASINTEGER) || !e->value->data_pointer) return -1;
    return e->value->data_pointer->payload.integer;
}

class Traced : public session::Session {
protected:
    // The allocations that compiling the first sentence of bytes alone,
    // from a stream, makes after the prelude.
    static int64_t compile_allocations(const std::string& prelude, const std::string& bytes) {
        fresh();
        run(prelude);
        streams::Reading input(bytes);
        int64_t before = allocation_hook.allocation_count;
        ::testing::internal::CaptureStdout();  // what reading it copies out
        int64_t count = fill(instructions, symbols, &quads, input.file(), nullptr, 0);
        ::testing::internal::GetCapturedStdout();
        int64_t made = allocation_hook.allocation_count - before;
        EXPECT_GT(count, 1) << bytes;
        cleanup(instructions);
        return made;
    }

    // After a failure in a compilation, what says its sentence left no
    // trace: the symbols are those of before, the label holds its value, no
    // value is taken for bad (an error at the top level discards nothing),
    // and the variable, the FUNCTION and the label work as before.
    static void expect_no_trace(const std::vector<std::string>& names, int64_t label, const std::string& what) {
        EXPECT_EQ(A_Problem, 0) << what << ": no value is bad";
        EXPECT_EQ(table_names(), names) << what;
        EXPECT_EQ(label_value("%done"), label) << what;
        ptrdiff_t depth = sp - &stack[0];
        ASSERT_GT(depth, 0) << what;
        const Value top = *sp;
        Output error = run("nosuch .\n");
        EXPECT_EQ(error.out.find("Discarding"), std::string::npos) << what << ":\n" << error.out;
        EXPECT_EQ(sp - &stack[0], depth) << what;
        EXPECT_EQ(sp->flags, top.flags) << what;
        EXPECT_EQ(sp->data_pointer, top.data_pointer) << what;
        Output kept = run("x . 3 f EXECUTE . 5 _g EXECUTE .\n");
        EXPECT_EQ(kept.err, "") << what;
        EXPECT_EQ(kept.out, "\n\n 5\n\n 6\n\n 5\n\n 5") << what;
    }
};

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
    // A label defined again holds what it held; one the sentence made, and
    // every name it entered, go again.
    {"ALabelKeepsItsValue", "", "1 %done (1.5 2.5)[3] 7 @x SET .\n", "", "\n\n 42"},
    {"ANewLabelGoes", "", "%fresh 'ab' 7 @x SET .\n", "", "\n\n 42"},
    {"ALabelInsideADefinition", "", "MONADIC %done _new 2 ; 'ab' @f SET .\n", "", "\n\n 42"},
    {"AnEnteredKeywordNameGoes", "", "@ADD (1.5 2.5)[3] .\n", "1 2 ADD .\n", "\n\n 3\n\n 3"},
    {"NamesOfEveryKind", "", "@.h @%lab @\x02raw name\x03 free @free2 _v .w (1.5 2.5)[3] .\n", "", "\n\n 42"},
};

void PrintTo(const AbandonedCase& c, std::ostream* os) { *os << c.name; }

class AbandonedSentence : public Traced, public ::testing::WithParamInterface<AbandonedCase> {
protected:
    void TearDown() override { allocation_hook.fail_at = 0; }
};

TEST_P(AbandonedSentence, RunsNothingOfItselfAndTheNextSentenceRuns) {
    const AbandonedCase& c = GetParam();
    int64_t count = compile_allocations(COMMON + c.prelude, c.sentence);
    ASSERT_GT(count, 0) << c.name;
    RecordProperty("allocations", std::to_string(count));
    fresh();
    int64_t blocks = live_blocks();
    for (int64_t n = 1; n <= count; ++n) {
        fresh();
        run(COMMON + c.prelude);
        std::vector<std::string> names = table_names();
        int64_t label = label_value("%done");
        allocation_hook.fail_at = n;
        Output failed = run(std::string(c.sentence) + c.after);
        std::string what = std::string(c.name) + ": allocation " + std::to_string(n) + " of " + std::to_string(count);
        EXPECT_EQ(failed.err, "\n27 - out of main storage.\n") << what;
        EXPECT_EQ(failed.out, c.shown) << what;
        EXPECT_EQ(allocation_hook.fail_at, 0) << what << " never came";
        allocation_hook.fail_at = 0;
        expect_no_trace(names, label, what);
        expect_recovered(failed, what, blocks);
    }
}

INSTANTIATE_TEST_SUITE_P(Sentences, AbandonedSentence, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<AbandonedCase>& info) { return info.param.name; });

// A text compiled while a sentence runs: each allocation of running the
// sentence is made to fail in turn.  Those of a compilation (the
// sentence's own, then the text's) leave no trace, and the sentence that
// runs the text goes on; those of a run abandon the sentence as ever.
// Exactly as many failures must come in a compilation as the two
// compilations make allocations.
class AbandonedNested : public Traced, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override { allocation_hook.fail_at = 0; }
};

// It leaves the stack as it found it: showing the top makes nothing.
const std::string NESTED_TEXT = "1 %done @ADD @_newer %fresh (1.5 2.5)[3] DISCARD 7 @x SET .";

TEST_P(AbandonedNested, ACompilationLeavesNoTrace) {
    const std::string prelude = COMMON + "'" + NESTED_TEXT + "' @_t SET .\n";
    const std::string sentence = std::string("_t ") + GetParam() + " .\n";
    int64_t compilations = compile_allocations(prelude, sentence) + compile_allocations(prelude, NESTED_TEXT);
    fresh();
    run(prelude);
    int64_t before = allocation_hook.allocation_count;
    Output clean = run(sentence);
    int64_t count = allocation_hook.allocation_count - before;
    ASSERT_EQ(clean.err, "");
    ASSERT_GT(count, compilations);
    fresh();
    int64_t blocks = live_blocks();
    int64_t compiled = 0;
    for (int64_t n = 1; n <= count; ++n) {
        fresh();
        run(prelude);
        std::vector<std::string> names = table_names();
        int64_t label = label_value("%done");
        allocation_hook.fail_at = n;
        Output failed = run(sentence);
        std::string what = sentence + ": allocation " + std::to_string(n) + " of " + std::to_string(count);
        EXPECT_EQ(failed.err, "\n27 - out of main storage.\n") << what;
        EXPECT_EQ(allocation_hook.fail_at, 0) << what << " never came";
        allocation_hook.fail_at = 0;
        if (failed.out.find("Exception processing") == std::string::npos) {
            ++compiled;
            expect_no_trace(names, label, what);
        }
        expect_recovered(failed, what, blocks);
    }
    EXPECT_EQ(compiled, compilations);
}

INSTANTIATE_TEST_SUITE_P(Texts, AbandonedNested, ::testing::Values("EXECUTE", "ASSEMBLE"));

// The file instructions stop at a compilation that storage abandons: the
// rest of its sentence is read in the file, and the interpreter goes on
// with the next sentence of standard input, once.  A failure that comes in
// a compilation takes no value for bad.
class AbandonedInAFile : public Traced {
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
        int64_t compiled = 0;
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
            if (failed.out.find("Exception processing") == std::string::npos) {
                ++compiled;
                EXPECT_EQ(A_Problem, 0) << what << ": no value is bad";
            }
            expect_recovered(failed, what, blocks);
        }
        EXPECT_GT(compiled, 0) << instruction;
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
