// The program as users run it, with checks more: after every sentence,
// every value on the stack and in the symbol table agrees with its cells,
// and what only cycles hold waits for the next walk of the cycle
// collection, within its pace (see sentence_observer); after every walk
// that ran through at a collection, nothing is left that only cycles hold
// (see cycle_walk_observer); and at its end everything the session made
// has been given back (see check_live_blocks).  The transcript cases run through it
// as well.
//
// The record check needs storage of its own, in proportion to the items a
// value holds.  When the system refuses it (under a limit that the program
// itself keeps within), the check says so on standard error, checks no
// more, and the program ends, once the session has run as ever, with
// RECORD_CHECK_STORAGE_STATUS.  OSTREL_CHECK_ITEM_LIMIT in the environment,
// a count, refuses the check's storage past that many items of one value
// (see records::check_item_limit), for the tests of that case.
//
// The program's own storage is refused by request for the tests of its
// refusals (see AllocationHook::storage_watched), counted from the start of
// main: OSTREL_REFUSE_STORAGE_AT, a count n, refuses the n-th request;
// OSTREL_REFUSE_STORAGE_FROM refuses the n-th and every one after it.
// OSTREL_STORAGE_TRACE names a file to which lines of the requests made
// and refused so far are written: "started R F" once start-up is done;
// for each sentence "ran R F" once it has run and "sentence R F OUT ERR"
// after its check, with the bytes written to standard output and error so
// far; "walk R F" and "walked R F" around the check after a walk of the
// cycle collection; and "end R F" when the program ends (unless it exits
// before):
// where each request fell, and the count a clean run makes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "blocks.h"
#include "cycles.h"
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

// Tells what a check found: nothing, a disagreement or its own storage
// refused.
void told(records::SessionCheck found, const std::string& why) {
    switch (found) {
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

// Consumes nothing; leaves the session as it is.
void check_records() {
    if (disagreed || check_refused) return;
    std::string why;
    told(records::check_session(&stack[1], sp, symbols, &why), why);
}

// The trace of the storage requests, -1 when none is asked for, and the
// status of a program that cannot write it.
int trace_fd = -1;
constexpr int TRACE_FAILED_STATUS = 2;

// Writes one line of the trace: the word, the requests made and refused so
// far, and with offsets the bytes standard output and error hold.  Asks
// for no storage.
void trace(const char* word, bool offsets) {
    char line[160];
    long long requests = allocation_hook.storage_requests.load(), refused = allocation_hook.storage_refused.load();
    int n;
    if (offsets) {
        std::fflush(stdout);
        std::fflush(stderr);
        n = std::snprintf(line, sizeof line, "%s %lld %lld %lld %lld\n", word, requests, refused,
                          static_cast<long long>(lseek(STDOUT_FILENO, 0, SEEK_CUR)),
                          static_cast<long long>(lseek(STDERR_FILENO, 0, SEEK_CUR)));
    } else {
        n = std::snprintf(line, sizeof line, "%s %lld %lld\n", word, requests, refused);
    }
    if (n > 0 && write(trace_fd, line, size_t(n)) != n) _exit(TRACE_FAILED_STATUS);
}

// After a walk of the cycle collection that ran through, wherever it ran:
// nothing is left that only cycles hold.  Consumes nothing.
void check_walk() {
    if (disagreed || check_refused) return;
    if (trace_fd >= 0) trace("walk", false);
    std::string why;
    told(records::check_collection(&why), why);
    if (trace_fd >= 0) trace("walked", false);
}

// Consumes nothing; leaves the session as it is.
void observe_sentence() {
    if (trace_fd >= 0) trace("ran", false);
    check_records();
    if (trace_fd >= 0) trace("sentence", true);
}

void observe_start_up() { trace("started", false); }

// The count in the environment variable name, 0 when it is not set.
int64_t count_of(const char* name) {
    const char* text = std::getenv(name);
    return text ? int64_t(std::strtoll(text, nullptr, 10)) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* limit = std::getenv("OSTREL_CHECK_ITEM_LIMIT")) records::check_item_limit = std::strtoull(limit, nullptr, 10);
    if (const char* path = std::getenv("OSTREL_STORAGE_TRACE")) {
        trace_fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (trace_fd < 0) return TRACE_FAILED_STATUS;
    }
    const int64_t at = count_of("OSTREL_REFUSE_STORAGE_AT"), from = count_of("OSTREL_REFUSE_STORAGE_FROM");
    if (trace_fd >= 0 || at > 0 || from > 0) watch_storage(from > 0 ? from : at, from > 0);
    check_live_blocks = true;
    sentence_observer = observe_sentence;
    cycle_walk_observer = check_walk;
    if (trace_fd >= 0) start_up_observer = observe_start_up;
    int status = ostrel_main(argc, argv);
    if (trace_fd >= 0) trace("end", false);
    if (disagreed) return RECORD_CHECK_STATUS;
    return check_refused && status == 0 ? RECORD_CHECK_STORAGE_STATUS : status;
}
