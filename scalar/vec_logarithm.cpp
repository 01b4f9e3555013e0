// The coprocessor slice of LOGARITHM: the orientation travels in the order.
#include "slices.h"
#include "transcendental.h"

// Consumes nothing; writes the results of its slot's range and its report.
DYADIC_SLICE(vec_logarithm) {
    (void)quads;
    dyadic_slice<logarithm_range>(spp, order, slot);
}
