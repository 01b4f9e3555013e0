// The room of the C stack: taken whole when the program starts, and the
// guard of every walk that recurses once per level of a nested value or of
// a nested run of the machine (see STACK_ROOM_BYTES).
#pragma once

#include <cstddef>
#include <cstdint>

#include "bounds.h"
#include "errors.h"

// The lowest frame address from which a walk on this thread may still go
// one level deeper: the bottom of the room taken plus STACK_MARGIN_BYTES.
// 0 on a thread that took no room (a coprocessor thread, whose slices never
// recurse): there nothing is refused.
extern constinit thread_local uintptr_t stack_floor;

// Where the calling function's frame stands on the stack: the stack
// pointer, read as it is (the frame address of the machines without the
// instruction).
[[gnu::always_inline]] inline uintptr_t stack_position() noexcept {
#if defined(__x86_64__)
    uintptr_t sp;
    asm("mov %%rsp, %0" : "=r"(sp));
    return sp;
#elif defined(__aarch64__)
    uintptr_t sp;
    asm("mov %0, sp" : "=r"(sp));
    return sp;
#else
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
#endif
}

// Whether a walk may go one level deeper from the calling frame, with
// more bytes left besides (a nested run's STACK_RUN_LEVEL_BYTES): one compare
// per level, never per element.
[[gnu::always_inline]] inline bool stack_room_left(size_t more = 0) noexcept {
    return stack_position() >= stack_floor + more;
}

// Refuses one level more of a walk whose rules name no limit of its own,
// from a frame that has no room for it, as a block that cannot be had:
// "27 - out of main storage." and the unwinding to the jump point.
[[gnu::always_inline]] inline void need_stack_room() {
    if (!stack_room_left()) [[unlikely]] exceptionjump(E_OUT_OF_STORAGE);
}

// Takes the room of the calling thread's stack, at the start of the
// program: raises the stack's soft limit to its hard one, faults in every
// page from the caller's frame down to the bottom of the room (at most
// STACK_ROOM_BYTES below the top of the stack, STACK_TOP_RESERVE reckoned
// above the caller; fewer where the address space gives out first) and
// sets stack_floor.  Returns the bytes of the room below the caller's
// frame.
size_t take_stack_room();
