// The symbol table: 65536 hashed buckets with chains.  Each entry owns its
// name block and its value block; every chain ends with one free entry
// (an empty name).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "value.h"

struct SymbolEntry {
    SymbolEntry* next;   // the next entry of the chain, null at its end
    char* name;          // NUL-terminated, in a block of its own; "" when free
    Value* value;        // the symbol's value record, in a block of its own
};
static_assert(sizeof(SymbolEntry) == 3 * sizeof(void*));

inline constexpr int SYMBOL_TABLE_BUCKETS = 65536;

struct SymbolTable {
    SymbolEntry bucket[SYMBOL_TABLE_BUCKETS];
};

// The one table of the program, made at start-up.
extern SymbolTable* symbols;

// The byte permutation that drives the hash.
extern const uint8_t rand8[256];

// The bucket index of a name.
uint32_t symbol_hash(const char* name);

// A new table of free buckets.  Reports 27 and unwinds when out of storage.
SymbolTable* makesymtab();
SymbolTable* make_symbol_table();
// Finds the entry of name, inserting it when absent.  name is a text block
// (count 1) made by the caller; an inserted entry keeps that very block.
SymbolEntry* symtab(SymbolTable* table, char* name);
// Finds the entry of name, or null; inserts nothing.
SymbolEntry* checksym(SymbolTable* table, const char* name);
// A record of the given kind (VARIABLE, ADDRESS, LABEL) and flags that
// names entry's symbol: its name and its value record, with a reference of
// its own to each, so that forgetting the symbol leaves the record valid.
Value symbol_reference(SymbolEntry* entry, int32_t kind, uint32_t flags);
// Removes the symbol of entry (nothing for a free entry).
void forget(SymbolEntry* entry);
// Removes entry's symbol and every symbol chained after it.
void subwipe(SymbolEntry* entry);
// Removes every symbol.
void wipe(SymbolTable* table);
// Appends to the vector on top of the stack, as nested character vectors,
// every name whose first byte is first, in bucket order and within a
// bucket in the order its symbols were made.  Consumes nothing; the top
// grows.
void list_symbols(Value** top, SymbolTable* table, char first);
// Writes every symbol as source text that sets it again when read back:
// in bucket order, and within a bucket by name, so that a table read back
// is written the same again.
void remember(FILE* file, SymbolTable* table);
// The symbols of bucket's chain in the order remember writes them: by
// their names, byte by byte.  Consumes nothing; leaves them in chain.
void symbols_by_name(SymbolEntry& bucket, std::vector<SymbolEntry*>& chain);
int strcomp(const char* a, const char* b);
