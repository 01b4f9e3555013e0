// The coprocessor pool: slots, the order record, the reports and the
// hand-off between the main thread and the coprocessor threads.
#pragma once

#include <cstdint>

#include "value.h"

// The permanent one-cell buffer of every slot (slot 0's in every case).
extern Cell** scalaricus;

// Start-up: the per-slot items (semaphores, reports) when there is more than
// one slot, then the scalar buffers of every slot.
void make_coprocessor_slots();
// Start-up, after the hello line: one thread per slot 1 .. processors-1.
void start_coprocessors();
// ENDPROCESS at level 0 and the end of input: send the ending order (posts
// only; the acknowledgements are taken by finish_coprocessors).
void end_coprocessors(const Value* instruction, const Value* top);
// Program end: take every acknowledgement, then destroy the semaphores.
void finish_coprocessors();
