// The program as users run it, with two checks more: after every sentence,
// every value on the stack and in the symbol table agrees with its cells,
// and the cycle collection has left nothing that only cycles hold (see
// sentence_observer), and at its end everything the session made has been
// given back (see check_live_blocks).  The transcript cases run through it
// as well.
//
// The record check needs storage of its own, in proportion to the items a
// value holds.  When the system refuses it (under a limit that the program
// itself keeps within), the check says so on standard error, checks no
// more, and the program ends, once the session has run as ever, with
// RECORD_CHECK_STORAGE_STATUS.  OSTREL_CHECK_ITEM_LIMIT in the environment,
// a count, refuses the check's storage past that many items of one value
// (see records::check_item_limit), for the tests of that case.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver.h"
#include "interpreter.h"
#include "record_check.h"
#include "symtab.h"

namespace {

// Whether a sentence has left a value that disagrees with its cells: the
// first is told at once, and the program's status at its end says so.
bool disagreed = false;
// Whether the check has been refused its storage: told at once, and the
// checks stop.
bool check_refused = false;

// Consumes nothing; leaves the session as it is.
void check_records() {
    if (disagreed || check_refused) return;
    std::string why;
    switch (records::check_session(&stack[1], sp, symbols, &why)) {
    case records::SessionCheck::AGREES:
        return;
    case records::SessionCheck::DISAGREES:
        disagreed = true;
        std::fflush(stdout);
        std::fprintf(stderr, "record check: %s\n", why.c_str());
        break;
    case records::SessionCheck::OUT_OF_STORAGE:
        check_refused = true;
        std::fflush(stdout);
        std::fputs("record check: out of storage for the check itself; no more checks\n", stderr);
        break;
    }
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* limit = std::getenv("OSTREL_CHECK_ITEM_LIMIT")) records::check_item_limit = std::strtoull(limit, nullptr, 10);
    check_live_blocks = true;
    sentence_observer = check_records;
    int status = ostrel_main(argc, argv);
    if (disagreed) return RECORD_CHECK_STATUS;
    return check_refused && status == 0 ? RECORD_CHECK_STORAGE_STATUS : status;
}
