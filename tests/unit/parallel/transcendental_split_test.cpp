// The split of POWER, LOGARITHM and BINOMIAL among the coprocessor slots:
// the same cells and flags as on one slot for every shape case, family and
// type pair; BINOMIAL's slices read the comparison tolerance; a refusal met
// in the split work is the one the serial loops meet first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../dyadic_values.h"
#include "pool_test.h"
#include "scalar.h"

using namespace testvalues;
using namespace pooltest;

namespace {

using Function = void (*)(Value**, const Value*, SystemQuads*);
struct Named {
    const char* name;
    Function function;
    uint16_t opcode;
};
const Named functions[] = {{"POWER", power, POWER}, {"LOGARITHM", logarithm, LOGARITHM}, {"BINOMIAL", binomial, BINOMIAL}};

// Cell i of an operand: positive integers, reals and complex numbers (the
// three functions' kinds), or a mix of them.
enum Operand { O_INTEGER, O_REAL, O_COMPLEX, O_MIXED };
Cell operand_cell(Operand kind, uint64_t i, int seed) {
    double a = 0.25 * double((i * 7 + uint64_t(seed) * 3) % 23) + 0.5;
    switch (kind) {
    case O_INTEGER: return icell(int64_t((i * 5 + uint64_t(seed)) % 9) + 1);
    case O_REAL: return rcell(a);
    case O_COMPLEX: return ccell(a, 0.5 * double(i % 5) - 1.0);
    default: return operand_cell(Operand(i % 3), i, seed);
    }
}
Value operand(Operand kind, uint64_t n, int seed) {
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) cells.push_back(operand_cell(kind, i, seed));
    return n == 1 ? scalar(cells[0]) : vec(cells);
}

struct Outcome {
    uint32_t flags = 0;
    std::vector<Cell> cells;
    std::string err;
    bool split = false;
};

class TranscendentalSplit : public PoolTest {
protected:
    void TearDown() override {
        clear_stack();
        PoolTest::TearDown();
    }
    // Runs the function on fresh copies of the operands made by make on the
    // given slots; shared: the operands are held elsewhere too, so the
    // result goes to a fresh block.
    template <class Make>
    Outcome run(const Named& f, uint32_t slots, bool shared, Make&& make) {
        clear_stack();
        Value l, r;
        make(l, r);
        *++sp = l;
        *++sp = r;
        if (shared) {
            retain(l.data_pointer);
            retain(r.data_pointer);
        }
        set_opcode(instruction, f.opcode);
        processors = slots;
        to_coprocessors.element_count = -1;
        Outcome o;
        ::testing::internal::CaptureStderr();
        try {
            f.function(&sp, &instruction, &quads);
            o.flags = sp->flags;
            o.cells.assign(sp->data_pointer, sp->data_pointer + sp->elements);
            o.split = to_coprocessors.element_count == int64_t(sp->elements);
        } catch (Unwind&) {
        }
        o.err = ::testing::internal::GetCapturedStderr();
        processors = POOL_SLOTS;
        if (shared) {
            release(l.data_pointer);
            release(r.data_pointer);
        }
        return o;
    }
};

TEST_F(TranscendentalSplit, EveryFamilyAgreesWithOneSlot) {
    const uint64_t sizes[] = {17, 18, 24, 40, 200};
    const Operand kinds[] = {O_INTEGER, O_REAL, O_COMPLEX, O_MIXED};
    for (const Named& f : functions) {
        for (uint64_t n : sizes) {
            for (Operand lk : kinds) {
                for (Operand rk : kinds) {
                    // Right scalar, left scalar, two arrays.
                    const uint64_t shapes[3][2] = {{n, 1}, {1, n}, {n, n}};
                    for (const auto& shape : shapes) {
                        for (bool shared : {false, true}) {
                            auto make = [&](Value& l, Value& r) {
                                l = operand(lk, shape[0], 1);
                                r = operand(rk, shape[1], 2);
                            };
                            Outcome one = run(f, 1, shared, make);
                            ASSERT_EQ(one.err, "") << f.name;
                            for (uint32_t slots : {16u, 7u}) {
                                Outcome many = run(f, slots, shared, make);
                                std::string what = std::string(f.name) + " n=" + std::to_string(n) + " kinds " +
                                                   std::to_string(lk) + "," + std::to_string(rk) + " shape " +
                                                   std::to_string(shape[0]) + "x" + std::to_string(shape[1]) +
                                                   (shared ? " shared" : " in place") + " slots " +
                                                   std::to_string(slots);
                                ASSERT_EQ(many.err, "") << what;
                                EXPECT_TRUE(many.split) << what;
                                ASSERT_EQ(many.flags, one.flags) << what;
                                ASSERT_EQ(many.cells.size(), one.cells.size()) << what;
                                for (size_t i = 0; i < one.cells.size(); ++i)
                                    ASSERT_TRUE(same_cell(many.cells[i], one.cells[i])) << what << " cell " << i;
                            }
                        }
                    }
                }
            }
        }
    }
}

// A complex upper argument whose imaginary part lies below the comparison
// tolerance takes the real factorial, in every slice: 2 over 5 + 1e-8 i is
// 10 + 0i exactly.
TEST_F(TranscendentalSplit, BinomialSlicesReadTheTolerance) {
    const uint64_t n = 1000;
    for (uint32_t slots : {1u, 16u, 7u}) {
        Outcome o = run(functions[2], slots, false, [&](Value& l, Value& r) {
            l = scalar(icell(2));
            r = vec(std::vector<Cell>(n, ccell(5, 1e-8)));
        });
        ASSERT_EQ(o.err, "");
        EXPECT_EQ(o.split, slots > 1);
        for (uint64_t i = 0; i < n; ++i) {
            ASSERT_EQ(o.cells[i].cell_type, CELL_COMPLEX) << i;
            ASSERT_EQ(o.cells[i].payload.parts[0], 10.0) << "slots " << slots << " cell " << i;
            ASSERT_EQ(o.cells[i].payload.parts[1], 0.0) << "slots " << slots << " cell " << i;
        }
    }
}

// Two mixed arrays (MM), held elsewhere so that the work is split: a cell of
// no type (162) and a quaternion (994) in the ranges of different slots;
// the message is that of the lower element, on every number of slots.
TEST_F(TranscendentalSplit, TheFirstRefusedElementGivesTheMessage) {
    const uint64_t n = 400;
    const std::string restriction = "994 - implementation restriction.";
    const std::string types = "162 - Incompatible data types for the dyadic operator.";
    for (const Named& f : functions) {
        for (bool quaternion_first : {true, false}) {
            uint64_t q = quaternion_first ? 130 : 330, t = quaternion_first ? 330 : 130;
            auto make = [&](Value& l, Value& r) {
                l = operand(O_MIXED, n, 1);
                r = operand(O_MIXED, n, 2);
                l.data_pointer[q] = qcell(1, 2, 3, 4);
                l.flags |= HASQUATERNION;
                l.data_pointer[t] = Cell{};
            };
            for (uint32_t slots : {1u, 16u, 7u}) {
                Outcome o = run(f, slots, true, make);
                const std::string& expected = quaternion_first ? restriction : types;
                EXPECT_NE(o.err.find("\n" + expected + "\n"), std::string::npos) << f.name << " slots " << slots;
                EXPECT_EQ(o.err.find(quaternion_first ? types : restriction), std::string::npos)
                    << f.name << " slots " << slots << ": one message only";
                EXPECT_EQ(sp, &stack[2]) << "both operands stay";
            }
        }
    }
}

}  // namespace
