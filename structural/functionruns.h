// The runs of a monadic FUNCTION that EACH and MASK make, one per item (an
// item of EACH's argument, a neighbourhood of MASK's data), and the value
// their results make.
#pragma once

#include <cstdint>

#include "run.h"

// EACH: consumes the argument on top; leaves the value of the FUNCTION's
// results on its items, shaped like the argument, and returns its slot.
// f is the FUNCTION, held by the caller for the whole call.
Value* monadiceach(Run& r, const Value& f, const Value* instruction);
// MASK: consumes the mask on top, reads the data below it; leaves, above
// the data, the value of the FUNCTION's results on the neighbourhoods of
// the data's positions, shaped like the data, and returns its slot.
Value* mask(Run& r, const Value& f, const Value* instruction);

// The runs of one EACH or MASK.  Between two runs r.sp is one record below
// the next item slot: what lies at or below it belongs to the stack, and
// the records the runs left above the argument stay there.
struct FunctionRuns {
    Run& r;
    const Value& f;
    const Value* instruction;
    uint32_t depth = 0;    // the depth the nested results give the result
    uint32_t flags = 0;    // the flags the results give the result
    bool nested = false;   // a result was stored as a nested cell

    FunctionRuns(Run& run, const Value& function, const Value* instr)
        : r(run), f(function), instruction(instr) {}

    // Reports "806 - stack full." and unwinds when the FUNCTION's local
    // slots and the item would not fit from slot S upward; reports a noted
    // interrupt there too, before each item.
    void check_room(Value* S) const;

    // Runs the FUNCTION on item (a value whose blocks pass to the run),
    // placed in slot S above the FUNCTION's unset local slots, and stores
    // its result into out: a scalar's cell, any other value as a nested
    // item, the empty vector when the run leaves nothing.  replaces: out
    // holds a cell that the result replaces.  Returns the next item slot.
    Value* run_on(Value* S, const Value& item, Cell& out, bool replaces);

    // The flags of the result: base's flags less its content bits, with the
    // results' flags; COMPLEXED when n > 1 cells hold more than one type.
    // The result of n > 0 runs is as nested as its cells: base's structure
    // bits stay only when a result was stored as a nested cell.
    uint32_t result_flags(uint32_t base, uint64_t n) const;

    // The depth of the result shaped like base, of n > 0 runs: one more
    // than its deepest nested cell's, or a simple array's; base's own
    // without runs.
    uint32_t result_depth(const Value& base, uint64_t n) const;
};
