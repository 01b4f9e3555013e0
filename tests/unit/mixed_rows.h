// Rows of integer cells beside real, complex and quaternion cells for the
// tests of reduction, and what a fold of one must give: the plain fold of
// doubles in the operand's order (ADD left to right, SUBTRACT, MULTIPLY and
// DIVIDE right to left), each integer taken as the real of its value where
// it lies.  The same row with reals for its integers folds alike, bit for
// bit.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dyadic_values.h"

namespace mixedrows {

// One item of a row: an integer cell, or a real, complex or quaternion one.
struct Item {
    int32_t type;
    int64_t i;
    std::array<double, 4> parts;
    bool integer() const { return type == CELL_INTEGER; }
    // The first part, an integer's as the real of its value.
    double value() const { return integer() ? double(i) : parts[0]; }
    Cell cell() const {
        switch (type) {
        case CELL_INTEGER: return testvalues::icell(i);
        case CELL_REAL: return testvalues::rcell(parts[0]);
        case CELL_COMPLEX: return testvalues::ccell(parts[0], parts[1]);
        default: return testvalues::qcell(parts[0], parts[1], parts[2], parts[3]);
        }
    }
    // The cell with a real for an integer.
    Cell real_cell() const { return integer() ? testvalues::rcell(double(i)) : cell(); }
};
inline Item I(int64_t i) { return {CELL_INTEGER, i, {0, 0, 0, 0}}; }
inline Item R(double r) { return {CELL_REAL, 0, {r, 0, 0, 0}}; }
inline Item C(double a, double b) { return {CELL_COMPLEX, 0, {a, b, 0, 0}}; }
inline Item Q(double a, double b, double c, double d) { return {CELL_QUATERNION, 0, {a, b, c, d}}; }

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

// The four parts of the fold of ADD or SUBTRACT, in the operand's order:
// each part on its own, an integer's value in the first.
inline std::array<double, 4> parts_in_order(uint16_t operand, const std::vector<Item>& row) {
    auto parts = [](const Item& x) {
        std::array<double, 4> p = x.parts;
        p[0] = x.value();
        return p;
    };
    std::array<double, 4> a = parts(operand == ADD ? row.front() : row.back());
    for (size_t n = 1; n < row.size(); ++n) {
        std::array<double, 4> x = parts(operand == ADD ? row[n] : row[row.size() - 1 - n]);
        for (int j = 0; j < 4; ++j) a[j] = operand == ADD ? a[j] + x[j] : x[j] - a[j];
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

// A result cell's type and the bits of its parts (an integer's as the real
// of its value), for cells of every simple numeric type.
inline std::vector<uint64_t> cell_bits(const Cell& c) {
    std::vector<uint64_t> bits{uint64_t(c.cell_type)};
    switch (c.cell_type) {
    case CELL_INTEGER: bits.push_back(bits_of(double(c.payload.integer))); break;
    case CELL_REAL: bits.push_back(bits_of(c.payload.real)); break;
    case CELL_COMPLEX:
    case CELL_QUATERNION:
        for (int j = 0; j < (c.cell_type == CELL_COMPLEX ? 2 : 4); ++j) bits.push_back(bits_of(c.payload.parts[j]));
        break;
    case CELL_OCTONION:
        for (int j = 0; j < 8; ++j) bits.push_back(bits_of(c.payload.octonion[j]));
        break;
    default: ADD_FAILURE() << "cell type " << c.cell_type;
    }
    return bits;
}

// The cells of rows of one length laid out for a fold along the first axis
// (a row's items side by side, extents L N) or the last (its items N cells
// apart, extents N L); as_reals: every integer item a real of its value.
inline Value rows_value(const std::vector<std::vector<Item>>& rows, bool first_axis, bool as_reals) {
    size_t n = rows.size(), l = rows.front().size();
    for (const std::vector<Item>& row : rows)
        if (row.size() != l) ADD_FAILURE() << "rows of different lengths";
    std::vector<Cell> cells(n * l);
    for (size_t j = 0; j < n; ++j)
        for (size_t k = 0; k < l; ++k) {
            const Item& x = rows[j][k];
            cells[first_axis ? j * l + k : j + k * n] = as_reals ? x.real_cell() : x.cell();
        }
    return first_axis ? testvalues::make_value({int64_t(l), int64_t(n)}, cells)
                      : testvalues::make_value({int64_t(n), int64_t(l)}, cells);
}

}  // namespace mixedrows
