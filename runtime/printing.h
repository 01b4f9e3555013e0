// What the value printer's three parts share: the display form and the
// cells and arrays of both forms (printer.cpp), the disassembly of
// instruction records and FUNCTIONs (disassembly.cpp), and the listing's
// rules for text that reads back as it was (listing.cpp).  Not for use
// outside them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "value.h"

namespace printing {

// ---------------------------------------------------------------------------
// printer.cpp: forms of cells and arrays.

void indent_by(FILE* f, int n);
const char* opname(unsigned op);
const char* text_or_empty(const char* s);
// The conditional mark of the short form.
void put_mark(FILE* f, const Value& v);
// The shape and the conditional mark of the short form; the extents of v,
// each after a blank.
void put_suffixes(FILE* f, const Value& v);
void put_extents(FILE* f, const Value& v);
bool integral_within(double x, bool strict);
// A real or integer cell holding x (x within 2^62 in magnitude).
void demote_to_number(Cell& c, double x);
// Consumes nothing; leaves a hypercomplex cell c of a mixed or nested
// value v rewritten as printing rewrites it.
void narrow_cell(Cell& c, const Value& v);
// One cell of the general form.
void print_cell(FILE* f, Cell& c, const Value& v, int indent, int listing, bool& run_open);
// An array value in either form.
void print_array(FILE* f, const Value& v, int indent, int listing);

// ---------------------------------------------------------------------------
// disassembly.cpp: instruction records and FUNCTIONs.

// Consumes nothing; prints the instruction record v and returns true, or
// returns false for a record of no kind of the table (printed as an
// array).
bool print_record(FILE* f, const Value& v, int indent, bool long_form, int listing);
// The names of the VARIABLE records of a body (nested definitions
// included) that are keyword texts.
void keyword_variables(const Value& function, std::vector<std::string>& names);

// ---------------------------------------------------------------------------
// listing.cpp: the listing's rules.

// The state of a writing of a listing, and the writer now writing: the
// session's, or a trial's while one is written.
struct Writer;
Writer& writing();

struct Opened {
    int& count;
    explicit Opened(int& c) : count(c) { ++count; }
    ~Opened() { --count; }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
};
// Vector literals and FUNCTION bodies open while the listing form is
// written: inside them every value must be written as one record.
bool in_one_record();
// A vector literal open while it is written in listing form.
struct LiteralOpen {
    Opened open;
    LiteralOpen();
};
// A FUNCTION body open while it is written in listing form, with its
// header marks, and the place of the body record being written (at).
struct BodyOpen {
    explicit BodyOpen(uint32_t marks);
    ~BodyOpen();
    void at(int64_t place);
    BodyOpen(const BodyOpen&) = delete;
    BodyOpen& operator=(const BodyOpen&) = delete;

private:
    Writer& writer;
    Opened open;
    int64_t outer_place;
    uint32_t outer_marks;
};
// Whether a FUNCTION body is being written whose header lacks some of
// marks.
bool body_lacks_marks(uint32_t marks);
// Whether a trial writing now counts records alone (or places): what is
// inside one record is then left out.
bool trial_counts_records_alone();
// Whether a trial is being written (its sink keeps nothing).
bool in_trial();
// Listings being written: what the listing finds of a value by a walk or a
// trial writing (its places, whether it holds what no literal holds) is
// kept while the outermost is written, and forgotten when it begins.
struct ListingOpen {
    ListingOpen();
    ~ListingOpen();
    ListingOpen(const ListingOpen&) = delete;
    ListingOpen& operator=(const ListingOpen&) = delete;
};
// Whether a value is listed as a sentence that makes it again when run.
bool listed_as_run();

// What the listing writes where more than one record may stand (outside
// vector literals and FUNCTION bodies, those it writes by hand included),
// counted as it is written: the records, those before the sentence first
// ends, and the places of the stack they take read back above the values
// below them (the most at once, and those they leave).  Every plan the
// listing makes ahead comes from such a count of a trial writing.
struct Tally {
    int64_t records = 0;
    int64_t head = -1;  // before the first sentence end (or room made); -1: none
    int64_t depth = 0;
    int64_t most = 0;
};
// Notes a record written: it takes pops places and leaves pushes, taking
// peak places above those below its operands while it runs (at least its
// results).
void wrote(int64_t pops, int64_t pushes, int64_t peak = 0);
// Notes a literal written: one record that pushes one value.
inline void wrote_literal() { wrote(0, 1); }
// An operation's name after a blank; in listing form preceded by "::" when
// a user symbol would otherwise be read in place of its keyword, and
// counted with its effect on the stack.
void put_operation(FILE* f, const char* name, bool listing);
// EXECUTE or DIP of the FUNCTION on top, as the listing writes them: the
// call takes pops places (the FUNCTION among them), leaves pushes and
// takes peak above those below while it runs.
void put_call(FILE* f, const char* word, int64_t pops, int64_t pushes, int64_t peak);
// Notes a label definition (a label's mark, or a record a suffix word or a
// conditional mark rewrote it into) written in listing form inside a body.
void note_label(const Value& v, bool listing);
// The names (keywords' texts) that listing v makes where the table has
// none, and the source text that forgets them again unless the table read
// into held them.
void names_made_by(const Value& v, std::vector<std::string>& names, bool in_this_sentence);
void make_names(FILE* f, const std::vector<std::string>& names);
// A name the compiler reads after "@" as a named address.
bool is_named_form(const char* name);
// An address of the symbol name in listing form.
void put_address_of(FILE* f, const char* name, bool plain, bool listing = true);
// A free-form name in listing form; the name with a parenthesis after its
// first byte, which keeps it one name.
std::string free_name_text(const char* name, bool after_at);
std::string kept_apart(const std::string& text);
// An unset local slot, and the source text that leaves one; the source
// text that leaves the address of a local slot.
bool unset_slot(const Value& v);
void put_unset_slot(FILE* f);
void put_local_address(FILE* f, const Value& v);
// An integer cell beyond 2^62 in magnitude, and such an integer as the sum
// of two that literals hold (the mark of marked, when given, on the left).
bool wide_integer(const Cell& c);
void put_wide_integer(FILE* f, int64_t x, const Value* marked = nullptr);
// An empty value in listing form.
void put_empty_listing(FILE* f, const Value& v);
// How a character array is listed.
enum CharacterForm { NOT_CHARACTERS, QUOTED, ITEMS, ITEMS_OF_SCALAR, EXPRESSION };
CharacterForm character_form(const Value& v);
// What is written inside one record (a vector literal, a FUNCTION body)
// and reads back as something else, counted once among the values not
// listed: an array that is a character array of text that no form there
// reads back (as character_form lists it: as before) or a scalar holding
// an item; an item of a vector literal that is a simple scalar.
void note_unlisted_array(const Value& v);
void note_unlisted_item(const Value& item);
// The forms of arrays that no literal holds: the sum of two integer
// arrays, cells joined, a character expression; with the cells narrowed
// ahead as they are listed, and the conditional mark of such a value.
void narrow_before_form(const Value& v);
bool wide_integers_only(const Value& v);
void put_wide_array(FILE* f, const Value& v);
bool nested_scalar(const Value& v);
bool needs_expression(const Value& v);
void put_nested_expression(FILE* f, const Value& v);
void put_character_expression(FILE* f, const Value& v);
void put_joined_mark(FILE* f, const Value& v, bool with_check);
bool joins_cells(const Value& v);

}  // namespace printing
