// The two-operand structural instructions the machine carries out itself:
// CATENATE, DEAL, COMPRESS, COMPRESSLASTAXIS, REPLICATE and MATCH.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "functionruns.h"
#include "recursives.h"
#include "structure.h"

namespace {

bool known_type(int32_t t) { return t >= CELL_NESTED && t <= CELL_OCTONION; }

bool single_element(const Value& v) { return (v.flags & (ISSCALAR | ISONEELEMENT)) && v.data_pointer && v.rank >= 0; }

// Reports 991 for a homogeneous side whose cells are of no simple type and
// 994 for a cell of no known type in a mixed or nested side whose cells
// move (those of the block the result keeps stay where they are); the
// caller checks before it changes anything.
void check_side(Run& r, const Value& side, bool moves) {
    const Cell* cells = side.data_pointer;
    if (!(side.flags & (COMPLEXED | STRUCTURED))) {
        int32_t t = cells[0].cell_type;
        if (t < CELL_ASCII || t > CELL_OCTONION) fail(r, E_IMPOSSIBLE_CASE);
        return;
    }
    if (!moves) return;
    for (uint32_t i = 0; i < side.elements; ++i)
        if (!known_type(cells[i].cell_type)) fail(r, E_IMPLEMENTATION_RESTRICTION);
}

// Puts the cells of side behind dest and gives up side's data block: a
// block held once gives its cells up with their claims and goes, a shared
// one keeps them and loses a holder.  Should the copy of a shared block be
// interrupted, dest claims nothing and side is as it was.
void take_cells(Cell* dest, Value& side) {
    Cell* cells = side.data_pointer;
    if (sole_holder(cells)) {
        std::memcpy(static_cast<void*>(dest), cells, uint64_t(side.elements) * sizeof(Cell));
        block_free(cells);
    } else {
        copy_claimed(dest, cells, side.elements);
        release_data(cells, side.flags, side.elements);
    }
    side.data_pointer = nullptr;
}

// The room a block that grows for n cells beside the kept ones gets on
// that side: half as many as it keeps, or the n when more, within what a
// value can hold.  Growing so, a chain of joins moves each cell a few
// times in all.
uint64_t room_for(uint64_t kept, uint64_t n) { return std::min(std::max(kept / 2, n), MAX_ELEMENTS - kept); }

// A block held once, holding n cells, with room for more cells before or
// after them: cells itself when it has the room, else a block with room of
// its own (room_for) on the side wanted, as much as cells had on the other,
// the cells moved over.  Out of storage leaves cells as they were.
Cell* with_room(Cell* cells, uint64_t n, uint64_t before, uint64_t after) {
    const uint64_t cell = sizeof(Cell);
    uint64_t had_before = block_room_before(cells) / cell, room = block_room_after(cells) / cell;
    uint64_t had_after = room > n ? room - n : 0;
    if (before <= had_before && after <= had_after) return cells;
    before = before > had_before ? room_for(n, before) : had_before;
    after = after > had_after ? room_for(n, after) : had_after;
    Cell* grown = static_cast<Cell*>(block_alloc_with_room(before * cell, (n + after) * cell));
    std::memcpy(static_cast<void*>(grown), cells, n * cell);
    block_free(cells);
    return grown;
}

}  // namespace

// Consumes the two top values; leaves the vector of the left's cells
// followed by the right's (an operand without cells yields the other).
// Reports 994 for an operand of rank 2 or more.
HANDLER(catenate) {
    (void)instruction;
    Value& left = r.sp[-1];
    Value& right = r.sp[0];
    if (left.rank < 0 || right.rank < 0) fail(r, E_IMPLEMENTATION_RESTRICTION);
    if (!left.data_pointer || !right.data_pointer) {
        if (!right.data_pointer) {
            freestruct(right);
            --r.sp;
        } else {
            freestruct(left);
            left = right;
            --r.sp;
        }
        return STEP_NEXT;
    }
    if (left.rank > 1 || right.rank > 1) fail(r, E_IMPLEMENTATION_RESTRICTION);
    // The content the cells tell, read before the blocks change.
    const uint32_t lf = told_flags(left), rf = told_flags(right);
    uint64_t nl = left.elements, nr = right.elements, total = nl + nr;
    // The cells are joined in the block of the side that holds it alone,
    // the longer when both do (behind the left's cells, or ahead of the
    // right's), which grows when it has no room; else in a fresh block.
    enum { FRESH, INTO_LEFT, INTO_RIGHT } into = FRESH;
    if (sole_holder(right.data_pointer) && (nr > nl || !sole_holder(left.data_pointer))) into = INTO_RIGHT;
    else if (sole_holder(left.data_pointer)) into = INTO_LEFT;
    if (nl) check_side(r, left, into != INTO_LEFT);
    if (nr) check_side(r, right, into != INTO_RIGHT);
    if (total > MAX_ELEMENTS) fail(r, E_ARRAY_TOO_BIG);

    // The shape block: one nobody else holds.
    Cell* shape;
    BlockGuard fresh_shape;
    if (left.rank == 1 && sole_holder(left.shape_pointer)) {
        shape = left.shape_pointer;
    } else if (right.rank == 1 && sole_holder(right.shape_pointer)) {
        shape = right.shape_pointer;
    } else {
        shape = new_shape(1);
        fresh_shape.block = shape;
        shape->cell_type = CELL_INTEGER;
    }

    // The other side's cells move over (copied with claims of their own
    // where its block is shared; should that copy be interrupted, both
    // operands hold their own cells as before).
    Cell* cells;
    if (into == INTO_RIGHT) {
        right.data_pointer = with_room(right.data_pointer, nr, nl, 0);
        cells = static_cast<Cell*>(block_move_back(right.data_pointer, nl * sizeof(Cell)));
        struct Ahead {
            Cell*& kept;
            Cell* cells;
            size_t bytes;
            ~Ahead() {
                if (cells) kept = static_cast<Cell*>(block_move_ahead(cells, bytes));
            }
        } ahead{right.data_pointer, cells, nl * sizeof(Cell)};
        take_cells(cells, left);
        ahead.cells = nullptr;
        right.data_pointer = nullptr;
    } else if (into == INTO_LEFT) {
        cells = left.data_pointer = with_room(left.data_pointer, nl, 0, nr);
        take_cells(cells + nl, right);
    } else {
        cells = new_cells(total);
        struct Copying {
            Cell* cells;
            uint64_t claimed = 0;
            ~Copying() {
                if (cells) release_data(cells, STRUCTURED | HASOCTONION, uint32_t(claimed));
            }
        } copying{cells};
        copy_claimed(cells, left.data_pointer, nl);
        copying.claimed = nl;
        copy_claimed(cells + nl, right.data_pointer, nr);
        copying.cells = nullptr;
        release_data(left.data_pointer, left.flags, left.elements);
    }
    fresh_shape.block = nullptr;
    shape->payload.integer = int64_t(total);
    if (shape != left.shape_pointer) release(left.shape_pointer);
    if (shape == right.shape_pointer) right.shape_pointer = nullptr;

    uint32_t flags = (lf & ~(SHAPE_BITS | ISSTRUCTURE)) | (rf & (STRUCTURED | TYPE_BITS));
    flags |= shape_class(1, total);
    if ((lf | rf) & COMPLEXED) flags |= COMPLEXED;
    else if (!((lf | rf) & STRUCTURED)) flags |= complexed_rule(flags, total);
    left.rank = 1;
    left.flags = flags;
    left.depth = std::max({left.depth, right.depth, 1u});
    place_cells(left, shape, cells, total);
    freestruct(right);
    --r.sp;
    operations += double(total);
    return STEP_NEXT;
}

// ---------------------------------------------------------------------------
// DEAL.

namespace {

// The integer that the real x of a DEAL operand stands for within the
// tolerance t; false when x is negative or not near an integer.
bool tolerant_count(double x, double t, int64_t* n) {
    if (!(x >= 0)) return false;  // negative, or not a number
    double f = std::floor(x), c = std::ceil(x);
    double picked;
    if (std::fabs(x) <= TWO_TO_62 && f == std::ceil(x - t)) picked = f;
    else if (c == std::floor(x + t)) picked = c;
    else return false;
    if (!(picked < 9223372036854775808.0)) return false;  // beyond any count
    *n = int64_t(picked);
    return true;
}

// The places of a shuffle of 0 .. n - 1: what each place holds, its own
// index until a draw moves another value there.  A dense array when the
// range is small beside the count; otherwise a table of the moved places
// only (open addressing), so the work and the storage follow the count.
struct Places {
    struct Slot {
        int64_t place;  // -1: free
        int64_t value;
    };
    int64_t* dense = nullptr;
    Slot* slots = nullptr;
    uint64_t mask = 0;

    Places(int64_t n, int64_t k) {
        if (n <= 2 * k) {
            dense = static_cast<int64_t*>(block_alloc(size_t(n) * sizeof(int64_t)));
            for (int64_t i = 0; i < n; ++i) dense[i] = i;
            return;
        }
        uint64_t capacity = 16;
        while (capacity < 2 * uint64_t(k)) capacity <<= 1;
        slots = static_cast<Slot*>(block_alloc(capacity * sizeof(Slot)));
        for (uint64_t i = 0; i < capacity; ++i) slots[i].place = -1;
        mask = capacity - 1;
    }
    ~Places() {
        block_free(dense);
        block_free(slots);
    }
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    Slot& find(int64_t place) {
        uint64_t h = uint64_t(place) * 0x9E3779B97F4A7C15ull;
        uint64_t i = (h ^ (h >> 29)) & mask;
        while (slots[i].place != -1 && slots[i].place != place) i = (i + 1) & mask;
        return slots[i];
    }
    int64_t at(int64_t place) {
        if (dense) return dense[place];
        Slot& s = find(place);
        return s.place == -1 ? place : s.value;
    }
    void put(int64_t place, int64_t value) {
        if (dense) {
            dense[place] = value;
            return;
        }
        Slot& s = find(place);
        s.place = place;
        s.value = value;
    }
};

}  // namespace

void deal_cells(Cell* out, int64_t n, int64_t k, int64_t origin) {
    if (k <= 0) return;
    Places places(n, k);
    double scale = double(origin) + 2147483647.0;
    for (int64_t i = 0; i < k; ++i) {
        // Position j is drawn from i .. n - 1; its value takes place i and
        // the value at place i moves to j.
        int64_t remaining = n - i;
        double drawn = std::trunc(double(remaining) * double(random()) / scale);
        int64_t j = i + std::min(std::max(int64_t(drawn), int64_t(0)), remaining - 1);
        int64_t value = places.at(j);
        if (j != i) places.put(j, places.at(i));
        out[i].cell_type = CELL_INTEGER;
        out[i].payload.integer = value + origin;
    }
}

// Consumes the range (below) and the count (top); leaves count distinct
// integers drawn from the range, ISPROBABLE.  Reports 42 for operands that
// are not single non-negative integers, 144 for a range of another type
// and 43 for a count above the range.
HANDLER(deal) {
    (void)instruction;
    std::swap(r.sp[0], r.sp[-1]);
    Value& count = r.sp[-1];
    Value& range = r.sp[0];
    if (!single_element(count) || !single_element(range)) fail(r, E_ARGUMENTS_DEAL_POSITIVE_INTEGERS);
    const Cell& rc = range.data_pointer[0];
    const Cell& kc = count.data_pointer[0];
    int64_t n, k;
    if ((told_flags(range) & HASINTEGER) && (told_flags(count) & HASINTEGER) && rc.cell_type == CELL_INTEGER &&
        kc.cell_type == CELL_INTEGER && rc.payload.integer >= 0 && kc.payload.integer >= 0) {
        n = rc.payload.integer;
        k = kc.payload.integer;
    } else if (rc.cell_type == CELL_REAL) {
        double t = r.quads->comparison_tolerance.data_pointer->payload.real;
        if (!tolerant_count(rc.payload.real, t, &n)) fail(r, E_ARGUMENTS_DEAL_POSITIVE_INTEGERS);
        if (kc.cell_type == CELL_REAL) {
            if (!tolerant_count(kc.payload.real, t, &k)) fail(r, E_ARGUMENTS_DEAL_POSITIVE_INTEGERS);
        } else if (kc.cell_type == CELL_INTEGER && kc.payload.integer >= 0) {
            k = kc.payload.integer;
        } else {
            fail(r, E_ARGUMENTS_DEAL_POSITIVE_INTEGERS);
        }
    } else {
        // Characters, nested items, negative or mixed integers and the
        // hypercomplex numbers give no range.
        fail(r, E_DEAL_AVAILABLE_GIVEN_DATA);
    }
    if (k > n) fail(r, E_RIGHT_LEFT_DEAL);
    if (uint64_t(k) > MAX_ELEMENTS) fail(r, E_ARRAY_TOO_BIG);

    Cell* cells = k > 0 ? new_cells(uint64_t(k)) : nullptr;
    BlockGuard made{cells};
    if (k > 0) deal_cells(cells, n, k, r.quads->index_origin.data_pointer->payload.integer);
    // The shape block: one of the operands' when nobody else holds it.
    Value old_count = count, old_range = range;
    Cell* shape = nullptr;
    if (count.rank >= 1) {
        if (sole_holder(count.shape_pointer)) {
            shape = count.shape_pointer;
            old_count.shape_pointer = nullptr;
        }
    } else if (range.rank >= 1 && sole_holder(range.shape_pointer)) {
        shape = range.shape_pointer;
        old_range.shape_pointer = nullptr;
    }
    if (!shape) {
        shape = new_shape(1);
        shape->cell_type = CELL_INTEGER;
    }
    made.block = nullptr;
    shape->payload.integer = k;
    count.rank = 1;
    count.depth = 1;
    place_cells(count, shape, cells, uint64_t(k));
    count.flags = (k == 0 ? (ISVECTOR | ISEMPTY) : (shape_class(1, uint64_t(k)) | HASINTEGER)) | ISPROBABLE;
    freestruct(old_count);
    freestruct(old_range);
    --r.sp;
    operations += double(k);
    return STEP_NEXT;
}

// ---------------------------------------------------------------------------
// COMPRESS and COMPRESSLASTAXIS.

namespace {

// Consumes the data (below) and the mask (top); leaves the data's cells that
// the mask keeps along axis 0 (last_axis clear) or the last axis (set).
Step compress_along(Run& r, bool last_axis) {
    Value& data = r.sp[-1];
    Value& mask = r.sp[0];
    operations += double(data.elements);
    if ((mask.flags & TYPE_BITS) != HASINTEGER || (mask.flags & STRUCTURED) || !mask.data_pointer)
        fail(r, E_INVALID_LEFT_ARGUMENT_COMPRESS);
    const Cell* m = mask.data_pointer;
    if (mask.flags & (ISSCALAR | ISONEELEMENT)) {
        int64_t v = m[0].payload.integer;
        if (v == 0) {
            freestruct(mask);
            --r.sp;
            Value old = *r.sp;
            make_empty_vector(r.sp, 0);
            freestruct(old);
            return STEP_NEXT;
        }
        if (v == 1) {
            freestruct(mask);
            --r.sp;
            return STEP_NEXT;
        }
        // Only 0 and 1 select a whole value.
        fail(r, E_INVALID_LEFT_ARGUMENT_COMPRESS);
    }
    if (!(mask.flags & ISVECTOR) || mask.rank != 1) fail(r, E_INVALID_LEFT_ARGUMENT_COMPRESS);
    int64_t length = extent(mask, 0);
    if (data.rank <= 0) fail(r, E_NO_MATCH_LEFT_COUNT);
    int axis = last_axis ? data.rank - 1 : 0;
    if (extent(data, axis) != length) fail(r, E_NO_MATCH_LEFT_COUNT);
    int64_t kept_positions = 0;
    for (int64_t j = 0; j < length; ++j)
        if (m[j].payload.integer != 0) ++kept_positions;

    uint64_t n = data.elements;
    // A cell of position p along the axis: p = i mod length (axis 0), or
    // p = i / P with P the product of the other extents (last axis).
    uint64_t slice = 1;
    if (last_axis)
        for (int j = 0; j < axis; ++j) slice *= uint64_t(extent(data, j));
    Cell* shape = new_shape(data.rank);
    BlockGuard made_shape{shape};
    std::memcpy(static_cast<void*>(shape), data.shape_pointer, size_t(data.rank) * sizeof(Cell));
    shape[axis].payload.integer = kept_positions;
    Cell* cells = n ? new_cells(n) : nullptr;
    made_shape.block = nullptr;
    const Value old = data;
    const Cell* from = data.data_pointer;
    bool plain = !(data.flags & (COMPLEXED | STRUCTURED | HASOCTONION));
    uint64_t kept = 0;
    for (uint64_t i = 0; i < n && from; ++i) {
        uint64_t p = last_axis ? (slice ? i / slice : 0) : i % uint64_t(length);
        bool keep = p < uint64_t(length) && m[p].payload.integer != 0;
        if (!keep) continue;
        cells[kept] = from[i];
        if (!plain) retain_cell(cells[kept]);
        ++kept;
    }
    // Rebuilt from the kept cells, the flags and the depth follow them: the
    // items that made the data deep may all be dropped (an empty array is
    // simple).
    const CellContent content = plain ? CellContent{0, 0} : content_of(cells, kept);
    uint32_t flags;
    if (plain) {
        flags = data.flags & ~SHAPE_BITS;
    } else {
        flags = (data.flags & ~(COMPLEXED | STRUCTURED | TYPE_BITS)) | content.flags |
                complexed_rule(content.flags, kept);
        data.depth = array_depth(data.rank, content);
    }
    if (kept == 0 && cells) {
        block_free(cells);
        cells = nullptr;
    }
    data.flags = flags | shape_class(data.rank, kept);
    place_cells(data, shape, cells, kept);
    freestruct(old);
    freestruct(mask);
    --r.sp;
    return STEP_NEXT;
}

}  // namespace

// Consumes the data (below) and the mask (top); leaves the major cells the
// mask keeps.  Reports 4 for a mask that is not an integer vector or scalar,
// 31 for one whose length is not the data's first extent.
HANDLER(compress) {
    (void)instruction;
    return compress_along(r, false);
}

// Consumes the data (below) and the mask (top); leaves the slices along the
// last axis that the mask keeps.  Reports 4 and 31 as COMPRESS.
HANDLER(compresslastaxis) {
    (void)instruction;
    return compress_along(r, true);
}

// Consumes the count (below) and the data (top); leaves the data (count 1)
// or the empty vector (count 0).  Reports 121 for a negative count and 994
// for the counts it does not take.
HANDLER(replicate) {
    (void)instruction;
    Value& count = r.sp[-1];
    Value& data = r.sp[0];
    bool readable = (count.flags & (ISSCALAR | ISONEELEMENT | HASINTEGER)) && count.data_pointer && count.rank >= 0 &&
                    count.elements > 0;
    int64_t v = readable ? count.data_pointer[0].payload.integer : -1;
    if (readable && v == 0) {
        freestruct(data);
        --r.sp;
        Cell* shape = count.rank >= 1 && sole_holder(count.shape_pointer) ? count.shape_pointer : nullptr;
        if (!shape) {
            shape = new_shape(1);
            shape->cell_type = CELL_INTEGER;
            release(count.shape_pointer);
        }
        shape->payload.integer = 0;
        freedatastruct(count);
        count.rank = 1;
        count.depth = 1;
        count.shape_pointer = shape;
        count.flags = ISVECTOR | ISEMPTY;
        count.elements = 0;
        count.first_index = count.last_index = 0;
        count.data_pointer = nullptr;
    } else if (readable && v == 1) {
        freestruct(count);
        count = data;
        --r.sp;
    } else {
        operations += double(r.sp->elements);
        fail(r, readable && v < 0 ? E_LEFT_ARGUMENT_REPLICATE_CONTAIN : E_IMPLEMENTATION_RESTRICTION);
    }
    operations += double(r.sp->elements);
    return STEP_NEXT;
}

// ---------------------------------------------------------------------------
// MATCH.

namespace {

bool same_extents(const Value& left, const Value& right, int32_t rank) {
    for (int32_t j = 0; j < rank; ++j)
        if (extent(left, j) != extent(right, j)) return false;
    return true;
}

}  // namespace

// Consumes the two top values; leaves their degree of agreement as a real
// scalar, or with the operand EXACT the integer 1 when they are equal in
// every respect and 0 otherwise.
HANDLER(matchvalues) {
    Value& left = r.sp[-1];
    Value& right = r.sp[0];
    // The walks may be interrupted: the result's cell is made after them.
    Cell result{};
    uint32_t flags;
    if (operand_of(*instruction) == EXACT) {
        operations += double(std::max(left.elements, right.elements));
        bool equal = left.elements == right.elements && left.depth == right.depth && left.rank == right.rank &&
                     same_extents(left, right, std::max(left.rank, 0)) && exactmatch(&left, &right);
        result.cell_type = CELL_INTEGER;
        result.payload.integer = equal ? 1 : 0;
        flags = ISSCALAR | HASINTEGER;
    } else {
        MatchTally tally;
        match(&tally, &left, &right);
        operations += double(tally.possible) * 0.5;
        int32_t ranks = std::max({left.rank, right.rank, 0});
        tally.possible += ranks + 2;
        if (left.depth == right.depth) tally.matched += 1;
        if (left.rank == right.rank) tally.matched += 1;
        int32_t common = std::max(std::min(left.rank, right.rank), 0);
        for (int32_t j = 0; j < common; ++j)
            if (extent(left, j) == extent(right, j)) tally.matched += 1;
        result.cell_type = CELL_REAL;
        result.payload.real = double(tally.matched) / double(tally.possible);
        flags = ISSCALAR | HASREAL;
    }
    Cell* cell = new_cells(1);
    *cell = result;
    freestruct(left);
    freestruct(right);
    left = summation;
    left.flags = flags;
    left.data_pointer = cell;
    --r.sp;
    return STEP_NEXT;
}

// ---------------------------------------------------------------------------
// MASK and EACH: the machine's checks, then the runs of the FUNCTION.

namespace {

// Whether v is an array whose cells are there to be read.
bool has_its_cells(const Value& v) { return v.rank >= 0 && (v.elements == 0 || v.data_pointer); }

bool is_function(const Value& v) { return v.rank == KIND_FUNCTION && v.code_pointer; }

}  // namespace

// Consumes the data, the mask and the FUNCTION on top; leaves the value of
// the FUNCTION's results on the data's neighbourhoods.
HANDLER(mask_) {
    const Value& data = r.sp[-2];
    const Value& m = r.sp[-1];
    if (!is_function(*r.sp)) fail(r, E_FUNCTIONS_MASKED_NOW_IMPLEMENTATION);
    if (valence_of(*r.sp) != 1) fail(r, E_MONADIC_FUNCTIONS_MASKED);
    if (m.rank != data.rank) fail(r, E_RANKS_MASK_DATA_SAME);
    // A scalar mask is one cell.
    if (!has_its_cells(m) || !has_its_cells(data) || (m.rank == 0 && m.elements != 1))
        fail(r, E_IMPLEMENTATION_RESTRICTION);
    HeldRecord f(*r.sp);  // its code block lives until the last run
    --r.sp;
    for (int32_t j = 0; j < m.rank; ++j)
        if (!(extent(m, j) & 1)) fail(r, E_LENGTH_EACH_MASK_DIMENSION);
    // One wrap or reflection must land inside the data.
    for (int32_t j = 0; j < m.rank; ++j)
        if (extent(m, j) > extent(data, j) + 1) fail(r, E_LENGTH_MASK_EACH_DIMENSION);
    if (!operation_runs_fit(r)) fail(r, E_STACK_FULL);
    r.sp = mask(r, f.v, instruction);
    if (r.sp > r.base) {
        // The record below the result: the data, when every run left one.
        freestruct(r.sp[-1]);
        r.sp[-1] = r.sp[0];
        --r.sp;
    }
    return STEP_NEXT;
}

// Consumes the argument and the FUNCTION on top; leaves the value of the
// FUNCTION's results on the argument's cells.
HANDLER(each) {
    if (!is_function(*r.sp)) fail(r, E_FUNCTIONS_EACHED_NOW_IMPLEMENTATION);
    uint16_t valence = uint16_t(valence_of(*r.sp));
    if (valence != 1 && valence != 2) fail(r, E_MONADIC_DYADIC_FUNCTIONS_EACHED);
    // No pairing of items is defined for a dyadic FUNCTION.
    if (valence == 2) fail(r, E_IMPLEMENTATION_RESTRICTION);
    if (!has_its_cells(r.sp[-1])) fail(r, E_IMPLEMENTATION_RESTRICTION);
    HeldRecord f(*r.sp);  // its code block lives until the last run
    --r.sp;
    if (!operation_runs_fit(r)) fail(r, E_STACK_FULL);
    r.sp = monadiceach(r, f.v, instruction);
    return STEP_NEXT;
}
