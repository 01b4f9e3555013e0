// The coprocessor slice of POWER: the orientation travels in the order.
#include "slices.h"
#include "transcendental.h"

// Consumes nothing; writes the results of its slot's range and its report.
DYADIC_SLICE(vec_power) {
    (void)quads;
    dyadic_slice<power_range>(spp, order, slot);
}
