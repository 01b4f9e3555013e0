// The description of one INTERVAL fill, which the main thread and every
// coprocessor slot read, and the routine that writes a range of its cells.
//
// A one-dimensional interval (integers or reals) uses slot 0 of start and
// step.  A grid of rank r (complex 2, quaternion 3 or 4, octonion 5 to 8)
// uses slots 0 .. r-1 of all three: part k of a cell is start[k] + i_k *
// step[k], i_k being the cell's index along axis k (axis 0 varies fastest),
// and parts r and above are 0.
#pragma once

#include <cstdint>

#include "value.h"

// The parts a grid can have, and so its highest rank.
inline constexpr int GRID_PARTS = 8;

struct IntervalParameters {
    union Slot {
        int64_t integer;  // an integer interval
        double real;      // a real interval and every grid part
    };
    Slot start[GRID_PARTS];  // the value of the first cell
    Slot step[GRID_PARTS];   // the difference between neighbours along axis k
    double extent[GRID_PARTS];  // grids: the number of cells along axis k
};
static_assert(sizeof(IntervalParameters) == 3 * GRID_PARTS * 8, "start, step and extent: 8 slots of 64 bits each");

// Writes cells first .. last of an interval of cells of the given type (4
// CELL_INTEGER to 8 CELL_OCTONION) and rank.  Every cell is computed from
// its own index (start + index * step, and part by part for a grid), so the
// cells do not depend on where a range begins.  Each octonion cell gets a
// part block of its own; when one cannot be had, that cell and the rest of
// the range are left without a type (CELL_NONE) and the routine returns the
// element that failed.  Returns -1 when every cell was written.  Never
// unwinds: the coprocessor threads run it.
int64_t interval_cells(const IntervalParameters& p, int64_t type, int32_t rank, Cell* cells, int64_t first,
                       int64_t last) noexcept;
