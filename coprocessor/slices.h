// The coprocessor slices of the scalar functions, and the list from which
// the coprocessor loop's dispatch is made.
#pragma once

#include "coprocessor.h"
#include "value.h"

// The coprocessor loop of one slot; returns after the ending order.
void vector_coprocessor(SystemQuads* quads, int level, int slot);

// The opcode whose slice carries out an order of this instruction: its own,
// a reduction's or outer product's operand, MULTIPLY for MASK.
uint16_t slice_opcode(const Value& instruction);
// Whether the pool has a slice for the opcode (one listed below).
bool has_slice(uint16_t op);

#define DYADIC_SLICE(name) void name(Value** spp, CoprocessorOrder* order, SystemQuads* quads, int slot)
#define MONADIC_SLICE(name) void name(Value* argument, CoprocessorOrder* order, SystemQuads* quads, int slot)

// The slices that exist.
MONADIC_SLICE(vec_interval);  // INTERVAL's generator: reads the order's parameter block
DYADIC_SLICE(vec_add);
DYADIC_SLICE(vec_subtract);
DYADIC_SLICE(vec_multiply);
DYADIC_SLICE(vec_divide);
DYADIC_SLICE(vec_power);
DYADIC_SLICE(vec_logarithm);
DYADIC_SLICE(vec_binomial);
DYADIC_SLICE(vec_residue);
DYADIC_SLICE(vec_minimum);
DYADIC_SLICE(vec_maximum);
DYADIC_SLICE(vec_less);
DYADIC_SLICE(vec_notless);
DYADIC_SLICE(vec_greater);
DYADIC_SLICE(vec_notgreater);
DYADIC_SLICE(vec_identical);
DYADIC_SLICE(vec_notidentical);
DYADIC_SLICE(vec_equivalent);
DYADIC_SLICE(vec_notequivalent);
MONADIC_SLICE(vec_conjugate);
MONADIC_SLICE(vec_negative);
MONADIC_SLICE(vec_signum);
MONADIC_SLICE(vec_direction);
MONADIC_SLICE(vec_reciprocal);
MONADIC_SLICE(vec_magnitude);
MONADIC_SLICE(vec_flooring);
MONADIC_SLICE(vec_ceiling);
MONADIC_SLICE(vec_exponential);
MONADIC_SLICE(vec_naturallog);
MONADIC_SLICE(vec_pitimes);
MONADIC_SLICE(vec_factorial);
MONADIC_SLICE(vec_not);
MONADIC_SLICE(vec_boolean);
MONADIC_SLICE(vec_logical);
MONADIC_SLICE(vec_probably);
MONADIC_SLICE(vec_isboolean);
MONADIC_SLICE(vec_islogical);
MONADIC_SLICE(vec_contradiction);
MONADIC_SLICE(vec_roll);
DYADIC_SLICE(vec_and);
DYADIC_SLICE(vec_or);
DYADIC_SLICE(vec_nand);
DYADIC_SLICE(vec_nor);
DYADIC_SLICE(vec_strongand);
DYADIC_SLICE(vec_strongor);
DYADIC_SLICE(vec_strongnand);
DYADIC_SLICE(vec_strongnor);

// SLICE_LIST(D, M): D(opcode, slice) for every dyadic slice that exists,
// M(opcode, slice) for every monadic one.  A function's slice joins the
// pool by being declared here and added to the list.
#define SLICE_LIST(D, M)            \
    M(INTERVAL, vec_interval)       \
    D(ADD, vec_add)                 \
    D(SUBTRACT, vec_subtract)       \
    D(MULTIPLY, vec_multiply)       \
    D(DIVIDE, vec_divide)           \
    D(POWER, vec_power)             \
    D(LOGARITHM, vec_logarithm)     \
    D(BINOMIAL, vec_binomial)       \
    D(RESIDUE, vec_residue)         \
    D(MINIMUM, vec_minimum)         \
    D(MAXIMUM, vec_maximum)         \
    D(LESS, vec_less)               \
    D(NOTLESS, vec_notless)         \
    D(GREATER, vec_greater)         \
    D(NOTGREATER, vec_notgreater)   \
    D(IDENTICAL, vec_identical)     \
    D(NOTIDENTICAL, vec_notidentical) \
    D(EQUIVALENT, vec_equivalent)   \
    D(NOTEQUIVALENT, vec_notequivalent) \
    M(CONJUGATE, vec_conjugate)     \
    M(NEGATIVE, vec_negative)       \
    M(SIGNUM, vec_signum)           \
    M(DIRECTION, vec_direction)     \
    M(RECIPROCAL, vec_reciprocal)   \
    M(MAGNITUDE, vec_magnitude)     \
    M(FLOOR, vec_flooring)          \
    M(CEILING, vec_ceiling)         \
    M(EXPONENTIAL, vec_exponential) \
    M(NATURALLOG, vec_naturallog)   \
    M(PITIMES, vec_pitimes)         \
    M(FACTORIAL, vec_factorial)     \
    M(NOT, vec_not)                 \
    M(BOOLEAN, vec_boolean)         \
    M(LOGICAL, vec_logical)         \
    M(PROBABLY, vec_probably)       \
    M(ISBOOLEAN, vec_isboolean)     \
    M(ISLOGICAL, vec_islogical)     \
    M(CONTRADICTION, vec_contradiction) \
    M(ROLL, vec_roll)                   \
    D(AND, vec_and) \
    D(OR, vec_or) \
    D(NAND, vec_nand) \
    D(NOR, vec_nor) \
    D(STRONGAND, vec_strongand) \
    D(STRONGOR, vec_strongor) \
    D(STRONGNAND, vec_strongnand) \
    D(STRONGNOR, vec_strongnor)
