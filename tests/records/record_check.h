// The check of a value's record against its cells.  Every consumer reads
// a value through its record (MATCH, the listing, the loops that take a
// homogeneous value's cells by its type bit), so a record that says
// something else than its cells hold is a wrong value: the checks of the
// tests run this over every value a session holds after every sentence.
#pragma once

#include <cstdint>
#include <string>

#include "symtab.h"
#include "value.h"

namespace records {

// Whether the array v, and every item nested in it at any depth, agrees
// with its cells:
// - rank 0 exactly when ISSCALAR, and the shape flags those of its rank
//   and count;
// - a scalar holds one cell, an array the product of its extents;
// - STRUCTURED exactly when a cell is nested;
// - depth 0 for a simple scalar, 1 for a simple array (an empty one: 0
//   or 1, the empty vector constant and the empty literal), else one more
//   than its deepest item;
// - without COMPLEXED and STRUCTURED, every cell of the one type its
//   content bit names.
// Instruction records (a negative rank) are not checked, here or as items.
// When it disagrees, *why (when given) tells where and how, the path of
// items from v down ("item 3 of item 0: ...").
bool agrees(const Value& v, std::string* why = nullptr);

// Whether every value on the stack, first .. last, and every symbol's
// value in table agree with their cells; *why tells the first that does
// not ("stack value 2: ...", "symbol x: ...").
bool session_agrees(const Value* first, const Value* last, SymbolTable* table, std::string* why = nullptr);

// Whether the cycle collection has left nothing that only cycles of
// references keep alive: the trial deletion over the whole graph that
// every record the collection holds reaches (not stopping where a table
// holds a record, as the collection's own walks stop) finds every block
// of it held from outside, or reached from one that is.  When it does
// not, *why says how many blocks were missed and what they are.  Made
// apart from the collection's own walks, as the walk they replaced was:
// the counts of the release (refblock.h: for_each_block) and a table of
// its own.  To run right after a walk that ran through (nothing waits).
bool collection_complete(std::string* why = nullptr);

// Whether what only cycles of references keep alive waits for the next
// walk of the collection, within its pace: every block that collection_complete
// would find missed is reached from what that walk starts from
// (cycles.h: for_each_waiting_start), and where something waits, the pace
// has it wait: a walk has stopped since the last one that ran through
// (cycle_pace_need), the credit is short of what it waits for, and that is
// at most twice the steps the walk now needs, counted here as a walk counts
// them (it goes no further than a permanent block or a record a table
// holds), or twice CYCLE_CHEAP_STEPS.  table: the session's symbol table,
// whose records' walks stop.  To run right after a collection.
bool collection_paced(SymbolTable* table, std::string* why = nullptr);

// The same checks (session_agrees, then collection_paced), telling
// apart a session that passes them, one that does not (*why says where)
// and a check that could not have the storage it needed for its own
// bookkeeping (it then tells nothing of the session).
enum class SessionCheck { AGREES, DISAGREES, OUT_OF_STORAGE };
SessionCheck check_session(const Value* first, const Value* last, SymbolTable* table, std::string* why) noexcept;
// collection_complete so.
SessionCheck check_collection(std::string* why) noexcept;

// Test hook: when nonzero, a value's walk keeps at most this many item
// blocks in view; past that its storage is refused, as the system refuses
// it under a limit.
extern uint64_t check_item_limit;

// Test hook: when set, each walk of a value keeps in it the most of the
// program's own storage (storage_bytes) held while it walked, looked at
// each time it enters an item.
extern int64_t* check_storage_peak;

}  // namespace records
