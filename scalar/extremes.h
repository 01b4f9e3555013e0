// The instances of the dyadic template for the smaller and the larger of
// two cells: their element rules, their tolerant comparison of complex and
// quaternion cells by the ordering key, and the refusal tables of each loop
// family.
//
// Every rule is told on a pair (first cell, second cell): the scalar side's
// cell and the array side's cell in the two scalar cases, L's cell and R's
// cell with two arrays; the kernels take them in that order.  A nested pair
// pushes the first cell's item first, so that it is the left operand of the
// nested call.  A winning cell is copied whole, in its own type.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "numeric.h"
#include "refusal_tables.h"
#include "scalar.h"

// What MINIMUM and MAXIMUM share: only addresses are refused at entry
// (characters meet their rule), the tolerance is read, the first cell is
// the scalar side's, nested pairs push it first, the refusals are the
// table Self::refusals, the rules take two characters or two numbers up to
// the type HIGHEST, and no rule can fail.
template <class Self, int32_t HIGHEST>
struct Extremum : TabledRefusals<Self> {
    static constexpr uint32_t refusal_mask = ISADDRESS;
    static constexpr bool reads_tolerance = true;
    static constexpr KernelOrder kernel_order = ORDER_SCALAR_FIRST;
    static constexpr PushOrder push_order = PUSH_SCALAR_FIRST;
    static constexpr bool computes(int32_t a, int32_t b) {
        return numbers_up_to(HIGHEST, a, b) || (a == CELL_ASCII && b == CELL_ASCII);
    }
    static constexpr bool may_fail(int32_t, int32_t) { return false; }
};

// Copies the winner w (first or second cell) into r and returns its content
// bit.  r may be either cell itself.
template <int32_t T>
inline uint32_t take(const Cell& w, Cell& r) {
    if (&w != &r) r = w;
    return content_bit(T);
}

inline uint32_t put_real_cell(Cell& r, double x) {
    r.cell_type = CELL_REAL;
    r.payload.real = x;
    return HASREAL;
}

// MINIMUM: integers and reals compared exactly, complex and quaternion
// cells (and any cell beside one) by their keys: the first cell wins only
// when its key is below the second's by more than the tolerance.
struct Minimum : Extremum<Minimum, CELL_QUATERNION> {
    static constexpr KeySign key_sign = KeySign::PLUS_ONLY_ABOVE_ZERO;

    // Rows: the outer cell.  Entries: SH, SM, HH, MM, MH, HM.  Inner
    // answers: none, nested, 8-bit, 16-bit, integer, real, complex,
    // quaternion, octonion.
    static constexpr RefusalTable refusals = {{
        // no type
        {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
        // nested
        {"1 ---------", ". 2........", "2 ---------", ". 2........", ". 2........", ". 2........"},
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

    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& first, const Cell& second, Cell& r, DyadicLoop& loop) {
        if constexpr (A == CELL_ASCII) {
            return first.payload.ascii <= second.payload.ascii ? take<A>(first, r) : take<B>(second, r);
        } else if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
            return first.payload.integer < second.payload.integer ? take<A>(first, r) : take<B>(second, r);
        } else if constexpr (A == CELL_INTEGER && B == CELL_REAL) {
            double x = double(first.payload.integer);
            return x <= second.payload.real ? put_real_cell(r, x) : take<B>(second, r);
        } else if constexpr (A == CELL_REAL && B == CELL_INTEGER) {
            double y = double(second.payload.integer);
            return first.payload.real <= y ? take<A>(first, r) : put_real_cell(r, y);
        } else if constexpr (A == CELL_REAL && B == CELL_REAL) {
            return first.payload.real > second.payload.real ? take<B>(second, r) : take<A>(first, r);
        } else {
            // Keys equal or within the tolerance give the second cell; a
            // difference that is not a number gives the first.
            double d = signed_magnitude<A, key_sign>(first) - signed_magnitude<B, key_sign>(second);
            return d >= 0 || loop.tolerance >= -d ? take<B>(second, r) : take<A>(first, r);
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        minimum(spp, instruction, quads);
    }
};

// MAXIMUM: integers exactly, integers and reals as reals (a winning integer
// becomes a real), complex cells (and any cell beside one) by their keys:
// the first cell wins only when its key is above the second's by more than
// the tolerance.  Quaternions and octonions have no rule.
struct Maximum : Extremum<Maximum, CELL_COMPLEX> {
    static constexpr KeySign key_sign = KeySign::MINUS_ONLY_BELOW_ZERO;

    // Laid out as MINIMUM's table.
    static constexpr RefusalTable refusals = {{
        // no type
        {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
        // nested
        {"1 ---------", ". 2........", "2 ---------", ". 2........", ". 2........", ". 2........"},
        // 8-bit character
        {". 21.222222", ". 2..222222", ". 22.422222", ". 22.222222", ". 22.222222", ". 22.422222"},
        // 16-bit character
        {"4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------"},
        // integer
        {". 2122...44", ". 2.22...44", ". 2222...44", ". 2.22...44", ". 2.22...44", ". 2.22...44"},
        // real
        {". 2122...44", ". 2.22...44", ". 2222...22", ". 2.22...44", ". 2.22...44", ". 2.22...44"},
        // complex
        {". 2122...44", ". 2.22...44", ". 2222...22", ". 2.22...44", ". 2.22...44", ". 2.22...44"},
        // quaternion
        {"4 ---------", "4 ---------", "2 ---------", "4 ---------", "4 ---------", "4 ---------"},
        // octonion
        {"4 ---------", "4 ---------", "2 ---------", "4 ---------", "4 ---------", "4 ---------"},
    }};

    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& first, const Cell& second, Cell& r, DyadicLoop& loop) {
        if constexpr (A == CELL_ASCII) {
            return first.payload.ascii < second.payload.ascii ? take<B>(second, r) : take<A>(first, r);
        } else if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
            return first.payload.integer > second.payload.integer ? take<A>(first, r) : take<B>(second, r);
        } else if constexpr (A <= CELL_REAL && B <= CELL_REAL) {
            // A comparison with not-a-number fails: the first value stays.
            double x = A == CELL_INTEGER ? double(first.payload.integer) : first.payload.real;
            double y = B == CELL_INTEGER ? double(second.payload.integer) : second.payload.real;
            return put_real_cell(r, x < y ? y : x);
        } else {
            double d = signed_magnitude<A, key_sign>(first) - signed_magnitude<B, key_sign>(second);
            return d <= 0 || d <= loop.tolerance ? take<B>(second, r) : take<A>(first, r);
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        maximum(spp, instruction, quads);
    }
};

static_assert(table_agrees<Minimum>(Minimum::refusals));
static_assert(table_agrees<Maximum>(Maximum::refusals));

// The element loops of each instance over [first, last] of a work
// description: the main thread's share, or a coprocessor slice's range.
uint32_t minimum_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t maximum_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
