// The value printer: the display form shown after every sentence and by
// OUTPUT and PRINT, TEXTWRITE and TEXTAPPEND, and the cells and arrays of
// the listing form that WRITE, SAVE and REMEMBER write and the compiler
// reads back.  Instruction records and FUNCTIONs are printed by
// disassembly.cpp; what a listing must write so that it reads back as it
// was (expressions, made names, sentences, labels set again) is the
// listing's, in listing.cpp.
#include "printer.h"
#include "printing.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "addresskeys.h"
#include "bounds.h"
#include "errors.h"
#include "frontend.h"
#include "machine.h"
#include "opcodes.h"
#include "refblock.h"
#include "stackroom.h"
#include "symtab.h"

uint8_t Instructionlengths[OPCODE_COUNT];
WriteHook write_hook;

namespace printing {

constexpr const char* INDENT = "   ";

void indent_by(FILE* f, int n) {
    for (int i = 0; i < n; ++i) std::fputs(INDENT, f);
}

const char* opname(unsigned op) { return op < OPCODE_COUNT ? Instructions[op] : ""; }
const char* text_or_empty(const char* s) { return s ? s : ""; }

// The conditional mark of the short form.
void put_mark(FILE* f, const Value& v) {
    if (v.flags & CONDITIONAL) std::fputs((v.flags & YES) ? " IF_YES" : " IF_NO", f);
}

// The parts of a hypercomplex number up to the last of parts 1 .. count-1
// that is not 0, each after the first preceded by its letter.
void put_parts(FILE* f, const char* format, const double* parts, int count) {
    static const char letters[] = "?ijklmno";
    int last = 0;
    for (int k = 1; k < count; ++k)
        if (parts[k] != 0) last = k;
    std::fputc(' ', f);
    print_double(f, format, parts[0]);
    for (int k = 1; k <= last; ++k) {
        std::fputc(letters[k], f);
        print_double(f, format, parts[k]);
    }
}

// A part of a hypercomplex number in listing form: all its digits, and no
// '+' in the exponent, which the compiler does not take inside a number
// with unit letters.
void put_listing_part(FILE* f, double d) {
    char buffer[64];
    format_listing_real(buffer, sizeof buffer, d);
    for (const char* p = buffer; *p; ++p)
        if (*p != '+') std::fputc(*p, f);
}

// The parts in listing form, up to the last that is not 0 but at least up
// to part least: so a cell that keeps its type reads back as that type.
void put_listing_parts(FILE* f, const double* parts, int count, int least) {
    static const char letters[] = "?ijklmno";
    int last = least;
    for (int k = least + 1; k < count; ++k)
        if (parts[k] != 0) last = k;
    std::fputc(' ', f);
    put_listing_part(f, parts[0]);
    for (int k = 1; k <= last; ++k) {
        std::fputc(letters[k], f);
        put_listing_part(f, parts[k]);
    }
}

bool integral_within(double x, bool strict) {
    if (std::isnan(x)) return false;
    double m = std::fabs(x);
    if (strict ? m >= TWO_TO_62 : m > TWO_TO_62) return false;
    return x == std::floor(x);
}

// A real or integer cell holding x (x within 2^62 in magnitude).
void demote_to_number(Cell& c, double x) {
    if (x == std::floor(x)) {
        c.cell_type = CELL_INTEGER;
        c.payload.integer = static_cast<int64_t>(x);
    } else {
        c.cell_type = CELL_REAL;
        c.payload.real = x;
    }
}

// The rewrites of a hypercomplex cell into a narrower type that printing
// makes.
void demote_complex(Cell& c) {
    const double* p = c.payload.parts;
    if (p[1] == 0 && std::fabs(p[0]) <= TWO_TO_62) demote_to_number(c, p[0]);
}

void demote_quaternion(Cell& c) {
    double* p = c.payload.parts;
    if (p[2] != 0 || p[3] != 0) return;
    if (p[1] != 0) {
        c.cell_type = CELL_COMPLEX;
    } else if (std::fabs(p[0]) <= TWO_TO_62) {
        demote_to_number(c, p[0]);
    }
}

// An octonion cell with zero parts 4 to 7 rewritten from its parts, which
// stay in their block: whether it was (the cell then holds them no more).
bool demote_octonion_parts(Cell& c) {
    const double* o = c.payload.octonion;
    if (!o || o[4] != 0 || o[5] != 0 || o[6] != 0 || o[7] != 0) return false;
    double kept[4] = {o[0], o[1], o[2], o[3]};
    if (kept[2] != 0 || kept[3] != 0) {
        c.cell_type = CELL_QUATERNION;
    } else if (kept[1] != 0) {
        c.cell_type = CELL_COMPLEX;
    } else if (std::fabs(kept[0]) <= TWO_TO_62) {
        demote_to_number(c, kept[0]);
        return true;
    } else {
        return false;
    }
    std::memcpy(c.payload.parts, kept, sizeof kept);
    return true;
}

void demote_octonion(Cell& c) {
    double* o = c.payload.octonion;
    if (demote_octonion_parts(c)) release(o);
}

// Consumes nothing; leaves a hypercomplex cell c of a mixed or nested
// value v rewritten as printing rewrites it.  Such a value's flags tell no
// one type of its cells, so the cell can change in its block whoever else
// holds it.  A simple scalar's cell is narrowed with its record's content
// bit instead, by narrow_scalar.
void narrow_cell(Cell& c, const Value& v) {
    if (!(v.flags & FLAGGED_BITS)) return;
    if (c.cell_type == CELL_COMPLEX) demote_complex(c);
    if (c.cell_type == CELL_QUATERNION) demote_quaternion(c);
    if (c.cell_type == CELL_OCTONION && c.payload.octonion) demote_octonion(c);
}

// The cell c of a simple scalar as printing narrows it: an integral real
// of magnitude up to 2^62 an integer, a quaternion or octonion with zero
// parts a narrower number.  An octonion's parts stay in their block.
Cell scalar_narrowed(const Cell& c) {
    Cell n = c;
    if (c.cell_type == CELL_REAL && integral_within(c.payload.real, false)) demote_to_number(n, c.payload.real);
    if (c.cell_type == CELL_QUATERNION) demote_quaternion(n);
    if (c.cell_type == CELL_OCTONION) demote_octonion_parts(n);
    return n;
}

// A simple scalar: one cell, neither COMPLEXED nor STRUCTURED.
bool simple_scalar(const Value& v) {
    return v.rank == 0 && (v.flags & ISSCALAR) && !(v.flags & (FLAGGED_BITS | ISEMPTY)) && v.data_pointer &&
           v.elements == 1;
}

// A real cell in listing form.  A text of digits alone, with at most a
// positive exponent, would read back as an integer: a fraction ".0" keeps
// it real.
void put_listing_real(FILE* f, double d) {
    char buffer[72];
    format_listing_real(buffer, 64, d);
    if (std::isfinite(d) && std::fabs(d) <= TWO_TO_62 && !std::strchr(buffer, '.') && !std::strstr(buffer, "e-")) {
        char* e = std::strchr(buffer, 'e');
        size_t at = e ? size_t(e - buffer) : std::strlen(buffer);
        std::memmove(buffer + at + 2, buffer + at, std::strlen(buffer + at) + 1);
        buffer[at] = '.';
        buffer[at + 1] = '0';
    }
    std::fputs(buffer, f);
}

// One cell of the general form.  A hypercomplex cell is displayed as it
// is and rewritten afterwards; in listing form it is rewritten first and
// listed as what it has become, so that it reads back as that type: an
// integer with all its digits (from 10^16 on, a part's exponent form
// would read back as another number, or as a real), and a cell that keeps
// its type with the zero parts its literal needs.
void print_cell(FILE* f, Cell& c, const Value& v, int indent, int listing, bool& run_open) {
    const char* fmt = listing ? "%.16lg" : "%.10lg";
    bool flagged = v.flags & FLAGGED_BITS;
    bool was_char = false;
    if (listing) narrow_cell(c, v);
    switch (c.cell_type) {
    case CELL_NESTED: {
        // One level deeper: refused (27) where the C stack has no room.
        need_stack_room();
        Value item = *c.payload.nested;
        if (listing) {
            if (in_one_record()) note_unlisted_item(item);
            disass(f, (item.flags & HASASCII) ? " " : "", item, indent + 1, 1);
        } else {
            disass(f, " ", item, indent + 1, 0);
            std::fputc(' ', f);
        }
        // Every holder of the item shares its record.
        narrow_scalar(*c.payload.nested);
        break;
    }
    case CELL_ASCII:
        if (listing) {
            if (c.payload.ascii == '\'') std::fputs(" ''''", f);
            else std::fprintf(f, " '%c'", c.payload.ascii);
        } else {
            if (!run_open) std::fputc(' ', f);
            std::fputc(c.payload.ascii, f);
            was_char = true;
        }
        break;
    case CELL_UNICODE:
        if (listing) {
            std::fprintf(f, " '%X'", unsigned(c.payload.unicode));
        } else {
            if (!run_open) std::fputc(' ', f);
            std::fprintf(f, "%X", unsigned(c.payload.unicode));
            was_char = true;
        }
        break;
    case CELL_INTEGER:
        if (listing && wide_integer(c) && !in_one_record()) put_wide_integer(f, c.payload.integer);
        else std::fprintf(f, " %lld", static_cast<long long>(c.payload.integer));
        break;
    case CELL_REAL:
        if (flagged && integral_within(c.payload.real, true)) {
            demote_to_number(c, c.payload.real);
            std::fprintf(f, " %lld", static_cast<long long>(c.payload.integer));
        } else {
            std::fputc(' ', f);
            if (listing) {
                put_listing_real(f, c.payload.real);
            } else {
                print_double(f, fmt, c.payload.real);
            }
        }
        break;
    case CELL_COMPLEX:
        if (listing) put_listing_parts(f, c.payload.parts, 2, 1);
        else put_parts(f, fmt, c.payload.parts, 2);
        break;
    case CELL_QUATERNION:
        if (listing) put_listing_parts(f, c.payload.parts, 4, 2);
        else put_parts(f, fmt, c.payload.parts, 4);
        break;
    case CELL_OCTONION:
        if (c.payload.octonion) {
            if (listing) put_listing_parts(f, c.payload.octonion, 8, 4);
            else put_parts(f, fmt, c.payload.octonion, 8);
        } else {
            std::fputs(" ???", f);
        }
        break;
    default:
        std::fputs(" ???", f);
        break;
    }
    if (!listing) narrow_cell(c, v);
    run_open = was_char;
}

// The test hook's look at where the stream stands.
[[gnu::noinline]] void note_written(FILE* f) {
    if (in_trial()) return;
    int64_t at = int64_t(lseek(fileno(f), 0, SEEK_CUR));
    if (at < 0) return;
    write_hook.last_at = at;
    if (write_hook.interrupt_at < 0 || at < write_hook.interrupt_at) return;
    write_hook.interrupt_at = -1;
    write_hook.noted_at = at;
    pending_signal = SIGINT;
}

// Every hundred cells: what the stream holds is written out, and the
// interrupt looked at.
void written_out(FILE* f) {
    std::fflush(f);
    poll_signals();
    if (write_hook.interrupt_at != 0) [[unlikely]] note_written(f);
}

// The extents of v, each after a blank.
void put_extents(FILE* f, const Value& v) {
    for (int j = 0; j < v.rank; ++j) std::fprintf(f, " %lld", static_cast<long long>(v.shape_pointer[j].payload.integer));
}

// The shape and the conditional mark of the short form.
void put_suffixes(FILE* f, const Value& v) {
    if (!(v.flags & ISSCALAR) && v.rank >= 2) {
        std::fputs(" [", f);
        put_extents(f, v);
        std::fputs(" ]", f);
    }
    put_mark(f, v);
}

void print_array(FILE* f, const Value& v, int indent, int listing) {
    bool short_form = listing || indent > 0;
    if (!v.data_pointer) {
        std::fputs(short_form ? " #NIL" : " .", f);
        if (listing) wrote_literal();
        PrintOut = 0;
        return;
    }
    // Row breaks: c[j] is the product of the extents 0 .. j.
    int rank = v.rank > 0 ? v.rank : 0;
    struct BreakTable {
        uint64_t* cells = nullptr;
        ~BreakTable() { block_free(cells); }
    } table;
    uint64_t* breaks = nullptr;
    if (rank > 0) {
        breaks = table.cells = static_cast<uint64_t*>(block_alloc(sizeof(uint64_t) * size_t(rank)));
        uint64_t product = 1;
        for (int j = 0; j < rank; ++j) {
            product *= uint32_t(v.shape_pointer[j].payload.integer);
            breaks[j] = product;
        }
    }
    auto row_breaks = [&](uint32_t i) {
        if (listing || i == 0) return;
        for (int j = rank - 1; j >= 0; --j)
            if (breaks[j] != 0 && i % breaks[j] == 0) std::fputc('\n', f);
    };
    Cell* cells = v.data_pointer;
    if (listing && !in_one_record()) narrow_before_form(v);
    if (listing && !in_one_record() && wide_integers_only(v)) {
        put_wide_array(f, v);
        return;
    }
    if (listing && !in_one_record() && (nested_scalar(v) || needs_expression(v))) {
        put_nested_expression(f, v);
        return;
    }
    CharacterForm form = NOT_CHARACTERS;
    if ((v.flags & HASASCII) && !(v.flags & FLAGGED_BITS)) form = listing ? character_form(v) : QUOTED;
    if (form == EXPRESSION) {
        put_character_expression(f, v);
        return;
    }
    if (listing) note_unlisted_array(v);
    // One record, whatever its cells: a trial that counts records leaves
    // them out.
    uint32_t written = listing && trial_counts_records_alone() ? 0 : v.elements;
    if (form == QUOTED) {
        if (listing) std::fputs(" '", f);
        else if (indent > 0) std::fputc(' ', f);
        for (uint32_t i = 0; i < written; ++i) {
            row_breaks(i);
            if (cells[i].cell_type == CELL_UNICODE) {
                std::fprintf(f, "%X", unsigned(cells[i].payload.unicode));
            } else {
                uint8_t ch = cells[i].payload.ascii;
                if (listing && ch == '\'') std::fputc('\'', f);
                std::fputc(ch, f);
            }
            if ((i + 1) % 100 == 0) written_out(f);
        }
        if (listing) std::fputc('\'', f);
    } else {
        bool bracketed = short_form && (v.depth != 0 || form == ITEMS_OF_SCALAR);
        if (bracketed) std::fputs(" (", f);
        std::optional<LiteralOpen> literal;
        if (listing && bracketed) literal.emplace();
        bool run_open = false;
        for (uint32_t i = 0; i < written; ++i) {
            row_breaks(i);
            print_cell(f, cells[i], v, indent, listing, run_open);
            if ((i + 1) % 100 == 0) {
                written_out(f);
            } else if (cells[i].cell_type == CELL_NESTED) {
                // Items can share blocks: a small value may have very many.
                poll_signals();
            }
        }
        if (bracketed) std::fputs(" )", f);
        literal.reset();
        if (form == ITEMS_OF_SCALAR) {
            wrote_literal();
            put_operation(f, "FIRST", true);
            put_joined_mark(f, v, false);
            return;
        }
    }
    if (short_form) put_suffixes(f, v);
    // One literal, however many cells.
    if (listing) wrote_literal();
}

}  // namespace printing

using namespace printing;

int format_double(char* buffer, size_t size, const char* format, double d) {
    // A NaN with its sign bit set would print as "-nan".
    if (std::isnan(d)) d = std::fabs(d);
    return std::snprintf(buffer, size, format, d);
}

void print_double(FILE* f, const char* format, double d) {
    char buffer[128];
    format_double(buffer, sizeof buffer, format, d);
    std::fputs(buffer, f);
}

int format_listing_real(char* buffer, size_t size, double d) {
    // Sixteen digits, or seventeen when sixteen would not read back as the
    // same double.
    int n = format_double(buffer, size, "%.16lg", d);
    if (std::isfinite(d) && std::strtod(buffer, nullptr) != d) n = format_double(buffer, size, "%.17lg", d);
    return n;
}

void disass(FILE* f, const char* title, Value v, int indent, int listing) {
    std::optional<ListingOpen> open;
    if (listing) open.emplace();
    std::fputs(title, f);
    if (listing && listed_as_run() && (v.flags & CONDITIONAL) && v.rank != KIND_OPERATOR && v.rank != KIND_FUNCTION &&
        !in_one_record() && !joins_cells(v)) {
        std::fputs((v.flags & YES) ? " 1" : " 0", f);
        wrote_literal();
        put_operation(f, "CHECK", true);
    }
    if (v.flags & ISEMPTY) {
        if (listing) {
            put_empty_listing(f, v);
        } else {
            indent_by(f, indent);
            std::fputs(".\n", f);
        }
        PrintOut = 0;
        return;
    }
    bool long_form = !listing && indent == 0;
    if (v.rank < 0 && print_record(f, v, indent, long_form, listing)) {
        if (!in_trial()) std::fflush(f);
        return;
    }
    // An array, or a record of no kind of the table.
    // A simple scalar prints as narrowed (an integral real before it is
    // shown, a hypercomplex cell before it is listed, and displayed as it
    // is) from a copy of its cell, under flags that tell the copy: its
    // block may have other holders, whose flags name its cell as it is.
    // The record printed is narrowed afterwards, flags with cell, where
    // its holder is known (narrow_scalar).
    Cell shown;
    if (simple_scalar(v) && (listing || v.data_pointer->cell_type == CELL_REAL)) {
        shown = scalar_narrowed(*v.data_pointer);
        v.data_pointer = &shown;
        v.flags = (v.flags & ~TYPE_BITS) | content_bit(shown.cell_type);
    } else if (v.rank == 0 && (v.flags & HASREAL) && v.data_pointer && v.data_pointer->cell_type == CELL_REAL &&
               integral_within(v.data_pointer->payload.real, false)) {
        demote_to_number(*v.data_pointer, v.data_pointer->payload.real);
    }
    print_array(f, v, indent, listing);
    if (!v.data_pointer) return;
    if (!in_trial()) std::fflush(f);
}

void narrow_scalar(Value& v) {
    if (!simple_scalar(v)) return;
    Cell narrowed = scalar_narrowed(*v.data_pointer);
    if (narrowed.cell_type == v.data_pointer->cell_type) return;
    if (sole_holder(v.data_pointer)) {
        if (v.data_pointer->cell_type == CELL_OCTONION) release(v.data_pointer->payload.octonion);
        *v.data_pointer = narrowed;
    } else {
        // The other holders keep the block with its cell as it is.  Without
        // the storage for a block of its own the record stays as it is too.
        Cell* own = static_cast<Cell*>(block_try_alloc(sizeof(Cell)));
        if (!own) return;
        *own = narrowed;
        release_data(v.data_pointer, v.flags, 1);
        v.data_pointer = own;
    }
    v.flags = (v.flags & ~TYPE_BITS) | content_bit(narrowed.cell_type);
}

void narrow_listed(Value* first, Value* last, SymbolTable* table) {
    for (Value* v = first; v && v <= last; ++v) narrow_scalar(*v);
    if (!table) return;
    for (SymbolEntry& bucket : table->bucket)
        for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) narrow_scalar(*e->value);
}

void dump(FILE* f, const char* title, Value v) {
    PrintOut = 1;
    disass(f, title, v, 0, 0);
    PrintOut = 0;
}

void detail_type(const char* title, uint64_t flags) {
    struct Name {
        uint32_t bit;
        const char* text;
    };
    static const Name names[] = {
        {ISVARIABLE, " ISVARIABLE"}, {ISLOCAL, " ISLOCAL"}, {ISADDRESS, " ISADDRESS"}, {ISFUNCTION, " ISFUNCTION"},
        {INOUT, " INOUT"}, {COMPLEXED, " COMPLEXED"}, {GLOBAL, " GLOBAL"}, {GLOBALCHANGE, " GLOBALCHANGE"},
        {STRUCTURED, " STRUCTURED"}, {HASASCII, " HASASCII"}, {HASUNICODE, " HASUNICODE"},
        {HASINTEGER, " HASINTEGER"}, {HASREAL, " HASREAL"}, {HASCOMPLEX, " HASCOMPLEX"},
        {HASQUATERNION, " HASQUATERNION"}, {HASOCTONION, " HASOCTONION"}, {HASFUNCTION, " HASFUNCTION"},
        {ISSCALAR, " ISSCALAR"}, {ISONEELEMENT, " ISONEELEMENT"}, {ISVECTOR, " ISVECTOR"}, {ISARRAY, " ISARRAY"},
        {ISSTRUCTURE, " ISSTRUCTURE"}, {ISEMPTY, " ISEMPTY"}, {ISAPV, " ISAPV"}, {ISPROBABLE, " ISPROBABLE"},
        {SAMERANK, " SAMERANK"}, {LEFTSCALAR, " LEFTSCALAR"},
    };
    std::printf(" %s", title);
    if (flags == 0) {
        std::fputs(" END", stdout);
    } else {
        for (const Name& n : names)
            if (flags & n.bit) std::fputs(n.text, stdout);
        if (flags & CONDITIONAL) std::fputs((flags & YES) ? " CONDITIONAL YES" : " CONDITIONAL NO", stdout);
        if (flags & ISOPERATOR) std::fputs(" ISOPERATOR", stdout);
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void type(uint64_t flags) { detail_type("", flags); }

void at(Value v) {
    detail_type("", v.flags);
    if (v.rank < 2 && v.rank >= -10) std::fputs(Ranks[v.rank + 10], stdout);
    else std::printf("rank %d", v.rank);
    std::printf(" depth %d, elements %d", int(v.depth), int(v.elements));
    if (v.flags & NAME_BITS) {
        std::printf("\n%s\n", text_or_empty(v.name_pointer));
    } else {
        std::fputs(" shape: [ ", stdout);
        if (v.rank > 0 && v.shape_pointer)
            for (int j = 0; j < v.rank; ++j) std::printf("%lld ", static_cast<long long>(v.shape_pointer[j].payload.integer));
        std::fputs("]\n", stdout);
    }
    std::printf("refr(data_pointer) %lld, refr(shape_pointer) %lld", static_cast<long long>(refr(v.data_pointer)),
                static_cast<long long>(refr(v.shape_pointer)));
    if (v.flags == 0) {
        if (!v.shape_pointer) std::fputs(", refr(shape_pointer) NONE", stdout);
        else std::printf(", refr(shape_pointer) %lld\n", static_cast<long long>(refr(v.shape_pointer)));
    }
    PrintOut = 1;
    disass(stdout, "\n", v, 0, 1);
    PrintOut = 0;
    std::fputs("\n\n", stdout);
}

void DumpAll() {}

void initinstrlens() {
    for (int n = 0; n < OPCODE_COUNT - 1; ++n) Instructionlengths[n] = uint8_t(std::strlen(Instructions[n]) + 1);
}
