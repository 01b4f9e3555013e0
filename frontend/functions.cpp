// FUNCTION definitions and conditional marks: headers open a compile level
// whose records go into a code block of their own, ";" closes it, and ?Y
// and ?N attach to the record before them.
#include <cstring>

#include "compiler.h"
#include "errors.h"
#include "opcodes.h"
#include "refblock.h"

namespace {

// A body is compiled into a block with room for the header copy, the body
// up to its limit, a FUNCTIONEND written past the limit, and the end record.
constexpr uint64_t BODY_BLOCK_RECORDS = 1 + PROGRAM_RECORDS + 1 + 1;

// Blanks, and newlines when allowed.
size_t spaces(size_t p, bool newlines) {
    while (peek(p) == ' ' || (newlines && peek(p) == '\n')) ++p;
    return p;
}

// A count of a header: a sign ('-' or 0xAF) and digits.  Returns where it
// ends (0: none) and its value modulo 2^64, whose low 16 bits are kept.
size_t count_at(size_t p, uint64_t* value) {
    bool negative = peek(p) == '-' || peek(p) == 0xAF;
    size_t q = p + (negative ? 1 : 0);
    uint64_t v = 0;
    size_t d = 0;
    for (int c; (c = peek(q + d)) >= '0' && c <= '9'; ++d) v = v * 10 + uint64_t(c - '0');
    if (d == 0) return 0;
    *value = negative ? 0 - v : v;
    return q + d;
}

}  // namespace

size_t match_counted_header(int16_t* valence, uint16_t* locals) {
    uint64_t n = 0, m = 0;
    if (text_at(0, "ARGS")) {
        size_t p = count_at(spaces(4, true), &n);
        if (!p) return 0;
        p = spaces(p, true);
        *valence = int16_t(uint16_t(n));
        *locals = 0;
        if (text_at(p, "FUNCTION")) return p + 8;
        if (text_at(p, "NEADIC")) return p + 6;
        if (!text_at(p, "VARS")) return 0;
        size_t q = count_at(spaces(p + 4, true), &m);
        if (!q) return 0;
        q = spaces(q, false);
        *locals = uint16_t(m);
        return text_at(q, "FUNCTION") ? q + 8 : 0;
    }
    if (text_at(0, "VARS")) {
        size_t p = count_at(spaces(4, true), &m);
        if (!p) return 0;
        p = spaces(p, true);
        *locals = uint16_t(m);
        static const char* const words[] = {"NILADIC", "MONADIC", "DYADIC", "TRIADIC"};
        for (int v = 0; v < 4; ++v) {
            if (text_at(p, words[v])) {
                *valence = int16_t(v);
                return p + std::strlen(words[v]);
            }
        }
        if (!text_at(p, "ARGS")) return 0;
        size_t q = count_at(spaces(p + 4, true), &n);
        if (!q) return 0;
        q = spaces(q, false);
        *valence = int16_t(uint16_t(n));
        return text_at(q, "FUNCTION") ? q + 8 : 0;
    }
    return 0;
}

void function_header(int16_t valence, uint16_t locals) {
    if (pcsp >= COMPILE_FRAMES) {
        // No frame is left for the definition: the sentence is abandoned,
        // and read on to its end with this definition open.
        if (!sentence_abandoned) exception(E_PROGRAMME_STORAGE_FULL, nullptr, nullptr);
        sentence_abandoned = true;
        ++excess_headers;
        return;
    }
    CompileFrame& frame = returnstack[pcsp];
    frame = CompileFrame{cursor, pctop, funcvars, nullptr, FRAME_FUNCTION};
    Value& f = *cursor;
    f = Value{};
    f.rank = KIND_FUNCTION;
    f.flags = ISFUNCTION;
    set_valence(f, valence);
    set_locals(f, locals);
    funcvars = locals;
    Value* block = new_records(BODY_BLOCK_RECORDS);
    f.code_pointer = block;
    block[0] = f;  // the header copy collects the body's marks
    cursor = block + 1;
    pctop = cursor + PROGRAM_RECORDS;
    frame.base = cursor;
    ++pcsp;
}

void function_end(const char* word) {
    if (pcsp <= 1 || returnstack[pcsp - 1].kind != FRAME_FUNCTION) {
        std::fputs("[Zomek] error: No FUNCTION pending!\n", stderr);
        return;
    }
    Value* base = level_base();
    uint32_t n = uint32_t(cursor - base) + 1;  // body records, FUNCTIONEND included
    operator_record(ISOPERATOR, FUNCTIONEND, stringdup(word)).last_index = int32_t(n);
    // Beyond the limit it is reported, and still ends the body (the block
    // has its room): the FUNCTION lists and reads back alike.
    store_record(true);
    base[n] = Value{};  // the end record
    // The block is cut to the header copy, the body and the end record;
    // whatever pointed at the block points at the cut one.
    Value* old = base - 1;
    Value* block = new_records(uint64_t(n) + 2);
    std::memcpy(static_cast<void*>(block), old, (uint64_t(n) + 2) * sizeof(Value));
    block[0].code_pointer = block;
    for (uint32_t i = 1; i <= n; ++i) {
        Value& r = block[i];
        // CHECK records, marked or not, point at the block of their FUNCTION.
        if (r.rank == KIND_OPERATOR && r.code_pointer == old) r.code_pointer = block;
    }
    block_free(old);
    CompileFrame& frame = returnstack[--pcsp];
    pctop = frame.pctop;
    funcvars = frame.funcvars;
    cursor = frame.pc;
    cursor->flags |= block[0].flags;
    cursor->elements = n;
    cursor->code_pointer = block;
    store_record();
}

void conditional_mark(const char* word, uint16_t opcode) {
    bool body = returnstack[pcsp - 1].kind == FRAME_FUNCTION;
    if (cursor == level_base() && !body) {
        // Nothing stands before the mark.
        exception(E_SYNTAX_ERROR, nullptr, nullptr);
        return;
    }
    Value* p = cursor - 1;  // at the start of a body: the header copy
    uint32_t marks = opcode == IF_YES ? CONDITIONAL | YES : CONDITIONAL;
    if (p->rank == KIND_FUNCTION) {
        // A conditional call of the function on top of the stack.
        set_operand(operator_record(ISFUNCTION, opcode, stringdup(word)), OPERAND_CALL_FUNCTION);
        store_record();
        return;
    }
    if (p->rank == KIND_OPERATOR) {
        uint16_t op = opcode_of(*p);
        // A label definition has no name text of its own: its label's name
        // stands for it, so that the listing reads back as the label.
        char* old = p->name_pointer;
        const char* shown = old                             ? old
                            : op == NOOP && p->text_pointer ? p->text_pointer
                                                            : Instructions[op];
        p->name_pointer = join_names(shown, word);
        release(old);
        bool pointed = points_at_code(*p);
        p->elements = operand_of(*p);
        set_operand(*p, op);
        set_opcode(*p, opcode);
        unlink_code(*p, pointed);
    }
    p->flags |= marks;
}

void unlink_code(Value& r, bool pointed) {
    if (pointed && !points_at_code(r)) r.text_pointer = nullptr;
}

void drop_functions() {
    if (pcsp <= 1) return;
    // Nothing has run the definitions left open: their records and body
    // blocks are given back, the innermost first (its header lies in the
    // next one, at the place its FUNCTION record was to be stored).
    Value* end = cursor;
    for (int i = pcsp - 1; i >= 1; --i) {
        CompileFrame& frame = returnstack[i];
        if (frame.kind != FRAME_FUNCTION) continue;
        for (Value* p = frame.base; p < end; ++p) freestruct(*p);
        block_free(frame.pc->code_pointer);
        *frame.pc = Value{};
        end = frame.pc;
    }
    cursor = returnstack[1].pc;
    pctop = returnstack[1].pctop;
    funcvars = 0;
    pcsp = 1;
}
