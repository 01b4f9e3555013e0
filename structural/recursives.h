// The element routines behind MATCH and ENLIST: the match tally, the exact
// match, and the two walks that count and copy the leaves of a nested value.
#pragma once

#include <cstdint>

#include "value.h"

// The points two values could agree on, and the points they do agree on.
struct MatchTally {
    int64_t possible;
    int64_t matched;
};
static_assert(sizeof(MatchTally) == 16 && offsetof(MatchTally, matched) == 8);

// The walks look at the interrupt before every nested item (a value whose
// items share blocks can have very many paths): a noted interrupt is
// reported and unwinds from there.

// Tallies the cells of left against those of right into *tally and returns
// tally.  Reads only the two values' element counts and cells; changes
// nothing, allocates nothing, reports nothing but an interrupt.
MatchTally* match(MatchTally* tally, const Value* left, const Value* right);

// 1 when left and right hold the same number of cells and every cell is
// exactly equal (nested items compared by count and cells alone), else 0.
int exactmatch(const Value* left, const Value* right);

// The leaf count of value: count plus, for every nested cell, the item's
// leaf count less 1.  ORs the flags of every nested item, at every depth,
// into result->flags.
int64_t enlist1(Value* result, const Value* value, int64_t count);

// Copies the leaves of the count cells at source to destination, depth
// first, one whole cell each and without taking references; returns the
// cell behind the last one written.  Interrupted, it leaves destination
// holding copies that claim nothing.
Cell* enlist2(Cell* destination, const Cell* source, int64_t count);

// The cells a value holds as an array: none for an instruction kind (a
// FUNCTION's data pointer is its code block) or a value without a data block.
inline const Cell* array_cells(const Value* v) { return v->rank >= 0 ? v->data_pointer : nullptr; }
