// The coprocessor slice of MULTIPLY: the orientation travels in the order.
#include "multiplicative.h"
#include "slices.h"

// Consumes nothing; writes the products of its slot's range and its report.
DYADIC_SLICE(vec_multiply) {
    (void)quads;
    dyadic_slice<multiply_range>(spp, order, slot);
}
