// FACTORIAL: x! of every number.  The factorials that fit an integer come
// from a table; other integers and reals go through the real factorial and
// complex numbers through the complex gamma function, whose error numbers
// (negative whole numbers, poles) are raised.  Quaternions and octonions
// have no factorial.
#include "numeric.h"
#include "numeric_monadic.h"

namespace {

// n! for n = 0 .. 20: every factorial that fits a signed 64-bit integer.
constexpr int64_t factorials[] = {1,
                                  1,
                                  2,
                                  6,
                                  24,
                                  120,
                                  720,
                                  5040,
                                  40320,
                                  362880,
                                  3628800,
                                  39916800,
                                  479001600,
                                  6227020800,
                                  87178291200,
                                  1307674368000,
                                  20922789888000,
                                  355687428096000,
                                  6402373705728000,
                                  121645100408832000,
                                  2432902008176640000};
constexpr uint64_t LARGEST_TABLED = sizeof factorials / sizeof factorials[0] - 1;
static_assert(LARGEST_TABLED == 20 && factorials[20] == 20 * (factorials[19]));

struct Factorial : MonadicInstance {
    static constexpr bool reads_tolerance = true;
    static constexpr bool accepts(int32_t t) { return t == CELL_INTEGER || t == CELL_REAL || t == CELL_COMPLEX; }
    // A value all of quaternions or octonions cannot be.
    static constexpr int special_refusal(MonadicPath path, int32_t t) {
        return path == PATH_HOMOGENEOUS && (t == CELL_QUATERNION || t == CELL_OCTONION) ? E_IMPOSSIBLE_CASE : 0;
    }
    static constexpr bool may_fail(int32_t t) { return accepts(t); }

    template <int32_t T>
    static uint32_t rule(const Cell& a, Cell& r, MonadicLoop& loop) {
        if constexpr (T == CELL_INTEGER) {
            int64_t x = a.payload.integer;
            if (uint64_t(x) <= LARGEST_TABLED) return put_integer(r, factorials[x]);
            return real_result(factor(double(x)), r, loop);
        } else if constexpr (T == CELL_REAL) {
            return real_result(factor(a.payload.real), r, loop);
        } else {
            const double z[2] = {a.payload.parts[0], a.payload.parts[1]};
            double out[2];
            gammax(loop.tolerance, z, out);
            if (aplerr != 0) {
                loop.error = aplerr;
                return 0;
            }
            return put_parts<CELL_COMPLEX>(r, out, loop);
        }
    }
    // y as a real result, or the error factor left.
    static uint32_t real_result(double y, Cell& r, MonadicLoop& loop) {
        if (aplerr != 0) {
            loop.error = aplerr;
            return 0;
        }
        return put_real(r, y);
    }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { factorial(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its factorials in the same record.
MONADIC_SCALAR(factorial) { monadic<Factorial>(top, factorial_range, instruction, quads); }

MONADIC_RANGE(factorial_range) { return monadic_range<Factorial>(w, first, last, loop); }
