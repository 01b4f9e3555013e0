// Nanoseconds per element of MULTIPLY and DIVIDE of a vector by a scalar,
// in place: 10^7 reals and 10^6 quaternions, on one slot and split among 8
// slots (as -c8 -th1 gives), against plain loops over the same 40-byte
// cells doing the same arithmetic.
#include <benchmark/benchmark.h>

#include "coprocessor.h"
#include "hypercomplex.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"
#include "bench_values.h"

namespace {

// Upper bound for the slot counts given to Run: the pool is built once with this many, so a larger
// second argument would count slots that were never made.
constexpr uint32_t POOL_SLOTS = 8;

void start() { start_pool(POOL_SLOTS); }

// A vector of n reals 1.5, or of n unit quaternions (0.5, 0.5, 0.5, 0.5).
Value vector_of(uint64_t n, bool quaternion) {
    Value v = vector_shell(n, quaternion ? HASQUATERNION : HASREAL);
    for (uint64_t i = 0; i < n; ++i) {
        Cell& c = v.data_pointer[i];
        if (quaternion) {
            c.cell_type = CELL_QUATERNION;
            for (double& p : c.payload.parts) p = 0.5;
        } else {
            c.cell_type = CELL_REAL;
            c.payload.real = 1.5;
        }
    }
    return v;
}

// The scalar factor: 1.0, or the unit quaternion (0.5, 0.5, 0.5, 0.5), so
// that repeated products stay finite.
Value scalar_of(bool quaternion) {
    // Works on a copy of summation with a cell block of its own, so setting the flag and the
    // payload leaves the shared record as it was.
    Value s = summation;
    s.data_pointer = new_cells(1);
    if (quaternion) {
        s.flags |= HASQUATERNION;
        s.data_pointer->cell_type = CELL_QUATERNION;
        for (double& p : s.data_pointer->payload.parts) p = 0.5;
    } else {
        s.flags |= HASREAL;
        s.data_pointer->cell_type = CELL_REAL;
        s.data_pointer->payload.real = 1.0;
    }
    return s;
}

// The yardsticks: the same arithmetic in a plain loop over the cells.
void PlainRealProduct(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, false);
    // Read through a volatile, the factor is unknown to the compiler, which could otherwise drop a
    // product by 1.0. One read per pass into f keeps the volatile access out of the inner loop.
    volatile double factor = 1.0;
    for (auto _ : state) {
        double f = factor;
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < n; ++i) c[i].payload.real *= f;
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void PlainRealQuotient(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, false);
    // Volatile for the same reason as the product's factor: a known divisor of 1.0 would let the
    // division vanish. Each cell stays at 1.5 however many passes run.
    volatile double divisor = 1.0;
    for (auto _ : state) {
        double d = divisor;
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < n; ++i) c[i].payload.real /= d;
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void PlainQuaternionProduct(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, true);
    const double s[4] = {0.5, 0.5, 0.5, 0.5};
    for (auto _ : state) {
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < n; ++i) {
            double* q = c[i].payload.parts;
            // All four old parts are copied first, because each new part needs every one of them
            // and the writes go to the same cell.
            double a = q[0], b = q[1], cc = q[2], d = q[3];
            // The cell is the left factor, matching the order in which Run pushes its operands.
            // From all parts 0.5 the first pass gives (-0.5, 0.5, 0.5, 0.5), the next (-1, 0, 0,
            // 0); the values return to the start after six passes and never grow.
            q[0] = a * s[0] - b * s[1] - cc * s[2] - d * s[3];
            q[1] = a * s[1] + b * s[0] + cc * s[3] - d * s[2];
            q[2] = a * s[2] - b * s[3] + cc * s[0] + d * s[1];
            q[3] = a * s[3] + b * s[2] - cc * s[1] + d * s[0];
        }
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void PlainQuaternionQuotient(benchmark::State& state) {
    uint64_t n = uint64_t(state.range(0));
    Value v = vector_of(n, true);
    const double s[4] = {0.5, -0.5, -0.5, -0.5};  // the divisor's conjugate
    // The divisor's squared length, 4 * 0.25 = 1. Being volatile, it keeps the four divisions per
    // cell in the timed loop.
    volatile double norm_ = 1.0;
    for (auto _ : state) {
        double norm = norm_;
        Cell* c = v.data_pointer;
        for (uint64_t i = 0; i < n; ++i) {
            double* q = c[i].payload.parts;
            double a = q[0], b = q[1], cc = q[2], d = q[3];
            // Quotient as product with the conjugate over the squared length: the first pass takes
            // (0.5, 0.5, 0.5, 0.5) to (1, 0, 0, 0).
            q[0] = (a * s[0] - b * s[1] - cc * s[2] - d * s[3]) / norm;
            q[1] = (a * s[1] + b * s[0] + cc * s[3] - d * s[2]) / norm;
            q[2] = (a * s[2] - b * s[3] + cc * s[0] + d * s[1]) / norm;
            q[3] = (a * s[3] + b * s[2] - cc * s[1] + d * s[0]) / norm;
        }
        benchmark::ClobberMemory();
    }
    free_operand(v);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// The function on a vector held once (in place) and a scalar; the second
// argument is the number of slots (1: serial).
void Run(benchmark::State& state, bool quaternion, bool quotient) {
    start();
    uint64_t n = uint64_t(state.range(0));
    // Must follow start(), whose first call sets processors to the whole pool and would overwrite
    // the count chosen here.
    processors = uint32_t(state.range(1));
    Value left = vector_of(n, quaternion);
    Value right = scalar_of(quaternion);
    Value instruction{};
    instruction.rank = KIND_OPERATOR;
    instruction.flags = ISOPERATOR;
    set_opcode(instruction, quotient ? DIVIDE : MULTIPLY);
    for (auto _ : state) {
        // Drops the previous pass's result, so every pass pushes its two operands from the same
        // stack position.
        reset_stack();
        retain(right.data_pointer);  // the scalar gives up one reference
        // Only left's shape gets an extra reference, not its data: a second hold on the data would
        // stop the reuse in place, and the next pass pushes the same block again.
        retain(left.shape_pointer);
        *++sp = left;
        *++sp = right;
        if (quotient) divide(&sp, &instruction, &quads);
        else multiply(&sp, &instruction, &quads);
        benchmark::DoNotOptimize(sp->data_pointer);
    }
    processors = POOL_SLOTS;
    free_operand(left);
    free_operand(right);
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void MultiplyReals(benchmark::State& s) { Run(s, false, false); }
void DivideReals(benchmark::State& s) { Run(s, false, true); }
void MultiplyQuaternions(benchmark::State& s) { Run(s, true, false); }
void DivideQuaternions(benchmark::State& s) { Run(s, true, true); }

}  // namespace

BENCHMARK(PlainRealProduct)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRealQuotient)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainQuaternionProduct)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainQuaternionQuotient)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Expands to {10000000, 1} and {10000000, 8}, elements then slots. Wall time is used because a
// split runs on other threads, whose work the main thread's CPU time would miss.
BENCHMARK(MultiplyReals)->ArgsProduct({{10000000}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DivideReals)->ArgsProduct({{10000000}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MultiplyQuaternions)->ArgsProduct({{1000000}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DivideQuaternions)->ArgsProduct({{1000000}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
