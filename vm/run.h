// The state of one run of the machine and the services its instruction
// handlers use: the guarded push, the error exit, the timing epilogue and
// nested runs.
#pragma once

#include <cstdint>

#include "errors.h"
#include "interpreter.h"
#include "machine.h"
#include "opcodes.h"
#include "refblock.h"
#include "value.h"

// A compile area of a run, made on the heap when first needed.
struct CompileArea {
    Value* records = nullptr;
    Value* get();
    ~CompileArea();
};

struct Run {
    Value* code;            // first record of the array
    SymbolTable* vars;
    Value* fp;              // first local (or first argument)
    Value* base;            // lowest record an instruction may consume
    Value* sp;              // top record
    SystemQuads* quads;
    int32_t level;
    int32_t pass;

    Value* pc;              // record being carried out
    int check_state;        // -1 unset, 0 no, 1 yes
    double run_start;       // clock at the start of the run
    double op_start_time;   // clock at the start of the current operator
    double op_start_ops;    // operations at the start of the current operator
    const Value* current;   // the operator record being carried out

    // Compile areas for nested compilations: INPUT; executed text, READ
    // and LOAD; ASSEMBLE.
    CompileArea input_area, text_area, assemble_area;
};

// What a handler asks the machine to do next.
enum Step {
    STEP_NEXT,      // timing epilogue under the instruction's opcode, next record
    STEP_TIMED,     // the handler did its own epilogue; next record
    STEP_UNTIMED,   // neither counted nor timed (a label's NOOP)
    STEP_END_RUN,   // the run ends (FUNCTIONEND, RETURN, JUMP 0, ENDPROCESS)
};

// Number of records available to the running code.
inline int64_t available(const Run& r) { return r.sp - r.base + 1; }

// Reports code with the run's stack and the current record and takes the
// error exit: the current run ends.
[[noreturn]] void fail(Run& r, int code);
// The error exit without a report (for the records that print their own line).
[[noreturn]] void abandon_run();

// Guarded push of a copy of v (the caller takes the references it needs).
inline void push(Run& r, const Value& v) {
    if (r.sp > stacktop) fail(r, E_STACK_FULL);
    *++r.sp = v;
}
// Guarded push of a copy that takes the references of a push.
void push_copy(Run& r, const Value& v);

// Timing epilogue of the current operator, charged to opcode.
void epilogue(Run& r, uint16_t opcode);

// After a nested run: charge its time to the nested run alone.
void after_nested_run(Run& r);

// Carries out one OPERATOR record (the run's record, or a conditioned copy).
Step run_operator(Run& r, const Value* instruction);

// Replaces the record at v by an empty vector (rank 1, one extent 0) with
// the given flags; the shape block is new.
void make_empty_vector(Value* v, uint32_t extra_flags);

// The handlers that other files provide.  Each takes the run and the
// instruction record; what each consumes and leaves is said where it is
// defined.
#define HANDLER(name) Step name(Run& r, const Value* instruction)
HANDLER(call_function);        // the FUNCTION on top, as EXECUTE calls it
