// RECIPROCAL: 1 divided by the value, a real for integers and reals; for
// the hypercomplex kinds the conjugate divided by the squared norm, each
// part divided separately (a zero value gives not a number).
#include "numeric_monadic.h"

namespace {

struct Reciprocal : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            return put_real(r, 1.0 / double(a.payload.integer));
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, 1.0 / a.payload.real);
        } else {
            double p[8];
            parts_of<T>(a, p);
            double s = sum_of_squares(p, 0, width_of(T));
            p[0] = p[0] / s;
            for (int j = 1; j < width_of(T); ++j) p[j] = -p[j] / s;
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { reciprocal(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its reciprocal in the same record.
MONADIC_SCALAR(reciprocal) { monadic<Reciprocal>(top, reciprocal_range, instruction, quads); }

MONADIC_RANGE(reciprocal_range) { return monadic_range<Reciprocal>(w, first, last, loop); }
