// REDUCE and REDUCELASTAXIS: one reduction, whose axis decides where the
// items of a row lie and which extent leaves the shape.  ADD, SUBTRACT,
// MULTIPLY and DIVIDE fold simple numbers with folds of their own; every
// other case pushes the items as records above the argument and calls the
// dyadic function once per pair, with the machine's stack convention and
// the reduction's own instruction (so that its messages show that
// instruction and its coprocessor orders run the operand's slice).
//
// The result is built in blocks of its own and takes the argument's record
// only at the end: a refusal or an error in a fold leaves the argument as
// it was, and the items never take over the argument's blocks.
#include "reduce.h"

#include <cstring>
#include <iterator>

#include "dyadic.h"
#include "errors.h"
#include "folds.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"
#include "structure.h"

namespace {

using DyadicFunction = void (*)(Value**, const Value*, SystemQuads*);

constexpr uint32_t CHARACTERS = HASASCII | HASUNICODE;
constexpr uint32_t FLAGGED = COMPLEXED | STRUCTURED;

// What a reduction does with each dyadic scalar function, one row per
// operand in opcode order.  function: called once per pair; none: the
// operand has no fold (79).  refused: content flags that refuse the
// argument (75).  fold: a fold of its own, taken unless the argument's
// flags hold one of general_when.
struct ReductionOperand {
    uint16_t opcode;
    DyadicFunction function;
    FoldDirection direction;
    uint32_t refused;
    InlineFold fold;
    uint32_t general_when;
};

constexpr ReductionOperand Operands[] = {
    {ADD, add, SUM_DIRECTION, CHARACTERS, fold_sum, STRUCTURED},
    {SUBTRACT, subtract, DIFFERENCE_DIRECTION, CHARACTERS, fold_difference, FLAGGED},
    {MULTIPLY, multiply, PRODUCT_DIRECTION, CHARACTERS, fold_product, FLAGGED},
    {DIVIDE, divide, QUOTIENT_DIRECTION, CHARACTERS, fold_quotient, FLAGGED},
    {RESIDUE, residue, RIGHT_TO_LEFT, CHARACTERS, nullptr, 0},
    {MINIMUM, minimum, RIGHT_TO_LEFT, 0, nullptr, 0},
    {MAXIMUM, maximum, RIGHT_TO_LEFT, 0, nullptr, 0},
    {POWER, power, RIGHT_TO_LEFT, CHARACTERS, nullptr, 0},
    {LOGARITHM, logarithm, RIGHT_TO_LEFT, CHARACTERS, nullptr, 0},
    // The item, the deeper record, is the function code: the records are
    // not exchanged as the machine's CIRCULAR exchanges them.
    {CIRCULAR, circular, RIGHT_TO_LEFT, CHARACTERS, nullptr, 0},
    {BINOMIAL, binomial, RIGHT_TO_LEFT, CHARACTERS, nullptr, 0},
    {AND, and_, LEFT_TO_RIGHT, CHARACTERS, nullptr, 0},
    {OR, or_, LEFT_TO_RIGHT, CHARACTERS, nullptr, 0},
    {NAND, nullptr, LEFT_TO_RIGHT, 0, nullptr, 0},
    {NOR, nullptr, LEFT_TO_RIGHT, 0, nullptr, 0},
    {STRONGAND, strongand, LEFT_TO_RIGHT, CHARACTERS, nullptr, 0},
    {STRONGOR, strongor, LEFT_TO_RIGHT, CHARACTERS, nullptr, 0},
    {STRONGNAND, strongnand, LEFT_TO_RIGHT, CHARACTERS, nullptr, 0},
    {STRONGNOR, strongnor, LEFT_TO_RIGHT, CHARACTERS, nullptr, 0},
    {IDENTICAL, identical, RIGHT_TO_LEFT, 0, nullptr, 0},
    {NOTIDENTICAL, notidentical, RIGHT_TO_LEFT, 0, nullptr, 0},
    {LESS, less, RIGHT_TO_LEFT, 0, nullptr, 0},
    {NOTGREATER, notgreater, RIGHT_TO_LEFT, 0, nullptr, 0},
    {EQUIVALENT, equivalent, RIGHT_TO_LEFT, 0, nullptr, 0},
    {NOTLESS, notless, RIGHT_TO_LEFT, 0, nullptr, 0},
    {GREATER, greater, LEFT_TO_RIGHT, 0, nullptr, 0},
    {NOTEQUIVALENT, notequivalent, RIGHT_TO_LEFT, 0, nullptr, 0},
};
static_assert(std::size(Operands) == NOTEQUIVALENT - ADD + 1, "one row per dyadic scalar function");
constexpr bool in_opcode_order() {
    for (size_t i = 0; i < std::size(Operands); ++i)
        if (Operands[i].opcode != ADD + i) return false;
    return true;
}
static_assert(in_opcode_order(), "the row of an operand lies at its opcode less ADD");

// The operand's row, or none for an opcode that has no fold.
const ReductionOperand* operand_row(uint16_t opcode) {
    if (opcode < ADD || opcode > NOTEQUIVALENT) return nullptr;
    const ReductionOperand* row = &Operands[opcode - ADD];
    return row->function ? row : nullptr;
}

// The item record of a cell: a copy of a nested cell's value, or a scalar
// holding a copy of a simple cell in a block of its own (an integer as a
// real when as_real is set).  Consumes nothing; the record holds references
// of its own.
Value item_record(const Cell& c, bool as_real = false) {
    Value v;
    if (c.cell_type == CELL_NESTED) {
        v = *c.payload.nested;
        reference_copy(&v);
        return v;
    }
    v = summation;
    v.data_pointer = new_cells(1);
    v.data_pointer[0] = c;
    if (as_real && c.cell_type == CELL_INTEGER) {
        v.data_pointer[0].cell_type = CELL_REAL;
        v.data_pointer[0].payload.real = double(c.payload.integer);
    }
    v.flags = ISSCALAR | content_bit(v.data_pointer[0].cell_type);
    retain_cell(v.data_pointer[0]);
    return v;
}

// Whether row j holds an integer cell beside a cell of another type (a
// real, complex or hypercomplex number): a fold of ADD, SUBTRACT, MULTIPLY
// or DIVIDE then takes its integers as reals where they lie, so that the
// row folds in its order as the same row with reals for its integers would
// (its integers never meet in exact arithmetic ahead of the others), as the
// mixed sum takes them.
bool integers_beside_others(const ReductionRows& rows, const Cell* cells, uint64_t j) {
    bool integer = false, other = false;
    const Cell* at = rows.first(cells, j);
    for (uint64_t k = 0; k < rows.length && !(integer && other); ++k, at += rows.item_step) {
        poll_cells(k);
        integer = integer || at->cell_type == CELL_INTEGER;
        other = other || at->cell_type != CELL_INTEGER;
    }
    return integer && other;
}

// Stores a row's result in its cell: a scalar's one cell, or a nested cell
// holding any other record.  Consumes the record.
void store_row(Value& record, Cell& r) {
    if (record.rank == 0 && record.elements == 1 && record.data_pointer) {
        r = record.data_pointer[0];
        retain_cell(r);
        freestruct(record);
        return;
    }
    Value* item = new_value_block();
    *item = record;
    r.cell_type = CELL_NESTED;
    r.payload.nested = item;
}

// The records of a fold in the slots above the argument, up to the fold's
// stack pointer: given back should a call unwind.
struct FoldRecords {
    Value* argument;
    Value*& top;
    ~FoldRecords() {
        for (Value* p = argument + 1; p <= top; ++p) freestruct(*p);
    }
};

// Folds every row through the operand's function, on the two slots above
// the argument: the accumulator in the first, the other record of a pair in
// the second.  Consumes nothing; leaves the rows' results in result.  An
// interrupt stops it before any item is taken.  The four operands of folds
// of their own take the integers of a row as integers_beside_others says.
void fold_through_function(Value** spp, const Value* instruction, SystemQuads* quads, const ReductionOperand& op,
                           const ReductionRows& rows, const Cell* cells, Cell* result) {
    Value* const argument = *spp;
    // The only test of the stack: the second slot may lie one record above
    // stacktop, where the stack keeps room.
    if (argument + 1 > stacktop) raise_error(E_STACK_FULL, spp, instruction);
    Value* const accumulator = argument + 1;
    Value* const other = argument + 2;
    Value* fold = argument;
    FoldRecords held{argument, fold};
    // Only a COMPLEXED argument's rows can mix integers with other numbers.
    const bool mixed_rows = op.fold && (argument->flags & COMPLEXED) && !(argument->flags & STRUCTURED);
    for (uint64_t n = 0; n < rows.count; ++n) {
        poll_signals();
        uint64_t j = op.direction == LEFT_TO_RIGHT ? n : rows.count - 1 - n;
        const bool as_real = mixed_rows && integers_beside_others(rows, cells, j);
        if (op.direction == LEFT_TO_RIGHT) {
            // acc := f(acc, xk): the item is pushed above the accumulator.
            const Cell* at = rows.first(cells, j);
            *accumulator = item_record(*at, as_real);
            fold = accumulator;
            for (uint64_t k = 1; k < rows.length; ++k) {
                at += rows.item_step;
                poll_signals();
                *other = item_record(*at, as_real);
                fold = other;
                op.function(&fold, instruction, quads);
            }
        } else {
            // acc := f(xk, acc): the accumulator moves up over the item.
            const Cell* at = rows.last(cells, j);
            *accumulator = item_record(*at, as_real);
            fold = accumulator;
            for (uint64_t k = 1; k < rows.length; ++k) {
                at -= rows.item_step;
                poll_signals();
                Value item = item_record(*at, as_real);
                *other = *accumulator;
                *accumulator = item;
                fold = other;
                op.function(&fold, instruction, quads);
            }
        }
        store_row(*accumulator, result[j]);
        fold = argument;
    }
}

enum ReducedAxis { FIRST_AXIS, LAST_AXIS };

// Consumes the top value; leaves the fold of its rows along the axis in its
// record.
void reduction(Value** spp, const Value* instruction, SystemQuads* quads, ReducedAxis which) {
    Value* const top = *spp;
    // Every test comes before any change.
    if (top->flags & ISADDRESS) raise_error(E_ADDRESS_VALID_ARGUMENT_OPERATOR, spp, instruction);
    if (top->rank == 0) return;
    // A record of an instruction kind has no cells to fold.
    if (top->rank < 0) raise_error(E_IMPLEMENTATION_RESTRICTION, spp, instruction);
    const ReductionOperand* op = operand_row(operand_of(*instruction));
    if (!op) raise_error(E_MISSING_FUNCTION_FOR_REDUCE, spp, instruction);
    if (top->flags & op->refused) raise_error(E_COMPARISON_BITWISE_LOGIC_APPLIED, spp, instruction);

    const Value argument = *top;
    const int32_t rank = argument.rank - 1;
    const int32_t axis = which == FIRST_AXIS ? 0 : rank;
    const int64_t length = extent(argument, axis);
    // An axis of no items, or rows of none: the empty value of the reduced
    // shape, without a fold.
    const uint64_t count = length > 0 ? argument.elements / uint64_t(length) : 0;
    if (count > 0 && !argument.data_pointer) raise_error(E_IMPLEMENTATION_RESTRICTION, spp, instruction);
    operations += double(count) * double(length);

    FreshCells fresh{nullptr, 0};
    if (count > 0) {
        ReductionRows rows{count, uint64_t(length), which == FIRST_AXIS ? uint64_t(length) : 1,
                           which == FIRST_AXIS ? 1 : count};
        fresh.make(count, STRUCTURED | HASOCTONION);
        bool folded = op->fold && !(argument.flags & op->general_when) &&
                      op->fold(argument, rows, fresh.cells, spp, instruction);
        if (!folded) fold_through_function(spp, instruction, quads, *op, rows, argument.data_pointer, fresh.cells);
    }

    // The shape keeps every extent but the reduced one: a block the value
    // alone holds loses it in place, a shared one is copied.
    Cell* old_shape = argument.shape_pointer;
    BlockGuard copied;
    if (rank > 0 && !sole_holder(old_shape)) copied.block = new_shape(rank);
    // A reduction with no rows to fold is an empty value: a record of no
    // cells has an extent of 0 (the empty vector when the reduced shape is
    // a scalar's; else the reduced shape with its first extent 0).
    const int32_t result_rank = count == 0 && rank == 0 ? 1 : rank;
    BlockGuard empty_vector;
    if (result_rank > rank) empty_vector.block = new_shape(1);

    // Nothing can fail from here on.
    Cell* shape = nullptr;
    if (rank > 0) {
        shape = copied.block ? static_cast<Cell*>(copied.block) : old_shape;
        std::memmove(static_cast<void*>(shape), old_shape, size_t(axis) * sizeof(Cell));
        std::memmove(static_cast<void*>(shape + axis), old_shape + axis + 1, size_t(rank - axis) * sizeof(Cell));
    }
    if (shape != old_shape) release(old_shape);
    copied.block = nullptr;
    if (empty_vector.block) {
        shape = static_cast<Cell*>(empty_vector.block);
        shape[0].cell_type = CELL_INTEGER;
        empty_vector.block = nullptr;
    }
    if (count == 0) shape[0].payload.integer = 0;

    CellContent content = count > 0 ? content_of(fresh.cells, count) : CellContent{argument.flags & CHARACTERS, 0};
    Value result = argument;
    result.rank = result_rank;
    result.shape_pointer = shape;
    result.elements = uint32_t(count);
    result.last_index = int32_t(count) - 1;
    result.data_pointer = count > 0 ? fresh.cells : nullptr;
    // The shape class of the result's rank and count: an array of one cell
    // is flagged ISONEELEMENT, and extends like any one-element value.
    result.flags = (argument.flags & ~(SHAPE_BITS | ISSTRUCTURE | ISAPV | CONTENT_BITS)) |
                   array_flags(result_rank, count, content);
    result.depth = array_depth(result_rank, content);
    fresh.cells = nullptr;
    *top = result;
    release_data(argument.data_pointer, argument.flags, argument.elements);
}

}  // namespace

void reduce(Value** spp, const Value* instruction, SystemQuads* quads) { reduction(spp, instruction, quads, FIRST_AXIS); }

void reducelastaxis(Value** spp, const Value* instruction, SystemQuads* quads) {
    reduction(spp, instruction, quads, LAST_AXIS);
}
