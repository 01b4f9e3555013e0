// The coprocessor slice of NOTIDENTICAL.
#include "equality.h"
#include "slices.h"

// Consumes nothing; writes the non-identities of its slot's range and its report.
DYADIC_SLICE(vec_notidentical) {
    (void)quads;
    dyadic_slice<notidentical_range>(spp, order, slot);
}
