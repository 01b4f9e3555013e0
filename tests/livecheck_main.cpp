// The program as users run it, with two checks more: after every sentence,
// every value on the stack and in the symbol table agrees with its cells
// (see sentence_observer), and at its end everything the session made has
// been given back (see check_live_blocks).  The transcript cases run
// through it as well.
#include <cstdio>
#include <string>

#include "driver.h"
#include "interpreter.h"
#include "record_check.h"
#include "symtab.h"

namespace {

// Whether a sentence has left a value that disagrees with its cells: the
// first is told at once, and the program's status at its end says so.
bool disagreed = false;

// Consumes nothing; leaves the session as it is.
void check_records() {
    if (disagreed) return;
    std::string why;
    if (records::session_agrees(&stack[1], sp, symbols, &why)) return;
    disagreed = true;
    std::fflush(stdout);
    std::fprintf(stderr, "record check: %s\n", why.c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    check_live_blocks = true;
    sentence_observer = check_records;
    int status = ostrel_main(argc, argv);
    return disagreed ? RECORD_CHECK_STATUS : status;
}
