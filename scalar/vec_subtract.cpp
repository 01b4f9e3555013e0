// The coprocessor slice of SUBTRACT: the orientation travels in the order.
#include "additive.h"
#include "slices.h"

// Consumes nothing; writes the differences of its slot's range and its report.
DYADIC_SLICE(vec_subtract) {
    (void)quads;
    dyadic_slice<subtract_range>(spp, order, slot);
}
