// The cycle collection: what only cycles of references keep alive among
// the symbol value records the table let go of is given back, and the
// records found alive are watched, so that a sentence walks again only when
// something may have left them to cycles alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "value.h"

// Gives back what only cycles of references keep alive among the blocks
// reachable from the candidates: symbol value records that the table has
// let go of, each with one reference the caller took.  A candidate that
// something outside still holds keeps that reference and is watched, with
// the path that keeps it alive.  collect_detached (after every top-level
// sentence) walks again only from the watched records whose paths a count
// going down has marked since, with the records detached since (both walk
// the marked ones too); a sentence that marks nothing walks nothing.
void collect_cycles(Value* const* candidates, size_t n);
void collect_detached();
// Test hook: the blocks every walk of the cycle collection has reached, all
// walks together.
extern int64_t cycle_blocks_walked;
// Test hook: the blocks the watch keeps a node for (the blocks of the kept
// paths and the detached records the collection holds).
size_t cycle_watch_nodes();
// Test hook: when n > 0, the n-th request of the walks for storage of their
// own from now is refused, as a full heap refuses it.  A walk refused its
// storage changes nothing: what it would have walked stays watched (or,
// refused even that room, keeps only the references others hold).
extern int64_t cycle_walk_fail_at;

// The watch, on the release's path: a count going down on a block that
// leaves other holders (refblock.cpp: last_holder -> note_count_down) marks
// the block's node when the block is watched.  The filter is written by
// the main thread only while no order is out; a slot may mark.
extern uint64_t watch_filter;  // one bit for every watched block's hash

inline uint64_t watch_bit(const void* block) {
    return uint64_t(1) << ((uintptr_t(block) * UINT64_C(0x9E3779B97F4A7C15)) >> 58);
}

// Notes that a holder of block (a block of records or of cells) let go and
// others remain.  A last holder letting go needs no note: the blocks of a
// watched path from there on down are given back in turn until one with
// other holders is reached (the watched record at its end has the
// collection's own), and that one is noted.  The filter is looked at inline;
// a block it lets through is looked up in the watched set (cycles.cpp).
[[gnu::noinline, gnu::cold]] void note_if_watched(const void* block) noexcept;
inline void note_count_down(const void* block) noexcept {
    uint64_t filter = watch_filter;
    if (__builtin_expect(filter != 0, 0) && (filter & watch_bit(block))) note_if_watched(block);
}
