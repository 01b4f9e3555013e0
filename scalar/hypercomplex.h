// The hypercomplex kernel library: the products of complex numbers,
// quaternions and octonions, and the quotient by the conjugate over the
// squared norm, on plain arrays of parts.  MULTIPLY and DIVIDE apply them
// cell by cell; the folds of reduction and the products of MASK reuse them,
// with integer, zero and type rules of their own.
//
// A factor is given by its parts and its width, the number of parts its own
// type has: 1 for an integer or a real, 2 for a complex number (1, i), 4 for
// a quaternion (1, i, j, k), 8 for an octonion (1, e1 .. e7).  Parts beyond
// a factor's width are absent, not zero: every term of a product that takes
// an absent part as a factor is left out.  For finite values that equals
// the product of the factors widened with zero parts (up to the sign of a
// zero part); with infinite or not-a-number parts it keeps the absent parts
// from producing NaN.  A quaternion whose k part compares equal to zero may
// be given width 3: its k terms are then left out too.
//
// Every routine reads all parts of both factors before it writes any part
// of the result, so the result may overwrite either factor.  The terms of
// each part are added in the order of the formulas below, rounded one by
// one (the build keeps the compiler from fusing them).
#pragma once

#include <cstddef>
#include <utility>

namespace hypercomplex {

// The width of the product of factors of widths a and b: the wider type's.
constexpr int product_width(int a, int b) {
    int w = a > b ? a : b;
    return w <= 1 ? 1 : w <= 2 ? 2 : w <= 4 ? 4 : 8;
}

// Hamilton's product (i^2 = j^2 = k^2 = ijk = -1), one term per row of
// (sign, left part, right part):
//   1: a1a2 - b1b2 - c1c2 - d1d2
//   i: a1b2 + b1a2 + c1d2 - d1c2
//   j: a1c2 - b1d2 + c1a2 + d1b2
//   k: a1d2 + b1c2 - c1b2 + d1a2
// A complex factor has no j and k parts, so the complex product is the
// first two rows; a real factor has only its first part, so the product
// with it multiplies every part of the other factor.
struct Term {
    int sign, left, right;
};
inline constexpr Term HAMILTON[4][4] = {
    {{+1, 0, 0}, {-1, 1, 1}, {-1, 2, 2}, {-1, 3, 3}},
    {{+1, 0, 1}, {+1, 1, 0}, {+1, 2, 3}, {-1, 3, 2}},
    {{+1, 0, 2}, {-1, 1, 3}, {+1, 2, 0}, {+1, 3, 1}},
    {{+1, 0, 3}, {+1, 1, 2}, {-1, 2, 1}, {+1, 3, 0}},
};

// Whether term T of part P has both its factors present.
template <int LW, int RW, int P>
constexpr bool term_present(size_t t) {
    return HAMILTON[P][t].left < LW && HAMILTON[P][t].right < RW;
}

// The first present term of part P, or 4 when it has none.
template <int LW, int RW, int P>
constexpr size_t first_term() {
    size_t t = 0;
    while (t < 4 && !term_present<LW, RW, P>(t)) ++t;
    return t;
}

// The sum of the present terms of part P, in their order; +0.0 when it has
// none.  Which terms are present is known at compile time.
template <int LW, int RW, int P, size_t... T>
[[gnu::always_inline]] inline double hamilton_part(const double* l, const double* r, std::index_sequence<T...>) {
    constexpr size_t FIRST = first_term<LW, RW, P>();
    if constexpr (FIRST == 4) {
        return 0.0;
    } else {
        constexpr Term f = HAMILTON[P][FIRST];
        double sum = f.sign > 0 ? l[f.left] * r[f.right] : -(l[f.left] * r[f.right]);
        auto add = [&]<size_t K>() {
            if constexpr (K > FIRST && term_present<LW, RW, P>(K)) {
                constexpr Term t = HAMILTON[P][K];
                if constexpr (t.sign > 0) sum += l[t.left] * r[t.right];
                else sum -= l[t.left] * r[t.right];
            }
        };
        (add.template operator()<T>(), ...);
        return sum;
    }
}

// The first OUT parts (at most 4) of the Hamilton product of l (LW parts)
// and r (RW parts), widths 1 to 4.
template <int LW, int RW, int OUT = product_width(LW, RW)>
[[gnu::always_inline]] inline void hamilton(const double* l, const double* r, double* out) {
    static_assert(LW >= 1 && LW <= 4 && RW >= 1 && RW <= 4 && OUT <= 4);
    double p[4];
    p[0] = hamilton_part<LW, RW, 0>(l, r, std::make_index_sequence<4>{});
    p[1] = hamilton_part<LW, RW, 1>(l, r, std::make_index_sequence<4>{});
    p[2] = hamilton_part<LW, RW, 2>(l, r, std::make_index_sequence<4>{});
    p[3] = hamilton_part<LW, RW, 3>(l, r, std::make_index_sequence<4>{});
    for (int j = 0; j < OUT; ++j) out[j] = p[j];
}

// The complex product (a1 + b1 i)(a2 + b2 i).
[[gnu::always_inline]] inline void complex_product(const double* l, const double* r, double* out) { hamilton<2, 2>(l, r, out); }

// The quaternion conjugate of the first W parts (the i, j, k parts negated).
template <int W>
[[gnu::always_inline]] inline void conjugate(const double* q, double* out) {
    out[0] = q[0];
    for (int j = 1; j < W; ++j) out[j] = -q[j];
}

// The octonion product by Cayley-Dickson doubling of the quaternions: with
// L = (p, q) and R = (r, s), p and r the parts 1, e1, e2, e3 and q and s the
// parts e4 .. e7, each read as a quaternion,
//   L x R = (p r - conj(s) q, s p + q conj(r)).
// A factor of width 4 or less has no second half: the terms with it are
// left out.  Writes 8 parts.
template <int LW, int RW>
[[gnu::always_inline]] inline void octonion_product(const double* l, const double* r, double* out) {
    static_assert((LW == 8 || LW <= 4) && (RW == 8 || RW <= 4) && (LW == 8 || RW == 8));
    constexpr int PW = LW < 4 ? LW : 4;  // p's width
    constexpr int RRW = RW < 4 ? RW : 4; // r's width
    double first[4], second[4];
    hamilton<PW, RRW, 4>(l, r, first);
    if constexpr (LW == 8 && RW == 8) {
        double sc[4], t[4];
        conjugate<4>(r + 4, sc);
        hamilton<4, 4>(sc, l + 4, t);
        for (int j = 0; j < 4; ++j) first[j] -= t[j];
    }
    if constexpr (RW == 8) {
        hamilton<4, PW, 4>(r + 4, l, second);
    }
    if constexpr (LW == 8) {
        double rc[4], t[4];
        conjugate<RRW>(r, rc);
        hamilton<4, RRW, 4>(l + 4, rc, t);
        if constexpr (RW == 8) {
            for (int j = 0; j < 4; ++j) second[j] += t[j];
        } else {
            for (int j = 0; j < 4; ++j) second[j] = t[j];
        }
    }
    for (int j = 0; j < 4; ++j) out[j] = first[j];
    for (int j = 0; j < 4; ++j) out[4 + j] = second[j];
}

// The product of l (LW parts) and r (RW parts) in the wider type: writes
// product_width(LW, RW) parts.  Widths 1 to 4 and 8; a width of 3 is a
// quaternion whose k part is left out.
template <int LW, int RW>
[[gnu::always_inline]] inline void product(const double* l, const double* r, double* out) {
    if constexpr (LW == 8 || RW == 8) {
        octonion_product<LW, RW>(l, r, out);
    } else {
        hamilton<LW, RW>(l, r, out);
    }
}

// The quaternion product with the zero-part variants: a k part that
// compares equal to zero is left out with its terms (four variants:
// neither, the left, the right or both k parts zero).
[[gnu::always_inline]] inline void quaternion_product(const double* l, const double* r, double* out) {
    bool lk = l[3] == 0.0, rk = r[3] == 0.0;
    if (!lk && !rk) hamilton<4, 4, 4>(l, r, out);
    else if (!rk) hamilton<3, 4, 4>(l, r, out);
    else if (!lk) hamilton<4, 3, 4>(l, r, out);
    else hamilton<3, 3, 4>(l, r, out);
}

// The right quotient l x r^-1 with r^-1 = conj(r) / |r|^2, for a divisor
// of width 2 or more: the product of l and conj(r), each part divided by
// the sum of the squares of r's present parts.  There is no zero test: a
// zero divisor gives NaN parts.  Writes product_width(LW, RW) parts.
template <int LW, int RW>
[[gnu::always_inline]] inline void quotient(const double* l, const double* r, double* out) {
    static_assert(RW >= 2);
    constexpr int OUT = product_width(LW, RW);
    double norm = 0.0;
    for (int j = 0; j < RW; ++j) norm += r[j] * r[j];
    double rc[8], p[8];
    rc[0] = r[0];
    for (int j = 1; j < RW; ++j) rc[j] = -r[j];
    product<LW, RW>(l, rc, p);
    for (int j = 0; j < OUT; ++j) out[j] = p[j] / norm;
}

// The quaternion quotient with the zero-part variants: a k part of either
// operand that compares equal to zero is left out of the product, and the
// divisor's also out of the norm.
[[gnu::always_inline]] inline void quaternion_quotient(const double* l, const double* r, double* out) {
    bool lk = l[3] == 0.0, rk = r[3] == 0.0;
    if (!lk && !rk) quotient<4, 4>(l, r, out);
    else if (!rk) quotient<3, 4>(l, r, out);
    else if (!lk) quotient<4, 3>(l, r, out);
    else quotient<3, 3>(l, r, out);
}

// The partwise quotient of W parts by a real divisor.
template <int W>
[[gnu::always_inline]] inline void partwise_quotient(const double* l, double d, double* out) {
    for (int j = 0; j < W; ++j) out[j] = l[j] / d;
}

// The squared norm of W parts: the norm of a product is the product of the
// norms, for every pair of these algebras.
template <int W>
inline double squared_norm(const double* q) {
    double n = 0.0;
    for (int j = 0; j < W; ++j) n += q[j] * q[j];
    return n;
}

}  // namespace hypercomplex
