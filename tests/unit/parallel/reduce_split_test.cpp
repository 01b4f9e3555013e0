// Reductions over nested items long enough to be split: the dyadic
// functions a reduction calls send their orders with the reduction's own
// instruction, the coprocessors run the slice of the function it names, and
// the result is the one slot's, cell for cell and flag for flag, along
// either axis and for slot counts around the items' length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../dyadic_values.h"
#include "../mixed_rows.h"
#include "pool_test.h"
#include "reduce.h"

using namespace testvalues;
using namespace pooltest;

namespace {

// Item k of the argument: n cells of every numeric type in turn.
Value make_item(uint64_t n, int k) {
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) {
        double a = 0.25 * double((i * 7 + uint64_t(k) * 3) % 41) - 3.0 + (k == 1 ? 0.5 : 0.0);
        switch ((i + uint64_t(k)) % 5) {
        case 0: cells.push_back(icell(int64_t(i % 13) - 6 + k)); break;
        case 1: cells.push_back(rcell(a == 0.0 ? 1.0 : a)); break;
        case 2: cells.push_back(ccell(a, 1.5)); break;
        case 3: cells.push_back(qcell(a, -1, 0.5, 2)); break;
        default: cells.push_back(ocell({a, 1, 0, -1, 0.5, 0.25, 2, 1})); break;
        }
    }
    return vec(cells);
}

// A (2 2) matrix of four such items.
Value make_argument(uint64_t n) {
    std::vector<Cell> cells;
    for (int k = 0; k < 4; ++k) cells.push_back(ncell(make_item(n, k)));
    return make_value({2, 2}, cells);
}

// What a result holds, kept after its blocks are given back: its flags,
// its items' flags, and every cell's type and the bits of its parts.
struct Result {
    uint32_t flags;
    std::vector<uint32_t> item_flags;
    std::vector<int32_t> types;
    std::vector<uint64_t> bits;
};

void keep_cell(Result& r, const Cell& c) {
    r.types.push_back(c.cell_type);
    int width = c.cell_type == CELL_COMPLEX ? 2 : c.cell_type == CELL_QUATERNION ? 4 : c.cell_type == CELL_OCTONION ? 8 : 1;
    const double* parts = c.cell_type == CELL_OCTONION ? c.payload.octonion : c.payload.parts;
    for (int p = 0; p < width; ++p) {
        uint64_t b;
        std::memcpy(&b, &parts[p], sizeof b);
        r.bits.push_back(b);
    }
}

struct ReduceSplit : PoolTest {
    // Reduces argument, pushed, with so many slots; no order is left from
    // before.
    void reduce_with(const Value& argument, uint16_t opcode, uint16_t operand, uint32_t slots) {
        processors = slots;
        *++sp = argument;
        set_opcode(instruction, opcode);
        set_operand(instruction, operand);
        to_coprocessors.instruction = Value{};
        (opcode == REDUCE ? reduce : reducelastaxis)(&sp, &instruction, &quads);
        processors = POOL_SLOTS;
    }
    Result run(uint16_t opcode, uint16_t operand, uint64_t n, uint32_t slots) {
        reduce_with(make_argument(n), opcode, operand, slots);
        bool split = slots > 1 && n > 16 && n >= slots;
        if (split) {
            EXPECT_EQ(opcode_of(to_coprocessors.instruction), opcode);
            EXPECT_EQ(operand_of(to_coprocessors.instruction), operand);
        } else {
            EXPECT_EQ(to_coprocessors.instruction.rank, 0) << "no order went out";
        }
        Result r{sp->flags, {}, {}, {}};
        for (uint32_t j = 0; j < sp->elements; ++j) {
            const Value& item = *sp->data_pointer[j].payload.nested;
            r.item_flags.push_back(item.flags);
            for (uint32_t i = 0; i < item.elements; ++i) keep_cell(r, item.data_pointer[i]);
        }
        clear_stack();
        return r;
    }
};

TEST_F(ReduceSplit, TheCallsOfAReductionSplitAsTheirOwnAndGiveTheOneSlotResult) {
    for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
        for (uint16_t operand : {ADD, SUBTRACT, MULTIPLY, DIVIDE}) {
            for (uint64_t n : {16, 17, 18, 40}) {
                Result serial = run(opcode, operand, n, 1);
                for (uint32_t slots : {3u, 7u, 16u}) {
                    std::string what = std::string(Instructions[opcode]) + " " + Instructions[operand] + " n=" +
                                       std::to_string(n) + " slots=" + std::to_string(slots);
                    Result parallel = run(opcode, operand, n, slots);
                    EXPECT_EQ(flag_names(serial.flags), flag_names(parallel.flags)) << what;
                    EXPECT_EQ(serial.item_flags, parallel.item_flags) << what;
                    EXPECT_EQ(serial.types, parallel.types) << what;
                    EXPECT_EQ(serial.bits, parallel.bits) << what;
                }
            }
        }
    }
}

// Folds rows of lengths and counts around the slot counts by each operand
// along either axis with 1, 7 and POOL_SLOTS slots, as they are and with
// reals for their integers: a reduction of simple cells sends no order
// whatever the slots, and each row folds as the same row with reals for
// its integers does, its parts bit for bit.  rows_of(length, count) makes
// the rows; check(operand, row, result, with_reals) sees each row's result
// cells (cell_bits).
template <class Rows, class Check>
void fold_around_the_slots(ReduceSplit& t, std::initializer_list<uint64_t> lengths,
                           std::initializer_list<uint64_t> counts, Rows rows_of, Check check) {
    for (uint16_t operand : {ADD, SUBTRACT, MULTIPLY, DIVIDE}) {
        for (uint64_t length : lengths) {
            for (uint64_t count : counts) {
                const std::vector<std::vector<mixedrows::Item>> rows = rows_of(length, count);
                for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
                    for (uint32_t slots : {1u, 7u, POOL_SLOTS}) {
                        std::string what = std::string(Instructions[opcode]) + " " + Instructions[operand] +
                                           " length=" + std::to_string(length) + " rows=" + std::to_string(count) +
                                           " slots=" + std::to_string(slots);
                        SCOPED_TRACE(what);
                        std::vector<std::vector<uint64_t>> bits[2];
                        for (bool as_reals : {false, true}) {
                            t.reduce_with(mixedrows::rows_value(rows, opcode == REDUCE, as_reals), opcode, operand, slots);
                            EXPECT_EQ(to_coprocessors.instruction.rank, 0) << "an order went out";
                            for (uint32_t j = 0; j < sp->elements; ++j)
                                bits[as_reals].push_back(mixedrows::cell_bits(sp->data_pointer[j]));
                            clear_stack();
                        }
                        ASSERT_EQ(bits[0].size(), count);
                        ASSERT_EQ(bits[1].size(), count);
                        for (uint64_t j = 0; j < count; ++j) {
                            ASSERT_EQ(bits[0][j].size(), bits[1][j].size()) << "row " << j;
                            for (size_t p = 1; p < bits[0][j].size(); ++p)
                                EXPECT_EQ(bits[0][j][p], bits[1][j][p]) << "row " << j << " part " << p - 1;
                            check(operand, rows[j], bits[0][j], bits[1][j]);
                        }
                    }
                }
            }
        }
    }
}

// Row j's items: pairs of equal large integers beside small ones and
// other(a, j, k) (their sums and differences lose digits in doubles).
template <class Other>
std::vector<std::vector<mixedrows::Item>> rows_beside(uint64_t length, uint64_t count, Other other) {
    using namespace mixedrows;
    constexpr int64_t TWO_60 = int64_t(1) << 60;
    std::vector<std::vector<Item>> rows(count);
    for (uint64_t j = 0; j < count; ++j)
        for (uint64_t k = 0; k < length; ++k) {
            int64_t m = int64_t((j * 7 + (k / 4) * 3) % 11) - 5;
            double a = 0.25 * double((k * 5 + j) % 13) - 1.375;
            switch ((j + k) % 4) {
            case 0: rows[j].push_back(other(a, j, k)); break;
            case 1:
            case 2: rows[j].push_back(I(m == 0 ? TWO_60 : m * TWO_60)); break;
            default: rows[j].push_back(I(m == 0 ? 3 : m)); break;
            }
        }
    return rows;
}

// Rows of integers and reals: each folds in its order, as the same row of
// reals does, bit for bit.
TEST_F(ReduceSplit, RowsOfIntegersAndRealsFoldInTheirOrderWhateverTheSlots) {
    using namespace mixedrows;
    fold_around_the_slots(
        *this, {15, 16, 17}, {1, 16, 17},
        [](uint64_t length, uint64_t count) {
            return rows_beside(length, count, [](double a, uint64_t, uint64_t) { return R(a); });
        },
        [](uint16_t operand, const std::vector<Item>& row, const std::vector<uint64_t>& result,
           const std::vector<uint64_t>&) {
            ASSERT_EQ(result.size(), 2u);
            EXPECT_EQ(result[1], bits_of(in_order(operand, row)));
        });
}

// The same beside complex and quaternion cells (the odd slot count 7 on
// lengths and counts around it as well), the result's type as well; ADD's
// and SUBTRACT's parts are the plain fold of each part in the order.
TEST_F(ReduceSplit, RowsOfIntegersBesideComplexCellsFoldInTheirOrderWhateverTheSlots) {
    using namespace mixedrows;
    fold_around_the_slots(
        *this, {6, 7, 8, 15, 16, 17}, {1, 7, 16, 17},
        [](uint64_t length, uint64_t count) {
            return rows_beside(length, count, [](double a, uint64_t j, uint64_t k) {
                return j % 2 ? Q(a, 1, -0.5, 0.25) : C(a, 0.5 * double(k % 3) - 0.5);
            });
        },
        [](uint16_t operand, const std::vector<Item>& row, const std::vector<uint64_t>& result,
           const std::vector<uint64_t>& with_reals) {
            EXPECT_EQ(result[0], with_reals[0]) << "the result's type";
            if (operand != ADD && operand != SUBTRACT) return;
            std::array<double, 4> parts = parts_in_order(operand, row);
            for (size_t p = 1; p < result.size(); ++p) EXPECT_EQ(result[p], bits_of(parts[p - 1])) << "part " << p - 1;
        });
}

}  // namespace
