// Generated sessions of rings: FUNCTIONs and values that hold one another
// through names, addresses, enclosed items and nested values, made, copied,
// moved by SET, written through addresses, run, forgotten, wiped, saved and
// loaded, with errors part way.  After every sentence the trial deletion
// over the whole graph of the detached records (records::collection_complete,
// made apart from the collection) must find nothing the collection left,
// and at the end every block must be given back.  In the test's process,
// many seeded sessions; and some through the checking build with -c8, which
// runs the same trial deletion after every sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cycles.h"
#include "oom_session.h"
#include "program_run.h"
#include "record_check.h"
#include "refblock.h"

namespace {

// The names a session draws from: variables and FUNCTION names.
const char* const NAMES[] = {"_a", "_b", "_c", "_d", ".f", ".g"};

class Draw {
public:
    // A session draws from two to four of the names, so that they meet often.
    explicit Draw(uint32_t seed) : random_(seed) {
        names_.assign(std::begin(NAMES), std::end(NAMES));
        std::shuffle(names_.begin(), names_.end(), random_);
        names_.resize(2 + below(3));
    }
    size_t below(size_t n) { return size_t(random_() % n); }
    bool one_in(size_t n) { return below(n) == 0; }
    std::string name() { return names_[below(names_.size())]; }
    // A word that pushes something holding a record: a name's value or its
    // address.
    std::string reference() {
        std::string word = name();
        if (one_in(3)) word.insert(0, 1, '@');
        return word;
    }

    // One sentence of a ring session.
    std::string sentence() {
        std::string n = name(), x = name(), y = name();
        switch (below(22)) {
        case 0:
        case 1:
        case 2: {
            std::string body;
            for (size_t k = 1 + below(3); k > 0; --k) body += reference() + " ";
            return "MONADIC " + body + "; @" + n + " SET .";
        }
        case 3:
            return x + " @" + n + " SET .";
        case 4:
        case 5:
            return "@" + x + " @" + n + " SET .";
        case 6:
            return reference() + " ENCLOSE @" + n + " SET .";
        case 7:
            // Nested values that share their items.
            return one_in(2) ? reference() + " ENCLOSE " + reference() + " ENCLOSE CATENATE @" + n + " SET ."
                             : x + " " + y + " CATENATE @" + n + " SET .";
        case 8:
        case 9:
            return "@" + x + " FORGET .";
        case 10:
            return "@" + x + " FORGET @" + y + " FORGET .";
        case 11:
            // Through the address a variable holds, when it holds one.
            return y + " " + x + " SET .";
        case 12:
            return x + " .";
        case 13:
            return "DISCARD .";
        case 14:
            return "0 " + x + " EXECUTE DISCARD .";
        case 15:
            return "'@" + x + " FORGET' EXECUTE .";
        case 16:
            return "'MONADIC " + reference() + " ; @" + n + " SET' EXECUTE .";
        case 17:
            // A writer: runs later, with the value below it, through case 14.
            return "MONADIC @" + x + " SET ; @" + n + " SET .";
        case 18:
            // Fails part way, once the first name is forgotten.
            return "@" + x + " FORGET " + y + " " + n + " ADD .";
        case 19:
            return x + " DUP @" + n + " SET @" + y + " SET .";
        case 20:
            return one_in(4) ? "WIPE ." : one_in(2) ? "'s' SAVE ." : x + " .";
        default:
            return one_in(2) ? "'s' LOAD ." : "'s' READ .";
        }
    }

private:
    std::mt19937 random_;
    std::vector<std::string> names_;
};

class CycleSessions : public session::Session, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        directory.enter("rings");
        fresh();
    }
    void TearDown() override {
        cycle_walks_held = false;
        fresh();
        directory.leave();
    }

    // Runs the sentences on a fresh interpreter, a line each; what they
    // wrote, up to the first after which the collection left something,
    // and then *why (with walks held, nothing is looked at).
    static session::Output run_session(const std::vector<std::string>& sentences, std::string* why) {
        fresh();
        std::remove("s");  // what an earlier run saved
        std::string text;
        for (const std::string& sentence : sentences) text += sentence + "\n";
        streams::Reading input(text);
        FILE* in = input.file();
        if (!in) {
            *why = "the sentences cannot be read";
            return {};
        }
        return session::run_sentences(in, [why] { return cycle_walks_held || records::collection_complete(why); });
    }

    session::OwnDirectory directory;
};

constexpr int SHARDS = 10;               // tests of their own, run side by side
constexpr int SESSIONS_PER_SHARD = 300;
constexpr int SENTENCES = 30;
constexpr int STACK_KEPT = 8;  // values kept on the stack at most

// Each session runs twice: with the collection, the trial deletion after
// every sentence finding nothing left; and with every walk held back until
// the session's end, which must print the same (what the collection gave
// back was reachable from nothing), and whose one walk then gives back as
// much.
TEST_P(CycleSessions, NothingOnlyCyclesHoldOutlivesASentence) {
    int64_t walked = cycle_blocks_walked;
    size_t watched_most = 0;
    const int first = GetParam() * SESSIONS_PER_SHARD;
    for (int s = first; s < first + SESSIONS_PER_SHARD; ++s) {
        Draw draw(uint32_t(20261218 + s));
        std::vector<std::string> sentences;
        std::string transcript;
        for (int k = 0; k < SENTENCES; ++k) {
            std::string text = draw.sentence();
            if (k % STACK_KEPT == STACK_KEPT - 1) text = "DISCARD " + text;
            sentences.push_back(text);
            transcript += text + "\n";
        }
        fresh();
        int64_t base = live_blocks();
        std::string why;
        session::Output collected = run_session(sentences, &why);
        ASSERT_EQ(why, "") << "session " << s << ":\n" << transcript;
        watched_most = std::max(watched_most, cycle_detached_records());
        fresh();
        ASSERT_EQ(live_blocks(), base) << "session " << s << " left blocks behind:\n" << transcript;
        cycle_walks_held = true;
        session::Output held = run_session(sentences, &why);
        cycle_walks_held = false;
        fresh();
        ASSERT_EQ(live_blocks(), base) << "session " << s << ", walks held, left blocks behind:\n" << transcript;
        ASSERT_EQ(collected.out, held.out) << "session " << s << " printed otherwise with walks held:\n" << transcript;
        ASSERT_EQ(collected.err, held.err) << "session " << s << " reported otherwise with walks held:\n" << transcript;
    }
    // The sessions made rings the collection had to watch and walk.
    EXPECT_GT(cycle_blocks_walked - walked, int64_t(SESSIONS_PER_SHARD) * 10);
    EXPECT_GE(watched_most, size_t(1));
}

INSTANTIATE_TEST_SUITE_P(Seeded, CycleSessions, ::testing::Range(0, SHARDS));

// The same sessions through the checking build, with eight slots: each
// ends 0 (a sentence after which the collection left something ends it
// with the record check's status).
TEST(CycleSessionsSplit, NothingOnlyCyclesHoldOutlivesASentenceWithEightSlots) {
    constexpr int RUNS = 60;
    for (int s = 0; s < RUNS; ++s) {
        Draw draw(uint32_t(20261219 + 7919 * s));
        std::string input;
        for (int k = 0; k < SENTENCES; ++k) {
            if (k % STACK_KEPT == STACK_KEPT - 1) input += "DISCARD ";
            input += draw.sentence();
            input += "\n";
        }
        programrun::Outcome o = programrun::run(OSTREL_LIVECHECK, {"-q", "-c8"}, input);
        ASSERT_EQ(o.status, 0) << "run " << s << ": " << o.err << "\n" << input;
    }
}

}  // namespace
