// Handlers and scalar functions whose instructions are not built yet: each
// reports 993 and abandons the current run, as the machine does for every
// instruction it cannot carry out.
#include "run.h"
#include "scalar.h"

namespace {

// Consumes nothing; reports 993 for the instruction and abandons the run.
[[noreturn]] void not_built(Value** spp, const Value* instruction) {
    exception(E_NOT_IMPLEMENTED, spp, instruction);
    throw RunAbort{};
}

}  // namespace

// Each consumes nothing; reports 993 and abandons the run.
#define UNBUILT_DYADIC(name)                  \
    DYADIC_SCALAR(name) {                     \
        (void)quads;                          \
        not_built(spp, instruction);          \
    }

UNBUILT_DYADIC(and_)
UNBUILT_DYADIC(or_)
UNBUILT_DYADIC(nand)
UNBUILT_DYADIC(nor)
UNBUILT_DYADIC(strongand)
UNBUILT_DYADIC(strongor)
UNBUILT_DYADIC(strongnand)
UNBUILT_DYADIC(strongnor)
