// Interrupts during long operations on nested values: an interrupt signal
// sent to the interpreter while a sentence works on a value of very many
// items (or of very many paths, its items sharing blocks at every level)
// stops the operation soon, reports the interrupt, abandons the sentence,
// and the session goes on with the value whole and no block lost.  The
// loops over flat cells stop at their next look, with every record agreeing
// with its cells.  An interrupt belongs to the sentence it came in: one
// while an open, a read, SLEEP, INPUT or QUOTEDIN waits abandons that
// sentence, and none is left for the next one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "oom_session.h"
#include "record_check.h"
#include "refblock.h"
#include "symtab.h"

namespace {

using session::Output;
using Clock = std::chrono::steady_clock;

// When the interrupt comes after the sentence has started, and how long
// the sentence may then take in all.
constexpr std::chrono::milliseconds INTERRUPT_DELAY{100};
constexpr std::chrono::seconds SENTENCE_BOUND{5};

// The interrupt line, as the reporter prints it.
const std::string INTERRUPT_LINE = "\n** User interrupt. **\n";

// Sends SIGINT to the thread that made it, once, after a delay, from a
// thread of its own; made undone (nothing sent) when destroyed earlier.
class InterruptAfter {
public:
    explicit InterruptAfter(std::chrono::milliseconds delay)
        : target_(pthread_self()), thread_([this, delay] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!wake_.wait_for(lock, delay, [this] { return cancelled_; })) pthread_kill(target_, SIGINT);
          }) {}
    InterruptAfter(const InterruptAfter&) = delete;
    InterruptAfter& operator=(const InterruptAfter&) = delete;
    ~InterruptAfter() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    pthread_t target_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    std::thread thread_;
};

class Interrupts : public session::Session {
protected:
    void SetUp() override {
        session::Session::SetUp();
        directory.enter("interrupt");
        // The handler a running sentence has: it notes the signal.
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = signalexception;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &previous);
    }
    void TearDown() override {
        sigaction(SIGINT, &previous, nullptr);
        pending_signal = 0;
        directory.leave();
    }

    // Runs text with an interrupt sent INTERRUPT_DELAY into it; the run
    // must end within SENTENCE_BOUND.
    static Output interrupted(const std::string& text) {
        Clock::time_point began = Clock::now();
        Output o;
        {
            InterruptAfter interrupt(INTERRUPT_DELAY);
            o = run(text);
        }
        EXPECT_LT(Clock::now() - began, SENTENCE_BOUND) << text;
        return o;
    }

    // The allocations the compilation of sentence makes.
    static int64_t compile_allocations(const std::string& sentence) {
        streams::Reading input(sentence);
        int64_t before = allocation_hook.allocation_count;
        int64_t count = fill(instructions, symbols, &quads, input.file(), nullptr, 0);
        int64_t made = allocation_hook.allocation_count - before;
        EXPECT_GT(count, 0) << sentence;
        cleanup(instructions);
        return made;
    }

    // Runs sentence with an interrupt noted at the first allocation its run
    // makes, which is the walk's own (the records before it push a value
    // held by a symbol, which makes nothing): what comes to the walk
    // whatever its speed.  Then runs check, with no interrupt to come.
    static Output interrupted_in_walk(const std::string& sentence, const std::string& check) {
        allocation_hook.interrupt_at = compile_allocations(sentence) + 1;
        Clock::time_point began = Clock::now();
        Output o = run(sentence);
        EXPECT_LT(Clock::now() - began, SENTENCE_BOUND) << sentence;
        bool delivered = allocation_hook.interrupt_at == 0;
        allocation_hook.interrupt_at = 0;
        EXPECT_TRUE(delivered) << sentence << " made no allocation";
        Output after = run(check);
        o.out += after.out;
        o.err += after.err;
        return o;
    }

    // Gives back what the stack holds.
    static void clear_stack() {
        while (sp > &stack[0]) freestruct(*sp--);
        reset_stack();
    }

    // Runs each sentence interrupted, then shown (sentences of the value's
    // shape, and what they show); each reports the interrupt once and no
    // message, shows the value as before, leaves intact_value true and
    // gives back every block.
    template <class Intact>
    void interrupt_each(const std::vector<std::string>& sentences, const std::string& check, const std::string& shown,
                        Intact intact_value, bool in_walk = false) {
        ASSERT_TRUE(intact_value());
        int64_t blocks = live_blocks();
        for (const std::string& sentence : sentences) {
            Output o = in_walk ? interrupted_in_walk(sentence + "\n", check) : interrupted(sentence + "\n" + check);
            EXPECT_EQ(o.err, "") << sentence;
            size_t at = o.out.find(INTERRUPT_LINE);
            EXPECT_NE(at, std::string::npos) << sentence << " was not interrupted";
            if (at != std::string::npos) {
                EXPECT_EQ(o.out.find(INTERRUPT_LINE, at + 1), std::string::npos) << sentence;
            }
            // The sentences after it run as ever.
            ASSERT_GE(o.out.size(), shown.size()) << sentence;
            EXPECT_EQ(o.out.substr(o.out.size() - shown.size()), shown) << sentence;
            EXPECT_TRUE(intact_value()) << "after " << sentence;
            clear_stack();
            A_Problem = 0;
            PrintOut = 0;
            EXPECT_EQ(live_blocks(), blocks) << "after " << sentence;
        }
    }

    static const Value& v() { return *checksym(symbols, "v")->value; }

    // What one sentence run with an interrupt noted at the n-th allocation
    // of its run (and, when fail is not 0, the fail-th allocation failing)
    // left: its output, the allocations the run made, and the element
    // operations it counted.
    struct Noted {
        Output output;
        int64_t made = 0;
        double operations = 0;
    };
    static Noted interrupted_at(const std::string& sentence, int64_t n, int64_t fail = 0) {
        int64_t compiled = compile_allocations(sentence);
        allocation_hook.interrupt_at = compiled + n;
        allocation_hook.fail_at = fail ? compiled + fail : 0;
        int64_t before = allocation_hook.allocation_count;
        Noted noted;
        streams::Reading input(sentence);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        run_sentence(fill(instructions, symbols, &quads, input.file(), nullptr, 0));
        std::fflush(stdout);
        noted.output.out = ::testing::internal::GetCapturedStdout();
        noted.output.err = ::testing::internal::GetCapturedStderr();
        noted.operations = operations;
        noted.made = allocation_hook.allocation_count - before - compiled;
        EXPECT_EQ(allocation_hook.interrupt_at, 0) << sentence << " made fewer allocations";
        EXPECT_EQ(allocation_hook.fail_at, 0) << sentence << " made fewer allocations";
        allocation_hook.interrupt_at = 0;
        allocation_hook.fail_at = 0;
        return noted;
    }

    // Whether every value of the session agrees with its cells; tells which
    // does not.
    static void expect_records_agree(const std::string& after) {
        std::string why;
        EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << "after " << after << ": " << why;
    }

    session::OwnDirectory directory;
    struct sigaction previous;
};

// Every nested item of value holds the items (2 3) of one block.
bool items_shared(const Value& value, uint32_t count) {
    if (value.rank != 1 || value.elements != count || value.depth != 2 || !value.data_pointer) return false;
    const Cell& first = value.data_pointer[0];
    if (first.cell_type != CELL_NESTED) return false;
    const Value& item = *first.payload.nested;
    if (item.elements != 2 || !item.data_pointer || item.data_pointer[0].payload.integer != 1 ||
        item.data_pointer[1].payload.integer != 2)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const Cell& c = value.data_pointer[i];
        if (c.cell_type != CELL_NESTED || c.payload.nested->data_pointer != item.data_pointer ||
            c.payload.nested->elements != 2)
            return false;
    }
    return true;
}

// value is levels deep: at each level two items that share one data block,
// down to the vector 1 1.
bool paths_shared(const Value* value, uint32_t levels) {
    for (uint32_t level = levels; level > 1; --level) {
        if (value->rank != 1 || value->elements != 2 || value->depth != level || !value->data_pointer) return false;
        const Cell* c = value->data_pointer;
        if (c[0].cell_type != CELL_NESTED || c[1].cell_type != CELL_NESTED ||
            c[0].payload.nested->data_pointer != c[1].payload.nested->data_pointer)
            return false;
        value = c[0].payload.nested;
    }
    return value->rank == 1 && value->elements == 2 && value->depth == 1 && value->data_pointer &&
           value->data_pointer[0].payload.integer == 1 && value->data_pointer[1].payload.integer == 1;
}

// The operations that walk every item of a value, each ended by a sentence.
const std::vector<std::string> WALKS = {
    "v v MATCH .",         "v v EXACTMATCH .",   "v ENLIST .",     "v 1 ADD .",          "v NEGATIVE .",
    "v DUPLICATE ADD .",   "v SUM .",            "v MONADIC ; EACH .", "v '' WRITE .",   "v 'k' SAVE .",
    "v f RESULT .",
};

// The conversions, which convert every item on the stack: on the value of
// very many paths (told the interrupt by a signal) no walk of theirs could
// finish.  Their copy of a long block of cells is told it at the start, as
// the flat loops are.
const std::vector<std::string> CONVERSIONS = {"v ENASCII .", "v ENCAPSULATE .", "v DECAPSULATE ."};

// Enough items that each walk runs well beyond the interrupt's delay (a
// second and more), few enough that a fresh block of as many cells is
// made and given back well within the bound, also under the sanitizers.
// Without the interrupt the walks would end, and the interrupt still
// pending would abandon the next sentence in place of theirs.
constexpr uint32_t SHARED_ITEMS = 3000000;

TEST_F(Interrupts, ManyItemsSharingOne) {
    run("MONADIC ; @f SET .\n(1 2) ENCLOSE (3000000) RESHAPE @v SET .\n");
    // Some of these walks end within a tenth of a second, before a timed
    // signal would come: the interrupt is noted at their first allocation,
    // so that it always comes while they run and stops them within the
    // bound.  (That each walk looks at the interrupt at all is shown on the
    // value of very many paths, which they would never finish.)  MATCH and
    // EXACTMATCH make nothing, and are left to that value.
    // The display and the listing run for many seconds and make nothing
    // at first: a timed signal comes to them.
    std::vector<std::string> quick, slow;
    for (auto w = WALKS.begin() + 2; w != WALKS.end(); ++w)
        (w->find("WRITE") != std::string::npos || w->find("SAVE") != std::string::npos ? slow : quick).push_back(*w);
    ASSERT_EQ(slow.size(), 2u);
    auto intact = [] { return items_shared(v(), SHARED_ITEMS); };
    interrupt_each(quick, "v SHAPE .\nv DEPTH .\n", "\n\n 3000000\n\n 2\n\n 2", intact, true);
    interrupt_each(slow, "v SHAPE .\nv DEPTH .\n", "\n\n 3000000\n\n 2\n\n 2", intact);
}

// 1 followed by this 40 times: a value 40 deep of 2^40 paths.
std::string paths_value() {
    std::string text = "1";
    for (int i = 0; i < 40; ++i) text += " DUPLICATE ENCLOSE SWAP ENCLOSE CATENATE";
    return text;
}

TEST_F(Interrupts, ItemsSharingBlocksAtEveryLevel) {
    run("MONADIC ; @f SET .\n" + paths_value() + " @v SET .\n");
    std::vector<std::string> walks = WALKS;
    walks.insert(walks.end(), CONVERSIONS.begin(), CONVERSIONS.end());
    interrupt_each(walks, "v SHAPE .\nv DEPTH .\n", "\n\n 2\n\n 40\n\n 40", [] { return paths_shared(&v(), 40); });
}

// MASK's FUNCTION runs on every neighbourhood; its products of nested
// cells go through MULTIPLY's frame.
TEST_F(Interrupts, MaskOverItems) {
    run("MONADIC ; @f SET .\n(1 2) ENCLOSE (3000000) RESHAPE @v SET .\n");
    interrupt_each({"v (1 1 1) MONADIC ; MASK ."}, "v SHAPE .\n", "\n\n 3000000\n\n 3000000",
                   [] { return items_shared(v(), SHARED_ITEMS); }, true);
}

TEST_F(Interrupts, WhileAnOpenWaits) {
    // A FIFO with no writer: opening it to read waits.
    ASSERT_EQ(mkfifo("p", 0600), 0);
    for (const char* instruction : {"READ", "LOAD", "TEXTREAD"}) {
        int64_t blocks = live_blocks();
        Output o = interrupted(std::string("'p' ") + instruction + " .\n1 2 ADD .\n");
        // The name is the top value the interrupt discards.
        EXPECT_EQ(o.out,
                  INTERRUPT_LINE +
                      "\nException processing:..."
                      "\n At pc = 1, fp = 0, sp = 0, level = 0\n"
                      "\n-- - Discarding the bad TOS value...\n"
                      "\n\n 3\n\n 3")
            << instruction;
        EXPECT_EQ(o.err, "") << instruction;
        clear_stack();
        EXPECT_EQ(live_blocks(), blocks) << instruction;
    }
}

// The lines of an interrupt that abandons a sentence at the record of index
// pc, with the top value discarded.
std::string abandoned_at(int pc, int fp, int sp_above_base) {
    return INTERRUPT_LINE + "\nException processing:...\n At pc = " + std::to_string(pc) +
           ", fp = " + std::to_string(fp) + ", sp = " + std::to_string(sp_above_base) +
           ", level = 0\n\n-- - Discarding the bad TOS value...\n";
}

// Values of three stretches of cells between two looks at the interrupt.
constexpr uint64_t THREE_STRETCHES = 3 * POLL_CELLS;
static_assert(THREE_STRETCHES == 196608, "the sentences below name the count");

// Each of these operations on values of three stretches, told an interrupt
// at the first allocation its record makes (so before any cell is done),
// stops at its first look: the interrupt abandons the sentence at the
// operation's own record, not at the sentence's end as it would were the
// operation run to its end, and the operations it would count at its end
// are not counted.
TEST_F(Interrupts, FlatLoopsStopAtTheirFirstLook) {
    run("196608 INTERVAL 0.5i0.25 MULTIPLY @v SET .\n196608 INTERVAL 0.5 MULTIPLY @r SET .\n"
        "(1 2) ENCLOSE @e SET .\nMONADIC ; @f SET .\n");
    const std::string check = "v SHAPE .\nv SUM .\nr SUM .\ne DEPTH .\n";
    const Output before = run(check);
    clear_stack();
    struct Case {
        const char* sentence;
        int pc, fp, sp;       // the abandoned record; fp - sp and sp - base there
        int64_t most_made;    // the allocations the run may make (the operation's first blocks, the exit's)
        bool counted_at_end;  // the operation counts its operations once it is done
    };
    const Case cases[] = {
        {"v 2 BINOMIAL .", 2, -1, 1, 2, true},      // the dyadic frame
        {"v FACTORIAL .", 1, 0, 0, 2, true},        // the monadic frame
        {"r SUM .", 1, 0, 0, 2, false},             // a fold of the reduction
        {"v v CATENATE .", 2, -1, 1, 3, true},      // the copies of CATENATE
        {"e (196608) RESHAPE .", 2, -1, 1, 2, true},  // RESHAPE's fill
        {"v REST .", 1, 0, 0, 3, false},            // REST's copy
        {"196608 INTERVAL .", 1, 0, 0, 3, true},    // INTERVAL's fill
        {"r f RESULT .", 2, 0, 0, 3, false},        // the address key of RESULT (its buffer's first room; f is taken)
        {"r ENASCII .", 1, 0, 0, 2, true},          // the conversions' copy and walk
        {"r DECAPSULATE .", 1, 0, 0, 2, true},
    };
    int64_t blocks = live_blocks();
    for (const Case& c : cases) {
        Noted n = interrupted_at(c.sentence, 1);
        EXPECT_EQ(n.output.out.substr(0, abandoned_at(c.pc, c.fp, c.sp).size()), abandoned_at(c.pc, c.fp, c.sp))
            << c.sentence << "\n" << n.output.out;
        EXPECT_EQ(n.output.err, "") << c.sentence;
        if (c.counted_at_end) {
            EXPECT_EQ(n.operations, 0) << c.sentence;
        }
        EXPECT_LE(n.made, c.most_made) << c.sentence;
        expect_records_agree(c.sentence);
        clear_stack();
        // The values stay, and the next sentences run.
        Output after = run(check);
        EXPECT_EQ(after.out, before.out) << "after " << c.sentence;
        EXPECT_EQ(after.err, "") << "after " << c.sentence;
        clear_stack();
        A_Problem = 0;
        EXPECT_EQ(live_blocks(), blocks) << "after " << c.sentence;
    }
}

// CATENATE of a shared value before a value it alone holds joins in the
// right operand's block, ahead of its cells: told an interrupt at the
// block's growth, the copy of the shared cells stops at its first look and
// the right operand holds its own cells again, which the discarded top
// then gives back.
TEST_F(Interrupts, AJoinAheadOfTheRightOperandStopsWhole) {
    run("196608 INTERVAL @w SET .\n");
    const std::string check = "w SHAPE .\nw SUM .\n";
    const Output before = run(check);
    clear_stack();
    int64_t blocks = live_blocks();
    run("10 INTERVAL .\n");
    Noted n = interrupted_at("w SWAP CATENATE .", 1);
    EXPECT_EQ(n.output.out.substr(0, abandoned_at(2, -1, 1).size()), abandoned_at(2, -1, 1)) << n.output.out;
    EXPECT_EQ(n.output.err, "");
    EXPECT_EQ(n.operations, 0);
    expect_records_agree("the join ahead");
    ASSERT_EQ(sp - stack, 2);
    EXPECT_EQ(stack[1].elements, 196608u);
    EXPECT_EQ(stack[2].elements, 0u);  // the discarded top
    clear_stack();
    A_Problem = 0;
    Output after = run(check);
    EXPECT_EQ(after.out, before.out);
    EXPECT_EQ(after.err, "");
    clear_stack();
    EXPECT_EQ(live_blocks(), blocks);
}

// Octonion results take a part block each, so that what an operation made
// tells how far it went: told an interrupt at its hundredth part block, each
// goes on to its next look and stops there, within a stretch, far from the
// end of its cells; a result written in place keeps the cells written and
// its record tells them (the discarded top gives back their part blocks).
TEST_F(Interrupts, FlatLoopsStopWithinAStretch) {
    constexpr uint64_t TWO_STRETCHES = 2 * POLL_CELLS;
    static_assert(TWO_STRETCHES == 131072, "the sentences below name the count");
    run("131072 INTERVAL 1i0j0k0l1 MULTIPLY @v SET .\nv (2 65536) RESHAPE @m SET .\n");
    const std::string check = "v SHAPE .\nv SUM .\nm SHAPE .\n";
    const Output before = run(check);
    clear_stack();
    constexpr int64_t LATE = 100;
    struct Case {
        const char* sentence;
        int pc, fp, sp;
        int64_t first_blocks;  // the blocks made before the first part block
        int64_t cells;         // the part blocks the whole operation makes
        int64_t stretch;       // the part blocks made between two looks
    };
    const Case cases[] = {
        {"v NEGATIVE .", 1, 0, 0, 1, TWO_STRETCHES, POLL_CELLS},
        {"v 1 ADD .", 2, -1, 1, 1, TWO_STRETCHES, POLL_CELLS},
        // In place: INTERVAL's integers become octonions one by one.
        {"131072 INTERVAL 1i0j0k0l1 ADD .", 3, -1, 1, 2, TWO_STRETCHES, POLL_CELLS},
        {"4i4j4k4l512 INTERVAL .", 1, 0, 0, 2, TWO_STRETCHES, POLL_CELLS},
        // A row of two cells is folded into one part block: a stretch of
        // cells read is half as many rows.
        {"m SUM .", 1, 0, 0, 1, TWO_STRETCHES / 2, POLL_CELLS / 2},
    };
    int64_t blocks = live_blocks();
    for (const Case& c : cases) {
        Noted n = interrupted_at(c.sentence, c.first_blocks + LATE);
        EXPECT_EQ(n.output.out.substr(0, abandoned_at(c.pc, c.fp, c.sp).size()), abandoned_at(c.pc, c.fp, c.sp))
            << c.sentence << "\n" << n.output.out;
        EXPECT_EQ(n.output.err, "") << c.sentence;
        int64_t parts = n.made - c.first_blocks;
        EXPECT_GE(parts, LATE) << c.sentence;
        EXPECT_LE(parts, c.stretch + 1) << c.sentence << " went past its next look";
        EXPECT_LT(parts, c.cells) << c.sentence;
        expect_records_agree(c.sentence);
        clear_stack();
        Output after = run(check);
        EXPECT_EQ(after.out, before.out) << "after " << c.sentence;
        clear_stack();
        A_Problem = 0;
        EXPECT_EQ(live_blocks(), blocks) << "after " << c.sentence;
    }
}

// No interrupt is left for a later sentence.  One noted after the last
// record's look (ENCLOSE makes its item and looks at nothing) still
// abandons its own sentence, at its end, before its result is shown.  A
// second one, noted while the first unwinds (the empty vector that replaces
// the top is made then), belongs to the same sentence.  So does one told an
// operation that then runs out of storage before its first look: the
// shortage abandons the sentence.  Each time the next sentence runs.
TEST_F(Interrupts, NoInterruptIsLeftForTheNextSentence) {
    Noted after_last = interrupted_at("(5 6) ENCLOSE .\n", 1);
    EXPECT_EQ(after_last.output.out, abandoned_at(2, 0, 0));
    EXPECT_EQ(after_last.output.err, "");
    Output next = run("7 .\n");
    EXPECT_EQ(next.out, "\n\n 7\n\n 7");
    EXPECT_EQ(next.err, "");

    clear_stack();
    run("42 .\n");
    pending_signal = SIGINT;
    Noted second = interrupted_at("1 2 ADD .\n", 1);
    EXPECT_EQ(second.output.out, abandoned_at(0, 0, 0));
    next = run("3 4 ADD .\n");
    EXPECT_EQ(next.out, "\n\n 7\n\n 7");
    EXPECT_EQ(next.err, "");

    clear_stack();
    run("196608 INTERVAL @v SET .\n");
    int64_t blocks = live_blocks();
    // REST copies v's shared shape (noting the interrupt), then finds no
    // storage for its cells.
    Noted short_of_storage = interrupted_at("v REST .\n", 1, 2);
    EXPECT_EQ(short_of_storage.output.err, "\n27 - out of main storage.\n");
    EXPECT_EQ(short_of_storage.output.out,
              "\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n"
              "\n-- - Discarding the bad TOS value...\n");
    next = run("1 2 ADD .\nv SHAPE .\n");
    EXPECT_EQ(next.out, "\n\n 3\n\n 196608\n\n 196608");
    EXPECT_EQ(next.err, "");
    clear_stack();
    EXPECT_EQ(live_blocks(), blocks);
}

// The process's standard input read from a pipe that the test writes, for
// the time of a test; what was not read is left to rest().
class TypedInput {
public:
    TypedInput() {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        saved_ = dup(0);
        dup2(ends[0], 0);
        close(ends[0]);
        write_end_ = ends[1];
        std::clearerr(stdin);
    }
    TypedInput(const TypedInput&) = delete;
    TypedInput& operator=(const TypedInput&) = delete;
    ~TypedInput() {
        end();
        dup2(saved_, 0);
        close(saved_);
        std::clearerr(stdin);
    }
    void type(const std::string& text) { EXPECT_EQ(write(write_end_, text.data(), text.size()), ssize_t(text.size())); }
    // Waits until what was typed has been read.
    void wait_until_read() {
        int waiting = 1;
        while (ioctl(write_end_, FIONREAD, &waiting) == 0 && waiting > 0) usleep(1000);
    }
    void end() {
        if (write_end_ >= 0) close(write_end_);
        write_end_ = -1;
    }
    // The bytes of standard input not yet read, up to its end.
    static std::string rest() {
        std::string bytes;
        for (int c = std::fgetc(stdin); c != EOF; c = std::fgetc(stdin)) bytes += char(c);
        std::clearerr(stdin);
        return bytes;
    }

private:
    int saved_ = -1;
    int write_end_ = -1;
};

// Waits until thread tid waits in a read of standard input, for at most
// SENTENCE_BOUND: a read that never comes is a failure, and the interrupt
// is sent all the same, so that the sentence still ends.
void wait_until_reading_stdin(pid_t tid) {
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
    for (Clock::time_point end = Clock::now() + SENTENCE_BOUND; Clock::now() < end; usleep(1000)) {
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f) break;
        long call = -1;
        unsigned long fd = 1;
        int got = std::fscanf(f, "%ld %lx", &call, &fd);
        std::fclose(f);
        if (got == 2 && call == SYS_read && fd == 0) return;
    }
    ADD_FAILURE() << "the sentence never waited in a read of standard input (" << path << ")";
}

// INPUT and QUOTEDIN interrupted while they wait for a line.  When part of
// the line was typed before the interrupt, the interrupt abandons the
// sentence that waits, and the rest of the line, typed after the
// interrupt, is still the line of the abandoned INPUT or QUOTEDIN: nothing
// of it runs, and the input goes on after it.  When nothing of it was
// typed, the line typed after the interrupt is the next sentence's.  (The
// sentence that waits ends the text it is read from, so that the scanner
// holds no byte of it beyond its full stop for INPUT to take.)
TEST_F(Interrupts, WhileALineIsTyped) {
    struct Case {
        const char* instruction;
        const char* before, *after;  // the line typed before and after the interrupt
        const char* left;            // what the abandoned sentence leaves unread
    };
    const Case cases[] = {{"INPUT", "1 PRINT", " 2 PRINT\n", "3 PRINT .\n"},
                          {"QUOTEDIN", "abc", "def\n", "3 PRINT .\n"},
                          {"INPUT", "", "", "3 PRINT .\n"},
                          {"QUOTEDIN", "", "", "3 PRINT .\n"},
                          {"INPUT", "", "4 PRINT .\n", "4 PRINT .\n3 PRINT .\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instruction) + " after '" + c.before + "'");
        int64_t blocks = live_blocks();
        TypedInput input;
        pthread_t main_thread = pthread_self();
        pid_t main_tid = pid_t(syscall(SYS_gettid));
        std::thread typist([&] {
            input.type(c.before);
            input.wait_until_read();
            wait_until_reading_stdin(main_tid);
            pthread_kill(main_thread, SIGINT);
            usleep(50000);
            input.type(std::string(c.after) + "3 PRINT .\n");
            input.end();
        });
        Output o = run(std::string(c.instruction) + " .");
        typist.join();
        EXPECT_EQ(o.out, INTERRUPT_LINE + "\nException processing:...\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n");
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(TypedInput::rest(), c.left);
        Output next = run("5 .\n");
        EXPECT_EQ(next.out, "\n\n 5\n\n 5");
        clear_stack();
        A_Problem = 0;
        EXPECT_EQ(live_blocks(), blocks);
    }
}

// SLEEP interrupted abandons its sentence (the duration is the top value
// the interrupt discards), and the next one runs.  TEXTREAD of a FIFO whose
// writer has sent some bytes and keeps it open: the interrupt ends the read,
// while the writer still holds the FIFO.
TEST_F(Interrupts, WhileSleepOrAReadWaits) {
    Output slept = interrupted("10 SLEEP .\n'after' PRINT .\n");
    EXPECT_EQ(slept.out, abandoned_at(1, 0, 0) + "\nafter\n\n.\n\n\n.\n");
    EXPECT_EQ(slept.err, "");
    clear_stack();
    A_Problem = 0;

    ASSERT_EQ(mkfifo("p", 0600), 0);
    int64_t blocks = live_blocks();
    std::mutex lock;
    std::condition_variable done;
    bool read_ended = false, closed_first = false;
    pthread_t main_thread = pthread_self();
    std::thread writer([&] {
        int fd = open("p", O_WRONLY);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, "abc", 3), 3);
        // Once the bytes are read, the read waits for more.
        int waiting = 1;
        while (ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) usleep(1000);
        usleep(50000);
        pthread_kill(main_thread, SIGINT);
        std::unique_lock<std::mutex> hold(lock);
        closed_first = !done.wait_for(hold, SENTENCE_BOUND, [&] { return read_ended; });
        close(fd);
    });
    Output o = run("'p' TEXTREAD .\n1 2 ADD .\n");
    {
        std::lock_guard<std::mutex> hold(lock);
        read_ended = true;
    }
    done.notify_all();
    writer.join();
    EXPECT_FALSE(closed_first) << "the read ended only when the writer closed";
    EXPECT_EQ(o.out, abandoned_at(1, 0, 0) + "\n\n 3\n\n 3");
    EXPECT_EQ(o.err, "");
    clear_stack();
    EXPECT_EQ(live_blocks(), blocks);
}

}  // namespace
