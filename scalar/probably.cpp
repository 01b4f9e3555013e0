// PROBABLY: every truth value replaced by a random 0 or 1 that is 1 with
// the probability of its degree.  Characters and integers give their
// integer truth without a draw; a real gives an integer; each part of a
// hypercomplex cell gives 0.0 or 1.0.  Every simple result marks the value
// ISPROBABLE.
#include "truth_monadic.h"

namespace {

struct Probably : TruthInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop& loop) {
        if constexpr (T == CELL_ASCII || T == CELL_INTEGER) {
            return put_integer(r, crisp_truth<T>(a)) | ISPROBABLE;
        } else if constexpr (T == CELL_REAL) {
            return put_integer(r, PROBABLE_R(a.payload.real)) | ISPROBABLE;
        } else {
            return map_degrees<T>(a, r, loop, [](double d) { return double(PROBABLE_R(d)); }) | ISPROBABLE;
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { probably(top, instruction, quads); }
};

}  // namespace

int64_t PROBABLE_R(double x) { return decide_at_random(clamp_unit(x)) ? 1 : 0; }

// Consumes the top value; leaves a drawn 0 or 1 for each of its truth values.
MONADIC_SCALAR(probably) { monadic<Probably>(top, probably_range, instruction, quads); }

MONADIC_RANGE(probably_range) { return monadic_range<Probably>(w, first, last, loop); }
