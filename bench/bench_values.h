// What the benchmarks of the scalar functions share: the coprocessor pool,
// started once, and the vectors and instruction records they run on.
#pragma once

#include <cstdint>

#include "coprocessor.h"
#include "interpreter.h"
#include "refblock.h"
#include "value.h"

namespace benchvalues {

// The pool has POOL_SLOTS slots; a benchmark of fewer slots lowers
// `processors` (the slots above it stay idle, blocked on their semaphores).
inline constexpr uint32_t POOL_SLOTS = 16;

inline void start() {
    static bool started = false;
    if (started) return;
    processors = POOL_SLOTS;
    make_coprocessor_slots();
    start_coprocessors();
    make_quads();
    started = true;
}

// A vector of n reals 0.5, or of the integers 0 .. n-1.
inline Value vector_of(uint64_t n, bool real) {
    Value v{};
    v.rank = 1;
    v.elements = uint32_t(n);
    v.last_index = int32_t(n) - 1;
    v.depth = 1;
    v.flags = ISVECTOR | (real ? HASREAL : HASINTEGER);
    v.shape_pointer = new_shape(1);
    v.shape_pointer[0].cell_type = CELL_INTEGER;
    v.shape_pointer[0].payload.integer = int64_t(n);
    v.data_pointer = new_cells(n);
    for (uint64_t i = 0; i < n; ++i) {
        if (real) {
            v.data_pointer[i].cell_type = CELL_REAL;
            v.data_pointer[i].payload.real = 0.5;
        } else {
            v.data_pointer[i].cell_type = CELL_INTEGER;
            v.data_pointer[i].payload.integer = int64_t(i);
        }
    }
    return v;
}

// Gives back a benchmark operand's blocks, whatever their counts: every run
// makes its own operands, and 10^7-element ones add up.
inline void free_operand(const Value& v) {
    block_free(v.data_pointer);
    block_free(v.shape_pointer);
}

inline Value instruction_of(uint16_t opcode) {
    Value r{};
    r.rank = KIND_OPERATOR;
    r.flags = ISOPERATOR;
    set_opcode(r, opcode);
    return r;
}

}  // namespace benchvalues
