// The check of a value's record against its cells.
#include "record_check.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "blocks.h"
#include "bounds.h"
#include "cycles.h"
#include "refblock.h"

namespace records {

uint64_t check_item_limit = 0;
int64_t* check_storage_peak = nullptr;

namespace {

// While the check runs, no walk of the cycle collection does: a request of
// its own that the system refuses must not change what it looks at.
struct WalksHeld {
    bool was = cycle_walks_held;
    WalksHeld() { cycle_walks_held = true; }
    ~WalksHeld() { cycle_walks_held = was; }
    WalksHeld(const WalksHeld&) = delete;
    WalksHeld& operator=(const WalksHeld&) = delete;
};

// The walk of one value: every item block is looked at once, however many
// paths reach it (items may share blocks), so the check takes time of the
// value's blocks, not of its paths.  The walk keeps the items it is in on
// a stack of its own, not the C stack, so that no value is too deep for
// it: it looks at the cells of a value in order, each nested item with all
// of its own items before the next cell, and at what the cells make (the
// depth, the flags) once the last cell is looked at.  Each level keeps the
// cell it hangs from, and the path of items is made as text only for the
// failure it tells, so that the walk's storage grows with the depth and the
// items seen, never with a text for each.
struct Walk {
    // A value whose cells are being looked at, with what the cells before
    // the next one have told.
    struct Level {
        const Value* v;
        uint32_t cell;  // the cell of the level above that holds it (none for the value itself)
        uint32_t next = 0;
        bool nested = false;
        uint32_t deepest = 0;
        int32_t first_type = 0;
        bool one_type = true;
    };
    // No cell: the value the walk begins with.
    static constexpr uint32_t NO_CELL = UINT32_MAX;

    std::unordered_set<const Value*> seen;
    std::vector<Level> levels;
    std::string failure;

    // The path of items down to the levels' first `through` and then, when
    // cell is not NO_CELL, to that cell's item of the last of them: "item 3
    // of item 0", empty for the value itself.
    std::string path(size_t through, uint32_t cell) const {
        std::string p;
        if (cell != NO_CELL) p = "item " + std::to_string(cell);
        for (size_t k = through; k-- > 1;) {
            if (!p.empty()) p += " of ";
            p += "item " + std::to_string(levels[k].cell);
        }
        return p;
    }

    bool fail(const std::string& at, const std::string& what) {
        failure = at.empty() ? what : at + ": " + what;
        return false;
    }
    // A failure of the innermost level's value.
    bool fail_here(const std::string& what) { return fail(path(levels.size(), NO_CELL), what); }

    static std::string hex(uint32_t flags) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%X", flags);
        return b;
    }

    // What v's record says before its cells are looked at; a value with
    // cells is entered (its level pushed).  v is the item of cell of the
    // innermost level, or (NO_CELL) the value the walk begins with.
    bool enter(const Value& v, uint32_t cell) {
        if (v.rank < 0) return true;
        auto fail_of_v = [&](const std::string& what) { return fail(path(levels.size(), cell), what); };
        uint32_t f = v.flags;
        bool scalar = v.rank == 0;
        if (scalar != bool(f & ISSCALAR)) return fail_of_v("rank " + std::to_string(v.rank) + " with flags " + hex(f));
        uint64_t count = 1;
        if (!scalar) {
            if (!v.shape_pointer) return fail_of_v("rank " + std::to_string(v.rank) + " without a shape");
            // An extent 0 leaves no cells, however large the others are (an
            // empty array may have such extents); beyond is any count past
            // the element field's.
            constexpr uint64_t BEYOND = uint64_t(UINT32_MAX) + 1;
            bool none = false;
            for (int j = 0; j < v.rank; ++j) {
                const Cell& e = v.shape_pointer[j];
                if (e.cell_type != CELL_INTEGER || e.payload.integer < 0)
                    return fail_of_v("extent " + std::to_string(j) + " is no count");
                uint64_t x = uint64_t(e.payload.integer);
                if (x == 0) none = true;
                else count = count > BEYOND / x ? BEYOND : std::min(count * x, BEYOND);
            }
            if (none) count = 0;
            if (count == BEYOND) return fail_of_v("extents beyond any count");
        }
        if (count != v.elements)
            return fail_of_v(std::to_string(v.elements) + " elements where the extents make " + std::to_string(count));
        // ISONEELEMENT lets a one-element array extend over another as a
        // scalar does: an array of one cell without it computes what the
        // same value read back does not.
        if ((f & SHAPE_BITS) != shape_class(v.rank, v.elements))
            return fail_of_v("shape flags " + hex(f & SHAPE_BITS) + " for rank " + std::to_string(v.rank) + " and " +
                             std::to_string(v.elements) + " elements");
        if (v.elements == 0) {
            if (f & STRUCTURED) return fail_of_v("STRUCTURED without cells");
            if (v.depth > 1) return fail_of_v("depth " + std::to_string(v.depth) + " without cells");
            return true;
        }
        if (!v.data_pointer) return fail_of_v(std::to_string(v.elements) + " elements without a data block");
        Level level{&v, cell};
        level.first_type = v.data_pointer[0].cell_type;
        levels.push_back(level);
        if (check_storage_peak) *check_storage_peak = std::max(*check_storage_peak, storage_bytes());
        return true;
    }

    // The next cell of the innermost level; a nested item not seen before
    // is entered.
    bool look_at_next_cell() {
        Level& l = levels.back();
        uint32_t i = l.next++;
        const Cell& c = l.v->data_pointer[i];
        if (c.cell_type < CELL_NESTED || c.cell_type > CELL_OCTONION)
            return fail_here("cell " + std::to_string(i) + " of no type (" + std::to_string(c.cell_type) + ")");
        l.one_type = l.one_type && c.cell_type == l.first_type;
        if (c.cell_type == CELL_OCTONION && !c.payload.octonion)
            return fail_here("octonion cell " + std::to_string(i) + " without its parts");
        if (c.cell_type != CELL_NESTED) return true;
        l.nested = true;
        const Value* item = c.payload.nested;
        if (!item) return fail_here("nested cell " + std::to_string(i) + " without its item");
        uint32_t d = item_depth(*item);
        if (d > l.deepest) l.deepest = d;
        if (item->rank >= 0 && check_item_limit != 0 && seen.size() >= check_item_limit && !seen.count(item))
            throw std::bad_alloc();
        if (item->rank < 0 || !seen.insert(item).second) return true;
        return enter(*item, i);
    }

    // What the cells of the innermost level make, once all are looked at.
    bool leave() {
        const Level& l = levels.back();
        const Value& v = *l.v;
        uint32_t f = v.flags;
        if (l.nested != bool(f & STRUCTURED))
            return fail_here(l.nested ? "nested cells without STRUCTURED" : "STRUCTURED over simple cells");
        uint32_t depth = l.nested ? l.deepest + 1 : v.rank == 0 ? 0 : 1;
        if (v.depth != depth)
            return fail_here("depth " + std::to_string(v.depth) + " where its cells make " + std::to_string(depth));
        if (!(f & FLAGGED_BITS)) {
            uint32_t types = f & TYPE_BITS;
            if (!l.one_type || types != content_bit(l.first_type))
                return fail_here("content bits " + hex(types) + " over cells of type " + std::to_string(l.first_type) +
                                 (l.one_type ? "" : " and others"));
        }
        levels.pop_back();
        return true;
    }

    bool array(const Value& v) {
        if (!enter(v, NO_CELL)) return false;
        while (!levels.empty()) {
            const Level& l = levels.back();
            if (!(l.next < l.v->elements ? look_at_next_cell() : leave())) return false;
        }
        return true;
    }
};

}  // namespace

bool agrees(const Value& v, std::string* why) {
    Walk w;
    if (w.array(v)) return true;
    if (why) *why = w.failure;
    return false;
}

bool session_agrees(const Value* first, const Value* last, SymbolTable* table, std::string* why) {
    WalksHeld held;
    std::string d;
    for (const Value* v = first; v <= last; ++v) {
        if (!agrees(*v, &d)) {
            if (why) *why = "stack value " + std::to_string(v - first + 1) + ": " + d;
            return false;
        }
    }
    if (!table) return true;
    for (SymbolEntry& bucket : table->bucket) {
        for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) {
            if (!e->value || e->value->flags == 0) continue;
            if (!agrees(*e->value, &d)) {
                if (why) *why = std::string("symbol ") + e->name + ": " + d;
                return false;
            }
        }
    }
    return true;
}

namespace {

// What a block the collection missed is, for the report.
std::string block_named(const void* b, bool cells) {
    if (cells) return "the cells of a nested array";
    const Value* records = static_cast<const Value*>(b);
    if (records_in(b) != 1) return "a FUNCTION's code";
    const Value& v = records[0];
    if (v.rank >= 0) return "a record holding an array of rank " + std::to_string(v.rank);
    return std::string("a record holding a record of kind ") + Ranks[v.rank + 10];
}

}  // namespace

namespace {

// A block of the graph that the detached records reach.
struct GraphNode {
    int64_t inner = 0;  // references from blocks of the graph, and the collection's
    uint32_t elements = 0;
    bool cells = false;
    bool live = false;
    bool detached = false;
};
using Graph = std::unordered_map<void*, GraphNode>;

// Calls f(child, cells, elements) on every block of records or nested cells
// that b holds, with the counts of the release (refblock.h: for_each_block).
template <class F>
void graph_edges(void* b, bool cells, uint32_t elements, F&& f) {
    if (cells) {
        const Cell* c = static_cast<const Cell*>(b);
        for (uint32_t i = 0; i < elements; ++i)
            if (c[i].cell_type == CELL_NESTED && c[i].payload.nested) f(static_cast<void*>(c[i].payload.nested), false, 0u);
        return;
    }
    const Value* records = static_cast<const Value*>(b);
    uint64_t count = records_in(b);
    for (uint64_t i = 0; i < count && (count == 1 || records[i].flags != 0); ++i) {
        const Value& v = records[i];
        for_each_block(v, count == 1 ? nullptr : records, [&](void* child, BlockKind kind) {
            if (kind == RECORD_BLOCK) f(child, false, 0u);
            else if (kind == CELL_BLOCK && (v.flags & STRUCTURED)) f(child, true, v.elements);
        });
    }
}

// The trial deletion over the whole graph that every detached record and
// every noted block reaches: a block with more holders than the graph's
// own (and the collection's: a detached record's, a note's) is held from
// outside, and lives with all it reaches; what is left only cycles and the
// collection hold.
Graph trial_deletion() {
    Graph graph;
    std::vector<void*> pending;
    auto reach = [&](void* b, bool cells, uint32_t elements) {
        if (refcount(b) <= 0) return;  // permanent
        auto [it, fresh] = graph.try_emplace(b);
        it->second.inner += 1;
        if (!fresh) return;
        it->second.cells = cells;
        it->second.elements = elements;
        pending.push_back(b);
    };
    for_each_detached_record([&](Value* r) {
        reach(r, false, 0);  // the collection's reference
        graph[r].detached = true;
    });
    // The noted blocks, with the note's reference.
    for (size_t i = 0; i < cycle_notes::noted_count; ++i) {
        const cycle_notes::Noted& n = cycle_notes::noted[i];
        reach(n.block, n.cells, n.elements);
    }
    while (!pending.empty()) {
        void* b = pending.back();
        pending.pop_back();
        const GraphNode n = graph[b];
        graph_edges(b, n.cells, n.elements, reach);
    }
    for (auto& [b, n] : graph)
        if (refcount(b) > n.inner) {
            n.live = true;
            pending.push_back(b);
        }
    while (!pending.empty()) {
        void* b = pending.back();
        pending.pop_back();
        const GraphNode n = graph[b];
        graph_edges(b, n.cells, n.elements, [&](void* c, bool, uint32_t) {
            auto it = graph.find(c);  // a permanent block is none of the graph's
            if (it != graph.end() && !it->second.live) {
                it->second.live = true;
                pending.push_back(c);
            }
        });
    }
    return graph;
}

// What the graph's blocks that only cycles hold are, for a report: how
// many, the detached records among them, and one of them.
struct Missed {
    size_t blocks = 0, records = 0;
    std::string first;
    void add(void* b, const GraphNode& n) {
        ++blocks;
        records += n.detached;
        if (first.empty() || n.detached) first = block_named(b, n.cells);
    }
    std::string told(const char* what) const {
        return "the cycle collection left " + std::to_string(blocks) + (blocks == 1 ? " block" : " blocks") + what +
               " (detached records: " + std::to_string(records) + "), among them " + first;
    }
};

}  // namespace

bool collection_complete(std::string* why) {
    WalksHeld held;
    Missed missed;
    for (auto& [b, n] : trial_deletion())
        if (!n.live) missed.add(b, n);
    if (missed.blocks == 0) return true;
    if (why) *why = missed.told(" that only cycles hold");
    return false;
}

bool collection_paced(SymbolTable* table, std::string* why) {
    WalksHeld held;
    const Graph graph = trial_deletion();
    bool waits = false;
    for_each_waiting_start([&](void*, bool, uint32_t) { waits = true; });
    // What the next walk reaches (nothing when nothing waits), and its
    // steps; it stops at the records a table holds.
    std::unordered_set<void*> reached;
    int64_t steps = 0;
    if (waits) {
        std::unordered_set<const void*> in_table;
        if (table)
            for (SymbolEntry& bucket : table->bucket)
                for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) in_table.insert(e->value);
        std::vector<std::pair<void*, GraphNode>> pending;
        auto reach = [&](void* b, bool cells, uint32_t elements) {
            if (refcount(b) <= 0 || in_table.count(b) || !reached.insert(b).second) return;
            steps += 1 + int64_t(cells ? elements : records_in(b));
            GraphNode n;
            n.cells = cells;
            n.elements = elements;
            pending.emplace_back(b, n);
        };
        for_each_waiting_start([&](void* b, bool cells, uint32_t elements) { reach(b, cells, elements); });
        while (!pending.empty()) {
            auto [b, n] = pending.back();
            pending.pop_back();
            graph_edges(b, n.cells, n.elements, reach);
        }
    }
    Missed missed;
    for (auto& [b, n] : graph)
        if (!n.live && !reached.count(b)) missed.add(b, n);
    if (missed.blocks != 0) {
        if (why) *why = missed.told(" that only cycles hold and no walk waits for");
        return false;
    }
    if (!waits) return true;
    const int64_t credit = cycle_pace_credit(), need = cycle_pace_need();
    std::string owed;
    if (need == 0) owed = "no walk has stopped since the last one";
    else if (credit >= need) owed = "the credit is up to what it waits for";
    else if (need > 2 * std::max(steps, CYCLE_CHEAP_STEPS))
        owed = "it waits for more than twice the " + std::to_string(steps) + " steps it needs";
    if (owed.empty()) return true;
    if (why)
        *why = "the cycle collection leaves a walk waiting that its pace owes (credit " + std::to_string(credit) +
               ", need " + std::to_string(need) + "): " + owed;
    return false;
}

SessionCheck check_session(const Value* first, const Value* last, SymbolTable* table, std::string* why) noexcept {
    try {
        if (!session_agrees(first, last, table, why)) return SessionCheck::DISAGREES;
        return collection_paced(table, why) ? SessionCheck::AGREES : SessionCheck::DISAGREES;
    } catch (const std::bad_alloc&) {
        return SessionCheck::OUT_OF_STORAGE;
    }
}

SessionCheck check_collection(std::string* why) noexcept {
    try {
        return collection_complete(why) ? SessionCheck::AGREES : SessionCheck::DISAGREES;
    } catch (const std::bad_alloc&) {
        return SessionCheck::OUT_OF_STORAGE;
    }
}

}  // namespace records
