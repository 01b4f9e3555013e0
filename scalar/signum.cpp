// SIGNUM: an integer -1, 0 or 1 for every numeric cell.
#include "numeric.h"
#include "numeric_monadic.h"
#include "signs.h"

namespace {

struct Signum : MonadicInstance {
    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop&) {
        if constexpr (T == CELL_INTEGER || T == CELL_REAL) {
            return put_sign<T>(a, r);
        } else if constexpr (T == CELL_COMPLEX) {
            // A real part that is not a number, or a zero real part with an
            // imaginary part that is not a number, gives -1.
            double re = a.payload.parts[0], im = a.payload.parts[1];
            int64_t s = re == 0 && im == 0 ? 0 : re > 0 || (re == 0 && im > 0) ? 1 : -1;
            return put_integer(r, s);
        } else if constexpr (T == CELL_QUATERNION) {
            const double* p = a.payload.parts;
            return put_integer(r, int64_t(csgnquat(p[0], p[1], p[2], p[3])));
        } else {
            return put_integer(r, int64_t(csgnocto(a.payload.octonion)));
        }
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { signum(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its signs in the same record.
MONADIC_SCALAR(signum) { monadic<Signum>(top, signum_range, instruction, quads); }

MONADIC_RANGE(signum_range) { return monadic_range<Signum>(w, first, last, loop); }
