// What POWER, LOGARITHM and BINOMIAL share as instances of the dyadic
// template: their refusal mask, their orientation (the left cell is always
// the first operand of the rule) and their refusal table, which gives the
// outcome of every pair of cell types in each loop family.  Each function's
// own file holds its element rules.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "refusal_tables.h"
#include "scalar.h"

// The refusals of POWER, LOGARITHM and BINOMIAL in each loop family, laid
// out as the tables of refusal_tables.h: rows the outer cell; entries SH,
// SM, HH, MM, MH, HM; inner answers none, nested, 8-bit, 16-bit, integer,
// real, complex, quaternion, octonion.  Quaternions and octonions are an
// implementation restriction, except beside a nested cell met first (the
// recursion meets them one level down) and in HH, where only a
// hypercomplex left array against an integer right array is one; a
// Unicode scalar side in SM is one too.
inline constexpr RefusalTable transcendental_refusals = {{
    // no type
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // nested
    {"1 ---------", ". 2.22.....", "2 ---------", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // 8-bit character
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // 16-bit character
    {"2 ---------", "4 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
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

constexpr bool is_transcendental_type(int32_t t) { return t == CELL_INTEGER || t == CELL_REAL || t == CELL_COMPLEX; }

// The settings the three share: characters and addresses are refused with
// 17, the rules take integers, reals and complex numbers on either side and
// never stop a loop, the left cell comes first in every rule and nested
// pair, and the refusal table settles every other pair.
template <class Self>
struct TranscendentalInstance : TabledRefusals<Self> {
    static constexpr uint32_t refusal_mask = ISADDRESS | HASASCII | HASUNICODE;
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;
    static constexpr PushOrder push_order = PUSH_LEFT_FIRST;
    static constexpr const RefusalTable& refusals = transcendental_refusals;
    static constexpr bool accepts(int32_t t) { return is_transcendental_type(t); }
    static constexpr bool computes(int32_t a, int32_t b) { return is_transcendental_type(a) && is_transcendental_type(b); }
    static constexpr bool may_fail(int32_t, int32_t) { return false; }
};

// A real result cell.
inline uint32_t put_real_cell(Cell& r, double x) {
    r.cell_type = CELL_REAL;
    r.payload.real = x;
    return HASREAL;
}
// A complex result cell.
inline uint32_t put_complex_cell(Cell& r, double re, double im) {
    r.cell_type = CELL_COMPLEX;
    r.payload.parts[0] = re;
    r.payload.parts[1] = im;
    return HASCOMPLEX;
}

// A cell of type T (integer, real or complex) as the pair (x, y) of doubles:
// an integer converted to the nearest double, a real with y = 0.
template <int32_t T>
inline void complex_of(const Cell& c, double* z) {
    if constexpr (T == CELL_INTEGER) {
        z[0] = double(c.payload.integer);
        z[1] = 0.0;
    } else if constexpr (T == CELL_REAL) {
        z[0] = c.payload.real;
        z[1] = 0.0;
    } else {
        z[0] = c.payload.parts[0];
        z[1] = c.payload.parts[1];
    }
}
// An integer or real cell as a double.
template <int32_t T>
inline double real_of(const Cell& c) {
    if constexpr (T == CELL_INTEGER) return double(c.payload.integer);
    else return c.payload.real;
}

// The element loops of each function over [first, last] of a work
// description: the main thread's share, or a coprocessor slice's range.
uint32_t power_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t logarithm_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t binomial_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
