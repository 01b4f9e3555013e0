// The coprocessor slice of STRONGAND.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes STRONGAND's results of its slot's range and its report.
DYADIC_SLICE(vec_strongand) {
    (void)quads;
    dyadic_slice<strongand_range>(spp, order, slot);
}
