// The coprocessor slice of NOR.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes NOR's results of its slot's range and its report.
DYADIC_SLICE(vec_nor) {
    (void)quads;
    dyadic_slice<nor_range>(spp, order, slot);
}
