// EACH with a monadic FUNCTION: the FUNCTION runs once on every cell of its
// argument, in storage order, and its results make a value of the
// argument's shape.
#include <cstring>

#include "errors.h"
#include "functionruns.h"
#include "interpreter.h"
#include "refblock.h"

namespace {

// The argument, taken off the stack (its slot takes the first item), and
// the cells the results go into: its own block when nobody else holds it,
// else a fresh one.  Should anything unwind, both are given back, by what
// each cell then holds.
struct EachCells {
    Value argument;
    Cell* cells = nullptr;
    bool in_place = false;
    bool done = false;
    ~EachCells() {
        if (done) return;
        if (!in_place) {
            if (cells) release_data(cells, STRUCTURED | HASOCTONION, argument.elements);
            freestruct(argument);
        } else {
            // Results and items not yet run on, each cell telling its own.
            release_data(argument.data_pointer, STRUCTURED | HASOCTONION, argument.elements);
            release(argument.shape_pointer);
        }
    }
};

// The item that a cell gives the FUNCTION: a nested cell's value, with
// references of its own; a simple cell as a scalar of its own type in a
// block of its own.  Reports 994 for a cell of no element type.
Value item_of(const Cell& c, FunctionRuns& runs) {
    if (c.cell_type == CELL_NESTED) {
        Value item = *c.payload.nested;
        retain_blocks(item);
        return item;
    }
    if (c.cell_type < CELL_ASCII || c.cell_type > CELL_OCTONION)
        raise_error(E_IMPLEMENTATION_RESTRICTION, &runs.r.sp, runs.instruction);
    Value item = summation;
    item.flags = ISSCALAR | content_bit(c.cell_type);
    item.data_pointer = new_cells(1);
    item.data_pointer[0] = c;
    retain_cell(c);
    return item;
}

}  // namespace

Value* monadiceach(Run& r, const Value& f, const Value* instruction) {
    Value* const P = r.sp;
    EachCells each{*P};
    const Value& argument = each.argument;
    const uint64_t n = argument.elements;
    --r.sp;
    FunctionRuns runs(r, f, instruction);
    Value* S = P;
    if (n > 0) {
        each.in_place = sole_holder(argument.data_pointer);
        if (each.in_place) {
            each.cells = argument.data_pointer;
        } else {
            each.cells = new_cells(n);
            std::memset(static_cast<void*>(each.cells), 0, n * sizeof(Cell));
        }
        for (uint64_t k = 0; k < n; ++k) {
            runs.check_room(S);
            // In place, cell k still holds the argument's own cell.
            const Value item = item_of(argument.data_pointer[k], runs);
            S = runs.run_on(S, item, each.cells[k], each.in_place);
        }
    }

    Value result = argument;
    result.flags = runs.result_flags(argument.flags, n);
    result.depth = runs.result_depth(argument, n);
    if (n > 0) {
        result.data_pointer = each.cells;
        if (!each.in_place) release_data(argument.data_pointer, argument.flags, argument.elements);
    }
    each.done = true;
    *S = result;
    r.sp = S;
    operations += double(n);
    return S;
}
