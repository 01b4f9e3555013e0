// EXPONENTIAL: e raised to every number.  Integers give reals; a quaternion
// or octonion whose imaginary parts are all zero gives a real.
#include <cmath>

#include "numeric.h"
#include "numeric_monadic.h"

namespace {

struct Exponential : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            return put_real(r, std::exp(double(a.payload.integer)));
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, std::exp(a.payload.real));
        } else if constexpr (T == CELL_COMPLEX) {
            double re = a.payload.parts[0], im = a.payload.parts[1];
            double c = flush_tiny(std::cos(im)), s = flush_tiny(std::sin(im)), E = std::exp(re);
            const double p[2] = {E * c, E * s};
            return put_parts<T>(r, p, loop);
        } else {
            constexpr int W = width_of(T);
            double p[8];
            parts_of<T>(a, p);
            double E = std::exp(p[0]);
            double n = std::sqrt(sum_of_squares(p, 1, W - 1));
            if (n == 0) return put_real(r, E);
            // A norm that is not a number takes this branch.
            double f = (E * flush_tiny(std::sin(n))) / n;
            p[0] = flush_tiny(std::cos(n)) * E;
            for (int j = 1; j < W; ++j) p[j] = f * p[j];
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { exponential(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its exponentials in the same record.
MONADIC_SCALAR(exponential) { monadic<Exponential>(top, exponential_range, instruction, quads); }

MONADIC_RANGE(exponential_range) { return monadic_range<Exponential>(w, first, last, loop); }
