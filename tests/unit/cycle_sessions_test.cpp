// Generated sessions of rings: FUNCTIONs and values that hold one another
// through names, addresses, enclosed items and nested values (some of
// hundreds of items, so that walks outgrow what a sentence pays for and
// wait), made, copied, moved by SET, written through addresses, run,
// forgotten, wiped, saved and loaded, with errors part way.  After every
// sentence the trial deletion over the whole graph of the detached records
// (tests/records: made apart from the collection) must find everything
// only cycles hold waiting for the next walk, within its pace, and after
// every walk that ran through, nothing left; at the end every block must be
// given back.  The same session with a walk of all that waits after every
// sentence must print the same, with storage and under a limit on it.  In
// the test's process, many seeded sessions; and some through the checking
// build with -c8, which runs the same checks.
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
// Every session's first sentence: a FUNCTION that makes an item of a
// number, for the values of many items.
const char* const PAIR = "MONADIC DUP CATENATE ; @.pair SET .";
// The items of the large values: from under a cheap walk's steps to past
// what many sentences pay for.
const int LARGE[] = {40, 300, 900};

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
        switch (below(25)) {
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
        case 21:
            return one_in(2) ? "'s' LOAD ." : "'s' READ .";
        case 22:
        case 23:
            // A value of many items, one of which holds a record.
            return reference() + " ENCLOSE (1 " + std::to_string(LARGE[below(std::size(LARGE))]) +
                   ") INTERVAL .pair EACH CATENATE @" + n + " SET .";
        default:
            // A FUNCTION that holds such a value and names a record.
            return "MONADIC " + x + " " + reference() + " ; @" + n + " SET .";
        }
    }

private:
    std::mt19937 random_;
    std::vector<std::string> names_;
};

// How a session's walks run: at their pace, held back until the session's
// end, or with a walk of all that waits after every sentence.
enum class Walks { PACED, HELD, EAGER };

// What a walk that ran through left that only cycles hold, told by the walk
// observer: the first such, for the session's report.
std::string after_walk;
void check_after_walk() {
    if (!after_walk.empty()) return;
    std::string why;
    if (!records::collection_complete(&why)) after_walk = "after a walk: " + why;
}

class CycleSessions : public session::Session, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        directory.enter("rings");
        fresh();
    }
    void TearDown() override {
        cycle_walks_held = false;
        cycle_walk_observer = nullptr;
        allocation_hook.system_limit = 0;
        fresh();
        directory.leave();
    }

    // Runs the sentences on a fresh interpreter, a line each, the walks as
    // walks says and under limit bytes of blocks more than the fresh one
    // holds (0: none); what they wrote, up to the first sentence after
    // which the collection left something, or waited for what its pace
    // owed, and then *why (with walks held, nothing is looked at).
    static session::Output run_session(const std::vector<std::string>& sentences, Walks walks, uint64_t limit,
                                       std::string* why) {
        fresh();
        std::remove("s");  // what an earlier run saved
        std::string text = std::string(PAIR) + "\n";
        for (const std::string& sentence : sentences) text += sentence + "\n";
        streams::Reading input(text);
        FILE* in = input.file();
        if (!in) {
            *why = "the sentences cannot be read";
            return {};
        }
        cycle_walks_held = walks == Walks::HELD;
        after_walk.clear();
        cycle_walk_observer = walks == Walks::HELD ? nullptr : check_after_walk;
        if (limit) allocation_hook.system_limit = uint64_t(live_bytes()) + limit;
        session::Output o = session::run_sentences(in, [why, walks] {
            if (walks == Walks::HELD) return true;
            if (walks == Walks::EAGER) collect_cycles();
            if (!after_walk.empty()) {
                *why = after_walk;
                return false;
            }
            return records::collection_paced(symbols, why);
        });
        allocation_hook.system_limit = 0;
        cycle_walk_observer = nullptr;
        cycle_walks_held = false;
        return o;
    }

    session::OwnDirectory directory;
};

constexpr int SHARDS = 10;               // tests of their own, run side by side
constexpr int SESSIONS_PER_SHARD = 300;
constexpr int SENTENCES = 30;
constexpr int STACK_KEPT = 8;  // values kept on the stack at most
// One session in LIMITED runs again, paced and with a walk after every
// sentence, under LIMIT_BYTES of blocks: somewhat more than a few of the
// largest values, so that some sentences report 27.
constexpr int LIMITED = 3;
constexpr uint64_t LIMIT_BYTES = uint64_t(200) << 10;

// Each session runs at the collection's pace, the checks after every
// sentence and every walk finding nothing owed or left; with every walk
// held back until the session's end, which must print the same (what the
// collection gave back was reachable from nothing), and whose one walk
// then gives back as much; and with a walk of all that waits after every
// sentence, which must print the same too, also under a limit on storage
// (a walk that waits never costs a session storage that it would have).
TEST_P(CycleSessions, NothingOnlyCyclesHoldOutlivesASentence) {
    int64_t walked = cycle_blocks_walked;
    size_t watched_most = 0;
    int stopped = 0, refused = 0;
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
        int64_t needs_before = cycle_pace_stops;
        session::Output collected = run_session(sentences, Walks::PACED, 0, &why);
        ASSERT_EQ(why, "") << "session " << s << ":\n" << transcript;
        stopped += cycle_pace_stops != needs_before;
        watched_most = std::max(watched_most, cycle_detached_records());
        fresh();
        ASSERT_EQ(live_blocks(), base) << "session " << s << " left blocks behind:\n" << transcript;
        const std::pair<Walks, const char*> others[] = {{Walks::HELD, "with walks held"},
                                                        {Walks::EAGER, "with a walk after every sentence"}};
        for (auto [walks, what] : others) {
            session::Output other = run_session(sentences, walks, 0, &why);
            ASSERT_EQ(why, "") << "session " << s << " " << what << ":\n" << transcript;
            fresh();
            ASSERT_EQ(live_blocks(), base) << "session " << s << ", " << what << ", left blocks behind:\n" << transcript;
            ASSERT_EQ(collected.out, other.out) << "session " << s << " printed otherwise " << what << ":\n" << transcript;
            ASSERT_EQ(collected.err, other.err) << "session " << s << " reported otherwise " << what << ":\n" << transcript;
        }
        if (s % LIMITED != 0) continue;
        session::Output paced = run_session(sentences, Walks::PACED, LIMIT_BYTES, &why);
        ASSERT_EQ(why, "") << "session " << s << " under a limit:\n" << transcript;
        session::Output eager = run_session(sentences, Walks::EAGER, LIMIT_BYTES, &why);
        ASSERT_EQ(why, "") << "session " << s << " under a limit, with a walk after every sentence:\n" << transcript;
        fresh();
        ASSERT_EQ(live_blocks(), base) << "session " << s << " under a limit left blocks behind:\n" << transcript;
        ASSERT_EQ(paced.out, eager.out) << "session " << s << " under a limit:\n" << transcript;
        ASSERT_EQ(paced.err, eager.err) << "session " << s << " under a limit:\n" << transcript;
        refused += paced.err.find("27 - out of main storage.") != std::string::npos;
    }
    // The sessions made rings the collection had to watch and walk, walks
    // that stopped and waited, and sentences the limit refused.
    EXPECT_GT(cycle_blocks_walked - walked, int64_t(SESSIONS_PER_SHARD) * 10);
    EXPECT_GE(watched_most, size_t(1));
    EXPECT_GE(stopped, SESSIONS_PER_SHARD / 20) << "few walks waited: the pace is not tested";
    EXPECT_GE(refused, SESSIONS_PER_SHARD / LIMITED / 10) << "few sessions met the limit: it is not tested";
}

INSTANTIATE_TEST_SUITE_P(Seeded, CycleSessions, ::testing::Range(0, SHARDS));

// The same sessions through the checking build, with eight slots: each
// ends 0 (a sentence after which the collection left something ends it
// with the record check's status).
TEST(CycleSessionsSplit, NothingOnlyCyclesHoldOutlivesASentenceWithEightSlots) {
    constexpr int RUNS = 60;
    for (int s = 0; s < RUNS; ++s) {
        Draw draw(uint32_t(20261219 + 7919 * s));
        std::string input = std::string(PAIR) + "\n";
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
