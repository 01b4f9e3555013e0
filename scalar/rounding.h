// The rules FLOOR and CEILING share: integers stay as they are, a real
// becomes the integer of its floor (ceiling) while that fits within 2^62,
// and the hypercomplex kinds keep their kind with integral parts.  CEILING
// is the negated FLOOR of the negated value, part for part.
#pragma once

#include <cmath>

#include "monadic.h"
#include "numeric.h"

template <bool CEILING>
struct Rounding : MonadicInstance {
    static constexpr bool reads_tolerance = true;

    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            return put_integer(r, a.payload.integer);
        } else if constexpr (T == CELL_REAL) {
            double x = CEILING ? std::ceil(a.payload.real) : std::floor(a.payload.real);
            // Not a number and the infinities fail the test and stay reals.
            if (std::fabs(x) <= TWO_TO_62) return put_integer(r, int64_t(x));
            return put_real(r, x);
        } else {
            constexpr int W = width_of(T);
            double p[8];
            parts_of<T>(a, p);
            if constexpr (CEILING) {
                for (int j = 0; j < W; ++j) p[j] = -p[j];
            }
            if constexpr (T == CELL_COMPLEX) complex_floor(p, p);
            else hypercomplex_floor(p, W, loop.tolerance, p);
            if constexpr (CEILING) {
                for (int j = 0; j < W; ++j) p[j] = -p[j];
            }
            return put_parts<T>(r, p, loop);
        }
    }
};
