// The coprocessor slice of ADD.
#include "additive.h"
#include "slices.h"

// Consumes nothing; writes the sums of its slot's range and its report.
DYADIC_SLICE(vec_add) {
    (void)quads;
    dyadic_slice<add_range>(spp, order, slot);
}
