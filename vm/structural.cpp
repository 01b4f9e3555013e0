// The one-operand structural instructions the machine carries out itself:
// RAVEL, ENCLOSE, DISCLOSE, FIRST, REST, ENLIST, SHAPE, RANK and DEPTH, and
// the cell services they share with the two-operand ones.
#include <algorithm>
#include <cstring>

#include "recursives.h"
#include "structure.h"

// ---------------------------------------------------------------------------
// Cell services.

void copy_claimed(Cell* dest, const Cell* cells, uint64_t n) {
    for (uint64_t from = 0; from < n; from += POLL_CELLS) {
        if (pending_signal) [[unlikely]] {
            for (uint64_t i = 0; i < from; ++i) release_cell(dest[i]);
            poll_signals();
        }
        uint64_t k = std::min(POLL_CELLS, n - from);
        std::memcpy(static_cast<void*>(dest + from), cells + from, k * sizeof(Cell));
        for (uint64_t i = from; i < from + k; ++i) retain_cell(dest[i]);
    }
}

Cell* claimed_copy(const Cell* cells, uint64_t n) {
    Cell* copy = new_cells(n);
    BlockGuard made{copy};
    copy_claimed(copy, cells, n);
    made.block = nullptr;
    return copy;
}

CellContent content_of(const Cell* cells, uint64_t n) {
    CellContent c{0, 0};
    for (uint64_t i = 0; i < n; ++i) {
        c.flags |= content_bit(cells[i].cell_type);
        if (cells[i].cell_type == CELL_NESTED && cells[i].payload.nested)
            c.item_depth = std::max(c.item_depth, item_depth(*cells[i].payload.nested));
    }
    return c;
}

uint32_t array_flags(int32_t rank, uint64_t n, CellContent content) {
    uint32_t f = shape_class(rank, n) | content.flags | complexed_rule(content.flags, n);
    if (content.flags & STRUCTURED) f |= ISSTRUCTURE;
    return f;
}

uint32_t array_depth(int32_t rank, CellContent content) {
    if (content.flags & STRUCTURED) return content.item_depth + 1;
    return rank == 0 ? 0 : 1;
}

void place_cells(Value& v, Cell* shape, Cell* cells, uint64_t n) {
    v.shape_pointer = shape;
    v.elements = uint32_t(n);
    v.first_index = 0;
    v.last_index = int32_t(n) - 1;
    v.data_pointer = cells;
}

void keep_cells(Value& v, Cell* shape, Cell* cells, uint64_t n) {
    int32_t first_index = v.first_index;
    CellContent content = content_of(cells, n);
    place_cells(v, shape, cells, n);
    v.first_index = first_index;
    v.last_index = first_index + int32_t(n) - 1;
    v.flags = array_flags(v.rank, n, content);
    v.depth = array_depth(v.rank, content);
}

namespace {

bool known_type(int32_t t) { return t >= CELL_NESTED && t <= CELL_OCTONION; }

// Reports 994 when one of the n cells is of no known type.
void check_types(Run& r, const Cell* cells, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i)
        if (!known_type(cells[i].cell_type)) fail(r, E_IMPLEMENTATION_RESTRICTION);
}

// The empty vector REST leaves: characters stay characters.  What the value
// held is given back.
void rest_to_empty(Value& v) {
    Cell* shape = one_extent(0);
    freestruct(v);
    uint32_t chars = v.flags & HASASCII;
    v.rank = 1;
    v.flags = ISVECTOR | ISEMPTY | chars;
    v.shape_pointer = shape;
    v.elements = 0;
    // The empty character vector is the one the literal '' makes (depth 1),
    // so that it lists and reads back alike.
    v.depth = chars ? 1 : 0;
    v.first_index = v.last_index = 0;
    v.data_pointer = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Handlers.

// Consumes the top value; leaves it as a vector of its cells in storage order.
HANDLER(ravel) {
    (void)instruction;
    Value& v = *r.sp;
    if (v.rank >= 2) {
        Cell* shape = one_extent(v.elements);
        release(v.shape_pointer);
        v.rank = 1;
        v.shape_pointer = shape;
        v.flags = (v.flags & ~(ISARRAY | ISONEELEMENT)) | ISVECTOR | (v.elements == 1 ? ISONEELEMENT : 0u);
    } else if (v.rank == 0) {
        Cell* shape = one_extent(1);
        release(v.shape_pointer);
        v.flags = (v.flags & ~ISSCALAR) | ISVECTOR | ISONEELEMENT;
        v.rank = 1;
        v.shape_pointer = shape;
        if (!(v.flags & STRUCTURED)) v.depth = 1;
    }
    return STEP_NEXT;
}

// Consumes the top value; leaves a one-item nested vector holding it (a
// simple scalar stays itself).  Reports 806 when that would nest deeper
// than NESTING_LIMIT.  A record of an instruction kind is enclosed whole,
// whatever its depth word holds.
HANDLER(enclose) {
    (void)instruction;
    Value& v = *r.sp;
    if (v.flags & ISSCALAR) return STEP_NEXT;
    uint32_t depth = item_depth(v);
    if (v.rank >= 0 && v.depth >= NESTING_LIMIT) fail(r, E_STACK_FULL);
    // The blocks made before one that cannot be had are given back.
    Value* item = new_value_block();
    BlockGuard held_item{item};
    Cell* cell = new_cells(1);
    BlockGuard held_cell{cell};
    Cell* shape = one_extent(1);
    held_item.block = held_cell.block = nullptr;
    *item = v;  // the item takes over the value's blocks
    cell->cell_type = CELL_NESTED;
    cell->payload.nested = item;
    v.rank = 1;
    v.shape_pointer = shape;
    v.elements = 1;
    v.first_index = v.last_index = 1;
    v.depth = depth + 1;
    v.flags = STRUCTURED | ISSTRUCTURE | ISVECTOR | ISONEELEMENT;
    v.data_pointer = cell;
    return STEP_NEXT;
}

// Consumes a one-item nested value on top; leaves its item.  Reports 973
// for a nested value of more items.
HANDLER(disclose) {
    (void)instruction;
    Value& v = *r.sp;
    if (!(v.flags & STRUCTURED)) return STEP_NEXT;
    if (v.elements != 1) fail(r, E_DISCLOSE_WORK_STRUCTURED_SPACES);
    const Cell* cells = array_cells(&v);
    // Only a nested cell has an item to disclose.
    if (!cells || cells[0].cell_type != CELL_NESTED || !cells[0].payload.nested) return STEP_NEXT;
    // The item's blocks gain the record's holder before the old value, and
    // with it perhaps the item, is given back.
    Value old = v;
    v = *cells[0].payload.nested;
    reference_copy(&v);
    freestruct(old);
    return STEP_NEXT;
}

// Consumes the top value; leaves its first cell as a scalar (a vector or an
// empty value), or its first major cell (an array).  Reports 994 for a cell
// of no known type.
HANDLER(first) {
    (void)instruction;
    Value& v = *r.sp;
    if (v.rank <= 0) return STEP_NEXT;  // a scalar, or an instruction record
    uint64_t n = v.elements;
    if ((v.flags & ISEMPTY) || v.rank == 1 || !v.data_pointer) {
        bool empty = (v.flags & ISEMPTY) || n == 0 || !v.data_pointer;
        if (!empty && !known_type(v.data_pointer[0].cell_type)) fail(r, E_IMPLEMENTATION_RESTRICTION);
        Cell* cell = new_cells(1);
        uint32_t flags;
        uint32_t depth = 0;
        if (empty) {
            if (v.flags & HASASCII) {
                cell->cell_type = CELL_ASCII;
                cell->payload.ascii = ' ';
                flags = ISSCALAR | HASASCII;
            } else {
                cell->cell_type = CELL_INTEGER;
                cell->payload.integer = 0;
                flags = ISSCALAR | HASINTEGER;
            }
        } else {
            const Cell& head = v.data_pointer[0];
            *cell = head;
            retain_cell(*cell);
            flags = ISSCALAR | content_bit(head.cell_type);
            if (head.cell_type == CELL_NESTED) {
                flags |= ISSTRUCTURE;
                depth = item_depth(*head.payload.nested) + 1;
            }
        }
        freestruct(v);
        v.rank = 0;
        v.shape_pointer = nullptr;
        v.elements = 1;
        v.depth = depth;
        v.flags = flags;
        v.last_index = v.first_index;
        v.data_pointer = cell;
        return STEP_NEXT;
    }
    // An array: its first major cell.
    uint64_t e = uint64_t(extent(v, 0));
    uint64_t q = e ? n / e : 0;
    bool in_place = sole_holder(v.data_pointer);
    if (!in_place) check_types(r, v.data_pointer, q);
    Cell* shape = new_shape(v.rank - 1);
    BlockGuard made{shape};  // given back when the copy finds no room
    std::memcpy(static_cast<void*>(shape), v.shape_pointer + 1, size_t(v.rank - 1) * sizeof(Cell));
    Cell* cells;
    if (in_place) {
        // The cells beyond q give back what they point at.
        cells = v.data_pointer;
        if (v.flags & (STRUCTURED | HASOCTONION))
            for (uint64_t i = q; i < n; ++i) release_cell(cells[i]);
    } else {
        cells = claimed_copy(v.data_pointer, q);
        release_data(v.data_pointer, v.flags, v.elements);
    }
    made.block = nullptr;
    release(v.shape_pointer);
    v.rank -= 1;
    keep_cells(v, shape, cells, q);
    return STEP_NEXT;
}

// Consumes the top value; leaves all but its first major cell (the empty
// vector for a value of one cell).  Reports 994 for a cell of no known type.
HANDLER(rest) {
    (void)instruction;
    Value& v = *r.sp;
    if (v.rank < 0) return STEP_NEXT;  // an instruction record has no cells
    uint64_t n = v.elements;
    if ((v.flags & ISEMPTY) || n == 1 || v.rank == 0 || !v.data_pointer) {
        rest_to_empty(v);
        return STEP_NEXT;
    }
    uint64_t e = uint64_t(extent(v, 0));
    uint64_t q = e ? n / e : 0;
    if (e <= 1) {
        // Nothing remains along the first axis.
        rest_to_empty(v);
        return STEP_NEXT;
    }
    uint64_t m = q * (e - 1);
    check_types(r, v.data_pointer + q, m);
    // A shared shape is copied first, so that a copy of the cells that finds
    // no room leaves nothing made behind.
    Cell* shape = v.shape_pointer;
    BlockGuard made{};
    if (!sole_holder(shape)) {
        shape = new_shape(v.rank);
        made.block = shape;
        std::memcpy(static_cast<void*>(shape), v.shape_pointer, size_t(v.rank) * sizeof(Cell));
    }
    Cell* cells = claimed_copy(v.data_pointer + q, m);
    made.block = nullptr;
    if (shape != v.shape_pointer) release(v.shape_pointer);
    shape[0].payload.integer = int64_t(e - 1);
    release_data(v.data_pointer, v.flags, v.elements);
    keep_cells(v, shape, cells, m);
    return STEP_NEXT;
}

// Consumes the top value; leaves the vector of its leaves, depth first (a
// simple value as RAVEL leaves it).
HANDLER(enlist) {
    if (!(r.sp->flags & STRUCTURED)) return ravel(r, instruction);
    Value& v = *r.sp;
    Value gathered = v;
    int64_t leaves = v.data_pointer ? enlist1(&gathered, &v, int64_t(v.elements)) : 0;
    if (leaves < 0) leaves = 0;
    Cell* shape = one_extent(leaves);
    BlockGuard made{shape};
    Cell* cells = nullptr;
    if (leaves > 0) {
        cells = new_cells(uint64_t(leaves));
        // Given back, claiming nothing yet, should an interrupt stop the copy.
        BlockGuard copying{cells};
        enlist2(cells, v.data_pointer, int64_t(v.elements));
        copying.block = nullptr;
        // The leaves get claims of their own: an octonion leaf its own part
        // block, so that the enlisted vector never writes into the item's.
        for (int64_t i = 0; i < leaves; ++i) retain_cell(cells[i]);
    }
    constexpr uint32_t SHAPE_AND_STRUCTURE = 0x7F0000;  // ISSCALAR .. ISAPV
    static_assert(SHAPE_AND_STRUCTURE == (ISSCALAR | ISONEELEMENT | ISVECTOR | ISARRAY | ISSTRUCTURE | ISEMPTY | ISAPV));
    // The content flags are the leaves' (an empty item, or items of other
    // kinds than the leaves, gave the gathered flags more).
    uint32_t content = content_of(cells, uint64_t(leaves)).flags;
    uint32_t flags = (gathered.flags & ~(STRUCTURED | SHAPE_AND_STRUCTURE | COMPLEXED | TYPE_BITS)) | content;
    flags |= shape_class(1, uint64_t(leaves));
    flags |= complexed_rule(flags, uint64_t(leaves));
    operations += double(leaves);
    made.block = nullptr;
    Value result{};
    result.rank = 1;
    result.flags = flags;
    result.depth = 1;
    place_cells(result, shape, cells, uint64_t(leaves));
    freestruct(v);
    v = result;
    return STEP_NEXT;
}

// Consumes the top value; leaves the vector of its extents (an ADDRESS
// record: its name as characters).
HANDLER(shape) {
    (void)instruction;
    Value& v = *r.sp;
    if (v.flags == ISADDRESS) {
        uint32_t length = v.name_pointer ? uint32_t(std::strlen(v.name_pointer)) : 0;
        length = std::min(length, v.elements);
        Cell* shape = one_extent(length);
        BlockGuard made{shape};
        Cell* cells = length ? new_cells(length) : nullptr;
        made.block = nullptr;
        for (uint32_t i = 0; i < length; ++i) {
            cells[i].cell_type = CELL_ASCII;
            cells[i].payload.ascii = uint8_t(v.name_pointer[i]);
        }
        freestruct(v);
        v.rank = 1;
        v.depth = 1;
        place_cells(v, shape, cells, length);
        v.flags = shape_class(1, length) | HASASCII;
        return STEP_NEXT;
    }
    if (v.rank < 0) {
        // An instruction record has no extents.
        Value old = v;
        make_empty_vector(&v, 0);
        v.depth = 1;
        freestruct(old);
        return STEP_NEXT;
    }
    int32_t rank = v.rank;
    Cell* shape = one_extent(rank);
    freedatastruct(v);
    if (rank == 0) release(v.shape_pointer);  // the extents become the data
    place_cells(v, shape, rank > 0 ? v.shape_pointer : nullptr, uint64_t(rank));
    v.rank = 1;
    v.depth = 1;
    v.flags = rank > 0 ? (shape_class(1, uint64_t(rank)) | HASINTEGER) : (ISVECTOR | ISEMPTY);
    operations += rank;
    return STEP_NEXT;
}

namespace {

// The top record becomes the integer scalar n; what it held is given back.
void integer_scalar(Value& v, int64_t n) {
    Cell* cell = new_cells(1);
    cell->cell_type = CELL_INTEGER;
    cell->payload.integer = n;
    freestruct(v);
    v = summation;
    v.flags = ISSCALAR | HASINTEGER;
    v.data_pointer = cell;
}

}  // namespace

// Consumes the top value; leaves its rank (an instruction record: its kind).
HANDLER(rank) {
    (void)instruction;
    integer_scalar(*r.sp, int64_t(r.sp->rank));
    return STEP_NEXT;
}

// Consumes the top value; leaves its depth.
HANDLER(depth) {
    (void)instruction;
    integer_scalar(*r.sp, int64_t(uint64_t(r.sp->depth)));
    return STEP_NEXT;
}
