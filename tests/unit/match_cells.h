// Cells and values built by hand for the tests of the match and enlist
// routines.
#pragma once

#include <initializer_list>

#include "refblock.h"
#include "value.h"

namespace testcells {

inline Cell integer(int64_t n) {
    Cell c{};
    c.cell_type = CELL_INTEGER;
    c.payload.integer = n;
    return c;
}

inline Cell real(double x) {
    Cell c{};
    c.cell_type = CELL_REAL;
    c.payload.real = x;
    return c;
}

inline Cell character(char ch) {
    Cell c{};
    c.cell_type = CELL_ASCII;
    c.payload.ascii = uint8_t(ch);
    return c;
}

// A vector of the given cells with ISVECTOR and the given flags (ISEMPTY
// when there are none).
inline Value vector(uint32_t flags, std::initializer_list<Cell> cells) {
    Value v{};
    v.rank = 1;
    v.flags = ISVECTOR | flags;
    v.depth = 1;
    v.elements = uint32_t(cells.size());
    if (cells.size()) {
        v.data_pointer = new_cells(cells.size());
        uint32_t i = 0;
        for (const Cell& c : cells) v.data_pointer[i++] = c;
    } else {
        v.flags |= ISEMPTY;
    }
    return v;
}

// A nested cell holding a copy of item in a block of its own.
inline Cell nested(const Value& item) {
    Cell c{};
    c.cell_type = CELL_NESTED;
    c.payload.nested = new_value_block();
    *c.payload.nested = item;
    return c;
}

// A FUNCTION record whose code block is code.
inline Value function_record(Value* code) {
    Value f{};
    f.rank = KIND_FUNCTION;
    f.flags = ISFUNCTION;
    f.elements = 1;
    f.code_pointer = code;
    return f;
}

}  // namespace testcells
