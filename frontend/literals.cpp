// Literals: the number forms and their conversion, character and vector
// literals built in place (nested ones through compile frames), and the
// explicit shapes handed to reshape.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "compiler.h"
#include "errors.h"
#include "opcodes.h"
#include "refblock.h"
#include "reshape.h"

namespace {

// ---------------------------------------------------------------------------
// Number forms.  Each matcher reads the input only as far as its form can
// still go on and returns the length of its longest match from offset p
// (0: none).

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '-' || c == 0xAF; }

size_t digits(size_t p) {
    size_t n = 0;
    while (is_digit(peek(p + n))) ++n;
    return n;
}

enum ExponentSigns : unsigned { SIGN_PLUS = 1, SIGN_MINUS = 2, SIGN_HIGH = 4, SIGN_REQUIRED = 8 };

// "e" or "E", a sign from the allowed ones, digits.
size_t exponent(size_t p, unsigned signs) {
    int c = peek(p);
    if (c != 'e' && c != 'E') return 0;
    size_t q = p + 1;
    int s = peek(q);
    if ((s == '+' && (signs & SIGN_PLUS)) || (s == '-' && (signs & SIGN_MINUS)) || (s == 0xAF && (signs & SIGN_HIGH)))
        ++q;
    else if (signs & SIGN_REQUIRED)
        return 0;
    size_t d = digits(q);
    return d ? q + d - p : 0;
}

constexpr unsigned REAL_EXPONENT = SIGN_PLUS | SIGN_MINUS | SIGN_HIGH;

// D+ "." D* or "." D+.
size_t mantissa(size_t p) {
    size_t d = digits(p);
    if (d) return peek(p + d) == '.' ? d + 1 + digits(p + d + 1) : 0;
    if (peek(p) != '.') return 0;
    size_t f = digits(p + 1);
    return f ? 1 + f : 0;
}

// "Infinity", "Inf" or "inf".
size_t infinity(size_t p) {
    if (text_at(p, "Infinity")) return 8;
    if (text_at(p, "Inf") || text_at(p, "inf")) return 3;
    return 0;
}

size_t longest(size_t a, size_t b) { return a > b ? a : b; }

// A byte after digits (and a point) that no number form goes on with.
bool ends_every_number(int c) { return c == ' ' || c == '\n' || c == ')' || c == '\t' || c == '\r' || c == 0; }

// A real form of an optional sign and a mantissa or an infinity, with the
// optional exponent X.
size_t signed_real(size_t p) {
    size_t s = is_sign(peek(p)) ? 1 : 0;
    size_t best = 0;
    if (size_t m = mantissa(p + s)) best = s + m + exponent(p + s + m, REAL_EXPONENT);
    if (size_t i = infinity(p + s)) best = longest(best, s + i + exponent(p + s + i, REAL_EXPONENT));
    return best;
}

size_t not_a_number(size_t p) { return text_at(p, "NaN") || text_at(p, "nan") ? 3 : 0; }

// A part of a hypercomplex number.
size_t part(size_t p) {
    size_t s = is_sign(peek(p)) ? 1 : 0;
    size_t best = 0;
    if (size_t d = digits(p + s)) best = s + d + exponent(p + s + d, SIGN_MINUS);
    best = longest(best, signed_real(p));
    return longest(best, not_a_number(p));
}

// The value of the bytes [begin, end) of the token text.
double part_value(size_t begin, size_t end) { return real_form_value(yytext + begin, yytext + end); }

// ---------------------------------------------------------------------------
// The literal being built, and the open levels inside the outermost one.

Value* literal = nullptr;
uint32_t subvector = 0;                 // literals open inside the outermost one
uint32_t frameless = 0;                 // a level opened when no frame was left (0 or 1)
uint64_t cell_capacity[COMPILE_FRAMES]; // room in each open literal's data block
uint64_t shape_capacity = 0;            // room in the shape block being written
bool shaped_chars = false;              // the shape being written follows a character literal

void begin_literal(Value* v) {
    *v = Value{};
    v->rank = 1;
    v->flags = ISVECTOR;
    v->shape_pointer = one_extent(0);
    v->depth = 1;
    v->last_index = -1;
}

// Appends a cell to the literal being built.
void append_cell(const Cell& c) {
    Value* L = literal;
    if (c.cell_type != CELL_NESTED) {
        uint32_t bit = content_bit(c.cell_type);
        if (L->flags & TYPE_BITS & ~bit) L->flags |= COMPLEXED;
        L->flags |= bit;
    }
    // An octonion cell's part block is given back should the cell find no
    // room (a nested item is still held by the frame of its literal).
    BlockGuard parts{c.cell_type == CELL_OCTONION ? c.payload.pointer : nullptr};
    if (L->elements == MAX_ELEMENTS) exceptionjump(E_ARRAY_TOO_BIG);
    uint64_t& room = cell_capacity[subvector];
    uint64_t count = uint64_t(L->elements) + 1;
    if (count > room || !L->data_pointer) {
        uint64_t grown = room < 8 ? 8 : room * 2;
        if (grown > MAX_ELEMENTS) grown = MAX_ELEMENTS;
        L->data_pointer = resize_cells(L->data_pointer, L->elements, grown);
        room = grown;
    }
    parts.block = nullptr;
    L->data_pointer[count - 1] = c;
    L->shape_pointer[0].payload.integer += 1;
    L->last_index += 1;
    L->elements = uint32_t(count);
}

// Cuts the literal's data block to its cells.
void fit_cells(Value* L) {
    uint64_t& room = cell_capacity[subvector];
    if (L->data_pointer && room > L->elements) L->data_pointer = resize_cells(L->data_pointer, L->elements, L->elements);
    room = L->elements;
}

// The marks a literal gets when it closes without a shape.
void mark_closed(Value* L, bool chars) {
    if (L->elements == 0) {
        L->last_index = 0;
        L->flags |= ISEMPTY | (chars ? HASASCII : HASINTEGER);
    } else if (L->elements == 1) {
        L->last_index = 0;
        if (chars) {
            // One character is a scalar.
            release(L->shape_pointer);
            L->shape_pointer = nullptr;
            L->rank = 0;
            L->depth = 0;
            L->flags = (L->flags & ~uint32_t(ISVECTOR)) | ISSCALAR;
        } else {
            L->flags |= ISONEELEMENT;
        }
    }
}

// The literal is complete: the outermost one is stored at the cursor, a
// nested one becomes an item of the literal around it.
void finish_literal() {
    if (subvector == 0) {
        literal = nullptr;
        start_condition = INITIAL;
        store_record();
        return;
    }
    // The item joins the literal around it before its frame is closed, so
    // that an unwinding in between finds it in one of the two.
    CompileFrame& frame = returnstack[pcsp - 1];
    Value* nested = frame.base;
    literal = frame.pc;
    Cell c{};
    c.cell_type = CELL_NESTED;
    c.payload.nested = nested;
    --subvector;
    append_cell(c);
    --pcsp;
    if (literal->depth < nested->depth + 1) literal->depth = nested->depth + 1;
    start_condition = IN_VECTOR;
}

// "(" or "'" inside a vector literal.
void open_nested(bool chars) {
    start_condition = chars ? IN_CHARS : IN_VECTOR;
    if (pcsp >= COMPILE_FRAMES) {
        // No frame is left: the sentence is abandoned, and read on to its
        // end with this level open too.
        if (!sentence_abandoned) exception(E_PROGRAMME_STORAGE_FULL, nullptr, nullptr);
        sentence_abandoned = true;
        frameless = 1;
        return;
    }
    literal->flags |= STRUCTURED;
    Value* n = new_value_block();
    returnstack[pcsp++] = CompileFrame{literal, pctop, 0, n, FRAME_LITERAL};
    begin_literal(n);
    literal = n;
    ++subvector;
    cell_capacity[subvector] = 0;
}

void close_vector() {
    fit_cells(literal);
    mark_closed(literal, false);
    finish_literal();
}

void close_chars() {
    fit_cells(literal);
    mark_closed(literal, true);
    finish_literal();
}

// ")[" or "'[": the extents follow.
void open_shape(bool chars) {
    fit_cells(literal);
    shaped_chars = chars;
    release(literal->shape_pointer);
    literal->shape_pointer = nullptr;
    literal->rank = 0;
    shape_capacity = 0;
    start_condition = subvector == 0 ? IN_SHAPE : IN_SUBSHAPE;
}

void append_extent() {
    take_token(match_extent());
    fixsign();
    Cell c{};
    integer_form_cell(yytext, &c);
    Value* L = literal;
    if (uint64_t(L->rank) >= MAX_ELEMENTS / 2) exceptionjump(E_ARRAY_TOO_BIG);
    if (uint64_t(L->rank) + 1 > shape_capacity || !L->shape_pointer) {
        uint64_t grown = shape_capacity < 4 ? 4 : shape_capacity * 2;
        L->shape_pointer = resize_cells(L->shape_pointer, uint64_t(L->rank), grown);
        shape_capacity = grown;
    }
    L->shape_pointer[L->rank] = c;
    L->rank += 1;
}

// "]": the extents become the literal's shape.
void apply_shape() {
    Value* L = literal;
    bool shaped = false;
    // The extents vector lends the literal's shape block to reshape, which
    // gives up the literal's former shape block (this very block) once
    // before it adopts it: one more reference keeps it alive.  The lent
    // reference is given back should reshape refuse or unwind.
    BlockGuard lent;
    if (L->rank > 0) {
        if (shape_capacity > uint64_t(L->rank))
            L->shape_pointer = resize_cells(L->shape_pointer, uint64_t(L->rank), uint64_t(L->rank));
        Value extents{};
        extents.rank = 1;
        extents.flags = HASINTEGER;
        extents.elements = uint32_t(L->rank);
        extents.data_pointer = L->shape_pointer;
        retain(L->shape_pointer);
        lent.block = L->shape_pointer;
        shaped = reshape(L, &extents, L) == 0;
        if (shaped) lent.block = nullptr;
    }
    if (!shaped) {
        // No extents, or extents that reshape refused: the literal stays
        // as it was written, without a shape.  The extents block stays the
        // literal's until the vector's shape is made.
        Cell* shape = one_extent(L->elements);
        if (L->rank > 0) release(L->shape_pointer);
        L->shape_pointer = shape;
        L->rank = 1;
        L->last_index = int32_t(L->elements) - 1;
        mark_closed(L, shaped_chars);
    }
    finish_literal();
}

// " [ " after a closing ")" or "'": the shape suffix as the listing form
// writes it, read as the explicit shape written right after the literal,
// so that listed arrays read back with their extents.
bool spaced_shape(size_t at) { return peek(at) == ' ' && peek(at + 1) == '[' && peek(at + 2) == ' '; }

// A one-character item of a vector: "'x'" or "''''".
size_t one_character_item() {
    if (peek(0) != '\'') return 0;
    int c = peek(1);
    if (c == END_OF_INPUT || c == '\n' || c == 0 || peek(2) != '\'') return 0;
    return c == '\'' && peek(3) == '\'' ? 4 : 3;
}

}  // namespace

// ---------------------------------------------------------------------------

NumberMatch match_number() {
    NumberMatch m{};
    auto take = [&](size_t length, NumberKind kind) {
        if (length > m.length) {
            m.length = length;
            m.kind = kind;
        }
    };
    int c = peek(0);
    if (!is_digit(c) && !is_sign(c) && c != '.' && c != 'I' && c != 'i' && c != 'N' && c != 'n') return m;
    size_t s = is_sign(c) ? 1 : 0;
    // The common forms, S? D+ and S? D+ "." D*, followed by a byte that no
    // number form goes on with, are told in one pass.
    {
        size_t e = s;
        while (is_digit(peek(e))) ++e;
        if (e > s) {
            NumberKind kind = NUMBER_INTEGER;
            if (peek(e) == '.') {
                kind = NUMBER_REAL;
                ++e;
                while (is_digit(peek(e))) ++e;
            }
            if (ends_every_number(peek(e))) {
                m.length = e;
                m.kind = kind;
                return m;
            }
        }
    }
    // Integer: S? D+, then e or E, an optional "+" and D+.
    if (size_t d = digits(s)) {
        take(s + d + exponent(s + d, SIGN_PLUS), NUMBER_INTEGER);
        // Real: S? D+, e or E, "-", D+.
        if (size_t e = exponent(s + d, SIGN_MINUS | SIGN_REQUIRED)) take(s + d + e, NUMBER_REAL);
    }
    take(signed_real(0), NUMBER_REAL);
    take(not_a_number(0), NUMBER_REAL);
    // Hypercomplex: a part, then unit letters in order, each with a part.
    size_t first = part(0);
    if (first) {
        NumberMatch h{};
        h.part_end[0] = first;
        size_t end = first;
        int last = -1;
        for (;;) {
            int unit = peek(end) - 'i';  // i j k l m n o
            if (unit < 0 || unit > 6 || unit <= last) break;
            size_t p = part(end + 1);
            if (!p) break;
            h.part_begin[unit + 1] = end + 1;
            h.part_end[unit + 1] = end + 1 + p;
            end += 1 + p;
            last = unit;
        }
        if (last >= 0 && end > m.length) {
            h.length = end;
            h.kind = last == 0 ? NUMBER_COMPLEX : last <= 2 ? NUMBER_QUATERNION : NUMBER_OCTONION;
            return h;
        }
    }
    return m;
}

size_t match_extent() {
    size_t s = is_sign(peek(0)) ? 1 : 0;
    size_t d = digits(s);
    return d ? s + d + exponent(s + d, SIGN_PLUS) : 0;
}

namespace {

bool is_minus(char c) { return c == '-' || static_cast<unsigned char>(c) == 0xAF; }

// A text [first, last) of decimal digits alone (after an optional minus)
// whose magnitude is at most 2^62: its exact value.  Anything else (an
// exponent, more digits) goes through the double conversion.
bool exact_digits(const char* first, const char* last, int64_t* value) {
    bool negative = first < last && is_minus(*first);
    const char* p = first + (negative ? 1 : 0);
    if (p == last) return false;
    constexpr uint64_t bound = uint64_t(1) << 62;
    uint64_t magnitude = 0;
    for (; p < last; ++p) {
        if (*p < '0' || *p > '9') return false;
        magnitude = magnitude * 10 + uint64_t(*p - '0');
        if (magnitude > bound) return false;
    }
    *value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

// The C library's conversion of a copy of [first, last), each high minus
// made '-'.
double copied_real(const char* first, const char* last) {
    size_t n = size_t(last - first);
    char small[128];
    char* text = n < sizeof small ? small : static_cast<char*>(block_alloc(n + 1));
    BlockGuard copy{text == small ? nullptr : text};
    for (size_t i = 0; i < n; ++i) text[i] = is_minus(first[i]) ? '-' : first[i];
    text[n] = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

double real_form_value(const char* first, const char* last) {
    bool negative = first < last && is_minus(*first);
    double v;
    auto [end, error] = std::from_chars(first + (negative ? 1 : 0), last, v);
    // Out of range (from_chars then leaves v as it was), or a form that
    // from_chars does not take whole (a high minus in the exponent).
    if (error != std::errc() || end != last) return copied_real(first, last);
    return negative ? -v : v;
}

void integer_form_cell(const char* text, Cell* cell) { integer_form_cell(text, text + std::strlen(text), cell); }

void integer_form_cell(const char* first, const char* last, Cell* cell) {
    int64_t exact;
    if (exact_digits(first, last, &exact)) {
        cell->cell_type = CELL_INTEGER;
        cell->payload.integer = exact;
        return;
    }
    double v = real_form_value(first, last);
    if (std::fabs(v) <= TWO_TO_62) {
        cell->cell_type = CELL_INTEGER;
        cell->payload.integer = static_cast<int64_t>(v);
    } else {
        cell->cell_type = CELL_REAL;
        cell->payload.real = v;
    }
}

void take_number(const NumberMatch& m, Cell* cell) {
    *cell = Cell{};
    switch (m.kind) {
    case NUMBER_INTEGER:
        integer_form_cell(token_bytes(), token_bytes() + m.length, cell);
        consume(m.length);
        return;
    case NUMBER_REAL:
        cell->cell_type = CELL_REAL;
        cell->payload.real = real_form_value(token_bytes(), token_bytes() + m.length);
        consume(m.length);
        return;
    default:
        break;
    }
    take_token(m.length);
    fixsign();
    double parts[8] = {};
    for (int u = 0; u < 8; ++u)
        if (m.part_end[u]) parts[u] = part_value(m.part_begin[u], m.part_end[u]);
    if (m.kind == NUMBER_OCTONION) {
        cell->cell_type = CELL_OCTONION;
        cell->payload.octonion = new_octonion();
        std::memcpy(cell->payload.octonion, parts, sizeof parts);
        return;
    }
    cell->cell_type = m.kind == NUMBER_COMPLEX ? CELL_COMPLEX : CELL_QUATERNION;
    std::memcpy(cell->payload.parts, parts, sizeof(double) * (m.kind == NUMBER_COMPLEX ? 2 : 4));
}

uint32_t scalar_flags(int32_t cell_type) { return ISSCALAR | content_bit(cell_type); }

void open_literal(bool chars) {
    literal = cursor;
    begin_literal(literal);
    subvector = 0;
    frameless = 0;
    cell_capacity[0] = 0;
    start_condition = chars ? IN_CHARS : IN_VECTOR;
}

bool literal_condition(int condition) {
    return condition == IN_VECTOR || condition == IN_SHAPE || condition == IN_SUBSHAPE || condition == IN_CHARS;
}

bool literal_open() { return literal_condition(start_condition); }

void drop_literals() {
    if (literal_open()) start_condition = INITIAL;
    if (literal) {
        // The open literals give back their cells, the innermost first; the
        // outermost one stands at its place in the sentence.
        Value* outer = literal;
        while (pcsp > 1 && returnstack[pcsp - 1].kind == FRAME_LITERAL) {
            CompileFrame& frame = returnstack[--pcsp];
            release_records(frame.base);
            outer = frame.pc;
        }
        freestruct(*outer);
        *outer = Value{};
    }
    literal = nullptr;
    subvector = 0;
    frameless = 0;
}

namespace {

bool skipped_in_vector(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0; }

bool skipped_in_shape(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || (c == 0 && start_condition == IN_SHAPE);
}

// The tokens of IN_VECTOR: the longest match at the input, c its first byte.
enum VectorRule { VECTOR_NONE, VECTOR_NUMBER, VECTOR_CONSTANT, VECTOR_CHARACTER, VECTOR_CHARS, VECTOR_OPEN,
                  VECTOR_CLOSE, VECTOR_SHAPE };
struct VectorMatch {
    LongestRule<VectorRule> longest;
    NumberMatch number{};
    const Form* form = nullptr;
};

VectorMatch match_in_vector(int c) {
    VectorMatch m;
    auto take = [&](VectorRule r, size_t length) { m.longest.offer(r, length); };
    m.number = match_number();
    take(VECTOR_NUMBER, m.number.length);
    size_t form_length = 0;
    m.form = longest_form(IN_VECTOR, &form_length);
    if (m.form) take(VECTOR_CONSTANT, form_length);
    take(VECTOR_CHARACTER, one_character_item());
    if (c == '\'') take(VECTOR_CHARS, 1);
    if (c == '(') take(VECTOR_OPEN, 1);
    if (c == ')') {
        if (peek(1) == '[') take(VECTOR_SHAPE, 2);
        else if (spaced_shape(1)) take(VECTOR_SHAPE, 4);
        else take(VECTOR_CLOSE, 1);
    }
    return m;
}

// The tokens of IN_CHARS that begin with a quote: a doubled quote (a quote
// character), a quote and the shape's bracket, or the closing quote.
enum QuoteToken { QUOTE_DOUBLED, QUOTE_SHAPE, QUOTE_CLOSE };
QuoteToken quote_token(size_t* length) {
    int next = peek(1);
    if (next == '\'') {
        *length = 2;
        return QUOTE_DOUBLED;
    }
    if (next == '[' || spaced_shape(1)) {
        *length = next == '[' ? 2 : 4;
        return QUOTE_SHAPE;
    }
    *length = 1;
    return QUOTE_CLOSE;
}

}  // namespace

void scan_in_vector() {
    int c = peek(0);
    if (skipped_in_vector(c)) {
        consume(1);
        return;
    }
    VectorMatch m = match_in_vector(c);
    Cell cell{};
    size_t best = m.longest.length;
    switch (m.longest.rule) {
    case VECTOR_NUMBER:
        take_number(m.number, &cell);
        append_cell(cell);
        return;
    case VECTOR_CONSTANT:
    case VECTOR_CHARACTER:
        take_token(best);
        if (m.longest.rule == VECTOR_CONSTANT) {
            cell.cell_type = CELL_INTEGER;
            cell.payload.integer = form_integer(m.form);
        } else {
            cell.cell_type = CELL_ASCII;
            cell.payload.ascii = static_cast<uint8_t>(yytext[1]);
        }
        append_cell(cell);
        return;
    case VECTOR_CHARS:
    case VECTOR_OPEN:
        consume(1);
        open_nested(m.longest.rule == VECTOR_CHARS);
        return;
    case VECTOR_CLOSE:
        consume(1);
        close_vector();
        return;
    case VECTOR_SHAPE:
        consume(best);
        open_shape(false);
        return;
    case VECTOR_NONE:
        break;
    }
    // A byte that begins no item is copied out.
    std::fputc(c, stdout);
    consume(1);
}

void scan_in_chars() {
    int c = peek(0);
    Cell cell{};
    cell.cell_type = CELL_ASCII;
    if (c == '\'') {
        size_t length;
        QuoteToken token = quote_token(&length);
        consume(length);
        if (token == QUOTE_DOUBLED) {
            cell.payload.ascii = '\'';
            append_cell(cell);
        } else if (token == QUOTE_SHAPE) {
            open_shape(true);
        } else {
            close_chars();
        }
        return;
    }
    consume(1);
    if (c == '"' || c == 0) {
        std::fputc(c, stdout);
        return;
    }
    cell.payload.ascii = static_cast<uint8_t>(c);
    append_cell(cell);
}

void scan_in_shape() {
    int c = peek(0);
    if (skipped_in_shape(c)) {
        consume(1);
        return;
    }
    if (c == ']') {
        consume(1);
        apply_shape();
        return;
    }
    if (match_extent()) {
        append_extent();
        return;
    }
    std::fputc(c, stdout);
    consume(1);
}

uint32_t dropped_levels() { return frameless; }

void skip_in_literal(uint32_t* levels) {
    int c = peek(0);
    // A closing mark ends the literal at the outermost level, else the item
    // within the literal around it.
    auto close = [&] {
        if (*levels == 0) {
            start_condition = INITIAL;
            return;
        }
        --*levels;
        start_condition = IN_VECTOR;
    };
    auto shape = [&](size_t length) {
        consume(length);
        start_condition = *levels ? IN_SUBSHAPE : IN_SHAPE;
    };
    if (start_condition == IN_VECTOR) {
        if (skipped_in_vector(c)) {
            consume(1);
            return;
        }
        VectorMatch m = match_in_vector(c);
        switch (m.longest.rule) {
        case VECTOR_CHARS:
        case VECTOR_OPEN:
            consume(1);
            ++*levels;
            start_condition = m.longest.rule == VECTOR_CHARS ? IN_CHARS : IN_VECTOR;
            return;
        case VECTOR_CLOSE:
            consume(1);
            close();
            return;
        case VECTOR_SHAPE:
            shape(m.longest.length);
            return;
        case VECTOR_NONE:
            std::fputc(c, stdout);
            consume(1);
            return;
        default:
            consume(m.longest.length);
            return;
        }
    }
    if (start_condition == IN_CHARS) {
        if (c == '\'') {
            size_t length;
            QuoteToken token = quote_token(&length);
            if (token == QUOTE_SHAPE) {
                shape(length);
                return;
            }
            consume(length);
            if (token == QUOTE_CLOSE) close();
            return;
        }
        if (c == '"' || c == 0) std::fputc(c, stdout);
        consume(1);
        return;
    }
    // The extents of a shape.
    if (skipped_in_shape(c)) {
        consume(1);
    } else if (c == ']') {
        consume(1);
        close();
    } else if (size_t n = match_extent()) {
        consume(n);
    } else {
        std::fputc(c, stdout);
        consume(1);
    }
}
