// The coprocessor pool of a benchmark program, started once on first use.
// A benchmark of fewer slots lowers `processors` (the slots above it stay
// idle, blocked on their semaphores).
#pragma once

#include <cstdint>

#include "coprocessor.h"
#include "interpreter.h"

inline void start_bench_pool(uint32_t slots) {
    static bool started = false;
    if (started) return;
    processors = slots;
    make_coprocessor_slots();
    start_coprocessors();
    make_quads();
    started = true;
}
