// Milliseconds of LOAD of a saved session of N items written as
// expressions (a wide integer beside an item: (1 2) ENCLOSE
// 4611686018427387903 DUP ADD CATENATE ENCLOSE (N) RESHAPE), and of SAVE of
// N items that are FUNCTIONs defining a label (FUNCTION %x 1 ; ENCLOSE (N)
// RESHAPE), at N = 10^4 and 10^5, each against its peer of N plain (1 2)
// items measured in the same iterations: the counter ratio is the one over
// the other (linear in N when it stays put from 10^4 to 10^5), plain_ms the
// peer's time.  The sessions run in the benchmark's process, in a
// directory of its own, their output thrown away.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "coprocessor.h"
#include "frontend.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "symtab.h"

namespace {

// The interpreter as start-up makes it (one processor), working in a
// directory made for the run and removed at its end.
struct Interpreter {
    std::string directory;
    Interpreter() {
        processors = 1;
        make_coprocessor_slots();
        make_interpreter();
        char pattern[] = "/tmp/ostrel-readback-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        directory = pattern;
    }
    ~Interpreter() {
        clear_session();
        if (chdir("/") != 0) return;
        int removed = std::system(("rm -rf '" + directory + "'").c_str());
        (void)removed;
    }
};

Interpreter& interpreter() {
    static Interpreter i;
    return i;
}

// Runs text as standard input is run, sentence by sentence, with standard
// output and error thrown away; returns the seconds it took.
double run(const std::string& text) {
    interpreter();
    std::fflush(stdout);
    std::fflush(stderr);
    int out = dup(1), err = dup(2), null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int64_t count = fill(instructions, symbols, &quads, in, nullptr, 0);
        run_sentence(count);
        if (count > 0 && opcode_of(instructions[count - 1]) == ENDPROCESS && instructions[count - 1].flags == 0) break;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fclose(in);
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
    close(null);
    return seconds;
}

std::string items(const char* item, int64_t n) { return item + std::string(" (") + std::to_string(n) + ") RESHAPE"; }

const char* const EXPRESSION_ITEM = "(1 2) ENCLOSE 4611686018427387903 DUP ADD CATENATE ENCLOSE";
const char* const LABEL_ITEM = "FUNCTION %x 1 ; ENCLOSE";
const char* const PLAIN_ITEM = "(1 2) ENCLOSE";

// A fresh session in which text has run.
void session_of(const std::string& text) {
    interpreter();
    clear_session();
    run(text);
}

// Times the sentence of own, then that of peer, each in a fresh session
// made by its own preparation (not timed); reports own's time and the
// ratio.
void measured(benchmark::State& state, const std::string& own_setup, const std::string& own,
              const std::string& peer_setup, const std::string& peer) {
    double own_seconds = 0, peer_seconds = 0;
    for (auto _ : state) {
        session_of(own_setup);
        double t = run(own);
        session_of(peer_setup);
        peer_seconds += run(peer);
        own_seconds += t;
        state.SetIterationTime(t);
    }
    clear_session();
    state.counters["plain_ms"] = 1000 * peer_seconds / double(state.iterations());
    state.counters["ratio"] = own_seconds / peer_seconds;
}

// Each load starts from a fresh session.
void LoadExpressionItems(benchmark::State& state) {
    int64_t n = state.range(0);
    session_of(items(EXPRESSION_ITEM, n) + " @_v SET 'expression.s' SAVE .\n");
    session_of(items(PLAIN_ITEM, n) + " @_v SET 'plain.s' SAVE .\n");
    measured(state, "", "'expression.s' LOAD .\n", "", "'plain.s' LOAD .\n");
}

void SaveLabelItems(benchmark::State& state) {
    int64_t n = state.range(0);
    measured(state, items(LABEL_ITEM, n) + " @_v SET .\n", "'labels.s' SAVE .\n",
             items(PLAIN_ITEM, n) + " @_v SET .\n", "'plain.s' SAVE .\n");
}

}  // namespace

BENCHMARK(LoadExpressionItems)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLabelItems)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
