// The symbol table: one table of hashed buckets with chains.  Each entry owns
// its name and its value record.
#pragma once

#include <cstdint>
#include <cstdio>

#include "value.h"

struct SymbolEntry;
struct SymbolTable;

// The one table of the program, made at start-up.
extern SymbolTable* symbols;

// Makes the table.
SymbolTable* make_symbol_table();
