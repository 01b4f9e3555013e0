// BOOLEAN: every truth value made crisp, split at one half.  Characters
// and integers give their integer truth; a real and each part of a
// hypercomplex cell give 0.0 or 1.0, an exact half (or not a number)
// settled by a draw, which marks the value ISPROBABLE.
#include "truth_monadic.h"

namespace {

struct Boolean : TruthInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop& loop) {
        if constexpr (T == CELL_ASCII || T == CELL_INTEGER) {
            return put_integer(r, crisp_truth<T>(a));
        } else {
            // A draw marks the value whose cells these are, through the
            // bits the loop gathers (a slice's go into its report).
            uint32_t marks = 0;
            uint32_t bits = map_degrees<T>(a, r, loop, [&marks](double d) { return double(BOOL_R(d, marks)); });
            return bits | marks;
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { boolean(top, instruction, quads); }
};

}  // namespace

int64_t BOOL_R(double x, uint32_t& marks) {
    double p = clamp_unit(x);
    if (p < 0.5) return 0;
    if (p > 0.5) return 1;
    marks |= ISPROBABLE;
    return decide_at_random(p) ? 1 : 0;
}

// Consumes the top value; leaves its crisp truth values in the same record.
MONADIC_SCALAR(boolean) { monadic<Boolean>(top, boolean_range, instruction, quads); }

MONADIC_RANGE(boolean_range) { return monadic_range<Boolean>(w, first, last, loop); }
