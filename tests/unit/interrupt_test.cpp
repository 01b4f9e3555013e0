// Interrupts during long operations on nested values: an interrupt signal
// sent to the interpreter while a sentence works on a value of very many
// items (or of very many paths, its items sharing blocks at every level)
// stops the operation soon, reports the interrupt, abandons the sentence,
// and the session goes on with the value whole and no block lost.  The
// loops over flat cells stop at their next look, with every record agreeing
// with its cells.  An interrupt belongs to the sentence it came in: one
// while an open, a read, SLEEP, INPUT or QUOTEDIN waits abandons that
// sentence, and none is left for the next one.
//
// No bound here is a time: how soon an operation stops is told by the work
// it does after the interrupt (the allocations it makes, the bytes of a
// listing it writes), and an interrupt comes when the work or the wait it
// is meant for is under way, whatever the speed or the load of the machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "oom_session.h"
#include "printer.h"
#include "record_check.h"
#include "refblock.h"
#include "symtab.h"

namespace {

using session::Output;
using Clock = std::chrono::steady_clock;

// When a timed interrupt comes after the sentence has started: only for
// walks that never end (nothing else tells when they are under way, and
// when it comes decides nothing).
constexpr std::chrono::milliseconds INTERRUPT_DELAY{100};

// How long a wait for what a test waits for (a thread in a read, a listing
// under way) may last before it is taken for a hang: such a wait ends in
// milliseconds, and one that never ends is a failure instead of a hang.
// Never what a pass depends on.
constexpr std::chrono::seconds HANG_BOUND{120};

// The allocations a walk over items may make once the interrupt is noted:
// it stops at its next item, and the unwinding makes the empty vector that
// replaces the top.  A walk run whole makes one at least for each item.
constexpr int64_t STOP_ALLOCATIONS = 8;

// The bytes of its display or listing a walk has written when the
// interrupt is noted, and the most it may write after: the cells up to the
// printer's next look.  The whole display or listing of either value is
// megabytes.
constexpr int64_t WRITTEN_FIRST = 64 << 10;
constexpr int64_t STOP_BYTES = 64 << 10;

// The interrupt line, as the reporter prints it.
const std::string INTERRUPT_LINE = "\n** User interrupt. **\n";

// The calling thread's id, as /proc names it.
pid_t own_tid() { return pid_t(syscall(SYS_gettid)); }

// Whether thread tid waits in one of the system calls calls (the file
// descriptor fd, when it is not -1): the first fields of its
// /proc/self/task/<tid>/syscall.
bool waits_in(pid_t tid, std::initializer_list<long> calls, long fd = -1) {
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    long call = -1;
    unsigned long first = 0;
    int got = std::fscanf(f, "%ld %lx", &call, &first);
    std::fclose(f);
    if (got != 2) return false;
    for (long c : calls)
        if (call == c && (fd < 0 || long(first) == fd)) return true;
    return false;
}

// Whether thread tid waits in an open of a file it does not make (the
// capture of the run's output makes its files by opens too): the fields of
// /proc/self/task/<tid>/syscall, the call and its first three arguments.
bool waits_in_an_open(pid_t tid) {
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    long call = -1;
    unsigned long args[3] = {0, 0, 0};
    int got = std::fscanf(f, "%ld %lx %lx %lx", &call, &args[0], &args[1], &args[2]);
    std::fclose(f);
    if (got != 4) return false;
    if (call == SYS_open) return !(args[1] & O_CREAT);
    if (call == SYS_openat) return !(args[2] & O_CREAT);
    return call == SYS_openat2;
}

// Whether signal sig is still pending for thread tid, not yet taken by its
// handler: the SigPnd mask of /proc/self/task/<tid>/status.
bool still_pending(pid_t tid, int sig) {
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/status";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    char line[256];
    unsigned long long mask = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "SigPnd: %llx", &mask) == 1) break;
    std::fclose(f);
    return (mask >> (sig - 1)) & 1;
}

// Waits until done() holds, looking every millisecond, for at most
// HANG_BOUND; what did not come is a failure.  Returns whether it came.
bool wait_until(const std::function<bool()>& done, const std::string& what) {
    for (Clock::time_point end = Clock::now() + HANG_BOUND; Clock::now() < end; usleep(1000))
        if (done()) return true;
    ADD_FAILURE() << what << " never came";
    return false;
}

// Sends SIGINT to the thread that made it, once, from a thread of its own,
// as soon as ready() holds (looked at every millisecond).  Made undone
// (nothing sent) when ended earlier.  A ready() that does not come within
// HANG_BOUND is a failure, and the interrupt is sent all the same, so that
// the sentence still ends.
class InterruptWhen {
public:
    explicit InterruptWhen(std::function<bool()> ready)
        : target_(pthread_self()), thread_([this, ready = std::move(ready)] {
              Clock::time_point end = Clock::now() + HANG_BOUND;
              std::unique_lock<std::mutex> lock(mutex_);
              while (!cancelled_ && !ready()) {
                  if (Clock::now() >= end) {
                      ADD_FAILURE() << "what the interrupt waits for never came";
                      break;
                  }
                  wake_.wait_for(lock, std::chrono::milliseconds(1));
              }
              if (cancelled_) return;
              pthread_kill(target_, SIGINT);
          }) {}
    InterruptWhen(const InterruptWhen&) = delete;
    InterruptWhen& operator=(const InterruptWhen&) = delete;
    ~InterruptWhen() { end(); }
    // Ends the thread.
    void end() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    pthread_t target_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    std::thread thread_;
};

// A ready() that holds INTERRUPT_DELAY after it was made.
std::function<bool()> after_a_delay() {
    return [began = Clock::now()] { return Clock::now() - began >= INTERRUPT_DELAY; };
}

class Interrupts : public session::Session {
protected:
    void SetUp() override {
        session::Session::SetUp();
        directory.enter("interrupt");
        // The handler a running sentence has: it notes the signal.
        interrupts.emplace();
    }
    void TearDown() override {
        interrupts.reset();
        directory.leave();
    }

    // Runs text with an interrupt sent once ready() holds.
    static Output interrupted(const std::string& text, std::function<bool()> ready) {
        InterruptWhen interrupt(std::move(ready));
        return run(text);
    }

    // The allocations the compilation of sentence makes; records, when
    // given, takes the count of its records.
    static int64_t compile_allocations(const std::string& sentence, int64_t* records = nullptr) {
        streams::Reading input(sentence);
        int64_t before = allocation_hook.allocation_count;
        int64_t count = fill(instructions, symbols, &quads, input.file(), nullptr, 0);
        int64_t made = allocation_hook.allocation_count - before;
        EXPECT_GT(count, 0) << sentence;
        cleanup(instructions);
        if (records) *records = count;
        return made;
    }

    // The index of the record an interrupt abandoned, as its report in out
    // tells it; -1 when there is none.
    static int abandoned_pc(const std::string& out) {
        size_t at = out.find(" At pc = ");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 9);
    }

    // What one sentence run with an interrupt noted at the n-th allocation
    // of its run (none when n is 0), as the signal's handler notes it, and,
    // when fail is not 0, the fail-th allocation failing, left: its output,
    // the allocations the run made, the element operations it counted, and
    // whether the interrupt and the failure came.
    struct Noted {
        Output output;
        int64_t made = 0;
        double operations = 0;
        bool noted = false, failed = false;
    };
    static Noted run_noted(const std::string& sentence, int64_t n, int64_t fail) {
        int64_t compiled = compile_allocations(sentence);
        allocation_hook.interrupt_at = n ? compiled + n : 0;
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
        noted.noted = n && allocation_hook.interrupt_at == 0;
        noted.failed = fail && allocation_hook.fail_at == 0;
        allocation_hook.interrupt_at = 0;
        allocation_hook.fail_at = 0;
        return noted;
    }
    static Noted interrupted_at(const std::string& sentence, int64_t n, int64_t fail = 0) {
        Noted noted = run_noted(sentence, n, fail);
        EXPECT_TRUE(noted.noted) << sentence << " made fewer allocations";
        if (fail) {
            EXPECT_TRUE(noted.failed) << sentence << " made fewer allocations";
        }
        return noted;
    }

    // How an interrupt comes to a walk over items, and what bounds the work
    // the walk does after it.
    enum class Trigger {
        // Noted at the first allocation of the run, which is the walk's own
        // (the records before it push a value held by a symbol, which makes
        // nothing): what comes to the walk whatever its speed.  It may make
        // STOP_ALLOCATIONS after.
        FIRST_ALLOCATION,
        // Noted at the LATE_ALLOCATION-th: well inside a walk of a value it
        // would never finish.  It may make STOP_ALLOCATIONS after.
        LATE_ALLOCATION,
        // Noted once the display or the listing has written WRITTEN_FIRST
        // bytes (to the file k for SAVE, else to standard output); it may
        // write STOP_BYTES after.
        WRITTEN,
        // Sent INTERRUPT_DELAY into a walk that makes nothing and would
        // never end: that it ends is what tells that it looks.
        DELAY,
    };
    static constexpr int64_t LATE_ALLOCATION = 1000;

    // Runs sentence interrupted as how says, then check with no interrupt
    // to come; the work after the interrupt keeps within its bound.
    static Output interrupted_walk(const std::string& sentence, const std::string& check, Trigger how) {
        if (how == Trigger::FIRST_ALLOCATION || how == Trigger::LATE_ALLOCATION) {
            int64_t n = how == Trigger::FIRST_ALLOCATION ? 1 : LATE_ALLOCATION;
            Noted noted = run_noted(sentence + "\n", n, 0);
            EXPECT_TRUE(noted.noted) << sentence << " made fewer than " << n << " allocations";
            EXPECT_LE(noted.made - n, STOP_ALLOCATIONS) << sentence << " went on after the interrupt";
            Output after = run(check);
            noted.output.out += after.out;
            noted.output.err += after.err;
            return noted.output;
        }
        if (how == Trigger::DELAY) return interrupted(sentence + "\n" + check, after_a_delay());
        // The listing of SAVE goes to a new file, which the interrupt
        // removes: what the printer wrote of it is told by the hook.
        const bool to_file = sentence.find("SAVE") != std::string::npos;
        write_hook = WriteHook{WRITTEN_FIRST, -1, -1};
        Output o = run(sentence + "\n" + check);
        WriteHook seen = write_hook;
        write_hook = WriteHook{};
        EXPECT_LT(seen.interrupt_at, 0) << sentence << " wrote fewer than " << WRITTEN_FIRST << " bytes";
        EXPECT_GE(seen.noted_at, WRITTEN_FIRST) << sentence;
        // The bytes written before the interrupt was reported.
        int64_t at_end = to_file ? seen.last_at : int64_t(std::min(o.out.find(INTERRUPT_LINE), o.out.size()));
        EXPECT_LE(at_end - seen.noted_at, STOP_BYTES) << sentence << " wrote on after the interrupt";
        return o;
    }

    // Gives back what the stack holds.
    static void clear_stack() {
        while (sp > &stack[0]) freestruct(*sp--);
        reset_stack();
    }

    // Runs each sentence interrupted as trigger_of says, then shown (sentences of the value's shape, and what they
    // show); each reports the interrupt once and no message, shows the
    // value as before, leaves intact_value true and gives back every block.
    //
    // The interrupt abandons the sentence at the walk's own record, the one
    // before its full stop, not at the full stop as it would were the walk
    // run to its end (a timed one may come before the walk; one while a
    // listing is written abandons it from the printer, with no record told).
    template <class Intact>
    void interrupt_each(const std::vector<std::string>& sentences, const std::string& check, const std::string& shown,
                        Intact intact_value, const std::function<Trigger(const std::string&)>& trigger_of) {
        ASSERT_TRUE(intact_value());
        int64_t blocks = live_blocks();
        for (const std::string& sentence : sentences) {
            Trigger how = trigger_of(sentence);
            int64_t records = 0;
            compile_allocations(sentence + "\n", &records);
            Output o = interrupted_walk(sentence, check, how);
            int walk = int(records) - 2;
            // An interrupt while the printer writes abandons the sentence
            // without the machine's report.
            int pc = abandoned_pc(o.out);
            if (how == Trigger::DELAY) {
                EXPECT_LE(pc, walk) << sentence << "\n" << o.out.substr(0, 200);
            } else if (!(writes(sentence) && pc == -1)) {
                EXPECT_EQ(pc, walk) << sentence << "\n" << o.out.substr(0, 200);
            }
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

    // Whether sentence writes a listing (to the file k or standard output)
    // or shows a value.
    static bool lists(const std::string& sentence) {
        return sentence.find("WRITE") != std::string::npos || sentence.find("SAVE") != std::string::npos;
    }
    static bool writes(const std::string& sentence) {
        return lists(sentence) || sentence.find("PRINT") != std::string::npos;
    }

    static const Value& v() { return *checksym(symbols, "v")->value; }

    // Whether every value of the session agrees with its cells; tells which
    // does not.
    static void expect_records_agree(const std::string& after) {
        std::string why;
        EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << "after " << after << ": " << why;
    }

    session::OwnDirectory directory;
    std::optional<session::InterruptsNoted> interrupts;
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

// Enough items that a walk run whole makes far more than STOP_ALLOCATIONS
// and writes a display or a listing of megabytes, far more than
// STOP_BYTES, few enough that a fresh block of as many cells is made and
// given back in a moment, also under the sanitizers.
constexpr uint32_t SHARED_ITEMS = 300000;
// The sentence that sets v to so many items (1 2), and what SHAPE of v
// shows.
const std::string SHARED_VALUE = "(1 2) ENCLOSE (" + std::to_string(SHARED_ITEMS) + ") RESHAPE @v SET .\n";
const std::string SHARED_SHAPE = "\n\n " + std::to_string(SHARED_ITEMS);

TEST_F(Interrupts, ManyItemsSharingOne) {
    run("MONADIC ; @f SET .\n" + SHARED_VALUE);
    // Some of these walks end within a tenth of a second: the interrupt is
    // noted at their first allocation, so that it always comes while they
    // run; each stops at its own record, making at most STOP_ALLOCATIONS
    // after.  (That each walk looks at the interrupt further on is shown on
    // the value of very many paths, which they would never finish.)  MATCH
    // and EXACTMATCH make nothing, and are left to that value.  The display
    // and the listing make nothing at first: the interrupt is noted once
    // they have written WRITTEN_FIRST bytes, and they write at most
    // STOP_BYTES after, of a display or a listing of megabytes.
    std::vector<std::string> walks(WALKS.begin() + 2, WALKS.end());
    walks.push_back("v PRINT .");
    interrupt_each(walks, "v SHAPE .\nv DEPTH .\n", SHARED_SHAPE + "\n\n 2\n\n 2",
                   [] { return items_shared(v(), SHARED_ITEMS); },
                   [](const std::string& w) { return writes(w) ? Trigger::WRITTEN : Trigger::FIRST_ALLOCATION; });
}

// 1 followed by this levels times: a value levels deep of 2^levels paths.
std::string paths_value(int levels) {
    std::string text = "1";
    for (int i = 0; i < levels; ++i) text += " DUPLICATE ENCLOSE SWAP ENCLOSE CATENATE";
    return text;
}

// No walk could finish this value of 2^40 paths.  A walk that makes a
// block at least for every two paths (told by running it whole on a value
// of 2^10 paths) is told the interrupt at its LATE_ALLOCATION-th, well
// inside it, and makes at most STOP_ALLOCATIONS after.  One that makes
// fewer (MATCH, EXACTMATCH and ENLIST make none, RESULT's key grows its
// buffer by doubling, and EACH of a function that gives its item back
// makes a block for each of the two items, leaving the display of its
// result to be interrupted), and the listings (which first measure every
// path, making nothing), by a timed signal: that it ends at all tells that
// it looks.
TEST_F(Interrupts, ItemsSharingBlocksAtEveryLevel) {
    std::vector<std::string> walks = WALKS;
    walks.insert(walks.end(), CONVERSIONS.begin(), CONVERSIONS.end());
    constexpr int SMALL_LEVELS = 10;
    run("MONADIC ; @f SET .\n" + paths_value(SMALL_LEVELS) + " @v SET .\n");
    std::vector<std::string> making;
    for (const std::string& w : walks) {
        // Its result cleared, not shown: the display makes blocks too.
        Noted whole = run_noted(w.substr(0, w.size() - 1) + "CLEAR .\n", 0, 0);
        EXPECT_EQ(whole.output.err, "") << w;
        if (whole.made >= int64_t(1) << (SMALL_LEVELS - 1)) making.push_back(w);
        clear_stack();
    }
    // Most of them make blocks: the count tells how far they went.
    EXPECT_GE(making.size(), walks.size() - 5);
    run(paths_value(40) + " @v SET .\n");
    clear_stack();
    interrupt_each(walks, "v SHAPE .\nv DEPTH .\n", "\n\n 2\n\n 40\n\n 40", [] { return paths_shared(&v(), 40); },
                   [&](const std::string& w) {
                       return !lists(w) && std::find(making.begin(), making.end(), w) != making.end()
                                  ? Trigger::LATE_ALLOCATION
                                  : Trigger::DELAY;
                   });
}

// MASK's FUNCTION runs on every neighbourhood; its products of nested
// cells go through MULTIPLY's frame.
TEST_F(Interrupts, MaskOverItems) {
    run("MONADIC ; @f SET .\n" + SHARED_VALUE);
    interrupt_each({"v (1 1 1) MONADIC ; MASK ."}, "v SHAPE .\n", SHARED_SHAPE + SHARED_SHAPE,
                   [] { return items_shared(v(), SHARED_ITEMS); },
                   [](const std::string&) { return Trigger::FIRST_ALLOCATION; });
}

// The lines of an interrupt that abandons a sentence at the record of index
// pc, with the top value discarded.
std::string abandoned_at(int pc, int fp, int sp_above_base) {
    return INTERRUPT_LINE + "\nException processing:...\n At pc = " + std::to_string(pc) +
           ", fp = " + std::to_string(fp) + ", sp = " + std::to_string(sp_above_base) +
           ", level = 0\n\n-- - Discarding the bad TOS value...\n";
}

// An interrupt while an open of a FIFO with no writer waits abandons the
// sentence at the instruction's record: the name is the top value the
// interrupt discards.  The signal is sent once the thread is seen in an
// open that makes no file; one that lands before the sentence runs (the
// run begins with opens of its own) abandons it at its first record, with
// nothing on the stack yet.  Either way it is reported once, no block is
// left and the next sentence runs.
TEST_F(Interrupts, WhileAnOpenWaits) {
    ASSERT_EQ(mkfifo("p", 0600), 0);
    const std::string next = "\n\n 3\n\n 3";
    const std::string in_the_open = abandoned_at(1, 0, 0) + next;
    const std::string before_it =
        INTERRUPT_LINE + "\nException processing:...\n At pc = 0, fp = 1, sp = -1, level = 0\n" + next;
    for (const char* instruction : {"READ", "LOAD", "TEXTREAD"}) {
        int64_t blocks = live_blocks();
        pid_t tid = own_tid();
        Output o = interrupted(std::string("'p' ") + instruction + " .\n1 2 ADD .\n",
                               [tid] { return waits_in_an_open(tid); });
        EXPECT_TRUE(o.out == in_the_open || o.out == before_it) << instruction << "\n" << o.out;
        EXPECT_EQ(o.err, "") << instruction;
        clear_stack();
        EXPECT_EQ(live_blocks(), blocks) << instruction;
    }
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
        {"1 (196608) RESHAPE .", 2, -1, 1, 2, true},  // its fill of flat cells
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
// the time of a test; what was not read is left to rest_of_standard_input().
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
private:
    int saved_ = -1;
    int write_end_ = -1;
};

// Waits until thread tid waits in a read of standard input, or ended is
// set (the sentence ended without it), for at most HANG_BOUND: a read that
// never comes is a failure, and the interrupt is sent all the same, so
// that the sentence still ends.
void wait_until_reading_stdin(pid_t tid, const std::atomic<bool>& ended) {
    wait_until([&] { return ended || waits_in(tid, {SYS_read}, 0); }, "a read of standard input");
    EXPECT_FALSE(ended) << "the sentence ended without a read of standard input";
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
        std::atomic<bool> ended{false};
        std::thread typist([&] {
            input.type(c.before);
            input.wait_until_read();
            wait_until_reading_stdin(main_tid, ended);
            pthread_kill(main_thread, SIGINT);
            // The rest is typed once the handler has taken the signal, so
            // that the read it ended has ended without it.
            wait_until([&] { return !still_pending(main_tid, SIGINT); }, "the signal's delivery");
            input.type(std::string(c.after) + "3 PRINT .\n");
            input.end();
        });
        Output o = run(std::string(c.instruction) + " .");
        ended = true;
        typist.join();
        EXPECT_EQ(o.out, INTERRUPT_LINE + "\nException processing:...\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n");
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(session::rest_of_standard_input(), c.left);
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
    // Sent once the sentence sleeps.  Were the sleep not ended, the
    // interrupt would abandon the sentence after it, at a later record.
    pid_t tid = own_tid();
    Output slept =
        interrupted("10 SLEEP .\n'after' PRINT .\n", [tid] { return waits_in(tid, {SYS_nanosleep, SYS_clock_nanosleep}); });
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
        wait_until([&] { return waits_in(tid, {SYS_read}); }, "the read after the bytes");
        pthread_kill(main_thread, SIGINT);
        // The read must end while the writer still holds the FIFO: it is
        // closed only when the sentence has ended, or after HANG_BOUND.
        std::unique_lock<std::mutex> hold(lock);
        closed_first = !done.wait_for(hold, HANG_BOUND, [&] { return read_ended; });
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
