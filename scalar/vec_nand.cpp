// The coprocessor slice of NAND.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes NAND's results of its slot's range and its report.
DYADIC_SLICE(vec_nand) {
    (void)quads;
    dyadic_slice<nand_range>(spp, order, slot);
}
