// MASK: a monadic FUNCTION runs on the neighbourhood of every position of
// the data, an array of the mask's shape holding the products of the mask's
// cells with the data cells around the position; its results make a value
// of the data's shape.  Neighbours outside the data count as 0, or are
// taken from the other end of the axis (WRAP) or mirrored at the edge
// (REFLECT).
#include <cstring>

#include "errors.h"
#include "functionruns.h"
#include "interpreter.h"
#include "multiplicative.h"
#include "refblock.h"
#include "structure.h"

namespace {

// The walk along one axis: the offset within the neighbourhood and the
// position in the data.
struct MaskAxis {
    int64_t offset;          // -half_extent .. +half_extent
    int64_t half_extent;     // the mask's extent / 2
    int64_t extent_product;  // the data's extents multiplied up to this axis
    int64_t position;        // the data position along this axis plus one
};

// ---------------------------------------------------------------------------
// Products of a data cell d and a mask cell m, d the left factor.

enum ProductRule {
    BY_CHARACTER,      // a character kept or blanked by a truth value
    BY_NUMBER,         // the product in the wider numeric type
    THROUGH_MULTIPLY,  // MULTIPLY's product, as a nested item
    RESTRICTED,        // 994
};

constexpr bool is_character_test(int32_t t) { return t == CELL_ASCII || t == CELL_INTEGER || t == CELL_REAL; }

constexpr ProductRule product_rule(int32_t mask, int32_t data) {
    auto known = [](int32_t t) { return t >= CELL_NESTED && t <= CELL_OCTONION && t != CELL_UNICODE; };
    if (!known(mask) || !known(data)) return RESTRICTED;
    if (mask == CELL_ASCII) return is_character_test(data) ? BY_CHARACTER : RESTRICTED;
    if (mask == CELL_NESTED || data == CELL_NESTED) return THROUGH_MULTIPLY;
    if (data == CELL_ASCII) return is_character_test(mask) ? BY_CHARACTER : RESTRICTED;
    if (mask == CELL_OCTONION && data >= CELL_COMPLEX) return RESTRICTED;
    if (data == CELL_OCTONION && mask >= CELL_COMPLEX) return THROUGH_MULTIPLY;
    return BY_NUMBER;
}

// The truth of the cell that keeps or blanks a character: a character above
// the blank, an integer not 0, a real above 0.5 (not a NaN).
template <int32_t T>
bool keeps(const Cell& c) {
    if constexpr (T == CELL_ASCII) return c.payload.ascii > MASKED_CHARACTER;
    else if constexpr (T == CELL_INTEGER) return c.payload.integer != 0;
    else return c.payload.real > 0.5;
}

// The character side is kept (the data's, of two characters) when the other
// cell is true, else the blank.
template <int32_t D, int32_t M>
uint32_t character_product(const Cell& d, const Cell& m, Cell& out) {
    bool data_kept = D == CELL_ASCII;
    bool kept = data_kept ? keeps<M>(m) : keeps<D>(d);
    out.cell_type = CELL_ASCII;
    out.payload.ascii = kept ? (data_kept ? d : m).payload.ascii : MASKED_CHARACTER;
    return HASASCII;
}

// A mask cell of 0 (an integer, a real, or a complex number with both parts
// 0) gives 0 in the product's type, whatever the data cell holds.
template <int32_t M>
bool is_zero_mask(const Cell& m) {
    if constexpr (M == CELL_INTEGER) return m.payload.integer == 0;
    else if constexpr (M == CELL_REAL) return m.payload.real == 0.0;
    else if constexpr (M == CELL_COMPLEX) return m.payload.parts[0] == 0.0 && m.payload.parts[1] == 0.0;
    else return false;
}

// Numbers: integer by integer exactly (a real beyond 2^62), the zero mask
// rule, reals in doubles, hypercomplex cells by the kernel library.
template <int32_t D, int32_t M>
uint32_t number_product(const Cell& d, const Cell& m, Cell& out, DyadicLoop& loop) {
    constexpr int32_t T = wider_type(D, M);
    if (is_zero_mask<M>(m)) {
        if constexpr (T == CELL_INTEGER) {
            out.cell_type = CELL_INTEGER;
            out.payload.integer = 0;
            return HASINTEGER;
        } else {
            const double zeros[8] = {};
            return store_parts<T>(out, zeros, loop);
        }
    }
    if constexpr (T == CELL_INTEGER) {
        return integer_product(d.payload.integer, m.payload.integer, out);
    } else if constexpr (T == CELL_REAL) {
        out.cell_type = CELL_REAL;
        out.payload.real = component<D>(d, 0) * component<M>(m, 0);
        return HASREAL;
    } else {
        return hypercomplex_pair<D, M, HypercomplexProduct>(d, m, out, loop);
    }
}

// The records pushed for MULTIPLY above the working top: given back should
// anything unwind.
struct Factors {
    Value* top;
    Value* sp;
    ~Factors() {
        while (sp > top) freestruct(*sp--);
    }
};

// Pushes a factor for MULTIPLY: a nested cell's value with references of
// its own, a simple cell as a scalar of its own type in a block of its own.
void push_factor(Factors& pushed, const Cell& c, const Value* instruction) {
    if (pushed.sp > stacktop) raise_error(E_STACK_FULL, &pushed.sp, instruction);
    Value factor;
    if (c.cell_type == CELL_NESTED) {
        factor = *c.payload.nested;
        retain_blocks(factor);
    } else {
        factor = summation;
        factor.flags = ISSCALAR | content_bit(c.cell_type);
        factor.data_pointer = new_cells(1);
        factor.data_pointer[0] = c;
        retain_cell(c);
    }
    *++pushed.sp = factor;
}

// MULTIPLY's product of d and m, pushed above top and run with the MASK
// instruction (whose orders run MULTIPLY's slice), stored in out as a
// nested item whatever its rank.
uint32_t multiplied(const Cell& d, const Cell& m, Cell& out, Value* top, const Value* instruction,
                    SystemQuads* quads) {
    Value* block = new_value_block();
    BlockGuard held{block};
    Factors pushed{top, top};
    push_factor(pushed, d, instruction);
    push_factor(pushed, m, instruction);
    multiply(&pushed.sp, instruction, quads);
    *block = *pushed.sp;
    pushed.sp = top;
    out.cell_type = CELL_NESTED;
    out.payload.nested = block;
    held.block = nullptr;
    return STRUCTURED;
}

// The product cell of data cell d and mask cell m into out (a cell of a
// fresh block); returns its content bit.  Reports 994 for the pairs that
// have no product.
uint32_t product(const Cell& d, const Cell& m, Cell& out, DyadicLoop& loop) {
    uint32_t content = 0;
    on_type(m.cell_type, [&](auto mt) {
        constexpr int32_t M = decltype(mt)::type;
        on_type(d.cell_type, [&](auto dt) {
            constexpr int32_t D = decltype(dt)::type;
            constexpr ProductRule rule = product_rule(M, D);
            if constexpr (rule == BY_CHARACTER) {
                content = character_product<D, M>(d, m, out);
            } else if constexpr (rule == BY_NUMBER) {
                content = number_product<D, M>(d, m, out, loop);
            } else if constexpr (rule == THROUGH_MULTIPLY) {
                content = multiplied(d, m, out, loop.local_sp, loop.instruction, loop.quads);
            } else {
                raise_error(E_IMPLEMENTATION_RESTRICTION, &loop.local_sp, loop.instruction);
            }
        });
    });
    return content;
}

// ---------------------------------------------------------------------------
// The walk.

// The data cell that the offsets of the axes reach from the current
// position, or nullptr for one outside the data with no modifier.  The
// mask's extents are at most the data's plus one, so one wrap or reflection
// lands inside.
const Cell* neighbour(const MaskAxis* axes, const Value& data, uint16_t modifier) {
    int64_t index = 0;
    for (int32_t j = 0; j < data.rank; ++j) {
        const int64_t length = extent(data, j);
        int64_t i = axes[j].position - 1 + axes[j].offset;
        if (i < 0 || i >= length) {
            if (modifier == 0) return nullptr;
            if (modifier == WRAP) i = i < 0 ? i + length : i - length;
            else i = i < 0 ? -i : 2 * (length - 1) - i;
        }
        index += i * (j == 0 ? 1 : axes[j - 1].extent_product);
    }
    return &data.data_pointer[index];
}

// Moves the odometer of the axes one step: the field of axis 0 first, each
// axis that passes its end starting again and carrying to the next.
template <class Step>
void advance(MaskAxis* axes, int32_t rank, Step step) {
    for (int32_t j = 0; j < rank; ++j)
        if (step(axes[j], j)) return;
}

}  // namespace

Value* mask(Run& r, const Value& f, const Value* instruction) {
    Value* const P = r.sp;
    HeldRecord held_mask(*P);  // its slot takes the first neighbourhood
    const Value& m = held_mask.v;
    const Value& data = P[-1];
    const uint16_t modifier = operand_of(*instruction);
    const uint64_t n = data.elements;
    --r.sp;

    BlockGuard axis_block{block_alloc(sizeof(MaskAxis) * size_t(m.rank > 0 ? m.rank : 1))};
    MaskAxis* axes = static_cast<MaskAxis*>(axis_block.block);
    int64_t product_so_far = 1;
    for (int32_t j = 0; j < m.rank; ++j) {
        product_so_far *= extent(data, j);
        axes[j] = MaskAxis{0, extent(m, j) / 2, product_so_far, 1};
    }
    // Cells made here start with no type, so that should anything unwind
    // those written so far give back what they hold.
    constexpr uint32_t WALKED = STRUCTURED | HASOCTONION;
    FreshCells result_cells{nullptr, 0};
    if (n > 0) result_cells.make(n, WALKED);

    FunctionRuns runs(r, f, instruction);
    Value* S = P;
    for (uint64_t p = 0; p < n; ++p) {
        runs.check_room(S);
        // The neighbourhood: the products in the mask's storage order.
        FreshCells products{nullptr, 0};
        products.make(m.elements, WALKED);
        DyadicLoop loop{};
        loop.fresh = true;
        loop.may_unwind = true;
        loop.local_sp = r.sp;
        loop.instruction = instruction;
        loop.quads = r.quads;
        for (int32_t j = 0; j < m.rank; ++j) axes[j].offset = -axes[j].half_extent;
        operations += double(m.elements);
        uint32_t content = 0;
        for (uint64_t k = 0; k < m.elements; ++k) {
            const Cell* d = neighbour(axes, data, modifier);
            Cell& out = products.cells[k];
            if (d) {
                content |= product(*d, m.data_pointer[k], out, loop);
            } else {
                out.cell_type = CELL_INTEGER;
                out.payload.integer = 0;
                content |= HASINTEGER;
            }
            advance(axes, m.rank, [](MaskAxis& a, int32_t) {
                if (++a.offset <= a.half_extent) return true;
                a.offset = -a.half_extent;
                return false;
            });
        }
        // Its content and depth are its products', not the mask's: a nested
        // weight that meets no data cell leaves the integer 0, and a product
        // item may be deeper than the weight.
        Value neighbourhood = m;
        neighbourhood.flags =
            (m.flags & ~(CONTENT_BITS | ISSTRUCTURE)) | content | complexed_rule(content, m.elements);
        neighbourhood.depth = m.rank == 0 ? 0 : 1;
        if (content & STRUCTURED) {
            neighbourhood.flags |= ISSTRUCTURE;
            neighbourhood.depth = content_of(products.cells, m.elements).item_depth + 1;
        }
        neighbourhood.data_pointer = products.cells;
        retain(m.shape_pointer);
        products.cells = nullptr;
        S = runs.run_on(S, neighbourhood, result_cells.cells[p], false);
        advance(axes, data.rank, [&data](MaskAxis& a, int32_t j) {
            if (++a.position <= extent(data, j)) return true;
            a.position = 1;
            return false;
        });
    }

    Value result = data;
    result.flags = runs.result_flags(data.flags, n);
    result.depth = runs.result_depth(data, n);
    result.data_pointer = result_cells.cells;
    result_cells.cells = nullptr;
    retain(data.shape_pointer);
    *S = result;
    r.sp = S;
    operations += double(n);
    return S;
}
