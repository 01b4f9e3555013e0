// The element routines behind MATCH and ENLIST.  Both pairs walk nested
// items recursively, in storage order.
#include "recursives.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "errors.h"
#include "numeric.h"
#include "stackroom.h"

namespace {

// Components agree by the identity of doubles, the left one first.
bool parts_agree(const double* left, const double* right, int count) {
    for (int k = 0; k < count; ++k)
        if (!isident(left[k], right[k])) return false;
    return true;
}

// Two simple cells of the same type: do their values agree?
bool values_agree(const Cell& left, const Cell& right) {
    switch (left.cell_type) {
    case CELL_ASCII: return left.payload.ascii == right.payload.ascii;
    case CELL_INTEGER: return left.payload.integer == right.payload.integer;
    case CELL_REAL: return isident(left.payload.real, right.payload.real);
    case CELL_COMPLEX: return parts_agree(left.payload.parts, right.payload.parts, 2);
    case CELL_QUATERNION: return parts_agree(left.payload.parts, right.payload.parts, 4);
    case CELL_OCTONION:
        return left.payload.octonion && right.payload.octonion &&
               parts_agree(left.payload.octonion, right.payload.octonion, 8);
    default: return false;  // 16-bit characters and cells of no type never agree
    }
}

// Records of an instruction kind hold no cells that can be compared: they
// agree only with the very same record contents.
bool same_instruction(const Value* left, const Value* right) {
    return left->rank < 0 && left->rank == right->rank && left->elements == right->elements &&
           left->data_pointer == right->data_pointer;
}

}  // namespace

MatchTally* match(MatchTally* tally, const Value* left, const Value* right) {
    int64_t nl = left->elements, nr = right->elements;
    tally->possible = 2 * std::max(nl, nr);
    tally->matched = 0;
    const Cell* a = array_cells(left);
    const Cell* b = array_cells(right);
    if (!a || !b) {
        if (same_instruction(left, right)) tally->matched = tally->possible;
        return tally;
    }
    int64_t common = std::min(nl, nr);
    for (int64_t i = 0; i < common; ++i) {
        bool left_nested = a[i].cell_type == CELL_NESTED, right_nested = b[i].cell_type == CELL_NESTED;
        if (left_nested && right_nested) {
            // A walk over items may be long: an interrupt stops it here,
            // and a level the C stack has no room for (27).
            poll_signals();
            need_stack_room();
            MatchTally sub;
            match(&sub, a[i].payload.nested, b[i].payload.nested);
            tally->matched += sub.matched;
            tally->possible += sub.possible - 2;
        } else if (left_nested || right_nested) {
            const Value* item = left_nested ? a[i].payload.nested : b[i].payload.nested;
            tally->possible += 2 * int64_t(item->elements);
        } else if (a[i].cell_type == b[i].cell_type) {
            tally->matched += 1;
            if (values_agree(a[i], b[i])) tally->matched += 1;
        }
    }
    return tally;
}

int exactmatch(const Value* left, const Value* right) {
    if (left->elements != right->elements) return 0;
    if (left->elements == 0) return 1;
    const Cell* a = array_cells(left);
    const Cell* b = array_cells(right);
    if (!a || !b) return same_instruction(left, right) ? 1 : 0;
    for (uint32_t i = 0; i < left->elements; ++i) {
        bool left_nested = a[i].cell_type == CELL_NESTED, right_nested = b[i].cell_type == CELL_NESTED;
        if (left_nested && right_nested) {
            poll_signals();
            need_stack_room();
            if (!exactmatch(a[i].payload.nested, b[i].payload.nested)) return 0;
        } else if (left_nested || right_nested || a[i].cell_type != b[i].cell_type || !values_agree(a[i], b[i])) {
            return 0;
        }
    }
    return 1;
}

namespace {

// An item that contributes leaves: an array with cells.  Empty items and
// items of an instruction kind contribute none.
bool has_leaves(const Value* item) { return item && item->rank >= 0 && item->elements > 0 && item->data_pointer; }

}  // namespace

int64_t enlist1(Value* result, const Value* value, int64_t count) {
    const Cell* cells = array_cells(value);
    if (!cells) return count;
    for (uint32_t i = 0; i < value->elements; ++i) {
        if (cells[i].cell_type != CELL_NESTED) continue;
        poll_signals();
        const Value* item = cells[i].payload.nested;
        int64_t leaves = 0;
        if (has_leaves(item)) {
            if (item->flags & STRUCTURED) need_stack_room();
            leaves = (item->flags & STRUCTURED) ? enlist1(result, item, int64_t(item->elements)) : int64_t(item->elements);
        }
        count += leaves - 1;
        if (item && item->rank >= 0) result->flags |= item->flags;
    }
    return count;
}

Cell* enlist2(Cell* destination, const Cell* source, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        if (source[i].cell_type != CELL_NESTED) {
            *destination++ = source[i];
            continue;
        }
        poll_signals();
        const Value* item = source[i].payload.nested;
        if (!has_leaves(item)) continue;
        if (item->flags & STRUCTURED) {
            need_stack_room();
            destination = enlist2(destination, item->data_pointer, int64_t(item->elements));
        } else {
            std::memcpy(static_cast<void*>(destination), item->data_pointer, item->elements * sizeof(Cell));
            destination += item->elements;
        }
    }
    return destination;
}
