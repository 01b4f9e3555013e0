// The coprocessor slice of OR.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes OR's results of its slot's range and its report.
DYADIC_SLICE(vec_or) {
    (void)quads;
    dyadic_slice<or_range>(spp, order, slot);
}
