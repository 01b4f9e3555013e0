// The coprocessor pool.  Until the threads are built every operation runs
// serially; only the per-slot scalar buffers exist.
#include "coprocessor.h"

#include <cstdlib>

#include "interpreter.h"
#include "refblock.h"

Cell** scalaricus = nullptr;

void make_coprocessor_slots() {
    scalaricus = static_cast<Cell**>(std::calloc(processors, sizeof(Cell*)));
    for (uint32_t i = 0; i < processors; ++i) scalaricus[i] = new_permanent_cell();
}

void start_coprocessors() {}
void end_coprocessors(const Value*, const Value*) {}
void finish_coprocessors() {}
