// The symbol table.
#include "symtab.h"

#include "refblock.h"

struct SymbolTable {
    int unused;
};

SymbolTable* symbols = nullptr;

SymbolTable* make_symbol_table() { return static_cast<SymbolTable*>(block_alloc(sizeof(SymbolTable))); }
