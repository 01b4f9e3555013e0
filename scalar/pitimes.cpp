// PITIMES: every part multiplied by pi; integers become reals.
#include "numeric.h"
#include "numeric_monadic.h"

namespace {

struct PiTimes : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, [[maybe_unused]] MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            return put_real(r, double(a.payload.integer) * PI);
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, a.payload.real * PI);
        } else {
            double p[8];
            parts_of<T>(a, p);
            for (int j = 0; j < width_of(T); ++j) p[j] = p[j] * PI;
            return put_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { pitimes(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves pi times it in the same record.
MONADIC_SCALAR(pitimes) { monadic<PiTimes>(top, pitimes_range, instruction, quads); }

MONADIC_RANGE(pitimes_range) { return monadic_range<PiTimes>(w, first, last, loop); }
