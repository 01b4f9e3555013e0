// The symbol table.
#include "symtab.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cycles.h"
#include "errors.h"
#include "frontend.h"
#include "printer.h"
#include "refblock.h"

SymbolTable* symbols = nullptr;

const uint8_t rand8[256] = {
    131, 127, 112, 67,  241, 22,  74,  191, 121, 220, 205, 130, 162, 152, 139, 44,
    237, 249, 50,  87,  137, 36,  54,  202, 156, 113, 145, 136, 254, 15,  7,   110,
    82,  132, 184, 134, 128, 27,  31,  11,  72,  12,  5,   122, 99,  142, 159, 154,
    89,  124, 55,  203, 13,  195, 83,  210, 91,  84,  255, 193, 58,  148, 126, 86,
    179, 138, 192, 143, 26,  30,  185, 120, 246, 68,  151, 80,  140, 242, 176, 70,
    114, 201, 173, 232, 71,  4,   155, 209, 163, 92,  97,  189, 129, 119, 64,  248,
    60,  240, 211, 66,  125, 197, 45,  216, 160, 96,  161, 77,  81,  228, 186, 244,
    65,  178, 194, 42,  3,   208, 164, 167, 105, 25,  213, 118, 117, 214, 146, 123,
    20,  9,   188, 238, 230, 10,  190, 111, 247, 23,  175, 38,  206, 174, 59,  0,
    37,  231, 40,  168, 165, 109, 251, 46,  243, 85,  225, 106, 171, 239, 212, 234,
    235, 48,  217, 73,  166, 200, 104, 252, 75,  229, 39,  250, 116, 24,  52,  135,
    57,  88,  62,  215, 150, 157, 8,   33,  226, 69,  182, 29,  141, 183, 227, 187,
    253, 180, 47,  103, 28,  102, 19,  43,  78,  35,  51,  147, 34,  221, 153, 233,
    90,  177, 98,  198, 245, 16,  41,  204, 172, 61,  144, 63,  207, 94,  101, 2,
    17,  158, 6,   18,  32,  115, 133, 49,  224, 21,  170, 169, 76,  1,   108, 236,
    149, 223, 199, 53,  222, 219, 218, 56,  79,  181, 107, 95,  100, 93,  14,  196,
};

namespace {

// The one empty text that every free entry shares; never released.
char empty_name[1] = "";

bool is_free(const SymbolEntry* e) { return e->name[0] == '\0'; }

void make_free(SymbolEntry* e) {
    e->next = nullptr;
    e->name = empty_name;
    e->value = nullptr;
}

// The symbol records let go of so far, for the order of their detaching.
uint64_t records_let_go = 0;

// Gives up the table's references to the symbol of e and frees the entry.
// A value record that compiled records still hold stays with them, and the
// cycle collection holds it (cycles.h: detach_record), marked with the
// place of its detaching.
void give_up(SymbolEntry* e) {
    detached_links(e->value)->detached_order = ++records_let_go;
    detach_record(e->value);
    release(e->name);
    e->name = empty_name;
}

}  // namespace

uint32_t symbol_hash(const char* name) {
    const auto* c = reinterpret_cast<const uint8_t*>(name);
    uint8_t h1 = c[0], h2 = uint8_t(c[0] + 1);
    if (c[0] != 0) {
        size_t i = 1;
        do {
            h1 = rand8[h1 ^ c[i]];
            h2 = rand8[h2 ^ c[i]];
        } while (c[i++] != 0);
    }
    return uint32_t(h1) * 256u + h2;
}

SymbolTable* makesymtab() {
    auto* t = static_cast<SymbolTable*>(block_alloc(sizeof(SymbolTable)));
    for (SymbolEntry& e : t->bucket) make_free(&e);
    return t;
}

SymbolTable* make_symbol_table() { return makesymtab(); }

SymbolEntry* checksym(SymbolTable* table, const char* name) {
    for (SymbolEntry* e = &table->bucket[symbol_hash(name)]; e; e = e->next) {
        if (is_free(e)) break;
        if (std::strcmp(e->name, name) == 0) return e;
    }
    return nullptr;
}

SymbolEntry* symtab(SymbolTable* table, char* name) {
    // The empty name would fall on a free entry: it is never a symbol.
    if (name[0] == '\0') raise_error(E_SYNTAX_ERROR, nullptr, nullptr);
    SymbolEntry* e = &table->bucket[symbol_hash(name)];
    for (;;) {
        if (is_free(e)) break;
        if (std::strcmp(e->name, name) == 0) return e;
        e = e->next;
    }
    // The free entry at the end of the chain takes the symbol.
    auto* successor = static_cast<SymbolEntry*>(block_alloc(sizeof(SymbolEntry)));
    BlockGuard made{successor};
    make_free(successor);
    Value* value = new_symbol_record();
    made.block = nullptr;
    e->name = name;
    e->next = successor;
    e->value = value;
    return e;
}

Value symbol_reference(SymbolEntry* entry, int32_t kind, uint32_t flags) {
    Value r{};
    r.rank = kind;
    r.flags = flags;
    r.name_pointer = entry->name;
    r.depth = 1;
    r.elements = uint32_t(std::strlen(entry->name));
    r.value_pointer = entry->value;
    retain(entry->name);
    retain(entry->value);
    return r;
}

void forget(SymbolEntry* entry) {
    if (is_free(entry)) return;
    give_up(entry);
    if (entry->next) {
        // The following symbol moves into this place, and its own block is
        // given back.
        SymbolEntry* next = entry->next;
        *entry = *next;
        release(next);
    }
    // A value record that compiled records still hold may hold them in turn
    // (a FUNCTION naming itself): what only such cycles keep is given back,
    // at once when that is cheap, else once the work since pays for it.
    collect_cycles_paced();
}

namespace {

// Removes the symbols of the chain from entry on, freeing the chained entry
// blocks.  Takes no storage.
void wipe_chain(SymbolEntry* entry) {
    SymbolEntry* cur = entry;
    while (cur && !is_free(cur)) {
        give_up(cur);
        SymbolEntry* next = cur->next;
        if (cur != entry) release(cur);
        cur = next;
    }
    if (cur && cur != entry) release(cur);
    make_free(entry);
}

}  // namespace

void subwipe(SymbolEntry* entry) {
    if (is_free(entry)) return;
    wipe_chain(entry);
    collect_cycles();
}

void wipe(SymbolTable* table) {
    for (SymbolEntry& e : table->bucket) wipe_chain(&e);
    collect_cycles();
}

namespace {

// The number of names whose first byte is first.
uint64_t count_names(const SymbolTable* table, char first) {
    uint64_t n = 0;
    for (const SymbolEntry& bucket : table->bucket)
        for (const SymbolEntry* e = &bucket; e && !is_free(e); e = e->next) n += e->name[0] == first;
    return n;
}

// A character vector of the name's bytes, in a block of its own.
Value* name_item(const char* name) {
    uint32_t len = uint32_t(std::strlen(name));
    Value* item = new_value_block();
    BlockGuard made_item{item};
    Cell* shape = new_shape(1);
    BlockGuard made_shape{shape};
    Cell* chars = new_cells(len);
    made_item.block = made_shape.block = nullptr;
    item->rank = 1;
    item->flags = shape_class(1, len) | HASASCII;  // a name of one byte is a one-element vector
    item->shape_pointer = shape;
    shape[0].cell_type = CELL_INTEGER;
    shape[0].payload.integer = len;
    item->depth = 1;
    item->elements = len;
    item->last_index = int32_t(len) - 1;
    item->data_pointer = chars;
    for (uint32_t i = 0; i < len; ++i) {
        chars[i].cell_type = CELL_ASCII;
        chars[i].payload.ascii = uint8_t(name[i]);
    }
    return item;
}

// The cells of a list being made: the items made so far are given back
// with the block unless the list takes it.
struct GrownList {
    Cell* cells = nullptr;
    uint64_t from = 0, made = 0;
    ~GrownList() {
        if (!cells) return;
        for (uint64_t i = from; i < from + made; ++i) release_records(cells[i].payload.nested);
        release(cells);
    }
};

}  // namespace

void list_symbols(Value** top, SymbolTable* table, char first) {
    if (first == '\0') return;
    uint64_t found = count_names(table, first);
    if (found == 0) return;
    // The names are counted first and the cells made once; the list
    // changes only when every item is made, so running out of storage
    // leaves it as it was.
    Value* v = *top;
    uint64_t k = uint64_t(v->elements) + found;
    GrownList grown;
    grown.cells = new_cells(k);
    grown.from = v->elements;
    for (SymbolEntry& bucket : table->bucket) {
        for (SymbolEntry* e = &bucket; e && !is_free(e); e = e->next) {
            if (e->name[0] != first) continue;
            Cell& c = grown.cells[grown.from + grown.made];
            c.cell_type = CELL_NESTED;
            c.payload.nested = name_item(e->name);
            ++grown.made;
        }
    }
    if (v->data_pointer) {
        if (v->elements > 0) std::memcpy(static_cast<void*>(grown.cells), v->data_pointer, sizeof(Cell) * v->elements);
        release(v->data_pointer);
    }
    v->data_pointer = grown.cells;
    grown.cells = nullptr;
    v->elements = uint32_t(k);
    v->shape_pointer[0].payload.integer = int64_t(k);
    v->depth = 2;
    v->flags = (v->flags & ~uint32_t(ISEMPTY)) | STRUCTURED;
    v->last_index = int32_t(k) - 1;
}

// A chain holds its symbols in the order they were made, and reading a
// listing back makes them in the order its text first names them (a
// FUNCTION's body may name a later symbol): ordered by name, the table
// read back is written as it was.
void symbols_by_name(SymbolEntry& bucket, std::vector<SymbolEntry*>& chain) {
    chain.clear();
    for (SymbolEntry* e = &bucket; e && !is_free(e); e = e->next) chain.push_back(e);
    if (chain.size() > 1)
        std::sort(chain.begin(), chain.end(),
                  [](const SymbolEntry* a, const SymbolEntry* b) { return strcomp(a->name, b->name) < 0; });
}

void remember(FILE* file, SymbolTable* table) {
    int counter = 0;
    // A sentence ends after every 257 symbols, and around a value written
    // as an expression.
    auto end_line = [&](bool end_sentence) {
        std::fputc('\n', file);
        if (++counter == 257 || end_sentence) {
            std::fputs(".\n", file);
            listing_sentence_ended();
            counter = 0;
        }
    };
    ForgottenScope listing(table, true, nullptr, nullptr);
    listing_sentence_ended();
    reset_labels(nullptr);
    forget_made_names(nullptr);
    // The forgotten symbols that the values hold are made again first,
    // with the lines that hold them.
    put_forgotten(file);
    std::vector<SymbolEntry*> chain;
    for (SymbolEntry& bucket : table->bucket) {
        symbols_by_name(bucket, chain);
        for (SymbolEntry* e : chain) {
            int64_t kept = forgotten_symbol_line(e);
            if (kept < 0) continue;
            if (kept > 0) {
                auto line = [&](FILE* f) {
                    put_kept_value(f, e, size_t(kept));
                    put_symbol_address(f, e->name);
                    put_keyword(f, "SET");
                };
                make_room(file, records_written(line));
                line(file);
                end_line(false);
                continue;
            }
            // A symbol never given a value has nothing to set again; one
            // named like a keyword is made again, without a value, since the
            // compiler reads the keyword as it while it exists.
            if (e->value->flags == 0) {
                if (!is_template_form(e->name)) continue;
                auto made = [&](FILE* f) { put_made_symbol(f, e->name); };
                make_room(file, records_written(made));
                made(file);
                end_line(false);
                continue;
            }
            bool expression = listed_as_expression(*e->value);
            if (expression && counter > 0) {
                end_listing_sentence(file);
                counter = 0;
            }
            auto line = [&](FILE* f) {
                list_value(f, *e->value);
                put_symbol_address(f, e->name);
                put_keyword(f, "SET");
            };
            make_room(file, records_written(line));
            line(file);
            end_line(expression);
        }
    }
    reset_labels(file);
    std::fputs(".\n", file);
    listing_sentence_ended();
    put_kept_restores(file);
    forget_made_names(file);
}

int strcomp(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const uint8_t*>(a);
    const auto* y = reinterpret_cast<const uint8_t*>(b);
    while (*x && *x == *y) ++x, ++y;
    return int(*x) - int(*y);
}
