// DIRECTION: the integer sign of an integer or real; the unit value x / |x|
// of a complex, quaternion or octonion (a zero value gives not a number).
#include <cmath>

#include "numeric_monadic.h"
#include "signs.h"

namespace {

struct Direction : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER || T == CELL_REAL) {
            return put_sign<T>(a, r);
        } else {
            double p[8];
            parts_of<T>(a, p);
            double n = std::sqrt(sum_of_squares(p, 0, width_of(T)));
            for (int j = 0; j < width_of(T); ++j) p[j] = p[j] / n;
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { direction(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its directions in the same record.
MONADIC_SCALAR(direction) { monadic<Direction>(top, direction_range, instruction, quads); }

MONADIC_RANGE(direction_range) { return monadic_range<Direction>(w, first, last, loop); }
