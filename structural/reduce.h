// REDUCE and REDUCELASTAXIS: the value on top of the stack folded along its
// first or its last axis with a dyadic scalar function, into a value of one
// rank less in the same record.
#pragma once

#include "value.h"

// Consume the top value; leave in its record the fold of every row along
// the first (reduce) or the last (reducelastaxis) axis with the function
// whose opcode stands in the instruction's operand.  A scalar stays as it
// is.  Refusals (145, 79, 75, 806) and every error of a fold leave the top
// value as it was; they are reported and unwind.
void reduce(Value** spp, const Value* instruction, SystemQuads* quads);
void reducelastaxis(Value** spp, const Value* instruction, SystemQuads* quads);
