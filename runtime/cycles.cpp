// The cycle collection and its watch: what only cycles of references keep
// alive among the symbol value records the tables let go of is given back
// through the ordinary releases (refblock.cpp), and the blocks between the
// records that live on and what holds them are watched.
#include "cycles.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "bounds.h"
#include "refblock.h"

// ---------------------------------------------------------------------------
// Cycles.  Only a symbol's value record can be written after it is made, so
// every cycle of references passes through one: a FUNCTION that names its
// own variable, two variables whose values name each other.  While a table
// holds such a record it lives; once the table lets go of it (FORGET, WIPE,
// LOAD) and something else still holds it, the record is detached: the
// collection keeps the table's reference, and the cycles the record lies on
// may be all that keeps it alive.
//
// A walk counts, for every block reachable from its candidates that can
// point at others (a block of records, the cells of a nested array), the
// references coming from within, and the collection's own; a block with
// more holders than that is held from outside, and so is everything it
// reaches.  A walk goes no further than a record a table holds: that one
// lives, and so does what it reaches, whose references from it then count
// as from outside.  The records of the rest are emptied, which breaks every
// cycle among them, and the ordinary releases then give it all back.
//
// A walk costs as much as the graph it reaches, which may be large (a
// FUNCTION that names a large nested value whose name has gone), so it
// starts only where something may have been left to cycles alone: at the
// records detached since the last walk, and at the blocks whose counts went
// down since among those it watches.  A detached record that lives on is
// reached from a block held from outside the walk's graph along a way the
// walk marks (WATCHED_MARK, every block of it); it stays alive until a
// count on that way goes down (a holder lets go, or a record on it is
// written and lets go of the block it held: the block then has its count
// go down, or goes and the next one on the way has), and a count going
// down on a marked block notes it for the next walk, which starts from it.
// Where a holder from outside comes within reach without a count changing
// (SET moves a value into a detached record, and its ADDRESS then lets go
// of the record), the record itself is noted.  What holds the way's first block from outside is the
// rest of the session's to look after: alive, or itself on a cycle whose
// records' walk, when it is let go, reaches this way too.
//
// A walk runs at its pace.  What the session does between walks (blocks
// made and given back, and their bytes, counts noted, records detached)
// earns credit, CYCLE_PACE steps of walking for each unit of work, and a
// collection (at the end of a sentence, at FORGET) walks when the credit
// pays for it, or at once when the walk is cheap (CYCLE_CHEAP_STEPS).  A
// walk that would take more steps than it is given stops before it
// changes anything but its own marks and counts, puts those back, and the
// next one waits until twice as much is paid for; once one runs through,
// only the work after it pays for the next.  So the walks of a session
// cost at most a constant times its work, in whatever order it forgets:
// a chain forgotten from its tail, which walks the whole chain at each
// FORGET, walks it again only each time the chain has grown by a part of
// itself.  What waits is bounded so: a walk waits at most until the work
// since the last one reaches twice what its last stopped try was given
// (the bytes made in between at most CYCLE_WORK_BYTES / CYCLE_PACE for
// each of those steps), and never past a request for storage the system
// refuses (blocks.cpp asks again after a walk of all that waits), WIPE,
// LOAD and the session's end.  A record or a noted block that only the
// collection holds lies on no cycle and needs no walk: a collection lets
// it go at once (a forgotten variable whose last holder, a compiled
// address, went with its sentence).
//
// A walk takes no storage.  Its marks lie in the blocks' size words, the
// counts it takes down and puts back in their count words, and its way down
// through the graph in the graph itself: a block on the way keeps where it
// is among its records or cells in its count word's upper half, and the
// pointer that led down from it holds, for the length of the visit below,
// the block it was reached from (a depth-first walk that reverses the
// pointers it follows, and puts them back on its way up).  Nothing else
// runs while a walk does: the main thread walks, with no order out to the
// slots.  A count is kept below 2^31 by the storage of its holders (each
// takes a record or a cell, of 40 bytes); a block counted more than that
// is taken as held from outside.

namespace cycle_lists {
Value* fresh = nullptr;
Value* watched = nullptr;
}  // namespace cycle_lists

namespace cycle_notes {
Noted noted[CYCLE_NOTE_LIMIT];
size_t noted_count = 0;
}  // namespace cycle_notes

int64_t cycle_blocks_walked = 0;
int64_t cycle_pace_stops = 0;
bool cycle_walks_held = false;
void (*cycle_walk_observer)() = nullptr;

namespace {

// The collection's marks in a block's size word (blocks.h), besides
// WATCHED_MARK.  Kept between walks:
constexpr uint64_t NOTED = uint64_t(1) << 60;     // among the noted blocks, with a reference of the note's
constexpr uint64_t IN_TABLE = uint64_t(1) << 59;  // a symbol's value record that a table holds
constexpr uint64_t DETACHED = uint64_t(1) << 58;  // a detached record, with the collection's reference
// Kept for the length of a walk:
constexpr uint64_t WALKED = uint64_t(1) << 56;     // in the walk's graph
constexpr uint64_t CELL_NODE = uint64_t(1) << 55;  // a block of cells (else of records)
constexpr uint64_t RESTORED = uint64_t(1) << 54;   // its count put back
constexpr uint64_t OUTSIDE = uint64_t(1) << 53;    // held from outside the graph
constexpr uint64_t SEEN = uint64_t(1) << 52;       // reached while liveness spreads
constexpr uint64_t LIVE = uint64_t(1) << 51;       // held from outside, or reached from what is
constexpr uint64_t LIVE_LOOP = uint64_t(1) << 50;  // its blocks visited as live
constexpr uint64_t ON_WAY = uint64_t(1) << 49;     // on the walk's way down
constexpr uint64_t REACHES = uint64_t(1) << 48;    // on the way to a detached record that lives
constexpr uint64_t WALK_MARKS = WALKED | CELL_NODE | RESTORED | OUTSIDE | SEEN | LIVE | LIVE_LOOP | ON_WAY | REACHES;
static_assert(((WATCHED_MARK | NOTED | IN_TABLE | DETACHED | WALK_MARKS) & ~BLOCK_MARK_MASK) == 0,
              "the collection's marks lie among a size word's marks");

inline uint64_t& marks(void* b) { return header_of(b)->size; }
inline bool has(void* b, uint64_t m) { return (marks(b) & m) != 0; }
inline void mark(void* b, uint64_t m) { marks(b) |= m; }
inline void unmark(void* b, uint64_t m) { marks(b) &= ~m; }

// The count word, as only the main thread reads and writes it while no
// order is out: the count in its lower half, the walk's place in a block
// on its way down in its upper half.
constexpr uint64_t LOWER_HALF = 0xFFFFFFFFu;
constexpr int64_t COUNT_BOUND = int64_t(1) << 31;
inline uint64_t word(void* b) { return uint64_t(header_of(b)->reference_count.load(std::memory_order_relaxed)); }
inline void set_word(void* b, uint64_t w) { header_of(b)->reference_count.store(int64_t(w), std::memory_order_relaxed); }
inline int64_t count_of(void* b) { return int64_t(word(b) & LOWER_HALF); }
inline void add_count(void* b, int64_t d) { set_word(b, word(b) + uint64_t(d)); }
inline uint32_t place_of(void* b) { return uint32_t(word(b) >> 32); }
inline void set_place(void* b, uint32_t p) { set_word(b, (word(b) & LOWER_HALF) | (uint64_t(p) << 32)); }

// The references the collection holds on b: a detached record's, a note's.
inline int64_t own_holds(void* b) { return int64_t(has(b, DETACHED)) + int64_t(has(b, NOTED)); }

// Watched blocks now, for the test hook.
std::atomic<int64_t> watched_blocks{0};
size_t detached_records = 0;

inline void set_watched(void* b, bool on) {
    if (has(b, WATCHED_MARK) == on) return;
    if (on) {
        mark(b, WATCHED_MARK);
        watched_blocks.fetch_add(1, std::memory_order_relaxed);
    } else {
        unmark(b, WATCHED_MARK);
        watched_blocks.fetch_sub(1, std::memory_order_relaxed);
    }
}

// The blocks noted since the last walk, each with a reference of its own
// (so that it lives until the walk), in storage the program has from its
// start.  Past CYCLE_NOTE_LIMIT of them, and for a note made while counts
// are shared with the slots, the next walk starts from every detached
// record instead.
using cycle_notes::noted;
using cycle_notes::noted_count;
using cycle_notes::Noted;
std::atomic<bool> walk_all{false};
// The notes looked at by let_go_of_the_lone since the last walk.
size_t notes_seen = 0;
// The collection's own releases cut no way that stays, and note nothing.
bool collecting = false;

// ---------------------------------------------------------------------------
// The walk's way through the graph.

// A block of the graph, and what a walk needs to read its pointers.
struct Node {
    void* block = nullptr;
    bool cells = false;
    uint32_t elements = 0;  // cells: the cells in use
};

// The pointer at place p of a node: a record's last pointer (the code, the
// value record or the cells it holds), or a nested cell's.
inline void** pointer_at(const Node& n, uint32_t p) {
    if (n.cells) return &static_cast<Cell*>(n.block)[p].payload.pointer;
    return reinterpret_cast<void**>(&static_cast<Value*>(n.block)[p].data_pointer);
}

// The first place from p on where n points at a block the walk may follow,
// with that block; false when there is none.
inline bool next_child(const Node& n, uint32_t& p, Node& child) {
    if (n.cells) {
        const Cell* c = static_cast<const Cell*>(n.block);
        for (; p < n.elements; ++p)
            if (c[p].cell_type == CELL_NESTED && c[p].payload.nested) {
                child = Node{c[p].payload.nested, false, 0};
                return true;
            }
        return false;
    }
    const Value* records = static_cast<const Value*>(n.block);
    uint64_t count = records_in(n.block);
    const Value* own = count == 1 ? nullptr : records;
    for (; p < count && (count == 1 || records[p].flags != 0); ++p) {
        const Value& v = records[p];
        switch (container_child(v, own)) {
        case ChildBlock::NONE:
            continue;
        case ChildBlock::RECORDS:
            child = Node{v.data_pointer, false, 0};
            return true;
        case ChildBlock::CELLS:
            child = Node{v.data_pointer, true, v.elements};
            return true;
        }
    }
    return false;
}

// A depth-first visit of the graph below root.  The visitor says at each
// pointer whether to go down (enter(from, child): it has then taken the
// child in), at the end of a block's pointers whether to go over them again
// (leave(node)), and hears of every return from below (back(node, block));
// once it says it has stopped (stopped()), the visit looks at no more
// pointers and goes back up to root, putting back what it reversed.
template <class Visitor>
void visit_below(Node root, Visitor& v) {
    Node n = root;
    void* up = nullptr;  // the block n was reached from
    uint32_t p = 0;      // the place in n
    for (;;) {
        Node child;
        if (!v.stopped() && next_child(n, p, child)) {
            if (!v.enter(n, child)) {
                ++p;
                continue;
            }
            void** at = pointer_at(n, p);
            set_place(n.block, p);
            *at = up;
            up = n.block;
            n = child;
            p = 0;
            continue;
        }
        if (v.leave(n)) {
            p = 0;
            continue;
        }
        if (!up) return;
        // Back up: the pointer that led down is put back.
        void* below = n.block;
        Node above{up, has(up, CELL_NODE), 0};
        p = place_of(up);
        set_place(up, 0);
        void** at = pointer_at(above, p);
        up = *at;
        *at = below;
        if (above.cells) {
            // Its cells in use: the record of the block above it that holds
            // it says, or, for the first block, the note.
            above.elements = up ? static_cast<Value*>(up)[place_of(up)].elements : root.elements;
        }
        v.back(above, below);
        n = above;
        ++p;
    }
}

// The blocks a walk starts from: the records detached since the last walk
// (with every other detached record, when the walk takes them all in) and
// the noted blocks.
template <class F>
void for_each_start(bool all, F&& f) {
    for (Value* r = cycle_lists::fresh; r; r = detached_links(r)->next) f(Node{r, false, 0});
    if (all)
        for (Value* r = cycle_lists::watched; r; r = detached_links(r)->next) f(Node{r, false, 0});
    for (size_t i = 0; i < noted_count; ++i) f(Node{noted[i].block, noted[i].cells, noted[i].elements});
}

// Whether the walk may go into b at all: not a permanent block, not a
// record a table holds, not one counted beyond COUNT_BOUND.
inline bool walkable(void* b) {
    int64_t c = int64_t(word(b));
    return c > 0 && c < COUNT_BOUND && !has(b, IN_TABLE);
}

// The steps of taking in a block: one, and one for each of its records or
// cells in use.
inline int64_t steps_of(const Node& n) { return 1 + int64_t(n.cells ? n.elements : records_in(n.block)); }

// The walk's visitors that never stop.
struct Unstopped {
    static bool stopped() { return false; }
};

// Pass 1: every reference from within the graph, and the collection's own,
// is taken off the counts.  A walk may take at most limit steps: before
// the block that would pass it is taken in, the pass stops.
struct TakeCounts {
    int64_t limit;
    int64_t steps = 0;
    bool stop = false;
    bool stopped() const { return stop; }
    // Whether n fits in the steps left; the pass stops when it does not.
    bool fits(const Node& n) {
        int64_t s = steps + steps_of(n);
        if (s > limit) {
            stop = true;
            return false;
        }
        steps = s;
        return true;
    }
    void take_in(const Node& n) {
        mark(n.block, WALKED | (n.cells ? CELL_NODE : 0));
        add_count(n.block, -own_holds(n.block));
        ++cycle_blocks_walked;
    }
    bool start(const Node& n) {
        if (stop || has(n.block, WALKED) || !walkable(n.block) || !fits(n)) return false;
        take_in(n);
        return true;
    }
    bool enter(const Node&, const Node& c) {
        if (stop) return false;
        if (has(c.block, WALKED)) {
            add_count(c.block, -1);
            return false;
        }
        if (!walkable(c.block) || !fits(c)) return false;
        add_count(c.block, -1);
        take_in(c);
        return true;
    }
    bool leave(const Node&) { return false; }
    void back(const Node&, void*) {}
};

// Pass 2: a block whose count is left above nothing is held from outside;
// the counts are put back.  A block's count is read the first time the pass
// comes to it, before any reference to it is put back.  After a pass 1 that
// stopped, this pass stops where it did (at the first block it may go into
// that pass 1 did not take in), so that it puts back just what was taken.
struct PutCountsBack {
    bool stop = false;
    bool stopped() const { return stop; }
    static void first(void* b) {
        if (count_of(b) > 0) mark(b, OUTSIDE);
        add_count(b, own_holds(b));
        mark(b, RESTORED);
    }
    // Whether b is where pass 1 stopped.
    bool stops_at(void* b) {
        if (walkable(b)) stop = true;
        return stop;
    }
    bool start(const Node& n) {
        if (stop || has(n.block, RESTORED)) return false;
        if (!has(n.block, WALKED)) {
            stops_at(n.block);
            return false;
        }
        first(n.block);
        return true;
    }
    bool enter(const Node&, const Node& c) {
        if (stop) return false;
        if (!has(c.block, WALKED)) {
            stops_at(c.block);
            return false;
        }
        if (has(c.block, RESTORED)) {
            add_count(c.block, 1);
            return false;
        }
        first(c.block);
        add_count(c.block, 1);
        return true;
    }
    bool leave(const Node&) { return false; }
    void back(const Node&, void*) {}
};

// A visit of the blocks the walk took in that takes its marks off them:
// on the way down those the way back up does not read, CELL_NODE on the
// way up.  Run as it is after a walk that stopped.
struct ClearWalk : Unstopped {
    static void take_in(void* b) { unmark(b, WALKED | RESTORED | OUTSIDE | SEEN | REACHES); }
    bool start(const Node& n) {
        if (!has(n.block, WALKED)) return false;
        take_in(n.block);
        return true;
    }
    bool enter(const Node&, const Node& c) {
        if (!has(c.block, WALKED)) return false;
        take_in(c.block);
        return true;
    }
    bool leave(const Node& n) {
        unmark(n.block, CELL_NODE);
        return false;
    }
    void back(const Node&, void*) {}
};

// Pass 3: what is held from outside lives, and so does all it reaches.
// The blocks from a block held from outside down to each detached record
// that lives through it, along the pass's way, are watched, and no other
// block of the graph: one way for each record, which is all its life needs
// watching for.  A block first reached from what is not alive is visited
// again, once, when something alive reaches it; one that something alive
// below it reaches while it is on the way down lives through that one (its
// way runs through it) and goes over its blocks again as live once it is
// through them.
struct SpreadLife : Unstopped {
    static void take_in(void* b, bool live) {
        mark(b, SEEN | ON_WAY);
        unmark(b, REACHES);
        if (live || has(b, OUTSIDE)) mark(b, LIVE | LIVE_LOOP);
    }
    bool start(const Node& n) {
        if (!has(n.block, WALKED) || has(n.block, SEEN)) return false;
        take_in(n.block, false);
        return true;
    }
    bool enter(const Node& n, const Node& c) {
        if (!has(c.block, WALKED)) return false;
        bool live = has(n.block, LIVE_LOOP);
        if (has(c.block, ON_WAY)) {
            // Back to a block on the way down, which lives through this one
            // if through nothing else yet.
            if (live && !has(c.block, LIVE)) {
                mark(c.block, LIVE);
                mark(n.block, REACHES);
            }
            return false;
        }
        if (!has(c.block, SEEN) || (live && !has(c.block, LIVE))) {
            take_in(c.block, live);
            return true;
        }
        return false;  // the way to what lies below c is c's own
    }
    bool leave(const Node& n) {
        if (has(n.block, LIVE) && !has(n.block, LIVE_LOOP)) {
            mark(n.block, LIVE_LOOP);
            return true;
        }
        unmark(n.block, ON_WAY);
        if (has(n.block, LIVE)) {
            if (has(n.block, DETACHED)) mark(n.block, REACHES);
            set_watched(n.block, has(n.block, REACHES));
        }
        return false;
    }
    // A way that runs up through c goes on up through n, unless c is held
    // from outside: there it begins.
    void back(const Node& n, void* c) {
        if (has(n.block, LIVE_LOOP) && has(c, LIVE) && has(c, REACHES) && !has(c, OUTSIDE)) mark(n.block, REACHES);
    }
};

// Pass 4: the marks of the walk go, and every one-record block not alive is
// emptied once the pass is through what lies below it (which keeps it, with
// a reference of the pass's, until the end of the walk): its cycles are
// broken, and the ordinary releases give back what only they held.  The
// emptied records are chained through their own last pointers.
struct GiveBack : ClearWalk {
    Value* emptied = nullptr;
    bool leave(const Node& n) {
        bool live = has(n.block, LIVE);
        unmark(n.block, LIVE | LIVE_LOOP | ON_WAY | CELL_NODE);
        if (live) return false;
        set_watched(n.block, false);
        if (n.cells || records_in(n.block) != 1) return false;
        Value* r = static_cast<Value*>(n.block);
        retain(r);
        Value old = *r;
        *r = Value{};
        freestruct(old);
        r->rank = KIND_UNUSED;
        r->code_pointer = emptied;
        emptied = r;
        return false;
    }
};

template <class Pass>
void run_pass(bool all, Pass& pass) {
    for_each_start(all, [&](Node n) {
        if (pass.start(n)) visit_below(n, pass);
    });
}

void unlink_detached(Value* r) {
    DetachedLinks* l = detached_links(r);
    if (l->prev) detached_links(l->prev)->next = l->next;
    else if (cycle_lists::fresh == r) cycle_lists::fresh = l->next;
    else cycle_lists::watched = l->next;
    if (l->next) detached_links(l->next)->prev = l->prev;
    l->next = l->prev = nullptr;
}

void push_detached(Value*& list, Value* r) {
    DetachedLinks* l = detached_links(r);
    l->prev = nullptr;
    l->next = list;
    if (list) detached_links(list)->prev = r;
    list = r;
}

// The collection's reference on a detached record goes, and one more
// (the walk's, a note's): a record only they held goes.
void give_up_record(Value* r) noexcept {
    if (has(r, DETACHED)) {
        unlink_detached(r);
        unmark(r, DETACHED);
        --detached_records;
        release_records(r);
    }
    release_records(r);
}

// Walks from every start in at most limit steps.  A walk that would take
// more stops, puts back every count and mark it changed, and leaves all it
// starts from waiting; false then.  *steps: the steps it took.
bool walk(int64_t limit, int64_t* steps) {
    bool all = walk_all.load(std::memory_order_relaxed);
    collecting = true;
    TakeCounts take{limit};
    run_pass(all, take);
    *steps = take.steps;
    PutCountsBack put;
    run_pass(all, put);
    if (take.stopped()) {
        ClearWalk clear;
        run_pass(all, clear);
        collecting = false;
        return false;
    }
    walk_all.store(false, std::memory_order_relaxed);
    SpreadLife spread;
    run_pass(all, spread);
    GiveBack give;
    run_pass(all, give);
    // The emptied records go, and the collection's references on them.
    while (Value* r = give.emptied) {
        give.emptied = r->code_pointer;
        *r = Value{};
        give_up_record(r);
    }
    // The notes' references go; a block only they held goes with them.
    for (size_t i = 0; i < noted_count; ++i) {
        const Noted& n = noted[i];
        unmark(n.block, NOTED);
        if (n.cells) release_data(static_cast<Cell*>(n.block), STRUCTURED, n.elements);
        else release_records(static_cast<Value*>(n.block));
    }
    noted_count = 0;
    notes_seen = 0;
    // The records detached since the last walk that live on are watched.
    while (Value* r = cycle_lists::fresh) {
        unlink_detached(r);
        push_detached(cycle_lists::watched, r);
    }
    collecting = false;
    return true;
}

// The pace.  The work done since the credit was last brought up to date is
// read off the allocation hook's counts (the blocks made and given back
// and their bytes) and the collection's own events (counts noted, records
// detached), so that the blocks' road pays nothing for it.
struct Pace {
    int64_t credit = 0;  // the steps paid for and not yet walked
    int64_t need = 0;    // after a walk that stopped: the credit the next one waits for
    int64_t allocations = 0, blocks = 0, bytes = 0;
    uint64_t bytes_made = 0;
    int64_t events = 0;  // counts noted and records detached, all told
    int64_t events_paid = 0;
};
Pace pace;

// The credit, with what the work since its last update pays for.
void bring_credit_up() noexcept {
    const int64_t allocations = allocation_hook.allocation_count.load(std::memory_order_relaxed);
    const int64_t blocks = allocation_hook.live_blocks.load(std::memory_order_relaxed);
    const int64_t bytes = allocation_hook.live_bytes.load(std::memory_order_relaxed);
    const uint64_t bytes_made = allocation_hook.bytes_made.load(std::memory_order_relaxed);
    const int64_t made = allocations - pace.allocations;
    const int64_t made_bytes = int64_t(bytes_made - pace.bytes_made);
    // What was given back: what was made, less what the live counts grew by.
    const int64_t given = std::max<int64_t>(0, made - (blocks - pace.blocks));
    const int64_t given_bytes = std::max<int64_t>(0, made_bytes - (bytes - pace.bytes));
    const int64_t work = made + given + (made_bytes + given_bytes) / CYCLE_WORK_BYTES + (pace.events - pace.events_paid);
    pace.allocations = allocations;
    pace.blocks = blocks;
    pace.bytes = bytes;
    pace.bytes_made = bytes_made;
    pace.events_paid = pace.events;
    pace.credit += std::max<int64_t>(0, work) * CYCLE_PACE;
}

bool waiting() noexcept { return cycle_lists::fresh || noted_count != 0 || walk_all.load(std::memory_order_relaxed); }

// A noted block that only the collection holds (its note, and a detached
// record's own reference) lies on no cycle: nothing else points at it.  It
// goes with what only it holds by the ordinary releases, without a walk,
// and its note with it.  Looks at each note once: the notes made since it
// last looked, those the releases make included.
void let_go_of_the_lone() noexcept {
    size_t kept = notes_seen;
    for (size_t i = notes_seen; i < noted_count; ++i) {
        const Noted n = noted[i];
        if (count_of(n.block) != own_holds(n.block)) {
            noted[kept++] = n;
            continue;
        }
        unmark(n.block, NOTED);
        set_watched(n.block, false);
        if (n.cells) {
            release_data(static_cast<Cell*>(n.block), STRUCTURED, n.elements);
            continue;
        }
        auto* r = static_cast<Value*>(n.block);
        give_up_record(r);
    }
    noted_count = kept;
    notes_seen = kept;
}

// A walk of at most limit steps, paid for from the credit.  Once one has
// run through, only the work after it pays for the next: what is left
// over goes, and what it walked ahead of its pay stays owed.
bool paid_walk(int64_t limit) noexcept {
    int64_t steps = 0;
    bool through = walk(limit, &steps);
    pace.credit -= steps;
    if (through) {
        pace.credit = std::min<int64_t>(pace.credit, 0);
        pace.need = 0;
    } else {
        pace.need = 2 * limit;
        ++cycle_pace_stops;
    }
    return through;
}

constexpr int64_t NO_LIMIT = INT64_MAX;

}  // namespace

bool cycle_notes::walks_all() noexcept { return walk_all.load(std::memory_order_relaxed); }

Value* new_symbol_record() {
    auto* r = static_cast<Value*>(block_alloc(sizeof(Value) + sizeof(DetachedLinks)));
    *r = Value{};
    *detached_links(r) = DetachedLinks{nullptr, nullptr};
    mark(r, IN_TABLE);
    return r;
}

void detach_record(Value* record) noexcept {
    ++pace.events;
    unmark(record, IN_TABLE);
    if (refcount(record) == 1) {
        release_records(record);  // nothing else holds it
        return;
    }
    // The table's reference becomes the collection's, and the record is
    // watched: should its other holders let go before a walk, the note
    // tells the next collection that it may go without one.
    mark(record, DETACHED);
    ++detached_records;
    push_detached(cycle_lists::fresh, record);
    set_watched(record, true);
}

void collect_cycles() noexcept {
    if (cycle_walks_held) return;
    let_go_of_the_lone();
    if (!waiting()) return;
    bring_credit_up();
    paid_walk(NO_LIMIT);
    if (cycle_walk_observer) cycle_walk_observer();
}

void collect_cycles_paced() noexcept {
    if (cycle_walks_held) return;
    let_go_of_the_lone();
    if (!waiting()) return;
    bring_credit_up();
    int64_t limit;
    if (pace.need == 0) limit = std::max(pace.credit, CYCLE_CHEAP_STEPS);  // at once when cheap
    else if (pace.credit >= pace.need) limit = pace.credit;
    else return;  // until twice what the last one stopped at is paid for
    if (paid_walk(limit) && cycle_walk_observer) cycle_walk_observer();
}

bool collect_cycles_for_storage() noexcept {
    if (cycle_walks_held || collecting || counts_shared || !waiting()) return false;
    bring_credit_up();
    paid_walk(NO_LIMIT);
    return true;
}

bool cycle_walk_within(int64_t limit) noexcept {
    if (!waiting()) return true;
    bring_credit_up();
    return paid_walk(limit);
}

int64_t cycle_pace_credit() { return pace.credit; }
int64_t cycle_pace_need() { return pace.need; }

void note_watched(void* block, bool cells, uint32_t elements) noexcept {
    if (collecting) return;
    if (counts_shared || noted_count == CYCLE_NOTE_LIMIT) {
        walk_all.store(true, std::memory_order_relaxed);
        return;
    }
    if (has(block, NOTED)) return;
    ++pace.events;
    mark(block, NOTED);
    retain(block);
    noted[noted_count++] = Noted{block, elements, cells};
}

void watched_block_freed() noexcept { watched_blocks.fetch_sub(1, std::memory_order_relaxed); }

size_t cycle_watch_nodes() { return size_t(watched_blocks.load(std::memory_order_relaxed)); }

size_t cycle_detached_records() { return detached_records; }
