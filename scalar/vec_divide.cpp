// The coprocessor slice of DIVIDE: the orientation travels in the order.
#include "multiplicative.h"
#include "slices.h"

// Consumes nothing; writes the quotients of its slot's range and its report.
DYADIC_SLICE(vec_divide) {
    (void)quads;
    dyadic_slice<divide_range>(spp, order, slot);
}
