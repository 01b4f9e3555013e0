// A symbol table, and a compile area with a scanner, of the test's own:
// made before the test and given back after it with everything they hold.
#pragma once

#include <gtest/gtest.h>

#include "bounds.h"
#include "frontend.h"
#include "refblock.h"
#include "symtab.h"

// Gives back every symbol of table, then the table itself.
inline void give_back_table(SymbolTable* table) {
    wipe(table);
    release(table);
}

// A symbol table given back, with every symbol in it, at the end of its
// scope.
struct OwnedTable {
    SymbolTable* const table = makesymtab();
    OwnedTable() = default;
    OwnedTable(const OwnedTable&) = delete;
    OwnedTable& operator=(const OwnedTable&) = delete;
    ~OwnedTable() { give_back_table(table); }
};

struct CompileAreaTest : ::testing::Test {
    SymbolTable* table = nullptr;
    Value* area = nullptr;
    SystemQuads no_quads{};
    void SetUp() override {
        frontend_reset();
        table = makesymtab();
        area = new_records(COMPILE_AREA_RECORDS);
    }
    // The compiled records give back what they hold before the symbols
    // they name go, and the scanner what it keeps open.
    void TearDown() override {
        cleanup(area);
        block_free(area);
        frontend_reset();
        give_back_table(table);
    }
};
