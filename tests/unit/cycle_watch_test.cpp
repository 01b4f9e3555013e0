// The cycle collection's watch: a detached record that something alive
// still holds is not walked again by sentences that let go of nothing it
// depends on, and a cycle that becomes garbage later is still given back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cycles.h"
#include "oom_session.h"
#include "refblock.h"

namespace {

class CycleWatch : public session::Session {
protected:
    // Runs text and expects it to report nothing.
    static void quiet(const std::string& text) {
        session::Output o = run(text);
        EXPECT_EQ(o.err, "") << text;
    }
    // The blocks the collection walks while text runs.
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
    // Once the FUNCTION goes, the value is walked once more and given back.
    int64_t blocks_with_value = live_blocks();
    EXPECT_GE(walked_by("@.usebig FORGET .\n"), ITEMS);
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

// The walks' own storage refused at each of their requests in turn, while
// a ring's names are forgotten one sentence at a time and a large value a
// FUNCTION holds is forgotten: every sentence goes on without a message,
// and once the storage is there again the ring goes with its holder and
// everything is given back.  The requests a run makes are counted by
// running it once with a refusal that never comes.
TEST_F(CycleWatch, AWalkRefusedItsStorageChangesNothingAndIsMadeAgain) {
    const std::vector<std::string> forgetting = {"@_big FORGET .\n", "@_c0 FORGET .\n", "1 DISCARD .\n",
                                                 "@_c1 FORGET .\n", "1 DISCARD .\n"};
    auto one_run = [&](int64_t refused_at, const std::string& what) {
        fresh();
        int64_t base = live_blocks();
        quiet("MONADIC DUP CATENATE ; @.enc SET .\n");
        quiet("(1 50) INTERVAL .enc EACH @_big SET .\n");
        quiet("MONADIC _big SHAPE ; @.usebig SET .\n");
        quiet("MONADIC _c1 ; @_c0 SET . MONADIC _c0 ; @_c1 SET .\n");
        quiet("MONADIC _c0 ; @.keep SET .\n");
        cycle_walk_fail_at = refused_at;
        for (const std::string& text : forgetting) {
            session::Output o = run(text);
            EXPECT_EQ(o.err, "") << what << ": " << text;
        }
        int64_t left = cycle_walk_fail_at;
        cycle_walk_fail_at = 0;
        quiet("@.keep FORGET .\n");
        quiet("@.usebig FORGET .\n");
        quiet("@.enc FORGET .\n");
        quiet("1 DISCARD .\n");
        EXPECT_EQ(live_blocks(), base) << what << ": everything given back";
        return left;
    };
    constexpr int64_t NEVER = int64_t(1) << 40;
    int64_t requests = NEVER - one_run(NEVER, "no refusal");
    ASSERT_GT(requests, 50) << "the walks asked for no storage: the refusals below would test nothing";
    for (int64_t k = 1; k <= requests; k += (k < 12 ? 1 : 7)) {
        int64_t left = one_run(k, "request " + std::to_string(k) + " of " + std::to_string(requests) + " refused");
        EXPECT_EQ(left, 0) << "request " << k << " was not refused";
    }
}

}  // namespace
