// Rows of integer and real cells for the tests of reduction, and what a
// fold of one must give: the plain fold of doubles in the operand's order
// (ADD left to right, SUBTRACT, MULTIPLY and DIVIDE right to left), each
// integer taken as the real of its value where it lies.  The same row of
// reals folds alike, bit for bit.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "dyadic_values.h"

namespace mixedrows {

// One item of a row: an integer cell, or a real one.
struct Item {
    bool integer;
    int64_t i;
    double r;
    double value() const { return integer ? double(i) : r; }
    Cell cell() const { return integer ? testvalues::icell(i) : testvalues::rcell(r); }
};
inline Item I(int64_t i) { return {true, i, 0}; }
inline Item R(double r) { return {false, 0, r}; }

// The fold of the row's values by the operand, in its order.
inline double in_order(uint16_t operand, const std::vector<Item>& row) {
    if (operand == ADD) {
        double a = row.front().value();
        for (size_t k = 1; k < row.size(); ++k) a = a + row[k].value();
        return a;
    }
    double a = row.back().value();
    for (size_t k = row.size() - 1; k-- > 0;) {
        double x = row[k].value();
        a = operand == SUBTRACT ? x - a : operand == MULTIPLY ? x * a : x / a;
    }
    return a;
}

// The bits of a result cell's number, an integer's as the real of its value.
inline uint64_t bits_of(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}
inline uint64_t bits_of(const Cell& c) {
    EXPECT_TRUE(c.cell_type == CELL_INTEGER || c.cell_type == CELL_REAL) << "cell type " << c.cell_type;
    return bits_of(c.cell_type == CELL_INTEGER ? double(c.payload.integer) : c.payload.real);
}

// The cells of rows of one length laid out for a fold along the first axis
// (a row's items side by side, extents L N) or the last (its items N cells
// apart, extents N L); as_reals: every item a real of its value.
inline Value rows_value(const std::vector<std::vector<Item>>& rows, bool first_axis, bool as_reals) {
    size_t n = rows.size(), l = rows.front().size();
    std::vector<Cell> cells(n * l);
    for (size_t j = 0; j < n; ++j)
        for (size_t k = 0; k < l; ++k) {
            const Item& x = rows[j][k];
            cells[first_axis ? j * l + k : j + k * n] = as_reals ? testvalues::rcell(x.value()) : x.cell();
        }
    return first_axis ? testvalues::make_value({int64_t(l), int64_t(n)}, cells)
                      : testvalues::make_value({int64_t(n), int64_t(l)}, cells);
}

}  // namespace mixedrows
