// The virtual machine: runs an instruction array against the value stack.
#pragma once

#include <cstdint>

#include "symtab.h"
#include "value.h"

// Runs code (the first record of an array) with the frame fp, base, sp at the
// given level; returns the stack pointer at the end of the run.
Value* machine(Value* code, SymbolTable* vars, Value* fp, Value* base, Value* sp, SystemQuads* quads, int32_t level,
               int32_t pass);

// The -t line: writetime(-6, -1) after a top-level sentence.
void writetime(int kind, int opcode);
