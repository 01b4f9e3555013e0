// The coprocessor slice of AND.
#include "logic.h"
#include "slices.h"

// Consumes nothing; writes AND's results of its slot's range and its report.
DYADIC_SLICE(vec_and) {
    (void)quads;
    dyadic_slice<and_range>(spp, order, slot);
}
