// The coprocessor slice of STRONGNOR.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes STRONGNOR's results of its slot's range and its report.
DYADIC_SLICE(vec_strongnor) {
    (void)quads;
    dyadic_slice<strongnor_range>(spp, order, slot);
}
