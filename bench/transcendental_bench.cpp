// Nanoseconds per element of POWER of 10^6 reals to a real exponent and of
// CIRCULAR's sine of 10^6 reals, in place, on one slot and with 8 slots (as
// -c8 -th1 gives; CIRCULAR is never split), against plain loops over the
// same 40-byte cells calling pow and sin.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_values.h"
#include "coprocessor.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"

namespace {

constexpr uint32_t POOL_SLOTS = 8;
constexpr uint64_t N = 1000000;

// A vector of n reals 1.5 (POWER's bases; repeated powers of 1 keep them),
// or of n reals spread over [0, 3) (the sine's arguments).
Value reals(uint64_t n, bool spread) {
    Value v = vector_shell(n, HASREAL);
    for (uint64_t i = 0; i < n; ++i) {
        v.data_pointer[i].cell_type = CELL_REAL;
        v.data_pointer[i].payload.real = spread ? 3.0 * double(i) / double(n) : 1.5;
    }
    return v;
}

// A scalar: the real exponent 1.0, or the integer code 1 of the sine.
Value scalar_of(bool code) {
    Value s = summation;
    s.data_pointer = new_cells(1);
    if (code) {
        s.flags |= HASINTEGER;
        s.data_pointer->cell_type = CELL_INTEGER;
        s.data_pointer->payload.integer = 1;
    } else {
        s.flags |= HASREAL;
        s.data_pointer->cell_type = CELL_REAL;
        s.data_pointer->payload.real = 1.0;
    }
    return s;
}

void PlainPow(benchmark::State& state) {
    Value v = reals(N, false);
    volatile double exponent = 1.0;
    for (auto _ : state) {
        double e = exponent;
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < N; ++i) c[i].payload.real = std::pow(c[i].payload.real, e);
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * N));
}

void PlainSin(benchmark::State& state) {
    Value v = reals(N, true);
    for (auto _ : state) {
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < N; ++i) c[i].payload.real = std::sin(c[i].payload.real);
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * N));
}

// The function on the vector held once (in place) and the scalar; the
// argument is the number of slots (1: serial).  POWER: the vector is the
// base; CIRCULAR: the code below, the vector on top, as the machine leaves
// them after its exchange.
void Run(benchmark::State& state, bool sine) {
    start_pool(POOL_SLOTS);
    processors = uint32_t(state.range(0));
    Value vector = reals(N, sine);
    Value s = scalar_of(sine);
    Value instruction{};
    instruction.rank = KIND_OPERATOR;
    instruction.flags = ISOPERATOR;
    set_opcode(instruction, sine ? CIRCULAR : POWER);
    for (auto _ : state) {
        reset_stack();
        retain(s.data_pointer);  // the scalar gives up one reference
        retain(vector.shape_pointer);
        if (sine) {
            *++sp = s;
            *++sp = vector;
            circular(&sp, &instruction, &quads);
        } else {
            *++sp = vector;
            *++sp = s;
            power(&sp, &instruction, &quads);
        }
        benchmark::DoNotOptimize(sp->data_pointer);
    }
    processors = POOL_SLOTS;
    free_operand(vector);
    free_operand(s);
    state.SetItemsProcessed(int64_t(state.iterations() * N));
}

void PowerReals(benchmark::State& s) { Run(s, false); }
void CircularSine(benchmark::State& s) { Run(s, true); }

}  // namespace

BENCHMARK(PlainPow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainSin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PowerReals)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CircularSine)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
