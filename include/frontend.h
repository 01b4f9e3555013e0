// The sentence compiler: compiles one sentence from a stream or a text into
// an area of instruction records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "symtab.h"
#include "value.h"

// A text to compile: the bytes from next up to end, each of them, a NUL
// byte included, read as it stands.  A caller puts a blank, a full stop and
// a NUL after its text (the NUL within the bytes), so that the text ends a
// sentence and its look-ahead is a byte of its own.
struct TextCursor {
    char* next;         // advanced past what a compilation consumed
    const char* end;    // one past the last byte
};

// Compiles one sentence into area (room for PROGRAM_RECORDS + 1 records).
// The source is the text of cursor when cursor and its next are set, else
// stream.  flag 1 makes a newline end the sentence.  Returns the number of
// records written, the end record included, or 0 when the sentence is
// abandoned: by an unwind (out of storage, an interrupt), or for passing a
// limit (message 807).  An abandoned sentence leaves no trace: the symbols
// its compilation entered go again, its labels hold what they held before,
// and running out of storage in it marks no value bad.  One read from a
// stream is read on to its end without compiling anything more, so that
// the next compilation begins with the next sentence (but a file's after an
// interrupt, whose reading ends there, INPUT's line when none of it was
// read before the interrupt, and INPUT's sentence past its limit, whose
// reading an interrupt ends there too); one read from a text leaves the
// caller's pointer where it was after an unwind.  The bytes looked at
// after the sentence are its source's own: a text's pointer and a file
// read in blocks stand right after the bytes consumed, and what was looked
// at of standard input or another stream is scanned first by the next
// compilation of that stream, not by one of another source in between.
int64_t fill(Value* area, SymbolTable* table, SystemQuads* quads, FILE* stream, TextCursor* cursor, int flag);

// Whether the last fill was abandoned by an unwind; a caller that reads
// sentence after sentence stops then, and goes on after a sentence
// abandoned for passing a limit.  A compilation begun while a sentence
// runs (INPUT, READ, LOAD, EXECUTE, ASSEMBLE) is abandoned so by an
// interrupt, which it looks at before every byte it reads; the interrupt
// stays noted for the caller to report.  The prompt's own reading does not
// look at it.
bool compilation_unwound();

// Reads (of a byte, or of the end of the input) that compilations begun
// while a sentence runs may still make: the last of them notes an
// interrupt, as if it had come with that byte, and the next read meets it.
// Not positive (the default): no bound.  For the tests, which interrupt a
// compilation at each of its bytes in turn.
extern int64_t read_budget;

// What a compilation that fill returned did to the symbol table (the
// symbols it entered, the labels it defined) is held open until its
// sentence runs or is discarded.  The machine keeps it when the first
// record of area runs (or, for a sentence of no records, when the run
// ends); ASSEMBLE keeps what it compiles.  Any other compilation still
// open when the next one begins is kept then.
void keep_compilation(const Value* area);
// Gives back the records of a compiled area (as cleanup does) and, when
// they never ran, takes back what compiling them did to the table, so that
// a sentence discarded before its first record leaves no trace.
// Every way a compiled sentence is thrown away goes through it.
void discard_compiled(Value* area) noexcept;

// A reader that stops reading stream (a file it closes) drops what the
// scanner looked at of it and did not consume.  Bytes looked at beyond a
// sentence are otherwise kept for the next compilation of their own
// source, whatever other sources are compiled in between.
void forget_stream(FILE* stream);

// Notes byte c as the last read from stream, by the scanner or by a reader
// of lines beside it (QUOTEDIN).
void note_byte_read(FILE* stream, int c);

// Whether a read of stream now would wait at the beginning of a line:
// nothing of that line has been read yet.  An interrupt there abandons the
// sentence that reads without taking the next line as its own.
bool at_line_start(FILE* stream);

// Makes the scanner's buffer and token text as they start, once: start-up
// takes them, so that only a token longer than they hold asks for storage
// while a sentence is read.  Reports "27 - out of main storage." and
// unwinds when they are refused.
void make_scanner_buffers();

// Forgets the scanner state that survives between sentences (start
// condition, buffered input, the "::" flag, open literals): for tests that
// need a scanner of their own.
void frontend_reset();

// Whether text is exactly a keyword form that a user symbol of the same
// name takes the place of (the forms compiled through the operator
// template).
bool is_template_form(const char* text);
// The forms of the keyword table that compile to no record of their own
// but take the record before them as their operand: the suffix words
// (which rewrite an operation before them into one that holds it as its
// operand, and drop any other record) and the conditional marks (which
// rewrite an operation so, and mark any other record).  The text of the
// i-th of them (from 0, in the table's order), or null past the last.
const char* operand_form(size_t i);
// The header mark a keyword of this text gives the FUNCTION it stands in
// (INOUT, ISPROBABLE, GLOBALCHANGE), even where it is read as the user
// symbol of its name; 0 for none.
uint32_t keyword_mark(const char* text);

// Whether text, scanned in INITIAL (or after "@"), begins a free-form name,
// no other token: then it reads back as the name it spells.  Nothing of
// the input is read or consumed.
bool begins_free_name(const char* text, bool after_at);
