// The coprocessor pool: slots, the order record, the reports and the
// hand-off between the main thread and the coprocessor threads.
//
// Slot 0 is the main thread; slots 1 .. processors-1 are threads.  An order
// is written by the main thread while every coprocessor is idle, handed out
// by posting each slot's order semaphore in ascending order, and joined by
// waiting on each slot's done semaphore in the same order.  The semaphores
// order every access: no lock is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "value.h"

// The one order record.
struct CoprocessorOrder {
    Value instruction;            // the operation's instruction record
    Value argument;               // the record named by the sender
    int64_t fresh_block;          // 1: the result block is fresh
    int64_t right_side;           // orientation of a dyadic order
    uint64_t combined_flags;      // left | right flags (+ SAMERANK)
    uint64_t left_flags;          // a dyadic order: the left operand's own flags
    int64_t interval_type;        // INTERVAL: the cell type
    int64_t element_count;        // n, the result's elements
    void* interval_parameters;    // INTERVAL: the parameter block
    Cell* left_data;
    Cell* right_data;
    Cell* result_data;
};

// A slot's report.  A slice that meets an error records it here and
// returns: the main thread reports it once, after the join.
struct alignas(64) CoprocessorReport {
    uint64_t result_flags;        // content flags of the cells produced
    int32_t error_code;           // 0, or the message the slice met
    int64_t error_element;        // the first element that failed
};

extern CoprocessorOrder to_coprocessors;
extern CoprocessorReport* from_coprocessor;

// The permanent one-cell buffer of every slot (slot 0's in every case).
extern Cell** scalaricus;

// Start-up: the per-slot items (semaphores, reports) when there is more than
// one slot, then the scalar buffers of every slot.  False when storage for
// them is refused: what was made is given back, and there is no pool.
bool make_coprocessor_slots();
// The stack of each coprocessor thread: a slice runs its element loop and
// calls nothing deep, far within this; the stacks of many threads stay a
// small part of the address space a session can have.
inline constexpr size_t COPROCESSOR_STACK_BYTES = size_t(512) << 10;
// Start-up, after the hello line: one thread per slot 1 .. processors-1,
// each with a stack of COPROCESSOR_STACK_BYTES; under a limit on the
// address space the threads allocate from the main thread's heap.
// False when a thread cannot be started: the threads that did start have
// then ended, each acknowledging the ending order, the per-slot items are
// gone and processors is 1.
bool start_coprocessors();
// ENDPROCESS at level 0 and the end of input: send the ending order (posts
// only; the acknowledgements are taken by finish_coprocessors).
void end_coprocessors(const Value* instruction, const Value* top);
// Program end: take every acknowledgement, then destroy the semaphores.
void finish_coprocessors();

// The work split: slot i's slice of n elements among p slots is
// LOWER(n, p, i) .. min(UPPER(n, p, i), n - 1), empty when i * k >= n.
int32_t LOWER(int32_t n, int32_t p, int32_t i);
int32_t UPPER(int32_t n, int32_t p, int32_t i);
// The range a slot computes, clamped so that the slices of one order cover
// 0 .. n-1 exactly once; false when the slot computes nothing.
bool slice_range(int64_t n, uint32_t p, uint32_t slot, int64_t& first, int64_t& last);
// Whether a scalar function of n result elements hands out slices.
inline bool scalar_split(uint64_t n, uint32_t flags);
// Whether INTERVAL of n elements hands out slices.
bool interval_split(int64_t n);

// Sending and joining an order.  send_order clears slot 0's report and posts
// slots 1 .. p-1; join_order takes every done semaphore in ascending order
// and returns the OR of the coprocessors' content flags.  The error of the
// lowest failing element among all slots (slot 0's, recorded by the main
// thread's share, included) is then reported once, with the given
// instruction, and unwinds, as the serial loop would have reported it.
void send_order();
uint64_t join_order(const Value* instruction, Value** spp);
// Takes every done semaphore of an outstanding order without reading the
// reports: for an unwind on the main thread while an order is out.
void abandon_order() noexcept;

// Runs one split operation: sends the order already filled in
// to_coprocessors, runs slot 0's share (a callable returning its content
// flags and recording its error with slice_error(0, ...)) on the main thread,
// joins, and returns the OR of every slot's content flags.  An unwind out of
// slot 0's share first waits for every slot.
template <class SliceZero>
uint64_t run_order(const Value* instruction, Value** spp, SliceZero&& slice_zero) {
    send_order();
    uint64_t flags;
    try {
        flags = slice_zero();
    } catch (...) {
        abandon_order();
        throw;
    }
    return flags | join_order(instruction, spp);
}

// Records an error met by a slice of the given slot; of several, the one of
// the lowest element is kept.
void slice_error(uint32_t slot, int code, int64_t element) noexcept;

extern uint32_t processors;

inline bool scalar_split(uint64_t n, uint32_t flags) {
    return processors > 1 && n >= processors && n > 16 && !(flags & STRUCTURED);
}
