// The cycle collection: what only cycles of references keep alive among
// the symbol value records the tables let go of is given back, and the
// blocks that lie between the records found alive and what holds them are
// watched, so that a sentence walks again only when something may have
// left them to cycles alone.  It takes no storage of its own while it runs:
// what it keeps lies in the records and blocks themselves (their size
// words' marks, the links of a symbol's value record), and what a walk
// keeps lies there and in the counts it walks, for the length of the walk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blocks.h"
#include "value.h"

// A symbol's value record, zeroed, held by the table that makes it: a
// one-record block with the links the collection keeps a detached record
// by after it.  Reports 27 and unwinds when out of storage.
Value* new_symbol_record();
// The table lets go of record (its own reference, made by
// new_symbol_record).  Where nothing else holds it, it goes; else the
// collection keeps that reference, and the record is walked by the next
// collection.  Takes no storage.
void detach_record(Value* record) noexcept;
// Gives back what only cycles of references keep alive among the blocks
// reachable from the records detached since the last collection and the
// watched blocks whose counts went down since (from every detached record,
// after more notes than the collection keeps or a note from a slot): all
// that waits, now, whatever it costs (WIPE, LOAD, the session's end).
// Does nothing when nothing waits.  Takes no storage.
void collect_cycles() noexcept;
// The same at its pace: the walk runs when the work done since the last
// one pays for it, or at once when it is cheap (bounds.h: CYCLE_PACE,
// CYCLE_CHEAP_STEPS); a walk that outgrows what is paid for stops, puts
// back what it changed and waits until twice as much is paid (at the end
// of a sentence, FORGET).  Takes no storage.
void collect_cycles_paced() noexcept;
// A request for storage the system refused: when a walk may give
// something back (something waits, no order is out to the slots, no walk
// is running or held), all that waits is walked, and true tells the
// caller to ask again.  Takes no storage.
bool collect_cycles_for_storage() noexcept;
// Calls f(record) on every detached record the collection holds.
template <class F>
void for_each_detached_record(F&& f);

// Test hooks: the blocks every walk of the collection has reached, all
// walks together; the blocks it watches now; the detached records it holds.
extern int64_t cycle_blocks_walked;
size_t cycle_watch_nodes();
size_t cycle_detached_records();
// Test hook: while set, no walk runs; the records detached meanwhile wait
// for the first collection after.  The record check sets it while it runs.
extern bool cycle_walks_held;
// Test hooks of the pace: the steps paid for and not yet walked (negative:
// walked ahead of the pay), and the credit that the next walk waits for
// after one that stopped (0: none stopped since the last walk).  A walk's
// steps are, for each block it takes in, one and one more for each of its
// records or cells in use.
int64_t cycle_pace_credit();
int64_t cycle_pace_need();
// Test hook: the walks that stopped, all told.
extern int64_t cycle_pace_stops;
// Test hook: a walk of all that waits, now, in at most limit steps, paid
// for as any; false when it stopped (and changed nothing).
bool cycle_walk_within(int64_t limit) noexcept;
// Test hook: called after each walk run at a collection (not for storage
// refused), once it has given back what it found.
extern void (*cycle_walk_observer)();
// Calls start(block, cells, elements) on every block the next walk starts
// from: the records detached since the last walk (every detached record
// when the walk takes them all in) and the noted blocks (cells: a block
// of elements cells).
template <class F>
void for_each_waiting_start(F&& start);

// The watch, on the release's path: a count going down on a block that
// leaves other holders (refblock.cpp: last_holder -> note_count_down) notes
// the block when it carries WATCHED_MARK (blocks.h).  The marks are written
// by the main thread only while no order is out; a note from a slot asks
// the next collection to walk from every detached record.
[[gnu::noinline, gnu::cold]] void note_watched(void* block, bool cells, uint32_t elements) noexcept;
// One holder less on a block of records (cells false) or of elements cells
// (cells true), others remaining.
inline void note_count_down(void* block, bool cells, uint32_t elements) noexcept {
    if (__builtin_expect((header_of(block)->size & WATCHED_MARK) != 0, 0)) note_watched(block, cells, elements);
}
// A watched block given back (blocks.cpp: block_free), for the count of
// cycle_watch_nodes.  Any thread.
void watched_block_freed() noexcept;

// ---------------------------------------------------------------------------
// The links of a detached record: in its block, after the record; and
// the place of its detaching among all the table's (symtab.cpp: 0 for a
// record still held by a table), which the listing orders the forgotten
// symbols by.
struct DetachedLinks {
    Value* next;
    Value* prev;
    uint64_t detached_order = 0;
};
namespace cycle_lists {
extern Value* fresh;    // detached since the last collection
extern Value* watched;  // walked and found alive
}  // namespace cycle_lists
static_assert(sizeof(DetachedLinks) < sizeof(Value), "a symbol's value record is a block of one record");
inline DetachedLinks* detached_links(Value* record) { return reinterpret_cast<DetachedLinks*>(record + 1); }

template <class F>
void for_each_detached_record(F&& f) {
    for (Value* list : {cycle_lists::fresh, cycle_lists::watched})
        for (Value* r = list; r; r = detached_links(r)->next) f(r);
}

namespace cycle_notes {
struct Noted {
    void* block;
    uint32_t elements;  // a block of cells: the cells in use
    bool cells;
};
extern Noted noted[];
extern size_t noted_count;
bool walks_all() noexcept;
}  // namespace cycle_notes

template <class F>
void for_each_waiting_start(F&& start) {
    for (Value* r = cycle_lists::fresh; r; r = detached_links(r)->next) start(static_cast<void*>(r), false, 0u);
    if (cycle_notes::walks_all())
        for (Value* r = cycle_lists::watched; r; r = detached_links(r)->next) start(static_cast<void*>(r), false, 0u);
    for (size_t i = 0; i < cycle_notes::noted_count; ++i) {
        const cycle_notes::Noted& n = cycle_notes::noted[i];
        start(n.block, n.cells, n.elements);
    }
}
