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

// ---------------------------------------------------------------------------
// Cycles.  Only a symbol's value record can be written after it is made, so
// every cycle of references passes through one: a FUNCTION that names its
// own variable, two variables whose values name each other.  Once the table
// lets go of such records, the cycles they lie on keep them alive.  A walk
// counts, for every block reachable from its candidates that can point at
// others, the references coming from within, and the collection's own on
// the detached records it reaches; a block with more holders than that is
// held from outside, and so is everything it reaches.  The records of the
// rest are emptied, which breaks every cycle among them, and the ordinary
// releases then give it all back.

// A walk costs as much as the graph it reaches, which may be large (a
// FUNCTION that names a large nested value whose name has gone), so a walk
// starts only from the records that may have been left to cycles alone,
// its candidates: those newly detached, and those whose life a count going
// down may have ended.  A detached record found alive is reached from a
// block held from outside its walk's graph, along a path (breadth first,
// so short); it stays alive until the count of a block on that path goes
// down (its outside holder lets go, or an edge of the path is cut and the
// block it pointed at is given up), or until an outside holder comes
// within reach without a count changing (SET moves a value into a
// variable, and then its ADDRESS gives up its hold on the variable's
// record: every detached record lies at the end of its own path).  What
// holds a path's first block from outside is the rest of the session's to
// look after: alive, or itself on a cycle whose records become candidates
// when it is let go, and whose walk then reaches this path too.
//
// The paths are kept as a forest: a path's block points up to the block it
// was reached from, and paths that meet share what lies above.  A count
// going down on a watched block marks its node; the records below a marked
// node are the next walk's candidates, and their paths are taken out and
// found again.  A sentence that marks nothing walks nothing.

namespace {

// A block on a kept path, or a detached record the collection holds.
struct WatchNode {
    const void* block = nullptr;
    WatchNode* up = nullptr;     // the block this one was reached from; nullptr: held from outside
    WatchNode* below = nullptr;  // the first of the blocks reached from this one
    WatchNode* next = nullptr;   // the others reached from up
    WatchNode* prev = nullptr;
    WatchNode* next_marked = nullptr;
    int64_t holds = 0;           // the collection's references: a detached record
    bool placed = false;         // on a path (a root or below one)
    bool marked = false;
    bool in_walk = false;        // among the candidates of the walk being made
};

// Every watched block and detached record, by block.  Written by the main
// thread only while no order is out.
std::unordered_map<const void*, WatchNode> watch;
// The nodes marked since the last walk, chained through next_marked.
WatchNode* marked_nodes = nullptr;
// A slot marked a node (it cannot chain it), or the watch could not be kept
// whole: the next walk takes in every detached record.
std::atomic<bool> walk_all{false};
// The collection's own releases, which cut no path that stays, mark nothing.
bool collecting = false;

void mark(WatchNode* n) noexcept {
    if (n->marked) return;
    n->marked = true;
    n->next_marked = marked_nodes;
    marked_nodes = n;
}

void drop_marks() noexcept {
    while (WatchNode* n = marked_nodes) {
        marked_nodes = n->next_marked;
        n->marked = false;
        n->next_marked = nullptr;
    }
}

void unlink(WatchNode* n) noexcept {
    if (n->prev) n->prev->next = n->next;
    else if (n->up) n->up->below = n->next;
    if (n->next) n->next->prev = n->prev;
    n->up = n->next = n->prev = nullptr;
    n->placed = false;
}

void link(WatchNode* n, WatchNode* up) noexcept {
    n->up = up;
    n->prev = nullptr;
    n->next = up->below;
    if (n->next) n->next->prev = n;
    up->below = n;
    n->placed = true;
}

// Path blocks from n up that lead to nothing any more go.
void prune(WatchNode* n) noexcept {
    while (n && !n->below && n->holds == 0) {
        WatchNode* up = n->up;
        unlink(n);
        watch.erase(n->block);
        n = up;
    }
}

// Takes top and every node below it off their paths: the path blocks go,
// and f(record) is called on each detached record, which stays unplaced.
template <class F>
void take_out(WatchNode* top, F&& f) {
    WatchNode* above = top->up;
    WatchNode* n = top;
    for (;;) {
        while (n->below) n = n->below;
        WatchNode* up = n->up;
        bool last = n == top;
        unlink(n);
        if (n->holds > 0) f(n);
        else watch.erase(n->block);
        if (last) break;
        n = up;
    }
    prune(above);
}

}  // namespace

uint64_t watch_filter = 0;

void note_if_watched(const void* block) noexcept {
    if (collecting) return;
    auto it = watch.find(block);
    if (it == watch.end()) return;
    if (counts_shared) walk_all.store(true, std::memory_order_relaxed);
    else mark(&it->second);
}

namespace {

// The walks' own storage (their graph, lists and the watch) comes from the
// C++ heap: a request of theirs that test hooks refuse throws as the heap
// would.
void walk_storage_request() {
    if (cycle_walk_fail_at > 0 && --cycle_walk_fail_at == 0) throw std::bad_alloc();
}

// Walks the graph reachable from the candidates (detached records, off
// every path), gives back what only cycles hold, and puts the records found
// alive on paths again, with the records whose paths went through what was
// given back.  Returns false, having changed nothing, when the walk cannot
// have the storage it needs; a record whose path cannot be kept is marked
// for the next walk.
bool walk(const std::vector<WatchNode*>& candidates) {
    struct Node {
        int64_t inner = 0;          // references from blocks of the graph and the collection's
        void* from = nullptr;       // a live block: the live block it was reached from
        WatchNode* held = nullptr;  // a detached record: its node
        uint32_t elements = 0;      // a cell block: the cells in use
        bool cells = false;         // a cell block (else a block of records)
        bool live = false;
    };
    std::unordered_map<void*, Node> graph;
    std::vector<void*> pending;
    std::vector<Value*> dead;
    std::vector<WatchNode*> place;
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
        Node& node = it->second;
        node.inner += 1;
        if (fresh) {
            node.cells = cells;
            node.elements = elements;
            if (!cells && (watch_filter & watch_bit(b))) {
                auto w = watch.find(b);
                if (w != watch.end() && w->second.holds > 0) {
                    node.held = &w->second;
                    node.inner += w->second.holds;  // the collection's own
                }
            }
            pending.push_back(b);
        }
    };
    for (WatchNode* c : candidates) {
        walk_storage_request();
        void* b = const_cast<void*>(c->block);
        auto [it, fresh] = graph.try_emplace(b);
        if (fresh) {
            it->second.held = c;
            it->second.inner += c->holds;
            pending.push_back(b);
        }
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
    place.reserve(graph.size());
    } catch (std::bad_alloc&) {
        for (WatchNode* c : candidates) c->in_walk = false;
        return false;
    }
    // From here on nothing asks for storage but the paths kept.
    collecting = true;
    for (WatchNode* c : candidates) {
        c->in_walk = false;
        if (graph.find(const_cast<void*>(c->block))->second.live) place.push_back(c);
    }
    // A path through what is given back goes; the records below it that
    // live on are put on paths again (they lie in the graph: it reaches all
    // a dead block reaches).
    for (auto& [b, node] : graph) {
        if (node.live) continue;
        auto w = watch.find(b);
        if (w == watch.end() || !w->second.placed) continue;
        take_out(&w->second, [&](WatchNode* r) {
            auto g = graph.find(const_cast<void*>(r->block));
            if (g == graph.end()) mark(r);
            else if (g->second.live) place.push_back(r);
        });
    }
    // The records of the dead one-record blocks are emptied and given back
    // (walk -> freestruct, release_records: refblock.cpp), and so are the
    // collection's references on the dead detached records.
    for (auto& [b, node] : graph)
        if (!node.live && !node.cells && header_of(b)->size == sizeof(Value)) dead.push_back(static_cast<Value*>(b));
    for (Value* v : dead) retain(v);
    for (Value* v : dead) {
        Value old = *v;
        *v = Value{};
        freestruct(old);
    }
    for (Value* v : dead) release_records(v);
    for (auto& [b, node] : graph) {
        if (node.live || !node.held) continue;
        int64_t holds = node.held->holds;
        watch.erase(b);
        for (int64_t i = 0; i < holds; ++i) release_records(static_cast<Value*>(b));
    }
    // The records that live on are put on the paths that keep them alive,
    // up to the first block already on one.
    for (WatchNode* r : place) {
        if (r->placed) continue;
        WatchNode* top = r;
        try {
            for (void* b = graph.find(const_cast<void*>(r->block))->second.from; b;
                 b = graph.find(b)->second.from) {
                auto w = watch.find(b);
                WatchNode* up;
                if (w != watch.end()) {
                    up = &w->second;
                    if (up->placed) {
                        link(top, up);
                        top = nullptr;
                        break;
                    }
                } else {
                    walk_storage_request();
                    up = &watch.try_emplace(b).first->second;
                    up->block = b;
                    watch_filter |= watch_bit(b);
                }
                link(top, up);
                top = up;
            }
            if (top) top->placed = true;  // held from outside: a root
        } catch (std::bad_alloc&) {
            // Without its whole path, the record is walked again next time.
            take_out(top, [](WatchNode* left) { mark(left); });
        }
    }
    collecting = false;
    return true;
}

// The candidates of the next walk: the records below every marked node,
// taken off their paths.  Returns false, with the next walk to take in
// every detached record, when there is no storage to list them.
bool marked_candidates(std::vector<WatchNode*>& candidates) {
    std::vector<const void*> blocks;
    try {
        size_t k = 0;
        for (WatchNode* m = marked_nodes; m; m = m->next_marked) ++k;
        walk_storage_request();
        blocks.reserve(k);
        for (WatchNode* m = marked_nodes; m; m = m->next_marked) blocks.push_back(m->block);
        drop_marks();
        auto add = [&](WatchNode* r) {
            if (r->in_walk) return;
            walk_storage_request();
            candidates.push_back(r);
            r->in_walk = true;
        };
        for (const void* b : blocks) {
            auto w = watch.find(b);
            if (w == watch.end()) continue;
            if (w->second.placed) take_out(&w->second, add);
            else if (w->second.holds > 0) add(&w->second);
        }
    } catch (std::bad_alloc&) {
        for (WatchNode* c : candidates) c->in_walk = false;
        candidates.clear();
        walk_all.store(true, std::memory_order_relaxed);
        return false;
    }
    return true;
}

// Every detached record walked again, the paths all found anew.
void walk_every_record() {
    std::vector<WatchNode*> candidates;
    try {
        size_t k = 0;
        for (auto& [b, n] : watch) k += n.holds > 0;
        walk_storage_request();
        candidates.reserve(k);
    } catch (std::bad_alloc&) {
        return;  // walk_all stays: the next sentence's end tries again
    }
    walk_all.store(false, std::memory_order_relaxed);
    drop_marks();
    watch_filter = 0;
    for (auto it = watch.begin(); it != watch.end();) {
        WatchNode& n = it->second;
        if (n.holds == 0) {
            it = watch.erase(it);
            continue;
        }
        n.up = n.below = n.next = n.prev = nullptr;
        n.placed = false;
        n.in_walk = true;
        watch_filter |= watch_bit(n.block);
        candidates.push_back(&n);
        ++it;
    }
    if (!walk(candidates)) walk_all.store(true, std::memory_order_relaxed);
}

void collect() {
    if (walk_all.load(std::memory_order_relaxed)) {
        walk_every_record();
        return;
    }
    std::vector<WatchNode*> candidates;
    if (!marked_candidates(candidates)) return;
    if (candidates.empty()) return;
    // Without the storage for the walk, the candidates stay as they are,
    // and the next walk tries again.
    if (!walk(candidates))
        for (WatchNode* c : candidates) mark(c);
}

}  // namespace

int64_t cycle_blocks_walked = 0;

int64_t cycle_walk_fail_at = 0;

size_t cycle_watch_nodes() { return watch.size(); }

void collect_cycles(Value* const* candidates, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        WatchNode* node;
        try {
            walk_storage_request();
            auto [it, fresh] = watch.try_emplace(candidates[i]);
            node = &it->second;
            if (fresh) {
                node->block = candidates[i];
                watch_filter |= watch_bit(candidates[i]);
            }
        } catch (std::bad_alloc&) {
            // Not even room to watch it: the reference goes back as a drop
            // gives it, and only what a cycle holds stays made.
            release_records(candidates[i]);
            continue;
        }
        node->holds += 1;
        mark(node);
    }
    collect();
}

void collect_detached() {
    if (!marked_nodes && !walk_all.load(std::memory_order_relaxed)) return;
    collect();
    if (watch.empty()) watch_filter = 0;
}
