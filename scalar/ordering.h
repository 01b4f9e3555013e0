// The instances of the dyadic template for the four ordering comparisons:
// LESS and NOTLESS, GREATER and NOTGREATER.  Every compared pair gives the
// integer 1 or 0.  Two integers and two 8-bit characters (by unsigned code)
// are compared exactly; every other pair of numeric cells by the difference
// of their ordering keys, beyond the comparison tolerance (absolute, never
// scaled).  A difference that is not a number counts as beyond, so that
// LESS and GREATER give 1 and their complements 0.
//
// Each complement is its function with the outcome flipped: NOTLESS stores
// 1 minus what LESS stores for the same pair, errors and all.  The rules are
// told on (left cell, right cell) in every family and both scalar cases,
// and a nested pair pushes the left item first.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "numeric.h"
#include "refusal_tables.h"
#include "scalar.h"

// Which way a comparison looks: LESS asks whether the left cell lies below
// the right one, GREATER whether above.
enum class OrderSense { BELOW, ABOVE };

// The exact rule of two integers or two character codes.
template <OrderSense S, class T>
constexpr bool exactly_beyond(T left, T right) {
    return S == OrderSense::ABOVE ? left > right : left < right;
}

// The tolerant compare of the key difference d = key(left) - key(right):
// whether it lies beyond the tolerance on the side S looks at.  Neither
// test holds for a difference that is not a number, which so counts as
// beyond.
template <OrderSense S>
constexpr bool tolerantly_beyond(double d, double tolerance) {
    double e = S == OrderSense::ABOVE ? d : -d;
    return !(e <= 0 || tolerance >= e);
}

// Whether the left cell of type A lies beyond the right cell of type B.
template <OrderSense S, int32_t A, int32_t B>
inline bool ordered(const Cell& left, const Cell& right, double tolerance) {
    if constexpr (A == CELL_ASCII) {
        return exactly_beyond<S>(left.payload.ascii, right.payload.ascii);
    } else if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
        return exactly_beyond<S>(left.payload.integer, right.payload.integer);
    } else {
        return tolerantly_beyond<S>(signed_magnitude<A>(left) - signed_magnitude<B>(right), tolerance);
    }
}

// The four instances: Self gives its pair table (refusals) and its serial
// entry; S the sense; COMPLEMENT flips the stored outcome.  Only addresses
// are refused at entry, characters meet their rule; the tolerance is read;
// no rule can fail.
template <class Self, OrderSense S, bool COMPLEMENT>
struct Ordering : TabledRefusals<Self> {
    static constexpr uint32_t refusal_mask = ISADDRESS;
    static constexpr bool reads_tolerance = true;
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;
    static constexpr PushOrder push_order = PUSH_LEFT_FIRST;
    static constexpr bool computes(int32_t a, int32_t b) {
        return numbers_up_to(CELL_OCTONION, a, b) || (a == CELL_ASCII && b == CELL_ASCII);
    }
    static constexpr bool may_fail(int32_t, int32_t) { return false; }

    // r may be either operand's own cell: both are read first, and an
    // octonion cell written over in place gives up its part block.
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& left, const Cell& right, Cell& r, DyadicLoop& loop) {
        bool beyond = ordered<S, A, B>(left, right, loop.tolerance);
        if (!loop.fresh) release_cell(r);
        r.cell_type = CELL_INTEGER;
        r.payload.integer = beyond != COMPLEMENT ? 1 : 0;
        return HASINTEGER;
    }
};

// The pair tables, laid out as refusal_tables.h says.  Rows: the outer
// cell.  Entries: SH, SM, HH, MM, MH, HM.  Inner answers: none, nested,
// 8-bit, 16-bit, integer, real, complex, quaternion, octonion.  An 8-bit
// character scalar against a 16-bit character cell in SM is refused with
// 162, as a 16-bit cell met after a numeric scalar is.

// LESS and NOTLESS: an 8-bit character beside a nested cell recurses in
// every mixed family.
inline constexpr RefusalTable LESS_PAIRS = {{
    // no type
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // nested
    {"1 ---------", ". 2........", "2 ---------", ". 2........", ". 2........", ". 2........"},
    // 8-bit character
    {". 22.222222", ". 2..222222", ". 22.422222", ". 2..222222", ". 2..222222", ". 2..422222"},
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

// GREATER and NOTGREATER: an 8-bit character beside a nested cell recurses
// only in SM, and in MM and MH when the nested cell is met first.
inline constexpr RefusalTable GREATER_PAIRS = {{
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

// LESS: 1 where the left cell lies below the right one.
struct Less : Ordering<Less, OrderSense::BELOW, false> {
    static constexpr const RefusalTable& refusals = LESS_PAIRS;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) { less(spp, instruction, quads); }
};

// NOTLESS: 1 exactly where LESS gives 0.
struct NotLess : Ordering<NotLess, OrderSense::BELOW, true> {
    static constexpr const RefusalTable& refusals = LESS_PAIRS;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        notless(spp, instruction, quads);
    }
};

// GREATER: 1 where the left cell lies above the right one.
struct Greater : Ordering<Greater, OrderSense::ABOVE, false> {
    static constexpr const RefusalTable& refusals = GREATER_PAIRS;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        greater(spp, instruction, quads);
    }
};

// NOTGREATER: 1 exactly where GREATER gives 0.
struct NotGreater : Ordering<NotGreater, OrderSense::ABOVE, true> {
    static constexpr const RefusalTable& refusals = GREATER_PAIRS;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        notgreater(spp, instruction, quads);
    }
};

static_assert(table_agrees<Less>(LESS_PAIRS));
static_assert(table_agrees<Greater>(GREATER_PAIRS));

// The element loops of each instance over [first, last] of a work
// description: the main thread's share, or a coprocessor slice's range.
uint32_t less_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t notless_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t greater_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t notgreater_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last,
                          DyadicLoop& loop);
