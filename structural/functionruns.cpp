// The runs of a FUNCTION over the items of EACH and MASK, and the collection
// of their results.
#include "functionruns.h"

#include <algorithm>

#include "errors.h"
#include "interpreter.h"
#include "refblock.h"

namespace {

// Flags of a run's result that do not pass to the collected value: those
// of its own shape.
constexpr uint32_t OWN_SHAPE_BITS = SHAPE_BITS | ISSTRUCTURE | ISAPV | COMPLEXED;

}  // namespace

void FunctionRuns::check_room(Value* S) const {
    if (int64_t(locals_of(f)) > stacktop + 1 - S) raise_error(E_STACK_FULL, &r.sp, instruction);
    poll_signals();
}

Value* FunctionRuns::run_on(Value* S, const Value& item, Cell& out, bool replaces) {
    const int locals = locals_of(f);
    Value* const argument = S + locals;
    *argument = item;
    for (int i = 0; i < locals; ++i) {
        S[i] = Value{};
        S[i].rank = KIND_VARIABLE;
    }
    Value* const T = operation_run(r, f.code_pointer + 1, S, argument, argument);
    r.sp = T;  // what the run left belongs to the stack

    Cell cell{};
    Value* next;
    // The value block that takes a result, until it is stored.
    BlockGuard held;
    Value* block = nullptr;
    if (T < S) {
        // The run left nothing: its result is the empty vector.
        held.block = block = new_value_block();
        make_empty_vector(block, 0);
        next = S;
    } else {
        const Value result = *T;
        // What its cells hold, read while they are still there.
        const uint32_t told = told_flags(result);
        // A FUNCTION, an address or any other record has no cells to give.
        if (result.rank < 0) raise_error(E_IMPLEMENTATION_RESTRICTION, &r.sp, instruction);
        if (result.rank == 0 && result.data_pointer && result.elements > 0) {
            cell = result.data_pointer[0];
            retain_cell(cell);
            freestruct(result);
            // A scalar that holds an item is as deep as it.
            depth = std::max(depth, result.depth);
        } else {
            held.block = block = new_value_block();
            *block = result;
        }
        flags |= told & ~OWN_SHAPE_BITS;
        r.sp = T - 1;
        next = T;
    }
    if (block) {
        depth = std::max(depth, block->depth + 1);
        cell.cell_type = CELL_NESTED;
        cell.payload.nested = block;
        held.block = nullptr;
    }
    if (cell.cell_type == CELL_NESTED) {
        flags |= STRUCTURED | ISSTRUCTURE;
        nested = true;
    }
    if (replaces) release_cell(out);
    out = cell;
    return next;
}

uint32_t FunctionRuns::result_flags(uint32_t base, uint64_t n) const {
    uint32_t kept = base & ~(COMPLEXED | TYPE_BITS);
    if (n > 0 && !nested) kept &= ~(STRUCTURED | ISSTRUCTURE);
    return kept | flags | complexed_rule(flags, n);
}

uint32_t FunctionRuns::result_depth(const Value& base, uint64_t n) const {
    if (n == 0) return base.depth;
    return nested ? depth : uint32_t(base.rank > 0 ? 1 : 0);
}
