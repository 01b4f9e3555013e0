// The coprocessor slice of RESIDUE: the orientation travels in the order.
#include "modular.h"
#include "slices.h"

// Consumes nothing; writes the residues of its slot's range and its report.
DYADIC_SLICE(vec_residue) {
    (void)quads;
    dyadic_slice<residue_range>(spp, order, slot);
}
