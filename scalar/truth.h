// Truth values of cells, shared by every function of graded logic.  Logic
// is graded: a real is a degree of truth, and a complex, quaternion or
// octonion cell carries 2, 4 or 8 degrees side by side.  Integers and 8-bit
// characters are crisp.
#pragma once

#include <cstdint>

#include "additive.h"
#include "dyadic.h"
#include "numeric.h"
#include "value.h"

// The lowest code of a true 8-bit character: the control codes and the
// blank are false.
inline constexpr uint8_t CHAR_TRUE_MIN = 33;

// The truth of a crisp cell: an integer is true above 0, a character from
// CHAR_TRUE_MIN on (its code read unsigned, so 128 to 255 are true).
inline bool integer_is_true(int64_t v) { return v > 0; }
inline bool character_is_true(uint8_t code) { return code >= CHAR_TRUE_MIN; }

// The degrees of a cell of type T (CELL_ASCII, or CELL_INTEGER to
// CELL_OCTONION) into degrees[], which has room for eight: a crisp cell
// gives 1.0 or 0.0, a real and each part of a hypercomplex cell its
// clamp_unit.  Returns how many degrees the cell has.
template <int32_t T>
inline int truth_of_cell(const Cell& c, double* degrees) {
    if constexpr (T == CELL_ASCII) {
        degrees[0] = character_is_true(c.payload.ascii) ? 1.0 : 0.0;
        return 1;
    } else if constexpr (T == CELL_INTEGER) {
        degrees[0] = integer_is_true(c.payload.integer) ? 1.0 : 0.0;
        return 1;
    } else {
        static_assert(T >= CELL_REAL && T <= CELL_OCTONION);
        for (int j = 0; j < width_of(T); ++j) degrees[j] = clamp_unit(component<T>(c, j));
        return width_of(T);
    }
}

// The same for a cell of any type; 0 for a cell that has no truth value
// (a nested cell, a 16-bit character, a type without a name).
inline int truth_of_cell(const Cell& c, double* degrees) {
    int count = 0;
    on_type(c.cell_type, [&](auto tag) {
        constexpr int32_t T = decltype(tag)::type;
        if constexpr (T == CELL_ASCII || is_numeric_type(T)) count = truth_of_cell<T>(c, degrees);
    });
    return count;
}
