// INTERVAL: index vectors, character ranges and hypercomplex grids.
#pragma once

#include "value.h"

// Consumes the top value (a count, from to, or from to step); leaves the
// interval it describes in the same record, the stack pointer unmoved.
// Errors (142, 146, 153 to 158) are reported and unwind; out of storage
// reports 27 and unwinds.
void interval(Value** spp, const Value* instruction, SystemQuads* quads);

// Whether x stands for an integer within the tolerance tol (at most 2^62 in
// magnitude); if so it is left in n.
bool tolerant_integer(double x, double tol, int64_t& n);
