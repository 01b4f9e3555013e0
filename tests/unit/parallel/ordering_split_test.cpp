// The split of LESS, NOTLESS, GREATER and NOTGREATER among the coprocessor
// slots: the same results and flags as on one slot, in every shape case and
// loop family, fresh and in place (octonion cells written over in place by
// the slices), on lengths around the slot boundaries, with keys within and
// beyond the tolerance, not-a-number, infinities and signed zeros in the
// data; refusals met in a slice reported once with the serial loop's
// message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../dyadic_values.h"
#include "pool_test.h"
#include "scalar.h"

using namespace testvalues;
using namespace pooltest;

namespace {

using Function = DyadicFunction;
const Function FUNCTIONS[] = {LESS_FUNCTION, NOTLESS_FUNCTION, GREATER_FUNCTION, NOTGREATER_FUNCTION};

// The element kinds: the pool's numeric kinds and 8-bit characters.
constexpr int CHARACTERS = KIND_COUNT;
const char* kind_name(int k) { return k == CHARACTERS ? "character" : kind_names[k]; }

// Cell i of an operand of kind k: equal keys, keys within and beyond the
// tolerance of 5, integers at the 64-bit limits, -0.0, infinities and
// not-a-number among them.
Cell make_cell(int k, uint64_t i, int seed) {
    double a = 0.25 * double((i * 7 + uint64_t(seed) * 3) % 41) - 3.0;
    double b = 0.5 * double((i * 5 + uint64_t(seed)) % 13) - 2.0;
    switch (k) {
    case K_INTEGER:
        if (i % 7 == 2) return icell(5);
        if (i % 31 == 11) return icell(i % 2 ? INT64_MAX : INT64_MIN);
        return icell(int64_t((i * 11 + uint64_t(seed) * 5) % 37) - 18);
    case K_REAL:
        if (i % 11 == 3) return rcell(seed % 2 ? 4.99999995 : 5.0000002);
        if (i % 13 == 4) return rcell(-0.0);
        if (i % 17 == 9) return rcell(std::numeric_limits<double>::quiet_NaN());
        if (i % 19 == 6) return rcell(seed % 2 ? std::numeric_limits<double>::infinity() : -1e308);
        return rcell(a);
    case K_COMPLEX:
        if (i % 3 == 0) return ccell(3, 4);
        if (i % 5 == 1) return ccell(0, seed % 2 ? 5.00000005 : -5.0000002);
        return ccell(a, b);
    case K_QUATERNION: return i % 4 == 1 ? qcell(0, 0, 0, 5) : qcell(a, b, a + b, a - b);
    case K_OCTONION: return i % 3 == 1 ? ocell({0, 0, 0, 0, 3, 4}) : ocell({a, b, 0, a - b});
    case K_INTEGER_REAL: return i % 2 ? make_cell(K_REAL, i, seed) : make_cell(K_INTEGER, i, seed);
    case K_MIXED: return make_cell(int(i % 5), i, seed);
    default: return acell(i % 9 == 4 ? char(200) : char('a' + (i * 7 + uint64_t(seed)) % 26));
    }
}

Value operand(int k, uint64_t n, int seed) {
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) cells.push_back(make_cell(k, i, seed));
    return vec(cells);
}

using Operands = std::function<std::pair<Value, Value>()>;

// What a call leaves: the message, the top record's flags and cells (the
// result, or the right operand after a refusal) and the record below it.
struct Outcome {
    std::string err, top, below;
    uint32_t flags = 0;
    bool split = false;
};

struct OrderingSplit : PoolTest {
    // Runs f on `slots` slots; shared: another holder keeps both operands,
    // so that the result goes to a fresh block.
    Outcome run(const Function& f, uint32_t slots, const Operands& make, bool shared) {
        processors = slots;
        clear_stack();
        auto [left, right] = make();
        std::vector<Value> holders;
        if (shared) {
            for (Value v : {left, right}) {
                reference_copy(&v);
                holders.push_back(v);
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
        o.top = text_of(*sp);
        if (sp - 1 > &stack[0]) o.below = text_of(sp[-1]);
        o.split = to_coprocessors.element_count != -1;
        for (const Value& v : holders) freestruct(v);
        return o;
    }
    void TearDown() override {
        clear_stack();
        PoolTest::TearDown();
    }

    // The call on 7 and 16 slots against one slot, fresh and in place.
    void agrees(const Function& f, const std::string& what, const Operands& make, bool splits = true) {
        for (bool shared : {false, true}) {
            std::string which = std::string(f.name) + " " + what + (shared ? ", fresh" : ", in place");
            Outcome serial = run(f, 1, make, shared);
            EXPECT_FALSE(serial.split) << which;
            for (uint32_t slots : {7u, 16u}) {
                std::string on = which + " on " + std::to_string(slots) + " slots";
                Outcome o = run(f, slots, make, shared);
                EXPECT_EQ(o.split, splits) << on;
                EXPECT_EQ(o.err, serial.err) << on;
                EXPECT_EQ(flag_names(o.flags), flag_names(serial.flags)) << on;
                EXPECT_EQ(o.top, serial.top) << on;
                EXPECT_EQ(o.below, serial.below) << on;
            }
        }
    }
};

const uint64_t sizes[] = {17, 18, 24, 40, 1000};

TEST_F(OrderingSplit, ScalarExtensionAgreesWithOneSlot) {
    for (const Function& f : FUNCTIONS) {
        for (int array = 0; array <= CHARACTERS; ++array) {
            for (int side = 0; side <= CHARACTERS; ++side) {
                if ((array == CHARACTERS) != (side == CHARACTERS) || side == K_MIXED) continue;
                for (uint64_t n : sizes) {
                    for (uint64_t k : {2u, 3u}) {
                        std::string what = std::string(kind_name(array)) + "[" + std::to_string(n) + "] with the " +
                                           kind_name(side) + " scalar " + std::to_string(k);
                        agrees(f, what + " right", [&] {
                            return std::pair{operand(array, n, 2), scalar(make_cell(side, k, 1))};
                        });
                        agrees(f, what + " left", [&] {
                            return std::pair{scalar(make_cell(side, k, 1)), operand(array, n, 2)};
                        });
                    }
                }
            }
        }
    }
}

TEST_F(OrderingSplit, EqualShapesAgreeWithOneSlot) {
    for (const Function& f : FUNCTIONS) {
        for (int l = 0; l <= CHARACTERS; ++l) {
            for (int r = 0; r <= CHARACTERS; ++r) {
                if ((l == CHARACTERS) != (r == CHARACTERS)) continue;
                for (uint64_t n : sizes) {
                    std::string what = std::string(kind_name(l)) + " with " + kind_name(r) + "[" + std::to_string(n) + "]";
                    agrees(f, what, [&] { return std::pair{operand(l, n, 1), operand(r, n, 2)}; });
                }
            }
        }
    }
}

TEST_F(OrderingSplit, RefusalsInSlicesAreReportedOnceAsTheSerialLoopMeetsThem) {
    auto message = [](const char* text, const Function& f) {
        return std::string("\n") + text + "\n\nInstruction:\n . OPERATOR: " + f.name + "\n";
    };
    const char* const M162 = "162 - Incompatible data types for the dyadic operator.";
    const char* const M994 = "994 - implementation restriction.";
    auto chars = [] { return operand(CHARACTERS, 40, 1); };
    // 40 cells of a kind with one odd cell far into the last slices.
    auto with = [](int k, Cell odd, uint64_t at) {
        return [=] {
            Value v = operand(k, 40, 2);
            release_cell(v.data_pointer[at]);
            v.data_pointer[at] = odd;
            uint32_t content = 0;
            for (uint32_t i = 0; i < v.elements; ++i) content |= content_bit(v.data_pointer[i].cell_type);
            v.flags = (v.flags & ~(TYPE_BITS | COMPLEXED)) | content | complexed_rule(content, v.elements);
            return v;
        };
    };
    struct Case {
        const char* what;
        std::function<Value()> left, right;
        const char* less;     // LESS and NOTLESS
        const char* greater;  // GREATER and NOTGREATER
    };
    const Case cases[] = {
        {"HM: characters against a 16-bit character", chars, with(CHARACTERS, ucell(0x263A), 37), M994, M994},
        {"MH: a 16-bit character against characters", with(CHARACTERS, ucell(0x263A), 37), chars, M162, M162},
        {"MM: a character against a 16-bit character", with(CHARACTERS, icell(1), 39),
         with(CHARACTERS, ucell(0x263A), 37), M162, M162},
        {"SM: a character scalar against a 16-bit character", [] { return scalar(acell('q')); },
         with(CHARACTERS, ucell(0x263A), 30), M162, M162},
        {"SM: numbers with a character", with(K_INTEGER_REAL, acell('z'), 33), [] { return scalar(icell(3)); }, M162,
         M162},
        {"MM: the lower of two refusals", with(K_INTEGER_REAL, acell('z'), 35), with(K_INTEGER_REAL, ucell(65), 22),
         M162, M162},
    };
    for (const Case& c : cases) {
        for (const Function& f : FUNCTIONS) {
            const char* text = f.opcode == LESS || f.opcode == NOTLESS ? c.less : c.greater;
            for (bool shared : {false, true}) {
                auto make = [&] { return std::pair{c.left(), c.right()}; };
                Outcome serial = run(f, 1, make, shared);
                EXPECT_EQ(serial.err, message(text, f)) << f.name << ", " << c.what;
                for (uint32_t slots : {2u, 7u, 16u}) {
                    std::string what = std::string(f.name) + ", " + c.what + " on " + std::to_string(slots) + " slots";
                    Outcome o = run(f, slots, make, shared);
                    EXPECT_EQ(o.err, serial.err) << what;
                    // In place, work a loop refuses stays serial, so that
                    // what the refusal leaves does not depend on the slots.
                    EXPECT_EQ(o.split, shared) << what;
                    EXPECT_EQ(o.top, serial.top) << what;
                    EXPECT_EQ(o.below, serial.below) << what;
                }
            }
        }
    }
}

}  // namespace
