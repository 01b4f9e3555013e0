// The truth-value and random monadic functions: NOT, LOGICAL, ISBOOLEAN,
// ISLOGICAL, BOOLEAN, PROBABLY, CONTRADICTION and ROLL.  Unlike the numeric
// ones they take 8-bit characters; 16-bit characters are refused.  Their
// element loops over [first, last] of a work description are compiled once,
// beside each function's serial entry.
#pragma once

#include <cstdint>

#include "monadic.h"
#include "truth.h"

MONADIC_RANGE(not_range);
MONADIC_RANGE(logical_range);
MONADIC_RANGE(isboolean_range);
MONADIC_RANGE(islogical_range);
MONADIC_RANGE(boolean_range);
MONADIC_RANGE(probably_range);
MONADIC_RANGE(contradiction_range);
MONADIC_RANGE(roll_range);

// BOOLEAN's rule of one degree x (clamped first): 0 below one half, 1 above
// it; one half itself, or not a number, is decided by a draw, and then
// ISPROBABLE is added to marks.
int64_t BOOL_R(double x, uint32_t& marks);
// PROBABLY's rule of one degree x (clamped first): 1 with probability x,
// drawn unless x is 0 or 1.
int64_t PROBABLE_R(double x);

// The cell types every one of them takes: characters and the numbers.
struct TruthInstance : MonadicInstance {
    static constexpr bool accepts(int32_t t) { return t == CELL_ASCII || is_numeric_type(t); }
};

// A floating cell (real to octonion) whose every degree is mapped through
// f: the result keeps the type.  Returns its content bit.
template <int32_t T, class F>
inline uint32_t map_degrees(const Cell& a, Cell& r, MonadicLoop& loop, F f) {
    double d[8];
    truth_of_cell<T>(a, d);
    for (int j = 0; j < width_of(T); ++j) d[j] = f(d[j]);
    return store_parts<T>(r, d, loop);
}

// The crisp truth of a character or an integer, 1 or 0.
template <int32_t T>
inline int64_t crisp_truth(const Cell& a) {
    double d[1];
    truth_of_cell<T>(a, d);
    return int64_t(d[0]);
}

// LOGICAL, and with COMPLEMENT NOT: a character or an integer gives the
// integer truth t (1 - t); a floating cell keeps its type, every degree d
// becoming d (1 - d).
template <bool COMPLEMENT>
struct TruthValue : TruthInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop& loop) {
        if constexpr (T == CELL_ASCII || T == CELL_INTEGER) {
            int64_t t = crisp_truth<T>(a);
            return put_integer(r, COMPLEMENT ? 1 - t : t);
        } else {
            return map_degrees<T>(a, r, loop, [](double d) { return COMPLEMENT ? 1.0 - d : d; });
        }
    }
};

// ISBOOLEAN and ISLOGICAL: an integer cell 1 or 0 for every simple cell.
// A character gives 0, an integer 1 when it is 0 or 1, a floating cell 1
// when every part passes TEST::passes (not a number fails every test).
template <class TEST>
struct TruthTest : TruthInstance {
    static constexpr bool may_fail(int32_t) { return false; }
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop&) {
        if constexpr (T == CELL_ASCII) {
            return put_integer(r, 0);
        } else if constexpr (T == CELL_INTEGER) {
            return put_integer(r, uint64_t(a.payload.integer) <= 1 ? 1 : 0);
        } else {
            bool passes = true;
            for (int j = 0; j < width_of(T) && passes; ++j) passes = TEST::passes(component<T>(a, j));
            return put_integer(r, passes ? 1 : 0);
        }
    }
};
