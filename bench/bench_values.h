// What the benchmarks share: the coprocessor pool started once, vectors of
// n cells with their shape, and giving a benchmark's operands back.
#pragma once

#include <cstdint>

#include "coprocessor.h"
#include "interpreter.h"
#include "refblock.h"

// Starts a pool of the given slots once; a benchmark of fewer slots lowers
// `processors` (the slots above it stay idle, blocked on their semaphores).
inline void start_pool(uint32_t slots) {
    static bool started = false;
    if (started) return;
    processors = slots;
    make_coprocessor_slots();
    start_coprocessors();
    make_quads();
    started = true;
}

// A vector of n cells with the given content flag; its cells are left for
// the caller to fill.
inline Value vector_shell(uint64_t n, uint32_t content) {
    Value v{};
    v.rank = 1;
    v.elements = uint32_t(n);
    v.last_index = int32_t(n) - 1;
    v.depth = 1;
    v.flags = ISVECTOR | content;
    v.shape_pointer = new_shape(1);
    v.shape_pointer[0].cell_type = CELL_INTEGER;
    v.shape_pointer[0].payload.integer = int64_t(n);
    v.data_pointer = new_cells(n);
    return v;
}

// Gives back a benchmark operand's blocks, whatever their counts: every run
// makes its own operands, and 10^7-element ones add up.
inline void free_operand(const Value& v) {
    block_free(v.data_pointer);
    block_free(v.shape_pointer);
}
