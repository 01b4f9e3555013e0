// Address keys of values, instructions and FUNCTIONs.
#include "addresskeys.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "errors.h"
#include "opcodes.h"
#include "refblock.h"
#include "stackroom.h"

namespace {

// Appends to a key buffer, enlarging it first whenever the text and its
// terminator would not fit.
struct KeyWriter {
    char** buffer;
    int64_t* size;
    int64_t position;

    void put(const char* text, size_t n) {
        if (position + int64_t(n) + 1 > *size) grow_key_buffer(buffer, size, position + int64_t(n) + 1);
        std::memcpy(*buffer + position, text, n);
        position += int64_t(n);
        (*buffer)[position] = '\0';
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    void put(char c) { put(&c, 1); }
    void digits(int64_t n) {
        char t[PART_TEXT_MAX];
        put(t, size_t(itox(t, n)));
    }
    void part(double x) {
        char t[PART_TEXT_MAX];
        put(t, size_t(realtox(t, x)));
    }
    // The two key characters of an opcode; none for the opcodes without.
    void pair(unsigned op) {
        if (op >= OPCODE_COUNT) return;
        for (char c : Addressnames[op])
            if (c != '\0') put(c);
    }
};

void put_value(KeyWriter& w, const Value* v, int level);

const char* text_or_empty(const char* s) { return s ? s : ""; }

void put_operator(KeyWriter& w, const Value* v) {
    if (w.position & 1) w.put(' ');  // opcode texts start at even positions
    unsigned op = opcode_of(*v), o = operand_of(*v), e = v->elements;
    switch (op) {
    case OUTERPRODUCT:
    case SCAN:
    case SCANAXIS:
    case SCANLASTAXIS:
    case REDUCE:
        if (o == ADD) w.put("sU");
        else if (o == MULTIPLY) w.put("pR");
        else if (o == AND) w.put("aL");
        else if (o == OR) w.put("aN");
        else {
            w.pair(o);
            w.pair(op);
        }
        return;
    case REDUCEAXIS:
    case REDUCELASTAXIS:
    case REDUCENWISE:
    case REDUCENWISEAXIS:
    case REDUCENWISELASTAXIS:
        w.pair(o);
        w.pair(op);
        return;
    case MASK:
        if (o != 0) w.pair(o);
        w.pair(op);
        return;
    case NOOP:
        if (v->text_pointer) w.put(v->text_pointer);  // a label's name; a comment keys as nothing
        return;
    case IF_YES:
    case IF_NO:
        if (o == OPERAND_CALL_FUNCTION) return;
        if (e != 0) w.pair(e);
        w.pair(o);
        return;
    default:
        w.pair(op);
        return;
    }
}

void put_function(KeyWriter& w, const Value* v, int level) {
    if (locals_of(*v) != 0) {
        w.put("vA");
        w.digits(locals_of(*v));
    }
    int valence = valence_of(*v);
    switch (valence) {
    case 0: w.put("nI"); break;
    case 1: w.put("mO"); break;
    case 2: w.put("dY"); break;
    case 3: w.put("tR"); break;
    default:
        if (valence < 0) {
            w.put("fU");
        } else {
            w.put("aR");
            w.digits(valence);
            w.put("fU");
        }
    }
    if (v->code_pointer) {
        // The body is a level deeper: refused (27) where the C stack has
        // no room.
        need_stack_room();
        const Value* body = v->code_pointer + 1;
        for (uint32_t i = 0; i < v->elements && body[i].flags != 0; ++i) put_value(w, &body[i], level + 1);
    }
    w.put(';');
    if (v->flags & ISOPERATOR) w.put("oP");
}

// The parts of a hypercomplex cell after the first, up to the last that is
// not 0, each after its letter.
void put_parts(KeyWriter& w, const double* parts, int count) {
    static const char letters[] = "?ijklmno";
    int last = 0;
    for (int k = 1; k < count; ++k)
        if (parts[k] != 0) last = k;
    w.put('$');
    w.part(parts[0]);
    for (int k = 1; k <= last; ++k) {
        w.put(letters[k]);
        w.part(parts[k]);
    }
}

void put_cell(KeyWriter& w, Cell& c, const Value* v, int level) {
    switch (c.cell_type) {
    case CELL_NESTED:
        // Items can share blocks, so that a small value's key can be very
        // long: an interrupt stops it at each item (where the buffer may
        // grow, and is given back however the key ends).
        poll_signals();
        need_stack_room();
        w.put('(');
        if (c.payload.nested) put_value(w, c.payload.nested, level + 1);
        else w.put("??? ");
        w.put(')');
        return;
    case CELL_ASCII:
        w.put('\'');
        w.put(char(c.payload.ascii));
        w.put('\'');
        return;
    case CELL_UNICODE: {
        char t[16];
        int n = std::snprintf(t, sizeof t, "'%X'", unsigned(c.payload.unicode));
        w.put(t, size_t(n));
        return;
    }
    case CELL_INTEGER:
        w.put('$');
        w.digits(c.payload.integer);
        return;
    case CELL_REAL: {
        double x = c.payload.real;
        if (std::isnan(x)) {
            w.put("$X");
        } else if (std::isinf(x)) {
            w.put(x < 0 ? "$-Z" : "$Z");
        } else if (x == std::floor(x) && std::fabs(x) < TWO_TO_62) {
            w.put('$');
            w.digits(int64_t(x));
            if (v->flags & FLAGGED_BITS) {
                // As the printer does: a mixed or nested value keeps its
                // integral reals as integers from now on.
                c.cell_type = CELL_INTEGER;
                c.payload.integer = int64_t(x);
            }
        } else {
            char t[PART_TEXT_MAX];
            w.put('$');
            w.put(t, size_t(rtox(t, x)));
        }
        return;
    }
    case CELL_COMPLEX:
        put_parts(w, c.payload.parts, 2);
        return;
    case CELL_QUATERNION:
        put_parts(w, c.payload.parts, 4);
        return;
    case CELL_OCTONION:
        if (c.payload.octonion) put_parts(w, c.payload.octonion, 8);
        else w.put("??? ");
        return;
    default:
        w.put("??? ");
        return;
    }
}

// A long array's key looks at the interrupt every POLL_CELLS cells (where
// the buffer may grow, and is given back however the key ends).
void put_array(KeyWriter& w, const Value* v, int level) {
    if (!v->data_pointer) {
        w.put("$.");
    } else if ((v->flags & HASASCII) && !(v->flags & FLAGGED_BITS)) {
        if (level > 0) w.put('\'');
        for (uint32_t i = 0; i < v->elements; ++i) {
            poll_cells(i);
            w.put(char(v->data_pointer[i].payload.ascii));
        }
        if (level > 0) w.put('\'');
    } else {
        if (v->depth != 0) w.put('(');
        for (uint32_t i = 0; i < v->elements; ++i) {
            poll_cells(i);
            put_cell(w, v->data_pointer[i], v, level);
        }
        if (v->depth != 0) w.put(')');
    }
    if (!(v->flags & ISSCALAR) && v->rank >= 2 && v->shape_pointer) {
        w.put('[');
        for (int32_t axis = 0; axis < v->rank; ++axis) {
            w.put('$');
            w.digits(extent(*v, axis));
        }
        w.put(']');
    }
    if (v->flags & CONDITIONAL) w.put((v->flags & YES) ? "?y" : "?n");
}

void put_value(KeyWriter& w, const Value* v, int level) {
    if (v->flags & ISEMPTY) {
        w.put('.');
        return;
    }
    switch (v->rank) {
    case KIND_LOCAL_VARIABLE:
    case KIND_LOCAL_ADDRESS:
        w.put(v->rank == KIND_LOCAL_ADDRESS ? "@l" : "l");
        w.digits(v->data_pointer ? v->data_pointer->payload.integer + 1 : 0);
        return;
    case KIND_ADDRESS:
    case KIND_LABEL:
        // The address of a local slot has no name.
        w.put('@');
        w.put(text_or_empty(v->name_pointer));
        w.put(' ');
        return;
    case KIND_VARIABLE:
        w.put(text_or_empty(v->name_pointer));
        w.put(' ');
        return;
    case KIND_UNUSED:
        w.put('X');
        return;
    case KIND_OPERATOR:
        put_operator(w, v);
        return;
    case KIND_FUNCTION:
        put_function(w, v, level);
        return;
    default:
        if (v->rank >= 0) put_array(w, v, level);
        else w.put('Y');  // INVALID, and any kind that is none
        return;
    }
}

}  // namespace

char* new_key_buffer(int64_t size) { return static_cast<char*>(block_alloc(size_t(size))); }

void grow_key_buffer(char** buffer, int64_t* size, int64_t needed) {
    if (needed <= *size) return;
    int64_t grown = *size * 2 + 1040;
    if (grown < needed) grown = needed;
    char* bigger = new_key_buffer(grown);
    std::memcpy(bigger, *buffer, size_t(*size));
    block_free(*buffer);
    *buffer = bigger;
    *size = grown;
}

int64_t TOAddr1(const Value* v, int level, char** buffer, int64_t* size, int64_t position) {
    KeyWriter w{buffer, size, position};
    if (w.position + 1 > *size) grow_key_buffer(buffer, size, w.position + 1);
    (*buffer)[w.position] = '\0';
    put_value(w, v, level);
    return w.position;
}

char* TOAddr(Value v, int level) {
    int64_t size = int64_t(v.elements) * KEY_BYTES_PER_ELEMENT + KEY_BUFFER_SLACK;
    if (size > KEY_FIRST_RESERVATION_MAX) size = KEY_FIRST_RESERVATION_MAX;
    // The working buffer is given back however the key ends.
    struct Buffer {
        char* text;
        ~Buffer() { block_free(text); }
    } buffer{new_key_buffer(size)};
    int64_t length = TOAddr1(&v, level, &buffer.text, &size, 0);
    char* key = new_key_buffer(length + 1);
    std::memcpy(key, buffer.text, size_t(length) + 1);
    return key;
}

int itox(char* out, int64_t n) {
    int k = 0;
    uint64_t m = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    if (n < 0) out[k++] = '-';
    do {
        out[k++] = char(64 + (m & 15));
        m >>= 4;
    } while (m != 0);
    out[k] = '\0';
    return k;
}

int rtox(char* out, double x) {
    double a = std::fabs(x);
    int32_t e = 0;
    if (a > 0 && std::isfinite(a)) e = int32_t(double(int64_t(std::log(a))) / std::log(2.0));
    int k = itox(out, e);
    out[k++] = ':';
    if (x < 0) out[k++] = '-';
    double m = a / std::pow(2.0, e + 4);
    for (int i = 0; i < 16; ++i) {
        double t = m * 16;
        int d = int(t);
        if (d < 0) d = 0;
        if (d > 15) d = 15;
        out[k++] = char(64 + d);
        m = t - d;
        if (m == 0) break;
    }
    out[k] = '\0';
    return k;
}

int realtox(char* out, double x) {
    if (std::isnan(x)) {
        out[0] = 'X';
        out[1] = '\0';
        return 1;
    }
    if (std::isinf(x)) {
        int k = 0;
        if (x < 0) out[k++] = '-';
        out[k] = '\0';
        return k;
    }
    if (x == std::floor(x) && std::fabs(x) < TWO_TO_62) return itox(out, int64_t(x));
    return rtox(out, x);
}
