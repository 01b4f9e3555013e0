// Refusal tables: the answer of every loop family of the dyadic template to
// every pair of cell types, kept as data, for the instances whose refusals
// differ from family to family.
//
// A table has one row per outer cell type (the cell the family's first
// switch meets: the scalar side's in SM, the array side's first in SH, L's
// in MM and HM, R's in HH and MH) and one entry per family in the order of
// DyadicFamily (SH, SM, HH, MM, MH, HM).  An entry is a text of eleven
// characters: the answer to the outer cell alone, a blank, then the answers
// to the inner cell of each type, in the order
//
//     no type, nested, 8-bit character, 16-bit character,
//     integer, real, complex, quaternion, octonion.
//
// An answer is '.' (a rule, or the recursion for a nested pair), '2' for
// "162 - Incompatible data types", '4' for "994 - implementation
// restriction", '1' for "991 - an impossible case"; '-' marks an inner
// answer never read, since the outer cell refuses the pair already.
#pragma once

#include <array>
#include <cstdint>

#include "dyadic.h"

using RefusalTable = std::array<std::array<const char*, 6>, 9>;

// The row of a cell type: types 1 to 8 their own, every other code row 0.
constexpr int refusal_row(int32_t t) { return t >= CELL_NESTED && t <= CELL_OCTONION ? t : 0; }

constexpr int refusal_code(char answer) {
    return answer == '2' ? E_INCOMPATIBLE_TYPES
           : answer == '4' ? E_IMPLEMENTATION_RESTRICTION
           : answer == '1' ? E_IMPOSSIBLE_CASE
                           : 0;
}

// The message of a table for the outer cell alone (inner OUTER_ONLY) or for
// the pair; 0 lets it through.
constexpr int table_refusal(const RefusalTable& table, DyadicFamily family, int32_t outer, int32_t inner) {
    const char* entry = table[refusal_row(outer)][family];
    if (int code = refusal_code(entry[0])) return code;
    if (inner == OUTER_ONLY) return 0;
    return refusal_code(entry[2 + refusal_row(inner)]);
}

// An instance whose refusals are its table Self::refusals.
template <class Self>
struct TabledRefusals {
    static constexpr int refusal(DyadicFamily f, int32_t outer, int32_t inner) {
        return table_refusal(Self::refusals, f, outer, inner);
    }
};

// Whether both cells are numbers of the types CELL_INTEGER up to highest.
constexpr bool numbers_up_to(int32_t highest, int32_t a, int32_t b) {
    return a >= CELL_INTEGER && a <= highest && b >= CELL_INTEGER && b <= highest;
}

// Whether a table is well formed and agrees with the instance: every entry
// has its eleven answers; a pair of simple cells passes exactly where the
// instance has a rule for it, in every family alike; a nested pair passes
// only in the mixed families (SH and HH cannot recurse).
template <class I>
constexpr bool table_agrees(const RefusalTable& table) {
    auto valid = [](char c, bool inner) { return c == '.' || c == '1' || c == '2' || c == '4' || (inner && c == '-'); };
    for (int outer = 0; outer <= CELL_OCTONION; ++outer) {
        for (int f = FAMILY_SH; f <= FAMILY_HM; ++f) {
            const char* entry = table[outer][f];
            for (int k = 0; k < 11; ++k)
                if (entry[k] == 0) return false;
            if (entry[11] != 0 || entry[1] != ' ' || !valid(entry[0], false)) return false;
            for (int inner = 0; inner <= CELL_OCTONION; ++inner) {
                char answer = entry[2 + inner];
                if (!valid(answer, true) || (answer == '-' && entry[0] == '.')) return false;
                bool passes = table_refusal(table, DyadicFamily(f), outer, inner) == 0;
                bool nested = outer == CELL_NESTED || inner == CELL_NESTED;
                if (!nested && outer != 0 && inner != 0 && passes != I::computes(outer, inner)) return false;
                if (!nested && (outer == 0 || inner == 0) && passes) return false;
                if (nested && passes && (f == FAMILY_SH || f == FAMILY_HH)) return false;
            }
        }
    }
    return true;
}
