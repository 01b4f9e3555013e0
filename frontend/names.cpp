// Names, addresses, labels, locals and comments: the records that point at
// symbols of the table or at the locals of a FUNCTION.
#include <cstdlib>
#include <cstring>

#include "compiler.h"
#include "errors.h"
#include "opcodes.h"
#include "refblock.h"

namespace {

bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_start(int c) { return is_letter(c) || c == '_'; }
bool is_name_char(int c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

// The free-form name being collected (IN_NAME, IN_ADDRNAME, raw names).
char* operat = nullptr;
uint64_t operat_length = 0;
uint64_t operat_capacity = 0;

void append_to_name(int c) {
    if (operat_length + 1 >= operat_capacity) {
        uint64_t grown = operat_capacity ? operat_capacity * 2 : 1024;
        auto* bigger = static_cast<char*>(block_alloc(grown));
        if (operat) {
            std::memcpy(bigger, operat, operat_length);
            block_free(operat);
        }
        operat = bigger;
        operat_capacity = grown;
    }
    operat[operat_length++] = char(c);
}

// A record for the symbol of the collected name.
void name_record(int32_t kind, uint32_t flags, int marker) {
    SymbolEntry* entry = enter_symbol(operat ? operat : "", operat_length);
    operat_length = 0;
    start_condition = INITIAL;
    if (!entry) return;
    symbol_record(entry, kind, flags);
    if (store_record() && marker >= 0) push_marker(uint8_t(marker), cursor - 1);
}

// A record for the symbol named by the token text; true when it is stored.
bool token_symbol_record(size_t length, int32_t kind, uint32_t flags, int marker) {
    take_token(length);
    start_condition = INITIAL;
    SymbolEntry* entry = enter_symbol(yytext, yyleng);
    if (!entry) return false;
    symbol_record(entry, kind, flags);
    bool stored = store_record();
    if (stored && marker >= 0) push_marker(uint8_t(marker), cursor - 1);
    return stored;
}

// The raw name after "@": every byte up to 0x03, read without scanning;
// skipped, it is only read.
void raw_name(bool skipping) {
    consume(1);
    operat_length = 0;
    for (;;) {
        int c = peek(0);
        if (c == END_OF_INPUT) break;  // the name ends with the input
        consume(1);
        if (c == 0x03) break;
        if (!skipping) append_to_name(c);
    }
    if (skipping) start_condition = INITIAL;
    else name_record(KIND_ADDRESS, ISADDRESS, 0);
}

}  // namespace

void drop_name_buffer() {
    block_free(operat);
    operat = nullptr;
    operat_length = operat_capacity = 0;
}

size_t match_named(size_t from) {
    int c = peek(from);
    if (c != '_' && c != '.') return 0;
    if (!is_name_start(peek(from + 1))) return 0;
    size_t n = 2;
    while (is_name_char(peek(from + n))) ++n;
    return n;
}

size_t match_local(size_t from) {
    int c = peek(from);
    if (c != '$' && c != 'L') return 0;
    size_t n = 1;
    if (peek(from + n) == '-' || peek(from + n) == 0xAF) ++n;
    size_t d = 0;
    while (peek(from + n + d) >= '0' && peek(from + n + d) <= '9') ++d;
    return d ? n + d : 0;
}

size_t match_word_after(int lead, size_t from) {
    if (peek(from) != lead || !is_name_start(peek(from + 1))) return 0;
    size_t n = 2;
    while (is_name_char(peek(from + n))) ++n;
    return n;
}

size_t match_comment() {
    for (size_t i = 1;; ++i) {
        int c = peek(i);
        if (c == END_OF_INPUT) return i;  // the end of the input ends the comment
        if (c == '"' || c == 0xBC) return i + 1;
    }
}

void push_marker(uint8_t marker, const Value* record) {
    if (pcsp <= 1) return;  // markers are kept inside FUNCTION bodies only
    if (varsp >= ADDRESS_MARKERS) {
        exception(E_TOO_MANY_VARIABLES, nullptr, record);
        return;
    }
    varstack[varsp++] = marker;
}

void pop_marker(bool stored) {
    if (varsp == 0) return;
    if (varstack[--varsp] == 1 && stored) mark_function(GLOBALCHANGE);
}

void named_variable(size_t length) {
    // A global name in a body marks the definition (names of '.' do not),
    // once its record is stored.
    bool global = peek(0) != '.';
    if (token_symbol_record(length, KIND_VARIABLE, ISVARIABLE, -1) && global) mark_function(GLOBAL);
}

void local_record(size_t length, bool address) {
    take_token(length);
    // The number after the first byte; a high minus is not a sign here.
    long long n = std::strtoll(yytext + 1, nullptr, 10);
    Value& r = *cursor;
    r = Value{};
    r.rank = address ? KIND_LOCAL_ADDRESS : KIND_LOCAL_VARIABLE;
    r.flags = address ? ISLOCAL | ISADDRESS : ISVARIABLE | ISLOCAL;
    r.elements = 1;
    r.data_pointer = new_cells(1);
    r.data_pointer->cell_type = CELL_INTEGER;
    // Slot n - 1; a number of 0 or less names no slot, and the negative
    // slot it gets is refused by the machine.
    r.data_pointer->payload.integer = n == INT64_MIN ? INT64_MIN : int64_t(n) - 1;
    if (funcvars <= 0) exception(E_LOCAL_VARIABLES_USED_FUNCTIONS, nullptr, &r);
    if (n > funcvars) exception(E_LOCAL_VARIABLE_NUMBER_GREATER, nullptr, &r);
    if (n <= 0) exception(E_LOCAL_VARIABLE_NAMES_INTEGERS, nullptr, &r);
    // An address's marker, once its record is stored.
    if (store_record() && address) push_marker(0, cursor - 1);
    if (address) start_condition = INITIAL;
}

void label_definition(size_t length) {
    take_token(length);
    SymbolEntry* entry = enter_symbol(yytext, yyleng);
    if (!entry) return;
    // The label's value: where the run resumes, counted in the level.
    Cell* place = new_cells(1);
    BlockGuard made{place};
    place->cell_type = CELL_INTEGER;
    place->payload.integer = (cursor - level_base()) + 2;
    Value v{};
    v.flags = ISSCALAR | HASINTEGER;
    v.elements = 1;
    v.data_pointer = place;
    set_label(entry, v);
    made.block = nullptr;
    Value& r = operator_record(ISOPERATOR, NOOP, nullptr);
    r.elements = uint32_t(std::strlen(entry->name));
    r.text_pointer = entry->name;
    retain(entry->name);
    store_record();
}

void comment_record(size_t length) {
    take_token(length);
    // The text keeps every byte of the comment but its NUL bytes, which a
    // text cannot hold: it is shown and listed whole, up to its closing
    // mark.
    size_t kept = 0;
    for (size_t i = 0; i < yyleng; ++i)
        if (yytext[i] != '\0') yytext[kept++] = yytext[i];
    operator_record(ISOPERATOR, NOOP, text_block(yytext, kept));
    store_record();
}

void start_free_name(int condition) {
    operat_length = 0;
    append_to_name(peek(0));
    consume(1);
    start_condition = condition;
}

void scan_after_at(bool skipping) {
    int c = peek(0);
    if (c == '\n') {
        std::fputc('\n', stdout);
        consume(1);
        return;
    }
    if (c == 0x02) {
        raw_name(skipping);
        return;
    }
    enum Rule { NONE, NAMED, LOCAL, GOTO_LABEL, LABEL };
    LongestRule<Rule> longest;
    auto take = [&](Rule r, size_t length) { longest.offer(r, length); };
    take(NAMED, match_named(0));
    take(LOCAL, match_local(0));
    take(GOTO_LABEL, match_word_after(':', 0));
    take(LABEL, match_word_after('%', 0));
    Rule rule = longest.rule;
    size_t best = longest.length;
    if (skipping) {
        // Any of them ends the address; anything else begins a name.
        consume(rule == NONE ? 1 : best);
        start_condition = rule == NONE ? IN_ADDRNAME : INITIAL;
        return;
    }
    switch (rule) {
    case NAMED:
        token_symbol_record(best, KIND_ADDRESS, ISADDRESS, 1);
        return;
    case LOCAL:
        local_record(best, true);
        return;
    case GOTO_LABEL:
    case LABEL: {
        take_token(best);
        start_condition = INITIAL;
        SymbolEntry* entry = enter_symbol(yytext, yyleng);
        if (!entry) return;
        symbol_record(entry, KIND_LABEL, ISADDRESS);
        if (rule == GOTO_LABEL && entry->value->flags == 0) exception(E_UNINITIALIZED_GOTO, nullptr, cursor);
        store_record();
        return;
    }
    case NONE:
        break;
    }
    // Anything else, a keyword included, begins an address name.
    start_free_name(IN_ADDRNAME);
}

void end_free_name() {
    if (start_condition == IN_NAME) name_record(KIND_VARIABLE, ISVARIABLE | ISOPERATOR, -1);
    else if (start_condition == IN_ADDRNAME) name_record(KIND_ADDRESS, ISADDRESS | ISOPERATOR, -1);
}

void scan_in_name(bool skipping) {
    int c = peek(0);
    switch (c) {
    case 0:
    case 0x03:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '.':
    case ';':
        // The byte that ends the name is scanned again in INITIAL.
        if (skipping) start_condition = INITIAL;
        else end_free_name();
        return;
    case '"':
    case '(':
    case ')':
    case '|':
        std::fputc(c, stdout);
        consume(1);
        return;
    default:
        if (!skipping) append_to_name(c);
        consume(1);
        return;
    }
}
