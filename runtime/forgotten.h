// The forgotten symbols that a listing's values hold: the value records
// that records compiled before a FORGET, a WIPE or a LOAD still point at
// (a FUNCTION's VARIABLE, ADDRESS and LABEL records, an ADDRESS on the
// stack), detached from the table.  Read back, a name reads as the symbol
// the table then holds under it, so the listing makes each forgotten one
// again before the lines that hold it, sets it, and forgets it again after
// the last of them, in the order the session forgot them: a line that
// holds several symbols stands where all of them are the table's at once,
// as they were where it was compiled.  Not for use outside the printer's
// parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "value.h"

struct SymbolEntry;
struct SymbolTable;

namespace printing {

// A forgotten symbol: its value record, its name, and an ADDRESS of it
// (what a line that keeps its address lists).
struct ForgottenSymbol {
    Value* record;
    const char* name;
    Value address;
};

// A line that the lines making the forgotten symbols write, where it
// stands among them.
struct ForgottenStep {
    enum Kind {
        SYMBOL_LINE,      // a symbol's line, value and address, as the table's
        MADE_FIRST,       // value kept under key, to be taken out later
        VALUE_LINE,       // the forgotten symbol's value set by its name
        UNSET_LINE,       // the forgotten label left without a value by its name
        SET_FROM_KEY,     // the forgotten symbol set by its name to what key keeps
        SET_THROUGH_KEY,  // its value set through the address that key keeps
    };
    Kind kind;
    const SymbolEntry* entry = nullptr;  // SYMBOL_LINE
    size_t symbol = 0;                   // the forgotten symbol (by its place)
    const Value* value = nullptr;        // MADE_FIRST
    size_t key = 0;                      // MADE_FIRST, SET_FROM_KEY, SET_THROUGH_KEY
};

// What a listing of symbols and of records of the stack writes for the
// forgotten symbols they hold.  The steps before[p] stand before the p-th
// forgetting (p from 1, the symbols in the order the session forgot
// them); before[symbols.size() + 1] after the last, before the usual
// lines.  A symbol's line or a record that is not written there is
// written as usual, or (symbol_key, record_key) as the value kept under
// its key.  Keys are counted from 1.
struct ForgottenPlan {
    std::vector<ForgottenSymbol> symbols;
    // The names of forgotten symbols (none named like a keyword), each
    // once: each is forgotten before the first line that holds one.
    std::vector<std::string> names;
    std::vector<std::vector<ForgottenStep>> before;
    std::unordered_map<const SymbolEntry*, size_t> symbol_key;
    std::unordered_set<const SymbolEntry*> symbol_written;
    std::unordered_map<const Value*, size_t> record_key;
    // A label whose value holds forgotten symbols is set, wherever the
    // listing sets it (its line, a line that sets it again after a line
    // that defines it), to a copy of the value kept under its key, which
    // is set as it was at the listing's end (kept_keys, in order).
    std::unordered_map<std::string, size_t> label_key;
    std::vector<size_t> kept_keys;
    size_t keys = 0;
    // The labels that the table holds without a value and the lines name
    // (by a label's or a symbol's address), each once: left so after the
    // forgotten symbols are made, whatever the table read into held.
    std::vector<std::string> unset_labels;
    // The lines that no place among the forgettings lets read back as
    // they were (written as usual).
    int64_t unlisted = 0;

    bool empty() const { return symbols.empty() && unset_labels.empty(); }
};

// Consumes nothing; leaves in plan what listing the symbols of table with
// a value (when symbols_listed; in bucket order, by name within a bucket)
// and the records first .. last (none when first is null) writes for the
// forgotten symbols they hold, at any depth, and those that these hold in
// turn; and for the labels of table that hold them (a dump's lines may
// leave such a label to set again).  A record is forgotten when table (none: null) holds no symbol of
// its name or another record under it.
void plan_forgotten(ForgottenPlan& plan, SymbolTable* table, bool symbols_listed, const Value* first,
                    const Value* last);

// Whether a listing of table's symbols and records may write anything of
// the plan's: some symbol record is forgotten (detached from the table),
// or the table holds a label without a value.  Takes no storage.
bool may_hold_forgotten(SymbolTable* table);

// Whether v holds, at any depth, a forgotten symbol of table.
bool holds_forgotten(const Value& v, SymbolTable* table);

}  // namespace printing
