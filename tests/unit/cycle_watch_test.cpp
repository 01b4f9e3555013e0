// The cycle collection's watch: a detached record that something alive
// still holds is not walked again by sentences that let go of nothing it
// depends on, and a cycle that becomes garbage later is still given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cycles.h"
#include "oom_session.h"
#include "refblock.h"
#include "sanitized.h"
#include "symtab.h"

namespace {

// The watch: what a sentence gives the collection to walk, whenever the
// pace lets the walk run.  Each text here is followed by a collection of
// all it left waiting, so that what the watch asks for is told by the
// text that asked (the pace itself is tested in cycle_pace_test.cpp).
class CycleWatch : public session::Session {
protected:
    // Runs text, and the walk it left waiting, and expects it to report
    // nothing.
    static void quiet(const std::string& text) {
        session::Output o = run(text);
        collect_cycles();
        EXPECT_EQ(o.err, "") << text;
    }
    // The blocks the collection walks while text runs and for what it left
    // waiting.
    static int64_t walked_by(const std::string& text) {
        int64_t before = cycle_blocks_walked;
        quiet(text);
        return cycle_blocks_walked - before;
    }
};

// Sentences that let go of nothing a watched record depends on: a number, a
// sum, nested items made and dropped through a FUNCTION called by EACH.
const char* const IDLE_SENTENCES[] = {
    "1 DISCARD .\n",
    "(1 2 3) (4 5 6) ADD DISCARD .\n",
    "(1 5) INTERVAL .enc EACH DISCARD .\n",
};

TEST_F(CycleWatch, AForgottenValueAFunctionHoldsIsNotWalkedAgain) {
    constexpr int ITEMS = 1000;
    quiet("MONADIC DUP CATENATE ; @.enc SET .\n");
    quiet("(1 " + std::to_string(ITEMS) + ") INTERVAL .enc EACH @_big SET .\n");
    quiet("MONADIC _big SHAPE ; @.usebig SET .\n");
    // The FORGET walks the value's items (the FUNCTION's record holds it).
    EXPECT_GE(walked_by("@_big FORGET .\n"), ITEMS);
    // From then on nothing that value depends on goes down.
    for (int round = 0; round < 3; ++round)
        for (const char* idle : IDLE_SENTENCES) EXPECT_EQ(walked_by(idle), 0) << idle;
    // Once the FUNCTION goes, nothing but the collection holds the value's
    // record: it lies on no cycle, and goes without being walked again.
    int64_t blocks_with_value = live_blocks();
    EXPECT_LT(walked_by("@.usebig FORGET .\n"), ITEMS);
    EXPECT_LT(live_blocks(), blocks_with_value - ITEMS);
    EXPECT_EQ(walked_by("1 DISCARD .\n"), 0);
}

// How the outside holder of a cycle holds it, and the sentence that lets go.
struct Holder {
    const char* take;     // run before the cycle's names are forgotten
    const char* let_go;   // after it, nothing holds the cycle
    const char* cleanup;  // what the holder leaves, given back
};
const Holder HOLDERS[] = {
    {"MONADIC _c0 ; @.keep SET .\n", "@.keep FORGET .\n", ""},
    {"_c0 .\n", "DISCARD .\n", ""},
    {"@_c0 @_hold SET .\n", "0 @_hold SET .\n", "@_hold FORGET .\n"},
    {"MONADIC _c0 ; @.keep SET .\n", "MONADIC 1 ; @.keep SET .\n", "@.keep FORGET .\n"},
};

// Generated cases: a ring of n variables, each a FUNCTION naming the next,
// held from outside one of the ways above; the names are forgotten, idle
// sentences walk nothing, and once the holder lets go the ring is given
// back whole.  A large value that a live FUNCTION holds stays watched
// alongside, and is walked only when the ring is.
TEST_F(CycleWatch, ACycleLetGoLaterIsGivenBack) {
    std::mt19937 random(20261217);
    for (int trial = 0; trial < 40; ++trial) {
        fresh();
        int64_t base = live_blocks();
        const Holder& holder = HOLDERS[random() % std::size(HOLDERS)];
        int n = 1 + int(random() % 4);
        bool big = random() % 2;
        std::string what = "trial " + std::to_string(trial) + ", ring of " + std::to_string(n) + ", holder " +
                           holder.take;
        quiet("MONADIC DUP CATENATE ; @.enc SET .\n");
        if (big) {
            quiet("(1 200) INTERVAL .enc EACH @_big SET .\n");
            quiet("MONADIC _big SHAPE ; @.usebig SET .\n");
            quiet("@_big FORGET .\n");
        }
        for (int i = 0; i < n; ++i)
            quiet("MONADIC _c" + std::to_string((i + 1) % n) + " ; @_c" + std::to_string(i) + " SET .\n");
        quiet(holder.take);
        // Forgotten in a random order, some in one sentence.
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        std::string forgets;
        for (int i : order) {
            forgets += "@_c" + std::to_string(i) + " FORGET ";
            if (random() % 2) forgets += ".\n";
        }
        quiet(forgets + ".\n");
        int64_t held = live_blocks();
        int idle = int(random() % 4);
        for (int i = 0; i < idle; ++i)
            EXPECT_EQ(walked_by(IDLE_SENTENCES[random() % std::size(IDLE_SENTENCES)]), 0) << what;
        EXPECT_EQ(live_blocks(), held) << what << ": the held ring stays";
        EXPECT_GE(walked_by(holder.let_go), n) << what;
        EXPECT_LT(live_blocks(), held) << what;
        quiet(holder.cleanup);
        if (big) quiet("@.usebig FORGET .\n");
        quiet("@.enc FORGET .\n");
        EXPECT_EQ(live_blocks(), base) << what << ": everything given back";
        EXPECT_EQ(walked_by("1 DISCARD .\n"), 0) << what;
    }
}

// The issue's forgotten accumulator: a FUNCTION writes a forgotten
// variable, while a large forgotten value that another FUNCTION holds is
// watched too.  Each call drops counts on the accumulator's path only, and
// walks the accumulator, never the large value.
TEST_F(CycleWatch, AWalkTakesInOnlyTheRecordsWhosePathsWereMarked) {
    constexpr int ITEMS = 1000000;
    constexpr int64_t WALK_BOUND = 8;  // the accumulator and what lies around it
    int64_t base = live_blocks();
    quiet("MONADIC DUP CATENATE ; @.enc SET .\n");
    quiet("(1 " + std::to_string(ITEMS) + ") INTERVAL .enc EACH @_big SET .\n");
    quiet("MONADIC _big SHAPE ; @.usebig SET .\n");
    ASSERT_GE(walked_by("@_big FORGET .\n"), ITEMS) << "the large value is not watched: nothing below is tested";
    quiet("0 @_acc SET .\n");
    quiet("MONADIC @_acc SET ; @.put SET .\n");
    quiet("@_acc FORGET .\n");
    for (int call = 0; call < 5; ++call) {
        int64_t walked = walked_by("5 .put EXECUTE .\n");
        EXPECT_GE(walked, 1) << "call " << call << ": the accumulator's path was marked";
        EXPECT_LE(walked, WALK_BOUND) << "call " << call;
    }
    EXPECT_EQ(walked_by("1 DISCARD .\n"), 0);
    int64_t walked = walked_by("@.put FORGET .\n");
    EXPECT_GE(walked, 1);
    EXPECT_LE(walked, WALK_BOUND);
    // The large value's record, held by nothing but the collection once its
    // FUNCTION goes, goes without a walk.
    EXPECT_LT(walked_by("@.usebig FORGET .\n"), ITEMS);
    quiet("@.enc FORGET .\n");
    EXPECT_EQ(live_blocks(), base);
}

// Rings made and forgotten one a sentence, each held by a FUNCTION of its
// own: a sentence walks its own ring only, so the walks of a session grow
// with its rings, not with their square, and every ring goes with its
// holder.
TEST_F(CycleWatch, RingsForgottenOneASentenceCostWhatEachAdds) {
    constexpr int64_t WALK_BOUND = 8;  // one ring and its FUNCTION's code
    auto session_of = [&](int rings) {
        fresh();
        int64_t base = live_blocks();
        int64_t total = 0, most = 0;
        for (int i = 0; i < rings; ++i) {
            std::string r = "_r" + std::to_string(i);
            int64_t walked = walked_by("MONADIC " + r + " ; @" + r + " SET . MONADIC " + r + " ; @.h" +
                                       std::to_string(i) + " SET . @" + r + " FORGET .\n");
            total += walked;
            most = std::max(most, walked);
        }
        EXPECT_LE(most, WALK_BOUND) << rings << " rings";
        EXPECT_EQ(walked_by("1 DISCARD .\n"), 0);
        for (int i = 0; i < rings; ++i) quiet("@.h" + std::to_string(i) + " FORGET .\n");
        EXPECT_EQ(live_blocks(), base) << rings << " rings: everything given back";
        return total;
    };
    int64_t few = session_of(200), many = session_of(600);
    ASSERT_GT(few, 0) << "the rings were not walked: nothing is measured";
    double ratio = double(many) / double(few);
    EXPECT_GT(ratio, 2.5);
    EXPECT_LT(ratio, 3.5) << "200 rings walked " << few << " blocks, 600 rings " << many;
}

// A chain of FUNCTIONs each naming the next, held at its head, forgotten one
// name a sentence from the head down: each FORGET walks what that name lets
// go of and what it is watched for, not the whole watched tail again, so four
// times the chain costs about four times the walks.
TEST_F(CycleWatch, AChainForgottenFromItsHeadCostsWhatItsLengthDoes) {
    auto chain_of = [&](int length) {
        fresh();
        int64_t base = live_blocks();
        std::string made;
        for (int i = 0; i < length; ++i)
            made += "MONADIC _c" + std::to_string(i + 1) + " ; @_c" + std::to_string(i) + " SET .\n";
        quiet(made + "MONADIC _c0 ; @.keep SET .\n");
        int64_t total = 0;
        for (int i = 0; i < length; ++i) total += walked_by("@_c" + std::to_string(i) + " FORGET .\n");
        quiet("@.keep FORGET .\n");
        quiet("@_c" + std::to_string(length) + " FORGET .\n");
        EXPECT_EQ(live_blocks(), base) << length << " names: everything given back";
        return total;
    };
    int64_t few = chain_of(1000), many = chain_of(4000);
    ASSERT_GT(few, 1000) << "the chain was not walked: nothing is measured";
    double ratio = double(many) / double(few);
    EXPECT_LT(ratio, 6.0) << "1000 names walked " << few << " blocks, 4000 names " << many;
    EXPECT_GT(ratio, 3.0);
}

// A ring held by a FUNCTION on the stack, with a large value named in its
// code, let go in the sentence after its names: each round gives everything
// back, so many rounds hold what one does.
TEST_F(CycleWatch, ARingHeldOnTheStackGoesWithItsLargeValueEveryRound) {
    const std::string round =
        "(1 100000) INTERVAL @_b SET .\n"
        "MONADIC _a _b ; @_a SET .\n"
        "@_a @_k SET .\n"
        "_a .\n"
        "@_b FORGET .\n"
        "@_a FORGET .\n"
        "@_k FORGET .\n"
        "DISCARD .\n";
    int64_t base = live_blocks();
    for (int i = 0; i < 50; ++i) {
        session::Output o = run(round);
        ASSERT_EQ(o.err, "") << "round " << i;
        ASSERT_EQ(live_blocks(), base) << "round " << i << " kept blocks";
    }
}

// Generated rings whose FUNCTIONs also name variables of rings made before
// them, so that a cycle that becomes garbage may pass through records
// detached and watched in different sentences, each alive only through the
// others; held from outside in the ways above and let go in a random
// order, every ring is given back to the exact block count.
TEST_F(CycleWatch, RingsThatNameEachOtherAreGivenBackWhateverOrderTheyGoIn) {
    std::mt19937 random(20261218);
    for (int trial = 0; trial < 40; ++trial) {
        fresh();
        int64_t base = live_blocks();
        int rings = 2 + int(random() % 3);
        std::string what = "trial " + std::to_string(trial);
        std::vector<std::string> names;  // every ring's variables, made so far
        std::vector<std::string> let_go, cleanup;
        for (int k = 0; k < rings; ++k) {
            int n = 1 + int(random() % 3);
            std::vector<std::string> ring;
            for (int i = 0; i < n; ++i) ring.push_back("_c" + std::to_string(k) + "x" + std::to_string(i));
            for (int i = 0; i < n; ++i) {
                std::string body = ring[(i + 1) % n];
                if (!names.empty() && random() % 2) body += " " + names[random() % names.size()];
                quiet("MONADIC " + body + " ; @" + ring[i] + " SET .\n");
            }
            // Held from outside one way or another, or by nothing but an
            // earlier ring.
            std::string keep = ".keep" + std::to_string(k);
            switch (random() % 3) {
            case 0:
                quiet("MONADIC " + ring[0] + " ; @" + keep + " SET .\n");
                let_go.push_back("@" + keep + " FORGET .\n");
                break;
            case 1:
                quiet("@" + ring[0] + " @_hold" + std::to_string(k) + " SET .\n");
                let_go.push_back("0 @_hold" + std::to_string(k) + " SET .\n");
                cleanup.push_back("@_hold" + std::to_string(k) + " FORGET .\n");
                break;
            default:
                break;
            }
            names.insert(names.end(), ring.begin(), ring.end());
        }
        std::vector<std::string> order = names;
        std::shuffle(order.begin(), order.end(), random);
        std::string forgets;
        for (const std::string& v : order) {
            forgets += "@" + v + " FORGET ";
            if (random() % 2) forgets += ".\n";
        }
        quiet(forgets + ".\n");
        std::shuffle(let_go.begin(), let_go.end(), random);
        for (const std::string& text : let_go) {
            quiet(text);
            if (random() % 2) {
                EXPECT_EQ(walked_by("1 DISCARD .\n"), 0) << what;
            }
        }
        for (const std::string& text : cleanup) quiet(text);
        EXPECT_EQ(live_blocks(), base) << what << ": everything given back";
        EXPECT_EQ(walked_by("1 DISCARD .\n"), 0) << what;
    }
}

// A way begins at the block held from outside: a detached record lives
// through _v's cells, which hold its address, and the record reaches them
// through _w's cells, which a table's variable holds too.  The way is _v's
// cells and what lies below them down to the record; _w's cells, above the
// block held from outside, are not on it, so pushing and dropping _w (a
// value of many items) walks nothing.
TEST_F(CycleWatch, NothingAboveTheBlockHeldFromOutsideIsWatched) {
    constexpr int ITEMS = 1000;
    int64_t base = live_blocks();
    quiet("MONADIC DUP CATENATE ; @.pair SET .\n");
    quiet("@_d ENCLOSE 1 CATENATE @_v SET .\n");
    quiet("_v ENCLOSE (1 " + std::to_string(ITEMS) + ") INTERVAL .pair EACH CATENATE @_w SET .\n");
    quiet("_w ENCLOSE @_d SET .\n");
    size_t watched_before = cycle_watch_nodes();
    ASSERT_GE(walked_by("@_d FORGET .\n"), ITEMS) << "the record's graph was not walked: nothing is tested";
    // _v's cells, the address's item and the record.
    EXPECT_EQ(cycle_watch_nodes(), watched_before + 3);
    for (int round = 0; round < 3; ++round) EXPECT_EQ(walked_by("_w DISCARD .\n"), 0) << "round " << round;
    // Once _v lets go of its cells, the record lives through _w's, and once
    // _w lets go of those, it goes.
    quiet("0 @_v SET .\n");
    EXPECT_EQ(cycle_detached_records(), 1u);
    quiet("0 @_w SET .\n");
    EXPECT_EQ(cycle_detached_records(), 0u);
    quiet("@_v FORGET @_w FORGET @.pair FORGET .\n");
    EXPECT_EQ(live_blocks(), base);
}

// A value held only from the stack is moved by SET into a forgotten
// variable within the ring's reach: no count on the path that kept the
// ring alive goes down, but the ring now lives only through the FUNCTION
// that wrote the variable, and goes with it.
TEST_F(CycleWatch, ARingMovedIntoAForgottenVariableGoesWithItsLastHolder) {
    int64_t base = live_blocks();
    quiet("MONADIC _r _s ; @_r SET .\n");
    quiet("0 @_s SET .\n");
    quiet("MONADIC @_s SET ; @.f SET .\n");
    quiet("_r .\n");  // a copy of the ring's FUNCTION on the stack
    quiet("@_r FORGET @_s FORGET .\n");
    quiet(".f EXECUTE .\n");  // the copy passes to _s
    int64_t held = live_blocks();
    EXPECT_EQ(walked_by("1 DISCARD .\n"), 0);
    EXPECT_EQ(live_blocks(), held);
    EXPECT_GE(walked_by("@.f FORGET .\n"), 3);
    EXPECT_EQ(live_blocks(), base);
}

// The collection takes no storage: with every request of the program's own
// storage refused (the blocks of values pass), a large value a FUNCTION
// holds and a ring's names are forgotten one at a time, a holder lets go,
// and the table is wiped as at the session's end; every ring and value goes
// as it does with storage, and nothing was asked for.  (A request refused
// there would end the test: the collection cannot unwind.)
TEST_F(CycleWatch, TheCollectionTakesNoStorage) {
    if constexpr (!STORAGE_REPLACED) {
        GTEST_SKIP() << "under the sanitizers their own operator new stays";
    } else {
        int64_t base = live_blocks();
        quiet("MONADIC DUP CATENATE ; @.enc SET .\n");
        quiet("(1 50) INTERVAL .enc EACH @_big SET .\n");
        quiet("MONADIC _big SHAPE ; @.usebig SET .\n");
        quiet("MONADIC _c1 ; @_c0 SET . MONADIC _c0 ; @_c1 SET .\n");
        quiet("MONADIC _c0 ; @.keep SET .\n");
        quiet("MONADIC _x _y ; @_x SET . MONADIC _y _x ; @_y SET . MONADIC _x ; @.other SET .\n");
        int64_t before = allocation_hook.system_refusals.load();
        int64_t walked = cycle_blocks_walked;
        allocation_hook.storage_limited = true;
        allocation_hook.storage_only = true;
        allocation_hook.system_limit = uint64_t(live_bytes()) + uint64_t(storage_bytes()) + cached_mapping_bytes() +
                                       pool_kept_chunk_bytes();
        const char* const names[] = {"_big", "_c0", "_c1", ".keep", ".usebig"};
        for (const char* name : names) {
            forget(checksym(symbols, name));
            collect_cycles();
        }
        int64_t ring_gone = live_blocks();
        wipe(symbols);  // the session's end: _x and _y go with .other
        collect_cycles();
        allocation_hook.system_limit = 0;
        allocation_hook.storage_only = false;
        allocation_hook.storage_limited = false;
        EXPECT_EQ(allocation_hook.system_refusals.load(), before) << "the collection asked for storage";
        EXPECT_GT(cycle_blocks_walked, walked + 50) << "nothing was walked: nothing was tested";
        EXPECT_LT(live_blocks(), ring_gone);
        EXPECT_EQ(live_blocks(), base) << "everything given back";
    }
}

// A path that runs through records a walk gives back: _a, a ring a
// FUNCTION holds, names _r, whose value names _b, whose value names _r.
// Forgotten in turn, _r is kept alive by _a's code, and _b by the path from
// _r through _r's code; once the FUNCTION goes, one walk from _a gives all
// of them back, and the path goes with them.  Rounds of it leave the watch
// as it was, and cost alike.
TEST_F(CycleWatch, APathThroughWhatAWalkGivesBackGoesWithIt) {
    constexpr int ROUNDS = 1000;
    // The way from _a (held from outside) through its code, _r and _r's
    // code to _b: _b lives only through _r.
    constexpr size_t WATCHED = 5;
    int64_t base = live_blocks();
    size_t watched_before = cycle_watch_nodes();
    int64_t first_walk = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        quiet("MONADIC _b ; @_r SET . MONADIC _r ; @_b SET . MONADIC _a _r ; @_a SET . MONADIC _a ; @.keep SET .\n");
        quiet("@_r FORGET .\n");
        quiet("@_b FORGET .\n");
        quiet("@_a FORGET .\n");
        ASSERT_EQ(cycle_watch_nodes(), watched_before + WATCHED)
            << "round " << round << ": _b is not watched through _r and its code, so nothing below is tested";
        int64_t walked = walked_by("@.keep FORGET .\n");
        ASSERT_EQ(cycle_watch_nodes(), watched_before) << "round " << round << ": the path outlived its blocks";
        ASSERT_EQ(live_blocks(), base) << "round " << round;
        if (round == 0) first_walk = walked;
        ASSERT_EQ(walked, first_walk) << "round " << round;
        ASSERT_EQ(walked_by("1 DISCARD .\n"), 0) << "round " << round;
    }
}

// The count that goes down is on a block of the path above the record it
// keeps alive, not on the record: a copy of a ring's FUNCTION on the stack
// keeps the ring (its code is the path's first block), and once the copy
// is discarded the records below that block are walked, and the ring is
// given back by the end of that very sentence.  The rings run through one,
// two and three variables, so that the path passes through records and
// code blocks in turn.
TEST_F(CycleWatch, ACountDownAboveAWatchedRecordWalksTheRecordsBelow) {
    for (int n = 1; n <= 3; ++n) {
        fresh();
        int64_t base = live_blocks();
        size_t watched_before = cycle_watch_nodes();
        std::string forgets;
        for (int i = 0; i < n; ++i) {
            quiet("MONADIC _c" + std::to_string((i + 1) % n) + " ; @_c" + std::to_string(i) + " SET .\n");
            forgets += "@_c" + std::to_string(i) + " FORGET ";
        }
        quiet("_c0 .\n");  // the copy: it holds _c0's code, not _c0
        quiet(forgets + ".\n");
        int64_t held = live_blocks();
        // The code on the stack, then a record and a code block each.
        EXPECT_EQ(cycle_watch_nodes(), watched_before + size_t(2 * n)) << n << " variables: the path";
        EXPECT_EQ(walked_by("1 DISCARD .\n"), 0) << n << " variables";
        EXPECT_EQ(live_blocks(), held) << n << " variables: the held ring stays";
        EXPECT_EQ(walked_by("DISCARD .\n"), 2 * n) << n << " variables: the ring's records and code, once";
        EXPECT_EQ(live_blocks(), base) << n << " variables: the ring goes with the copy";
        EXPECT_EQ(cycle_watch_nodes(), watched_before) << n << " variables";
    }
}

}  // namespace
