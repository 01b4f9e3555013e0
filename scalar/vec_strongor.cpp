// The coprocessor slice of STRONGOR.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes STRONGOR's results of its slot's range and its report.
DYADIC_SLICE(vec_strongor) {
    (void)quads;
    dyadic_slice<strongor_range>(spp, order, slot);
}
