// The interpreter's limits, each with the message that reports it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "errors.h"

// The value stack: a sentinel record and at most STACK_LIMIT values above it.
inline constexpr int STACK_RECORDS = 2048;
inline constexpr int STACK_LIMIT = 1024;           // E_STACK_FULL beyond it
inline constexpr int STACKTOP_RECORD = STACK_LIMIT - 1;

// A sentence or a FUNCTION body holds at most this many records before its
// end record; compile areas have room for one more.
inline constexpr int PROGRAM_RECORDS = 1024;       // E_PROGRAMME_STORAGE_FULL
inline constexpr int COMPILE_AREA_RECORDS = PROGRAM_RECORDS + 1;
inline constexpr int TOP_LEVEL_AREA_RECORDS = 2048;

// Open compile levels (FUNCTION definitions and nested literals).
inline constexpr int COMPILE_FRAMES = 1024;        // E_PROGRAMME_STORAGE_FULL

// Address markers in one programme.
inline constexpr int ADDRESS_MARKERS = 512;        // E_TOO_MANY_VARIABLES

// Nested runs of the machine (calls, executed text, READ, LOOP ...).
inline constexpr int RUN_DEPTH_LIMIT = 1000;       // E_STACK_FULL beyond it

// Values nest at most this deep (the depth of a simple array is 1): the
// printer, the address keys and the reference routines recurse once per
// level.  ENCLOSE, the one instruction that nests a value deeper, refuses.
inline constexpr uint32_t NESTING_LIMIT = 1024;    // E_STACK_FULL beyond it

// The C stack of the thread that runs the interpreter.  At the end of
// start-up the program takes STACK_ROOM_BYTES of it (less where the stack's
// limit allows less, and at most 1/STACK_ROOM_SHARE of the address space a
// limit on it leaves then, the rest being the session's), faulted in whole,
// so that no later limit on the address space can keep it from growing.
// What lies above the start of the driver (the arguments, the environment
// and the frames that lead there) is reckoned at STACK_TOP_RESERVE, so that
// the room is the same from run to run.  Every walk that recurses once per
// level of a nested value refuses to go a level deeper once fewer than
// STACK_MARGIN_BYTES of the room are left: what its deepest level does
// without recursing (a cell's text, a block), the report of the refusal and
// the unwinding fit there, and so does what an instruction does without
// recursing (no instruction keeps a large buffer on the stack).  A nested run of the
// machine asks for STACK_RUN_LEVEL_BYTES more, what its level takes (about
// 630 bytes).  A walk whose rules name a limit of its own (E_STACK_FULL, as
// a nested run's do) reports that; every other one reports
// E_OUT_OF_STORAGE.
inline constexpr size_t STACK_ROOM_BYTES = size_t(8) << 20;
inline constexpr size_t STACK_ROOM_SHARE = 2;
inline constexpr size_t STACK_TOP_RESERVE = size_t(16) << 10;
inline constexpr size_t STACK_MARGIN_BYTES = size_t(32) << 10;
inline constexpr size_t STACK_RUN_LEVEL_BYTES = size_t(1) << 10;

// Coprocessor slots: processors times threads per processor.  The bound
// lies far above any pool a machine can run (Linux has at most 2^22
// threads); it keeps the per-slot items of an absurd count from being made
// at all.  Beyond it: "Cannot start N coprocessor threads: at most 16777216
// are allowed".
inline constexpr uint32_t SLOT_LIMIT = 16777216;

// The blocks the cycle collection notes for its next walk, in storage the
// program has from its start; beyond it, that walk starts from every
// detached record instead (no message: it only costs more).
inline constexpr size_t CYCLE_NOTE_LIMIT = 4096;

// The pace of the cycle collection's walks (cycles.cpp): a walk runs once
// the work done since the last one pays for it, CYCLE_PACE steps of a walk
// for each unit of work (a block made or given back, CYCLE_WORK_BYTES of
// their bytes, a count noted, a record detached), and at once, paid or
// not, when it takes at most CYCLE_CHEAP_STEPS.  No message: a walk that
// waits only waits.
inline constexpr int64_t CYCLE_PACE = 4;
inline constexpr int64_t CYCLE_WORK_BYTES = 64;
inline constexpr int64_t CYCLE_CHEAP_STEPS = 256;

// Symbol table buckets.
inline constexpr int SYMBOL_BUCKETS = 65536;
