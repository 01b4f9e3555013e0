// The scalar functions the machine calls.
//
// Monadic: f(top record, instruction, quads) rewrites the top record in
// place with the element-wise result; the stack pointer stays.
// Dyadic: f(address of the stack pointer, instruction, quads) consumes the
// right operand (the top) and the left operand (below it) and leaves the
// result in the left operand's record, one record lower.
// Errors are reported and unwind to the jump point of the top-level run.
#pragma once

#include "value.h"

#define MONADIC_SCALAR(name) void name(Value* top, const Value* instruction, SystemQuads* quads)
#define DYADIC_SCALAR(name) void name(Value** spp, const Value* instruction, SystemQuads* quads)
