// The opcode enumeration and the three opcode tables, all made from
// opcodes.def.
#pragma once

#include <cstdint>

enum Opcode : uint16_t {
#define OPCODE(id, text, cls, k0, k1) id,
#include "opcodes.def"
#undef OPCODE
    OPCODE_COUNT
};
static_assert(OPCODE_COUNT == 217, "the instruction set has opcodes 0 to 216");
static_assert(INPUT == 0 && ADD == 106 && NOTEQUIVALENT == 132 && MASK == 190 && ENDPROCESS == 210 &&
              IF_NO == 215 && OPCODE_216 == 216);

// Operand classes (Types): how many records the stack must hold before the
// handler of an opcode runs.
enum OperandClass : uint16_t {
    CLASS_SELF_TESTED = 0,   // the handler tests the stack itself
    CLASS_PUSH = 2,          // pushes a new value
    CLASS_CONTROL = 3,       // no operand tested
    CLASS_MONADIC_SCALAR = 5,
    CLASS_MONADIC = 6,
    CLASS_CALL = 7,
    CLASS_DYADIC_SCALAR = 9, // two, with the empty-operand rule
    CLASS_DYADIC = 10,
    CLASS_LOOP = 11,
    CLASS_TRIADIC = 14,
    CLASS_MASK = 15,
    CLASS_MODIFIER = 17,
};

inline constexpr int OPCODE_NAME_MAX = 31;

extern const char* const Instructions[OPCODE_COUNT];
extern const uint16_t Types[OPCODE_COUNT];
extern const char Addressnames[OPCODE_COUNT][2];

// Number of operands the class requires on the stack (0: not tested).
constexpr int operands_required(uint16_t cls) {
    switch (cls) {
    case CLASS_MONADIC_SCALAR: case CLASS_MONADIC: case CLASS_CALL: return 1;
    case CLASS_DYADIC_SCALAR: case CLASS_DYADIC: case CLASS_LOOP: return 2;
    case CLASS_TRIADIC: case CLASS_MASK: return 3;
    default: return 0;
    }
}
