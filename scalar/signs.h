// The integer sign of an integer or a real: the rule SIGNUM and DIRECTION
// share.  A real that is -0.0 or not a number has the sign 0.
#pragma once

#include "monadic.h"

template <int32_t T>
inline uint32_t put_sign(const Cell& a, Cell& r) {
    static_assert(T == CELL_INTEGER || T == CELL_REAL);
    if constexpr (T == CELL_INTEGER) {
        int64_t v = a.payload.integer;
        return put_integer(r, int64_t(v > 0) - int64_t(v < 0));
    } else {
        double x = a.payload.real;
        return put_integer(r, int64_t(x > 0) - int64_t(x < 0));
    }
}
