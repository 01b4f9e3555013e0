// The cost of one order's hand-off: the main thread posts every slot in
// ascending order, runs an empty share of its own, and waits on every slot
// in ascending order; each coprocessor wakes, does nothing and posts back.
//
//   PoolOrder/p        the interpreter's pool (POSIX semaphores), p slots
//   SemaphoreOrder/p   the same protocol in a small pool of its own
//   SemaphorePollingJoin/p/k  the same, the main thread polling each done
//                      semaphore up to k times before it blocks on it
//   AtomicOrder/p      the same protocol with C++20 atomics wait/notify:
//                      one order counter and one done counter per slot
//
// The three give the cost per order, which is what a split pays on top of
// the work it shares out.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include "coprocessor.h"
#include "interpreter.h"
#include "value.h"

namespace {

constexpr uint32_t MOST_SLOTS = 16;

// ---------------------------------------------------------------------------
// The interpreter's own pool, with an order that is no OPERATOR record (the
// coprocessors acknowledge it without work).

void PoolOrder(benchmark::State& state) {
    static bool started = false;
    if (!started) {
        processors = MOST_SLOTS;
        make_coprocessor_slots();
        start_coprocessors();
        started = true;
    }
    processors = uint32_t(state.range(0));
    to_coprocessors.instruction = Value{};
    to_coprocessors.instruction.rank = KIND_FUNCTION;
    for (auto _ : state) benchmark::DoNotOptimize(run_order(nullptr, nullptr, [] { return uint64_t(0); }));
    processors = MOST_SLOTS;
}

// ---------------------------------------------------------------------------
// A small pool of its own: two semaphores per slot.

struct SemaphorePool {
    uint32_t slots;
    std::vector<sem_t> order, done;
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};

    static void wait_on(sem_t* s) {
        while (sem_wait(s) != 0 && errno == EINTR) {
        }
    }
    explicit SemaphorePool(uint32_t p) : slots(p), order(p), done(p) {
        for (uint32_t i = 1; i < slots; ++i) {
            sem_init(&order[i], 0, 0);
            sem_init(&done[i], 0, 0);
        }
        for (uint32_t i = 1; i < slots; ++i)
            threads.emplace_back([this, i] {
                for (;;) {
                    wait_on(&order[i]);
                    bool end = stop.load(std::memory_order_relaxed);
                    sem_post(&done[i]);
                    if (end) return;
                }
            });
    }
    void run(int spin = 0) {
        for (uint32_t i = 1; i < slots; ++i) sem_post(&order[i]);
        for (uint32_t i = 1; i < slots; ++i) {
            if (spin) {
                // Polls before it blocks: the slot's post then wakes nobody.
                bool taken = false;
                for (int k = 0; k < spin && !taken; ++k) taken = sem_trywait(&done[i]) == 0;
                if (taken) continue;
            }
            wait_on(&done[i]);
        }
    }
    ~SemaphorePool() {
        stop = true;
        run();
        for (auto& t : threads) t.join();
        for (uint32_t i = 1; i < slots; ++i) {
            sem_destroy(&order[i]);
            sem_destroy(&done[i]);
        }
    }
};

void SemaphoreOrder(benchmark::State& state) {
    SemaphorePool pool(uint32_t(state.range(0)));
    for (auto _ : state) pool.run();
}

// The same, with the main thread polling each done semaphore for a while
// before it blocks on it.
void SemaphorePollingJoin(benchmark::State& state) {
    SemaphorePool pool(uint32_t(state.range(0)));
    for (auto _ : state) pool.run(int(state.range(1)));
}

// ---------------------------------------------------------------------------
// The same protocol on atomics: the main thread bumps slot i's order counter
// and notifies it; the slot bumps its done counter and notifies back.  Each
// counter sits on a cache line of its own.

struct alignas(64) AtomicSlot {
    std::atomic<uint32_t> order{0};
    alignas(64) std::atomic<uint32_t> done{0};
};

struct AtomicPool {
    uint32_t slots;
    std::unique_ptr<AtomicSlot[]> slot;
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
    uint32_t orders = 0;

    explicit AtomicPool(uint32_t p) : slots(p), slot(new AtomicSlot[p]) {
        for (uint32_t i = 1; i < slots; ++i)
            threads.emplace_back([this, i] {
                uint32_t seen = 0;
                for (;;) {
                    slot[i].order.wait(seen, std::memory_order_acquire);
                    seen = slot[i].order.load(std::memory_order_acquire);
                    bool end = stop.load(std::memory_order_relaxed);
                    slot[i].done.fetch_add(1, std::memory_order_release);
                    slot[i].done.notify_one();
                    if (end) return;
                }
            });
    }
    void run() {
        ++orders;
        for (uint32_t i = 1; i < slots; ++i) {
            slot[i].order.fetch_add(1, std::memory_order_release);
            slot[i].order.notify_one();
        }
        for (uint32_t i = 1; i < slots; ++i) {
            uint32_t d;
            while ((d = slot[i].done.load(std::memory_order_acquire)) != orders)
                slot[i].done.wait(d, std::memory_order_acquire);
        }
    }
    ~AtomicPool() {
        stop = true;
        run();
        for (auto& t : threads) t.join();
    }
};

void AtomicOrder(benchmark::State& state) {
    AtomicPool pool(uint32_t(state.range(0)));
    for (auto _ : state) pool.run();
}

}  // namespace

BENCHMARK(PoolOrder)->Arg(2)->Arg(3)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SemaphoreOrder)->Arg(2)->Arg(3)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SemaphorePollingJoin)->ArgsProduct({{2, 3, 8, 16}, {200, 2000, 20000}})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(AtomicOrder)->Arg(2)->Arg(3)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
