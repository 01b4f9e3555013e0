// The instance of the dyadic template behind the eight functions of graded
// logic: AND, OR, NAND, NOR (min-max) and STRONGAND, STRONGOR, STRONGNAND,
// STRONGNOR (bounded sum).  Each function is a constant descriptor: its
// opcode, its rule on two degrees, its crisp rule on two truth values (an
// integer pair, and a character pair where characters are taken) and the
// refusal table of its family of functions.  The eight differ in nothing
// else: one frame, one set of loops, one slice.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "opcodes.h"
#include "refusal_tables.h"
#include "truth.h"

// ---------------------------------------------------------------------------
// The refusals of each loop family, laid out as the tables of
// refusal_tables.h: rows the outer cell; entries SH, SM, HH, MM, MH, HM;
// inner answers none, nested, 8-bit, 16-bit, integer, real, complex,
// quaternion, octonion.  Outer and inner are the template's: SH (array
// side's first cell, scalar cell), SM (scalar cell, array cell), HH (R's
// first cell, L's first cell), MM (L's cell, R's cell), MH (R's first cell,
// L's cell), HM (L's first cell, R's cell).  A row whose outer answer
// refuses refuses before the first element.

// Min-max logic: characters pair with characters, a 16-bit character is an
// implementation restriction where it leads.  HM differs from MM: a
// homogeneous left side of characters beside a 16-bit one is 994 there.
inline constexpr RefusalTable min_max_refusals = {{
    // no type
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // nested
    {"1 ---------", ". 2........", "2 ---------", ". 2........", ". 2........", ". 2.22....."},
    // 8-bit character
    {". 22.222222", ". 2..222222", ". 22.422222", ". 22.222222", ". 22.222222", ". 22.422222"},
    // 16-bit character
    {"4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------", "4 ---------"},
    // integer
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // real
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // complex
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // quaternion
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // octonion
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
}};

// Bounded-sum logic: no character has a truth value; a 16-bit character is
// an implementation restriction only as SM's scalar cell.
inline constexpr RefusalTable bounded_sum_refusals = {{
    // no type
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // nested
    {"1 ---------", ". 2.22.....", "2 ---------", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // 8-bit character
    {"2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // 16-bit character
    {"2 ---------", "4 ---------", "2 ---------", "2 ---------", "2 ---------", "2 ---------"},
    // integer
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // real
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // complex
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // quaternion
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
    // octonion
    {". 2122.....", ". 2.22.....", ". 2222.....", ". 2.22.....", ". 2.22.....", ". 2.22....."},
}};

// ---------------------------------------------------------------------------
// The eight descriptors.  A rule takes the first degree p (the scalar side's
// in the scalar cases, L's with two arrays) and the second q; each operation
// is rounded on its own.  takes_characters: whether two 8-bit characters
// have the crisp rule (the refusal table lets them through).

struct And {
    static constexpr uint16_t opcode = AND;
    static constexpr const RefusalTable& refusals = min_max_refusals;
    static constexpr bool takes_characters = true;
    static bool crisp(bool a, bool b) { return a && b; }
    // p on a tie or a not-a-number.
    static double degrees(double p, double q) { return p > q ? q : p; }
};

struct Or {
    static constexpr uint16_t opcode = OR;
    static constexpr const RefusalTable& refusals = min_max_refusals;
    static constexpr bool takes_characters = true;
    static bool crisp(bool a, bool b) { return a || b; }
    // q on a tie or a not-a-number.
    static double degrees(double p, double q) { return p > q ? p : q; }
};

struct StrongAnd {
    static constexpr uint16_t opcode = STRONGAND;
    static constexpr const RefusalTable& refusals = bounded_sum_refusals;
    static constexpr bool takes_characters = false;
    static bool crisp(bool a, bool b) { return a && b; }
    // The sum is rounded before 1 is taken off: 0.1 and 0.9 give exactly 0.
    static double degrees(double p, double q) {
        double s = p + q;
        s = s - 1.0;
        return s < 0.0 ? 0.0 : s;
    }
};

struct StrongOr {
    static constexpr uint16_t opcode = STRONGOR;
    static constexpr const RefusalTable& refusals = bounded_sum_refusals;
    static constexpr bool takes_characters = false;
    static bool crisp(bool a, bool b) { return a || b; }
    // A not-a-number sum is not below 1: it gives 1.
    static double degrees(double p, double q) {
        double s = p + q;
        return s < 1.0 ? s : 1.0;
    }
};

// The negation of a function: 1 minus its degree, the opposite crisp value.
template <class D>
struct Negation {
    static constexpr const RefusalTable& refusals = D::refusals;
    static constexpr bool takes_characters = D::takes_characters;
    static bool crisp(bool a, bool b) { return !D::crisp(a, b); }
    static double degrees(double p, double q) { return 1.0 - D::degrees(p, q); }
};

struct Nand : Negation<And> {
    static constexpr uint16_t opcode = NAND;
};
struct Nor : Negation<Or> {
    static constexpr uint16_t opcode = NOR;
};
struct StrongNand : Negation<StrongAnd> {
    static constexpr uint16_t opcode = STRONGNAND;
};
struct StrongNor : Negation<StrongOr> {
    static constexpr uint16_t opcode = STRONGNOR;
};

// ---------------------------------------------------------------------------
// The instance.

// The kernel of every logic function on a pair of cells of types A and B:
// two characters or two integers give the crisp integer 0 or 1; any other
// pair the wider type, whose components both cells have combine their
// degrees by the rule and whose others are 0.
template <class D, int32_t A, int32_t B>
inline uint32_t logic_kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
    if constexpr ((A == CELL_ASCII && B == CELL_ASCII) || (A == CELL_INTEGER && B == CELL_INTEGER)) {
        bool v = A == CELL_ASCII ? D::crisp(character_is_true(a.payload.ascii), character_is_true(b.payload.ascii))
                                 : D::crisp(integer_is_true(a.payload.integer), integer_is_true(b.payload.integer));
        r.cell_type = CELL_INTEGER;
        r.payload.integer = v ? 1 : 0;
        return HASINTEGER;
    } else {
        constexpr int32_t T = wider_type(A, B);
        constexpr int WA = width_of(A), WB = width_of(B), K = WA < WB ? WA : WB;
        double p[WA], q[WB], parts[width_of(T)];
        // Every degree is taken before r, which may be a or b, is written.
        truth_of_cell<A>(a, p);
        truth_of_cell<B>(b, q);
        for (int j = 0; j < width_of(T); ++j) parts[j] = j < K ? D::degrees(p[j], q[j]) : 0.0;
        return store_parts<T>(r, parts, loop);
    }
}

// Consumes the two top values; leaves D's result in L's slot, one record
// lower.  An empty operand yields the other one (also for the items of a
// nested pair); a scalar wrapper that survives so gets a block of its own.
template <class D>
void logic(Value** spp, const Value* instruction, SystemQuads* quads);

template <class D>
struct LogicInstance : TabledRefusals<D> {
    static constexpr uint32_t refusal_mask = ISADDRESS;
    static constexpr int non_array_message = E_NOT_CONFORMABLE;
    static constexpr KernelOrder kernel_order = ORDER_SCALAR_FIRST;
    static constexpr PushOrder push_order = PUSH_SCALAR_FIRST;
    static constexpr bool accepts(int32_t t) { return (D::takes_characters && t == CELL_ASCII) || is_numeric_type(t); }
    static constexpr bool computes(int32_t a, int32_t b) {
        return (D::takes_characters && a == CELL_ASCII && b == CELL_ASCII) ||
               (is_numeric_type(a) && is_numeric_type(b));
    }
    static constexpr bool may_fail(int32_t a, int32_t b) { return a == CELL_OCTONION || b == CELL_OCTONION; }
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
        return logic_kernel<D, A, B>(a, b, r, loop);
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) { logic<D>(spp, instruction, quads); }
};
static_assert(table_agrees<LogicInstance<And>>(min_max_refusals));
static_assert(table_agrees<LogicInstance<StrongAnd>>(bounded_sum_refusals));

template <class D>
void logic(Value** spp, const Value* instruction, SystemQuads* quads) {
    Value* R = *spp;
    Value* L = R - 1;
    if (!(R->flags & ISEMPTY) && !(L->flags & ISEMPTY)) {
        dyadic<LogicInstance<D>>(spp, instruction, quads);
        return;
    }
    Value kept = (R->flags & ISEMPTY) ? *L : *R;
    const Value gone = (R->flags & ISEMPTY) ? *R : *L;
    if (kept.data_pointer && refcount(kept.data_pointer) < 0) {
        // A wrapper around a cell of slot 0's buffer: the cell moves to a
        // block of its own (made before anything changes).
        Cell* cells = new_cells(1);
        cells[0] = kept.data_pointer[0];
        retain_cell(cells[0]);
        kept.data_pointer = cells;
    }
    freestruct(gone);
    *L = kept;
    *spp = L;
}

// The loops of each function over [first, last] of a work description.
uint32_t and_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t or_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t nand_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t nor_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t strongand_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t strongor_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t strongnand_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
uint32_t strongnor_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop);
