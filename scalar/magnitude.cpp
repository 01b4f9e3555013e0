// MAGNITUDE: the absolute value of an integer or real; the Euclidean norm,
// as a real, of a complex, quaternion or octonion.
#include <cmath>

#include "numeric_monadic.h"

namespace {

// The magnitude of the most negative integer, which has no integer of its
// own: 2^63.
constexpr double MOST_NEGATIVE_MAGNITUDE = 9223372036854775808.0;

struct Magnitude : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop&) {
        if constexpr (T == CELL_INTEGER) {
            int64_t v = a.payload.integer;
            if (v == INT64_MIN) return put_real(r, MOST_NEGATIVE_MAGNITUDE);
            return put_integer(r, v < 0 ? -v : v);
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, std::fabs(a.payload.real));
        } else {
            double p[8];
            parts_of<T>(a, p);
            return put_real(r, std::sqrt(sum_of_squares(p, 0, width_of(T))));
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { magnitude(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its magnitudes in the same record.
MONADIC_SCALAR(magnitude) { monadic<Magnitude>(top, magnitude_range, instruction, quads); }

MONADIC_RANGE(magnitude_range) { return monadic_range<Magnitude>(w, first, last, loop); }
