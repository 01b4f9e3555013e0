// Values built in code for the tests of the dyadic scalar functions: cells
// of every type, scalars, vectors, matrices and nested values with their
// flags and depth as producers leave them, and a stack to run them on.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"
#include "value.h"

namespace testvalues {

inline Cell icell(int64_t v) {
    Cell c{};
    c.cell_type = CELL_INTEGER;
    c.payload.integer = v;
    return c;
}
inline Cell rcell(double v) {
    Cell c{};
    c.cell_type = CELL_REAL;
    c.payload.real = v;
    return c;
}
inline Cell ccell(double a, double b) {
    Cell c{};
    c.cell_type = CELL_COMPLEX;
    c.payload.parts[0] = a;
    c.payload.parts[1] = b;
    return c;
}
inline Cell qcell(double a, double b, double c0, double d) {
    Cell c{};
    c.cell_type = CELL_QUATERNION;
    c.payload.parts[0] = a;
    c.payload.parts[1] = b;
    c.payload.parts[2] = c0;
    c.payload.parts[3] = d;
    return c;
}
// An octonion cell with a part block of its own.
inline Cell ocell(std::initializer_list<double> parts) {
    Cell c{};
    c.cell_type = CELL_OCTONION;
    c.payload.octonion = new_octonion();
    int j = 0;
    for (double p : parts) c.payload.octonion[j++] = p;
    for (; j < 8; ++j) c.payload.octonion[j] = 0;
    return c;
}
inline Cell acell(char ch) {
    Cell c{};
    c.cell_type = CELL_ASCII;
    c.payload.ascii = uint8_t(ch);
    return c;
}
inline Cell ucell(uint16_t ch) {
    Cell c{};
    c.cell_type = CELL_UNICODE;
    c.payload.unicode = ch;
    return c;
}
// A nested cell holding v in a value block of its own.
inline Cell ncell(const Value& v) {
    Cell c{};
    c.cell_type = CELL_NESTED;
    c.payload.nested = new_value_block();
    *c.payload.nested = v;
    return c;
}

// A dyadic scalar function with its opcode and name, for tables of cases.
struct DyadicFunction {
    void (*function)(Value**, const Value*, SystemQuads*);
    uint16_t opcode;
    const char* name;
};
inline const DyadicFunction MINIMUM_FUNCTION{minimum, MINIMUM, "MINIMUM"};
inline const DyadicFunction MAXIMUM_FUNCTION{maximum, MAXIMUM, "MAXIMUM"};
inline const DyadicFunction RESIDUE_FUNCTION{residue, RESIDUE, "RESIDUE"};
inline const DyadicFunction LESS_FUNCTION{less, LESS, "LESS"};
inline const DyadicFunction NOTLESS_FUNCTION{notless, NOTLESS, "NOTLESS"};
inline const DyadicFunction GREATER_FUNCTION{greater, GREATER, "GREATER"};
inline const DyadicFunction NOTGREATER_FUNCTION{notgreater, NOTGREATER, "NOTGREATER"};

// A value of the given extents (none: a scalar) and cells, with the flags
// and depth a producer gives it.
inline Value make_value(std::vector<int64_t> extents, std::vector<Cell> cells) {
    Value v{};
    v.rank = int32_t(extents.size());
    v.elements = uint32_t(cells.size());
    v.first_index = 0;
    v.last_index = int32_t(cells.size()) - 1;
    if (v.rank > 0) {
        v.shape_pointer = new_shape(v.rank);
        for (int i = 0; i < v.rank; ++i) {
            v.shape_pointer[i].cell_type = CELL_INTEGER;
            v.shape_pointer[i].payload.integer = extents[size_t(i)];
        }
    }
    uint32_t content = 0, deepest = 0;
    if (!cells.empty()) {
        v.data_pointer = new_cells(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            v.data_pointer[i] = cells[i];
            content |= content_bit(cells[i].cell_type);
            if (cells[i].cell_type == CELL_NESTED && cells[i].payload.nested->depth > deepest)
                deepest = cells[i].payload.nested->depth;
        }
    }
    v.flags = shape_class(v.rank, cells.size()) | content | complexed_rule(content, cells.size());
    v.depth = (content & STRUCTURED) ? deepest + 1 : v.rank == 0 ? 0 : 1;
    return v;
}
inline Value scalar(Cell c) { return make_value({}, {c}); }
inline Value vec(std::vector<Cell> cells) { return make_value({int64_t(cells.size())}, cells); }
inline Value ivec(std::initializer_list<int64_t> items) {
    std::vector<Cell> cells;
    for (int64_t x : items) cells.push_back(icell(x));
    return vec(cells);
}
// A nested scalar: one nested cell holding v (as ENCLOSE makes it).
inline Value enclosed(const Value& v) { return make_value({}, {ncell(v)}); }

// A copy of v with references of its own to v's blocks, as a push of a
// value held elsewhere takes them: for a value a test places twice.
inline Value copy_of(const Value& v) {
    Value c = v;
    reference_copy(&c);
    return c;
}

// Gives back, at the end of its scope, every block the values and cells
// handed to it hold: for values a test makes and keeps to itself.  Each
// call returns what it was given.
class Owned {
    std::vector<Value> values;
    std::vector<Cell> cells;

public:
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        for (const Value& v : values) freestruct(v);
        for (const Cell& c : cells) release_cell(c);
    }
    Value operator()(const Value& v) {
        values.push_back(v);
        return v;
    }
    Cell operator()(const Cell& c) {
        cells.push_back(c);
        return c;
    }
};

// The quads as start-up makes them, made once for the whole test program
// (by the first suite that needs them, before its first test).
inline void make_quads_once() {
    if (!quads.index_origin.data_pointer) make_quads();
}

// Gives back every record on the stack and leaves it empty.
inline void clear_stack() {
    while (sp > &stack[0]) freestruct(*sp--);
    reset_stack();
}

// The cells of a value, for comparisons.
inline const Cell& cell_at(const Value& v, uint32_t i) { return v.data_pointer[i]; }

// A compact text of a value's cells: integers "5", reals "2.5r", complex
// "1+2i" and so on, nested items in parentheses.
inline std::string text_of(const Value& v);
inline std::string text_of_cell(const Cell& c) {
    char buf[256];
    switch (c.cell_type) {
    case CELL_INTEGER: std::snprintf(buf, sizeof buf, "%lld", (long long)c.payload.integer); return buf;
    case CELL_REAL: std::snprintf(buf, sizeof buf, "%gr", c.payload.real); return buf;
    case CELL_COMPLEX: std::snprintf(buf, sizeof buf, "%g+%gi", c.payload.parts[0], c.payload.parts[1]); return buf;
    case CELL_QUATERNION:
        std::snprintf(buf, sizeof buf, "%g+%gi+%gj+%gk", c.payload.parts[0], c.payload.parts[1], c.payload.parts[2],
                      c.payload.parts[3]);
        return buf;
    case CELL_OCTONION: {
        std::string s = "o(";
        for (int j = 0; j < 8; ++j) {
            std::snprintf(buf, sizeof buf, "%s%g", j ? " " : "", c.payload.octonion[j]);
            s += buf;
        }
        s += ')';
        return s;
    }
    case CELL_NESTED: {
        std::string s(1, '(');
        s += text_of(*c.payload.nested);
        s += ')';
        return s;
    }
    case CELL_ASCII: {
        std::string s(1, '\'');
        s.push_back(char(c.payload.ascii));
        return s;
    }
    default: return "?";
    }
}
inline std::string text_of(const Value& v) {
    std::string s;
    for (uint32_t i = 0; i < v.elements; ++i) {
        if (i) s += ' ';
        s += text_of_cell(v.data_pointer[i]);
    }
    return s;
}

// The names of the content and shape-class bits set in flags.
inline std::string flag_names(uint32_t f) {
    static const std::pair<uint32_t, const char*> names[] = {
        {COMPLEXED, "COMPLEXED"},     {STRUCTURED, "STRUCTURED"},     {HASASCII, "HASASCII"},
        {HASUNICODE, "HASUNICODE"},   {HASINTEGER, "HASINTEGER"},     {HASREAL, "HASREAL"},
        {HASCOMPLEX, "HASCOMPLEX"},   {HASQUATERNION, "HASQUATERNION"}, {HASOCTONION, "HASOCTONION"},
        {ISSCALAR, "ISSCALAR"},       {ISONEELEMENT, "ISONEELEMENT"}, {ISVECTOR, "ISVECTOR"},
        {ISARRAY, "ISARRAY"},         {ISEMPTY, "ISEMPTY"},           {ISPROBABLE, "ISPROBABLE"},
    };
    std::string s;
    for (const auto& [bit, name] : names) {
        if (f & bit) {
            if (!s.empty()) s += ' ';
            s += name;
        }
    }
    return s;
}

// A stack with the interpreter's layout, the quads and the scalar buffer of
// slot 0, fresh for every test; what a test leaves on the stack is given
// back after it.
class StackTest : public ::testing::Test {
protected:
    Value instruction{};

    // Made once, before the first test, so that no test counts them.
    static void SetUpTestSuite() {
        static bool started = false;
        if (!started) {
            processors = 1;
            make_coprocessor_slots();
            started = true;
        }
        make_quads_once();
    }
    void SetUp() override {
        reset_stack();
        operations = 0;
        A_Problem = 0;
        instruction = Value{};
        instruction.rank = KIND_OPERATOR;
        instruction.flags = ISOPERATOR;
        set_opcode(instruction, ADD);
    }
    void TearDown() override { clear_stack(); }

    void push_value(const Value& v) { *++sp = v; }
    // Runs ADD (or SUBTRACT) on the two top records.
    void run(void (*function)(Value**, const Value*, SystemQuads*), uint16_t opcode) {
        set_opcode(instruction, opcode);
        function(&sp, &instruction, &quads);
    }
    void run_add() { run(add, ADD); }
    void run_subtract() { run(subtract, SUBTRACT); }
    // Runs the function expecting an error; returns what was reported on
    // standard error.
    std::string run_failing(void (*function)(Value**, const Value*, SystemQuads*), uint16_t opcode) {
        return failing([&] { run(function, opcode); });
    }
    // Makes the call expecting an error; returns what was reported on
    // standard error.
    template <class Call>
    std::string failing(Call&& call) {
        ::testing::internal::CaptureStderr();
        bool unwound = false;
        try {
            call();
        } catch (Unwind&) {
            unwound = true;
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(unwound) << "the function returned instead of unwinding";
        return err;
    }
    int depth() const { return int(sp - &stack[0]); }
};

}  // namespace testvalues
