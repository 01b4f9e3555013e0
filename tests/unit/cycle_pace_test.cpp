// The pace of the cycle collection: a walk runs when the work since the
// last one pays for it, or at once when it is cheap; one that outgrows its
// pay stops, changing nothing, and waits; what waits is given back before
// a request the system refuses fails.  So a session's walks cost what its
// work does, in whatever order it forgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bounds.h"
#include "cycles.h"
#include "oom_session.h"
#include "refblock.h"
#include "symtab.h"

namespace {

class CyclePace : public session::Session {
protected:
    void TearDown() override {
        cycle_walks_held = false;
        allocation_hook.system_limit = 0;
        fresh();
    }
    // Runs text and expects it to report nothing.
    static void quiet(const std::string& text) {
        session::Output o = run(text);
        EXPECT_EQ(o.err, "") << text;
    }
    // What text costs: the blocks it makes and the blocks its walks take in
    // (those that stop included).
    static int64_t cost_of(const std::string& text) {
        int64_t made = allocation_hook.allocation_count, walked = cycle_blocks_walked;
        quiet(text);
        return (allocation_hook.allocation_count - made) + (cycle_blocks_walked - walked);
    }
    // What forgetting costs: the blocks made and walked from the first
    // FORGET to the session's end (every block given back).
    template <class Holding>
    static int64_t forgetting(const Holding& h, int n, bool down) {
        run(h.made(n));
        int64_t made = allocation_hook.allocation_count, walked = cycle_blocks_walked;
        session::Output o = run(h.forgotten(n, down));
        EXPECT_EQ(o.err, "") << h.what;
        clear_session();
        return (allocation_hook.allocation_count - made) + (cycle_blocks_walked - walked);
    }
};

// ---------------------------------------------------------------------------
// A walk that stops changes nothing.

// Every block the collection can reach (from the detached records and the
// noted blocks), with its header and its bytes as they are now.
struct Picture {
    struct Block {
        int64_t count;
        uint64_t size;
        std::string bytes;
    };
    std::unordered_map<const void*, Block> blocks;
    std::vector<const void*> notes;
    bool walks_all = false;

    static Picture taken() {
        Picture p;
        // A block to look into: its records, its nested cells (with the
        // count in use), or nothing (simple cells, texts).
        enum Kind { RECORDS, NESTED, PLAIN };
        struct Pending {
            void* block;
            Kind kind;
            uint32_t elements;
        };
        std::vector<Pending> pending;
        auto reach = [&](void* b, Kind kind, uint32_t elements) {
            if (refcount(b) <= 0 || p.blocks.count(b)) return;
            const RefBlock* h = header_of(b);
            p.blocks[b] = Block{h->reference_count.load(), h->size,
                                std::string(static_cast<const char*>(b), payload_bytes(h))};
            pending.push_back(Pending{b, kind, elements});
        };
        for_each_detached_record([&](Value* r) { reach(r, RECORDS, 0); });
        for (size_t i = 0; i < cycle_notes::noted_count; ++i) {
            const cycle_notes::Noted& n = cycle_notes::noted[i];
            p.notes.push_back(n.block);
            reach(n.block, n.cells ? NESTED : RECORDS, n.elements);
        }
        p.walks_all = cycle_notes::walks_all();
        while (!pending.empty()) {
            Pending at = pending.back();
            pending.pop_back();
            if (at.kind == PLAIN) continue;
            if (at.kind == NESTED) {
                const Cell* c = static_cast<const Cell*>(at.block);
                for (uint32_t i = 0; i < at.elements; ++i)
                    if (c[i].cell_type == CELL_NESTED && c[i].payload.nested) reach(c[i].payload.nested, RECORDS, 0);
                continue;
            }
            const Value* records = static_cast<const Value*>(at.block);
            uint64_t count = records_in(at.block);
            for (uint64_t i = 0; i < count && (count == 1 || records[i].flags != 0); ++i) {
                const Value& v = records[i];
                for_each_block(v, count == 1 ? nullptr : records, [&](void* child, BlockKind kind) {
                    if (kind == RECORD_BLOCK) reach(child, RECORDS, 0);
                    else if (kind == CELL_BLOCK && (v.flags & STRUCTURED)) reach(child, NESTED, v.elements);
                    else reach(child, PLAIN, 0);
                });
            }
        }
        return p;
    }

    // The first difference from other, or "".
    std::string against(const Picture& other) const {
        if (blocks.size() != other.blocks.size())
            return std::to_string(other.blocks.size()) + " blocks where there were " + std::to_string(blocks.size());
        for (const auto& [b, was] : blocks) {
            auto it = other.blocks.find(b);
            if (it == other.blocks.end()) return "a block is no longer reached";
            if (it->second.count != was.count) return "a count went from " + std::to_string(was.count) + " to " +
                                                      std::to_string(it->second.count);
            if (it->second.size != was.size) return "a block's marks changed";
            if (it->second.bytes != was.bytes) return "a block's bytes changed";
        }
        if (notes != other.notes || walks_all != other.walks_all) return "the notes changed";
        return "";
    }
};

// Sessions drawn to leave much waiting at once: rings through FUNCTIONs and
// addresses, values of many items that hold records, FUNCTIONs holding
// them, forgotten, and counts dropped on what is watched, with every walk
// held.  Then walks of every length up to the one that runs through: each
// that stops leaves every count, mark and pointer the collection can reach
// as it was, the notes too, and the one that runs through gives back what
// a walk at once would have (nothing is left that only cycles hold, and
// the session ends with every block given back).
TEST_F(CyclePace, AWalkThatStopsChangesNothing) {
    constexpr int SESSIONS = 40;
    const char* const names[] = {"_a", "_b", "_c", ".f", ".g"};
    std::mt19937 random(20261218);
    int stopped_walks = 0;
    for (int s = 0; s < SESSIONS; ++s) {
        fresh();
        int64_t base = live_blocks();
        auto name = [&] { return std::string(names[random() % std::size(names)]); };
        auto reference = [&] { return (random() % 2 ? "@" : "") + name(); };
        std::string text = "MONADIC DUP CATENATE ; @.pair SET .\n";
        for (int k = 0; k < 14; ++k) {
            std::string n = name();
            switch (random() % 6) {
            case 0:
                text += "MONADIC " + reference() + " " + reference() + " ; @" + n + " SET .\n";
                break;
            case 1:
                text += "@" + name() + " ENCLOSE (1 " + std::to_string(20 + random() % 200) +
                        ") INTERVAL .pair EACH CATENATE @" + n + " SET .\n";
                break;
            case 2:
                text += "@" + name() + " ENCLOSE @" + name() + " ENCLOSE CATENATE @" + n + " SET .\n";
                break;
            case 3:
            case 4:
                text += "@" + n + " FORGET .\n";
                break;
            default:
                text += name() + " DISCARD .\n";  // a count up and down, or 23
                break;
            }
        }
        cycle_walks_held = true;
        run(text);
        cycle_walks_held = false;
        const Picture before = Picture::taken();
        int64_t limit = 1;
        for (;; limit += limit < 300 ? 1 : 37) {
            if (cycle_walk_within(limit)) break;
            ++stopped_walks;
            std::string changed = before.against(Picture::taken());
            ASSERT_EQ(changed, "") << "session " << s << ", a walk stopped at " << limit << " steps:\n" << text;
        }
        EXPECT_EQ(cycle_pace_need(), 0) << "session " << s;
        fresh();
        EXPECT_EQ(live_blocks(), base) << "session " << s << ":\n" << text;
    }
    EXPECT_GE(stopped_walks, SESSIONS * 20) << "few walks stopped: nothing is tested";
}

// ---------------------------------------------------------------------------
// The cost follows the work, in either order.

// Sessions of names that hold one another: made, then forgotten one name a
// sentence in the order that once walked the names before again (down) or
// the other way.
struct Holding {
    const char* what;
    std::string (*made)(int n);
    std::string (*forgotten)(int n, bool down);
};

std::string lines(int from, int to, int step, const std::function<std::string(int)>& line) {
    std::string text;
    for (int i = from; i != to; i += step) text += line(i);
    return text;
}

const Holding HOLDINGS[] = {
    {"FUNCTIONs each naming the next",
     [](int n) {
         return lines(0, n, 1, [](int i) {
             return "MONADIC .f" + std::to_string(i + 1) + " ; @.f" + std::to_string(i) + " SET .\n";
         });
     },
     [](int n, bool down) {
         auto forget = [](int i) { return "@.f" + std::to_string(i) + " FORGET .\n"; };
         return down ? lines(n - 1, -1, -1, forget) : lines(0, n, 1, forget);
     }},
    {"variables each holding the address of the one before",
     [](int n) {
         return "0 @_c0 SET .\n" + lines(1, n + 1, 1, [](int i) {
                    return "@_c" + std::to_string(i - 1) + " ENCLOSE 1 CATENATE @_c" + std::to_string(i) + " SET .\n";
                });
     },
     [](int n, bool down) {
         auto forget = [](int i) { return "@_c" + std::to_string(i) + " FORGET .\n"; };
         return down ? lines(0, n + 1, 1, forget) : lines(n, -1, -1, forget);
     }},
    {"a ring of variables through addresses",
     [](int n) {
         return lines(0, n, 1, [n](int i) {
             return "@_r" + std::to_string((i + 1) % n) + " ENCLOSE 1 CATENATE @_r" + std::to_string(i) + " SET .\n";
         });
     },
     [](int n, bool down) {
         auto forget = [](int i) { return "@_r" + std::to_string(i) + " FORGET .\n"; };
         return down ? lines(n - 1, -1, -1, forget) : lines(0, n, 1, forget);
     }},
};

TEST_F(CyclePace, ForgettingCostsWhatTheNamesDoInEitherOrder) {
    for (const Holding& h : HOLDINGS) {
        fresh();
        int64_t base = live_blocks();
        int64_t few = forgetting(h, 1000, true), many = forgetting(h, 4000, true), other = forgetting(h, 4000, false);
        fresh();
        EXPECT_EQ(live_blocks(), base) << h.what << ": everything given back";
        ASSERT_GT(few, 1000) << h.what << ": nothing was measured";
        EXPECT_LT(double(many) / double(few), 6.0) << h.what << ": 1000 names cost " << few << ", 4000 " << many;
        EXPECT_LT(double(many) / double(other), 3.0)
            << h.what << ": 4000 names cost " << many << ", in the other order " << other;
    }
}

// A long ring forgotten from the last name costs a few times what it costs
// forgotten from the first.
TEST_F(CyclePace, ALongRingCostsAlikeForgottenFromEitherEnd) {
    constexpr int NAMES = 20000;
    const Holding& ring = HOLDINGS[2];
    int64_t down = forgetting(ring, NAMES, true), up = forgetting(ring, NAMES, false);
    ASSERT_GT(up, NAMES) << "nothing was measured";
    EXPECT_LT(double(down) / double(up), 5.0) << "from the last " << down << ", from the first " << up;
}

// ---------------------------------------------------------------------------
// More counts down in one sentence than the collection notes.

// n FUNCTIONs naming themselves, forgotten while FUNCTIONs of a thousand
// names each hold them; the holders of the first `dropped` of them in one
// variable, their names gone; and the text that lets that variable go, so
// that `dropped` watched counts go down in one sentence.
struct Overflow {
    std::string made, let_go;
};
Overflow overflowing(int n, int dropped) {
    constexpr int PER_HOLDER = 1000;
    Overflow o;
    for (int i = 0; i < n; ++i) o.made += "MONADIC _w" + std::to_string(i) + " ; @_w" + std::to_string(i) + " SET .\n";
    for (int k = 0; k * PER_HOLDER < n; ++k) {
        o.made += "MONADIC";
        for (int i = k * PER_HOLDER; i < std::min(n, (k + 1) * PER_HOLDER); ++i) o.made += " _w" + std::to_string(i);
        o.made += " ; @_h" + std::to_string(k) + " SET .\n";
    }
    int holders = (dropped + PER_HOLDER - 1) / PER_HOLDER;
    o.made += "_h0 ENCLOSE";
    for (int k = 1; k < holders; ++k) o.made += " _h" + std::to_string(k) + " ENCLOSE CATENATE";
    o.made += " @_all SET .\n";
    for (int k = 0; k < holders; ++k) o.made += "'_h" + std::to_string(k) + "' FORGET .\n";
    for (int i = 0; i < n; ++i) o.made += "@_w" + std::to_string(i) + " FORGET .\n";
    o.let_go = "0 @_all SET .\n";
    return o;
}

// The counts go down past the notes' room (a walk of every watched record
// is then owed), and every ring they let go of is given back; nothing the
// notes hold is written past their room.
TEST_F(CyclePace, CountsDownPastTheNotesRoomLetGoOfEveryRing) {
    const int dropped = int(CYCLE_NOTE_LIMIT) + 4;
    Overflow o = overflowing(dropped, dropped);
    int64_t base = live_blocks();
    quiet(o.made);
    size_t watched = cycle_watch_nodes();
    ASSERT_GE(watched, CYCLE_NOTE_LIMIT) << "the rings are not watched: nothing is tested";
    quiet(o.let_go);
    collect_cycles();
    EXPECT_EQ(cycle_detached_records(), 0u) << "a ring was not given back";
    EXPECT_EQ(cycle_watch_nodes(), 0u);
    fresh();
    EXPECT_EQ(live_blocks(), base);
}

// The sentence that overflows the notes costs what it does whatever else is
// watched: with eight times the watched records, its walks take in at most
// twice the blocks; and what it owes is walked once the work after pays.
TEST_F(CyclePace, OverflowingTheNotesCostsWhatTheSentenceDoes) {
    constexpr int DROPPED = 5000;
    int64_t cost[2] = {0, 0};
    const int watched[2] = {5000, 40000};
    for (int w = 0; w < 2; ++w) {
        fresh();
        Overflow o = overflowing(watched[w], DROPPED);
        quiet(o.made);
        ASSERT_GE(cycle_watch_nodes(), size_t(watched[w])) << "the rings are not watched: nothing is tested";
        int64_t walked = cycle_blocks_walked;
        quiet(o.let_go);
        cost[w] = cycle_blocks_walked - walked;
        // The walk owed runs once the work since pays for it.
        int sentences = 0;
        while (cycle_detached_records() > size_t(watched[w] - DROPPED) && sentences < 100000) {
            quiet("(1 100) INTERVAL DISCARD .\n");
            ++sentences;
        }
        EXPECT_EQ(cycle_detached_records(), size_t(watched[w] - DROPPED)) << watched[w] << " watched";
        EXPECT_LT(sentences, 100000);
    }
    EXPECT_LE(cost[1], 2 * std::max<int64_t>(cost[0], CYCLE_CHEAP_STEPS))
        << "5000 watched: " << cost[0] << " blocks walked, 40000: " << cost[1];
}

// ---------------------------------------------------------------------------
// What waits is given back before the session needs its storage.

// A ring holding a value of many items, made and forgotten round after
// round under a limit on storage that one such value fits and two do not:
// its walk costs more than a round pays for, so it waits, and the next
// round's value is refused until the walk runs; it runs then, and no round
// reports 27.
TEST_F(CyclePace, WhatWaitsIsGivenBackBeforeARefusalFails) {
    constexpr int ROUNDS = 20;
    const std::string round =
        "@_a ENCLOSE (1 20000) INTERVAL .pair EACH CATENATE @_b SET .\n"
        "MONADIC _a _b ; @_a SET .\n"
        "@_b FORGET .\n"
        "@_a FORGET .\n";
    quiet("MONADIC DUP CATENATE ; @.pair SET .\n");
    quiet(round);
    collect_cycles();
    // What one value takes.
    int64_t before = live_bytes();
    quiet("(1 20000) INTERVAL .pair EACH @_v SET .\n");
    const int64_t one = live_bytes() - before;
    quiet("@_v FORGET .\n");
    ASSERT_EQ(live_bytes(), before);
    allocation_hook.system_limit = uint64_t(live_bytes() + 2 * one);
    int64_t refusals = allocation_hook.system_refusals, stops = cycle_pace_stops;
    for (int i = 0; i < ROUNDS; ++i) {
        session::Output o = run(round);
        ASSERT_EQ(o.err, "") << "round " << i << ", " << one << " bytes a value, " << live_bytes() << " live";
    }
    allocation_hook.system_limit = 0;
    EXPECT_GT(cycle_pace_stops, stops) << "no walk waited: nothing is tested";
    EXPECT_GT(allocation_hook.system_refusals, refusals) << "nothing was refused: nothing is tested";
}

// A forgotten variable that nothing holds once its sentence ends (the
// address its FORGET named went with the sentence) lies on no cycle: it
// goes then, with its many items, though the walk that FORGET tried was
// more than the work since paid for.
TEST_F(CyclePace, AForgottenValueNothingHoldsGoesWithItsSentence) {
    constexpr int ITEMS = 3000;
    int64_t base = live_blocks();
    quiet("MONADIC DUP CATENATE ; @.pair SET .\n");
    quiet("(1 " + std::to_string(ITEMS) + ") INTERVAL .pair EACH @_v SET .\n");
    // A walk that runs through: what the value's making paid for is spent.
    quiet("MONADIC _r ; @_r SET .\n@_r FORGET .\n");
    ASSERT_EQ(cycle_detached_records(), 0u);
    int64_t held = live_blocks(), stops = cycle_pace_stops;
    quiet("@_v FORGET .\n");
    EXPECT_GT(cycle_pace_stops, stops) << "FORGET's walk ran through: nothing is tested";
    EXPECT_EQ(cycle_detached_records(), 0u);
    EXPECT_LT(live_blocks(), held - ITEMS);
    quiet("@.pair FORGET .\n");
    EXPECT_EQ(live_blocks(), base);
}

// WIPE and LOAD leave nothing waiting: a ring through a value of many
// items, whose walk stopped, is given back by either.
TEST_F(CyclePace, WipeAndLoadLeaveNothingWaiting) {
    session::OwnDirectory dir;
    dir.enter("wipe_load");
    quiet("1 @_x SET .\n's' SAVE .\n");
    for (const char* ending : {"WIPE .\n", "'s' LOAD .\n"}) {
        fresh();
        int64_t base = live_blocks();
        quiet("MONADIC DUP CATENATE ; @.pair SET .\n");
        quiet("@_a ENCLOSE (1 3000) INTERVAL .pair EACH CATENATE @_a SET .\n");
        quiet("MONADIC _r ; @_r SET .\n@_r FORGET .\n");  // the credit spent
        int64_t stops = cycle_pace_stops;
        quiet("@_a FORGET .\n");
        ASSERT_GT(cycle_pace_stops, stops) << ending << ": the walk ran through: nothing is tested";
        ASSERT_EQ(cycle_detached_records(), 1u) << ending;
        quiet(ending);
        EXPECT_EQ(cycle_detached_records(), 0u) << ending;
        EXPECT_EQ(cycle_pace_need(), 0) << ending << ": a walk still waits";
        fresh();
        EXPECT_EQ(live_blocks(), base) << ending;
    }
    dir.leave();
}

// FORGET walks at once what is cheap to walk: a ring of a FUNCTION naming
// itself, forgotten by its name's key, is given back by the FORGET itself.
TEST_F(CyclePace, ForgetGivesBackACheapRingAtOnce) {
    int64_t base = live_blocks();
    quiet("MONADIC _r ; @_r SET .\n");
    ASSERT_GT(live_blocks(), base);
    forget(checksym(symbols, "_r"));
    EXPECT_EQ(cycle_detached_records(), 0u);
    EXPECT_EQ(live_blocks(), base);
}

}  // namespace
