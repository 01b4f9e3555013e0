// The interpreter's limits, each with the message that reports it.
#pragma once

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

// Coprocessor slots: processors times threads per processor.  The bound
// lies far above any pool a machine can run (Linux has at most 2^22
// threads); it keeps the per-slot items of an absurd count from being made
// at all.  Beyond it: "Cannot start N coprocessor threads: at most 16777216
// are allowed".
inline constexpr uint32_t SLOT_LIMIT = 16777216;

// Symbol table buckets.
inline constexpr int SYMBOL_BUCKETS = 65536;
