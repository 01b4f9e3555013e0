// Nanoseconds per element of SUM (REDUCE with ADD) over a vector of 10^7
// reals and of 10^7 integers, against plain loops adding up the same
// 40-byte cells.  The fold runs on the main thread whatever the slots.
#include <benchmark/benchmark.h>

#include "bench_values.h"
#include "interpreter.h"
#include "opcodes.h"
#include "reduce.h"
#include "refblock.h"

namespace {

// A vector of n reals 1.5, or of the integers 0 .. 999 over and over.
Value vector_of(uint64_t n, bool integers) {
    Value v = vector_shell(n, integers ? HASINTEGER : HASREAL);
    for (uint64_t i = 0; i < n; ++i) {
        Cell& c = v.data_pointer[i];
        if (integers) {
            c.cell_type = CELL_INTEGER;
            c.payload.integer = int64_t(i % 1000);
        } else {
            c.cell_type = CELL_REAL;
            c.payload.real = 1.5;
        }
    }
    return v;
}

// The yardsticks: a plain loop over the cells.
void PlainRealSum(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, false);
    for (auto _ : state) {
        const Cell* c = v.data_pointer;
        double s = c[0].payload.real;
        for (uint64_t i = 1; i < n; ++i) s += c[i].payload.real;
        benchmark::DoNotOptimize(s);
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void PlainIntegerSum(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, true);
    for (auto _ : state) {
        const Cell* c = v.data_pointer;
        uint64_t s = uint64_t(c[0].payload.integer);
        for (uint64_t i = 1; i < n; ++i) s += uint64_t(c[i].payload.integer);
        benchmark::DoNotOptimize(s);
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// SUM of a vector that a variable also holds: the argument's blocks stay,
// and each run gives back only its scalar result.
void Sum(benchmark::State& state, bool integers) {
    start_pool(1);
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, integers);
    Value instruction{};
    instruction.rank = KIND_OPERATOR;
    instruction.flags = ISOPERATOR;
    set_opcode(instruction, REDUCE);
    set_operand(instruction, ADD);
    for (auto _ : state) {
        reset_stack();
        retain(v.data_pointer);
        retain(v.shape_pointer);
        *++sp = v;
        reduce(&sp, &instruction, &quads);
        benchmark::DoNotOptimize(sp->data_pointer->payload.integer);
        freestruct(*sp);
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void SumReals(benchmark::State& s) { Sum(s, false); }
void SumIntegers(benchmark::State& s) { Sum(s, true); }

}  // namespace

BENCHMARK(PlainRealSum)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SumReals)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainIntegerSum)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SumIntegers)->Arg(10000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
