// NEGATIVE: every part negated; integers wrap around at 64 bits.
#include "numeric_monadic.h"

namespace {

struct Negation : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            return put_integer(r, int64_t(0 - uint64_t(a.payload.integer)));
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, -a.payload.real);
        } else {
            double p[8];
            parts_of<T>(a, p);
            for (int j = 0; j < width_of(T); ++j) p[j] = -p[j];
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { negative(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its negative in the same record.
MONADIC_SCALAR(negative) { monadic<Negation>(top, negative_range, instruction, quads); }

MONADIC_RANGE(negative_range) { return monadic_range<Negation>(w, first, last, loop); }
