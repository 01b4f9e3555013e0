// The split of ADD and SUBTRACT among the coprocessor slots: the same cells
// and flags as a run on one slot for every element type, shape case, loop
// family and block choice; errors met inside the slices reported once,
// after every slot has finished; the orders that carry another instruction.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../dyadic_values.h"
#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"
#include "test_pool.h"

using namespace testvalues;

namespace {

// The pool of these tests has POOL_SLOTS slots; a test asks for fewer by
// lowering `processors` between orders (the slots above it stay idle).
constexpr uint32_t POOL_SLOTS = 16;

// Element kinds of the generated operands.
enum Kind { K_INTEGER, K_REAL, K_COMPLEX, K_QUATERNION, K_OCTONION, K_INTEGER_REAL, K_MIXED, KIND_COUNT };
const char* const kind_names[KIND_COUNT] = {"integer", "real", "complex", "quaternion", "octonion", "int+real", "mixed"};

// Cell i of an operand of the given kind; seed tells the operands apart.
Cell make_cell(Kind kind, uint64_t i, int seed) {
    double a = 0.25 * double((i * 7 + uint64_t(seed) * 3) % 41) - 3.0;
    double b = 0.5 * double((i * 5 + uint64_t(seed)) % 13) - 2.0;
    switch (kind) {
    case K_INTEGER:
        // The extremes make the sums and differences wrap.
        if (i % 97 == 5) return icell(INT64_MAX);
        if (i % 89 == 7) return icell(INT64_MIN);
        return icell(int64_t((i * 11 + uint64_t(seed) * 5) % 37) - 18);
    case K_REAL: return rcell(a);
    case K_COMPLEX: return ccell(a, b);
    case K_QUATERNION: return qcell(a, b, a + b, a - b);
    case K_OCTONION: return ocell({a, b, 1, -1, a * 2, b * 2, 0.5, double(seed)});
    case K_INTEGER_REAL: return i % 2 ? rcell(a) : icell(int64_t(i % 9) - 4);
    case K_MIXED: return make_cell(Kind(i % 5), i, seed);
    default: return Cell{};
    }
}

Value make_operand(Kind kind, std::vector<int64_t> extents, int seed) {
    uint64_t n = 1;
    for (int64_t e : extents) n *= uint64_t(e);
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) cells.push_back(make_cell(kind, i, seed));
    return make_value(extents, cells);
}

bool same_cell(const Cell& a, const Cell& b) {
    if (a.cell_type != b.cell_type) return false;
    switch (a.cell_type) {
    case CELL_INTEGER: return a.payload.integer == b.payload.integer;
    case CELL_REAL: return std::memcmp(&a.payload.real, &b.payload.real, sizeof(double)) == 0;
    case CELL_COMPLEX: return std::memcmp(a.payload.parts, b.payload.parts, 2 * sizeof(double)) == 0;
    case CELL_QUATERNION: return std::memcmp(a.payload.parts, b.payload.parts, 4 * sizeof(double)) == 0;
    case CELL_OCTONION: return std::memcmp(a.payload.octonion, b.payload.octonion, 8 * sizeof(double)) == 0;
    default: return false;
    }
}

// What a run leaves: the result record's description and cells.  The cells
// keep what they point at (octonion parts, nested items) alive with claims
// of their own, given back with the last copy of the outcome.
struct Outcome {
    int32_t rank;
    uint32_t flags;
    uint32_t elements;
    uint32_t depth;
    std::vector<int64_t> extents;
    std::vector<Cell> cells;
    std::shared_ptr<Owned> claims = std::make_shared<Owned>();
    bool split;                 // an order went out
    bool operands_kept = true;  // a shared operand's cells are as they were
};

void expect_same(const Outcome& serial, const Outcome& parallel, const std::string& what) {
    EXPECT_FALSE(serial.split) << what;
    EXPECT_TRUE(parallel.split) << what;
    EXPECT_EQ(serial.rank, parallel.rank) << what;
    EXPECT_EQ(flag_names(serial.flags), flag_names(parallel.flags)) << what;
    EXPECT_EQ(serial.flags, parallel.flags) << what;
    EXPECT_EQ(serial.elements, parallel.elements) << what;
    EXPECT_EQ(serial.depth, parallel.depth) << what;
    EXPECT_EQ(serial.extents, parallel.extents) << what;
    EXPECT_TRUE(serial.operands_kept) << what;
    EXPECT_TRUE(parallel.operands_kept) << what;
    ASSERT_EQ(serial.cells.size(), parallel.cells.size()) << what;
    for (size_t i = 0; i < serial.cells.size(); ++i)
        ASSERT_TRUE(same_cell(serial.cells[i], parallel.cells[i]))
            << what << ": element " << i << " serial " << text_of_cell(serial.cells[i]) << " parallel "
            << text_of_cell(parallel.cells[i]);
}

// Who holds the operands' data blocks besides the stack.
enum Holding { SOLE_LEFT_SOLE_RIGHT, SOLE_LEFT, SOLE_RIGHT, BOTH_SHARED, SAME_BLOCK };

struct SplitTest : ::testing::Test {
    Value instruction{};

    static void SetUpTestSuite() { start_test_pool(POOL_SLOTS); }
    static void TearDownTestSuite() { end_test_pool(POOL_SLOTS); }
    void SetUp() override {
        ASSERT_EQ(processors, POOL_SLOTS) << "every coprocessor thread started";
        clear_stack();
        A_Problem = 0;
        instruction = Value{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    }
    void TearDown() override {
        processors = POOL_SLOTS;
        allocation_hook.fail_at = 0;
        clear_stack();
    }

    using Function = void (*)(Value**, const Value*, SystemQuads*);

    // Runs function on fresh operands made by make on `slots` slots.
    Outcome run(Function function, uint16_t opcode, uint32_t slots, Holding holding,
                const std::function<std::pair<Value, Value>()>& make) {
        processors = slots;
        clear_stack();
        auto [left, right] = make();
        if (holding == SAME_BLOCK) {
            freedatastruct(right);
            right.data_pointer = left.data_pointer;
            retain(left.data_pointer);
        }
        // A shared block keeps a second holder: a copy of its cells shows
        // afterwards whether anybody wrote into it.
        std::vector<std::pair<const Cell*, std::vector<Cell>>> shared;
        std::vector<Value> holders;  // give back their data blocks after the run
        auto share = [&](const Value& v) {
            retain(v.data_pointer);
            shared.push_back({v.data_pointer, std::vector<Cell>(v.data_pointer, v.data_pointer + v.elements)});
            holders.push_back(v);
        };
        if (holding == SOLE_RIGHT || holding == BOTH_SHARED) share(left);
        if (holding == SOLE_LEFT || holding == BOTH_SHARED) share(right);
        *++sp = left;
        *++sp = right;
        set_opcode(instruction, opcode);
        to_coprocessors.element_count = -1;
        function(&sp, &instruction, &quads);
        processors = POOL_SLOTS;
        Outcome o{};
        EXPECT_EQ(sp, &stack[1]);
        o.rank = sp->rank;
        o.flags = sp->flags;
        o.elements = sp->elements;
        o.depth = sp->depth;
        for (int32_t a = 0; a < sp->rank; ++a) o.extents.push_back(extent(*sp, a));
        o.cells.assign(sp->data_pointer, sp->data_pointer + sp->elements);
        for (const Cell& c : o.cells) {
            retain_cell(c);
            (*o.claims)(c);
        }
        o.split = to_coprocessors.element_count == int64_t(sp->elements);
        for (const auto& [block, cells] : shared) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (!same_cell(block[i], cells[i])) o.operands_kept = false;
        }
        for (const Value& v : holders) freedatastruct(v);
        return o;
    }

    void compare(Function function, uint16_t opcode, Holding holding, const std::string& what,
                 const std::function<std::pair<Value, Value>()>& make) {
        Outcome serial = run(function, opcode, 1, holding, make);
        for (uint32_t slots : {2u, 3u, 7u, 16u}) {
            Outcome parallel = run(function, opcode, slots, holding, make);
            expect_same(serial, parallel, what + " on " + std::to_string(slots) + " slots");
        }
    }
};

struct Operation {
    SplitTest::Function function;
    uint16_t opcode;
    const char* name;
};
const Operation operations_tested[] = {
    {add, ADD, "ADD"}, {subtract, SUBTRACT, "SUBTRACT"}, {multiply, MULTIPLY, "MULTIPLY"}, {divide, DIVIDE, "DIVIDE"}};

// The sizes of the table: one element per slot and more (16 slots), a
// slice length rounded up (24, 40) or down (18), and a long vector.
const uint64_t sizes[] = {17, 18, 24, 40, 1000};

TEST_F(SplitTest, ScalarExtensionAgreesWithOneSlot) {
    for (const Operation& op : operations_tested)
        for (uint64_t n : sizes)
            for (int a = 0; a < KIND_COUNT; ++a)
                for (int s = 0; s < KIND_COUNT; ++s)
                    for (bool one_element : {false, true})
                        for (bool right_scalar : {true, false})
                            for (Holding holding : {SOLE_LEFT_SOLE_RIGHT, right_scalar ? SOLE_RIGHT : SOLE_LEFT}) {
                                std::string what = std::string(op.name) + " " + std::to_string(n) + " " +
                                                   kind_names[a] + (right_scalar ? " op scalar " : " scalar op ") +
                                                   kind_names[s] + (one_element ? " (one-element)" : "") +
                                                   (holding == SOLE_LEFT_SOLE_RIGHT ? " in place" : " fresh");
                                compare(op.function, op.opcode, holding, what, [&] {
                                    Value array = make_operand(Kind(a), {int64_t(n)}, 1);
                                    std::vector<int64_t> shape;
                                    if (one_element) shape.push_back(1);
                                    Value one = make_operand(Kind(s), shape, 2);
                                    return right_scalar ? std::pair{array, one} : std::pair{one, array};
                                });
                            }
}

TEST_F(SplitTest, EqualShapesAgreeWithOneSlot) {
    for (const Operation& op : operations_tested)
        for (uint64_t n : sizes)
            for (int l = 0; l < KIND_COUNT; ++l)
                for (int r = 0; r < KIND_COUNT; ++r)
                    for (Holding holding : {SOLE_LEFT_SOLE_RIGHT, SOLE_LEFT, SOLE_RIGHT, BOTH_SHARED}) {
                        std::string what = std::string(op.name) + " " + std::to_string(n) + " " + kind_names[l] +
                                           " op " + kind_names[r] + " holding " + std::to_string(int(holding));
                        compare(op.function, op.opcode, holding, what, [&] {
                            return std::pair{make_operand(Kind(l), {int64_t(n)}, 3),
                                             make_operand(Kind(r), {int64_t(n)}, 4)};
                        });
                    }
}

TEST_F(SplitTest, MatricesAndTheSameBlockOnBothSides) {
    for (const Operation& op : operations_tested)
        for (int k = 0; k < KIND_COUNT; ++k) {
            std::string what = std::string(op.name) + " 25 by 40 " + kind_names[k];
            compare(op.function, op.opcode, SOLE_LEFT_SOLE_RIGHT, what, [&] {
                return std::pair{make_operand(Kind(k), {25, 40}, 5), make_operand(Kind(K_MIXED), {25, 40}, 6)};
            });
            compare(op.function, op.opcode, SAME_BLOCK, what + " twice", [&] {
                return std::pair{make_operand(Kind(k), {25, 40}, 5), make_operand(Kind(k), {25, 40}, 5)};
            });
            compare(op.function, op.opcode, SOLE_LEFT_SOLE_RIGHT, what + " and a 1 by 1 matrix", [&] {
                return std::pair{make_operand(Kind(k), {25, 40}, 5), make_operand(Kind(K_QUATERNION), {1, 1}, 6)};
            });
        }
}

// ---------------------------------------------------------------------------
// When the work is split.

TEST_F(SplitTest, TheSplitTest) {
    auto split = [&](uint32_t slots, uint64_t n, bool nested) {
        return run(add, ADD, slots, SOLE_LEFT_SOLE_RIGHT, [&] {
                   std::vector<Cell> cells;
                   for (uint64_t i = 0; i < n; ++i) cells.push_back(icell(int64_t(i)));
                   if (nested) cells[0] = ncell(ivec({1, 2}));
                   return std::pair{vec(cells), scalar(icell(1))};
               }).split;
    };
    EXPECT_TRUE(split(2, 17, false));
    EXPECT_FALSE(split(2, 16, false));   // not more than 16 elements
    EXPECT_FALSE(split(16, 16, false));
    EXPECT_TRUE(split(16, 17, false));
    EXPECT_FALSE(split(1, 1000, false)); // one slot
    EXPECT_FALSE(split(16, 1000, true)); // nested cells stay on the main thread
}

// A REDUCE instruction whose operand is SUBTRACT sends orders that every
// coprocessor carries out with SUBTRACT's slice, as the reductions' calls do.
TEST_F(SplitTest, AReduceOrderRunsTheSliceOfItsOperand) {
    Value reduce_instruction = instruction;
    set_opcode(reduce_instruction, REDUCE);
    set_operand(reduce_instruction, SUBTRACT);
    auto make = [] { return std::pair{make_operand(K_MIXED, {100}, 7), make_operand(K_INTEGER, {100}, 8)}; };
    Outcome serial = run(subtract, SUBTRACT, 1, SOLE_LEFT_SOLE_RIGHT, make);
    processors = 7;
    clear_stack();
    auto [left, right] = make();
    *++sp = left;
    *++sp = right;
    subtract(&sp, &reduce_instruction, &quads);
    processors = POOL_SLOTS;
    EXPECT_EQ(opcode_of(to_coprocessors.instruction), REDUCE);
    ASSERT_EQ(sp->elements, 100u);
    for (uint32_t i = 0; i < 100; ++i)
        ASSERT_TRUE(same_cell(sp->data_pointer[i], serial.cells[i])) << "element " << i;
    EXPECT_EQ(sp->flags, serial.flags);
}

// MASK multiplies with its own instruction: its orders run MULTIPLY's slice.
TEST_F(SplitTest, AMaskOrderRunsTheSliceOfMultiply) {
    Value mask_instruction = instruction;
    set_opcode(mask_instruction, MASK);
    auto make = [] { return std::pair{make_operand(K_QUATERNION, {100}, 7), make_operand(K_OCTONION, {100}, 8)}; };
    Outcome serial = run(multiply, MULTIPLY, 1, SOLE_LEFT_SOLE_RIGHT, make);
    processors = 7;
    clear_stack();
    auto [left, right] = make();
    *++sp = left;
    *++sp = right;
    to_coprocessors.element_count = -1;
    multiply(&sp, &mask_instruction, &quads);
    processors = POOL_SLOTS;
    EXPECT_EQ(to_coprocessors.element_count, 100);
    ASSERT_EQ(sp->elements, 100u);
    for (uint32_t i = 0; i < 100; ++i)
        ASSERT_TRUE(same_cell(sp->data_pointer[i], serial.cells[i])) << "element " << i;
    EXPECT_EQ(sp->flags, serial.flags);
}

// Characters times integers: a 2 in a coprocessor's range and another in a
// later one give one report of 149, after every slot, as on one slot.
TEST_F(SplitTest, ACharacterMaskRefusalInASliceIsReportedOnce) {
    for (uint32_t slots : {1u, 2u, 7u, 16u}) {
        clear_stack();
        std::vector<Cell> chars, masks;
        for (int i = 0; i < 40; ++i) {
            chars.push_back(acell(char('a' + i % 26)));
            masks.push_back(icell(i == 30 || i == 37 ? 2 : i % 2));
        }
        *++sp = vec(chars);
        *++sp = vec(masks);
        set_opcode(instruction, MULTIPLY);
        processors = slots;
        ::testing::internal::CaptureStderr();
        bool unwound = false;
        try {
            multiply(&sp, &instruction, &quads);
        } catch (Unwind&) {
            unwound = true;
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        processors = POOL_SLOTS;
        EXPECT_TRUE(unwound) << slots;
        EXPECT_EQ(err, "\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: "
                       "MULTIPLY\n")
            << slots;
        EXPECT_EQ(sp, &stack[2]) << "both operands stay";
    }
}

// ---------------------------------------------------------------------------
// Errors met by the slices.

struct FailingRun {
    std::string err;
    bool unwound = false;
};

// Runs ADD on the two values on `slots` slots, expecting an unwind.
FailingRun run_failing_add(Value& instruction, uint32_t slots) {
    FailingRun f;
    set_opcode(instruction, ADD);
    processors = slots;
    ::testing::internal::CaptureStderr();
    try {
        add(&sp, &instruction, &quads);
    } catch (Unwind&) {
        f.unwound = true;
    }
    f.err = ::testing::internal::GetCapturedStderr();
    processors = POOL_SLOTS;
    return f;
}

const char* const REPORT_162 =
    "\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: ADD\n";
const char* const REPORT_27 = "\n27 - out of main storage.\n";

// A mixed vector of n elements: integers i at even i, reals 0.5 at odd i,
// and cells without a type where typeless says so.
Value mixed_vector(uint64_t n, const std::function<bool(uint64_t)>& typeless) {
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) cells.push_back(i % 2 ? rcell(0.5) : icell(int64_t(i)));
    Value v = vec(cells);
    for (uint64_t i = 0; i < n; ++i)
        if (typeless(i)) v.data_pointer[i] = Cell{};
    return v;
}

// The slots' ranges of 400000 elements on 4 slots are 100000 long.  Cells
// without a type at the first elements of slot 0 (the main thread's share)
// and of slot 3: one report, for the first of them, after every slot has
// finished (the operand has a second holder, so the result block is fresh
// and given back; the shared operand is unchanged).  Rewritten in place, the
// same work stays serial: the loop stops at element 0 and every cell after
// it stays as it was, whatever the slots.
TEST_F(SplitTest, ARefusalInTwoSlicesIsReportedOnceAfterEverySlot) {
    const uint64_t n = 400000;
    Value left = mixed_vector(n, [](uint64_t i) { return i == 0 || i == 300000; });
    Cell* block = left.data_pointer;
    Value held = copy_of(left);  // the test's own holder
    *++sp = left;
    *++sp = scalar(icell(1));
    to_coprocessors.element_count = -1;
    FailingRun f = run_failing_add(instruction, 4);
    EXPECT_TRUE(f.unwound);
    EXPECT_EQ(f.err, REPORT_162);
    EXPECT_EQ(to_coprocessors.element_count, int64_t(n));  // the work was split
    for (uint64_t i = 1; i < n; ++i) {
        if (i == 300000) continue;
        const Cell& c = block[i];
        if (i % 2) {
            ASSERT_EQ(c.payload.real, 0.5) << i;
        } else {
            ASSERT_EQ(c.payload.integer, int64_t(i)) << i;
        }
    }
    // Both operands are still on the stack.
    EXPECT_EQ(sp, &stack[2]);
    clear_stack();
    EXPECT_EQ(refcount(block), 1);
    *++sp = held;
    *++sp = scalar(icell(1));
    to_coprocessors.element_count = -1;
    f = run_failing_add(instruction, 4);
    EXPECT_EQ(f.err, REPORT_162);
    EXPECT_EQ(to_coprocessors.element_count, -1);
    EXPECT_EQ(block[0].cell_type, CELL_NONE);
    for (uint64_t i : {uint64_t(1), uint64_t(100000), uint64_t(299999), uint64_t(300001)}) {
        EXPECT_EQ(block[i].cell_type, i % 2 ? CELL_REAL : CELL_INTEGER) << i;
        EXPECT_EQ(i % 2 ? block[i].payload.real : double(block[i].payload.integer), i % 2 ? 0.5 : double(i)) << i;
    }
    EXPECT_EQ(sp, &stack[2]);

    // The next order runs normally.
    clear_stack();
    *++sp = make_operand(K_MIXED, {1000}, 1);
    *++sp = make_operand(K_COMPLEX, {}, 2);
    to_coprocessors.element_count = -1;
    processors = 4;
    add(&sp, &instruction, &quads);
    processors = POOL_SLOTS;
    EXPECT_EQ(to_coprocessors.element_count, 1000);
    Owned own;
    Value expected_left = own(make_operand(K_MIXED, {1000}, 1));
    for (uint32_t i = 0; i < 1000; ++i) ASSERT_NE(sp->data_pointer[i].cell_type, CELL_NONE);
    EXPECT_EQ(sp->data_pointer[999].cell_type, CELL_OCTONION);
    EXPECT_EQ(sp->data_pointer[999].payload.octonion[1],
              expected_left.data_pointer[999].payload.octonion[1] + make_cell(K_COMPLEX, 0, 2).payload.parts[1]);
}

// The same cells in the operand's own block: the refused cell is found
// first and the work stays serial, so that after the error the cells before
// it hold their sums and the others are as they were, whatever the slots.
TEST_F(SplitTest, AnOperandRewrittenInPlaceWithARefusedCellIsNotSplit) {
    const uint64_t n = 400000;
    Value left = mixed_vector(n, [](uint64_t i) { return i == 100003 || i == 300000; });
    Cell* block = left.data_pointer;
    *++sp = left;
    *++sp = scalar(icell(1));
    to_coprocessors.element_count = -1;
    FailingRun f = run_failing_add(instruction, 4);
    EXPECT_TRUE(f.unwound);
    EXPECT_EQ(f.err, REPORT_162);
    EXPECT_EQ(to_coprocessors.element_count, -1);
    for (uint64_t i = 0; i < n; ++i) {
        if (i == 100003 || i == 300000) continue;
        const Cell& c = block[i];
        bool summed = i < 100003;
        if (i % 2) {
            ASSERT_EQ(c.payload.real, summed ? 1.5 : 0.5) << i;
        } else {
            ASSERT_EQ(c.payload.integer, int64_t(i) + (summed ? 1 : 0)) << i;
        }
    }
    EXPECT_EQ(sp, &stack[2]);
}

// An octonion part block that a coprocessor cannot have: "27 - out of main
// storage." once, after every slot has finished, as the serial loop reports
// it; the interpreter goes on.
TEST_F(SplitTest, AFailedPartBlockInASliceIsReportedOnceAfterEverySlot) {
    // 40000 elements on 4 slots, L's block overwritten in place.  Only slot
    // 2's range (20000 .. 29999) of R holds octonions, so only slot 2 needs
    // part blocks (L's cells there are reals): its 10th fails, at 20009.
    const uint64_t n = 40000;
    std::vector<Cell> right_cells;
    for (uint64_t i = 0; i < n; ++i)
        right_cells.push_back(i >= 20000 && i < 30000 ? ocell({1, 2}) : rcell(0.25));
    Value left = mixed_vector(n, [](uint64_t) { return false; });
    Value right = vec(right_cells);
    retain(right.data_pointer);  // only L's block may be reused
    Cell* block = left.data_pointer;
    *++sp = left;
    *++sp = right;
    allocation_hook.fail_at = 10;
    FailingRun f = run_failing_add(instruction, 4);
    allocation_hook.fail_at = 0;
    EXPECT_TRUE(f.unwound);
    EXPECT_EQ(f.err, REPORT_27);
    EXPECT_EQ(A_Problem, 1);
    // Every other slot computed its whole range; slot 2 stopped at 20009,
    // which keeps its old cell.
    auto expect_sum = [&](uint64_t i) {
        const Cell& c = block[i];
        double l = i % 2 ? 0.5 : double(i);
        if (i >= 20000 && i < 30000) {
            ASSERT_EQ(c.cell_type, CELL_OCTONION) << i;
            ASSERT_EQ(c.payload.octonion[0], l + 1) << i;
            ASSERT_EQ(c.payload.octonion[1], 2) << i;
        } else {
            ASSERT_EQ(c.cell_type, CELL_REAL) << i;
            ASSERT_EQ(c.payload.real, l + 0.25) << i;
        }
    };
    for (uint64_t i = 0; i < 20009; ++i) expect_sum(i);
    for (uint64_t i = 30000; i < n; ++i) expect_sum(i);
    EXPECT_EQ(block[20009].cell_type, CELL_REAL);
    EXPECT_EQ(block[20009].payload.real, 0.5);

    // The next order runs normally: a fresh result of a shared octonion
    // vector, every result cell with a part block of its own.
    A_Problem = 0;
    clear_stack();
    freedatastruct(right);
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < 1000; ++i) cells.push_back(i % 3 ? ocell({double(i)}) : rcell(double(i)));
    Value shared = vec(cells);
    retain(shared.data_pointer);
    *++sp = shared;
    *++sp = scalar(icell(1));
    processors = 4;
    add(&sp, &instruction, &quads);
    processors = POOL_SLOTS;
    ASSERT_EQ(sp, &stack[1]);
    ASSERT_NE(sp->data_pointer, shared.data_pointer);
    for (uint64_t i = 0; i < 1000; ++i) {
        const Cell& c = sp->data_pointer[i];
        double first = c.cell_type == CELL_OCTONION ? c.payload.octonion[0] : c.payload.real;
        ASSERT_EQ(first, double(i) + 1) << i;
        if (c.cell_type == CELL_OCTONION) {
            ASSERT_NE(c.payload.octonion, shared.data_pointer[i].payload.octonion);
        }
        ASSERT_EQ(shared.data_pointer[i].cell_type == CELL_OCTONION ? shared.data_pointer[i].payload.octonion[0]
                                                                    : shared.data_pointer[i].payload.real,
                  double(i));
    }
    freedatastruct(shared);
}

// Errors in several slots: the one of the lowest element is reported, as
// the serial loop (which stops there) would report it.
TEST_F(SplitTest, TheErrorOfTheLowestElementWins) {
    // Slot 0's share fails to get a part block at element 9; slot 3 meets a
    // cell without a type.  Only the main thread allocates.
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < 1000; ++i) cells.push_back(i < 250 ? ocell({1}) : rcell(2));
    Value left = vec(cells);
    left.data_pointer[800] = Cell{};
    retain(left.data_pointer);
    *++sp = left;
    *++sp = scalar(icell(1));
    allocation_hook.fail_at = 1 + 10;
    FailingRun f = run_failing_add(instruction, 4);
    allocation_hook.fail_at = 0;
    EXPECT_TRUE(f.unwound);
    EXPECT_EQ(f.err, REPORT_27);

    // Now slot 3 (elements 750 ..) fails to get a part block while slot 1
    // meets the cell without a type at element 300 first.
    A_Problem = 0;
    clear_stack();
    freedatastruct(left);
    cells.clear();
    for (uint64_t i = 0; i < 1000; ++i) cells.push_back(i >= 750 ? ocell({1}) : rcell(2));
    left = vec(cells);
    left.data_pointer[300] = Cell{};
    retain(left.data_pointer);
    *++sp = left;
    *++sp = scalar(icell(1));
    allocation_hook.fail_at = 1 + 10;
    f = run_failing_add(instruction, 4);
    allocation_hook.fail_at = 0;
    EXPECT_TRUE(f.unwound);
    EXPECT_EQ(f.err, REPORT_162);
    EXPECT_EQ(A_Problem, 0);
    freedatastruct(left);
}

// A nested cell in split work (an operand whose flags omit STRUCTURED) is
// refused as impossible: no slot recurses while an order is out.  (The
// operand has a second holder: work rewritten in place that meets a nested
// cell stays serial.)
TEST_F(SplitTest, ANestedCellInSplitWorkIsRefused) {
    Value left = mixed_vector(100, [](uint64_t) { return false; });
    left.data_pointer[60] = ncell(ivec({1, 2}));
    Value held = copy_of(left);  // the test's own holder
    *++sp = left;
    *++sp = scalar(icell(1));
    FailingRun f = run_failing_add(instruction, 2);
    EXPECT_TRUE(f.unwound);
    EXPECT_EQ(f.err,
              "\n991 - an impossible case occured -- something is not as it should be.\n\nInstruction:\n . OPERATOR: "
              "ADD\n");
    sp[-1].flags |= STRUCTURED;  // announced, so that the item is given back with the operand
    held.flags |= STRUCTURED;
    freestruct(held);  // the test's holder lets go
}

// An interrupt noted while ADD works on a long vector in place: split among
// the slots, the operation goes on to its join (no slot looks at it, and the
// main thread's share runs whole), every cell is written and the interrupt
// stays noted for the machine's next look; on one slot it unwinds at the
// loops' first look, the cells as they were.
TEST_F(SplitTest, AnInterruptWaitsForTheJoinOfASplit) {
    const uint64_t n = 3 * POLL_CELLS + 17;
    for (uint32_t slots : {7u, 1u}) {
        clear_stack();
        Value left = mixed_vector(n, [](uint64_t) { return false; });
        Cell* block = left.data_pointer;
        *++sp = left;
        *++sp = scalar(rcell(0.25));
        pending_signal = SIGINT;
        ::testing::internal::CaptureStdout();
        FailingRun f = run_failing_add(instruction, slots);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.err, "") << slots;
        if (slots > 1) {
            EXPECT_FALSE(f.unwound);
            EXPECT_EQ(pending_signal, SIGINT);
            EXPECT_EQ(out, "");
            ASSERT_EQ(sp, &stack[1]);
            for (uint64_t i = 0; i < n; ++i)
                ASSERT_EQ(block[i].payload.real, (i % 2 ? 0.5 : double(i)) + 0.25) << i;
        } else {
            EXPECT_TRUE(f.unwound);
            EXPECT_EQ(pending_signal, 0);
            EXPECT_EQ(out, "\n** User interrupt. **\n");
            ASSERT_EQ(sp, &stack[2]);
            for (uint64_t i = 0; i < n; ++i) {
                ASSERT_EQ(block[i].cell_type, i % 2 ? CELL_REAL : CELL_INTEGER) << i;
            }
            EXPECT_EQ(sp[-1].flags & (COMPLEXED | TYPE_BITS), COMPLEXED | HASINTEGER | HASREAL);
        }
        pending_signal = 0;
        A_Problem = 0;
    }
}

}  // namespace
