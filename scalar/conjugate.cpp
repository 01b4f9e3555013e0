// CONJUGATE: every imaginary part negated; integers and reals unchanged.
#include "numeric_monadic.h"

namespace {

struct Conjugation : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER || T == CELL_REAL) {
            r.cell_type = T;
            r.payload = a.payload;  // bit for bit
            return content_bit(T);
        } else {
            double p[8];
            parts_of<T>(a, p);
            for (int j = 1; j < width_of(T); ++j) p[j] = -p[j];
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { conjugate(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its conjugate in the same record.
MONADIC_SCALAR(conjugate) { monadic<Conjugation>(top, conjugate_range, instruction, quads); }

MONADIC_RANGE(conjugate_range) { return monadic_range<Conjugation>(w, first, last, loop); }
