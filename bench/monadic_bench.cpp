// Nanoseconds per element of NEGATIVE and EXPONENTIAL on real vectors of
// 10^6 and 10^7 elements, in place and into a fresh block, on one slot and
// split among 8 slots (as -c8 -th1 gives), against plain loops over the same
// 40-byte cells.
#include <benchmark/benchmark.h>

#include <cmath>

#include "coprocessor.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"

#include "bench_values.h"

namespace {

// The pool's slots; a benchmark of fewer lowers `processors`.
constexpr uint32_t POOL_SLOTS = 8;
constexpr double START = 0.5;  // every cell's value before a run

// A vector of n reals START.
Value reals(uint64_t n) {
    Value v = vector_shell(n, HASREAL);
    for (uint64_t i = 0; i < n; ++i) {
        v.data_pointer[i].cell_type = CELL_REAL;
        v.data_pointer[i].payload.real = START;
    }
    return v;
}

// Puts every cell back to its starting value (timing paused): in place,
// repeated exponentials would run into infinities.
void restore(Cell* c, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) c[i].payload.real = START;
}

// The yardsticks: the same rule over the same cells, in place or into a
// fresh block.
template <bool EXP>
void Plain(benchmark::State& state, bool fresh) {
    uint64_t n = uint64_t(state.range(0));
    Value v = reals(n);
    for (auto _ : state) {
        const Cell* c = v.data_pointer;
        Cell* r = fresh ? new_cells(n) : v.data_pointer;
        for (uint64_t i = 0; i < n; ++i) {
            double x = c[i].payload.real;
            r[i].cell_type = CELL_REAL;
            r[i].payload.real = EXP ? std::exp(x) : -x;
        }
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (fresh) block_free(r);
        else restore(v.data_pointer, n);
        state.ResumeTiming();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// The function on the top record; the second argument is the number of
// slots (1: serial).
void Monadic(benchmark::State& state, void (*function)(Value*, const Value*, SystemQuads*), uint16_t opcode,
             bool fresh) {
    start_pool(POOL_SLOTS);
    uint64_t n = uint64_t(state.range(0));
    processors = uint32_t(state.range(1));
    Value v = reals(n);
    Value instruction{};
    instruction.rank = KIND_OPERATOR;
    instruction.flags = ISOPERATOR;
    set_opcode(instruction, opcode);
    for (auto _ : state) {
        reset_stack();
        if (fresh) retain(v.data_pointer);  // held elsewhere too: a fresh block
        *++sp = v;
        function(sp, &instruction, &quads);
        benchmark::DoNotOptimize(sp->data_pointer);
        state.PauseTiming();
        if (fresh) block_free(sp->data_pointer);
        else restore(v.data_pointer, n);
        state.ResumeTiming();
    }
    processors = POOL_SLOTS;
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void PlainNegativeInPlace(benchmark::State& s) { Plain<false>(s, false); }
void PlainNegativeFresh(benchmark::State& s) { Plain<false>(s, true); }
void PlainExponentialInPlace(benchmark::State& s) { Plain<true>(s, false); }
void PlainExponentialFresh(benchmark::State& s) { Plain<true>(s, true); }
void NegativeInPlace(benchmark::State& s) { Monadic(s, negative, NEGATIVE, false); }
void NegativeFresh(benchmark::State& s) { Monadic(s, negative, NEGATIVE, true); }
void ExponentialInPlace(benchmark::State& s) { Monadic(s, exponential, EXPONENTIAL, false); }
void ExponentialFresh(benchmark::State& s) { Monadic(s, exponential, EXPONENTIAL, true); }

}  // namespace

#define PLAIN_SIZES Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)
BENCHMARK(PlainNegativeInPlace)->PLAIN_SIZES;
BENCHMARK(PlainNegativeFresh)->PLAIN_SIZES;
BENCHMARK(PlainExponentialInPlace)->PLAIN_SIZES;
BENCHMARK(PlainExponentialFresh)->PLAIN_SIZES;
// {elements, slots}
#define MONADIC_SIZES ArgsProduct({{1000000, 10000000}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(NegativeInPlace)->MONADIC_SIZES;
BENCHMARK(NegativeFresh)->MONADIC_SIZES;
BENCHMARK(ExponentialInPlace)->MONADIC_SIZES;
BENCHMARK(ExponentialFresh)->MONADIC_SIZES;

BENCHMARK_MAIN();
