// The interpreter inside a fuzzer's process.
#include "fuzz_interpreter.h"

#include <sanitizer/common_interface_defs.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "coprocessor.h"
#include "cycles.h"
#include "fileguard.h"
#include "machine.h"
#include "record_check.h"
#include "session_roundtrip.h"

namespace fuzzing {

namespace {

// Records one input may carry out before the machine refuses the rest as
// an interrupt: enough for every transcript sentence, few enough that a
// loop ends in milliseconds.
constexpr int64_t RECORDS_PER_INPUT = 20000;

// The store one input may make in all: more is refused as out of storage.
constexpr uint64_t BYTES_PER_INPUT = uint64_t(8) << 20;

// The round trip is checked on sessions of at most this many cells (items
// shared many times counting each time): a value that the printer would
// take minutes to write is not saved.
constexpr uint64_t ROUND_TRIP_CELLS = 100000;

// An input still running after this long meets interrupts, as if its
// user kept pressing the interrupt key: the display of a large array of high
// rank (a newline per unit extent and element) can take minutes under the
// sanitizers.  The machine notes it at its next record, the printer within
// a hundred elements.
constexpr auto SECONDS_PER_INPUT = std::chrono::seconds(5);

// The watchdog's view of the input running: its number and when it began
// (written before the number, so that a new number never meets an old
// start).
std::atomic<uint64_t> input_number{0};
std::atomic<int64_t> input_began{0};

// The live blocks of the interpreter as start-up leaves it.
int64_t started_blocks = 0;

int64_t now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

void watch_inputs() {
    const int64_t limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(SECONDS_PER_INPUT).count();
    // Once an input has run that long, it meets an interrupt at every tick:
    // each sentence after the interrupted one may show a large value again.
    uint64_t watched = 0;
    int64_t began = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        uint64_t n = input_number.load();
        if (n != watched) {
            watched = n;
            began = input_began.load();
        }
        if (now() - began > limit) pending_signal = SIGINT;
    }
}

// The table the round-trip check reads a saved session back into: made
// once, left without symbols after each check.
SymbolTable* spare_table = nullptr;

// After a walk of the cycle collection that ran through: nothing is left
// that only cycles hold.
void check_walk() {
    std::string why;
    if (records::collection_complete(&why)) return;
    std::fflush(stdout);
    std::fprintf(stderr, "record check after a walk: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

void start(int* argc, char*** argv) {
    static std::vector<char*> arguments;
    static char silence[] = "-close_fd_mask=3";
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (*argc > 0 ? 1 : 0), silence);
    *argc = int(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    if (!std::freopen("/dev/null", "r", stdin)) std::perror("/dev/null");
    // The interpreter's output is written in large blocks: what an input
    // printed is put out before the next one starts, or when a sanitizer
    // ends the process (shown with -close_fd_mask=0).
    static char out_buffer[1 << 16], err_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    std::setvbuf(stderr, err_buffer, _IOFBF, sizeof err_buffer);
    __sanitizer_set_death_callback([] {
        std::fflush(stdout);
        std::fflush(stderr);
    });

    processors = 1;
    make_coprocessor_slots();
    make_interpreter();
    refuse_every_file = 1;
    spare_table = make_symbol_table();
    started_blocks = live_blocks();
    cycle_walk_observer = check_walk;
    std::thread(watch_inputs).detach();
}

void next_input() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (Value& v : stack) v = Value{};
    reset_stack();
    A_Problem = 0;
    endprocess = 0;
    PrintOut = 0;
    pending_signal = 0;
    frontend_reset();
    srandom(1);
    record_budget = RECORDS_PER_INPUT;
    allocation_hook.byte_limit = allocation_hook.bytes_made + BYTES_PER_INPUT;
    // The next input begins now.
    input_began = now();
    input_number.fetch_add(1);
}

void check_records() {
    std::string why;
    if (records::session_agrees(&stack[1], sp, symbols, &why) && records::collection_paced(symbols, &why)) return;
    std::fflush(stdout);
    std::fprintf(stderr, "record check: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

void check_round_trip() {
    // An input that ended the interpreter has no session to carry on.
    if (endprocess) return;
    roundtrip::Outcome o = roundtrip::check_session(ROUND_TRIP_CELLS, spare_table);
    if (!o.compared || o.differences.empty()) return;
    // The interpreter's standard error is silenced while fuzzing: the
    // account is on it when the input is run again with -close_fd_mask=0.
    std::fflush(stdout);
    for (const std::string& d : o.differences) std::fprintf(stderr, "round trip: %s\n", d.c_str());
    std::fprintf(stderr, "round trip: first saved text:\n%s\nround trip: second saved text:\n%s\n", o.first.c_str(),
                 o.second.c_str());
    std::fflush(stderr);
    std::abort();
}

void finish_input() {
    while (sp > &stack[0]) freestruct(*sp--);
    cleanup(instructions);
    frontend_reset();
    // This file is built without the fuzzer's coverage, so the walk over
    // the empty buckets costs little.
    roundtrip::wipe_table(symbols);
    collect_cycles();
    if (live_blocks() != started_blocks) {
        std::fflush(stdout);
        std::fprintf(stderr, "==ostrel== the input left %lld blocks of %lld bytes behind\n",
                     static_cast<long long>(live_blocks() - started_blocks), static_cast<long long>(live_bytes()));
        std::abort();
    }
}

}  // namespace fuzzing
