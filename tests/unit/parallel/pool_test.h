// What the tests of split work share: a pool of POOL_SLOTS coprocessor
// slots started once per test suite, the element kinds of generated
// arguments, and the bitwise comparison of result cells.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "test_pool.h"
#include "value.h"

namespace pooltest {

// The pool has POOL_SLOTS slots; a test asks for fewer by lowering
// `processors` between orders (the slots above it stay idle).
constexpr uint32_t POOL_SLOTS = 16;

// Element kinds of generated arguments.
enum Kind { K_INTEGER, K_REAL, K_COMPLEX, K_QUATERNION, K_OCTONION, K_INTEGER_REAL, K_MIXED, KIND_COUNT };
inline const char* const kind_names[KIND_COUNT] = {"integer", "real",     "complex", "quaternion",
                                                   "octonion", "int+real", "mixed"};

// Whether two cells are of one type with the same bits.
inline bool same_cell(const Cell& a, const Cell& b) {
    if (a.cell_type != b.cell_type) return false;
    switch (a.cell_type) {
    case CELL_INTEGER: return a.payload.integer == b.payload.integer;
    case CELL_REAL: return std::memcmp(&a.payload.real, &b.payload.real, sizeof(double)) == 0;
    case CELL_COMPLEX: return std::memcmp(a.payload.parts, b.payload.parts, 2 * sizeof(double)) == 0;
    case CELL_QUATERNION: return std::memcmp(a.payload.parts, b.payload.parts, 4 * sizeof(double)) == 0;
    case CELL_OCTONION: return std::memcmp(a.payload.octonion, b.payload.octonion, 8 * sizeof(double)) == 0;
    case CELL_ASCII: return a.payload.ascii == b.payload.ascii;
    case CELL_UNICODE: return a.payload.unicode == b.payload.unicode;
    default: return false;
    }
}

// A test suite with the pool running: every test starts on an empty stack
// with every slot at work, and an operator record to fill in.
struct PoolTest : ::testing::Test {
    Value instruction{};

    static void SetUpTestSuite() { start_test_pool(POOL_SLOTS); }
    static void TearDownTestSuite() { end_test_pool(POOL_SLOTS); }
    void SetUp() override {
        ASSERT_EQ(processors, POOL_SLOTS) << "every coprocessor thread started";
        reset_stack();
        A_Problem = 0;
        instruction = Value{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    }
    void TearDown() override {
        processors = POOL_SLOTS;
        allocation_hook.fail_at = 0;
    }
};

}  // namespace pooltest
