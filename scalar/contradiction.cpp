// CONTRADICTION: the degree of contradiction of every element's truth
// parts.  A character or an integer gives the integer 0, a real 0.0; a
// complex, quaternion or octonion cell gives the real |S - n/2| / (n/2),
// S the sum of its first n clamped parts, n its width less its trailing
// parts that are not numbers (at most one of a quaternion, three of an
// octonion).  A not-a-number part that counts gives not a number.
#include "truth_monadic.h"

namespace {

struct Contradiction : TruthInstance {
    static constexpr bool may_fail(int32_t) { return false; }
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop&) {
        if constexpr (T == CELL_ASCII || T == CELL_INTEGER) {
            return put_integer(r, 0);
        } else if constexpr (T == CELL_REAL) {
            return put_real(r, 0.0);
        } else {
            double p[8];
            parts_of<T>(a, p);
            return put_real(r, contradiction_degree(p, contradiction_parts(p, width_of(T)), clamp_unit));
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) {
        contradiction(top, instruction, quads);
    }
};

}  // namespace

// Consumes the top value; leaves the degree of contradiction of each of its elements.
MONADIC_SCALAR(contradiction) { monadic<Contradiction>(top, contradiction_range, instruction, quads); }

MONADIC_RANGE(contradiction_range) { return monadic_range<Contradiction>(w, first, last, loop); }
