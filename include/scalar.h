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

// Monadic scalar functions (opcodes 6 to 11 and 14 to 27).  Each consumes
// the top value and leaves its element-wise result in the same record.
MONADIC_SCALAR(conjugate);
MONADIC_SCALAR(negative);
MONADIC_SCALAR(signum);
MONADIC_SCALAR(direction);
MONADIC_SCALAR(reciprocal);
MONADIC_SCALAR(magnitude);
MONADIC_SCALAR(flooring);
MONADIC_SCALAR(ceiling);
MONADIC_SCALAR(exponential);
MONADIC_SCALAR(naturallog);
MONADIC_SCALAR(pitimes);
MONADIC_SCALAR(factorial);
MONADIC_SCALAR(not_);
MONADIC_SCALAR(boolean);
MONADIC_SCALAR(logical);
MONADIC_SCALAR(probably);
MONADIC_SCALAR(isboolean);
MONADIC_SCALAR(islogical);
MONADIC_SCALAR(contradiction);
MONADIC_SCALAR(roll);

// Dyadic scalar functions (opcodes 106 to 132).  Each consumes the two top
// values and leaves the result in the lower one's record.
DYADIC_SCALAR(add);
DYADIC_SCALAR(subtract);
DYADIC_SCALAR(multiply);
DYADIC_SCALAR(divide);
DYADIC_SCALAR(residue);
DYADIC_SCALAR(minimum);
DYADIC_SCALAR(maximum);
DYADIC_SCALAR(power);
DYADIC_SCALAR(logarithm);
DYADIC_SCALAR(circular);
DYADIC_SCALAR(binomial);
DYADIC_SCALAR(and_);
DYADIC_SCALAR(or_);
DYADIC_SCALAR(nand);
DYADIC_SCALAR(nor);
DYADIC_SCALAR(strongand);
DYADIC_SCALAR(strongor);
DYADIC_SCALAR(strongnand);
DYADIC_SCALAR(strongnor);
DYADIC_SCALAR(identical);
DYADIC_SCALAR(notidentical);
DYADIC_SCALAR(less);
DYADIC_SCALAR(notgreater);
DYADIC_SCALAR(equivalent);
DYADIC_SCALAR(notless);
DYADIC_SCALAR(greater);
DYADIC_SCALAR(notequivalent);
