// Nanoseconds per element of AND and STRONGAND of two vectors of 10^7
// reals, the left one held once (written in place), on one slot and split
// among 8 slots (as -c8 -th1 gives), against plain loops over the same
// 40-byte cells doing the same clamps and rule.
#include <benchmark/benchmark.h>

#include "coprocessor.h"
#include "interpreter.h"
#include "numeric.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"
#include "bench_values.h"

namespace {

constexpr uint32_t POOL_SLOTS = 8;
constexpr uint64_t ELEMENTS = 10000000;

// A vector of n reals x.
Value reals(uint64_t n, double x) {
    Value v = vector_shell(n, HASREAL);
    for (uint64_t i = 0; i < n; ++i) {
        v.data_pointer[i].cell_type = CELL_REAL;
        v.data_pointer[i].payload.real = x;
    }
    return v;
}

// The yardsticks: the clamps and the rule in a plain loop over the cells.
template <bool STRONG>
void Plain(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value l = reals(n, 0.5), r = reals(n, 0.75);
    for (auto _ : state) {
        Cell* a = l.data_pointer;
        const Cell* b = r.data_pointer;
        for (uint64_t i = 0; i < n; ++i) {
            double p = clamp_unit(a[i].payload.real), q = clamp_unit(b[i].payload.real);
            double v;
            if constexpr (STRONG) {
                v = p + q;
                v = v - 1.0;
                v = v < 0.0 ? 0.0 : v;
            } else {
                v = p > q ? q : p;
            }
            a[i].cell_type = CELL_REAL;
            a[i].payload.real = v;
        }
        benchmark::ClobberMemory();
    }
    free_operand(l);
    free_operand(r);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// The function on two vectors, L's held once; the second argument is the
// number of slots (1: serial).
void Run(benchmark::State& state, bool strong) {
    start_pool(POOL_SLOTS);
    uint64_t n = uint64_t(state.range(0));
    processors = uint32_t(state.range(1));
    Value left = reals(n, 0.5), right = reals(n, 0.75);
    Value instruction{};
    instruction.rank = KIND_OPERATOR;
    instruction.flags = ISOPERATOR;
    set_opcode(instruction, strong ? STRONGAND : AND);
    for (auto _ : state) {
        reset_stack();
        retain(right.data_pointer);  // R gives up one reference
        retain(left.shape_pointer);  // the result keeps R's shape
        *++sp = left;
        *++sp = right;
        if (strong) strongand(&sp, &instruction, &quads);
        else and_(&sp, &instruction, &quads);
        benchmark::DoNotOptimize(sp->data_pointer);
    }
    processors = POOL_SLOTS;
    free_operand(left);
    free_operand(right);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void PlainAnd(benchmark::State& s) { Plain<false>(s); }
void PlainStrongAnd(benchmark::State& s) { Plain<true>(s); }
void And(benchmark::State& s) { Run(s, false); }
void StrongAnd(benchmark::State& s) { Run(s, true); }

}  // namespace

BENCHMARK(PlainAnd)->Arg(ELEMENTS)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStrongAnd)->Arg(ELEMENTS)->Unit(benchmark::kMillisecond);
BENCHMARK(And)->ArgsProduct({{ELEMENTS}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StrongAnd)->ArgsProduct({{ELEMENTS}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
