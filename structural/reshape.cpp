// RESHAPE: the data value takes the extents of an integer vector; its cells
// are taken in storage order, repeated cyclically or cut to the product of
// the extents.  The shape vector's data block becomes the shape block.
#include "reshape.h"

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "refblock.h"
#include "structure.h"

namespace {

bool element_type(int32_t t) { return t >= CELL_NESTED && t <= CELL_OCTONION; }

// Copies count cells; each copied nested item and octonion part block
// gains a holder.  With per_cell clear the data is homogeneous and the
// first cell's type decides.  An interrupt stops a long copy with no claim
// taken (copy_claimed).
void copy_cells(Cell* to, const Cell* from, uint64_t count, bool per_cell) {
    if (per_cell || from[0].cell_type == CELL_OCTONION || from[0].cell_type == CELL_NESTED) {
        copy_claimed(to, from, count);
        return;
    }
    for (uint64_t done = 0; done < count; done += POLL_CELLS) {
        poll_signals();
        std::memcpy(static_cast<void*>(to + done), from + done, std::min(POLL_CELLS, count - done) * sizeof(Cell));
    }
}

// The result's cells while they are filled: should the fill be
// interrupted, the block is given back with the claims its cells took
// (those from claimed on), and the data value keeps its own cells.
struct Filling {
    Cell* cells;
    uint64_t claimed, filled;
    ~Filling() {
        if (!cells) return;
        for (uint64_t i = claimed; i < filled; ++i) release_cell(cells[i]);
        block_free(cells);
    }
};

}  // namespace

Cell* resize_cells(Cell* cells, uint64_t keep, uint64_t count) {
    Cell* fresh = new_cells(count);
    if (cells) {
        std::memcpy(static_cast<void*>(fresh), cells, (keep < count ? keep : count) * sizeof(Cell));
        block_free(cells);
    }
    return fresh;
}

int reshape(Value* data, Value* shape, const Value* instruction) {
    Value* slot = data;
    auto refuse = [&](int code) {
        exception(code, &slot, instruction);
        return 1;
    };
    if (shape->rank > 1) return refuse(E_RESHAPE_RANK);
    if (shape->rank >= 0 && ((shape->flags & ISEMPTY) || shape->elements == 0)) {
        // No extents: the data stays as it is.
        freestruct(*shape);
        return 0;
    }
    // Only zero or positive integers are extents; instruction records,
    // reals beyond the integer range and negative numbers are none.
    if (shape->rank < 0 || (shape->flags & CONTENT_BITS) != HASINTEGER || !shape->data_pointer)
        return refuse(E_RESHAPE_NEGATIVE);
    uint64_t product = 1;
    bool zero = false, too_big = shape->elements > uint64_t(INT32_MAX);
    for (uint32_t i = 0; i < shape->elements; ++i) {
        const Cell& c = shape->data_pointer[i];
        if (c.cell_type != CELL_INTEGER || c.payload.integer < 0) return refuse(E_RESHAPE_NEGATIVE);
        uint64_t e = uint64_t(c.payload.integer);
        if (e == 0) zero = true;
        else if (product > MAX_ELEMENTS / e) too_big = true;
        else product *= e;
    }
    if (zero) product = 0;
    else if (too_big) return refuse(E_ARRAY_TOO_BIG);  // more cells than a value can hold
    uint64_t n = data->elements;
    if (product != 0 && n == 0) return refuse(E_RESHAPE_FROM_NOTHING);
    // Instruction records have no cells to take.
    if (data->rank < 0 || (n > 0 && !data->data_pointer)) return refuse(E_IMPLEMENTATION_RESTRICTION);
    bool per_cell = data->flags & (COMPLEXED | STRUCTURED);
    bool copies = product > n || (product < n && !sole_holder(data->data_pointer));
    if (copies) {
        uint64_t m = product < n ? product : n;
        if (per_cell) {
            for (uint64_t i = 0; i < m; ++i)
                if (!element_type(data->data_pointer[i].cell_type)) return refuse(E_IMPLEMENTATION_RESTRICTION);
        } else if (!element_type(data->data_pointer[0].cell_type)) {
            return refuse(product < n ? E_IMPLEMENTATION_RESTRICTION : E_IMPOSSIBLE_CASE);
        }
    }

    // The result's cells are made before anything changes, so that running
    // out of storage leaves both values as they were.
    const Value old = *data;
    Cell* cells = old.data_pointer;
    if (product != 0 && product != n) {
        cells = new_cells(product);
        bool sole = sole_holder(old.data_pointer);
        uint64_t kept = product < n ? product : n;
        Filling filling{cells, kept, 0};
        if (sole) {
            // The cells move over (their claims with them once the fill is
            // done).
            std::memcpy(static_cast<void*>(cells), old.data_pointer, kept * sizeof(Cell));
        } else {
            copy_cells(cells, old.data_pointer, kept, per_cell);
            filling.claimed = 0;
        }
        filling.filled = kept;
        // The cells so far repeat the data: so many of them again follow.
        while (filling.filled < product) {
            uint64_t k = std::min(filling.filled, product - filling.filled);
            copy_cells(cells + filling.filled, cells, k, per_cell);
            filling.filled += k;
        }
        filling.cells = nullptr;
        if (sole) {
            // Those cut off give back what they point at.
            if (old.flags & (STRUCTURED | HASOCTONION))
                for (uint64_t i = kept; i < n; ++i) release_cell(old.data_pointer[i]);
            block_free(old.data_pointer);
        } else {
            release_data(old.data_pointer, old.flags, old.elements);
        }
    }

    // The shape vector's data block becomes the shape block.
    release(data->shape_pointer);
    if (shape->rank >= 1) release(shape->shape_pointer);
    data->shape_pointer = shape->data_pointer;
    int32_t rank = int32_t(shape->elements);
    data->rank = rank;
    uint32_t shape_class_bits = rank == 1 ? ISVECTOR : ISARRAY;
    if (product == 0) {
        data->flags = ISEMPTY | shape_class_bits;
        data->elements = 0;
        data->depth = 1;
        data->data_pointer = nullptr;
        freedatastruct(old);
        return 0;
    }
    if (data->depth == 0) data->depth = 1;
    data->flags &= ~uint32_t(ISSCALAR | ISONEELEMENT | ISVECTOR | ISARRAY | ISSTRUCTURE | ISEMPTY | ISAPV);
    data->flags |= shape_class_bits | (product == 1 ? uint32_t(ISONEELEMENT) : 0u);
    data->elements = uint32_t(product);
    data->first_index = 0;
    data->last_index = int32_t(product - 1);
    data->data_pointer = cells;
    // Cut, a mixed or nested value takes the content flags of the cells
    // kept, and a nested one the depth of the items kept.
    if (product < n && per_cell) {
        const CellContent content = content_of(cells, product);
        data->flags = (data->flags & ~uint32_t(COMPLEXED | STRUCTURED | TYPE_BITS)) | content.flags |
                      complexed_rule(content.flags, product);
        data->depth = array_depth(data->rank, content);
    }
    return 0;
}
