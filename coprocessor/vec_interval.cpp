// The INTERVAL generator: the cells of a range of an integer or real
// interval or of a hypercomplex grid, for the main thread's share and for
// the coprocessor slice of every other slot.
#include "intervalparameters.h"

#include "coprocessor.h"
#include "errors.h"
#include "refblock.h"
#include "slices.h"

namespace {

// The position of a grid cell: its index along every axis, and the value of
// every part above part 0, each computed from its own index.
struct GridPosition {
    uint64_t extent[GRID_PARTS];
    uint64_t index[GRID_PARTS];
    double part[GRID_PARTS];

    GridPosition(const IntervalParameters& p, int32_t rank, int64_t first) : extent{}, index{}, part{} {
        uint64_t x = uint64_t(first);
        for (int32_t k = 0; k < rank; ++k) {
            extent[k] = uint64_t(p.extent[k]);
            // The last axis takes what is left after the axes below it.
            if (k < rank - 1) {
                index[k] = x % extent[k];
                x /= extent[k];
            } else {
                index[k] = x;
            }
            set_part(p, k);
        }
    }
    void set_part(const IntervalParameters& p, int32_t k) {
        part[k] = p.start[k].real + double(index[k]) * p.step[k].real;
    }
    // From the end of a row along axis 0 to the start of the next: axis 1
    // advances, and every axis that runs out returns to 0 and advances the
    // one above it.
    void next_row(const IntervalParameters& p, int32_t rank) {
        index[0] = 0;
        int32_t k = 1;
        ++index[1];
        while (k < rank - 1 && index[k] == extent[k]) {
            index[k] = 0;
            set_part(p, k);
            ++k;
            ++index[k];
        }
        set_part(p, k);
    }
};

// Writes the cells of a grid range, a row along axis 0 at a time (the parts
// above part 0 stay within a row); returns the element whose part block
// could not be had, or -1.
template <int32_t TYPE>
int64_t grid_cells(const IntervalParameters& p, int32_t rank, Cell* cells, int64_t first, int64_t last) noexcept {
    GridPosition at(p, rank, first);
    const double start = p.start[0].real, step = p.step[0].real;
    int64_t i = first;
    for (;;) {
        double parts[GRID_PARTS];
        for (int k = 1; k < GRID_PARTS; ++k) parts[k] = at.part[k];
        uint64_t i0 = at.index[0];
        int64_t row_end = i + int64_t(at.extent[0] - i0) - 1;
        int64_t end = row_end < last ? row_end : last;
        for (; i <= end; ++i, ++i0) {
            Cell& c = cells[i];
            parts[0] = start + double(i0) * step;
            if constexpr (TYPE == CELL_OCTONION) {
                double* block = static_cast<double*>(block_try_alloc(GRID_PARTS * sizeof(double)));
                if (!block) {
                    for (int64_t j = i; j <= last; ++j) {
                        cells[j].cell_type = CELL_NONE;
                        cells[j].payload.pointer = nullptr;
                    }
                    return i;
                }
                for (int k = 0; k < GRID_PARTS; ++k) block[k] = parts[k];
                c.payload.octonion = block;
            } else {
                constexpr int WIDTH = TYPE == CELL_COMPLEX ? 2 : 4;
                for (int k = 0; k < WIDTH; ++k) c.payload.parts[k] = parts[k];
            }
            c.cell_type = TYPE;
        }
        if (i > last) return -1;
        at.next_row(p, rank);
    }
}

}  // namespace

int64_t interval_cells(const IntervalParameters& p, int64_t type, int32_t rank, Cell* cells, int64_t first,
                       int64_t last) noexcept {
    switch (type) {
    case CELL_INTEGER: {
        // Two's complement: the closed form and the running sum agree.
        uint64_t step = uint64_t(p.step[0].integer);
        uint64_t value = uint64_t(p.start[0].integer) + uint64_t(first) * step;
        for (int64_t i = first; i <= last; ++i, value += step) {
            cells[i].cell_type = CELL_INTEGER;
            cells[i].payload.integer = int64_t(value);
        }
        return -1;
    }
    case CELL_REAL: {
        double start = p.start[0].real, step = p.step[0].real;
        for (int64_t i = first; i <= last; ++i) {
            cells[i].cell_type = CELL_REAL;
            cells[i].payload.real = start + double(i) * step;
        }
        return -1;
    }
    case CELL_COMPLEX: return grid_cells<CELL_COMPLEX>(p, rank, cells, first, last);
    case CELL_QUATERNION: return grid_cells<CELL_QUATERNION>(p, rank, cells, first, last);
    case CELL_OCTONION: return grid_cells<CELL_OCTONION>(p, rank, cells, first, last);
    default: return -1;
    }
}

// Consumes nothing; writes the cells of its slot's range of the interval the
// order describes (the order's argument is the result record, whose rank is
// the grid's).  A part block it cannot have is recorded for the main thread.
MONADIC_SLICE(vec_interval) {
    (void)quads;
    int64_t first, last;
    if (!slice_range(order->element_count, processors, uint32_t(slot), first, last)) return;
    const auto* p = static_cast<const IntervalParameters*>(order->interval_parameters);
    int64_t failed = interval_cells(*p, order->interval_type, argument->rank, order->result_data, first, last);
    if (failed >= 0) slice_error(uint32_t(slot), E_OUT_OF_STORAGE, failed);
}
