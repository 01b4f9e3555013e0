// Nanoseconds per element of INTERVAL of 10^7 integers, reals and complex
// grid cells, serially and split among 8 slots (as -c8 -th1 makes them),
// against a plain loop that fills the same cells of a fresh block.
#include <benchmark/benchmark.h>

#include "bench_values.h"
#include "coprocessor.h"
#include "interpreter.h"
#include "interval.h"
#include "opcodes.h"
#include "refblock.h"

namespace {

constexpr uint32_t POOL_SLOTS = 8;
constexpr int64_t N = 10000000;

void start() { start_pool(POOL_SLOTS); }

// The plain loop: the cells of the real interval 0.5, 1.5 ... written into
// a fresh block, as INTERVAL writes them.
void PlainLoopFresh(benchmark::State& state) {
    const double start = 0.5, step = 1.0;
    for (auto _ : state) {
        Cell* r = new_cells(uint64_t(N));
        for (int64_t i = 0; i < N; ++i) {
            r[i].cell_type = CELL_REAL;
            r[i].payload.real = start + double(i) * step;
        }
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        block_free(r);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

// INTERVAL of the argument cells on the given number of slots (1: serial).
void Interval(benchmark::State& state, const std::vector<Cell>& argument) {
    start();
    processors = uint32_t(state.range(0));
    Value instruction{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(instruction, INTERVAL);
    int64_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_stack();
        Value v = vector_shell(argument.size(), content_bit(argument[0].cell_type));
        for (size_t i = 0; i < argument.size(); ++i) v.data_pointer[i] = argument[i];
        *++sp = v;
        state.ResumeTiming();
        interval(&sp, &instruction, &quads);
        benchmark::DoNotOptimize(sp->data_pointer);
        state.PauseTiming();
        cells = sp->elements;
        free_operand(*sp);
        state.ResumeTiming();
    }
    processors = POOL_SLOTS;
    state.SetItemsProcessed(state.iterations() * cells);
}

Cell integer(int64_t x) {
    Cell c{};
    c.cell_type = CELL_INTEGER;
    c.payload.integer = x;
    return c;
}
Cell real(double x) {
    Cell c{};
    c.cell_type = CELL_REAL;
    c.payload.real = x;
    return c;
}
Cell complex(double a, double b) {
    Cell c{};
    c.cell_type = CELL_COMPLEX;
    c.payload.parts[0] = a;
    c.payload.parts[1] = b;
    return c;
}

void IntervalInteger(benchmark::State& s) { Interval(s, {integer(N)}); }
void IntervalReal(benchmark::State& s) { Interval(s, {real(0.5), real(double(N) - 0.5), real(1.0)}); }
// A 1000 by 10000 complex grid with fractional steps.
void IntervalComplexGrid(benchmark::State& s) {
    Interval(s, {complex(0, 0), complex(99.9, -999.9), complex(0.1, -0.1)});
}

}  // namespace

BENCHMARK(PlainLoopFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
// The argument is the number of slots.
BENCHMARK(IntervalInteger)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IntervalReal)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IntervalComplexGrid)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
