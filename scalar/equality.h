// The instances of the dyadic template for the four equality comparisons:
// tolerant equivalence (EQUIVALENT, NOTEQUIVALENT), which gives a degree of
// equality, and exact identity (IDENTICAL, NOTIDENTICAL), which gives 1 or 0.
//
// Every rule is told on a pair (first cell, second cell): the scalar side's
// cell and the array side's cell in the two scalar cases (the right operand's
// cell when both are scalars), L's cell and R's cell with two arrays; the
// kernels take them in that order.  The rules are not symmetric where
// infinities of opposite signs or not-a-number parts meet, so the order
// matters.  A nested pair pushes the first cell's item first, so that it is
// the left operand of the nested call.
#pragma once

#include <cmath>
#include <cstdint>

#include "additive.h"
#include "dyadic.h"
#include "numeric.h"
#include "refusal_tables.h"
#include "scalar.h"

// ---------------------------------------------------------------------------
// Cells read as components (width_of and component of additive.h).

// Whether every component of c from the j-th on is 0 (-0.0 included).
template <int32_t T>
inline bool zero_from(const Cell& c, int j) {
    for (int k = j; k < width_of(T); ++k)
        if (!(component<T>(c, k) == 0.0)) return false;
    return true;
}

// Writes a comparison's result into r, which may be one of the two cells
// compared (read already): an octonion that r held in a reused block gives
// back its part block first.  Returns r's content bit.
inline uint32_t put_integer_result(Cell& r, int64_t v, const DyadicLoop& loop) {
    if (!loop.fresh && r.cell_type == CELL_OCTONION) release_cell(r);
    r.cell_type = CELL_INTEGER;
    r.payload.integer = v;
    return HASINTEGER;
}
inline uint32_t put_real_result(Cell& r, double v, const DyadicLoop& loop) {
    if (!loop.fresh && r.cell_type == CELL_OCTONION) release_cell(r);
    r.cell_type = CELL_REAL;
    r.payload.real = v;
    return HASREAL;
}

// ---------------------------------------------------------------------------
// The distance of tolerant equivalence.

// The distance of two doubles u (first) and v: 0 when they are identical,
// else |u - v| (infinite or not a number where they are).
inline double real_distance(double u, double v) { return isident(u, v) ? 0.0 : std::fabs(u - v); }

// The distance of two numeric cells of types A (first cell x) and B (second
// cell y), 4 to 8 and not both integers.  Integers are taken as doubles.  A
// hypercomplex cell beside an integer or a real is compared by its first
// part when its others are all 0, else by its ordering key; two complex
// cells, and a complex cell beside a wider one with no part past the second,
// have their not-a-number rules; every other pair compares keys.
template <int32_t A, int32_t B>
inline double distance(const Cell& x, const Cell& y) {
    constexpr bool x_flat = A <= CELL_REAL, y_flat = B <= CELL_REAL;
    if constexpr (x_flat && y_flat) {
        return real_distance(component<A>(x, 0), component<B>(y, 0));
    } else if constexpr (x_flat || y_flat) {
        if (x_flat ? zero_from<B>(y, 1) : zero_from<A>(x, 1)) return real_distance(component<A>(x, 0), component<B>(y, 0));
        return std::fabs(signed_magnitude<A>(x) - signed_magnitude<B>(y));
    } else if constexpr (A == CELL_COMPLEX || B == CELL_COMPLEX) {
        double x0 = component<A>(x, 0), x1 = component<A>(x, 1);
        double y0 = component<B>(y, 0), y1 = component<B>(y, 1);
        bool nan0 = std::isnan(x0) && std::isnan(y0), nan1 = std::isnan(x1) && std::isnan(y1);
        if constexpr (A == CELL_COMPLEX && B == CELL_COMPLEX) {
            // Once either pair of parts is not-a-number on both sides, the
            // first cell's parts choose the distance.
            if (nan0 || nan1) return std::isnan(x0) ? (std::isnan(x1) ? 0.0 : std::fabs(x1 - y1)) : std::fabs(x0 - y0);
        } else {
            // A complex cell beside a wider one whose parts past the second
            // are all 0.
            if (A == CELL_COMPLEX ? zero_from<B>(y, 2) : zero_from<A>(x, 2)) {
                if (nan0) return nan1 ? 0.0 : std::fabs(x1 - y1);
                if (nan1) return std::fabs(x0 - y0);
            }
        }
        return std::fabs(signed_magnitude<A>(x) - signed_magnitude<B>(y));
    } else {
        return std::fabs(signed_magnitude<A>(x) - signed_magnitude<B>(y));
    }
}

// ---------------------------------------------------------------------------
// Exact identity.

// Whether the numeric cells x (first, type A) and y (type B), 4 to 8, are
// the same number: two integers by their 64 bits; an integer beside another
// type by its nearest double against the first component; two other cells
// component by component by isident, the leading cell's component first (a
// complex cell leads against any other; a quaternion or an octonion against
// a real; otherwise the first cell); the components only the wider cell has
// must be 0.
template <int32_t A, int32_t B>
inline bool same_number(const Cell& x, const Cell& y) {
    if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
        return x.payload.integer == y.payload.integer;
    } else {
        constexpr int k = width_of(A) < width_of(B) ? width_of(A) : width_of(B);
        if constexpr (A == CELL_INTEGER || B == CELL_INTEGER) {
            if (!(component<A>(x, 0) == component<B>(y, 0))) return false;
        } else {
            constexpr bool second_leads =
                (A == CELL_REAL && B > CELL_REAL) || (B == CELL_COMPLEX && A > CELL_COMPLEX);
            for (int j = 0; j < k; ++j) {
                double u = component<A>(x, j), v = component<B>(y, j);
                if (!(second_leads ? isident(v, u) : isident(u, v))) return false;
            }
        }
        return width_of(A) > k ? zero_from<A>(x, k) : zero_from<B>(y, k);
    }
}

// ---------------------------------------------------------------------------
// The refusals of each loop family, laid out as the tables of
// refusal_tables.h: rows the outer cell; entries SH, SM, HH, MM, MH, HM;
// inner answers none, nested, 8-bit, 16-bit, integer, real, complex,
// quaternion, octonion.

// EQUIVALENT, IDENTICAL and NOTIDENTICAL: every numeric pair and a pair of
// 8-bit characters have a rule.
inline constexpr RefusalTable equality_refusals = {{
    // no type
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // nested
    {"1 ---------", ". 2........", "2 ---------", ". 2........", ". 2........", ". 2.22....."},
    // 8-bit character
    {". 22.222222", ". 2..222222", ". 22.422222", ". 22.222222", ". 22.222222", ". 22.422222"},
    // 16-bit character
    {"4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------"},
    // integer
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // real
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // complex
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // quaternion
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // octonion
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
}};

// NOTEQUIVALENT: as above, but an octonion has no rule; it is an
// implementation restriction, except in HH, where an octonion right side
// and an octonion left side beside a non-integer right side are
// incompatible.
inline constexpr RefusalTable nonequality_refusals = {{
    // no type
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // nested
    {"1 ---------", ". 2........", "2 ---------", ". 2........", ". 2........", ". 2.22....."},
    // 8-bit character
    {". 22.222222", ". 2..222222", ". 22.422222", ". 22.222222", ". 22.222222", ". 22.422222"},
    // 16-bit character
    {"4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------"},
    // integer
    {". 2122....4", ". 2.22....4", ". 2222....4", ". 2.22....4", ". 2.22....4", ". 2.22....4"},
    // real
    {". 2122....4", ". 2.22....4", ". 2222....2", ". 2.22....4", ". 2.22....4", ". 2.22....4"},
    // complex
    {". 2122....4", ". 2.22....4", ". 2222....2", ". 2.22....4", ". 2.22....4", ". 2.22....4"},
    // quaternion
    {". 2122....4", ". 2.22....4", ". 2222....2", ". 2.22....4", ". 2.22....4", ". 2.22....4"},
    // octonion
    {"4 ---------", "4 ---------", "2 ---------", "4 ---------", "4 ---------", "4 ---------"},
}};

// ---------------------------------------------------------------------------
// The instances.

// What the four share: only addresses are refused at entry (characters meet
// their rule), the first cell is the scalar side's, nested pairs push it
// first, the rules take two characters or two numbers up to the type
// HIGHEST, the refusals are the table Self::refusals, and no rule can fail.
// Self supplies exact(equal) (the result of two integers or two 8-bit
// characters, equal or not) and graded<A, B>(x, y, r, loop) for the other
// numeric pairs.
template <class Self, int32_t HIGHEST>
struct Equality : TabledRefusals<Self> {
    static constexpr uint32_t refusal_mask = ISADDRESS;
    static constexpr KernelOrder kernel_order = ORDER_SCALAR_FIRST;
    static constexpr PushOrder push_order = PUSH_SCALAR_FIRST;
    static constexpr bool may_fail(int32_t, int32_t) { return false; }
    static constexpr bool computes(int32_t a, int32_t b) {
        return numbers_up_to(HIGHEST, a, b) || (a == CELL_ASCII && b == CELL_ASCII);
    }

    // Two integers and two 8-bit characters are compared exactly and give
    // an integer whatever the function; the other pairs are the function's.
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& first, const Cell& second, Cell& r, DyadicLoop& loop) {
        if constexpr (A == CELL_ASCII) {
            return put_integer_result(r, Self::exact(first.payload.ascii == second.payload.ascii), loop);
        } else if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
            return put_integer_result(r, Self::exact(first.payload.integer == second.payload.integer), loop);
        } else {
            return Self::template graded<A, B>(first, second, r, loop);
        }
    }
};

// EQUIVALENT: the degree 1 - d of the distance d when it is below the
// tolerance, else 0.0 (also when d is not a number).
struct Equivalence : Equality<Equivalence, CELL_OCTONION> {
    static constexpr bool reads_tolerance = true;
    static constexpr const RefusalTable& refusals = equality_refusals;
    static int64_t exact(bool equal) { return equal ? 1 : 0; }
    template <int32_t A, int32_t B>
    static uint32_t graded(const Cell& x, const Cell& y, Cell& r, DyadicLoop& loop) {
        double d = distance<A, B>(x, y);
        return put_real_result(r, d < loop.tolerance ? 1.0 - d : 0.0, loop);
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        equivalent(spp, instruction, quads);
    }
};

// NOTEQUIVALENT: the distance d itself when it is below the tolerance, else
// 1.0.  Octonions have no rule.
struct Nonequivalence : Equality<Nonequivalence, CELL_QUATERNION> {
    static constexpr bool reads_tolerance = true;
    static constexpr const RefusalTable& refusals = nonequality_refusals;
    static int64_t exact(bool equal) { return equal ? 0 : 1; }
    template <int32_t A, int32_t B>
    static uint32_t graded(const Cell& x, const Cell& y, Cell& r, DyadicLoop& loop) {
        double d = distance<A, B>(x, y);
        return put_real_result(r, d < loop.tolerance ? d : 1.0, loop);
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        notequivalent(spp, instruction, quads);
    }
};

// What IDENTICAL and NOTIDENTICAL share: every numeric pair has a rule,
// and it gives an integer, Self::exact of whether the cells are the same
// number.
template <class Self>
struct Exactness : Equality<Self, CELL_OCTONION> {
    static constexpr const RefusalTable& refusals = equality_refusals;
    template <int32_t A, int32_t B>
    static uint32_t graded(const Cell& x, const Cell& y, Cell& r, DyadicLoop& loop) {
        return put_integer_result(r, Self::exact(same_number<A, B>(x, y)), loop);
    }
};

// IDENTICAL: 1 when the two cells are the same number, else 0.
struct Identity : Exactness<Identity> {
    static int64_t exact(bool equal) { return equal ? 1 : 0; }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        identical(spp, instruction, quads);
    }
};

// NOTIDENTICAL: the complement of IDENTICAL, 0 for the same number, else 1.
struct Nonidentity : Exactness<Nonidentity> {
    static int64_t exact(bool equal) { return equal ? 0 : 1; }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        notidentical(spp, instruction, quads);
    }
};

static_assert(table_agrees<Equivalence>(Equivalence::refusals));
static_assert(table_agrees<Nonequivalence>(Nonequivalence::refusals));
static_assert(table_agrees<Identity>(Identity::refusals));
static_assert(table_agrees<Nonidentity>(Nonidentity::refusals));

// The element loops of each instance over [first, last] of a work
// description: the main thread's share, or a coprocessor slice's range.
uint32_t equivalent_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t notequivalent_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last,
                             DyadicLoop& loop);
uint32_t identical_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t notidentical_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
