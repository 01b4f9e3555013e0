// Numbered messages, the reporter and the unwinding of errors.
#pragma once

#include <csignal>
#include <cstdint>

#include "value.h"

enum Message : int {
#define MESSAGE(code, id, text) E_##id = code,
#include "messages.def"
#undef MESSAGE
};
inline constexpr int MESSAGE_HELLO = 0;
inline constexpr int MESSAGE_GOODBYE = 999;
inline constexpr int MESSAGE_LAST = 1004;

// The constant text of a message code (never allocated).
const char* errors(unsigned code);

// Thrown to unwind to the innermost jump point: the compiler's, or the
// level-0 run's.  value is -1 for errors, out of storage and the end of the
// program, the signal's code (-1000 - signal number) for signals.
struct Unwind {
    int value;
};

// Thrown by an instruction handler of the machine after it has reported an
// error: it abandons only the current run of the machine.
struct RunAbort {};

// Reports a code (see the reporter's rules): prints the text, the dump of
// the instruction and, after a problem, the top of the stack.  Returns for
// codes above 0 other than 999 and for -999 .. 0; unwinds for 999 and for
// signal codes.
void exception(int code, Value** spp, const Value* instruction);

// Reports code and unwinds with -1: every allocation failure uses it with 27.
[[noreturn]] void exceptionjump(int code);

// Reports code with the stack and the instruction, then unwinds to the jump
// point with -1: the way out of an error for every function outside the
// machine's own handlers.
[[noreturn]] void raise_error(int code, Value** spp, const Value* instruction);

// State shared by reporting and unwinding.
extern int32_t A_Problem;        // 1 after out of storage or an interrupt
extern uint8_t PrintOut;         // set while the printer prints a value
extern int16_t violations;       // segmentation and bus faults so far
extern uint8_t endprocess;       // the end flag
// Told the code of every report of a code above 0, when set (nothing
// sets it but the tests' checks).
extern void (*message_observer)(int code);

// Signals.  The handler only notes the signal; the machine and the long
// element loops call poll_signals, which reports a noted interrupt and
// unwinds from there.
extern volatile std::sig_atomic_t pending_signal;
void signalexception(int signal_number);
void ignoresignal(int signal_number);
void install_signal_handlers();   // while a sentence runs
void reading_signals();           // while the front end reads
inline void poll_signals() {
    if (pending_signal) [[unlikely]] {
        int s = pending_signal;
        pending_signal = 0;
        exception(-1000 - s, nullptr, nullptr);
    }
}

// The cells a loop over flat cells runs between two looks at the
// interrupt: the look costs nothing beside so many cells, and the slowest
// cell rule (the complex gamma function's) does them in some tens of
// milliseconds.
inline constexpr uint64_t POLL_CELLS = uint64_t(1) << 16;

// Looks at the interrupt at the first cell of a flat loop and at every
// POLL_CELLS-th after it: cell i of the loop.
inline void poll_cells(uint64_t i) {
    if ((i & (POLL_CELLS - 1)) == 0) poll_signals();
}
