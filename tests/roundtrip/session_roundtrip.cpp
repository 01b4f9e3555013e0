// The round trip of a saved session.
#include "session_roundtrip.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bounds.h"
#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "machine.h"
#include "printer.h"
#include "record_check.h"
#include "recursives.h"
#include "refblock.h"
#include "streams.h"
#include "symtab.h"

namespace roundtrip {

void (*before_comparing)() = nullptr;

namespace {

// Marks the machine adds while it runs, which no source text carries:
// ISPROBABLE on the argument of PROBABLY and ROLL (also when they are
// refused) and on a FUNCTION whose CHECK decided at random, GLOBALCHANGE on
// a FUNCTION whose memoised result could not be kept.
constexpr uint32_t RUN_MARKS = ISPROBABLE | GLOBALCHANGE;

// A name as it can be shown in a message: bytes outside the printable
// ASCII range as \xHH.
std::string shown(const char* name) {
    std::string s;
    for (const auto* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (*p >= 0x20 && *p < 0x7F) {
            s += char(*p);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(*p));
            s += hex;
        }
    }
    return s;
}

bool same_text(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// Whether an array holds, at any depth, an item of an instruction kind.
bool holds_records(const Value& v) {
    if (v.rank < 0 || !(v.flags & STRUCTURED) || !v.data_pointer) return false;
    for (uint32_t i = 0; i < v.elements; ++i) {
        const Cell& c = v.data_pointer[i];
        if (c.cell_type == CELL_NESTED && c.payload.nested &&
            (c.payload.nested->rank < 0 || holds_records(*c.payload.nested)))
            return true;
    }
    return false;
}

bool same_value(const Value& a, const Value& b);

// The tables the records compared name symbols of: the session's and the
// one read back.  A VARIABLE, ADDRESS or LABEL record names its table's
// symbol or a forgotten one (a record the table no longer holds); read
// back, a record must name its table's symbol exactly where the original
// does, and a forgotten one where the original does, the same forgotten
// one wherever the original names the same (so the records pair one to
// one), holding the same value.  Symbols named like keywords compare by
// their names alone: one forgotten reads back as one made without a value.
struct Naming {
    SymbolTable* original = nullptr;
    SymbolTable* loaded = nullptr;
    std::unordered_map<const Value*, const Value*> pairs, pairs_back;
    std::vector<std::pair<const Value*, const Value*>> to_compare;
    std::vector<std::string> differences;
};
Naming* naming = nullptr;

bool table_holds(SymbolTable* t, const char* name, const Value* record) {
    SymbolEntry* e = t ? checksym(t, name) : nullptr;
    return e && e->value == record;
}

bool same_symbol(const Value& a, const Value& b) {
    if (!naming || !a.name_pointer || is_template_form(a.name_pointer) || (a.flags & ISLOCAL)) return true;
    bool held_a = table_holds(naming->original, a.name_pointer, a.value_pointer);
    bool held_b = table_holds(naming->loaded, b.name_pointer, b.value_pointer);
    if (held_a != held_b) {
        naming->differences.push_back(std::string("a record of ") + shown(a.name_pointer) +
                                      (held_a ? " names the table's symbol, read back a forgotten one"
                                              : " names a forgotten symbol, read back the table's"));
        return false;
    }
    if (held_a) return true;
    auto there = naming->pairs.find(a.value_pointer);
    auto back = naming->pairs_back.find(b.value_pointer);
    if (there == naming->pairs.end() && back == naming->pairs_back.end()) {
        naming->pairs.emplace(a.value_pointer, b.value_pointer);
        naming->pairs_back.emplace(b.value_pointer, a.value_pointer);
        naming->to_compare.emplace_back(a.value_pointer, b.value_pointer);
        return true;
    }
    if (there != naming->pairs.end() && there->second == b.value_pointer) return true;
    naming->differences.push_back("records of forgotten symbols " + shown(a.name_pointer) +
                                  " read back as records of other ones");
    return false;
}

// The forgotten symbols paired so far (and those their values name in
// turn), value by value.
void compare_forgotten(Outcome& o) {
    if (!naming) return;
    for (size_t i = 0; i < naming->to_compare.size(); ++i) {
        const auto [a, b] = naming->to_compare[i];
        bool same = (a->flags == 0) == (b->flags == 0) && (a->flags == 0 || same_value(*a, *b));
        if (!same) o.differences.push_back(std::string("a forgotten symbol reads back with another value"));
    }
    for (const std::string& d : naming->differences) o.differences.push_back(d);
    naming->differences.clear();
}

// Adds the cells of v and of its items, at every depth, to *count; false
// as soon as the count passes limit.
bool count_cells(const Value& v, uint64_t limit, uint64_t* count) {
    if (v.rank < 0) {
        if (v.rank != KIND_FUNCTION || !v.code_pointer) return ++*count <= limit;
        for (uint32_t i = 1; i <= v.elements; ++i)
            if (!count_cells(v.code_pointer[i], limit, count)) return false;
        return true;
    }
    *count += v.elements;
    if (*count > limit) return false;
    if (!(v.flags & STRUCTURED) || !v.data_pointer) return true;
    for (uint32_t i = 0; i < v.elements; ++i) {
        const Cell& c = v.data_pointer[i];
        if (c.cell_type == CELL_NESTED && c.payload.nested && !count_cells(*c.payload.nested, limit, count)) return false;
    }
    return true;
}

// One cell of each as a scalar, compared as MATCH compares cells.
bool same_simple_cell(const Cell& a, const Cell& b) {
    Value x{}, y{};
    x.flags = y.flags = ISSCALAR;
    x.elements = y.elements = 1;
    x.data_pointer = const_cast<Cell*>(&a);
    y.data_pointer = const_cast<Cell*>(&b);
    return exactmatch(&x, &y) != 0;
}

// The conditional marks of two arrays and of their items, at every depth,
// which MATCH does not look at.
bool same_marks(const Value& a, const Value& b) {
    constexpr uint32_t MARKS = CONDITIONAL | YES;
    if ((a.flags & MARKS) != (b.flags & MARKS)) return false;
    if (a.rank < 0 || b.rank < 0 || !(a.flags & STRUCTURED) || !a.data_pointer || !b.data_pointer) return true;
    for (uint32_t i = 0; i < a.elements && i < b.elements; ++i) {
        const Cell& ca = a.data_pointer[i];
        const Cell& cb = b.data_pointer[i];
        if (ca.cell_type == CELL_NESTED && cb.cell_type == CELL_NESTED && ca.payload.nested && cb.payload.nested &&
            !same_marks(*ca.payload.nested, *cb.payload.nested))
            return false;
    }
    return true;
}

// Arrays: the same rank, depth, extents, shape flags and marks, and cells
// that MATCH with EXACT finds the same (items of an instruction kind record
// by record).  The shape flags decide how a value extends over another
// (ISONEELEMENT as a scalar does), which MATCH does not look at.
bool same_array(const Value& a, const Value& b) {
    if (a.depth != b.depth || a.elements != b.elements || (a.flags & SHAPE_BITS) != (b.flags & SHAPE_BITS) ||
        !same_marks(a, b))
        return false;
    for (int j = 0; j < a.rank; ++j) {
        if (!a.shape_pointer || !b.shape_pointer) return a.shape_pointer == b.shape_pointer;
        if (extent(a, j) != extent(b, j)) return false;
    }
    if (!holds_records(a) && !holds_records(b)) return exactmatch(&a, &b) != 0;
    if (!a.data_pointer || !b.data_pointer) return false;
    for (uint32_t i = 0; i < a.elements; ++i) {
        const Cell& ca = a.data_pointer[i];
        const Cell& cb = b.data_pointer[i];
        bool na = ca.cell_type == CELL_NESTED, nb = cb.cell_type == CELL_NESTED;
        if (na != nb) return false;
        if (na ? !(ca.payload.nested && cb.payload.nested && same_value(*ca.payload.nested, *cb.payload.nested))
               : !same_simple_cell(ca, cb))
            return false;
    }
    return true;
}

// Instruction records: the same words, names and local slots; a FUNCTION
// the same header and body, record by record.
bool same_record(const Value& a, const Value& b) {
    uint32_t kept = a.rank == KIND_FUNCTION ? ~RUN_MARKS : ~uint32_t(ISPROBABLE);
    if ((a.flags & kept) != (b.flags & kept) || a.depth != b.depth || a.elements != b.elements) return false;
    switch (a.rank) {
    case KIND_FUNCTION: {
        if (!a.code_pointer || !b.code_pointer) return a.code_pointer == b.code_pointer;
        const Value& ha = a.code_pointer[0];
        const Value& hb = b.code_pointer[0];
        if ((ha.flags & kept) != (hb.flags & kept) || ha.depth != hb.depth) return false;
        for (uint32_t i = 1; i <= a.elements; ++i)
            if (!same_value(a.code_pointer[i], b.code_pointer[i])) return false;
        return true;
    }
    case KIND_VARIABLE:
    case KIND_ADDRESS:
    case KIND_LABEL:
        return same_text(a.name_pointer, b.name_pointer) && same_symbol(a, b);
    case KIND_LOCAL_VARIABLE:
    case KIND_LOCAL_ADDRESS:
        return (a.data_pointer ? a.data_pointer->payload.integer : -1) ==
               (b.data_pointer ? b.data_pointer->payload.integer : -1);
    case KIND_OPERATOR: {
        if (!same_text(a.name_pointer, b.name_pointer)) return false;
        if (!a.data_pointer || !b.data_pointer) return a.data_pointer == b.data_pointer;
        // A label's mark, rewritten by suffix words and conditional marks
        // or not, points at its label's name; CHECK at its code.
        const char* la = label_defined_by(a);
        const char* lb = label_defined_by(b);
        return la ? lb && same_text(la, lb) : !lb;
    }
    default:
        return true;
    }
}

bool same_value(const Value& a, const Value& b) {
    if (a.rank != b.rank) return false;
    return a.rank >= 0 ? same_array(a, b) : same_record(a, b);
}

template <typename Visit>
void each_symbol(SymbolTable* t, Visit visit) {
    for (SymbolEntry& bucket : t->bucket)
        for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) visit(*e);
}

// How reading a text back ended.
enum class ReadBack { WHOLE, UNWOUND, INTERRUPTED };

// The compiler's notes on a record that stands: the sentence is compiled
// and run all the same, so a value made by such a sentence reads back
// with the same note, and whether it read back is the comparison's to
// say.  Every other message while reading back is a difference.
bool compiler_note(int code) {
    switch (code) {
    case E_MISSING_FUNCTION_FOR_OUTERPRODUCT:
    case E_MISSING_FUNCTION_FOR_REDUCE:
    case E_UNINITIALIZED_GOTO:
    case E_LOCAL_VARIABLE_NAMES_INTEGERS:
    case E_LOCAL_VARIABLES_USED_FUNCTIONS:
    case E_LOCAL_VARIABLE_NUMBER_GREATER:
    case E_TOO_MANY_VARIABLES:
    case E_WRAP_REFLECT_MODIFIER_AVAILABLE:
        return true;
    default:
        return false;
    }
}

// The messages reported while reading back, less the compiler's notes.
struct Reported {
    uint64_t count = 0;
    int last = 0;
    bool compiling = false;
};
Reported reported;

void note_message(int code) {
    if (reported.compiling && compiler_note(code)) return;
    ++reported.count;
    reported.last = code;
}

// Reads text back as LOAD runs a file: sentence after sentence, each run
// at level 1 on the stack, until the text's end or an abandoned sentence
// or an unwound run (out of storage, an interrupt).
ReadBack read_back(const std::string& text) {
    streams::Reading in(text);
    if (!in.file()) return ReadBack::UNWOUND;
    struct Area {
        Value* records;
        ~Area() { release(records); }
    } made{new_records(COMPILE_AREA_RECORDS)};
    Value* area = made.records;
    for (;;) {
        reported.compiling = true;
        int64_t count = fill(area, symbols, &quads, in.file(), nullptr, 0);
        reported.compiling = false;
        if (count <= 0) return ReadBack::UNWOUND;
        const Value& head = area[0];
        if ((head.flags == 0 || head.rank == KIND_OPERATOR) && opcode_of(head) == ENDPROCESS) {
            cleanup(area);
            return ReadBack::WHOLE;
        }
        ReadBack ended = ReadBack::WHOLE;
        try {
            sp = machine(area, symbols, &stack[1], &stack[1], sp, &quads, 1, 0);
        } catch (Unwind& u) {
            ended = u.value <= -1000 ? ReadBack::INTERRUPTED : ReadBack::UNWOUND;
        } catch (std::bad_alloc&) {
            ended = ReadBack::UNWOUND;
        }
        cleanup(area);
        if (ended != ReadBack::WHOLE) return ended;
    }
}

// The difference the messages reported while reading back make: the text
// did not read back as it was written.
std::string reported_difference() {
    std::string d = "reading back reported " + std::to_string(reported.count) +
                    (reported.count == 1 ? " message" : " messages");
    return d + ", the last \"" + errors(unsigned(reported.last)) + "\"";
}

// The stack read back against the one saved.
void compare_stack(Outcome& o, const std::vector<Value>& stacked) {
    size_t depth = size_t(sp - stack);
    if (depth != stacked.size()) {
        o.differences.push_back("the stack holds " + std::to_string(depth) + " values after reading back, not " +
                                std::to_string(stacked.size()));
    } else {
        for (size_t i = 0; i < depth; ++i)
            if (!same_value(stacked[i], stack[1 + i]))
                o.differences.push_back("stack value " + std::to_string(i + 1) + " reads back as another value");
    }
}

// Every symbol of the session (the original table) read back: the same
// value, or none where it had none (except a variable of the reader's own
// of that name, which keeps its value: reader_kept says which).
template <typename Kept>
void compare_session_symbols(Outcome& o, SymbolTable* original, Kept reader_kept) {
    SymbolTable* loaded = symbols;
    each_symbol(original, [&](SymbolEntry& e) {
        SymbolEntry* l = checksym(loaded, e.name);
        bool set = l && l->value->flags != 0;
        if (e.value->flags == 0) {
            if (set && !reader_kept(e.name))
                o.differences.push_back("symbol " + shown(e.name) + " has a value only after reading back");
        } else if (!set) {
            o.differences.push_back("symbol " + shown(e.name) + " has no value after reading back");
        } else if (!same_value(*e.value, *l->value)) {
            o.differences.push_back("symbol " + shown(e.name) + " reads back as another value");
        }
    });
}

// Pairs the forgotten symbols of original and of the table read back
// while it lives (and not while Unnamed lives within it).
struct Pairing {
    Naming pairs;
    Naming* outer = naming;
    Pairing(SymbolTable* original, SymbolTable* loaded) {
        pairs.original = original;
        pairs.loaded = loaded;
        naming = &pairs;
    }
    ~Pairing() { naming = outer; }
    Pairing(const Pairing&) = delete;
    Pairing& operator=(const Pairing&) = delete;
};
struct Unnamed {
    Naming* outer = naming;
    Unnamed() { naming = nullptr; }
    ~Unnamed() { naming = outer; }
    Unnamed(const Unnamed&) = delete;
    Unnamed& operator=(const Unnamed&) = delete;
};

void compare(Outcome& o, SymbolTable* original, const std::vector<Value>& stacked) {
    Pairing pairing(original, symbols);
    if (o.first != o.second) o.differences.push_back("the two saved texts differ");
    compare_session_symbols(o, original, [](const char*) { return false; });
    each_symbol(symbols, [&](SymbolEntry& e) {
        SymbolEntry* before = checksym(original, e.name);
        if (e.value->flags != 0 && (!before || before->value->flags == 0))
            o.differences.push_back("symbol " + shown(e.name) + " has a value only after reading back");
    });
    compare_stack(o, stacked);
    compare_forgotten(o);
}

// The labels that the session's FUNCTIONs define or name (a label's mark,
// rewritten or not, and a label's address or its symbol's in a body), and
// the names of the forgotten symbols they hold (a record that t does not
// hold, not named like a keyword), at any depth of the values on its
// stack, in its symbols and in those forgotten symbols: read into a
// session of the reader's own, the listing leaves them as the session has
// them (set, without a value, or not held), whatever the reader held.
std::unordered_set<std::string> labels_of_bodies(SymbolTable* t, const std::vector<Value>& stacked) {
    std::unordered_set<std::string> names;
    std::unordered_set<const void*> walked;  // code blocks and items shared are walked once
    std::vector<const Value*> open;
    for (const Value& v : stacked) open.push_back(&v);
    each_symbol(t, [&](SymbolEntry& e) {
        if (e.value->flags != 0) open.push_back(e.value);
    });
    while (!open.empty()) {
        const Value& v = *open.back();
        open.pop_back();
        bool symbol = v.rank == KIND_VARIABLE || v.rank == KIND_ADDRESS || v.rank == KIND_LABEL;
        if (symbol && v.name_pointer && v.value_pointer && !(v.flags & ISLOCAL) && !is_template_form(v.name_pointer) &&
            !table_holds(t, v.name_pointer, v.value_pointer)) {
            names.insert(v.name_pointer);
            if (v.value_pointer->flags != 0 && walked.insert(v.value_pointer).second) open.push_back(v.value_pointer);
        }
        if (v.rank == KIND_FUNCTION && v.code_pointer && walked.insert(v.code_pointer).second) {
            for (uint32_t i = 1; i <= v.elements; ++i) {
                const Value& r = v.code_pointer[i];
                if (const char* label = label_defined_by(r)) names.insert(label);
                else if (r.rank == KIND_LABEL && r.name_pointer) names.insert(r.name_pointer);
                else if (r.rank == KIND_ADDRESS && r.name_pointer && (r.name_pointer[0] == '%' || r.name_pointer[0] == ':'))
                    names.insert(r.name_pointer);
                if (!label_defined_by(r)) open.push_back(&r);
            }
        } else if (v.rank >= 0 && (v.flags & STRUCTURED) && v.data_pointer && walked.insert(v.data_pointer).second) {
            for (uint32_t i = 0; i < v.elements; ++i) {
                const Cell& c = v.data_pointer[i];
                if (c.cell_type == CELL_NESTED && c.payload.nested) open.push_back(c.payload.nested);
            }
        }
    }
    return names;
}

// Read into the reader's own session (reader: the same text run into a
// table of its own): every variable of the reader's that the session does
// not set keeps its value (a label that the session's FUNCTIONs define or
// name, and the name of a forgotten symbol they hold, is the session's),
// no other symbol has a value, and a name like a keyword is held exactly
// where the session or the reader held it.  A label the session holds
// without a value that nothing listed names is the reader's.
void compare_read_into(Outcome& o, SymbolTable* original, SymbolTable* reader, const std::vector<Value>& stacked) {
    Pairing pairing(original, symbols);
    std::unordered_set<std::string> named = labels_of_bodies(original, stacked);
    auto defined = [&](const char* name) {
        SymbolEntry* e = checksym(original, name);
        return (e && e->value->flags != 0) || named.count(name) > 0;
    };
    auto kept = [&](const char* name) {
        SymbolEntry* r = checksym(reader, name);
        return r && r->value->flags != 0 && !defined(name);
    };
    compare_session_symbols(o, original, kept);
    // The reader's own values name the reader's symbols.
    std::optional<Unnamed> unnamed(std::in_place);
    each_symbol(reader, [&](SymbolEntry& e) {
        if (e.value->flags == 0 || defined(e.name)) return;
        SymbolEntry* l = checksym(symbols, e.name);
        if (!l || l->value->flags == 0)
            o.differences.push_back("the reader's symbol " + shown(e.name) + " has no value after reading");
        else if (!same_value(*e.value, *l->value))
            o.differences.push_back("the reader's symbol " + shown(e.name) + " has another value after reading");
    });
    unnamed.reset();
    each_symbol(symbols, [&](SymbolEntry& e) {
        bool held = checksym(original, e.name) || checksym(reader, e.name);
        if (e.value->flags != 0 && !checksym(original, e.name) && named.count(e.name))
            o.differences.push_back("symbol " + shown(e.name) + ", which the session does not hold, has a value after reading");
        else if (e.value->flags != 0 && !defined(e.name) && !kept(e.name))
            o.differences.push_back("symbol " + shown(e.name) + " has a value only after reading");
        else if (!held && is_template_form(e.name))
            o.differences.push_back("symbol " + shown(e.name) + ", named like a keyword, is left after reading");
    });
    each_symbol(reader, [&](SymbolEntry& e) {
        if (is_template_form(e.name) && !checksym(symbols, e.name))
            o.differences.push_back("the reader's symbol " + shown(e.name) + " is gone after reading");
    });
    compare_stack(o, stacked);
    compare_forgotten(o);
}

// Runs text into the table t as LOAD runs a file, on an empty stack that
// it leaves empty again.
void run_into(SymbolTable* t, const std::string& text) {
    SymbolTable* outer = symbols;
    symbols = t;
    sp = &stack[0];
    read_back(text);
    while (sp > &stack[0]) {
        freestruct(*sp);
        *sp-- = Value{};
    }
    symbols = outer;
}

// The common part of check_session and check_read_into: reader null reads
// back into an empty table (spare, or one made for it) and saves again;
// else into a table the reader text has been run into.
Outcome check(uint64_t cell_limit, SymbolTable* spare, int room, const std::string* reader) {
    Outcome o;
    // The size first: the walks after it stay within the limit.
    bool within = true;
    uint64_t cells = 0;
    for (Value* v = stack + 1; v <= sp && within; ++v) within = count_cells(*v, cell_limit, &cells);
    each_symbol(symbols, [&](SymbolEntry& e) {
        within = within && (e.value->flags == 0 || count_cells(*e.value, cell_limit, &cells));
    });
    if (!within) return o;
    // No bound on records or store while reading back, no problem left
    // from the session; all of it is put back afterwards.
    int64_t budget = record_budget;
    uint64_t byte_limit = allocation_hook.byte_limit.load();
    int32_t problem = A_Problem;
    record_budget = -1;
    allocation_hook.byte_limit = 0;
    A_Problem = 0;
    SymbolTable* original = symbols;
    // What the listing narrows it narrows first, so that the records set
    // aside are those it leaves.
    narrow_listed(&stack[1], sp, symbols);
    std::vector<Value> stacked(stack + 1, sp + 1);  // set aside: a transfer
    Value* original_sp = sp;
    Value* original_top = stacktop;
    SymbolTable* pristine = nullptr;
    bool listed = false;
    take_unlisted();
    try {
        o.first = saved_text();
        listed = true;
    } catch (Unwind&) {
    }
    // A listing that could not write all the session holds so that it
    // reads back as it was (SAVE reports 994 for it) has nothing to be
    // compared with.
    o.unlisted = take_unlisted() > 0;
    if (listed && !o.unlisted) {
        // Reading back has no bound on records or store: any message it
        // reports (a stack full, out of storage, a sentence past its limit)
        // but the compiler's notes is a difference.  An interrupt is no
        // fault of the text's and compares nothing.
        reported = Reported{};
        void (*observer)(int) = message_observer;
        message_observer = note_message;
        ReadBack ended = ReadBack::UNWOUND;
        frontend_reset();
        sp = &stack[0];
        stacktop = &stack[room > 0 && room <= STACK_LIMIT ? room - 1 : STACKTOP_RECORD];
        try {
            symbols = spare ? spare : makesymtab();
            if (reader) {
                pristine = makesymtab();
                run_into(pristine, *reader);
                run_into(symbols, *reader);
            }
            ended = read_back(o.first);
            // A label that the listing's FUNCTIONs define when read back is
            // left by the listing as the writer had it: set, without a
            // value, or forgotten; the comparing takes no label back.
            if (ended == ReadBack::WHOLE && !reader) o.second = saved_text();
        } catch (Unwind& u) {
            ended = u.value <= -1000 ? ReadBack::INTERRUPTED : ReadBack::UNWOUND;
        }
        message_observer = observer;
        reported.compiling = false;
        if (ended != ReadBack::INTERRUPTED) {
            o.compared = true;
            if (reported.count > 0) o.differences.push_back(reported_difference());
            if (ended == ReadBack::WHOLE) {
                // The comparing looks at the interrupt too (EXACTMATCH of
                // large values): one that comes then compares nothing.
                try {
                    if (before_comparing) before_comparing();
                    std::string why;
                    if (!records::session_agrees(&stack[1], sp, symbols, &why))
                        o.differences.push_back("read back, a record disagrees with its cells: " + why);
                    if (reader) compare_read_into(o, original, pristine, stacked);
                    else compare(o, original, stacked);
                } catch (Unwind& u) {
                    if (u.value <= -1000) {
                        o.compared = false;
                        o.differences.clear();
                    } else {
                        o.differences.push_back("comparing unwound");
                    }
                }
            } else if (reported.count == 0) {
                o.differences.push_back("reading back unwound");
            }
        }
    }
    // What listing the loaded session could not write is not the next
    // writing's to report.
    take_unlisted();
    // The loaded session is given back; the original one stands again.
    if (symbols != original) {
        while (sp > &stack[0]) {
            freestruct(*sp);
            *sp-- = Value{};
        }
        wipe_table(symbols);
        if (symbols != spare) release(symbols);
        symbols = original;
    }
    if (pristine) {
        wipe_table(pristine);
        release(pristine);
    }
    std::copy(stacked.begin(), stacked.end(), stack + 1);
    sp = original_sp;
    stacktop = original_top;
    frontend_reset();
    record_budget = budget;
    allocation_hook.byte_limit = byte_limit;
    A_Problem = problem;
    return o;
}

}  // namespace

std::string saved_text() {
    return streams::written([](FILE* f) {
        narrow_listed(&stack[1], sp, symbols);
        save_listing(f, symbols, &stack[1], sp);
    });
}

void wipe_table(SymbolTable* t) {
    for (SymbolEntry& e : t->bucket)
        if (e.next) subwipe(&e);  // a free bucket has no successor
}

Outcome check_session(uint64_t cell_limit, SymbolTable* spare, int room) {
    return check(cell_limit, spare, room, nullptr);
}

Outcome check_read_into(const std::string& reader, uint64_t cell_limit) {
    return check(cell_limit, nullptr, 0, &reader);
}

}  // namespace roundtrip
