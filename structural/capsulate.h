// The character and hypercomplex conversions: ENASCII, ENCAPSULATE, DEASCII
// and DECAPSULATE.  Each works in place on the top value, converting nested
// items on the record above the top (806 when the stack is full there), and
// leaves the stack pointer where it was; out of storage reports 27 and
// unwinds.
#pragma once

#include "value.h"

// Consumes the top value; leaves it with integers 0 .. 255 and reals at
// such an integer turned into 8-bit characters, through nested items.
void enascii(Value** spp, const Value* instruction, SystemQuads* quads);
// Consumes the top value; leaves a numeric vector of 2 to 8 elements as one
// complex, quaternion or octonion scalar, through nested items; warns 1003
// or 1004 and leaves the values it cannot convert.
void encapsulate(Value** spp, const Value* instruction, SystemQuads* quads);
// Consumes the top value; leaves it with 8-bit characters turned into the
// integers of their codes, through nested items.
void deascii(Value** spp, const Value* instruction, SystemQuads* quads);
// Consumes the top value; leaves a number as the vector of its parts (no
// trailing zero parts), and the cells of an array as nested vectors of theirs.
void decapsulate(Value** spp, const Value* instruction, SystemQuads* quads);
