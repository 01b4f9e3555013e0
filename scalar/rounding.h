// The rules FLOOR and CEILING share: integers stay as they are, a real
// becomes the integer of its floor (ceiling) while that fits within 2^62,
// and the hypercomplex kinds keep their kind with integral parts.  A complex
// CEILING is the negated FLOOR of the negated value; quaternions and
// octonions have a ceiling rule of their own, with excesses in place of
// fractions and a lowering step in place of the raise.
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
            double p[8];
            parts_of<T>(a, p);
            if constexpr (T == CELL_COMPLEX) {
                if constexpr (CEILING) {
                    p[0] = -p[0];
                    p[1] = -p[1];
                }
                complex_floor(p, p);
                if constexpr (CEILING) {
                    p[0] = -p[0];
                    p[1] = -p[1];
                }
            } else {
                hypercomplex_round(p, width_of(T), loop.tolerance, CEILING, p);
            }
            return put_parts<T>(r, p, loop);
        }
    }
};
