// The coprocessor slice of STRONGNAND.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes STRONGNAND's results of its slot's range and its report.
DYADIC_SLICE(vec_strongnand) {
    (void)quads;
    dyadic_slice<strongnand_range>(spp, order, slot);
}
