// The coprocessor slice of IDENTICAL.
#include "equality.h"
#include "slices.h"

// Consumes nothing; writes the identities of its slot's range and its report.
DYADIC_SLICE(vec_identical) {
    (void)quads;
    dyadic_slice<identical_range>(spp, order, slot);
}
