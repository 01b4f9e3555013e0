// The coprocessor pool of a test suite: started before its first test and
// ended, every thread acknowledging the ending order, after its last.
#pragma once

#include <cstdint>

#include "../dyadic_values.h"
#include "coprocessor.h"
#include "interpreter.h"
#include "opcodes.h"

inline void start_test_pool(uint32_t slots) {
    processors = slots;
    make_coprocessor_slots();
    start_coprocessors();
    testvalues::make_quads_once();
}

inline void end_test_pool(uint32_t slots) {
    processors = slots;
    Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(end, ENDPROCESS);
    end_coprocessors(&end, &stack[0]);
    finish_coprocessors();
    processors = 1;
}
