// Handlers whose instructions are not built yet: each reports 993.
#include "run.h"

// Consumes nothing; reports 993 and takes the error exit.
HANDLER(call_function) {
    (void)instruction;
    fail(r, E_NOT_IMPLEMENTED);
}
