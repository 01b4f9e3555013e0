// The character and hypercomplex conversions of the cells of the top value:
// ENASCII (numbers to 8-bit characters), DEASCII (characters to their
// codes), ENCAPSULATE (a short numeric vector to one hypercomplex scalar)
// and DECAPSULATE (a number to the vector of its parts).  Every one walks
// nested items, converting each on the stack record above the top.
#include "capsulate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "errors.h"
#include "interpreter.h"
#include "refblock.h"
#include "stackroom.h"
#include "structure.h"

namespace {

using Conversion = void (*)(Value**, const Value*, SystemQuads*);

// The record above the top on which a nested item is converted; "806 -
// stack full." when the stack has no room there, or the C stack no room
// for the conversion's level.
Value* above_top(Value** spp, const Value* instruction) {
    if (*spp > stacktop || !stack_room_left()) raise_error(E_STACK_FULL, spp, instruction);
    return *spp + 1;
}

// Converts *item, whose block nobody else holds, where it is: the record
// moves to slot, is converted there and moves back, also when the conversion
// unwinds.  Consumes nothing; leaves *item converted.
void convert_in_place(Value* slot, Value* item, const Value* instruction, SystemQuads* quads, Conversion convert) {
    *slot = *item;
    struct MoveBack {
        Value* item;
        Value* slot;
        ~MoveBack() { *item = *slot; }
    } back{item, slot};
    Value* top = slot;
    convert(&top, instruction, quads);
}

// Converts record on slot and returns a fresh item block holding the result.
// Consumes record (the references it holds); when the conversion unwinds,
// what the slot then holds and the block are given back.
Value* convert_into_item(Value* slot, const Value& record, const Value* instruction, SystemQuads* quads,
                         Conversion convert) {
    *slot = record;
    struct GiveBack {
        Value* slot;
        Value* block = nullptr;
        ~GiveBack() {
            if (!slot) return;
            freestruct(*slot);
            block_free(block);
        }
    } guard{slot};
    guard.block = new_value_block();
    Value* top = slot;
    convert(&top, instruction, quads);
    *guard.block = *slot;
    guard.slot = nullptr;
    return guard.block;
}

// A copy of a nested item converted into a fresh item block; the item
// itself is not changed.  Consumes nothing.
Value* converted_copy(Value** spp, const Value& item, const Value* instruction, SystemQuads* quads,
                      Conversion convert) {
    Value* slot = above_top(spp, instruction);
    Value record = item;
    reference_copy(&record);
    return convert_into_item(slot, record, instruction, quads, convert);
}

// Converts the item of a nested cell in a block the value alone holds: in
// the item's own block when the cell is its only holder, else into a fresh
// item block, the old one giving back the cell's claim.  Returns the item.
Value* convert_nested_cell(Value** spp, Cell& cell, const Value* instruction, SystemQuads* quads,
                           Conversion convert) {
    Value* item = cell.payload.nested;
    if (sole_holder(item)) {
        convert_in_place(above_top(spp, instruction), item, instruction, quads, convert);
        return item;
    }
    Value* fresh = converted_copy(spp, *item, instruction, quads, convert);
    cell.payload.nested = fresh;
    release_records(item);  // another holder remains: only the count goes down
    return fresh;
}

// The claim a cell copied out of a block it stays in takes on what it
// points at.
void claim_pointer(const Cell& c) {
    if (c.cell_type == CELL_NESTED || c.cell_type == CELL_OCTONION) retain(c.payload.pointer);
}

// Makes v's data block one that v alone holds: a shared block is copied, each
// nested and octonion cell taking a claim of its own, and the old block gives
// back v's claim.  An interrupt stops a long copy with v as it was.
void own_cells(Value& v) {
    if (sole_holder(v.data_pointer)) return;
    Cell* fresh = claimed_copy(v.data_pointer, v.elements);
    release_data(v.data_pointer, v.flags, v.elements);  // another holder remains: only the count goes down
    v.data_pointer = fresh;
}

bool has_cells(const Value& v) { return v.rank >= 0 && !(v.flags & ISEMPTY) && v.elements > 0 && v.data_pointer; }

// COMPLEXED for a value of more than one element with more than one kind of
// cell among its content flags and STRUCTURED.
uint32_t complexed_by(uint32_t flags, uint32_t elements) {
    return elements > 1 && std::popcount(flags & (TYPE_BITS | STRUCTURED)) > 1 ? uint32_t(COMPLEXED) : 0u;
}

// Should a conversion in place unwind part way, the value's content flags
// are made to tell what its cells hold by then (simple cells already turned
// into items among them), so that it stays a value and gives those back.
struct CellsTold {
    Value* v;
    ~CellsTold() {
        if (!v) return;
        CellContent content = content_of(v->data_pointer, v->elements);
        v->flags = (v->flags & ~uint32_t(STRUCTURED | ISSTRUCTURE | COMPLEXED | TYPE_BITS)) | content.flags |
                   complexed_by(content.flags, v->elements);
        if (content.flags & STRUCTURED) {
            v->flags |= ISSTRUCTURE;
            v->depth = content.item_depth + 1;
        }
    }
    void dismiss() { v = nullptr; }
};

// What a cell rule of ENASCII or DEASCII leaves behind.
struct Tally {
    bool converted = false;  // a cell was converted
    bool integers = false;   // an integer cell remains
    bool reals = false;      // a real cell remains
};

// The walk ENASCII and DEASCII share: copy on write, the cell rule on every
// simple cell, nested items converted by the routine itself.  Consumes the
// top value; leaves it converted with the flags `finish_flags` gives.
template <class Rule, class Flags>
void character_walk(Value** spp, const Value* instruction, SystemQuads* quads, Conversion self, Rule rule,
                    Flags finish_flags) {
    Value& v = **spp;
    if (!has_cells(v)) return;
    own_cells(v);
    Tally tally;
    bool nested = false;
    uint32_t held = 0;  // the content bits of the simple cells, converted
    // Items can share blocks, so that a small value's items are very many:
    // the walk looks at the interrupt at each of them, and every so many
    // simple cells.
    CellsTold told{&v};
    for (uint32_t i = 0; i < v.elements; ++i) {
        Cell& c = v.data_pointer[i];
        if (c.cell_type == CELL_NESTED) {
            if (!c.payload.nested) continue;
            poll_signals();
            Value* item = convert_nested_cell(spp, c, instruction, quads, self);
            v.depth = std::max(v.depth, item_depth(*item) + 1);
            nested = true;
        } else {
            poll_cells(i);
            rule(c, tally);
            held |= content_bit(c.cell_type);
        }
    }
    told.dismiss();
    v.flags = finish_flags(v.flags, tally);
    // A simple value's type bits are those of its cells: printing may have
    // narrowed some since its flags were set.
    if (!nested) v.flags = (v.flags & ~TYPE_BITS) | held;
    if (nested && (v.flags & (ISSCALAR | ISONEELEMENT))) v.flags |= STRUCTURED;
    // Converted cells may leave one kind where there were two.
    v.flags = (v.flags & ~uint32_t(COMPLEXED)) | complexed_by(v.flags, v.elements);
    operations += v.elements;
}

// A real vector cell holding x.
Cell real_cell(double x) {
    Cell c{};
    c.cell_type = CELL_REAL;
    c.payload.real = x;
    return c;
}

// The simple scalar v becomes the vector of its parts, up to its last part
// that is not 0 (at least one), or the one-element vector of its cell.  A
// cell of no known type stays.  Consumes v; leaves the vector.
void parts_vector(Value& v) {
    const Cell& c = v.data_pointer[0];
    Cell out[8];
    uint32_t n = 1;
    uint32_t flags = ISVECTOR;
    switch (c.cell_type) {
    case CELL_ASCII:
    case CELL_UNICODE:
    case CELL_INTEGER:
    case CELL_REAL:
        out[0] = c;
        flags |= content_bit(c.cell_type);
        break;
    case CELL_COMPLEX:
    case CELL_QUATERNION:
    case CELL_OCTONION: {
        const double* parts = c.cell_type == CELL_OCTONION ? c.payload.octonion : c.payload.parts;
        if (!parts) return;
        int width = c.cell_type == CELL_COMPLEX ? 2 : c.cell_type == CELL_QUATERNION ? 4 : 8;
        int last = 0;
        for (int k = 1; k < width; ++k)
            if (!(parts[k] == 0)) last = k;  // a not-a-number part is kept
        n = uint32_t(last + 1);
        for (uint32_t k = 0; k < n; ++k) out[k] = real_cell(parts[k]);
        flags |= HASREAL;
        break;
    }
    default: return;
    }
    if (n == 1) flags |= ISONEELEMENT;
    Cell* shape = one_extent(n);
    Cell* data = static_cast<Cell*>(block_try_alloc(n * sizeof(Cell)));
    if (!data) {
        block_free(shape);
        exceptionjump(E_OUT_OF_STORAGE);
    }
    std::memcpy(static_cast<void*>(data), out, n * sizeof(Cell));
    if (v.rank > 0) release(v.shape_pointer);
    freedatastruct(v);  // an octonion's part block with the last holder
    v.rank = 1;
    v.flags = flags;
    v.shape_pointer = shape;
    v.depth = 1;
    v.elements = n;
    v.first_index = 0;
    v.last_index = int32_t(n) - 1;
    v.data_pointer = data;
    operations += n;
}

// The flags an item converted back to a scalar gives the value that takes
// its cell.
constexpr uint32_t UNNESTED_FLAGS = ~uint32_t(ISSCALAR | COMPLEXED);

// Puts the cell of a converted scalar item in place of the nested cell that
// held the item; the item block is given back.  Returns the item's flags
// for the value.
uint32_t unnest(Cell& cell, Value* item) {
    Cell taken = item->data_pointer[0];
    claim_pointer(taken);
    uint32_t flags = item->flags & UNNESTED_FLAGS;
    freestruct(*item);
    block_free(item);
    cell = taken;
    return flags;
}

bool scalar_item(const Value* item) { return item->rank == 0 && item->elements > 0 && item->data_pointer; }

}  // namespace

// ---------------------------------------------------------------------------

void enascii(Value** spp, const Value* instruction, SystemQuads* quads) {
    double tolerance = quads->comparison_tolerance.data_pointer->payload.real;
    auto rule = [tolerance](Cell& c, Tally& t) {
        bool code;
        if (c.cell_type == CELL_INTEGER) {
            int64_t x = c.payload.integer;
            code = x >= 0 && x <= 255;
            t.integers |= !code;
        } else if (c.cell_type == CELL_REAL) {
            double x = c.payload.real;
            code = x - std::floor(x) < tolerance && x >= 0.0 && x <= 255.0;
            t.reals |= !code;
        } else {
            return;
        }
        if (!code) return;
        uint8_t character = c.cell_type == CELL_INTEGER ? uint8_t(c.payload.integer) : uint8_t(c.payload.real);
        c.cell_type = CELL_ASCII;
        c.payload.integer = 0;
        c.payload.ascii = character;
        t.converted = true;
    };
    auto flags = [](uint32_t f, const Tally& t) {
        if (t.converted) f |= HASASCII;
        f = (f & ~uint32_t(HASINTEGER | HASREAL)) | (t.integers ? HASINTEGER : 0u) | (t.reals ? HASREAL : 0u);
        return f;
    };
    character_walk(spp, instruction, quads, enascii, rule, flags);
}

void deascii(Value** spp, const Value* instruction, SystemQuads* quads) {
    auto rule = [](Cell& c, Tally& t) {
        if (c.cell_type != CELL_ASCII) return;
        int64_t code = c.payload.ascii;
        c.cell_type = CELL_INTEGER;
        c.payload.integer = code;
        t.converted = true;
    };
    auto flags = [](uint32_t f, const Tally& t) { return t.converted ? (f & ~uint32_t(HASASCII)) | HASINTEGER : f; };
    character_walk(spp, instruction, quads, deascii, rule, flags);
}

void encapsulate(Value** spp, const Value* instruction, SystemQuads* quads) {
    Value& v = **spp;
    if (v.rank >= 0 && (v.flags & ISEMPTY)) return;
    if (v.rank == 1 && !(v.flags & STRUCTURED)) {
        constexpr uint32_t NO_PARTS = HASASCII | HASUNICODE | HASCOMPLEX | HASQUATERNION | HASOCTONION;
        uint32_t n = v.elements;
        // A mixed vector's bits may still name cells that printing has
        // narrowed since: one that could be converted is judged by its cells.
        bool by_cells = (v.flags & COMPLEXED) && n >= 2 && n <= 8;
        if ((told_flags(v) & NO_PARTS) && !by_cells) return;
        if (n < 2 || n > 8 || !v.data_pointer) {
            operations += n;
            return;
        }
        double parts[8] = {};
        for (uint32_t i = 0; i < n; ++i) {
            const Cell& c = v.data_pointer[i];
            if (c.cell_type == CELL_INTEGER) parts[i] = double(c.payload.integer);
            else if (c.cell_type == CELL_REAL) parts[i] = c.payload.real;
            else return;  // a cell that is no part: nothing to make
        }
        Cell* cell = new_cells(1);
        uint32_t type_flag;
        if (n >= 5) {
            double* octonion = try_new_octonion();
            if (!octonion) {
                block_free(cell);
                exceptionjump(E_OUT_OF_STORAGE);
            }
            std::memcpy(octonion, parts, sizeof parts);
            cell->cell_type = CELL_OCTONION;
            cell->payload.octonion = octonion;
            type_flag = HASOCTONION;
        } else {
            cell->cell_type = n == 2 ? CELL_COMPLEX : CELL_QUATERNION;
            std::memcpy(cell->payload.parts, parts, 4 * sizeof(double));
            type_flag = n == 2 ? HASCOMPLEX : HASQUATERNION;
        }
        release(v.shape_pointer);
        freedatastruct(v);
        v = summation;
        v.flags = ISSCALAR | type_flag;
        v.data_pointer = cell;
        operations += 1;
        return;
    }
    if (v.rank < 0 || !(v.flags & STRUCTURED)) {
        exception(E_ENCAPSULATE_WORK_MULTIDIMENSIONAL_SPACES, spp, instruction);
        return;
    }
    if (v.flags & COMPLEXED) {
        exception(E_ENCAPSULATE_WORK_COMLPLEXED_STRUCTURED, spp, instruction);
        return;
    }
    // Nested items only: each is converted; one that comes back a scalar
    // gives its cell, every other stays nested.  The cells go into a fresh
    // block, given back with the cells made so far if a conversion unwinds.
    const Value old = v;
    struct FreshCells {
        Value made{};
        bool placed = false;
        ~FreshCells() {
            if (!placed) freedatastruct(made);
        }
    } fresh;
    fresh.made.flags = STRUCTURED | HASOCTONION;
    fresh.made.data_pointer = new_cells(old.elements);
    Cell* cells = fresh.made.data_pointer;
    uint32_t flags = old.flags;
    for (uint32_t i = 0; i < old.elements; ++i) {
        const Cell& c = old.data_pointer[i];
        if (c.cell_type != CELL_NESTED || !c.payload.nested) {
            cells[i] = c;  // a simple cell here is copied as it is
            claim_pointer(cells[i]);
        } else {
            // The items may share blocks, and be very many: the walk looks
            // at the interrupt at each.
            poll_signals();
            Value* item = converted_copy(spp, *c.payload.nested, instruction, quads, encapsulate);
            if (scalar_item(item)) {
                flags |= unnest(cells[i], item);
            } else {
                cells[i].cell_type = CELL_NESTED;
                cells[i].payload.nested = item;
            }
        }
        fresh.made.elements = i + 1;
    }
    // The content bits and the depth follow the cells: a scalar whose item
    // came back a scalar is a simple scalar, of depth 0.
    CellContent content = content_of(cells, old.elements);
    flags = (flags & ~uint32_t(STRUCTURED | ISSTRUCTURE | COMPLEXED | TYPE_BITS)) | (content.flags & TYPE_BITS);
    if (content.flags & STRUCTURED) flags |= STRUCTURED | ISSTRUCTURE;
    flags |= complexed_by(flags, old.elements);
    freedatastruct(old);
    v.data_pointer = cells;
    v.flags = flags;
    v.depth = array_depth(v.rank, content);
    fresh.placed = true;
    operations += old.elements;
}

void decapsulate(Value** spp, const Value* instruction, SystemQuads* quads) {
    Value& v = **spp;
    if (!has_cells(v)) return;
    const Cell& head = v.data_pointer[0];
    if ((v.flags & ISSCALAR) && !(v.flags & STRUCTURED) && head.cell_type != CELL_NESTED) {
        parts_vector(v);
        return;
    }
    own_cells(v);
    if ((v.flags & STRUCTURED) && (v.flags & ISONEELEMENT) && v.rank > 0 && v.data_pointer[0].cell_type == CELL_NESTED &&
        v.data_pointer[0].payload.nested) {
        // The one item is converted and stays nested.
        Value* item = convert_nested_cell(spp, v.data_pointer[0], instruction, quads, decapsulate);
        v.depth = std::max(v.depth, item_depth(*item) + 1);
        operations += v.elements;
        return;
    }
    // Cell by cell: an item converted (a scalar item unnested), every simple
    // cell replaced by the nested vector of its parts.
    bool nested = false;
    uint32_t flags = v.flags & ~uint32_t(STRUCTURED | ISSTRUCTURE);
    CellsTold told{&v};
    for (uint32_t i = 0; i < v.elements; ++i) {
        Cell& c = v.data_pointer[i];
        // Every cell is converted on the stack: the walk looks at the
        // interrupt at each (items may share blocks, and be very many).
        poll_signals();
        if (c.cell_type == CELL_NESTED) {
            if (!c.payload.nested) continue;
            Value* item = convert_nested_cell(spp, c, instruction, quads, decapsulate);
            if (scalar_item(item)) {
                flags |= unnest(c, item);
                if (c.cell_type == CELL_NESTED) v.depth = std::max(v.depth, item_depth(*c.payload.nested) + 1);
            } else {
                v.depth = std::max(v.depth, item_depth(*item) + 1);
            }
            if (c.cell_type == CELL_NESTED) nested = true;
        } else if (c.cell_type >= CELL_ASCII && c.cell_type <= CELL_OCTONION) {
            Value* slot = above_top(spp, instruction);
            Value scalar = summation;
            scalar.flags = ISSCALAR | content_bit(c.cell_type);
            scalar.data_pointer = new_cells(1);
            *scalar.data_pointer = c;
            claim_pointer(c);
            Value* item = convert_into_item(slot, scalar, instruction, quads, decapsulate);
            if (c.cell_type == CELL_OCTONION) release(c.payload.octonion);
            c.cell_type = CELL_NESTED;
            c.payload.nested = item;
            v.depth = std::max(v.depth, item_depth(*item) + 1);
            nested = true;
        }
    }
    told.dismiss();
    // The content flags and the depth follow the cells: simple cells made
    // items keep no content bit of theirs, items unnested may leave the
    // value shallower.
    CellContent content = content_of(v.data_pointer, v.elements);
    flags = (flags & ~uint32_t(TYPE_BITS | COMPLEXED)) | (content.flags & TYPE_BITS) |
            complexed_by(content.flags, v.elements);
    if (nested) flags |= STRUCTURED | ISSTRUCTURE;
    v.flags = flags;
    v.depth = array_depth(v.rank, content);
    operations += v.elements;
}
