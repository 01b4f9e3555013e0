// Global state of the interpreter: the settings the options leave, the value
// stack, the counters and the per-opcode timing table.  All of it belongs to
// the main thread.
#pragma once

#include <cstdint>

#include "bounds.h"
#include "opcodes.h"
#include "value.h"

// Settings, written only during start-up.
extern uint32_t processors;             // coprocessor slots (1: serial)
extern int32_t thrds;                   // threads per processor (-th)
extern uint8_t constraindirectories;    // cleared by -u
extern uint8_t timing;                  // -t
extern uint8_t performance;             // -p
extern uint8_t processor_performance;   // -pp
extern uint64_t MHz;                    // -pp<MHz>
extern uint8_t opstime;                 // -i
extern uint8_t just_summary;            // -is
extern double physmem;                  // resident-set limit for the memory line

// Whether an option shows what the clock measures (-t, -p, -pp, -i, -is).
// Without one the machine reads the clock only for TIME.
inline bool clock_shown() { return (timing | performance | processor_performance | opstime) != 0; }
// Whether the times of single operations are shown (-i, -is): only then is
// the clock read around every record and nested run.  -t, -p and -pp show
// the time of a whole sentence, read where it starts and ends.
inline bool operator_times_shown() { return opstime != 0; }
inline constexpr double PHYSMEM_UNKNOWN = 16777216.0;

// The value stack.  stack[0] is the sentinel; values occupy 1 upwards.
extern Value stack[STACK_RECORDS];
extern Value* sp;                       // the top value, or &stack[0]
extern Value* stacktop;                 // highest record sp may hold before a push

// The system quads.
extern SystemQuads quads;

// The compile area of the top-level sentence.
extern Value instructions[TOP_LEVEL_AREA_RECORDS];

// Counters of the current top-level sentence.
extern double operators;
extern double operations;

// Clock readings (seconds since the epoch, microsecond resolution).
extern double tval;
extern double prevtime;
extern double duration;
double read_clock();

// For tests: the next held_pairs readings of the system clock that anchor
// the machine's clock are held up by hold_nanoseconds between the counter
// and the clock, as a thread preempted there would be.
struct ClockHook {
    int held_pairs = 0;
    long hold_nanoseconds = 0;
};
extern ClockHook clock_hook;

// Starts the machine's clock afresh, its rate measured again at the next
// reading, as at the program's first (for tests).
void restart_clock();

// Per-opcode timing.
struct TimingEntry {
    double time_sum;
    double time_square_sum;
    double operation_count;
};
extern TimingEntry InstructionTiming[OPCODE_COUNT];

// Start-up pieces used by the driver and by tests that run the interpreter
// in-process.
void make_quads();
void reset_stack();
// The symbol table, the quads, the instruction lengths, the timing table
// and the stack, as start-up makes them (the coprocessor slots are made
// before).
void make_interpreter();
// Runs the sentence of count records (0: none) compiled into instructions
// at level 0 on the stack, as the read-compile-run loop does.
void run_sentence(int64_t count);
// Gives back everything a session holds: the records on the stack, the
// compiled sentence, what the scanner has open, and every symbol.  After it
// the live blocks are those start-up made.
void clear_session();
