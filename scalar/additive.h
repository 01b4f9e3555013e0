// The instances of the dyadic template for addition and subtraction: their
// refusal masks, their refusals and their kernels for every pair of numeric
// cell types.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "scalar.h"

// Number of components of a numeric cell type.
constexpr int width_of(int32_t t) {
    return t == CELL_COMPLEX ? 2 : t == CELL_QUATERNION ? 4 : t == CELL_OCTONION ? 8 : 1;
}
constexpr int32_t wider_type(int32_t a, int32_t b) { return a > b ? a : b; }

// Component j (below width_of(T)) of a numeric cell of type T, as a double.
template <int32_t T>
inline double component(const Cell& c, int j) {
    if constexpr (T == CELL_INTEGER) return double(c.payload.integer);
    else if constexpr (T == CELL_REAL) return c.payload.real;
    else if constexpr (T == CELL_OCTONION) return c.payload.octonion[j];
    else return c.payload.parts[j];
}

// Writes the width_of(T) parts of a result of floating type T into r (an
// octonion into a part block by the template's rule) and returns r's
// content bit.  The parts have been read from the operands already.
template <int32_t T>
inline uint32_t store_parts(Cell& r, const double* parts, DyadicLoop& loop) {
    if constexpr (T == CELL_OCTONION) {
        store_octonion(r, parts, loop);
    } else {
        r.cell_type = T;
        if constexpr (T == CELL_REAL) {
            r.payload.real = parts[0];
        } else {
            for (int j = 0; j < width_of(T); ++j) r.payload.parts[j] = parts[j];
        }
    }
    return content_bit(T);
}

// The componentwise kernel of both additive functions: two integers give
// Op::integers (wrapping, never a real); otherwise the result has the wider
// type, components both cells have give Op::both, and those only one cell
// has give Op::left_only or Op::right_only of it.
template <class Op, int32_t A, int32_t B>
inline uint32_t componentwise(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
    if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
        int64_t v = Op::integers(a.payload.integer, b.payload.integer);
        r.cell_type = CELL_INTEGER;
        r.payload.integer = v;
        return HASINTEGER;
    } else {
        constexpr int32_t T = wider_type(A, B);
        constexpr int W = width_of(T), WA = width_of(A), WB = width_of(B);
        double parts[W];
        // Every component is read before r, which may be a or b, is written.
        for (int j = 0; j < W; ++j) {
            if (j < WA && j < WB) parts[j] = Op::both(component<A>(a, j), component<B>(b, j));
            else if (j < WA) parts[j] = Op::left_only(component<A>(a, j));
            else parts[j] = Op::right_only(component<B>(b, j));
        }
        return store_parts<T>(r, parts, loop);
    }
}

template <class I>
constexpr int additive_refusal(DyadicFamily family, int32_t outer, int32_t inner) {
    if (family == FAMILY_SM && inner == OUTER_ONLY && outer == CELL_UNICODE) return E_IMPLEMENTATION_RESTRICTION;
    return standard_refusal<I>(family, outer, inner);
}

struct Sum {
    static int64_t integers(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
    static double both(double a, double b) { return a + b; }
    static double left_only(double a) { return a; }
    static double right_only(double b) { return b; }
};

struct Difference {
    static int64_t integers(int64_t a, int64_t b) { return int64_t(uint64_t(a) - uint64_t(b)); }
    static double both(double a, double b) { return a - b; }
    static double left_only(double a) { return a; }
    static double right_only(double b) { return -b; }
};

// What the arithmetic instances share: character and address operands are
// refused with 17, the kernels take every pair of numeric types, only an
// octonion result (its part block) can stop a loop, nested pairs push the
// left item first, the scalar side gives up its block at the end, and a
// Unicode scalar-side cell in SM (kept away by the mask) is an
// implementation restriction.
template <class Self>
struct NumericInstance {
    static constexpr uint32_t refusal_mask = ISADDRESS | HASASCII | HASUNICODE;
    static constexpr PushOrder push_order = PUSH_LEFT_FIRST;
    static constexpr bool accepts(int32_t t) { return is_numeric_type(t); }
    static constexpr bool computes(int32_t a, int32_t b) { return is_numeric_type(a) && is_numeric_type(b); }
    static constexpr bool may_fail(int32_t a, int32_t b) { return a == CELL_OCTONION || b == CELL_OCTONION; }
    static constexpr int refusal(DyadicFamily f, int32_t outer, int32_t inner) {
        return additive_refusal<Self>(f, outer, inner);
    }
};

// ADD and SUBTRACT: the numeric pairs componentwise by Op.
template <class Self, class Op>
struct AdditiveInstance : NumericInstance<Self> {
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
        return componentwise<Op, A, B>(a, b, r, loop);
    }
};

// ADD: commutative, so one kernel order serves both scalar cases.
struct Addition : AdditiveInstance<Addition, Sum> {
    static constexpr KernelOrder kernel_order = ORDER_SCALAR_FIRST;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) { add(spp, instruction, quads); }
};

// SUBTRACT: always the left cell minus the right cell.
struct Subtraction : AdditiveInstance<Subtraction, Difference> {
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        subtract(spp, instruction, quads);
    }
};

// The element loops of each instance over [first, last] of a work
// description: the main thread's share, or a coprocessor slice's range.
uint32_t add_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t subtract_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
