// The value printer: display form for people, listing form that the
// compiler reads back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "bounds.h"
#include "value.h"

enum PrintForm : int {
    DisplayMode = 0,
    ListingMode = 1,
};

// Prints v (a copy: no record of the caller changes; integral reals and
// vanishing hypercomplex parts are rewritten in the blocks it points at).
void disass(FILE* file, const char* title, Value v, int indent, int listing);
// Display form with PrintOut set meanwhile.
void dump(FILE* file, const char* title, Value v);
// Consumes nothing; leaves the simple scalar v (one cell, neither COMPLEXED
// nor STRUCTURED) narrowed as printing narrows it, its content bit with its
// cell: an integral real an integer, a quaternion or octonion with zero
// parts a narrower number.  disass prints such a scalar narrowed without
// changing its block, which other records may hold under their own flags;
// whoever prints a record it holds (the top of the stack after a sentence,
// OUTPUT, WRITE and the like, an item, a FUNCTION's constant) narrows that
// record so.  A block held elsewhere too is first copied for v alone (left
// as it is when there is no storage for the copy).
void narrow_scalar(Value& v);
// narrow_scalar of the records first .. last and of every symbol's value
// in table (none when it is null): what SAVE, DUMPSTACK and REMEMBER list.
struct SymbolTable;
void narrow_listed(Value* first, Value* last, SymbolTable* table);
// A value in listing form, with PrintOut set meanwhile, as a sentence that
// pushes it again when run: a value carrying a conditional mark is written
// after a CHECK that agrees with the mark (one joined from its cells with
// the CHECK after them, before the marked cell that gives the mark).  Read
// back, it has room places of the stack (its own among them) above the
// values below it: an expression that would take more is written in an
// order that takes fewer.
void list_value(FILE* file, const Value& v, int64_t room = STACK_LIMIT);
// Whether list_value writes v as an expression of many records (values
// that no literal holds): the session writers give such a value sentences
// of its own.
bool listed_as_expression(const Value& v);
// Ends the sentence of the listing with a line ".", unless it holds no
// value yet; listing_sentence_ended notes a sentence ended otherwise.
void end_listing_sentence(FILE* file);
void listing_sentence_ended();
// Consumes nothing; the records that what write writes (a line of a
// listing) compiles to when read back at the beginning of a sentence (so
// at least those it compiles to anywhere): counted by writing it to a sink
// that keeps nothing, the listing's state left as it was.
int64_t records_written(const std::function<void(FILE*)>& write);
// Notes that the listing's next line compiles to so many records; ends the
// sentence before it when they would not fit in the sentence's programme.
void make_room(FILE* file, int64_t records);
// Sets again, one line each, the labels whose definitions inside the
// FUNCTION bodies listed since the last call would leave them with another
// value when read back (within the records of a sentence, and then the
// labels that those lines define in turn, each after the lines that
// define it); leaves a label that the table holds without a value so
// again, and forgets one that it does not hold, or that only an address
// listed makes.  The lines run where room places of the stack are left.
// Returns whether it wrote a line; with no file it only forgets the
// definitions noted.
bool reset_labels(FILE* file, int64_t room = STACK_LIMIT);
// Forgets which symbols named like keywords the sentence being written has
// made (each sentence forgets those it makes again, where the table read
// into held none of them, as it runs).  A listing begins and ends with it.
void forget_made_names(FILE* file);
// What the listings written since the last call could not write so that it
// reads back as it was (a local slot's address whose call is still
// running, a conditional mark on a scalar holding an item): how many, then
// 0 again.  Everything else of them is written.
int64_t take_unlisted();
// The records first .. last as list_value writes them, one a line (a value
// written as an expression in sentences of its own), then ".\n"; then the
// labels set again, and ".\n" (before the last records, in their sentence,
// or after the records that define them last, where the stack read back
// would have no room for them after).  Records that take more places than
// read back leaves them are made first, before the stack.
void dumpstack(FILE* file, const Value* first, const Value* last);
// While it lives, the listing being written (SAVE, REMEMBER, DUMPSTACK)
// knows the forgotten symbols that its lines hold, at any depth: the value
// records the table has let go of that a FUNCTION's records or an ADDRESS
// still point at, each looked up by its name in table; the lines are the
// symbols of table with a value (when symbols_listed) and the records
// first .. last (none when first is null).  Their lines make each of them
// again, in the order the session forgot them, and forget it again after
// the lines that hold it; each name is forgotten first, whatever the table
// read into held under it, and (a dump alone) left as table holds it after
// them.  The first of save_listing, remember and dumpstack to begin makes
// it, for all that the listing writes.
namespace printing {
struct ForgottenListing;
}
class ForgottenScope {
public:
    ForgottenScope(SymbolTable* table, bool symbols_listed, const Value* first, const Value* last);
    ~ForgottenScope();
    ForgottenScope(const ForgottenScope&) = delete;
    ForgottenScope& operator=(const ForgottenScope&) = delete;

private:
    printing::ForgottenListing* owned = nullptr;
};
// What SAVE writes: the symbols of table (remember), then the records
// first .. last (dumpstack), with the forgotten symbols that both hold.
void save_listing(FILE* file, SymbolTable* table, const Value* first, const Value* last);
// Writes, once in a listing, the lines that make its forgotten symbols
// again (remember and dumpstack begin with it).
void put_forgotten(FILE* file);
// How the listing writes the line of the symbol of entry e: as usual (0),
// not at all (-1: the lines that make forgotten symbols again wrote it),
// or as the value those lines kept under key n (n > 0).
struct SymbolEntry;
int64_t forgotten_symbol_line(const SymbolEntry* e);
// Source text that pushes the value of the symbol of entry e kept under
// key n (and sets the key as it was, unless e is a label whose value is
// kept there for the whole listing).
void put_kept_value(FILE* file, const SymbolEntry* e, size_t key);
// The keys of the labels' values kept for the whole listing set as they
// were (remember, at its end, unless the stack follows).
void put_kept_restores(FILE* file);
// Consumes nothing; leaves whether v holds, at any depth, a forgotten
// symbol of the interpreter's table (one not named like a keyword).
bool holds_forgotten(const Value& v);
// Counts v among the values not listed (WRITE, APPEND) where it holds a
// forgotten symbol: a listing of one value does not make it again.
void note_forgotten_held(const Value& v);

// The names of the set flag bits on standard output.
void detail_type(const char* title, uint64_t flags);
void type(uint64_t flags);
void at(Value v);
void DumpAll();
void initinstrlens();

// Source text that the compiler reads back whatever user symbols exist
// (when this interpreter's table is the one read into): a blank and the
// keyword, with "::" before it when a user symbol of its name exists.
void put_keyword(FILE* file, const char* word);
// Source text that makes the symbol name (a keyword's text) without giving
// it a value: its address framed as a raw name, discarded.
void put_made_symbol(FILE* file, const char* name);
// An address of the symbol name that reads back as that symbol: "@" and
// the name (a named variable beginning with '_'), or the name framed as a
// raw name, or (a name holding the byte that ends a raw name) the name as
// characters and AT.
void put_symbol_address(FILE* file, const char* name);
extern uint8_t Instructionlengths[];

// Interrupt injection for tests: when interrupt_at is n > 0, the printer
// notes an interrupt, as the signal's handler does, at the first of its
// looks at the interrupt after which the stream it writes (a display or a
// listing, not a trial's) stands at n bytes or more: noted_at then holds
// where it stood, and interrupt_at is -1.  The printer's next look reports
// it.  While interrupt_at is not 0, last_at holds where the stream stood at
// the printer's last look.
struct WriteHook {
    int64_t interrupt_at = 0;
    int64_t noted_at = -1;
    int64_t last_at = -1;
};
extern WriteHook write_hook;

// Number formatting in the C locale; every NaN prints as "nan".
// format is a printf conversion for one double ("%.10lg" ...).
int format_double(char* buffer, size_t size, const char* format, double d);
// Prints one double through format_double.
void print_double(FILE* file, const char* format, double d);
// A real of the listing form: sixteen significant digits, seventeen where
// sixteen would not read back as the same double.
int format_listing_real(char* buffer, size_t size, double d);
