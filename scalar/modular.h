// The instance of the dyadic template for the residue: the right operand's
// cell modulo the left operand's, for integers, reals and complex numbers,
// and the refusal table of each loop family.
#pragma once

#include <cmath>
#include <cstdint>

#include "dyadic.h"
#include "numeric.h"
#include "refusal_tables.h"
#include "scalar.h"

// v modulo m in 64-bit integers, exactly: v for m = 0; the remainder of
// truncating division for m > 0 (the sign of v, or 0); for m < 0 the value
// in (m, 0] that differs from v by a multiple of m, v - m * floor(v / m),
// formed in unsigned arithmetic so that nothing overflows (-1 divides every
// integer, INT64_MIN included, and is answered before any division).
constexpr int64_t integer_residue(int64_t m, int64_t v) {
    if (m == 0) return v;
    if (m > 0) return v % m;
    if (m == -1) return 0;
    int64_t t = v / m;
    if (v > 0 && v % m != 0) t = t - 1;  // truncation rounded a negative quotient up
    return int64_t(uint64_t(v) - uint64_t(m) * uint64_t(t));
}

// RESIDUE: the modulus is always the left cell and the value the right
// cell, whichever is the scalar side.
struct Residue : TabledRefusals<Residue> {
    static constexpr uint32_t refusal_mask = ISADDRESS | HASASCII | HASUNICODE;
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;
    static constexpr PushOrder push_order = PUSH_LEFT_FIRST;
    static constexpr bool computes(int32_t a, int32_t b) { return numbers_up_to(CELL_COMPLEX, a, b); }
    static constexpr bool may_fail(int32_t, int32_t) { return false; }

    // Rows: the outer cell.  Entries: SH, SM, HH, MM, MH, HM.  Inner
    // answers: none, nested, 8-bit, 16-bit, integer, real, complex,
    // quaternion, octonion.  Characters never get past the entry test.
    static constexpr RefusalTable refusals = {{
        // no type
        {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
        // nested
        {"1 ---------", ". 2.22.....", "2 ---------", ". 2.22.....", ". 2.22.....", ". 2.22....."},
        // 8-bit character
        {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
        // 16-bit character
        {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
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

    // m is the modulus cell, v the value cell.
    template <int32_t M, int32_t V>
    static uint32_t kernel(const Cell& m, const Cell& v, Cell& r, DyadicLoop&) {
        if constexpr (M == CELL_INTEGER && V == CELL_INTEGER) {
            int64_t x = integer_residue(m.payload.integer, v.payload.integer);
            r.cell_type = CELL_INTEGER;
            r.payload.integer = x;
            return HASINTEGER;
        } else if constexpr (M <= CELL_REAL && V <= CELL_REAL) {
            // A zero modulus (0, 0.0 or -0.0) leaves the value in its own type.
            double c = M == CELL_INTEGER ? double(m.payload.integer) : m.payload.real;
            if (c == 0) {
                if (&v != &r) r = v;
                return content_bit(V);
            }
            double x = V == CELL_INTEGER ? double(v.payload.integer) : v.payload.real;
            r.cell_type = CELL_REAL;
            r.payload.real = x - c * std::floor(x / c);
            return HASREAL;
        } else {
            // A complex pair, without a zero test: the value less the
            // modulus times the complex floor of their quotient.
            double vr = V == CELL_COMPLEX   ? v.payload.parts[0]
                        : V == CELL_INTEGER ? double(v.payload.integer)
                                            : v.payload.real;
            double vi = V == CELL_COMPLEX ? v.payload.parts[1] : 0.0;
            double q[2], out[2];
            if constexpr (M == CELL_COMPLEX) {
                double c = m.payload.parts[0], d = m.payload.parts[1];
                double n = c * c + d * d;
                q[0] = (vr * c + vi * d) / n;
                q[1] = (vi * c - vr * d) / n;
                complex_floor(q, q);
                out[0] = vr - (c * q[0] - d * q[1]);
                out[1] = V == CELL_COMPLEX ? vi - (c * q[1] + d * q[0]) : -(c * q[1] + d * q[0]);
            } else {
                double c = M == CELL_INTEGER ? double(m.payload.integer) : m.payload.real;
                q[0] = vr / c;
                q[1] = vi / c;
                complex_floor(q, q);
                out[0] = vr - c * q[0];
                out[1] = vi - c * q[1];
            }
            r.cell_type = CELL_COMPLEX;
            r.payload.parts[0] = out[0];
            r.payload.parts[1] = out[1];
            return HASCOMPLEX;
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        residue(spp, instruction, quads);
    }
};

static_assert(table_agrees<Residue>(Residue::refusals));
static_assert(integer_residue(3, 7) == 1 && integer_residue(3, -7) == -1 && integer_residue(-3, 7) == -2 &&
              integer_residue(-3, -7) == -1 && integer_residue(0, 7) == 7);
static_assert(integer_residue(-1, INT64_MIN) == 0 && integer_residue(1, INT64_MIN) == 0 &&
              integer_residue(-3, (int64_t(1) << 62) + 1) == -1 && integer_residue(INT64_MIN, INT64_MAX) == -1 &&
              integer_residue(-7, INT64_MIN) == -1);

// The element loops over [first, last] of a work description: the main
// thread's share, or a coprocessor slice's range.
uint32_t residue_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
