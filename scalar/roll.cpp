// ROLL: every element replaced by a draw scaled by it.  An integer x gives
// an integer counted from the index origin IO, x times a draw below 1
// truncated, plus IO; a real and each part of a hypercomplex cell are
// multiplied by a draw of their own from [0, 1] (unit_draw), in part order;
// a character of code c gives a code from the blank up to c.  The draws
// come from the platform's one generator, random(), which is never seeded.
#include <cstdlib>

#include "truth_monadic.h"

namespace {

// random() gives 0 .. 2147483647.  The integer rule divides a draw by
// IO + 2147483647 (with IO 1, below 1); the character rule by 2^31 + 31.
constexpr double RANDOM_MAX = 2147483647.0;
constexpr double CHARACTER_DIVISOR = 2147483679.0;
// A character's draw counts from the blank.
constexpr int BLANK = 32;

struct Roll : TruthInstance {
    static constexpr bool reads_origin = true;
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            double factor = double(random()) / (double(loop.index_origin) + RANDOM_MAX);
            int64_t q = int64_t(double(a.payload.integer) * factor);
            return put_integer(r, int64_t(uint64_t(q) + uint64_t(loop.index_origin)));
        } else if constexpr (T == CELL_ASCII) {
            int c = a.payload.ascii;
            int k = int(double(c - (BLANK - 1)) * (double(random()) / CHARACTER_DIVISOR));
            r.cell_type = CELL_ASCII;
            r.payload.ascii = uint8_t(k + BLANK);
            return HASASCII;
        } else {
            double p[8];
            for (int j = 0; j < width_of(T); ++j) p[j] = component<T>(a, j) * unit_draw();
            return store_parts<T>(r, p, loop);
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { roll(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves a scaled draw for each of its elements.
MONADIC_SCALAR(roll) { monadic<Roll>(top, roll_range, instruction, quads); }

MONADIC_RANGE(roll_range) { return monadic_range<Roll>(w, first, last, loop); }
