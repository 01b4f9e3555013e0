// What the split tests of the dyadic scalar functions share: a run of one
// function on a number of slots over operands made afresh, what it leaves,
// and the comparison of runs on 2 to 16 slots with a run on one slot.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../dyadic_values.h"
#include "pool_test.h"

namespace pooltest {

using testvalues::DyadicFunction;

// What a run leaves.
struct Outcome {
    uint32_t flags = 0;
    std::vector<Cell> cells;
    bool split = false;
    bool operands_kept = true;  // a shared operand's cells are as they were
    std::string err;
    std::vector<Cell> operands;  // after a refusal: the cells both records hold
};

struct DyadicSplit : PoolTest {
    // Runs f on `slots` slots over the operands make gives; shared: another
    // holder keeps both operands' blocks (the result is fresh), else the
    // result may be written over an operand's cells.
    Outcome run(const DyadicFunction& f, uint32_t slots, const std::function<std::pair<Value, Value>()>& make,
                bool shared) {
        processors = slots;
        testvalues::clear_stack();
        auto [left, right] = make();
        std::vector<std::pair<Value, std::vector<Cell>>> holders;
        if (shared) {
            for (const Value& v : {left, right}) {
                retain(v.data_pointer);
                holders.push_back({v, std::vector<Cell>(v.data_pointer, v.data_pointer + v.elements)});
            }
        }
        *++sp = left;
        *++sp = right;
        set_opcode(instruction, f.opcode);
        to_coprocessors.element_count = -1;
        Outcome o;
        ::testing::internal::CaptureStderr();
        try {
            f.function(&sp, &instruction, &quads);
        } catch (Unwind&) {
        }
        o.err = ::testing::internal::GetCapturedStderr();
        processors = POOL_SLOTS;
        o.flags = sp->flags;
        o.cells.assign(sp->data_pointer, sp->data_pointer + sp->elements);
        o.split = to_coprocessors.element_count != -1;
        if (!o.err.empty())
            for (const Value* v : {sp - 1, sp})
                o.operands.insert(o.operands.end(), v->data_pointer, v->data_pointer + v->elements);
        for (auto& [v, before] : holders) {
            for (size_t i = 0; i < before.size(); ++i)
                if (v.data_pointer[i].cell_type != before[i].cell_type ||
                    std::memcmp(&v.data_pointer[i].payload, &before[i].payload, sizeof(Cell::Payload)) != 0)
                    o.operands_kept = false;
            freedatastruct(v);  // the other holder lets go
        }
        return o;
    }
    void TearDown() override {
        testvalues::clear_stack();
        PoolTest::TearDown();
    }

    // Runs f in place and on shared operands, on one slot and on 2, 3, 7
    // and 16: the split runs must give the cells and flags of the serial one.
    void compare(const DyadicFunction& f, const std::string& what,
                 const std::function<std::pair<Value, Value>()>& make) {
        for (bool shared : {false, true}) {
            std::string which = what + (shared ? ", shared" : ", in place");
            Outcome serial = run(f, 1, make, shared);
            ASSERT_EQ(serial.err, "") << which;
            EXPECT_FALSE(serial.split) << which;
            for (uint32_t slots : {2u, 3u, 7u, 16u}) {
                std::string on = which + " on " + std::to_string(slots) + " slots";
                Outcome parallel = run(f, slots, make, shared);
                ASSERT_EQ(parallel.err, "") << on;
                EXPECT_TRUE(parallel.split) << on;
                EXPECT_TRUE(parallel.operands_kept) << on;
                EXPECT_EQ(testvalues::flag_names(serial.flags), testvalues::flag_names(parallel.flags)) << on;
                ASSERT_EQ(serial.cells.size(), parallel.cells.size()) << on;
                for (size_t i = 0; i < serial.cells.size(); ++i)
                    ASSERT_TRUE(same_cell(serial.cells[i], parallel.cells[i]))
                        << on << ": element " << i << " serial " << testvalues::text_of_cell(serial.cells[i])
                        << " parallel " << testvalues::text_of_cell(parallel.cells[i]);
            }
        }
    }
};

}  // namespace pooltest
