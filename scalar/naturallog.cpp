// NATURALLOG: the natural logarithm of every number.  Integers and reals
// give reals (a negative one not a number); a quaternion or octonion whose
// imaginary parts are all zero gives a real, or a complex number when its
// real part is negative.
#include <cmath>

#include "numeric.h"
#include "numeric_monadic.h"

namespace {

struct NaturalLog : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            return put_real(r, std::log(double(a.payload.integer)));
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, std::log(a.payload.real));
        } else if constexpr (T == CELL_COMPLEX) {
            double re = a.payload.parts[0], im = a.payload.parts[1];
            const double p[2] = {std::log(std::sqrt(re * re + im * im)), std::atan2(im, re)};
            return put_parts<T>(r, p, loop);
        } else {
            constexpr int W = width_of(T);
            double p[8];
            parts_of<T>(a, p);
            double radius = std::sqrt(sum_of_squares(p, 0, W));
            double L = std::log(radius);
            double n = std::sqrt(sum_of_squares(p, 1, W - 1));
            if (n == 0 && !(p[0] < 0)) return put_real(r, L);
            if (n == 0) {
                const double q[2] = {L, PI};
                return put_parts<CELL_COMPLEX>(r, q, loop);
            }
            double theta = std::atan2(n, p[0]);
            double f = theta / (flush_tiny(std::sin(theta)) * radius);
            p[0] = L;
            for (int j = 1; j < W; ++j) p[j] = f * p[j];
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { naturallog(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its logarithms in the same record.
MONADIC_SCALAR(naturallog) { monadic<NaturalLog>(top, naturallog_range, instruction, quads); }

MONADIC_RANGE(naturallog_range) { return monadic_range<NaturalLog>(w, first, last, loop); }
