// What POWER, LOGARITHM and BINOMIAL share as instances of the dyadic
// template: their refusal mask, their orientation (the left cell is always
// the first operand of the rule) and their pair table, which gives the
// outcome of every pair of cell types in each loop family.  Each function's
// own file holds its element rules.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "scalar.h"

// The groups of cell types the pair tables tell apart.
enum PairGroup : int {
    GROUP_INTEGER,   // CELL_INTEGER
    GROUP_NUMBER,    // CELL_REAL, CELL_COMPLEX
    GROUP_NESTED,    // CELL_NESTED
    GROUP_HYPER,     // CELL_QUATERNION, CELL_OCTONION
    GROUP_UNICODE,   // CELL_UNICODE
    GROUP_OTHER,     // CELL_ASCII and the codes that are no type
    GROUP_COUNT
};

constexpr PairGroup group_of(int32_t t) {
    switch (t) {
    case CELL_INTEGER: return GROUP_INTEGER;
    case CELL_REAL:
    case CELL_COMPLEX: return GROUP_NUMBER;
    case CELL_NESTED: return GROUP_NESTED;
    case CELL_QUATERNION:
    case CELL_OCTONION: return GROUP_HYPER;
    case CELL_UNICODE: return GROUP_UNICODE;
    default: return GROUP_OTHER;
    }
}

// A pair table: for each loop family, one row per group of the cell its
// first switch meets and one column per group of the cell its second switch
// meets, the last column for the first cell alone (before the second is
// read).  An entry is the message of the refusal, or 0: the pair goes on to
// its rule, or to the recursion when a cell is nested.
inline constexpr int FAMILY_COUNT = 6;
static_assert(FAMILY_HM == FAMILY_COUNT - 1);
using PairRow = int16_t[GROUP_COUNT + 1];
struct PairTable {
    PairRow rows[FAMILY_COUNT][GROUP_COUNT];
};

constexpr int table_refusal(const PairTable& table, DyadicFamily family, int32_t outer, int32_t inner) {
    return table.rows[family][group_of(outer)][inner == OUTER_ONLY ? GROUP_COUNT : group_of(inner)];
}

namespace transcendental_outcomes {
inline constexpr int16_t GO = 0;                             // the rule, or the recursion
inline constexpr int16_t TY = E_INCOMPATIBLE_TYPES;          // 162
inline constexpr int16_t RE = E_IMPLEMENTATION_RESTRICTION;  // 994
inline constexpr int16_t IM = E_IMPOSSIBLE_CASE;             // 991
}  // namespace transcendental_outcomes

// The pair table of POWER, LOGARITHM and BINOMIAL.  Quaternions and
// octonions are an implementation restriction, except beside a nested cell
// met first (the recursion meets them one level down) and in HH, where only
// a hypercomplex left array against an integer right array is one.
// Columns: integer, real or complex, nested, hypercomplex, unicode, other,
// the first cell alone.
inline constexpr PairTable TRANSCENDENTAL_PAIRS = [] {
    using namespace transcendental_outcomes;
    constexpr PairRow numeric_first = {GO, GO, GO, RE, TY, TY, GO};  // mixed families
    constexpr PairRow nested_first = {GO, GO, GO, GO, TY, TY, GO};
    constexpr PairRow hyper_first = {RE, RE, RE, RE, RE, RE, RE};
    constexpr PairRow refused = {TY, TY, TY, TY, TY, TY, TY};
    PairTable t{};
    auto set = [&](DyadicFamily f, PairGroup g, const PairRow& row) {
        for (int c = 0; c <= GROUP_COUNT; ++c) t.rows[f][g][c] = row[c];
    };
    for (DyadicFamily f : {FAMILY_SM, FAMILY_MM, FAMILY_MH, FAMILY_HM}) {
        set(f, GROUP_INTEGER, numeric_first);
        set(f, GROUP_NUMBER, numeric_first);
        set(f, GROUP_NESTED, nested_first);
        set(f, GROUP_HYPER, hyper_first);
        set(f, GROUP_UNICODE, refused);
        set(f, GROUP_OTHER, refused);
    }
    // SM: a Unicode scalar side is a restriction.
    set(FAMILY_SM, GROUP_UNICODE, hyper_first);
    // SH (the array side's first cell, then the scalar side's cell): a
    // nested cell cannot be there.
    constexpr PairRow sh_numeric = {GO, GO, IM, RE, TY, TY, GO};
    set(FAMILY_SH, GROUP_INTEGER, sh_numeric);
    set(FAMILY_SH, GROUP_NUMBER, sh_numeric);
    set(FAMILY_SH, GROUP_NESTED, {IM, IM, IM, IM, IM, IM, IM});
    set(FAMILY_SH, GROUP_HYPER, hyper_first);
    set(FAMILY_SH, GROUP_UNICODE, refused);
    set(FAMILY_SH, GROUP_OTHER, refused);
    // HH (R's first cell, then L's first cell).
    set(FAMILY_HH, GROUP_INTEGER, {GO, GO, TY, RE, TY, TY, GO});
    set(FAMILY_HH, GROUP_NUMBER, {GO, GO, TY, TY, TY, TY, GO});
    for (PairGroup g : {GROUP_NESTED, GROUP_HYPER, GROUP_UNICODE, GROUP_OTHER}) set(FAMILY_HH, g, refused);
    return t;
}();

constexpr bool is_transcendental_type(int32_t t) { return t == CELL_INTEGER || t == CELL_REAL || t == CELL_COMPLEX; }

// The settings the three share: characters and addresses are refused with
// 17, the rules take integers, reals and complex numbers on either side and
// never stop a loop, the left cell comes first in every rule and nested
// pair, and the pair table settles every other pair.
template <class Self>
struct TranscendentalInstance {
    static constexpr uint32_t refusal_mask = ISADDRESS | HASASCII | HASUNICODE;
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;
    static constexpr PushOrder push_order = PUSH_LEFT_FIRST;
    static constexpr const PairTable& pairs = TRANSCENDENTAL_PAIRS;
    static constexpr bool accepts(int32_t t) { return is_transcendental_type(t); }
    static constexpr bool computes(int32_t a, int32_t b) { return is_transcendental_type(a) && is_transcendental_type(b); }
    static constexpr bool may_fail(int32_t, int32_t) { return false; }
    static constexpr int refusal(DyadicFamily f, int32_t outer, int32_t inner) {
        return table_refusal(Self::pairs, f, outer, inner);
    }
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
