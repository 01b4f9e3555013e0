// The cycle collection and its watch: what only cycles of references keep
// alive among the symbol value records the table let go of is given back
// through the ordinary releases (refblock.cpp), and the paths that keep the
// rest alive are watched.
#include "cycles.h"

#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "refblock.h"

// The blocks of the watched paths (cycles.h: note_count_down looks here
// when the filter lets a block through).
namespace {
std::unordered_set<const void*> watched_blocks;
}  // namespace
uint64_t watch_filter = 0;
std::atomic<bool> watched_count_down{false};

void note_if_watched(const void* block) noexcept {
    if (watched_blocks.count(block)) watched_count_down.store(true, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// Cycles.  Only a symbol's value record can be written after it is made, so
// every cycle of references passes through one: a FUNCTION that names its
// own variable, two variables whose values name each other.  Once the table
// lets go of such records, the cycles they lie on keep them alive.  The
// collection counts, for every block reachable from the candidates that can
// point at others, the references coming from within; a block with more
// holders than that is held from outside, and so is everything it reaches.
// The records of the rest are emptied, which breaks every cycle among them,
// and the ordinary releases then give it all back.

// A walk costs as much as the graph it reaches, which may be large (a
// FUNCTION that names a large nested value whose name has gone): the watched
// records are not walked again after a sentence unless something may have
// left one of them to cycles alone.  A watched record found alive is reached
// from a block held from outside the graph; it stays alive until the count
// of a block on the path from there goes down (its outside holder lets go,
// or an edge of the path is cut and the block it pointed at is given up),
// or until an outside holder comes within reach without a count changing
// (SET moves a value into a variable, and then its ADDRESS gives up its
// hold on the variable's record: every watched record lies at the end of
// its own path).  The blocks of those paths are watched: a count going down
// on one of them, or a record newly detached, has the next collect_detached
// walk all watched records again; otherwise it walks nothing.

namespace {

// The symbol value records the table has let go of that something else
// still held when it did, each with a reference of its own: a cycle may be
// all that holds them once their other holders are gone.
std::vector<Value*> detached;
// A record was detached since the watched ones were last walked together.
bool watch_due = false;

void watch_block(const void* block) {
    watched_blocks.insert(block);
    watch_filter |= watch_bit(block);
}

// The walks' own storage (their graph and lists) comes from the C++ heap:
// a request of theirs that test hooks refuse throws as the heap would.
void walk_storage_request() {
    if (cycle_walk_fail_at > 0 && --cycle_walk_fail_at == 0) throw std::bad_alloc();
}

// Walks the graph reachable from the candidates, gives back what only
// cycles hold and keeps the rest watched, in detached (which has room for
// them).  full: the candidates are detached itself, every watched record,
// and the blocks their life depends on are watched anew.  Returns false,
// having changed nothing, when the walk cannot have the storage it needs.
bool walk(Value* const* candidates, size_t n, bool full) {
    struct Node {
        int64_t inner = 0;       // references from blocks of the graph
        void* from = nullptr;    // a live block: the live block it was reached from
        uint32_t elements = 0;   // a cell block: the cells in use
        bool cells = false;      // a cell block (else a block of records)
        bool live = false;
        bool on_path = false;    // watched as a block on a path to an outside holder
    };
    std::unordered_map<void*, Node> graph;
    std::vector<void*> pending;
    std::vector<Value*> dead;
    std::vector<Value*> kept;
    try {
    // Calls f on every block of the graph that block points at.
    auto edges = [&](void* block, const Node& node, auto&& f) {
        if (node.cells) {
            const Cell* c = static_cast<const Cell*>(block);
            for (uint32_t i = 0; i < node.elements; ++i)
                if (c[i].cell_type == CELL_NESTED && c[i].payload.nested) f(static_cast<void*>(c[i].payload.nested), false, 0u);
            return;
        }
        Value* records = static_cast<Value*>(block);
        RefBlock* h = header_of(block);
        uint64_t count = h->size == sizeof(Value) ? 1 : h->size / sizeof(Value);
        for (uint64_t i = 0; i < count && (count == 1 || records[i].flags != 0); ++i) {
            const Value& v = records[i];
            for_each_block(v, count == 1 ? nullptr : records, [&](void* b, BlockKind kind) {
                if (kind == RECORD_BLOCK) f(b, false, 0u);
                else if (kind == CELL_BLOCK && (v.flags & STRUCTURED)) f(b, true, v.elements);
            });
        }
    };
    auto visit = [&](void* b, bool cells, uint32_t elements) {
        if (refcount(b) <= 0) return;  // permanent
        walk_storage_request();
        auto [it, fresh] = graph.try_emplace(b);
        it->second.inner += 1;
        if (fresh) {
            it->second.cells = cells;
            it->second.elements = elements;
            pending.push_back(b);
        }
    };
    for (size_t i = 0; i < n; ++i) {
        walk_storage_request();
        auto [it, fresh] = graph.try_emplace(candidates[i]);
        it->second.inner += 1;  // the caller's own reference
        if (fresh) pending.push_back(candidates[i]);
    }
    while (!pending.empty()) {
        void* b = pending.back();
        pending.pop_back();
        Node node = graph[b];  // visit may grow the table
        edges(b, node, visit);
    }
    cycle_blocks_walked += int64_t(graph.size());
    // What is held from outside lives, and so does all it reaches (breadth
    // first, so that the path back to an outside holder is short).
    for (auto& [b, node] : graph)
        if (refcount(b) > node.inner) {
            node.live = true;
            pending.push_back(b);
        }
    for (size_t next = 0; next < pending.size(); ++next) {
        void* b = pending[next];
        Node node = graph[b];
        edges(b, node, [&](void* c, bool, uint32_t) {
            auto it = graph.find(c);
            if (it != graph.end() && !it->second.live) {
                it->second.live = true;
                it->second.from = b;
                pending.push_back(c);
            }
        });
    }
    pending.clear();
    walk_storage_request();
    dead.reserve(graph.size());
    kept.reserve(n);
    } catch (std::bad_alloc&) {
        return false;
    }
    // From here on nothing asks for storage but the watch of the paths.
    // The records of the dead one-record blocks are emptied and given back
    // (walk -> freestruct, release_records: refblock.cpp).
    for (auto& [b, node] : graph)
        if (!node.live && !node.cells && header_of(b)->size == sizeof(Value)) dead.push_back(static_cast<Value*>(b));
    for (Value* v : dead) retain(v);
    for (Value* v : dead) {
        Value old = *v;
        *v = Value{};
        freestruct(old);
    }
    for (Value* v : dead) release_records(v);
    // The candidates that live on stay watched, with their references, and
    // so do the paths that keep them alive.
    for (size_t i = 0; i < n; ++i) {
        if (graph.find(candidates[i])->second.live) kept.push_back(candidates[i]);
        else release_records(candidates[i]);
    }
    if (full) {
        try {
            for (Value* v : kept)
                for (void* b = v; b;) {
                    Node& node = graph.find(b)->second;
                    if (node.on_path) break;  // the rest of the path is watched already
                    node.on_path = true;
                    watch_block(b);
                    b = node.from;
                }
        } catch (std::bad_alloc&) {
            // Without the whole watch, the next sentence walks them all again.
            watched_blocks.clear();
            watch_filter = 0;
            watch_due = true;
        }
        watched_count_down.store(false, std::memory_order_relaxed);
        detached.assign(kept.begin(), kept.end());  // no more than it held
    } else {
        if (!kept.empty()) watch_due = true;
        detached.insert(detached.end(), kept.begin(), kept.end());  // the caller made the room
    }
    return true;
}

}  // namespace

int64_t cycle_blocks_walked = 0;

int64_t cycle_walk_fail_at = 0;

void collect_cycles(Value* const* candidates, size_t n) {
    bool room = true;
    try {
        walk_storage_request();
        detached.reserve(detached.size() + n);
    } catch (std::bad_alloc&) {
        room = false;
    }
    if (room && walk(candidates, n, false)) return;
    if (room) {
        // Watched until the walk has its storage: the next sentence's end tries again.
        detached.insert(detached.end(), candidates, candidates + n);
        watch_due = true;
    } else {
        // Not even room to watch them: each reference goes back as a drop
        // gives it, and only what a cycle holds stays made.
        for (size_t i = 0; i < n; ++i) release_records(candidates[i]);
    }
}

void collect_detached() {
    if (detached.empty()) return;
    if (!watch_due && !watched_count_down.load(std::memory_order_relaxed)) return;
    watched_blocks.clear();
    watch_filter = 0;
    watch_due = false;
    // Without the storage for the walk, the watched records stay as they
    // are, and the next sentence's end tries again.
    if (!walk(detached.data(), detached.size(), true)) watch_due = true;
}
