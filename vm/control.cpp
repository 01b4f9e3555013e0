// Stack, control and conditional instructions: CLEAR, DISCARD, RIGHT, SWAP,
// DUPLICATE, IF, CHECK, IF_YES and IF_NO, DIP, LOOP, JUMP, NOOP, SLEEP,
// TIME and ENDPROCESS.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "numeric.h"
#include "refblock.h"
#include "run.h"

namespace {

// Turns the value in *v into an empty vector of rank 1 and depth 1, giving
// back what it held.
void empty_in_place(Value* v) {
    Value old = *v;
    make_empty_vector(v, 0);
    v->depth = 1;
    freestruct(old);
}

// Waits; a bounded machine does not wait.  An interrupt ends the wait and
// abandons the sentence from here (the duration stays on the stack).
void wait_for(uint64_t seconds, uint64_t microseconds) {
    if (record_budget >= 0) return;
    timespec want{time_t(seconds), long(microseconds * 1000)};
    while (nanosleep(&want, &want) != 0 && errno == EINTR) poll_signals();
}

// The records of the running array before its end record.
int64_t code_records(Run& r) {
    if (r.code_records < 0) {
        int64_t n = 0;
        while (r.code[n].flags != 0) ++n;
        r.code_records = n;
    }
    return r.code_records;
}

}  // namespace

// Consumes every available record; leaves none.
HANDLER(clear_stack) {
    (void)instruction;
    while (r.sp >= r.base) freestruct(*r.sp--);
    return STEP_NEXT;
}

// Consumes the top record, when one is available; leaves the rest.
HANDLER(discard) {
    (void)instruction;
    if (holds_records(r, 1)) freestruct(*r.sp--);
    return STEP_NEXT;
}

// Consumes the record below the top, when two are available; leaves the
// top one in its place.
HANDLER(right) {
    (void)instruction;
    if (available(r) >= 2) {
        freestruct(r.sp[-1]);
        r.sp[-1] = r.sp[0];
        --r.sp;
    }
    return STEP_NEXT;
}

// Consumes nothing; leaves the two top records exchanged, when two are
// available.
HANDLER(swap) {
    (void)instruction;
    if (available(r) >= 2) std::swap(r.sp[0], r.sp[-1]);
    return STEP_NEXT;
}

// Consumes nothing; leaves a copy of the top record on top of it, when one
// is available.
HANDLER(duplicate) {
    (void)instruction;
    if (available(r) >= 1) push_copy(r, *r.sp);
    return STEP_NEXT;
}

// Consumes a value and the condition below it; leaves the value when the
// condition holds, else an empty vector in its place.
HANDLER(if_) {
    (void)instruction;
    std::swap(r.sp[0], r.sp[-1]);
    const Value& condition = *r.sp;
    if (!(condition.flags & (ISSCALAR | ISONEELEMENT))) fail(r, E_ARGUMENT_IF_SCALAR_ONE);
    if (condition.rank < 0 || !condition.data_pointer) fail(r, E_IF_AVAILABLE_GIVEN_DATA);
    const Cell& cell = condition.data_pointer[0];
    const uint32_t told = told_flags(condition);
    bool holds;
    if ((told & HASINTEGER) && cell.cell_type == CELL_INTEGER) {
        holds = cell.payload.integer > 0;
    } else if (cell.cell_type == CELL_REAL && !(told & HASINTEGER)) {
        holds = decide_at_random(clamp_condition(cell.payload.real));
    } else {
        fail(r, E_IF_AVAILABLE_GIVEN_DATA);
    }
    if (holds) {
        freestruct(*r.sp--);
        return STEP_NEXT;
    }
    freestruct(*r.sp--);
    empty_in_place(r.sp);
    return STEP_NEXT;
}

// Consumes the condition on top; leaves nothing.  Sets the run's CHECK
// state; a graded condition inside a FUNCTION body marks it ISPROBABLE.
HANDLER(check) {
    const Value& condition = *r.sp;
    int state = 0;
    if ((condition.flags & (ISSCALAR | ISONEELEMENT)) && condition.rank >= 0 && condition.data_pointer) {
        const Cell& cell = condition.data_pointer[0];
        double degree;
        switch (cell.cell_type) {
        case CELL_INTEGER:
            degree = cell.payload.integer > 0 ? 1 : 0;
            break;
        case CELL_REAL:
            degree = clamp_condition(cell.payload.real);
            break;
        case CELL_COMPLEX:
            degree = 1 - contradict_c(cell);
            break;
        case CELL_QUATERNION:
            degree = 1 - contradict_q(cell);
            break;
        case CELL_OCTONION:
            degree = 1 - contradict_o(cell);
            break;
        default:
            fail(r, E_CHECK_AVAILABLE_GIVEN_DATA);
        }
        if (degree > 0 && degree < 1 && instruction->code_pointer) {
            // The enclosing FUNCTION's results now depend on a draw.
            instruction->code_pointer[0].flags |= ISPROBABLE;
        }
        state = decide_at_random(degree) ? 1 : 0;
    }
    r.check_state = state;
    freestruct(*r.sp--);
    return STEP_NEXT;
}

// IF_YES and IF_NO.  Consumes and leaves what the conditioned instruction
// does when the CHECK state agrees; the FUNCTION form consumes the FUNCTION
// on top and calls it, or drops it.  The conditioned instruction is carried
// out from a copy of the record: the compiled record is never rewritten, so
// a call of the same FUNCTION inside it still sees the condition.
HANDLER(conditional) {
    uint16_t op = opcode_of(*instruction);
    if (r.check_state == -1) fail(r, op == IF_YES ? E_NO_CHECK_BEFORE_IF_YES : E_NO_CHECK_BEFORE_IF_NO);
    bool taken = (op == IF_YES) == (r.check_state == 1);
    uint16_t conditioned = operand_of(*instruction);
    if (conditioned == OPERAND_CALL_FUNCTION) {
        if (!taken) return discard(r, instruction);
        if (available(r) < 1) fail(r, E_NOT_ENOUGH_ARGUMENTS);
        if (r.sp->rank != KIND_FUNCTION) fail(r, E_FUNCTIONS_ASCII_VECTORS_EXECUTED);
        return call_function(r, instruction);
    }
    if (!taken) return STEP_NEXT;
    Value carried = *instruction;
    set_opcode(carried, conditioned);
    set_operand(carried, uint16_t(carried.elements & 0xFFFF));
    // Marks stacked three deep have lost what they condition: the record
    // would condition itself for ever.
    bool nested = conditioned == IF_YES || conditioned == IF_NO;
    if (nested && (operand_of(carried) == IF_YES || operand_of(carried) == IF_NO)) fail(r, E_IMPLEMENTATION_RESTRICTION);
    operators += 1;
    Step s = run_operator(r, &carried);
    if (s == STEP_NEXT) {
        epilogue(r, conditioned);
        s = STEP_TIMED;
    }
    r.current = instruction;
    return s;
}

// Consumes the FUNCTION on top and the value below it; leaves the
// function's results with that value on top of them.
HANDLER(dip) {
    // The value below the function is set aside; should the call fail, it
    // is lost (and given back).
    HeldRecord aside(r.sp[-1]);
    r.sp[-1] = r.sp[0];
    --r.sp;
    if (r.sp->rank != KIND_FUNCTION) fail(r, E_FUNCTIONS_ASCII_VECTORS_EXECUTED);
    call_function(r, instruction);
    push(r, aside.v);
    aside.held = false;
    r.op_start_ops = operations;
    return STEP_NEXT;
}

// Consumes the FUNCTION on top and the count below it; calls the function
// count times, each time with the counter on top of its other arguments,
// and leaves what the last call left.
HANDLER(loop) {
    (void)instruction;
    const Value f = r.sp[0];
    const Value count = r.sp[-1];
    if (f.rank != KIND_FUNCTION || !f.code_pointer) fail(r, E_LOOP_WORKS_FUNCTIONS);
    if (count.rank != 0 || !count.data_pointer || count.data_pointer->cell_type != CELL_INTEGER ||
        count.data_pointer->payload.integer <= 0)
        fail(r, E_LOOP_COUNT_POSITIVE_SCALAR);
    const int64_t n = count.data_pointer->payload.integer;
    // The function and the count are taken off the stack and held here; the
    // counter cell is the count's own block when nobody else holds it.
    HeldRecord function(f), counted(count);
    struct Counter {
        Cell* cell = nullptr;
        ~Counter() { release(cell); }
    } counter;
    if (sole_holder(count.data_pointer)) {
        counter.cell = count.data_pointer;
        counted.v.data_pointer = nullptr;
    }
    r.sp -= 2;
    Value* const S = r.sp;
    const int valence = valence_of(f);
    // Every call finds its arguments at the same place: the counter on top
    // of valence - 1 records below it (a NILADIC function none).
    Value* first = valence >= 1 ? S - valence + 2 : S + 1;
    RepeatedRun calls(r, f.code_pointer + 1, first, first);
    Value c = summation;
    c.flags |= HASINTEGER;
    // Every call finds the stack as the first did (S), so what the first
    // call's arguments are tested for holds for every call.
    if (valence < 0) fail(r, E_LOOP_WORK_NEADIC_FUNCTIONS);
    if (valence >= 1 && !holds_records(r, valence - 1)) fail(r, E_NOT_ENOUGH_ARGUMENTS);
    for (int64_t i = 1; i <= n; ++i) {
        if (valence >= 1) {
            // A counter that a call kept somewhere is not written again.
            if (!sole_holder(counter.cell)) {
                release(counter.cell);
                counter.cell = nullptr;
                counter.cell = new_cells(1);
            }
            counter.cell->cell_type = CELL_INTEGER;
            counter.cell->payload.integer = i;
            c.data_pointer = counter.cell;
            push(r, c);
            retain(counter.cell);
        }
        r.sp = calls.run(r.sp);
        if (r.sp != S) fail(r, valence >= 1 ? E_LOOPED_FUNCTION_LEAVE_STACK : E_LOOPED_NILADICS_LEAVE_ANYTHING);
    }
    r.op_start_ops = operations;
    operations += double(n);
    return STEP_NEXT;
}

// Consumes the target on top; goes on at record target - 1 of the running
// array, with the next record for #NIL, or ends the run (as FUNCTIONEND)
// for 0.
HANDLER(jump) {
    (void)instruction;
    const Value target = *r.sp;
    if (target.rank >= 0 && (target.flags & ISVECTOR) && (target.flags & ISEMPTY)) {
        freestruct(*r.sp--);
        return STEP_NEXT;
    }
    bool shaped = target.rank == 0 || (target.rank > 0 && target.shape_pointer && extent(target, 0) >= 1);
    if (!shaped || target.elements < 1 || !target.data_pointer || target.data_pointer->cell_type != CELL_INTEGER ||
        target.data_pointer->payload.integer < 0)
        fail(r, E_ARGUMENT_JUMP_GOTO_NIL);
    const int64_t n = target.data_pointer->payload.integer;
    // The end record, at the array's record count plus 1, is the last place
    // a jump can reach.
    if (n > code_records(r) + 1) fail(r, E_ARGUMENT_JUMP_GOTO_NIL);
    freestruct(*r.sp--);
    if (n == 0) return end_call(r);
    r.pc = r.code + (n - 2);
    return STEP_NEXT;
}

// Consumes nothing.  A label's mark is neither counted nor timed.
HANDLER(noop) {
    (void)r;
    return instruction->text_pointer ? STEP_UNTIMED : STEP_NEXT;
}

// Consumes the duration on top (seconds); leaves nothing.  A value without
// a scalar or numeric mark stays and nothing happens.
HANDLER(sleep_) {
    (void)instruction;
    const Value v = *r.sp;
    if (!(v.flags & (ISSCALAR | ISONEELEMENT | HASINTEGER | HASREAL))) return STEP_NEXT;
    uint64_t seconds = 0, microseconds = 0;
    if (v.rank >= 0 && v.data_pointer && v.elements >= 1) {
        const Cell& c = v.data_pointer[0];
        bool real = true;
        double x = 0;
        int64_t count = 0;
        switch (c.cell_type) {
        case CELL_REAL: x = c.payload.real; break;
        case CELL_COMPLEX:
        case CELL_QUATERNION: x = c.payload.parts[0]; break;
        case CELL_OCTONION: x = c.payload.octonion ? c.payload.octonion[0] : 0; break;
        case CELL_INTEGER: real = false; count = c.payload.integer; break;
        default: real = false; break;  // a character or a nested item is no duration
        }
        if (real) {
            if (std::signbit(x)) fail(r, E_TIME_REVERSED);
            if (!std::isnan(x)) {
                seconds = x >= double(UINT32_MAX) ? UINT32_MAX : uint64_t(uint32_t(x));
                double fraction = (x - double(seconds)) * 1e6;
                microseconds = fraction >= 999999 ? 999999 : uint64_t(fraction);
            }
        } else {
            if (count < 0) fail(r, E_TIME_REVERSED);
            seconds = uint64_t(count) & 0xFFFFFFFFu;
        }
    }
    wait_for(seconds, microseconds);
    freestruct(*r.sp--);
    return STEP_NEXT;
}

// Consumes nothing; leaves the current time as a Julian date (a real).
HANDLER(time_) {
    (void)instruction;
    if (r.sp > stacktop) fail(r, E_STACK_FULL);
    Cell* c = new_cells(1);
    tval = read_clock();
    c->cell_type = CELL_REAL;
    c->payload.real = tval / 86400 + 2440587.5;
    Value t = summation;
    t.flags |= HASREAL;
    t.data_pointer = c;
    push(r, t);
    return STEP_NEXT;
}

// Consumes nothing.  Ends the run; at level 0 it tells the coprocessors to
// end and ends the program.
HANDLER(endprocess_) {
    if (r.level > 0) return STEP_END_RUN;
    if (processors > 1) end_coprocessors(instruction, r.sp);
    exception(MESSAGE_GOODBYE, &r.sp, instruction);  // unwinds to the level-0 run
    return STEP_END_RUN;
}
