// The virtual machine: steps through an instruction array, pushes constants
// and variables, carries out OPERATOR records and ends at the end record.
#include "machine.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "operate.h"
#include "printer.h"
#include "refblock.h"
#include "run.h"
#include "scalar.h"

// ---------------------------------------------------------------------------
// Clock and timing globals.

double tval = 0;
double prevtime = 0;
double duration = 0;
TimingEntry InstructionTiming[OPCODE_COUNT];
double operators = 0;
double operations = 0;
bool last_run_failed = false;
int64_t record_budget = -1;

namespace {

// The frames of the runs in progress, by level: a nested run on its
// caller's frame (executed text, a file read) shares its frame number, any
// other run gets a new one, so the numbers never fall with the level.
uint64_t frame_numbers = 0;
uint64_t active_frames[RUN_DEPTH_LIMIT + 2];
Value* active_fps[RUN_DEPTH_LIMIT + 2];
int32_t running_level = -1;

// Set by a handler that runs text or a file on its own frame: the next run
// shares that frame's number.
bool run_shares_frame = false;

// The top record of the innermost run that an unwinding left; the level-0
// run takes it as the stack's top.
Value* unwound_top = nullptr;

// Enters a run's level for its time, and notes where an unwinding through
// a nested run leaves the stack.
struct RunLevel {
    Run& r;
    int32_t saved;
    bool returned = false;  // set on every return of the run: otherwise an unwinding leaves it
    explicit RunLevel(Run& run) : r(run), saved(running_level) {
        int32_t level = r.level;
        bool shared = level > 0 && run_shares_frame && active_fps[level - 1] == r.fp;
        run_shares_frame = false;
        enter(shared ? active_frames[level - 1] : ++frame_numbers);
    }
    // A run on a frame of its own (a pass of a repeated run: nothing asked
    // it to share its caller's).
    struct OwnFrame {};
    RunLevel(Run& run, OwnFrame) : r(run), saved(running_level) { enter(++frame_numbers); }
    void enter(uint64_t frame) {
        r.frame = frame;
        active_frames[r.level] = frame;
        active_fps[r.level] = r.fp;
        running_level = r.level;
    }
    ~RunLevel() {
        if (r.level > 0 && !returned && !unwound_top) unwound_top = r.sp;
        running_level = saved;
    }
    Value* leave(Value* top) {
        returned = true;
        return top;
    }
};

}  // namespace

Value local_address(const Run& r, Value* slot) {
    Value a{};
    a.rank = KIND_ADDRESS;
    a.flags = ISLOCAL | ISADDRESS;
    a.elements = 1;
    a.value_pointer = slot;
    a.first_index = int32_t(uint32_t(r.frame));
    a.last_index = int32_t(uint32_t(r.frame >> 32));
    return a;
}

bool sentence_running() { return running_level >= 0; }

bool local_address_live(const Value& address) {
    uint64_t frame = uint64_t(uint32_t(address.first_index)) | (uint64_t(uint32_t(address.last_index)) << 32);
    // The frame numbers of the runs in progress rise with the level.
    int32_t low = 0, high = running_level;
    while (low <= high) {
        int32_t mid = (low + high) / 2;
        if (active_frames[mid] == frame) return true;
        if (active_frames[mid] < frame) low = mid + 1;
        else high = mid - 1;
    }
    return false;
}

Value* local_target(const Run& r, const Value& address) {
    Value* slot = address.value_pointer;
    if (!slot || slot < &stack[1] || slot >= r.sp) return nullptr;
    return local_address_live(address) ? slot : nullptr;
}

// The wall clock of the system: seconds since the epoch.
static double system_clock() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

ClockHook clock_hook;

#if defined(__x86_64__)
namespace {

// Every record the machine carries out reads the clock, so the reading must
// cost little beside a record.  The processor's time-stamp counter is read
// instead of the system clock and scaled by a rate measured against it; the
// clock is re-anchored to the system clock every RESYNC_TICKS ticks (well
// under a millisecond) and does not step back when it is re-anchored.
struct FastClock {
    uint64_t anchor_ticks = 0;
    double anchor_seconds = 0;
    uint64_t first_ticks = 0;     // the start of the rate's baseline
    double first_seconds = 0;
    double seconds_per_tick = 0;
    double last = 0;              // the latest reading handed out
};
FastClock fast_clock;
constexpr uint64_t RESYNC_TICKS = uint64_t(1) << 20;
constexpr double CALIBRATION_SECONDS = 50e-6;
constexpr double MAX_HOLD_SECONDS = 1e-3;
// A reading of the system clock and the counter together is taken again
// when the counter moved more than PAIR_TICKS across it (the thread was
// held up between the two), up to PAIR_TRIES times, the tightest kept.
constexpr uint64_t PAIR_TICKS = uint64_t(1) << 14;
constexpr int PAIR_TRIES = 8;

// The system clock and the counter at one moment: the counter is read on
// both sides of the clock and the pair taken at their middle.  A pair whose
// thread was held up between its readings (preempted, or moved to another
// processor) would anchor the counter to a moment it did not tell, and the
// clock would jump ahead and then back by as long as the hold-up.
struct ClockPair {
    uint64_t ticks;
    double seconds;
};

ClockPair read_pair() {
    ClockPair best{0, 0};
    uint64_t best_span = ~uint64_t(0);
    for (int i = 0; i < PAIR_TRIES && best_span > PAIR_TICKS; ++i) {
        uint64_t before = __rdtsc();
        if (clock_hook.held_pairs > 0) [[unlikely]] {
            --clock_hook.held_pairs;
            timespec hold{0, clock_hook.hold_nanoseconds};
            nanosleep(&hold, nullptr);
        }
        double seconds = system_clock();
        uint64_t after = __rdtsc();
        if (after < before) continue;  // moved to a processor whose counter is behind
        if (after - before < best_span) {
            best_span = after - before;
            best = {before + best_span / 2, seconds};
        }
    }
    if (best_span == ~uint64_t(0)) best = {__rdtsc(), system_clock()};
    return best;
}

// Starts the rate's baseline at the system clock's present reading.
void calibrate() {
    FastClock& c = fast_clock;
    ClockPair start = read_pair(), now;
    do now = read_pair();
    while (now.seconds - start.seconds < CALIBRATION_SECONDS);
    c.first_ticks = start.ticks;
    c.first_seconds = start.seconds;
    c.seconds_per_tick =
        now.ticks > start.ticks ? (now.seconds - start.seconds) / double(now.ticks - start.ticks) : 0;
    c.anchor_ticks = now.ticks;
    c.anchor_seconds = now.seconds;
}

void resync() {
    FastClock& c = fast_clock;
    ClockPair now = read_pair();
    if (c.seconds_per_tick <= 0 || now.ticks < c.anchor_ticks) {
        calibrate();
        return;
    }
    // The rate over the whole baseline; a clock that was set meanwhile
    // (a rate far from the last one) is measured afresh.
    double rate = (now.seconds - c.first_seconds) / double(now.ticks - c.first_ticks);
    if (!(rate > 0.5 * c.seconds_per_tick && rate < 2 * c.seconds_per_tick)) {
        calibrate();
        return;
    }
    c.seconds_per_tick = rate;
    c.anchor_ticks = now.ticks;
    c.anchor_seconds = now.seconds;
}

}  // namespace

void restart_clock() { fast_clock = FastClock{}; }

double read_clock() {
    FastClock& c = fast_clock;
    uint64_t ticks = __rdtsc();
    if (ticks - c.anchor_ticks >= RESYNC_TICKS) [[unlikely]] {
        resync();
        if (ticks < c.anchor_ticks) ticks = c.anchor_ticks;  // anchored just now
    }
    double t = c.anchor_seconds + double(ticks - c.anchor_ticks) * c.seconds_per_tick;
    // Re-anchoring may step back by a hair: hold the last reading then.  A
    // system clock that was set back goes back with it.
    if (t < c.last && t > c.last - MAX_HOLD_SECONDS) t = c.last;
    c.last = t;
    return t;
}
#else
double read_clock() { return system_clock(); }
void restart_clock() {}
#endif

// ---------------------------------------------------------------------------
// Compile areas of a run.

Value* CompileArea::get() {
    if (!records) records = new_records(COMPILE_AREA_RECORDS);
    return records;
}

CompileArea::~CompileArea() {
    if (records) block_free(records);
}

// ---------------------------------------------------------------------------
// Services.

void fail(Run& r, int code) {
    exception(code, &r.sp, r.current ? r.current : r.pc);
    throw RunAbort{};
}

void abandon_run() { throw RunAbort{}; }

void push_copy(Run& r, const Value& v) {
    push(r, v);
    reference_copy(r.sp);
}

namespace {

// The time of the operator that ends now, under its opcode's entry (only
// while the times of single operations are shown).
[[gnu::noinline, gnu::cold]] void time_operator(const Run& r, TimingEntry& e) {
    tval = read_clock();
    double dt = tval - r.op_start_time;
    e.time_sum += dt;
    e.time_square_sum += dt * dt;
}

// The operation counts are kept always, an operator that did no operation
// counting as one (operations only grows, by whole counts); the clock is
// read only when the times of single operations are shown.
inline void count_operator(const Run& r, uint16_t opcode) {
    double ops = operations - r.op_start_ops;
    TimingEntry& e = InstructionTiming[opcode];
    e.operation_count += ops > 1 ? ops : 1;
    if (operator_times_shown()) [[unlikely]] time_operator(r, e);
}

}  // namespace

void epilogue(Run& r, uint16_t opcode) { count_operator(r, opcode); }

void after_nested_run(Run& r) {
    if (operator_times_shown()) r.op_start_time += duration;
    r.op_start_ops = operations;
}

Value* nested_run_on_frame(Run& r, Value* code) {
    if (!nested_run_fits(r)) fail(r, E_STACK_FULL);
    run_shares_frame = true;
    return nested_run(r, code, r.fp, r.base, r.sp);
}

Value* nested_run(Run& r, Value* code, Value* fp, Value* base, Value* sp_in) {
    if (!nested_run_fits(r)) fail(r, E_STACK_FULL);
    Value* top = machine(code, r.vars, fp, base, sp_in, r.quads, r.level + 1, r.pass);
    after_nested_run(r);
    return top;
}

Value* operation_run(Run& r, Value* code, Value* fp, Value* base, Value* sp_in) {
    // The level between r's and the body's gets a frame number of its own,
    // so that the numbers of the runs in progress keep rising with the
    // level and an address taken in an earlier run at that level stays
    // stale.
    active_frames[r.level + 1] = ++frame_numbers;
    active_fps[r.level + 1] = nullptr;
    Value* top = machine(code, r.vars, fp, base, sp_in, r.quads, r.level + 2, r.pass);
    after_nested_run(r);
    return top;
}

Step end_call(Run& r) {
    // The local slots go through the release hook; the results, base up to
    // sp, move down so that the first lands at fp.
    for (Value* slot = r.fp; slot < r.base; ++slot) freestruct(*slot);
    if (r.fp == r.base) {
        // No slots: the results stay where they are.
        if (r.sp < r.base - 1) r.sp = r.base - 1;
        return STEP_END_RUN;
    }
    // A run that consumed below its base (executed text that ended with
    // RETURN inside a FUNCTION with locals) leaves no results.
    int64_t results = r.sp - r.base + 1;
    if (results < 0) results = 0;
    if (results > 0 && r.fp != r.base) std::memmove(static_cast<void*>(r.fp), r.base, size_t(results) * sizeof(Value));
    r.sp = r.fp + (results - 1);
    return STEP_END_RUN;
}

void make_empty_vector(Value* v, uint32_t extra_flags) {
    Cell* shape = new_shape(1);
    shape[0].cell_type = CELL_INTEGER;
    shape[0].payload.integer = 0;
    v->rank = 1;
    v->flags = ISVECTOR | ISEMPTY | extra_flags;
    v->shape_pointer = shape;
    v->depth = 0;
    v->elements = 0;
    v->first_index = 0;
    v->last_index = 0;
    v->data_pointer = nullptr;
}

void writetime(int kind, int opcode) {
    if (!performance) tval = read_clock();
    std::fputs("\n--> ", stdout);
    auto e = static_cast<unsigned long long>((tval - prevtime) * 1e6);
    std::printf("\t\xE4t = %.2llu.%.2llu %.3llumS %.3lluuS", e / 60000000ULL, (e % 60000000ULL) / 1000000ULL,
                (e % 1000000ULL) / 1000ULL, e % 1000ULL);
    if (opcode == -1) {
        std::fputc('\n', stdout);
    } else {
        std::printf("\n\n%s:  ", Ranks[kind + 10]);
        if (kind == KIND_OPERATOR) std::printf("%s", Instructions[opcode]);
    }
    tval = prevtime = read_clock();
}

namespace {

// The shape block of the empty vector that replaces a bad top value when
// storage is exhausted at that moment: made, permanent, when the program
// starts, since no block can be made once storage has run out.
Cell* make_spare_empty_shape() {
    Cell* shape = static_cast<Cell*>(block_try_alloc(sizeof(Cell)));
    if (shape) {
        make_permanent(shape);
        shape->cell_type = CELL_INTEGER;
        shape->payload.integer = 0;
    }
    return shape;
}
Cell* const spare_empty_shape = make_spare_empty_shape();

// The empty vector that replaces a bad top value.  An empty character
// vector is the one the literal '' makes (depth 1), as REST leaves it, so
// that it lists and reads back alike.
void replace_by_empty_vector(Value* v, uint32_t extra_flags) {
    Cell* shape = static_cast<Cell*>(block_try_alloc(sizeof(Cell)));
    if (!shape) {
        shape = spare_empty_shape;
    } else {
        shape->cell_type = CELL_INTEGER;
        shape->payload.integer = 0;
    }
    *v = Value{1, ISVECTOR | ISEMPTY | extra_flags, {shape}, (extra_flags & HASASCII) ? 1u : 0u, 0, 0, 0, {nullptr}};
}

// The error exit: the run ends with the stack as the failing instruction
// left it.
Value* error_exit(Run& r) {
    last_run_failed = true;
    if (r.level > 0 && operator_times_shown()) {
        tval = read_clock();
        duration = tval - r.run_start;
    }
    if (PrintOut) {
        PrintOut = 0;
        return r.sp;
    }
    std::printf("\n At pc = %d, fp = %d, sp = %d, level = %d\n", int(r.pc - r.code), int(r.fp - r.sp),
                int(r.sp - r.base), r.level);
    if (r.level == 0 && !endprocess && A_Problem == 1 && r.sp >= r.base) {
        std::fputs("\n-- - Discarding the bad TOS value...\n", stdout);
        A_Problem = 0;
        Value old = *r.sp;
        replace_by_empty_vector(r.sp, old.flags & HASASCII);
        freestruct(old);
    }
    return r.sp;
}

// After an unwinding out of nested runs: the records the abandoned runs
// left above the level-0 top give back what they hold, and records they
// consumed below it are no longer counted.
void take_unwound_top(Run& r) {
    Value* top = unwound_top;
    unwound_top = nullptr;
    if (!top) return;
    if (top < r.sp) {
        r.sp = top;
        return;
    }
    while (top > r.sp) freestruct(*top--);
}

void end_of_run(Run& r) {
    if (r.level > 0) {
        if (operator_times_shown()) {
            tval = read_clock();
            duration = tval - r.run_start;
        }
        return;
    }
    // An interrupt that came after the last record's look (a split
    // operation joins its order before it looks) still abandons its
    // sentence, before the sentence's result is shown.
    poll_signals();
    if (performance || processor_performance) {
        tval = read_clock();
        duration = tval - prevtime;
        std::fputc('\n', stdout);
        if (performance && operators != 0) {
            std::printf("\n-->\tExecuted %.0lf operators, %.0lf operations.\n-->\tPerformance:\t", operators,
                        operations);
            print_double(stdout, "%.2lf", operators / duration);
            std::fputs(" Ostrel operators/sec,\n\t\t\t", stdout);
            print_double(stdout, "%.2lf", operations / duration);
            std::fputs(" scalar operations/sec.\n", stdout);
        }
        if (processor_performance) {
            std::fputs("\n-->\tProcessor performance: ", stdout);
            print_double(stdout, "%lg", (operators + operations) / duration / double(MHz));
            std::fputs(" Ostrel operations per Mhz\n", stdout);
        }
    }
    if (timing) writetime(KIND_OPERATOR, -1);
    if (r.sp < r.base) {
        std::fputs("\n-\n", stdout);
    } else {
        dump(stdout, "\n\n", *r.sp);
        narrow_scalar(*r.sp);
    }
}

// The slot a local record names, checked against the frame: a FUNCTION
// with local slots reaches only those (fp up to below base); a run without
// reserved slots (a LOOPed function) reaches its records from fp to the top.
Value* local_slot(Run& r, const Value* record) {
    int64_t n = record->data_pointer ? record->data_pointer->payload.integer : -1;
    int64_t reach = r.base > r.fp ? r.base - r.fp : r.sp - r.fp + 1;
    if (n < 0 || n >= reach) fail(r, E_UNINITIALIZED_VARIABLE);
    return r.fp + n;
}

// Pushes the value of a variable; a FUNCTION takes the flags of its header
// copy, and is called at once when they carry ISOPERATOR.
Step push_variable(Run& r, const Value* record) {
    const Value& v = *record->value_pointer;
    if (v.flags == 0) fail(r, E_UNINITIALIZED_VARIABLE);
    push_copy(r, v);
    if (r.sp->rank == KIND_FUNCTION) {
        r.sp->flags = r.sp->code_pointer[0].flags;
        if (r.sp->flags & ISOPERATOR) {
            r.op_start_time = tval;
            r.op_start_ops = operations;
            return call_function(r, record);
        }
    }
    return STEP_NEXT;
}

// Carries out one record of any kind.
Step run_record(Run& r, Value* record) {
    if (record->rank == KIND_OPERATOR) [[likely]] return run_operator(r, record);
    if (record->flags & CONDITIONAL && record->rank != KIND_FUNCTION) {
        bool yes = record->flags & YES;
        if (r.check_state == -1) fail(r, yes ? E_NO_CHECK_BEFORE_IF_YES : E_NO_CHECK_BEFORE_IF_NO);
        if (r.check_state != (yes ? 1 : 0)) return STEP_NEXT;
    }
    switch (record->rank) {
    case KIND_LOCAL_VARIABLE: {
        Value* slot = local_slot(r, record);
        if (slot->rank == KIND_VARIABLE) fail(r, E_UNINITIALIZED_VARIABLE);
        push_copy(r, *slot);
        return STEP_NEXT;
    }
    case KIND_LOCAL_ADDRESS:
        push(r, local_address(r, local_slot(r, record)));
        return STEP_NEXT;
    case KIND_ADDRESS:
        push_copy(r, *record);
        return STEP_NEXT;
    case KIND_OPERATOR:
        return run_operator(r, record);
    case KIND_FUNCTION:
        push_copy(r, *record);
        if (record->flags & ISOPERATOR) {
            r.op_start_time = tval;
            r.op_start_ops = operations;
            return call_function(r, record);
        }
        return STEP_NEXT;
    case KIND_VARIABLE:
        return push_variable(r, record);
    case KIND_LABEL:
        if (record->value_pointer->flags == 0) fail(r, E_UNINITIALIZED_VARIABLE);
        push_copy(r, *record->value_pointer);
        return STEP_NEXT;
    case KIND_UNUSED:
        std::fputs(" Unused type:", stdout);
        abandon_run();
    default:
        if (record->rank >= 0) {
            push_copy(r, *record);
            return STEP_NEXT;
        }
        std::fputs(" Unusable symbol:", stdout);
        abandon_run();
    }
}

// One record of a bounded machine: once the budget is spent, every record
// meets an interrupt.
void spend_record() {
    if (record_budget > 0) --record_budget;
    else pending_signal = SIGINT;
}

// The records a run carries out, counted in a local and added to the
// operator count when the run ends, however it ends (the count is read
// only at the end of a top-level run).
struct RecordCount {
    int64_t n = 0;
    ~RecordCount() { operators += double(n); }
};

// Carries out the records of the run up to its end record or a handler's
// end of the run.  Bounded: every record spends from the budget.
template <bool Bounded>
void record_loop(Run& r) {
    RecordCount counted;
    for (;;) {
        Value* record = ++r.pc;
        if (record->flags == 0) break;
        ++counted.n;
        if constexpr (Bounded) spend_record();
        poll_signals();
        Step s;
        if (record->rank == KIND_OPERATOR) [[likely]] {
            // The operator (or the conditioned copy it runs) is the current
            // record from its first step on.
            if constexpr (Bounded) s = run_operator(r, record);
            else s = operate(r, record);
            if (s == STEP_NEXT) [[likely]] {
                count_operator(r, opcode_of(*r.current));
                continue;
            }
        } else if (record->rank >= 0 && !(record->flags & CONDITIONAL)) {
            // A value is pushed (as run_record pushes it).
            r.current = nullptr;
            push_copy(r, *record);
            if (operator_times_shown()) [[unlikely]] tval = read_clock();
            continue;
        } else {
            r.current = nullptr;
            s = run_record(r, record);
            if (s == STEP_NEXT) {
                if (r.current) count_operator(r, opcode_of(*r.current));
                else if (operator_times_shown()) [[unlikely]] tval = read_clock();
                continue;
            }
        }
        if (s == STEP_UNTIMED) --counted.n;
        if (s == STEP_END_RUN) break;
    }
}

// Carries out the records of a run and ends it.  A run is bounded when the
// budget is set as it starts; an unbounded one pays nothing per record for
// the bound.
void run_records(Run& r) {
    if (record_budget >= 0) [[unlikely]] record_loop<true>(r);
    else record_loop<false>(r);
    end_of_run(r);
}

// The start of a run of the machine: when its code is a compiled sentence,
// what its compilation did to the table stays from its first record on
// (keep_compilation leaves any other code alone).  The first record's look
// at the interrupt (and a bounded machine's refusal of every record) comes
// first, as the record loop makes it, so that an interrupt noted by then
// discards the sentence unrun; a sentence of no records has run once its
// end is reached.  Once per run, not per record: a LOOP's passes never run
// a compiled sentence.
void start_run(Run& r) {
    if (r.code->flags != 0) {
        // The run stands at its first record for that look.
        r.pc = r.code;
        if (record_budget == 0) pending_signal = SIGINT;
        poll_signals();
        r.pc = r.code - 1;
    }
    keep_compilation(r.code);
}

}  // namespace

bool spare_blocks_made() { return spare_empty_shape != nullptr; }

RepeatedRun::RepeatedRun(Run& caller_run, Value* code, Value* fp, Value* base) : caller(caller_run), inner{} {
    inner.code = code;
    inner.vars = caller.vars;
    inner.fp = fp;
    inner.base = base;
    inner.quads = caller.quads;
    inner.level = caller.level + 1;
    inner.pass = caller.pass;
    inner.code_records = -1;
    fits_below = stack_room_left(STACK_RUN_LEVEL_BYTES) ? RUN_DEPTH_LIMIT : 0;
}

Value* RepeatedRun::run(Value* sp_in) {
    if (caller.level >= fits_below) fail(caller, E_STACK_FULL);
    Run& r = inner;
    r.sp = sp_in;
    r.pc = r.code - 1;
    r.check_state = -1;
    r.current = nullptr;
    // The start of the run is read only where its time is shown.
    if (operator_times_shown()) [[unlikely]] {
        tval = read_clock();
        r.run_start = tval;
    }
    Value* top;
    {
        RunLevel entered(r, RunLevel::OwnFrame{});
        try {
            run_records(r);
            last_run_failed = false;
            top = entered.leave(r.sp);
        } catch (RunAbort&) {
            top = entered.leave(error_exit(r));
        }
    }
    after_nested_run(caller);
    return top;
}

Value* machine(Value* code, SymbolTable* vars, Value* fp, Value* base, Value* sp_in, SystemQuads* q, int32_t level,
               int32_t pass) {
    Run r{};
    r.code = code;
    r.vars = vars;
    r.fp = fp;
    r.base = base;
    r.sp = sp_in;
    r.quads = q;
    r.level = level;
    r.pass = pass;
    if (level == 0 ? clock_shown() : operator_times_shown()) tval = read_clock();
    r.pc = code - 1;
    r.check_state = -1;
    r.code_records = -1;
    if (level == 0 && (timing || performance || processor_performance)) prevtime = tval;
    r.run_start = tval;
    if (level == 0) unwound_top = nullptr;
    RunLevel entered(r);
    if (level > 0) {
        try {
            // Runs started from outside the handlers (EACH, MASK) are
            // bounded here; the handlers test before they start one.
            if (level > RUN_DEPTH_LIMIT) {
                exception(E_STACK_FULL, &r.sp, nullptr);
                abandon_run();
            }
            start_run(r);
            run_records(r);
        } catch (RunAbort&) {
            return entered.leave(error_exit(r));
        }
        last_run_failed = false;
        return entered.leave(r.sp);
    }
    // The level-0 run is the jump point of every unwinding.
    try {
        start_run(r);
        run_records(r);
    } catch (RunAbort&) {
        return entered.leave(error_exit(r));
    } catch (Unwind&) {
        take_unwound_top(r);
        if (!endprocess && !PrintOut) std::fputs("\nException processing:...", stdout);
        return entered.leave(error_exit(r));
    } catch (std::bad_alloc&) {
        take_unwound_top(r);
        exception(E_OUT_OF_STORAGE, nullptr, nullptr);
        if (!PrintOut) std::fputs("\nException processing:...", stdout);
        return entered.leave(error_exit(r));
    }
    last_run_failed = false;
    return entered.leave(r.sp);
}
