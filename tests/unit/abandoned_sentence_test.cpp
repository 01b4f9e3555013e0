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

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "oom_session.h"
#include "refblock.h"

namespace {

using session::Output;
using session::StandardInputFrom;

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

// ---------------------------------------------------------------------------
// A sentence discarded before its first record runs leaves no trace either:
// whether an interrupt abandons its compilation (a compilation begun while
// a sentence runs looks at the interrupt before each byte it reads), or
// comes as the compilation ends and is seen before the first record.

namespace {

const std::string INTERRUPT_LINE = "\n** User interrupt. **\n";
const std::string DISCARDING = "\n-- - Discarding the bad TOS value...\n";

// The sentence the paths compile: it defines a label again, enters a
// keyword's name and a new variable, and holds a literal with a full stop
// among its items, which compiling the literal copies out.  Run, it leaves
// one value.
const std::string LITERAL = "(1 1 1 1 1 1 1 1 1 1 1 1 . 1)";
const std::string DEFINING = "1 1 %l0 @ADD @_newv " + LITERAL + " DISCARD DISCARD DISCARD DISCARD 'SENT' PRINT";
// What comes before it: three values, and the label.
const std::string PRELUDE = "1 1 1 %l0 .\n";

// Interrupts each read of a compilation in turn.
struct BoundedReads {
    explicit BoundedReads(int64_t n) { read_budget = n; }
    ~BoundedReads() { read_budget = -1; }
    // The reads made so far with a budget of n.
    static int64_t made(int64_t n) { return n - read_budget; }
};

// One way of compiling the sentence while a sentence runs.
struct DiscardPath {
    const char* name;
    const char* setup;     // run after the prelude
    const char* sentence;  // the sentence whose run compiles the file's text
    bool wipes;            // LOAD: the table and the stack are emptied first
    bool runs;             // the compiled sentence is run (ASSEMBLE runs none)
    bool from_input;       // the text is INPUT's line, not the file's
};

void PrintTo(const DiscardPath& p, std::ostream* os) { *os << p.name; }

const DiscardPath discard_paths[] = {
    {"Read", "", "'f' READ .\n", false, true, false},
    {"Load", "", "'f' LOAD .\n", true, true, false},
    {"ExecuteOfATextRead", "'f' TEXTREAD @_t SET .\n", "_t EXECUTE .\n", false, true, false},
    {"Assemble", "'f' TEXTREAD @_t SET .\n", "_t ASSEMBLE .\n", false, false, false},
    {"Input", "", "INPUT .\n", false, true, true},
};

class DiscardedUnrun : public AbandonedInAFile, public ::testing::WithParamInterface<DiscardPath> {
protected:
    void TearDown() override {
        read_budget = -1;
        allocation_hook.interrupt_at = 0;
        pending_signal = 0;
        AbandonedInAFile::TearDown();
    }

    // After an interrupt abandoned the path's sentence: the stack emptied
    // by LOAD, or else the top value discarded; and the next sentence runs.
    static void expect_discarded(const Output& o, const DiscardPath& p, const std::string& what) {
        if (p.wipes) {
            EXPECT_EQ(sp, &stack[0]) << what;
        } else {
            EXPECT_NE(o.out.find(DISCARDING), std::string::npos) << what << ":\n" << o.out.substr(0, 2000);
            EXPECT_TRUE((sp->flags & ISEMPTY) && sp->rank == 1) << what << ": the top value is discarded";
        }
        Output next = run("1 2 ADD .\n");
        EXPECT_EQ(next.err, "") << what;
        EXPECT_EQ(next.out, "\n\n 3\n\n 3") << what;
    }

    // The bytes that compiling the first sentence of text from a stream
    // takes (the scanner takes one byte per read).
    static int64_t first_sentence_bytes(const std::string& text) {
        fresh();
        streams::Reading input(text);
        ::testing::internal::CaptureStdout();
        int64_t count = fill(instructions, symbols, &quads, input.file(), nullptr, 0);
        ::testing::internal::GetCapturedStdout();
        EXPECT_GT(count, 1);
        int64_t bytes = std::ftell(input.file());
        cleanup(instructions);
        fresh();
        return bytes;
    }
};

// The compilation that the path's sentence makes is interrupted at each of
// its reads in turn.  Up to the last read of the defining sentence, that
// sentence is discarded unrun, by its compilation's abandonment or by the
// interrupt its first record meets, and nothing of it stays: the label
// holds its value, ADD is no symbol, _newv is not entered, the reading
// ends, and the top value is discarded as after any interrupt.  A literal
// of a file or a text interrupted before its full stop never copies the
// full stop out: its compilation stops there.  Past that read the sentence
// stands (and ran, but under ASSEMBLE).
TEST_P(DiscardedUnrun, ItsCompilationLeavesNoTrace) {
    const DiscardPath& p = GetParam();
    const std::string text = p.from_input ? DEFINING + "\n3 PRINT .\n" : DEFINING + " .\n'F1' PRINT .\n";
    write_file(p.from_input ? "line" : "f", text);
    const int64_t stands_after = p.from_input ? INT64_MAX : first_sentence_bytes(text);
    // The read that takes the literal's full stop.
    const int64_t dot_read = int64_t(text.find(" . ")) + 2;
    const std::string left = p.from_input ? "3 PRINT .\n" : "";

    // Uninterrupted: the reads the path makes, and what the sentence does.
    const int64_t unbounded = INT64_MAX;
    int64_t reads, defined_label;
    {
        StandardInputFrom input(p.from_input ? "line" : "/dev/null");
        run(PRELUDE + p.setup);
        BoundedReads bound(unbounded);
        Output clean = run(p.sentence);
        reads = BoundedReads::made(unbounded);
        EXPECT_EQ(clean.err, "");
        EXPECT_EQ(clean.out.find("SENT") != std::string::npos, p.runs) << clean.out;
        defined_label = label_value("%l0");
        ASSERT_NE(checksym(symbols, "_newv"), nullptr);
        if (p.from_input) {
            EXPECT_EQ(session::rest_of_standard_input(), left);
        }
    }
    ASSERT_GT(reads, dot_read);
    if (!p.from_input) {
        ASSERT_LT(stands_after, reads);
    }

    fresh();
    int64_t blocks = live_blocks();
    for (int64_t n = 1; n <= reads; ++n) {
        const std::string what = std::string(p.name) + ": interrupted at read " + std::to_string(n) + " of " +
                                 std::to_string(reads);
        fresh();
        StandardInputFrom input(p.from_input ? "line" : "/dev/null");
        run(PRELUDE + p.setup);
        std::vector<std::string> names = p.wipes ? std::vector<std::string>{} : table_names();
        int64_t label = p.wipes ? -1 : label_value("%l0");
        Output o;
        {
            BoundedReads bound(n);
            o = run(p.sentence);
        }
        EXPECT_EQ(pending_signal, 0) << what;
        EXPECT_EQ(o.err, "") << what;
        size_t at = o.out.find(INTERRUPT_LINE);
        ASSERT_NE(at, std::string::npos) << what << ":\n" << o.out;
        EXPECT_EQ(o.out.find(INTERRUPT_LINE, at + 1), std::string::npos) << what;
        // (INPUT reads the rest of its line, as the scanner would, once
        // part of it was read: that reading copies the full stop out.)
        if (n < dot_read && !p.from_input) {
            EXPECT_EQ(o.out.substr(0, at).find('.'), std::string::npos) << what << ":\n" << o.out;
        }
        if (p.from_input) {
            EXPECT_EQ(session::rest_of_standard_input(), left) << what;
        }
        const bool stood = n > stands_after;
        EXPECT_EQ(o.out.find("SENT") != std::string::npos, stood && p.runs) << what << ":\n" << o.out;
        if (stood) {
            EXPECT_EQ(label_value("%l0"), defined_label) << what;
            EXPECT_NE(checksym(symbols, "ADD"), nullptr) << what;
            EXPECT_NE(checksym(symbols, "_newv"), nullptr) << what;
        } else {
            EXPECT_EQ(o.out.find("F1"), std::string::npos) << what << ": the reading went on";
            EXPECT_EQ(table_names(), names) << what;
            EXPECT_EQ(label_value("%l0"), label) << what;
            EXPECT_EQ(checksym(symbols, "ADD"), nullptr) << what;
            EXPECT_EQ(checksym(symbols, "_newv"), nullptr) << what;
            expect_discarded(o, p, what);
        }
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << what;
        blocks = live_blocks();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DiscardedUnrun, ::testing::ValuesIn(discard_paths),
                         [](const ::testing::TestParamInfo<DiscardPath>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A sentence past the limit of the compile area is reported with 807 and
// read on to its end without being compiled.  An interrupt in that reading
// abandons it as one in its compilation does: it is reported once, nothing
// the sentence's compilation made stays (a symbol it entered, a label it
// defined), the top value is discarded, nothing of the file or the text is
// left for the scanner, and the next sentence runs.

const std::string STORAGE_FULL = "\n807 - programme storage full.\n";

std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// The sentences past the limit: the bytes up to the limit, then the
// stretch read on after it (where the interrupts come), then its end.  As
// INPUT's line, the interrupt ends the reading there, as it ends a file's:
// standard input is left from the byte after the last read on, and the
// line after it (the open literals would go on over it) is left whole.
struct PastTheLimit {
    const char* name;
    std::string to_limit;
    std::string read_on;
};

const PastTheLimit past_the_limit[] = {
    {"OpenLiterals", std::string(1025, '('), repeated("1 ", 3000)},
    {"EntersAndDefines", "@_zz DISCARD %lq " + repeated("1 ", 1100), repeated("2 ", 3000)},
};

int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST_P(DiscardedUnrun, AnInterruptWhileTheRestPastTheLimitIsRead) {
    const DiscardPath& p = GetParam();
    int64_t blocks = -1;
    for (const PastTheLimit& c : past_the_limit) {
        const std::string sentence = c.to_limit + c.read_on + ".";
        const std::string text = p.from_input ? sentence + "\n3 PRINT .\n" : sentence + "\n'F1' PRINT .\n";
        write_file(p.from_input ? "line" : "f", text);
        const int64_t from = int64_t(c.to_limit.size());
        const int64_t last = int64_t(sentence.size()) - 1;
        // The interrupt comes at the read after the budget's last.
        for (int64_t n : {from + 1, from + 1001, last - 1, last}) {
            const std::string what = std::string(p.name) + ", " + c.name + ": interrupted after read " +
                                     std::to_string(n) + " of " + std::to_string(sentence.size());
            fresh();
            if (blocks < 0) blocks = live_blocks();
            StandardInputFrom input(p.from_input ? "line" : "/dev/null");
            run(PRELUDE + p.setup);
            std::vector<std::string> names = p.wipes ? std::vector<std::string>{} : table_names();
            Output o;
            {
                BoundedReads bound(n);
                o = run(p.sentence);
            }
            EXPECT_EQ(pending_signal, 0) << what;
            EXPECT_EQ(occurrences(o.err, STORAGE_FULL), 1) << what << ":\n" << o.err;
            EXPECT_EQ(occurrences(o.out, INTERRUPT_LINE), 1) << what << ":\n" << o.out.substr(0, 2000);
            EXPECT_EQ(o.out.find("F1"), std::string::npos) << what << ": the reading went on";
            if (p.from_input) {
                EXPECT_EQ(session::rest_of_standard_input(), text.substr(size_t(n))) << what;
            }
            EXPECT_EQ(table_names(), names) << what;
            EXPECT_EQ(checksym(symbols, "_zz"), nullptr) << what;
            EXPECT_EQ(checksym(symbols, "%lq"), nullptr) << what;
            expect_discarded(o, p, what);
            fresh();
            EXPECT_EQ(live_blocks(), blocks) << what;
        }
    }
}

// The prompt's own reading does not look at the interrupt: the sentence
// compiles to its end (its literal's full stop copied out), and the
// interrupt noted at any allocation of its compilation is met by its first
// record, which discards it: nothing of it stays.
class DiscardedAtThePrompt : public Traced {
protected:
    void TearDown() override {
        read_budget = -1;
        allocation_hook.interrupt_at = 0;
        pending_signal = 0;
    }
};

TEST_F(DiscardedAtThePrompt, TheCompilationGoesOnAndLeavesNoTrace) {
    const std::string sentence = DEFINING + " .\n";
    int64_t count = compile_allocations(PRELUDE, sentence);
    ASSERT_GT(count, 0);
    {
        // Nor does the prompt's reading count reads against the bound.
        fresh();
        BoundedReads bound(1);
        Output o = run(PRELUDE + sentence);
        EXPECT_EQ(BoundedReads::made(1), 0);
        EXPECT_NE(o.out.find("SENT"), std::string::npos) << o.out;
    }
    fresh();
    int64_t blocks = live_blocks();
    for (int64_t k = 1; k <= count; ++k) {
        const std::string what = "interrupted at allocation " + std::to_string(k) + " of " + std::to_string(count);
        fresh();
        run(PRELUDE);
        std::vector<std::string> names = table_names();
        int64_t label = label_value("%l0");
        allocation_hook.interrupt_at = k;
        Output o = run(sentence);
        EXPECT_EQ(allocation_hook.interrupt_at, 0) << what << " never came";
        allocation_hook.interrupt_at = 0;
        EXPECT_EQ(o.err, "") << what;
        size_t at = o.out.find(INTERRUPT_LINE);
        ASSERT_NE(at, std::string::npos) << what << ":\n" << o.out;
        EXPECT_EQ(o.out.find('.'), 0u) << what << ": the compilation went on:\n" << o.out;
        EXPECT_EQ(o.out.find("SENT"), std::string::npos) << what;
        EXPECT_NE(o.out.find(DISCARDING), std::string::npos) << what;
        EXPECT_EQ(table_names(), names) << what;
        EXPECT_EQ(label_value("%l0"), label) << what;
        EXPECT_EQ(checksym(symbols, "ADD"), nullptr) << what;
        Output next = run("1 2 ADD .\n");
        EXPECT_EQ(next.out, "\n\n 3\n\n 3") << what;
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << what;
        blocks = live_blocks();
    }
}

// ---------------------------------------------------------------------------
// READ and LOAD of a stream that never ends, or of a file of blanks, stop
// at an interrupt as a long operation does: the compilation of the stream
// is abandoned with the message, the file closed, the top value discarded,
// and the next sentence runs.  What is bounded is the work: the bytes the
// interpreter's thread reads after the interrupt.

// The bytes thread tid has read so far (its read calls), or -1 when the
// count cannot be had.
int64_t bytes_read_by(pid_t tid) {
    std::ifstream io("/proc/self/task/" + std::to_string(tid) + "/io");
    std::string key;
    int64_t value;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// What the descriptor fd of this process names ("" when it is closed).
std::string named_by(int fd) {
    char target[4096];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// A descriptor of this process that names target, or -1.
int descriptor_of(const std::string& target) {
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    int found = -1;
    for (dirent* e = readdir(d); e && found < 0; e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        int fd = std::atoi(e->d_name);
        if (fd != dirfd(d) && named_by(fd) == target) found = fd;
    }
    closedir(d);
    return found;
}

// After the interrupt, at most this much more is read (some buffers of
// the stream)...
constexpr int64_t STOP_BYTES = int64_t(1) << 20;
// ... and a reading that has run on this far past it never stops: the
// stream is made to end there, so that the test ends, and it fails.
constexpr int64_t RUN_ON_BYTES = int64_t(64) << 20;

class EndlessRead : public Traced {
protected:
    void SetUp() override {
        Traced::SetUp();
        directory.enter("endless");
    }
    void TearDown() override {
        read_budget = -1;
        constraindirectories = 1;
        directory.leave();
    }

    // What the sentence printed, and the bytes the interpreter's thread
    // read after the interrupt.
    struct Stopped {
        Output output;
        int64_t bytes_after = -1;
    };

    // Runs sentence and then "'next' PRINT .", the interrupt sent from a
    // thread of its own once the interpreter has the file open that names
    // target.
    static Stopped interrupted_when_open(const std::string& sentence, const std::string& target) {
        const pthread_t main_thread = pthread_self();
        const pid_t main_tid = pid_t(syscall(SYS_gettid));
        std::atomic<bool> finished{false};
        bool sent = false, ran_on = false;
        int64_t at_interrupt = -1, at_close = -1;
        std::thread watcher([&] {
            int fd = -1;
            while (!finished && (fd = descriptor_of(target)) < 0) usleep(100);
            if (fd < 0) return;
            // Counted from once the interrupt is on its way: what the
            // interpreter's thread reads after that is what it reads on.
            pthread_kill(main_thread, SIGINT);
            sent = true;
            at_interrupt = bytes_read_by(main_tid);
            for (;;) {
                int64_t now = bytes_read_by(main_tid);
                if (finished || named_by(fd) != target) {
                    at_close = now;
                    return;
                }
                if (now < 0 || now - at_interrupt > RUN_ON_BYTES) {
                    ran_on = true;
                    int null = open("/dev/null", O_RDONLY);
                    dup2(null, fd);
                    close(null);
                    at_close = now;
                    return;
                }
                usleep(100);
            }
        });
        Stopped s;
        s.output = run(sentence + "'next' PRINT .\n");
        finished = true;
        watcher.join();
        EXPECT_TRUE(sent) << sentence << ": the file was never open";
        EXPECT_FALSE(ran_on) << sentence << ": the reading ran on after the interrupt";
        EXPECT_GE(at_interrupt, 0) << "the bytes read cannot be counted";
        if (at_interrupt >= 0 && at_close >= 0) s.bytes_after = at_close - at_interrupt;
        EXPECT_EQ(descriptor_of(target), -1) << sentence << ": the file stays open";
        return s;
    }

    // The sentence, with a value for the interrupt to discard beneath,
    // stopped: the message once, nothing of the stream's text run, the
    // next sentence run, no block kept.
    static void expect_stopped(const Output& o, const std::string& what, bool wipes) {
        EXPECT_EQ(o.err, "") << what;
        size_t at = o.out.find(INTERRUPT_LINE);
        ASSERT_NE(at, std::string::npos) << what << ":\n" << o.out;
        EXPECT_EQ(o.out.find(INTERRUPT_LINE, at + 1), std::string::npos) << what;
        EXPECT_EQ(o.out.find("SENT"), std::string::npos) << what;
        EXPECT_EQ(o.out.find(DISCARDING) != std::string::npos, !wipes) << what << ":\n" << o.out;
        EXPECT_NE(o.out.find("\nnext\n", at), std::string::npos) << what << ": the next sentence did not run";
    }

    session::OwnDirectory directory;
    session::InterruptsNoted interrupts;  // the handler of a running sentence
};

// The zero device, through a link to it (so -u): its bytes are NUL bytes,
// which the scanner skips, without end.
TEST_F(EndlessRead, TheZeroDeviceStopsAtAnInterrupt) {
    ASSERT_EQ(symlink("/dev/zero", "zero"), 0);
    constraindirectories = 0;
    for (const char* instruction : {"READ", "LOAD"}) {
        std::string sentence = std::string("'zero' ") + instruction + " .\n";
        int64_t blocks = live_blocks();
        run("42 .\n");
        Stopped s = interrupted_when_open(sentence, "/dev/zero");
        expect_stopped(s.output, sentence, std::string(instruction) == "LOAD");
        EXPECT_GE(s.bytes_after, 0) << sentence;
        EXPECT_LE(s.bytes_after, STOP_BYTES) << sentence;
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << sentence;
    }
}

// A sparse file far larger than anything read in a test, all NUL bytes
// (which the scanner skips) and then a sentence, is read in blocks, with no
// read counted: the interrupt stops the reading at the next block.
TEST_F(EndlessRead, ASparseFileReadInBlocksStopsAtAnInterrupt) {
    constexpr off_t HOLE = off_t(1) << 36;
    {
        int fd = open("sparse", O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        const std::string sentence = "'SENT' PRINT .\n";
        ASSERT_EQ(pwrite(fd, sentence.data(), sentence.size(), HOLE), ssize_t(sentence.size()))
            << "the file system takes no file of " << HOLE << " bytes";
        close(fd);
    }
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    const std::string target = std::string(here) + "/sparse";
    for (const char* instruction : {"READ", "LOAD"}) {
        std::string sentence = std::string("'sparse' ") + instruction + " .\n";
        int64_t blocks = live_blocks();
        run("42 .\n");
        Stopped s = interrupted_when_open(sentence, target);
        expect_stopped(s.output, sentence, std::string(instruction) == "LOAD");
        EXPECT_GE(s.bytes_after, 0) << sentence;
        EXPECT_LE(s.bytes_after, STOP_BYTES) << sentence;
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << sentence;
    }
}

// A file of blanks followed by a sentence: interrupted at a counted read
// of its compilation, the reading stops there; it does not read the file
// to its end and then discard the sentence.
TEST_F(EndlessRead, AFileOfBlanksStopsAtTheInterrupt) {
    constexpr size_t BLANKS = size_t(4) << 20;
    {
        std::string text = std::string(BLANKS, ' ') + "'SENT' PRINT .\n";
        FILE* f = std::fopen("blanks", "w");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
    }
    const pid_t self = pid_t(syscall(SYS_gettid));
    for (const char* instruction : {"READ", "LOAD"}) {
        std::string sentence = std::string("'blanks' ") + instruction + " .\n";
        int64_t blocks = live_blocks();
        run("42 .\n");
        int64_t before = bytes_read_by(self);
        ASSERT_GE(before, 0) << "the bytes read cannot be counted";
        Output o;
        {
            BoundedReads bound(1000);
            o = run(sentence + "'next' PRINT .\n");
        }
        int64_t read = bytes_read_by(self) - before;
        expect_stopped(o, sentence, std::string(instruction) == "LOAD");
        EXPECT_LT(read, int64_t(BLANKS) / 4) << sentence << ": the file was read on";
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << sentence;
    }
}

// A file's sentence that storage abandons is read on to its end without
// being compiled; an interrupt in that reading ends it, and the file's.
// Each allocation of the READ sentence fails in turn, with an interrupt
// noted at a counted read: whenever the interrupt is reported, the file
// was not read on to the end of its blanks.
TEST_F(EndlessRead, ReadingOnAfterStorageStopsAtAnInterrupt) {
    constexpr size_t BLANKS = size_t(1) << 20;
    constexpr int64_t READS = 50000;
    {
        std::string text = "5 @" + long_word + " SET" + std::string(BLANKS, ' ') + ". 'SENT' PRINT .\n";
        FILE* f = std::fopen("w", "w");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
    }
    const std::string sentence = "'w' READ .\n";
    int64_t count;
    {
        fresh();
        BoundedReads bound(READS);
        int64_t before = allocation_hook.allocation_count;
        Output o = run(sentence);
        count = allocation_hook.allocation_count - before;
        ASSERT_NE(o.out.find(INTERRUPT_LINE), std::string::npos) << o.out;
    }
    const pid_t self = pid_t(syscall(SYS_gettid));
    int64_t blocks = live_blocks();
    int64_t stopped = 0;
    for (int64_t k = 1; k <= count; ++k) {
        const std::string what = "allocation " + std::to_string(k) + " of " + std::to_string(count);
        fresh();
        run("42 .\n");
        int64_t before = bytes_read_by(self);
        ASSERT_GE(before, 0) << "the bytes read cannot be counted";
        Output o;
        {
            BoundedReads bound(READS);
            allocation_hook.fail_at = k;
            o = run(sentence + "'next' PRINT .\n");
            allocation_hook.fail_at = 0;
        }
        int64_t read = bytes_read_by(self) - before;
        EXPECT_EQ(o.out.find("SENT"), std::string::npos) << what;
        if (o.err.find("\n27 - out of main storage.\n") != std::string::npos &&
            o.out.find(INTERRUPT_LINE) != std::string::npos) {
            ++stopped;
            EXPECT_LT(read, int64_t(BLANKS) / 2) << what << ": the file was read on";
            EXPECT_NE(o.out.find("\nnext\n"), std::string::npos) << what;
        }
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << what;
        blocks = live_blocks();
    }
    EXPECT_GT(stopped, 0) << "no failure came before the interrupt";
}

// A FIFO fed without end, past the limit of the compile area: the rest of
// the sentence is read on, and an interrupt at a counted read stops it.
// Nothing of the FIFO's bytes is left for the scanner: a stray number would
// stand on the next sentence's stack, a stray name's letter would join the
// next sentence's first token.
TEST_F(EndlessRead, AFifoPastTheLimitStopsAtAnInterrupt) {
    struct Feed {
        const char* name;
        std::string first;  // written once
        std::string again;  // then written without end
    };
    const Feed feeds[] = {
        {"OpenLiterals", "", "("},
        {"Numbers", "@_zz DISCARD %lq " + repeated("1 ", 1100), "1 "},
        {"Names", "@_zz DISCARD %lq " + repeated("1 ", 1100), "D"},
    };
    ASSERT_EQ(mkfifo("p", 0600), 0);
    for (const Feed& feed : feeds) {
        int64_t blocks = live_blocks();
        run("42 .\n");
        std::atomic<bool> wrote_first{false};
        std::thread writer([&] {
            // The reader's close ends the writing: the write fails with
            // EPIPE, the signal held off in this thread.
            sigset_t pipe_signal;
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            int fd = open("p", O_WRONLY);
            if (fd < 0) return;
            std::string first = feed.first, again = repeated(feed.again, 4096);
            wrote_first = write(fd, first.data(), first.size()) == ssize_t(first.size());
            while (write(fd, again.data(), again.size()) > 0) {
            }
            close(fd);
        });
        Output o;
        {
            BoundedReads bound(int64_t(feed.first.size()) + 20000);
            o = run("'p' READ .\n'next' PRINT .\n");
        }
        // A writer still waiting for a reader is let go.
        int release = open("p", O_RDONLY | O_NONBLOCK);
        if (release >= 0) close(release);
        writer.join();
        const std::string what = feed.name;
        EXPECT_TRUE(wrote_first) << what;
        EXPECT_EQ(occurrences(o.err, STORAGE_FULL), 1) << what << ":\n" << o.err;
        EXPECT_EQ(occurrences(o.out, INTERRUPT_LINE), 1) << what << ":\n" << o.out.substr(0, 2000);
        EXPECT_NE(o.out.find(DISCARDING), std::string::npos) << what;
        EXPECT_NE(o.out.find("\nnext\n"), std::string::npos) << what << ": the next sentence did not run";
        EXPECT_EQ(checksym(symbols, "_zz"), nullptr) << what;
        EXPECT_EQ(checksym(symbols, "%lq"), nullptr) << what;
        // Only the value the interrupt made empty.
        EXPECT_EQ(sp - &stack[0], 1) << what;
        EXPECT_TRUE((sp->flags & ISEMPTY) && sp->rank == 1) << what;
        Output next = run("1 2 ADD .\n");
        EXPECT_EQ(next.err, "") << what;
        EXPECT_EQ(next.out, "\n\n 3\n\n 3") << what;
        fresh();
        EXPECT_EQ(live_blocks(), blocks) << what;
    }
}

}  // namespace

namespace {

// INPUT's line through a pipe, fed without end past the limit of its
// compile area: the rest of the sentence is read on (its literals stay
// open over every later line), and an interrupt at a counted read ends
// that reading there, as it ends a FIFO's: reported once, the sentence
// abandoned, and the prompt's next sentence runs.  A reading that runs on
// takes the whole of what the writer is let write, and fails.
TEST_F(EndlessRead, InputsEndlessLineThroughAPipeStopsAtAnInterrupt) {
    const std::string first = std::string(1025, '(');
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int64_t blocks = live_blocks();
    run("11 22 33 .\n");
    std::atomic<bool> wrote_first{false}, ran_on{false};
    std::thread writer([&] {
        // The reader's close ends the writing: the write fails with EPIPE,
        // the signal held off in this thread.
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        std::string again = repeated("2 ", 2048);
        wrote_first = write(ends[1], first.data(), first.size()) == ssize_t(first.size());
        int64_t written = 0;
        while (written < RUN_ON_BYTES) {
            ssize_t n = write(ends[1], again.data(), again.size());
            if (n <= 0) break;
            written += n;
        }
        ran_on = written >= RUN_ON_BYTES;
        close(ends[1]);
    });
    Output o;
    {
        StandardInputFrom input(ends[0]);
        BoundedReads bound(int64_t(first.size()) + 20000);
        o = run("INPUT .\n'next' PRINT .\n");
        EXPECT_EQ(read_budget, 0) << "the interrupt never came";
    }
    writer.join();
    EXPECT_TRUE(wrote_first);
    EXPECT_FALSE(ran_on) << "INPUT read on after the interrupt";
    EXPECT_EQ(occurrences(o.err, STORAGE_FULL), 1) << o.err;
    EXPECT_EQ(occurrences(o.out, INTERRUPT_LINE), 1) << o.out.substr(0, 2000);
    EXPECT_NE(o.out.find(DISCARDING), std::string::npos) << o.out.substr(0, 2000);
    EXPECT_NE(o.out.find("\nnext\n"), std::string::npos) << "the next sentence did not run:\n" << o.out.substr(0, 2000);
    // The two values beneath, and the one the interrupt made empty.
    EXPECT_EQ(sp - &stack[0], 3);
    EXPECT_TRUE((sp->flags & ISEMPTY) && sp->rank == 1);
    Output next = run("DISCARD ADD .\n");
    EXPECT_EQ(next.err, "");
    EXPECT_EQ(next.out, "\n\n 33\n\n 33");
    fresh();
    EXPECT_EQ(live_blocks(), blocks);
}

}  // namespace
