// Carrying out an OPERATOR record: the operand test of its class, the
// empty-operand rule of the dyadic scalar functions, and the dispatch to
// the opcode's handler.
#include <cstdio>

#include "errors.h"
#include "interpreter.h"
#include "reshape.h"
#include "run.h"
#include "scalar.h"
#include "structure.h"

namespace {

// Opcodes the machine refuses with 993.
bool refused(uint16_t op) {
    return (op >= SIN && op <= LOG) || (op >= FIND && op <= MATRIXDIVIDE) ||
           (op >= FORMATSPECIFIED && op <= SCANLASTAXIS) || op == REDUCEAXIS ||
           (op >= REDUCENWISE && op <= REDUCENWISELASTAXIS) || op == COMPRESSAXIS ||
           (op >= REPLICATEAXIS && op <= TRANSPOSEGENERAL) || op == INTRODUCE || op == EXTRODUCE || op == GOTO ||
           op == PARALLEL || (op >= WRAP && op <= EXACT) || op >= OPCODE_216;
}

// Opcodes that leave their operands untouched and are timed.
bool inert(uint16_t op) {
    return op == RAVELAXIS || op == TABLE || op == ENCLOSEAXIS || op == DISCLOSEAXIS ||
           (op >= GRADEUP && op <= FORMAT) || (op >= DISASSEMBLE && op <= TRANSPOSE) ||
           (op >= CATENATEAXIS && op <= GRADEDOWNCOLLATING);
}

}  // namespace

Step run_operator(Run& r, const Value* instruction) {
    r.current = instruction;
    r.op_start_ops = operations;
    r.op_start_time = tval;
    uint16_t op = opcode_of(*instruction);
    if (op >= OPCODE_COUNT) fail(r, E_NOT_IMPLEMENTED);
    if (available(r) < operands_required(Types[op])) fail(r, E_NOT_ENOUGH_ARGUMENTS);
    if (Types[op] == CLASS_DYADIC_SCALAR) {
        if (r.sp->flags & ISEMPTY) {
            --r.sp;  // the left operand is the result
            return STEP_NEXT;
        }
        if (r.sp[-1].flags & ISEMPTY) {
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
