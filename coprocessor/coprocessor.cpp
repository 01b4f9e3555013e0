// The work split: which elements each slot of an order computes.
#include "coprocessor.h"

#include "interpreter.h"

namespace {

// The slice length: n / p rounded half up, n taken as an unsigned 32-bit
// count (an element count never exceeds it).
int64_t slice_length(int64_t n, uint32_t p) {
    return static_cast<int64_t>(double(uint32_t(n)) / double(p) + 0.5);
}

}  // namespace

int32_t LOWER(int32_t n, int32_t p, int32_t i) {
    int64_t k = slice_length(n, uint32_t(p));
    int64_t low = int64_t(i) * k;
    return int32_t(low == n ? n - 1 : low);
}

int32_t UPPER(int32_t n, int32_t p, int32_t i) {
    if (i == p - 1) return n - 1;
    int64_t k = slice_length(n, uint32_t(p));
    int64_t up = (int64_t(i) + 1) * k - 1;
    return int32_t(up < 0 ? 0 : up);
}

bool slice_range(int64_t n, uint32_t p, uint32_t slot, int64_t& first, int64_t& last) {
    // Computed in 64 bits so that counts up to the full 32-bit element
    // range split correctly; a slot whose run starts at or past n computes
    // nothing, and a run that reaches past n is cut at n - 1.
    int64_t k = slice_length(n, p);
    if (k < 1) k = 1;  // fewer elements than slots: one each, while they last
    first = int64_t(slot) * k;
    if (first >= n) return false;
    last = slot == p - 1 ? n - 1 : (int64_t(slot) + 1) * k - 1;
    if (last > n - 1) last = n - 1;
    return true;
}

bool interval_split(int64_t n) { return processors > 1 && n >= int64_t(processors); }
