// The round trip of a saved session: what SAVE writes for the
// interpreter's session (its symbol table and its stack), read back as
// LOAD reads it into a fresh table and stack, and saved again.  The two
// texts must be byte for byte the same, and every value read back must
// match its original.  The unit tests and the run fuzz target check it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "symtab.h"

namespace roundtrip {

// What SAVE writes for the session at level 0: every symbol, then the
// stack from its first record to its top.
std::string saved_text();

struct Outcome {
    // False when nothing was compared: the session is larger than asked
    // for, its listing could not be made (out of storage, an interrupt)
    // or could not write all the session holds so that it reads back as it
    // was (unlisted; SAVE reports 994 for it), or the reading back or the
    // comparing met an interrupt.  A message reported while reading back
    // (a stack full, out of storage) is a difference.
    bool compared = false;
    bool unlisted = false;
    std::string first, second;              // the two saved texts
    std::vector<std::string> differences;   // one line each; none: the same
};

// Saves the session, reads the text back into a fresh symbol table and an
// empty stack (with the scanner at rest), saves that, and compares: the
// two texts, every symbol with a value (which must have the same value
// after reading back; a symbol without one must have none), and every
// stack record; every value read back must agree with its cells.  The session is then as it was before (the loaded one is
// given back), less what printing rewrites in its blocks.  A session
// whose values hold more than cell_limit cells in all (items shared many
// times count each time) is not compared.  The text is read back into
// spare, a table without symbols that is left without them again, or,
// when none is given, into a table made for it and given back.  The stack
// read back into holds at most room values (0: as many as ever).
Outcome check_session(uint64_t cell_limit = UINT64_MAX, SymbolTable* spare = nullptr, int room = 0);

// Saves the session and reads the text back as READ reads it into a
// session of the reader's own: a fresh symbol table that the text reader
// has been run into first (as LOAD runs a file; what it leaves on the
// stack is dropped), and an empty stack.  Compares the stack as
// check_session does, and every symbol of the session, which must read
// back; every variable of the reader's that the session does not set must
// keep its value (against the reader text run into a table of its own),
// no other symbol may have a value, and a symbol named like a keyword must
// be held after reading exactly where the session or the reader held one.
// The text is not saved again (the table holds the reader's symbols too).
Outcome check_read_into(const std::string& reader, uint64_t cell_limit = UINT64_MAX);

// Called, when set, once the text has been read back and before what it
// made is compared with the session (for the tests, which interrupt the
// comparing).
extern void (*before_comparing)();

// Removes every symbol of t as WIPE does, visiting only the buckets that
// hold one (a free bucket has no successor).
void wipe_table(SymbolTable* t);

}  // namespace roundtrip
