// The virtual machine: runs an instruction array against the value stack.
#pragma once

#include <cstdint>

#include "symtab.h"
#include "value.h"

// Runs code (the first record of an array) with the frame fp, base, sp at the
// given level; returns the stack pointer at the end of the run.
Value* machine(Value* code, SymbolTable* vars, Value* fp, Value* base, Value* sp, SystemQuads* quads, int32_t level,
               int32_t pass);

// Whether the address of a local slot belongs to a call still running.
bool local_address_live(const Value& address);

// Whether the blocks the machine makes once, when the program starts (the
// spare it falls back on once storage has run out), were had.
bool spare_blocks_made();

// Whether a run of the machine is in progress (a compilation begun now is
// one that a running sentence asked for).
bool sentence_running();

// Records the machine may still carry out before every further record is
// refused as a user interrupt is; negative (the default) sets no bound.  A
// run is bounded when the budget is set as it starts (set it between
// sentences).  A bounded machine does not wait in SLEEP.  The fuzz targets
// bound every input with it, so that loops end.
extern int64_t record_budget;

// The -t line: writetime(-6, -1) after a top-level sentence.
void writetime(int kind, int opcode);
