// The rows of a reduction and the folds of ADD, SUBTRACT, MULTIPLY and
// DIVIDE over simple numbers, which run without item records and without
// calling the dyadic functions.
#pragma once

#include <cstdint>

#include "value.h"

// The N rows of L items a reduction folds: item k of row j is the cell at
// j * row_step + k * item_step.  Along the first axis a row's items lie side
// by side (row_step L, item_step 1); along the last axis they lie N cells
// apart (row_step 1, item_step N).
struct ReductionRows {
    uint64_t count;      // N, the result's cells
    uint64_t length;     // L, the items of each row (at least 1)
    uint64_t row_step;
    uint64_t item_step;
    const Cell* first(const Cell* cells, uint64_t j) const { return cells + j * row_step; }
    const Cell* last(const Cell* cells, uint64_t j) const { return cells + j * row_step + (length - 1) * item_step; }
};

// The order in which a row's items meet the accumulator.  Left to right:
// acc := x0, then acc := f(acc, xk) for k = 1 .. L-1.  Right to left:
// acc := x(L-1), then acc := f(xk, acc) for k = L-2 down to 0.  Rows are
// taken, and result cells written, in the same order: from row 0 up, or
// from row N-1 down.
enum FoldDirection : uint8_t { LEFT_TO_RIGHT, RIGHT_TO_LEFT };

// The directions of the four folds below; the same operands take the same
// direction when they fold through their dyadic functions.
inline constexpr FoldDirection SUM_DIRECTION = LEFT_TO_RIGHT;
inline constexpr FoldDirection DIFFERENCE_DIRECTION = RIGHT_TO_LEFT;
inline constexpr FoldDirection PRODUCT_DIRECTION = RIGHT_TO_LEFT;
inline constexpr FoldDirection QUOTIENT_DIRECTION = RIGHT_TO_LEFT;

// A fold of its own: writes the N result cells (zeroed by the caller) from
// the argument's cells and returns true; returns false, with every result
// cell empty again, when the cells are not of the one type the flags
// promise, so that the caller folds them cell by cell through the dyadic
// function.  Out of storage for an octonion part block unwinds; the mixed
// sum reports 991 and 994 with the instruction and unwinds.
using InlineFold = bool (*)(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp,
                            const Value* instruction);

// ADD: the homogeneous sum of unflagged data, the mixed sum of COMPLEXED
// data (each cell by its own type, the result cell's type following the
// parts that are not 0).  Never returns false.
bool fold_sum(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp, const Value* instruction);
// SUBTRACT, MULTIPLY, DIVIDE over unflagged data, right to left.
bool fold_difference(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp,
                     const Value* instruction);
bool fold_product(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp,
                  const Value* instruction);
bool fold_quotient(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp,
                   const Value* instruction);
