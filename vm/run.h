// The state of one run of the machine and the services its instruction
// handlers use: the guarded push, the error exit, the timing epilogue and
// nested runs.
#pragma once

#include <cstdint>

#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "machine.h"
#include "opcodes.h"
#include "refblock.h"
#include "stackroom.h"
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
    uint64_t frame;         // the frame of fp: its runs share it

    Value* pc;              // record being carried out
    int check_state;        // -1 unset, 0 no, 1 yes
    double run_start;       // clock at the start of the run
    double op_start_time;   // clock at the start of the current operator
    double op_start_ops;    // operations at the start of the current operator
    const Value* current;   // the operator record being carried out

    // Records of the array before its end record, counted by the first
    // JUMP of the run (-1 until then).
    int64_t code_records;

    // Compile areas for nested compilations: INPUT; executed text, READ
    // and LOAD; ASSEMBLE.
    CompileArea input_area, text_area, assemble_area;
};

// Whether the last run of the machine that returned ended through its
// error exit (the starter of a nested run reads it right after the run).
extern bool last_run_failed;

// What a handler asks the machine to do next.
enum Step {
    STEP_NEXT,      // timing epilogue under the instruction's opcode, next record
    STEP_TIMED,     // the handler did its own epilogue; next record
    STEP_UNTIMED,   // neither counted nor timed (a label's NOOP)
    STEP_END_RUN,   // the run ends (FUNCTIONEND, RETURN, JUMP 0, ENDPROCESS)
};

// Number of records available to the running code.
inline int64_t available(const Run& r) { return r.sp - r.base + 1; }
// Whether at least n records are available (compared as places, without
// the division of a record count).
inline bool holds_records(const Run& r, int n) { return r.base + n <= r.sp + 1; }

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

// Whether a run one level above r fits: within RUN_DEPTH_LIMIT levels, and
// with room on the C stack (see STACK_MARGIN_BYTES) for the level.
inline bool nested_run_fits(const Run& r) {
    return r.level < RUN_DEPTH_LIMIT && stack_room_left(STACK_RUN_LEVEL_BYTES);
}

// Starts a nested run of code at the next level with the given frame and
// returns its top; its time is charged to it alone (after_nested_run).
// Where it does not fit (nested_run_fits) it reports "806 - stack full."
// instead and the current run takes its error exit.
Value* nested_run(Run& r, Value* code, Value* fp, Value* base, Value* sp);
// Nested runs of one code array at the next level on one frame, one after
// another (LOOP's calls): the machine is set up once, and each run() is a
// run of its own as nested_run's (a new frame number, the check state
// unset, the same level check and clock), on the stack from sp up.
class RepeatedRun {
public:
    RepeatedRun(Run& caller, Value* code, Value* fp, Value* base);
    // One run of the code; returns its top.
    Value* run(Value* sp);

private:
    Run& caller;
    Run inner;
    // The caller's levels below which a run fits: RUN_DEPTH_LIMIT where the
    // C stack has a run's room from the loop's frame (the same for every
    // run, all started from there), else none.
    int32_t fits_below;
};
// A nested run of code on the run's own frame and stack (executed text, a
// file's sentences): the addresses of the frame's slots stay good in it.
Value* nested_run_on_frame(Run& r, Value* code);
// A run of a FUNCTION's body for EACH or MASK, two levels above r: the
// level between is the operation's, with a frame of its own.  Its time is
// charged to it alone.  The caller has made sure that the level fits
// (operation_runs_fit).
Value* operation_run(Run& r, Value* code, Value* fp, Value* base, Value* sp);
// Whether runs two levels above r stay within RUN_DEPTH_LIMIT, with room on
// the C stack for them.
inline bool operation_runs_fit(const Run& r) {
    return r.level <= RUN_DEPTH_LIMIT - 2 && stack_room_left(2 * STACK_RUN_LEVEL_BYTES);
}

// Ends a call (FUNCTIONEND, RETURN, JUMP 0): the results move down over the
// local slots and arguments, so that the first lands at fp.
Step end_call(Run& r);

// Carries out one OPERATOR record (the run's record, or a conditioned copy).
Step run_operator(Run& r, const Value* instruction);

// A record a handler has taken off the stack and holds in a local: given
// back however the handler ends, unless it is let go (its references passed
// on elsewhere).
struct HeldRecord {
    Value v;
    bool held = true;
    explicit HeldRecord(const Value& record) : v(record) {}
    ~HeldRecord() {
        if (held) freestruct(v);
    }
    HeldRecord(const HeldRecord&) = delete;
    HeldRecord& operator=(const HeldRecord&) = delete;
};

// A sentence compiled into a compile area: its records give back what they
// hold however its run ends, and what its compilation did is taken back
// when none of them ran.
struct CompiledSentence {
    Value* area;
    ~CompiledSentence() { discard_compiled(area); }
};

// The address of a local slot of the run's frame (r.fp + n).
Value local_address(const Run& r, Value* slot);
// The slot a local ADDRESS names, while the frame it was taken in lasts and
// the slot lies below the top record; null otherwise (a stale address).
Value* local_target(const Run& r, const Value& address);

// Replaces the record at v by an empty vector (rank 1, one extent 0) with
// the given flags; the shape block is new.
void make_empty_vector(Value* v, uint32_t extra_flags);

// The handlers that other files provide.  Each takes the run and the
// instruction record; what each consumes and leaves is said where it is
// defined.
#define HANDLER(name) Step name(Run& r, const Value* instruction)
HANDLER(call_function);        // the FUNCTION on top, as EXECUTE calls it

// Stack, control and conditional instructions (control.cpp).
HANDLER(clear_stack);
HANDLER(discard);
HANDLER(right);
HANDLER(swap);
HANDLER(duplicate);
HANDLER(if_);
HANDLER(check);
HANDLER(conditional);
HANDLER(dip);
HANDLER(loop);
HANDLER(jump);
HANDLER(noop);
HANDLER(sleep_);
HANDLER(time_);
HANDLER(endprocess_);

// Calls, variables and memoised results (calls.cpp).
HANDLER(execute);
HANDLER(result);
HANDLER(operator_);
HANDLER(at_);
HANDLER(get);
HANDLER(do_);
HANDLER(assign);
HANDLER(forget_);
HANDLER(wipe_);
HANDLER(variables);
HANDLER(function_end);
