// Nanoseconds per element of ADD on integer and real vectors of 10^6 and
// 10^7 elements, in place and into a fresh block, on one slot and split among
// 8 and 16 slots, against a plain loop over the same 40-byte cells; the
// sizes at which a split begins to pay; the cost of the serial loops' looks
// at the interrupt; the cost of one clock reading; and the machine's cost per
// record of a sentence of scalar sums.
#include <benchmark/benchmark.h>

#include <vector>

#include "additive.h"
#include "coprocessor.h"
#include "interpreter.h"
#include "machine.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"
#include "bench_values.h"

namespace {

// The pool has POOL_SLOTS slots; a benchmark of fewer slots lowers
// `processors` (the slots above it stay idle, blocked on their semaphores).
constexpr uint32_t POOL_SLOTS = 16;

void start() { start_pool(POOL_SLOTS); }

Value vector_of(uint64_t n, bool real) {
    Value v = vector_shell(n, real ? HASREAL : HASINTEGER);
    for (uint64_t i = 0; i < n; ++i) {
        if (real) {
            v.data_pointer[i].cell_type = CELL_REAL;
            v.data_pointer[i].payload.real = 0.5;
        } else {
            v.data_pointer[i].cell_type = CELL_INTEGER;
            v.data_pointer[i].payload.integer = int64_t(i);
        }
    }
    return v;
}

Value scalar_of(bool real) {
    Value s = summation;
    s.data_pointer = new_cells(1);
    if (real) {
        s.flags |= HASREAL;
        s.data_pointer->cell_type = CELL_REAL;
        s.data_pointer->payload.real = 1.25;
    } else {
        s.flags |= HASINTEGER;
        s.data_pointer->cell_type = CELL_INTEGER;
        s.data_pointer->payload.integer = 1;
    }
    return s;
}

Value instruction_of(uint16_t opcode) {
    Value r{};
    r.rank = KIND_OPERATOR;
    r.flags = ISOPERATOR;
    set_opcode(r, opcode);
    return r;
}


// A plain loop over the same cells: the yardstick.
void PlainLoop(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, false);
    for (auto _ : state) {
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < n; ++i) c[i].payload.integer += 1;
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// The same loop writing a fresh block of cells, as a shared operand needs.
void PlainLoopFresh(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, false);
    for (auto _ : state) {
        const Cell* c = v.data_pointer;
        Cell* r = new_cells(n);
        for (uint64_t i = 0; i < n; ++i) {
            r[i].cell_type = CELL_INTEGER;
            r[i].payload.integer = c[i].payload.integer + 1;
        }
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        block_free(r);
        state.ResumeTiming();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// ADD of a vector and a scalar (or two vectors); the left vector's block is
// held once (in place) or also elsewhere (a fresh result block each time).
// The second argument is the number of slots (1: serial).
void Add(benchmark::State& state, bool real, bool two_vectors, bool fresh) {
    start();
    uint64_t n = uint64_t(state.range(0));
    processors = uint32_t(state.range(1));
    Value left = vector_of(n, real);
    Value right = two_vectors ? vector_of(n, real) : scalar_of(real);
    if (two_vectors) retain(right.data_pointer);  // only the left block may be reused
    Value instruction = instruction_of(ADD);
    for (auto _ : state) {
        reset_stack();
        if (fresh) retain(left.data_pointer);
        retain(right.data_pointer);  // the right operand gives up one reference
        retain(left.shape_pointer);
        if (two_vectors) retain(right.shape_pointer);
        *++sp = left;
        *++sp = right;
        add(&sp, &instruction, &quads);
        benchmark::DoNotOptimize(sp->data_pointer);
        if (fresh) {
            state.PauseTiming();
            release(sp->data_pointer);
            state.ResumeTiming();
        }
    }
    processors = POOL_SLOTS;
    free_operand(left);
    free_operand(right);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void AddIntegerScalarInPlace(benchmark::State& s) { Add(s, false, false, false); }
void AddIntegerScalarFresh(benchmark::State& s) { Add(s, false, false, true); }
void AddIntegerVectorInPlace(benchmark::State& s) { Add(s, false, true, false); }
void AddIntegerVectorFresh(benchmark::State& s) { Add(s, false, true, true); }
void AddRealScalarInPlace(benchmark::State& s) { Add(s, true, false, false); }
void AddRealScalarFresh(benchmark::State& s) { Add(s, true, false, true); }
void AddRealVectorInPlace(benchmark::State& s) { Add(s, true, true, false); }
void AddRealVectorFresh(benchmark::State& s) { Add(s, true, true, true); }

// ADD's element loops over n reals and a real scalar, in place, as the
// serial entry runs them on the main thread: with the second argument 1 they
// look at the interrupt every POLL_CELLS elements (the loops may unwind),
// with 0 they run the range whole, as a slice and a split order's main
// share do.  The difference is the cost of the looks.
void AddRealLoops(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, true);
    Value s = scalar_of(true);
    DyadicWork w{};
    w.left_data = s.data_pointer;
    w.right_data = v.data_pointer;
    w.result_data = v.data_pointer;
    w.element_count = n;
    w.combined_flags = v.flags | s.flags;
    w.left_flags = v.flags;
    w.right_side = true;
    for (auto _ : state) {
        DyadicLoop loop{};
        loop.may_unwind = state.range(1) != 0;
        benchmark::DoNotOptimize(add_range(w, FAMILY_SH, 0, n - 1, loop));
        benchmark::ClobberMemory();
    }
    free_operand(v);
    free_operand(s);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// One clock reading of the machine's timing.
void ReadClock(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(read_clock());
}

// The machine over a sentence 0 1 ADD 1 ADD ... of n records: the cost of
// one record, pushes and scalar sums alike, with its clock readings.
void MachineRecords(benchmark::State& state) {
    start();
    uint64_t pairs = uint64_t(state.range(0));
    std::vector<Value> code;
    Value zero = scalar_of(false);
    zero.data_pointer->payload.integer = 0;
    code.push_back(zero);
    Value one = scalar_of(false);
    Value add_record = instruction_of(ADD);
    for (uint64_t i = 0; i < pairs; ++i) {
        code.push_back(one);
        code.push_back(add_record);
    }
    code.push_back(Value{});
    // The end of a level-0 run shows the top value: run at level 1 instead.
    for (auto _ : state) {
        reset_stack();
        sp = machine(code.data(), nullptr, &stack[1], &stack[1], sp, &quads, 1, 0);
        benchmark::DoNotOptimize(sp);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * code.size()));
}

}  // namespace

BENCHMARK(PlainLoop)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopFresh)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
// Sizes and slot counts: {elements, slots}.
#define ADD_SIZES ArgsProduct({{1000000, 10000000}, {1, 8, 16}})->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(AddIntegerScalarInPlace)->ADD_SIZES;
BENCHMARK(AddIntegerScalarFresh)->ADD_SIZES;
BENCHMARK(AddIntegerVectorInPlace)->ADD_SIZES;
BENCHMARK(AddIntegerVectorFresh)->ADD_SIZES;
BENCHMARK(AddRealScalarInPlace)->ADD_SIZES;
BENCHMARK(AddRealScalarFresh)->ADD_SIZES;
BENCHMARK(AddRealVectorInPlace)->ADD_SIZES;
BENCHMARK(AddRealVectorFresh)->ADD_SIZES;
// Where the split begins to pay: small in-place integer sums on 1, 2, 8
// and 16 slots (every size above 16 elements is split).
BENCHMARK(AddIntegerScalarInPlace)
    ->Name("SplitPays/AddIntegerScalarInPlace")
    ->ArgsProduct({{17, 1024, 16384, 65536, 131072, 262144, 524288, 1048576}, {1, 2, 8, 16}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// {elements, looking}: the same loops with and without their looks.
BENCHMARK(AddRealLoops)->ArgsProduct({{10000000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(ReadClock);
BENCHMARK(MachineRecords)->Arg(500);

BENCHMARK_MAIN();
