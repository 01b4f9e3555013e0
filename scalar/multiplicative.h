// The instances of the dyadic template for multiplication and division:
// their refusal masks and refusals, and their element rules for every pair
// of cell types.  The hypercomplex products and quotients come from the
// kernel library; what is particular here are the integer, zero, character
// and type rules.
#pragma once

#include <cstdint>

#include "additive.h"
#include "hypercomplex.h"

// The parts of a numeric cell of type T, as doubles (an integer converted
// to the nearest one).
template <int32_t T>
inline void parts_of(const Cell& c, double* out) {
    for (int j = 0; j < width_of(T); ++j) out[j] = component<T>(c, j);
}

// The blank that a character times 0 gives.
inline constexpr uint8_t MASKED_CHARACTER = ' ';

// INTEGER x INTEGER, computed exactly: an integer while the product's
// magnitude is at most 2^62, else the real nearest to it.
inline uint32_t integer_product(int64_t a, int64_t b, Cell& r) {
    __int128 p = static_cast<__int128>(a) * b;
    constexpr __int128 bound = static_cast<__int128>(1) << 62;
    if (p >= -bound && p <= bound) {
        r.cell_type = CELL_INTEGER;
        r.payload.integer = int64_t(p);
        return HASINTEGER;
    }
    r.cell_type = CELL_REAL;
    r.payload.real = double(p);
    return HASREAL;
}

// INTEGER / INTEGER.  A quotient that is whole is computed in integers: an
// integer when it is not negative (0 / -5 gives the integer 0), a real when
// it is negative.  Every other quotient (a fraction, a zero divisor, -2^63 /
// -1 beyond the integers) is the real quotient of the two converted values.
inline uint32_t integer_quotient(int64_t a, int64_t b, Cell& r) {
    if (b != 0 && !(a == INT64_MIN && b == -1) && a % b == 0) {
        int64_t q = a / b;
        if (q >= 0) {
            r.cell_type = CELL_INTEGER;
            r.payload.integer = q;
            return HASINTEGER;
        }
        r.cell_type = CELL_REAL;
        r.payload.real = double(q);
        return HASREAL;
    }
    r.cell_type = CELL_REAL;
    r.payload.real = double(a) / double(b);
    return HASREAL;
}

// The character mask: a character times the integer 1 is the character,
// times 0 the blank; any other integer is refused with 149 at that element.
inline uint32_t masked_character(uint8_t ch, int64_t k, Cell& r, DyadicLoop& loop) {
    if (k != 0 && k != 1) {
        loop.error = E_CHARACTERS_MULTIPLIED_BOOLEAN_VALUES;
        return 0;
    }
    r.cell_type = CELL_ASCII;
    r.payload.ascii = k == 1 ? ch : MASKED_CHARACTER;
    return HASASCII;
}

constexpr bool is_mask_pair(int32_t a, int32_t b) {
    return (a == CELL_ASCII && b == CELL_INTEGER) || (a == CELL_INTEGER && b == CELL_ASCII);
}

// A pair of numeric cells computed by one of the kernel library's
// operations in the wider type: Op::quaternions for two quaternions (their
// zero k parts left out), Op::general for every other pair.  Every part is
// read before r, which may be a or b, is written.
template <int32_t A, int32_t B, class Op>
[[gnu::always_inline]] inline uint32_t hypercomplex_pair(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
    constexpr int32_t T = wider_type(A, B);
    double x[width_of(A)], y[width_of(B)], out[width_of(T)];
    parts_of<A>(a, x);
    parts_of<B>(b, y);
    if constexpr (A == CELL_QUATERNION && B == CELL_QUATERNION) {
        Op::quaternions(x, y, out);
    } else {
        Op::template general<width_of(A), width_of(B)>(x, y, out);
    }
    return store_parts<T>(r, out, loop);
}

struct HypercomplexProduct {
    [[gnu::always_inline]] static void quaternions(const double* l, const double* r, double* out) {
        hypercomplex::quaternion_product(l, r, out);
    }
    template <int LW, int RW>
    [[gnu::always_inline]] static void general(const double* l, const double* r, double* out) {
        hypercomplex::product<LW, RW>(l, r, out);
    }
};

struct HypercomplexQuotient {
    [[gnu::always_inline]] static void quaternions(const double* l, const double* r, double* out) {
        hypercomplex::quaternion_quotient(l, r, out);
    }
    template <int LW, int RW>
    [[gnu::always_inline]] static void general(const double* l, const double* r, double* out) {
        hypercomplex::quotient<LW, RW>(l, r, out);
    }
};

// MULTIPLY: the left cell is always the left factor.  8-bit characters reach
// the rules (times the integers 0 and 1 only); 16-bit ones are refused at
// entry.
struct Multiplication : NumericInstance<Multiplication> {
    static constexpr uint32_t refusal_mask = ISADDRESS | HASUNICODE;
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;
    static constexpr bool accepts(int32_t t) { return t == CELL_ASCII || is_numeric_type(t); }
    static constexpr bool computes(int32_t a, int32_t b) {
        return (is_numeric_type(a) && is_numeric_type(b)) || is_mask_pair(a, b);
    }
    static constexpr bool may_fail(int32_t a, int32_t b) {
        return a == CELL_OCTONION || b == CELL_OCTONION || is_mask_pair(a, b);
    }
    // Against a homogeneous character array, a nested cell of the mixed one
    // has no rule.
    static constexpr int refusal(DyadicFamily f, int32_t outer, int32_t inner) {
        if ((f == FAMILY_MH || f == FAMILY_HM) && outer == CELL_ASCII && inner == CELL_NESTED)
            return E_INCOMPATIBLE_TYPES;
        return NumericInstance<Multiplication>::refusal(f, outer, inner);
    }

    template <int32_t A, int32_t B>
    [[gnu::always_inline]] static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
        if constexpr (A == CELL_ASCII) {
            return masked_character(a.payload.ascii, b.payload.integer, r, loop);
        } else if constexpr (B == CELL_ASCII) {
            return masked_character(b.payload.ascii, a.payload.integer, r, loop);
        } else if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
            return integer_product(a.payload.integer, b.payload.integer, r);
        } else if constexpr (A <= CELL_REAL && B <= CELL_REAL) {
            // A zero factor gives +0.0, whatever the other one.
            double x = component<A>(a, 0), y = component<B>(b, 0);
            r.cell_type = CELL_REAL;
            r.payload.real = (x == 0.0 || y == 0.0) ? 0.0 : x * y;
            return HASREAL;
        } else {
            return hypercomplex_pair<A, B, HypercomplexProduct>(a, b, r, loop);
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        multiply(spp, instruction, quads);
    }
};

// DIVIDE: the left cell is always the dividend.
struct Division : NumericInstance<Division> {
    static constexpr KernelOrder kernel_order = ORDER_LEFT_RIGHT;

    template <int32_t A, int32_t B>
    [[gnu::always_inline]] static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
        if constexpr (A == CELL_INTEGER && B == CELL_INTEGER) {
            return integer_quotient(a.payload.integer, b.payload.integer, r);
        } else if constexpr (A <= CELL_REAL && B <= CELL_REAL) {
            double x = component<A>(a, 0), y = component<B>(b, 0);
            r.cell_type = CELL_REAL;
            // Two reals that are both not-a-number divide to 1.
            if constexpr (A == CELL_REAL && B == CELL_REAL) {
                r.payload.real = (x != x && y != y) ? 1.0 : x / y;
            } else {
                r.payload.real = x / y;
            }
            return HASREAL;
        } else if constexpr (B <= CELL_REAL) {
            // Every part of the dividend over the real divisor.
            double x[width_of(A)];
            parts_of<A>(a, x);
            hypercomplex::partwise_quotient<width_of(A)>(x, component<B>(b, 0), x);
            return store_parts<A>(r, x, loop);
        } else {
            return hypercomplex_pair<A, B, HypercomplexQuotient>(a, b, r, loop);
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        divide(spp, instruction, quads);
    }
};

// The element loops of each instance over [first, last] of a work
// description: the main thread's share, or a coprocessor slice's range.
uint32_t multiply_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t divide_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
