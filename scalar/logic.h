// The instance of the dyadic template behind the eight functions of graded
// logic: AND, OR, NAND, NOR (min-max) and STRONGAND, STRONGOR, STRONGNAND,
// STRONGNOR (bounded sum).  Each function is a constant descriptor: its
// opcode, its rule on two degrees, its crisp rule on two truth values (an
// integer pair, and a character pair where characters are taken) and the
// action tables of its family of functions.  The eight differ in nothing
// else: one frame, one set of loops, one slice.
#pragma once

#include <cstdint>

#include "dyadic.h"
#include "opcodes.h"
#include "truth.h"

// ---------------------------------------------------------------------------
// The action tables.  What a pair of cells does in each loop family, one
// letter per pair:
//   k  the function's kernel           n  the recursion for a nested pair
//   i  162, incompatible types         x  991, an impossible case
//   r  994, an implementation restriction
// Per family (in DyadicFamily order) one row per outer cell type 0 to 8, one
// letter per inner cell type 0 to 8; a type beyond 8 counts as 0.  Outer and
// inner are the template's: SH (array side's first cell, scalar cell), SM
// (scalar cell, array cell), HH (R's first cell, L's first cell), MM (L's
// cell, R's cell), MH (R's first cell, L's cell), HM (L's first cell, R's
// cell).  A row read once whose letters are one refusal refuses before the
// first element.
struct ActionTables {
    const char* rows[6][9];
};

// Min-max logic: characters pair with characters, a 16-bit character is an
// implementation restriction where it leads.  HM differs from MM: a
// homogeneous left side of characters beside a 16-bit one is 994 there.
inline constexpr ActionTables min_max_actions{{
    // SH: array side's first cell \ scalar cell
    {"iiiiiiiii", "xxxxxxxxx", "iikiiiiii", "rrrrrrrrr", "ixiikkkkk", "ixiikkkkk", "ixiikkkkk", "ixiikkkkk",
     "ixiikkkkk"},
    // SM: scalar cell \ array cell
    {"iiiiiiiii", "innnnnnnn", "inkiiiiii", "rrrrrrrrr", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
    // HH: R's first cell \ L's first cell
    {"iiiiiiiii", "iiiiiiiii", "iikriiiii", "rrrrrrrrr", "iiiikkkkk", "iiiikkkkk", "iiiikkkkk", "iiiikkkkk",
     "iiiikkkkk"},
    // MM: L's cell \ R's cell
    {"iiiiiiiii", "innnnnnnn", "iikiiiiii", "rrrrrrrrr", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
    // MH: R's first cell \ L's cell
    {"iiiiiiiii", "innnnnnnn", "iikiiiiii", "rrrrrrrrr", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
    // HM: L's first cell \ R's cell
    {"iiiiiiiii", "iniinnnnn", "iikriiiii", "rrrrrrrrr", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
}};

// Bounded-sum logic: no character has a truth value; a 16-bit character is
// an implementation restriction only as SM's scalar cell.
inline constexpr ActionTables bounded_sum_actions{{
    // SH: array side's first cell \ scalar cell
    {"iiiiiiiii", "xxxxxxxxx", "iiiiiiiii", "iiiiiiiii", "ixiikkkkk", "ixiikkkkk", "ixiikkkkk", "ixiikkkkk",
     "ixiikkkkk"},
    // SM: scalar cell \ array cell
    {"iiiiiiiii", "iniinnnnn", "iiiiiiiii", "rrrrrrrrr", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
    // HH: R's first cell \ L's first cell
    {"iiiiiiiii", "iiiiiiiii", "iiiiiiiii", "iiiiiiiii", "iiiikkkkk", "iiiikkkkk", "iiiikkkkk", "iiiikkkkk",
     "iiiikkkkk"},
    // MM: L's cell \ R's cell
    {"iiiiiiiii", "iniinnnnn", "iiiiiiiii", "iiiiiiiii", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
    // MH: R's first cell \ L's cell
    {"iiiiiiiii", "iniinnnnn", "iiiiiiiii", "iiiiiiiii", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
    // HM: L's first cell \ R's cell
    {"iiiiiiiii", "iniinnnnn", "iiiiiiiii", "iiiiiiiii", "iniikkkkk", "iniikkkkk", "iniikkkkk", "iniikkkkk",
     "iniikkkkk"},
}};

// The message of a table letter; 0 for a kernel or a recursion.
constexpr int action_message(char a) {
    return a == 'i' ? E_INCOMPATIBLE_TYPES : a == 'x' ? E_IMPOSSIBLE_CASE : a == 'r' ? E_IMPLEMENTATION_RESTRICTION : 0;
}

constexpr int32_t table_index(int32_t t) { return t >= 0 && t <= CELL_OCTONION ? t : CELL_NONE; }

// A table is well formed: nine letters a row, each one of the five; a kernel
// only between two numeric cells or two characters, a recursion only beside
// a nested cell.
constexpr bool well_formed(const ActionTables& t) {
    for (int f = 0; f < 6; ++f)
        for (int32_t o = 0; o <= CELL_OCTONION; ++o) {
            const char* row = t.rows[f][o];
            for (int32_t n = 0; n <= CELL_OCTONION; ++n) {
                char a = row[n];
                if (a == 'k' && !((is_numeric_type(o) && is_numeric_type(n)) || (o == CELL_ASCII && n == CELL_ASCII)))
                    return false;
                if (a == 'n' && o != CELL_NESTED && n != CELL_NESTED) return false;
                if (a != 'k' && a != 'n' && a != 'i' && a != 'x' && a != 'r') return false;
            }
            if (row[9] != '\0') return false;
        }
    return true;
}
static_assert(well_formed(min_max_actions) && well_formed(bounded_sum_actions));

// The refusal of a pair by a table; with only the outer cell known, the
// refusal of a row that refuses every inner cell alike.
constexpr int table_refusal(const ActionTables& t, DyadicFamily f, int32_t outer, int32_t inner) {
    const char* row = t.rows[f][table_index(outer)];
    if (inner != OUTER_ONLY) return action_message(row[table_index(inner)]);
    for (int32_t n = 1; n <= CELL_OCTONION; ++n)
        if (row[n] != row[0]) return 0;
    return action_message(row[0]);
}

// ---------------------------------------------------------------------------
// The eight descriptors.  A rule takes the first degree p (the scalar side's
// in the scalar cases, L's with two arrays) and the second q; each operation
// is rounded on its own.

struct And {
    static constexpr uint16_t opcode = AND;
    static constexpr const ActionTables& actions = min_max_actions;
    static bool crisp(bool a, bool b) { return a && b; }
    // p on a tie or a not-a-number.
    static double degrees(double p, double q) { return p > q ? q : p; }
};

struct Or {
    static constexpr uint16_t opcode = OR;
    static constexpr const ActionTables& actions = min_max_actions;
    static bool crisp(bool a, bool b) { return a || b; }
    // q on a tie or a not-a-number.
    static double degrees(double p, double q) { return p > q ? p : q; }
};

struct StrongAnd {
    static constexpr uint16_t opcode = STRONGAND;
    static constexpr const ActionTables& actions = bounded_sum_actions;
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
    static constexpr const ActionTables& actions = bounded_sum_actions;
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
    static constexpr const ActionTables& actions = D::actions;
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
struct LogicInstance {
    static constexpr uint32_t refusal_mask = ISADDRESS;
    static constexpr int non_array_message = E_NOT_CONFORMABLE;
    static constexpr KernelOrder kernel_order = ORDER_SCALAR_FIRST;
    static constexpr PushOrder push_order = PUSH_SCALAR_FIRST;
    static constexpr bool accepts(int32_t t) { return t == CELL_ASCII || is_numeric_type(t); }
    static constexpr bool computes(int32_t a, int32_t b) {
        return (a == CELL_ASCII && b == CELL_ASCII) || (is_numeric_type(a) && is_numeric_type(b));
    }
    static constexpr bool may_fail(int32_t a, int32_t b) { return a == CELL_OCTONION || b == CELL_OCTONION; }
    static constexpr int refusal(DyadicFamily f, int32_t outer, int32_t inner) {
        return table_refusal(D::actions, f, outer, inner);
    }
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
        return logic_kernel<D, A, B>(a, b, r, loop);
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) { logic<D>(spp, instruction, quads); }
};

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
