// The folds of ADD, SUBTRACT, MULTIPLY and DIVIDE over simple numbers.
// Their arithmetic is the instances': the componentwise sum and difference,
// the kernel library's products and quotients.  What is their own: the
// integer rules (integers fold exactly and turn real only when the result
// leaves the 64-bit integers; DIVIDE always gives reals), no zero rule (a
// zero factor or part is multiplied like any other) and the type rule (each
// row keeps the argument's type).  The accumulator lives outside the stack
// and the cells are read where they lie.
#include "folds.h"

#include <cmath>
#include <cstring>

#include "errors.h"
#include "multiplicative.h"
#include "refblock.h"

namespace {

using Wide = __int128;

// The fold rules: the direction, the step over W parts of the item x and
// the accumulator a (which receives the result), and the step over exact
// integers (false when the exact result cannot be held any more, after which
// the row goes on in doubles).
struct SumFold {
    static constexpr FoldDirection direction = SUM_DIRECTION;
    static constexpr bool exact_integers = true;
    template <int W>
    static void step(const double* x, double* a) {
        for (int j = 0; j < W; ++j) a[j] = Sum::both(a[j], x[j]);
    }
    // At most 2^32 items of magnitude at most 2^63 never leave 128 bits.
    static bool integers(int64_t x, Wide& a) {
        a += x;
        return true;
    }
};

struct DifferenceFold {
    static constexpr FoldDirection direction = DIFFERENCE_DIRECTION;
    static constexpr bool exact_integers = true;
    template <int W>
    static void step(const double* x, double* a) {
        for (int j = 0; j < W; ++j) a[j] = Difference::both(x[j], a[j]);
    }
    static bool integers(int64_t x, Wide& a) {
        a = Wide(x) - a;
        return true;
    }
};

struct ProductFold {
    static constexpr FoldDirection direction = PRODUCT_DIRECTION;
    static constexpr bool exact_integers = true;
    // The item is the left factor.
    template <int W>
    static void step(const double* x, double* a) {
        HypercomplexProduct::general<W, W>(x, a, a);
    }
    static bool integers(int64_t x, Wide& a) { return !__builtin_mul_overflow(a, Wide(x), &a); }
};

struct QuotientFold {
    static constexpr FoldDirection direction = QUOTIENT_DIRECTION;
    static constexpr bool exact_integers = false;
    // The item is the dividend.
    template <int W>
    static void step(const double* x, double* a) {
        if constexpr (W == 1) a[0] = x[0] / a[0];
        else HypercomplexQuotient::general<W, W>(x, a, a);
    }
    static bool integers(int64_t, Wide&) { return false; }
};

// The loop state of the result cells: a fresh block, out of storage unwinds.
DyadicLoop fresh_loop() {
    DyadicLoop loop{};
    loop.fresh = true;
    loop.may_unwind = true;
    return loop;
}

constexpr double TWO_TO_63 = 9223372036854775808.0;

// An exact integer result: an INTEGER cell while it fits in 64 bits, else
// the nearest REAL.
void store_integer(Cell& r, Wide v) {
    if (v >= Wide(INT64_MIN) && v <= Wide(INT64_MAX)) {
        r.cell_type = CELL_INTEGER;
        r.payload.integer = int64_t(v);
    } else {
        r.cell_type = CELL_REAL;
        r.payload.real = double(v);
    }
}

// A real result that is a whole number within the 64-bit integers is an
// INTEGER cell; every other (a fraction, an infinity, not-a-number) a REAL.
void store_whole_or_real(Cell& r, double d) {
    if (d >= -TWO_TO_63 && d < TWO_TO_63 && d == std::floor(d)) {
        r.cell_type = CELL_INTEGER;
        r.payload.integer = int64_t(d);
    } else {
        r.cell_type = CELL_REAL;
        r.payload.real = d;
    }
}

// The walk over one row's items in the rule's direction: the first item
// visited, and the distance to the next.
template <class Rule>
struct RowWalk {
    const Cell* at;
    ptrdiff_t step;
    RowWalk(const Cell* cells, const ReductionRows& rows, uint64_t j) {
        if constexpr (Rule::direction == LEFT_TO_RIGHT) {
            at = rows.first(cells, j);
            step = ptrdiff_t(rows.item_step);
        } else {
            at = rows.last(cells, j);
            step = -ptrdiff_t(rows.item_step);
        }
    }
};

// The row the rule takes n-th: from row 0 up, or from row N-1 down.
template <class Rule>
uint64_t row_taken(const ReductionRows& rows, uint64_t n) {
    return Rule::direction == LEFT_TO_RIGHT ? n : rows.count - 1 - n;
}

// Every fold looks at the interrupt once per POLL_CELLS cells it reads
// (visited counts them): the result cells are fresh, and those written so
// far are given back with the block.

// Rows of cells of the floating type T, each folded in T's parts.
template <class Rule, int32_t T>
bool floating_rows(const Cell* cells, const ReductionRows& rows, Cell* result) {
    constexpr int W = width_of(T);
    DyadicLoop loop = fresh_loop();
    uint64_t visited = 0;
    for (uint64_t n = 0; n < rows.count; ++n) {
        poll_cells(++visited);
        uint64_t j = row_taken<Rule>(rows, n);
        RowWalk<Rule> walk(cells, rows, j);
        if (walk.at->cell_type != T) return false;
        double a[W], x[W];
        parts_of<T>(*walk.at, a);
        for (uint64_t k = 1; k < rows.length; ++k) {
            poll_cells(++visited);
            walk.at += walk.step;
            if (walk.at->cell_type != T) return false;
            parts_of<T>(*walk.at, x);
            Rule::template step<W>(x, a);
        }
        store_parts<T>(result[j], a, loop);
    }
    return true;
}

// Rows of integer cells: exact while the rule keeps them so, then in
// doubles; DIVIDE's rows are doubles throughout.
template <class Rule>
bool integer_rows(const Cell* cells, const ReductionRows& rows, Cell* result) {
    uint64_t visited = 0;
    for (uint64_t n = 0; n < rows.count; ++n) {
        poll_cells(++visited);
        uint64_t j = row_taken<Rule>(rows, n);
        RowWalk<Rule> walk(cells, rows, j);
        if (walk.at->cell_type != CELL_INTEGER) return false;
        Wide exact = walk.at->payload.integer;
        double d = double(walk.at->payload.integer);
        bool is_exact = Rule::exact_integers;
        for (uint64_t k = 1; k < rows.length; ++k) {
            poll_cells(++visited);
            walk.at += walk.step;
            if (walk.at->cell_type != CELL_INTEGER) return false;
            int64_t x = walk.at->payload.integer;
            if (is_exact) {
                Wide before = exact;
                if (Rule::integers(x, exact)) continue;
                // The exact accumulator would overflow: this step and the
                // rest of the row go on in doubles.
                is_exact = false;
                d = double(before);
            }
            double xd = double(x);
            Rule::template step<1>(&xd, &d);
        }
        if (is_exact) {
            store_integer(result[j], exact);
        } else {
            result[j].cell_type = CELL_REAL;
            result[j].payload.real = d;
        }
    }
    return true;
}

// Empties the n result cells again (a part block made for one is given back).
void discard_cells(Cell* result, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) release_cell(result[i]);
    std::memset(static_cast<void*>(result), 0, n * sizeof(Cell));
}

// A homogeneous fold: the type is that of the first cell the rule visits
// (cell 0 left to right, cell n-1 right to left), and every cell must have it.
template <class Rule>
bool homogeneous(const Value& argument, const ReductionRows& rows, Cell* result) {
    const Cell* cells = argument.data_pointer;
    int32_t type = Rule::direction == LEFT_TO_RIGHT ? cells[0].cell_type : cells[argument.elements - 1].cell_type;
    bool done;
    switch (type) {
    case CELL_INTEGER: done = integer_rows<Rule>(cells, rows, result); break;
    case CELL_REAL: done = floating_rows<Rule, CELL_REAL>(cells, rows, result); break;
    case CELL_COMPLEX: done = floating_rows<Rule, CELL_COMPLEX>(cells, rows, result); break;
    case CELL_QUATERNION: done = floating_rows<Rule, CELL_QUATERNION>(cells, rows, result); break;
    case CELL_OCTONION: done = floating_rows<Rule, CELL_OCTONION>(cells, rows, result); break;
    default: done = false; break;
    }
    if (!done) discard_cells(result, rows.count);
    return done;
}

// The sum of one row of cells of any numeric types, each cell by its own
// type and in the row's order, an integer as a double where it lies; the
// result cell's type follows the parts that are not 0 (not-a-number counts
// as not 0).  A row of integers alone is summed exactly.
void mixed_row(const Cell* at, const ReductionRows& rows, Cell& r, DyadicLoop& loop, Value** spp,
               const Value* instruction, uint64_t& visited) {
    double a[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    bool integers_only = true;
    Wide whole = 0;
    for (uint64_t k = 0; k < rows.length; ++k, at += rows.item_step) {
        poll_cells(++visited);
        integers_only = integers_only && at->cell_type == CELL_INTEGER;
        switch (at->cell_type) {
        case CELL_INTEGER:
            whole += at->payload.integer;
            a[0] += double(at->payload.integer);
            break;
        case CELL_REAL: a[0] += at->payload.real; break;
        case CELL_COMPLEX:
        case CELL_QUATERNION:
            for (int j = 0; j < width_of(at->cell_type); ++j) a[j] += at->payload.parts[j];
            break;
        case CELL_OCTONION:
            for (int j = 0; j < 8; ++j) a[j] += at->payload.octonion[j];
            break;
        case CELL_NESTED: raise_error(E_IMPOSSIBLE_CASE, spp, instruction);
        default: raise_error(E_IMPLEMENTATION_RESTRICTION, spp, instruction);
        }
    }
    bool high = a[4] != 0.0 || a[5] != 0.0 || a[6] != 0.0 || a[7] != 0.0;
    if (integers_only) store_integer(r, whole);
    else if (high) store_parts<CELL_OCTONION>(r, a, loop);
    else if (a[2] != 0.0 || a[3] != 0.0) store_parts<CELL_QUATERNION>(r, a, loop);
    else if (a[1] != 0.0) store_parts<CELL_COMPLEX>(r, a, loop);
    else store_whole_or_real(r, a[0]);
}

// The mixed sum of every row, out of line: the homogeneous row loops keep
// their counters in registers.
[[gnu::noinline]] void mixed_sum(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp,
                                 const Value* instruction) {
    DyadicLoop loop = fresh_loop();
    uint64_t visited = 0;
    for (uint64_t j = 0; j < rows.count; ++j)
        mixed_row(rows.first(argument.data_pointer, j), rows, result[j], loop, spp, instruction, visited);
}

}  // namespace

bool fold_sum(const Value& argument, const ReductionRows& rows, Cell* result, Value** spp, const Value* instruction) {
    if (!(argument.flags & COMPLEXED) && homogeneous<SumFold>(argument, rows, result)) return true;
    mixed_sum(argument, rows, result, spp, instruction);
    return true;
}

bool fold_difference(const Value& argument, const ReductionRows& rows, Cell* result, Value**, const Value*) {
    return homogeneous<DifferenceFold>(argument, rows, result);
}

bool fold_product(const Value& argument, const ReductionRows& rows, Cell* result, Value**, const Value*) {
    return homogeneous<ProductFold>(argument, rows, result);
}

bool fold_quotient(const Value& argument, const ReductionRows& rows, Cell* result, Value**, const Value*) {
    return homogeneous<QuotientFold>(argument, rows, result);
}
