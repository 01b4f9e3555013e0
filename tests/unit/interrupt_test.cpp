// Interrupts during long operations on nested values: an interrupt signal
// sent to the interpreter while a sentence works on a value of very many
// items (or of very many paths, its items sharing blocks at every level)
// stops the operation soon, reports the interrupt, abandons the sentence,
// and the session goes on with the value whole and no block lost.  Also an
// interrupt while an open waits (a FIFO) abandons that sentence, not the
// next one.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "oom_session.h"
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
    interrupt_each(WALKS, "v SHAPE .\nv DEPTH .\n", "\n\n 2\n\n 40\n\n 40",
                   [] { return paths_shared(&v(), 40); });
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

}  // namespace
