// INTERVAL: the value on top of the stack is read as a count, as from and
// to, or as from, to and step, and replaced by the interval it describes: an
// integer or real vector counted from the index origin, a character range,
// or a grid of complex, quaternion or octonion numbers in which axis k runs
// over the values of part k.  Long intervals are filled by the coprocessor
// slots as well as the main thread.
#include "interval.h"

#include <algorithm>
#include <cmath>

#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "intervalparameters.h"
#include "refblock.h"

namespace {

// What a form of the argument decides: the cells' type, the rank and the
// extents of the result, and the description its fill reads.  A character
// interval keeps its first code and step in slot 0 as integers.
struct Interval {
    int64_t type = CELL_INTEGER;
    int32_t rank = 1;
    uint64_t extent[GRID_PARTS] = {};
    uint64_t count = 0;
    IntervalParameters p{};
};

// The call: where errors are reported, and the two system quads.
struct Call {
    Value** spp;
    const Value* instruction;
    int64_t origin;
    double tolerance;

    [[noreturn]] void fail(int code) const { raise_error(code, spp, instruction); }

    // The count of an interval whose last cell lies `last` steps after its
    // first; a count beyond what a value can hold is refused.
    uint64_t count_after(uint64_t last) const {
        if (last >= MAX_ELEMENTS) fail(E_ARRAY_TOO_BIG);
        return last + 1;
    }
};

Interval line(int64_t type, uint64_t count) {
    Interval in;
    in.type = type;
    in.count = in.extent[0] = count;
    return in;
}

Interval integer_line(int64_t from, int64_t step, uint64_t count) {
    Interval in = line(CELL_INTEGER, count);
    in.p.start[0].integer = from;
    in.p.step[0].integer = step;
    return in;
}

Interval real_line(double from, double step, uint64_t count) {
    Interval in = line(CELL_REAL, count);
    in.p.start[0].real = from;
    in.p.step[0].real = step;
    return in;
}

// A count n: 1 .. n from the origin, or downwards from minus the origin.
Interval counted(const Call& c, int64_t n) {
    if (n == 0) return integer_line(0, 1, 0);
    if (n > 0) return integer_line(c.origin, 1, c.count_after(uint64_t(n) - 1));
    return integer_line(int64_t(0 - uint64_t(c.origin)), -1, c.count_after(0 - uint64_t(n) - 1));
}

// The numeric forms: n (1 to 3) cells of integers and reals.  While every
// cell so far is an integer, a real within the tolerance of an integer
// counts as that integer; the first real that is not makes the interval a
// real one, and it and the later cells are taken as they are.
Interval numeric(const Call& c, const Cell* cells, uint32_t n) {
    struct Number {
        bool integer;
        int64_t i;
        double r;
        double real() const { return integer ? double(i) : r; }
    } v[3] = {};
    bool integers = true;
    for (uint32_t j = 0; j < n; ++j) {
        const Cell& x = cells[j];
        int64_t k;
        if (x.cell_type == CELL_INTEGER) {
            v[j] = {true, x.payload.integer, 0};
        } else if (x.cell_type != CELL_REAL) {
            c.fail(E_ARGUMENTS_INTERVAL_SAME_DIMENSIONALITY);
        } else if (integers && tolerant_integer(x.payload.real, c.tolerance, k)) {
            v[j] = {true, k, 0};
        } else {
            integers = false;
            v[j] = {false, 0, x.payload.real};
        }
    }
    if (n == 1) {
        if (!integers) c.fail(E_SCALAR_ARGUMENT_INTERVAL_CONSIST);
        return counted(c, v[0].i);
    }
    if (integers) {
        // Exact in 64 bits: the distance between two integers fits unsigned.
        int64_t from = v[0].i, to = v[1].i;
        uint64_t span = from > to ? uint64_t(from) - uint64_t(to) : uint64_t(to) - uint64_t(from);
        if (n == 2) return integer_line(from, from > to ? -1 : 1, c.count_after(span));
        int64_t step = v[2].i;
        if (step == 0 || (from <= to ? step < 0 : step > 0)) c.fail(E_SPECIFIED_INTERVAL_WOULD_INFINITE);
        uint64_t magnitude = step < 0 ? 0 - uint64_t(step) : uint64_t(step);
        return integer_line(from, step, c.count_after(span / magnitude));
    }
    double from = v[0].real(), to = v[1].real();
    double step = n == 3 ? v[2].real() : to < from ? -1.0 : 1.0;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0)
        c.fail(E_SPECIFIED_INTERVAL_WOULD_INFINITE);
    double steps = n == 2 ? std::trunc(std::fabs(to - from)) : std::trunc((to - from) / step);
    if (from <= to ? !(step > 0) : !(step < 0)) c.fail(E_SPECIFIED_INTERVAL_WOULD_INFINITE);
    if (!(steps < double(MAX_ELEMENTS))) c.fail(E_ARRAY_TOO_BIG);
    return real_line(from, step, c.count_after(uint64_t(steps)));
}

// The character forms: the blank up to one character, or from one
// character to another; a character below the blank gives no cells.
Interval characters(const Call& c, const Value& v) {
    if (v.elements == 3) c.fail(E_CHARACTER_INTERVAL_STEP_SPECIFIED);
    const Cell* cells = v.data_pointer;
    int64_t from = ' ', to = cells[0].payload.ascii;
    if (v.elements == 2) {
        if ((v.flags & COMPLEXED) || cells[1].cell_type != CELL_ASCII) c.fail(E_CHARACTER_INTERVAL_BOTH_CHARACTERS);
        from = cells[0].payload.ascii;
        to = cells[1].payload.ascii;
    } else if (to < from) {
        return integer_line(0, 1, 0);
    }
    Interval in = line(CELL_ASCII, uint64_t(from > to ? from - to : to - from) + 1);
    in.p.start[0].integer = from;
    in.p.step[0].integer = from > to ? -1 : 1;
    return in;
}

// The parts of a hypercomplex cell and their number (2, 4 or 8); 0 for an
// octonion cell without its part block.
int parts_of(const Cell& x, double* out) {
    switch (x.cell_type) {
    case CELL_COMPLEX:
    case CELL_QUATERNION: {
        int width = x.cell_type == CELL_COMPLEX ? 2 : 4;
        for (int k = 0; k < width; ++k) out[k] = x.payload.parts[k];
        return width;
    }
    case CELL_OCTONION:
        if (!x.payload.octonion) return 0;
        for (int k = 0; k < GRID_PARTS; ++k) out[k] = x.payload.octonion[k];
        return GRID_PARTS;
    default: return 0;
    }
}

// The type a grid is taken as when the parts above `highest` (the highest
// part at which some cell of the argument is not 0) are all 0: octonions
// become quaternions, quaternions complex numbers, and complex numbers
// without imaginary parts reals (CELL_REAL: no grid at all).
int64_t reduced_type(int64_t type, int highest) {
    if (type == CELL_OCTONION && highest < 4) type = CELL_QUATERNION;
    if (type == CELL_QUATERNION && highest < 2) type = CELL_COMPLEX;
    if (type == CELL_COMPLEX && highest < 1) type = CELL_REAL;
    return type;
}

int32_t grid_rank(int64_t type, int highest) {
    if (type == CELL_COMPLEX) return 2;
    if (type == CELL_QUATERNION) return highest == 3 ? 4 : 3;
    return highest + 1;
}

// The grid forms: cells of one hypercomplex type; axis k runs over part k.
Interval grid(const Call& c, const Value& v) {
    uint32_t n = v.elements;
    const Cell* cells = v.data_pointer;
    int64_t type = cells[0].cell_type;
    if (n > 1) {
        if (v.flags & COMPLEXED) c.fail(E_ARGUMENTS_INTERVAL_SAME_DIMENSIONALITY);
        for (uint32_t j = 1; j < n; ++j)
            if (cells[j].cell_type != type) c.fail(E_ARGUMENTS_INTERVAL_SAME_DIMENSIONALITY);
    }
    double parts[3][GRID_PARTS] = {};
    int width = 0;
    for (uint32_t j = 0; j < n; ++j)
        if ((width = parts_of(cells[j], parts[j])) == 0) c.fail(E_INTERVAL_AVAILABLE_GIVEN_DATA);
    if (n == 1) {
        for (int k = 0; k < width; ++k) {
            double& part = parts[0][k];
            if (!(std::fabs(part) < TWO_TO_62)) c.fail(E_SCALAR_ARGUMENT_INTERVAL_CONSIST);
            int64_t whole;
            if (tolerant_integer(part, c.tolerance, whole)) part = double(whole);
        }
    }
    int highest = -1;
    for (uint32_t j = 0; j < n; ++j)
        for (int k = 0; k < width; ++k)
            if (parts[j][k] != 0 && k > highest) highest = k;
    int64_t reduced = reduced_type(type, highest);
    if (reduced == CELL_REAL) {
        // The real parts alone, in the numeric forms; a count is taken
        // truncated toward zero.
        Cell numbers[3] = {};
        for (uint32_t j = 0; j < n; ++j) {
            numbers[j].cell_type = CELL_REAL;
            numbers[j].payload.real = parts[j][0];
        }
        if (n == 1) {
            numbers[0].cell_type = CELL_INTEGER;
            numbers[0].payload.integer = int64_t(parts[0][0]);
        }
        return numeric(c, numbers, n);
    }
    Interval in;
    in.type = reduced;
    in.rank = grid_rank(reduced, highest);
    double extent[GRID_PARTS];
    double product = 1;
    for (int32_t k = 0; k < in.rank; ++k) {
        double from = parts[0][k], to = parts[1][k], step = parts[2][k];
        double start, increment, e;
        if (n == 1) {
            bool down = from < 0;
            e = std::trunc(std::fabs(from));
            start = double(down ? -c.origin : c.origin);
            increment = down ? -1 : 1;
        } else {
            if (!std::isfinite(from) || !std::isfinite(to) || (n == 3 && (!std::isfinite(step) || step == 0)))
                c.fail(E_SPECIFIED_INTERVAL_WOULD_INFINITE);
            start = from;
            increment = n == 2 ? (to >= from ? 1 : -1) : step;
            e = std::trunc(std::fabs(n == 2 ? to - from : (to - from) / step)) + 1;
        }
        extent[k] = e;
        product *= e;
        in.p.start[k].real = start;
        in.p.step[k].real = increment;
    }
    if (!(product <= double(MAX_ELEMENTS))) c.fail(E_ARRAY_TOO_BIG);
    if (n == 3) {
        for (int32_t k = 0; k < in.rank; ++k) {
            double from = parts[0][k], to = parts[1][k], step = parts[2][k];
            if (from <= to ? !(step > 0) : !(step < 0)) c.fail(E_SPECIFIED_INTERVAL_WOULD_INFINITE);
        }
    }
    in.count = 1;
    for (int32_t k = 0; k < in.rank; ++k) {
        in.extent[k] = uint64_t(extent[k]);
        in.p.extent[k] = extent[k];
        in.count *= in.extent[k];
    }
    return in;
}

// The integer scalar 0, for an empty argument: its shape block holds it when
// nobody else holds that block.  Consumes the empty value; leaves the scalar.
void empty_argument(Value& v) {
    bool own_shape = v.rank > 0 && sole_holder(v.shape_pointer);
    Cell* cell = own_shape ? v.shape_pointer : new_cells(1);
    if (!own_shape && v.rank > 0) release(v.shape_pointer);
    freedatastruct(v);
    cell->cell_type = CELL_INTEGER;
    cell->payload.integer = 0;
    v = summation;
    v.flags = ISSCALAR | HASINTEGER;
    v.data_pointer = cell;
}

// The parameter block of a split fill, given back after the join.
struct ParameterBlock {
    IntervalParameters* p = nullptr;
    ~ParameterBlock() { block_free(p); }
};

// A result not yet on the stack: given back when its making unwinds.
struct PendingResult {
    Value v{};
    bool placed = false;
    ~PendingResult() {
        if (placed) return;
        release(v.shape_pointer);
        freedatastruct(v);
    }
};

// Builds the result an argument's form decided, fills it (on the slots too
// when it is long) and puts it in place of the argument.  Consumes the top
// value; leaves the interval there.
void finish(const Call& c, const Interval& in) {
    bool split = in.count > 0 && in.type != CELL_ASCII && interval_split(int64_t(in.count));
    ParameterBlock block;
    if (split) {
        block.p = static_cast<IntervalParameters*>(block_alloc(sizeof(IntervalParameters)));
        *block.p = in.p;
    }
    PendingResult result;
    Value& v = result.v;
    v.rank = in.rank;
    v.shape_pointer = new_shape(in.rank);
    for (int32_t k = 0; k < in.rank; ++k) {
        v.shape_pointer[k].cell_type = CELL_INTEGER;
        v.shape_pointer[k].payload.integer = int64_t(in.extent[k]);
    }
    v.elements = uint32_t(in.count);
    v.last_index = in.count ? int32_t(uint32_t(in.count - 1)) : 0;
    v.flags = shape_class(in.rank, in.count);
    // A grid is an array of depth 1 even with no cells (a part of extent 0);
    // the empty vector of a count of 0 is the empty vector constant's.
    v.depth = in.count > 0 || in.rank >= 2 ? 1 : 0;
    if (in.count > 0) {
        v.flags |= content_bit(int32_t(in.type));
        v.data_pointer = new_cells(in.count);
        Cell* cells = v.data_pointer;
        int64_t last = int64_t(in.count) - 1;
        if (in.type == CELL_ASCII) {
            for (int64_t i = 0; i <= last; ++i) {
                cells[i].cell_type = CELL_ASCII;
                cells[i].payload.ascii = uint8_t(in.p.start[0].integer + i * in.p.step[0].integer);
            }
        } else if (!split) {
            // POLL_CELLS cells at a time, the interrupt looked at before
            // each stretch.  Should the fill stop, the octonion cells not
            // written are left without a type, so that the result given
            // back holds only the part blocks made.
            auto untyped_from = [&](int64_t i) {
                if (in.type == CELL_OCTONION)
                    for (; i <= last; ++i) cells[i] = Cell{};
            };
            for (int64_t from = 0; from <= last; from += int64_t(POLL_CELLS)) {
                if (pending_signal) [[unlikely]] {
                    untyped_from(from);
                    poll_signals();
                }
                int64_t to = std::min(last, from + int64_t(POLL_CELLS) - 1);
                if (interval_cells(in.p, in.type, in.rank, cells, from, to) >= 0) {
                    untyped_from(to + 1);
                    exceptionjump(E_OUT_OF_STORAGE);
                }
            }
        } else {
            to_coprocessors.instruction = *c.instruction;
            to_coprocessors.argument = v;
            to_coprocessors.interval_type = in.type;
            to_coprocessors.element_count = int64_t(in.count);
            to_coprocessors.interval_parameters = block.p;
            to_coprocessors.result_data = cells;
            run_order(c.instruction, c.spp, [&]() -> uint64_t {
                int64_t first, end;
                if (slice_range(int64_t(in.count), processors, 0, first, end)) {
                    int64_t failed = interval_cells(*block.p, in.type, in.rank, cells, first, end);
                    if (failed >= 0) slice_error(0, E_OUT_OF_STORAGE, failed);
                }
                return 0;  // the flags were set before the fill
            });
        }
    }
    Value& argument = **c.spp;
    if (argument.rank > 0) release(argument.shape_pointer);
    freedatastruct(argument);
    argument = v;
    result.placed = true;
    operations += double(in.count);
}

}  // namespace

bool tolerant_integer(double x, double tol, int64_t& n) {
    if (!(std::fabs(x) <= TWO_TO_62)) return false;
    double down = std::floor(x), up = std::ceil(x);
    if (down == std::ceil(x - tol)) {
        n = int64_t(down);
        return true;
    }
    if (up == std::floor(x + tol)) {
        n = int64_t(up);
        return true;
    }
    return false;
}

void interval(Value** spp, const Value* instruction, SystemQuads* quads) {
    Value& v = **spp;
    const Call c{spp, instruction, quads->index_origin.data_pointer->payload.integer,
                 quads->comparison_tolerance.data_pointer->payload.real};
    // A FUNCTION, an address or any other record that is not an array has
    // no cells to read.
    if (v.rank < 0) c.fail(E_INTERVAL_AVAILABLE_GIVEN_DATA);
    if ((v.flags & ISEMPTY) || v.elements == 0) {
        empty_argument(v);
        operations += 1;
        return;
    }
    if (v.elements > 3 || (v.flags & STRUCTURED)) c.fail(E_ARGUMENT_INTERVAL_SCALAR_1);
    if (!v.data_pointer) c.fail(E_INTERVAL_AVAILABLE_GIVEN_DATA);
    switch (v.data_pointer[0].cell_type) {
    case CELL_ASCII: finish(c, characters(c, v)); return;
    case CELL_INTEGER:
    case CELL_REAL:
        if (v.elements > 1 && (told_flags(v) & (HASCOMPLEX | HASQUATERNION | HASOCTONION)))
            c.fail(E_ARGUMENTS_INTERVAL_SAME_DIMENSIONALITY);
        finish(c, numeric(c, v.data_pointer, v.elements));
        return;
    case CELL_COMPLEX:
    case CELL_QUATERNION:
    case CELL_OCTONION: finish(c, grid(c, v)); return;
    default: c.fail(E_INTERVAL_AVAILABLE_GIVEN_DATA);
    }
}
