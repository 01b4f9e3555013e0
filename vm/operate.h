// Carrying out an OPERATOR record: the operand test of its class, the
// empty-operand rule of the dyadic scalar functions, and the dispatch to
// the opcode's handler.  Inlined into the machine's record loop; every
// other caller calls run_operator.
#pragma once

#include <cstdio>
#include <utility>

#include "capsulate.h"
#include "errors.h"
#include "interpreter.h"
#include "interval.h"
#include "reduce.h"
#include "reshape.h"
#include "run.h"
#include "scalar.h"
#include "structure.h"

namespace dispatch_tables {

// Opcodes the machine refuses with 993.
inline bool refused(uint16_t op) {
    return (op >= SIN && op <= LOG) || (op >= FIND && op <= MATRIXDIVIDE) ||
           (op >= FORMATSPECIFIED && op <= SCANLASTAXIS) || op == REDUCEAXIS ||
           (op >= REDUCENWISE && op <= REDUCENWISELASTAXIS) || op == COMPRESSAXIS ||
           (op >= REPLICATEAXIS && op <= TRANSPOSEGENERAL) || op == INTRODUCE || op == EXTRODUCE || op == GOTO ||
           op == PARALLEL || (op >= WRAP && op <= EXACT) || op >= OPCODE_216;
}

// Opcodes that leave their operands untouched and are timed.
inline bool inert(uint16_t op) {
    return op == RAVELAXIS || op == TABLE || op == ENCLOSEAXIS || op == DISCLOSEAXIS ||
           (op >= GRADEUP && op <= FORMAT) || (op >= DISASSEMBLE && op <= TRANSPOSE) ||
           (op >= CATENATEAXIS && op <= GRADEDOWNCOLLATING);
}

// What the machine tests before an opcode's handler runs, made from the
// instruction set's operand classes: the records the stack must hold, and
// whether the empty-operand rule of the dyadic scalar functions applies.
struct OperandTest {
    uint8_t required;
    bool dyadic_scalar;
};
inline constexpr OperandTest OperandTests[OPCODE_COUNT] = {
#define OPCODE(id, text, cls, k0, k1) {uint8_t(operands_required(cls)), (cls) == CLASS_DYADIC_SCALAR},
#include "opcodes.def"
#undef OPCODE
};

}  // namespace dispatch_tables

// Carries out one OPERATOR record (the run's record, or a conditioned copy):
// run_operator, inlined into the machine's record loop.
[[gnu::always_inline]] inline Step operate(Run& r, const Value* instruction) {
    using namespace dispatch_tables;
    r.current = instruction;
    r.op_start_ops = operations;
    r.op_start_time = tval;
    uint16_t op = opcode_of(*instruction);
    if (op >= OPCODE_COUNT) fail(r, E_NOT_IMPLEMENTED);
    const OperandTest& test = OperandTests[op];
    if (!holds_records(r, test.required)) fail(r, E_NOT_ENOUGH_ARGUMENTS);
    if (test.dyadic_scalar) {
        if (r.sp->flags & ISEMPTY) {
            freestruct(*r.sp--);  // the left operand is the result
            return STEP_NEXT;
        }
        if (r.sp[-1].flags & ISEMPTY) {
            freestruct(r.sp[-1]);
            r.sp[-1] = r.sp[0];  // the right operand is the result
            --r.sp;
            return STEP_NEXT;
        }
    }
    switch (op) {
    // Input, files and output.
    case INPUT: return input(r, instruction);
    case QUOTEDIN: return quotedin(r, instruction);
    case OUTPUT: return output(r, instruction);
    case PRINT: return print(r, instruction);
    case READ: return readfile(r, instruction);
    case TEXTREAD: return textread(r, instruction);
    case SAVE: return save(r, instruction);
    case LOAD: return load(r, instruction);
    case DUMPSTACK: return dumpstackfile(r, instruction);
    case REMEMBER: return rememberfile(r, instruction);
    case ASSEMBLE: return assemble(r, instruction);
    case WRITE:
    case APPEND:
    case TEXTWRITE:
    case TEXTAPPEND: return writefile(r, instruction);
    // Structural instructions of one operand.
    case RAVEL: return ravel(r, instruction);
    case ENCLOSE: return enclose(r, instruction);
    case DISCLOSE: return disclose(r, instruction);
    case FIRST: return first(r, instruction);
    case REST: return rest(r, instruction);
    case ENLIST: return enlist(r, instruction);
    case SHAPE: return shape(r, instruction);
    case RANK: return rank(r, instruction);
    case DEPTH: return depth(r, instruction);
    // Structural instructions of two operands.
    case CATENATE: return catenate(r, instruction);
    case DEAL: return deal(r, instruction);
    case MATCH: return matchvalues(r, instruction);
    case COMPRESS: return compress(r, instruction);
    case COMPRESSLASTAXIS: return compresslastaxis(r, instruction);
    case REPLICATE: return replicate(r, instruction);
    case MASK: return mask_(r, instruction);
    case EACH: return each(r, instruction);
    // Stack, control, calls and variables.
    case CLEAR: return clear_stack(r, instruction);
    case DISCARD: return discard(r, instruction);
    case RIGHT: return right(r, instruction);
    case SWAP: return swap(r, instruction);
    case DUPLICATE: return duplicate(r, instruction);
    case IF: return if_(r, instruction);
    case CHECK: return check(r, instruction);
    case IF_YES:
    case IF_NO: return conditional(r, instruction);
    case DIP: return dip(r, instruction);
    case LOOP: return loop(r, instruction);
    case JUMP: return jump(r, instruction);
    case NOOP: return noop(r, instruction);
    case SLEEP: return sleep_(r, instruction);
    case TIME: return time_(r, instruction);
    case ENDPROCESS: return endprocess_(r, instruction);
    case EXECUTE: return execute(r, instruction);
    case RESULT:
    case REEVALUATE: return result(r, instruction);
    case OPERATOR: return operator_(r, instruction);
    case AT: return at_(r, instruction);
    case GET: return get(r, instruction);
    case DO: return do_(r, instruction);
    case ASSIGN:
    case SET: return assign(r, instruction);
    case FORGET: return forget_(r, instruction);
    case WIPE: return wipe_(r, instruction);
    case VARIABLES:
    case FUNCTIONS: return variables(r, instruction);
    case RETURN:
    case FUNCTIONEND: return function_end(r, instruction);
    // Monadic scalar functions rewrite the top record in place.
#define MONADIC_ARM(opcode, function)                 \
    case opcode:                                      \
        function(r.sp, instruction, r.quads);         \
        return STEP_NEXT;
        MONADIC_ARM(CONJUGATE, conjugate)
        MONADIC_ARM(NEGATIVE, negative)
        MONADIC_ARM(SIGNUM, signum)
        MONADIC_ARM(DIRECTION, direction)
        MONADIC_ARM(RECIPROCAL, reciprocal)
        MONADIC_ARM(MAGNITUDE, magnitude)
        MONADIC_ARM(EXPONENTIAL, exponential)
        MONADIC_ARM(NATURALLOG, naturallog)
        MONADIC_ARM(PITIMES, pitimes)
        MONADIC_ARM(FACTORIAL, factorial)
        MONADIC_ARM(NOT, not_)
        MONADIC_ARM(BOOLEAN, boolean)
        MONADIC_ARM(LOGICAL, logical)
        MONADIC_ARM(ISBOOLEAN, isboolean)
        MONADIC_ARM(ISLOGICAL, islogical)
        MONADIC_ARM(CONTRADICTION, contradiction)
#undef MONADIC_ARM
    case FLOOR:
    case CEILING:
        // Integers that are all integers are their own floor and ceiling.
        if ((r.sp->flags & (HASINTEGER | COMPLEXED)) == HASINTEGER) return STEP_NEXT;
        if (op == FLOOR) flooring(r.sp, instruction, r.quads);
        else ceiling(r.sp, instruction, r.quads);
        return STEP_NEXT;
    case PROBABLY:
    case ROLL:
        // The result depends on a draw.
        r.sp->flags |= ISPROBABLE;
        if (op == PROBABLY) probably(r.sp, instruction, r.quads);
        else roll(r.sp, instruction, r.quads);
        return STEP_NEXT;

    // Dyadic scalar functions consume the two top records and leave the
    // result in the lower one's slot, one record lower.
#define DYADIC_ARM(opcode, function)                  \
    case opcode:                                      \
        function(&r.sp, instruction, r.quads);        \
        return STEP_NEXT;
        DYADIC_ARM(ADD, add)
        DYADIC_ARM(SUBTRACT, subtract)
        DYADIC_ARM(MULTIPLY, multiply)
        DYADIC_ARM(DIVIDE, divide)
        DYADIC_ARM(RESIDUE, residue)
        DYADIC_ARM(MINIMUM, minimum)
        DYADIC_ARM(MAXIMUM, maximum)
        DYADIC_ARM(POWER, power)
        DYADIC_ARM(LOGARITHM, logarithm)
        DYADIC_ARM(BINOMIAL, binomial)
        DYADIC_ARM(AND, and_)
        DYADIC_ARM(OR, or_)
        DYADIC_ARM(NAND, nand)
        DYADIC_ARM(NOR, nor)
        DYADIC_ARM(STRONGAND, strongand)
        DYADIC_ARM(STRONGOR, strongor)
        DYADIC_ARM(STRONGNAND, strongnand)
        DYADIC_ARM(STRONGNOR, strongnor)
        DYADIC_ARM(IDENTICAL, identical)
        DYADIC_ARM(NOTIDENTICAL, notidentical)
        DYADIC_ARM(LESS, less)
        DYADIC_ARM(NOTGREATER, notgreater)
        DYADIC_ARM(EQUIVALENT, equivalent)
        DYADIC_ARM(NOTLESS, notless)
        DYADIC_ARM(GREATER, greater)
        DYADIC_ARM(NOTEQUIVALENT, notequivalent)
#undef DYADIC_ARM
    case CIRCULAR:
        // The function selector, pushed last, becomes circular's left operand.
        std::swap(r.sp[0], r.sp[-1]);
        circular(&r.sp, instruction, r.quads);
        return STEP_NEXT;

    // Structural operations that rewrite the top record in place.
    case INTERVAL: interval(&r.sp, instruction, r.quads); return STEP_NEXT;
    case ENASCII: enascii(&r.sp, instruction, r.quads); return STEP_NEXT;
    case ENCAPSULATE: encapsulate(&r.sp, instruction, r.quads); return STEP_NEXT;
    case DEASCII: deascii(&r.sp, instruction, r.quads); return STEP_NEXT;
    case DECAPSULATE: decapsulate(&r.sp, instruction, r.quads); return STEP_NEXT;
    case REDUCE: reduce(&r.sp, instruction, r.quads); return STEP_NEXT;
    case REDUCELASTAXIS: reducelastaxis(&r.sp, instruction, r.quads); return STEP_NEXT;

    case POSITION:
        fail(r, E_IMPLEMENTATION_RESTRICTION);
    case RESHAPE:
        // Consumes the shape on top; leaves the data below it reshaped.
        // reshape has reported its own refusal.
        if (reshape(&r.sp[-1], r.sp, instruction) != 0) abandon_run();
        --r.sp;
        operations += r.sp->elements;
        return STEP_NEXT;
    case POLAR:
    case CARTESIAN:
        // Reported, and the operand stays as it was.
        exception(E_NOT_IMPLEMENTED, &r.sp, instruction);
        return STEP_NEXT;
    default:
        if (inert(op)) return STEP_NEXT;
        if (refused(op)) fail(r, E_NOT_IMPLEMENTED);
        // Instructions whose subsystem is not built yet.
        fail(r, E_NOT_IMPLEMENTED);
    }
}
