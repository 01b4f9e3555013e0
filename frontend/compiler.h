// The sentence compiler's own state and the services its rules share: the
// input hook with its buffered look-ahead, the cursor and its limit, the
// compile frames, the record templates and the scanner's start conditions.
// Only the files of the front end include this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "bounds.h"
#include "symtab.h"
#include "value.h"

// ---------------------------------------------------------------------------
// Start conditions of the scanner.
enum StartCondition : int {
    INITIAL = 0,
    AFTER_AT = 1,
    IN_VECTOR = 2,
    IN_SHAPE = 3,
    IN_SUBSHAPE = 4,
    IN_CHARS = 5,
    NO_RULES = 6,       // no rule belongs to it and no token enters it
    AFTER_MODIFIER = 7,
    IN_NAME = 8,
    IN_ADDRNAME = 9,
};

// ---------------------------------------------------------------------------
// The input hook.  Bytes come one per request from the text (when a text is
// set) or from the stream; the scanner keeps the bytes it has read beyond
// the current token and scans them first afterwards, in the next
// compilation of the same source (a text and a file read in blocks are
// given them back; another stream's wait aside while other sources are
// compiled).  The end of the input is never kept from one compilation to
// the next, and a text is never read past its end: a NUL byte within it is
// a byte like any other.
inline constexpr int END_OF_INPUT = -1;
inline constexpr size_t SCANNER_BUFFER_BYTES = 16384;

// A regular file other than standard input, and a text, are read in
// blocks of this many bytes; what a compilation read of them beyond the
// bytes it consumed is given back to them when it ends.
inline constexpr size_t SCANNER_READ_BLOCK = 4096;

// The bytes looked at but not yet consumed: bytes[head, tail); those read
// ahead in a block and not yet looked at: bytes[tail, filled).
struct ScanWindow {
    unsigned char* bytes;
    size_t head;
    size_t tail;
    size_t filled;
};
extern ScanWindow scan_window;

// peek of a byte not yet read.
int peek_beyond(size_t i);

// The byte at offset i from the start of the current token, reading from
// the source as far as needed; END_OF_INPUT when the input ends first.
inline int peek(size_t i) {
    size_t at = scan_window.head + i;
    if (at < scan_window.tail) return scan_window.bytes[at];
    if (at < scan_window.filled) {
        scan_window.tail = at + 1;
        return scan_window.bytes[at];
    }
    return peek_beyond(i);
}
// Whether the input at offset p holds the text s (read no further than
// the first byte that differs).
bool text_at(size_t p, const char* s);
// Drops the first n bytes (the token just matched).
inline void consume(size_t n) { scan_window.head += n; }
// The first byte of the current token where it lies: its bytes up to the
// last one peeked follow it, until the next peek or consume.
inline const char* token_bytes() { return reinterpret_cast<const char*>(scan_window.bytes + scan_window.head); }
// Copies the first n bytes into the token text (yytext, NUL-ended) and
// drops them.  Returns the token text.
char* take_token(size_t n);
extern char* yytext;
extern size_t yyleng;
// Replaces every high minus (0xAF) of the token text by '-'.
void fixsign();

// ---------------------------------------------------------------------------
// Compile levels.
enum FrameKind : int32_t {
    FRAME_SENTENCE = 0,
    FRAME_FUNCTION = 1,
    FRAME_LITERAL = 2,
};

struct CompileFrame {
    Value* pc;          // the record being filled at the enclosing level
    Value* pctop;       // the enclosing level's limit
    int64_t funcvars;   // the enclosing level's count of locals (FUNCTION frames)
    Value* base;        // the first record of the level the frame opens
    int32_t kind;       // FrameKind
};
static_assert(offsetof(CompileFrame, pc) == 0 && offsetof(CompileFrame, pctop) == sizeof(void*) &&
              offsetof(CompileFrame, funcvars) == 2 * sizeof(void*) &&
              offsetof(CompileFrame, base) == 3 * sizeof(void*));

extern CompileFrame returnstack[COMPILE_FRAMES];
extern uint16_t pcsp;                    // frames in use; 1: only the sentence
extern Value* cursor;                    // the next record to write
extern Value* pctop;                     // the limit of the level being compiled
extern int64_t funcvars;                 // locals of the innermost FUNCTION definition
extern uint8_t varstack[ADDRESS_MARKERS];
extern uint16_t varsp;
extern int flag;                         // 1: a newline ends the sentence
extern SymbolTable* table;               // the table of the compilation
// A record past the limit of its area or body, or a FUNCTION header or a
// nested literal met with every frame in use: the sentence has had its
// one report, and the scanner reads the rest of it without compiling
// anything; nothing of it runs.  excess_headers counts the definitions
// opened beyond the frames (one at most: the sentence is abandoned at the
// first).
extern bool sentence_abandoned;
extern uint32_t excess_headers;

// Scanner state that survives from one compilation to the next.
extern int start_condition;
extern uint8_t ostrel_op;                // set by "::"

// The first record of the level being compiled.
inline Value* level_base() { return returnstack[pcsp - 1].base; }

// The FUNCTION record of the innermost open definition, or null.
Value* open_function();
// ORs a header mark into the header copy of the innermost open definition.
void mark_function(uint32_t mark);
// A stored record of the innermost open body is about to be dropped (a
// suffix word on what is no operation): a global name takes back its GLOBAL
// mark unless another global name of the body gives it too; an address
// takes back its marker.
void unstore_marks(const Value& dropped);

// A full stop, END, a newline that ends the sentence, or the end of the
// input: writes the end record at the cursor and returns true, or, while a
// FUNCTION definition is open, prints the pending-definition line and
// returns false.  At the end of the input whatever is open is dropped.
bool end_sentence(bool end_of_input);

// Stores the record at the cursor: the cursor advances below the limit,
// else "807 - programme storage full." is reported with the record (once in
// a sentence), the sentence is abandoned, and the record is given back
// unless kept: the FUNCTIONEND of a full body stays its last record, the
// end record after it, until the body is given back with the sentence.
// Returns whether the record is stored: the marks a record gives its
// FUNCTION are given only then.
bool store_record(bool kept = false);

// ---------------------------------------------------------------------------
// Record templates.  Each writes every word of the record at the cursor;
// the caller stores it.

// The operator template: a VARIABLE record for a user symbol named text
// (unless "::" asked for the operation), else an OPERATOR record carrying
// opcode and a copy of text as its name.  Returns true for the OPERATOR.
bool operator_template(const char* text, uint16_t opcode);
// An OPERATOR record at the cursor with the given flags, opcode and name
// text (null for none); every other word 0.
Value& operator_record(uint32_t flags, uint16_t opcode, char* name);
// A shape block of one extent.
Cell* one_extent(int64_t extent);
// The scalar template: a scalar of one cell of the given type and flags.
Cell* scalar_template(int32_t cell_type, uint32_t flags);
// A record for a symbol: the name and the value of the table's entry, with
// a reference of the record's own to each.
void symbol_record(SymbolEntry* entry, int32_t kind, uint32_t flags);
// Finds or enters the symbol of a name given as bytes; a name of no bytes
// (or one that begins with NUL) is refused with "58 - syntax error." and
// gives null.  A symbol entered goes again should the sentence be
// abandoned.
SymbolEntry* enter_symbol(const char* bytes, size_t length);
// Gives the label of entry a new value in place of the one it holds, which
// is kept until the compilation ends: given back when the sentence stands,
// put back when it is abandoned.  Out of storage, it unwinds before it
// changes anything.
void set_label(SymbolEntry* entry, const Value& value);
// "a b" in a new text block: the name of a rewritten operation.
char* join_names(const char* a, const char* b);
// A new text block holding length bytes and a NUL.
char* text_block(const char* bytes, size_t length);

// The rule that accepts the longest text; of two of one length, the first
// offered.
template <typename Rule>
struct LongestRule {
    Rule rule{};
    size_t length = 0;
    void offer(Rule r, size_t n) {
        if (n > length) {
            length = n;
            rule = r;
        }
    }
};

// ---------------------------------------------------------------------------
// The rules of each family.  Each scan_ routine matches one token of its
// start condition and runs its action; it returns true when the action
// ended the sentence.

// Keywords and their kin (keywords.cpp).
struct Form;
// The longest form of the keyword table at the input, for the given start
// condition (INITIAL, or IN_VECTOR for the integer constants allowed
// there); its length goes to *length.  Null when none matches.
const Form* longest_form(int condition, size_t* length);
// The action of a form of the keyword table matched in INITIAL.
bool keyword_action(const Form* form, size_t length);
// The value of a named integer constant form.
int64_t form_integer(const Form* form);
// What a form does to the shape of the sentence, for reading a sentence
// without compiling it.
enum FormEffect : int {
    FORM_STANDS_ALONE,
    FORM_ENDS_SENTENCE,       // ".", "END"
    FORM_OPENS_DEFINITION,    // a FUNCTION header without counts
    FORM_CLOSES_DEFINITION,   // ";", "FUNCTIONEND"
    FORM_AWAITS_MASK,         // WRAP, REFLECT
};
FormEffect form_effect(const Form* form);
// AFTER_MODIFIER.  Skipping, the token is read and nothing is compiled or
// reported (here and in the other scan_ routines that take the flag).
void scan_after_modifier(bool skipping = false);
// The modifier word prepared for a MASK that must follow.
void prepare_modifier(const char* word, uint16_t operand);

// Numbers and literals (literals.cpp).
enum NumberKind : int {
    NUMBER_NONE = 0,
    NUMBER_INTEGER,
    NUMBER_REAL,
    NUMBER_COMPLEX,
    NUMBER_QUATERNION,
    NUMBER_OCTONION,
};
struct NumberMatch {
    size_t length;          // 0: no number
    NumberKind kind;
    // Hypercomplex forms: where each written part begins and ends, by unit
    // (0 the real part, 1 .. 7 the units i .. o); absent parts have end 0.
    size_t part_begin[8];
    size_t part_end[8];
};
// The longest number of any form at the input.
NumberMatch match_number();
// The longest extent (an integer form) at the input; 0 when none.
size_t match_extent();
// Consumes the matched number and converts it into the cell.
void take_number(const NumberMatch& m, Cell* cell);
// The number of an integer form as its cell (integer within 2^62, else real).
void integer_form_cell(const char* text, Cell* cell);
void integer_form_cell(const char* first, const char* last, Cell* cell);
// The correctly rounded value of the real form [first, last), read where it
// lies: a '-' or a high minus (0xAF) is a minus sign.
double real_form_value(const char* first, const char* last);
// The flags of a scalar holding a cell of the given type.
uint32_t scalar_flags(int32_t cell_type);
void open_literal(bool chars);           // "(" or "'" in INITIAL
void scan_in_vector();
void scan_in_chars();
void scan_in_shape();
// Abandons every open literal (end of input, or an unwind).
void drop_literals();
// Whether the start condition is one of an open literal's.
bool literal_condition(int condition);
bool literal_open();
// The levels of the open literal opened without a frame (one at most: the
// first abandons its sentence).
uint32_t dropped_levels();
// Reads one token of an open literal (IN_VECTOR, IN_CHARS, IN_SHAPE,
// IN_SUBSHAPE) without building anything; levels counts the levels open
// inside the outermost one.  The start condition follows the token as it
// would in compiling; nothing is allocated.
void skip_in_literal(uint32_t* levels);

// Names, addresses, labels, locals and comments (names.cpp).
size_t match_named(size_t from);         // [_.][A-Za-z_][A-Za-z0-9_]* at from
size_t match_local(size_t from);         // [$L][-\xAF]?D+ at from
size_t match_word_after(int lead, size_t from);  // lead [A-Za-z_][A-Za-z0-9_]*
size_t match_comment();
void named_variable(size_t length);
void local_record(size_t length, bool address);
void label_definition(size_t length);
void comment_record(size_t length);
void start_free_name(int condition);     // the first byte of a free-form name
void scan_after_at(bool skipping = false);
void scan_in_name(bool skipping = false);
// The end of the input ends a free-form name being collected, as its
// terminating byte would.
void end_free_name();
void push_marker(uint8_t marker, const Value* record);
// Gives back the buffer of free-form names (a scanner reset).
void drop_name_buffer();
// Pops the marker of an address at its SET or ASSIGN; a global one marks
// the FUNCTION when that record is stored.
void pop_marker(bool stored);

// FUNCTION definitions and conditional marks (functions.cpp).
size_t match_counted_header(int16_t* valence, uint16_t* locals);
void function_header(int16_t valence, uint16_t locals);
void function_end(const char* word);
void conditional_mark(const char* word, uint16_t opcode);
// After a suffix word or a conditional mark rewrote the OPERATOR record r:
// a rewrite that took CHECK out of it (pointed: it named CHECK before)
// clears its pointer at the code block, which it held no reference to and
// no longer uses, so that nothing gives the block back as a text.
void unlink_code(Value& r, bool pointed);
// Abandons every open definition: the cursor returns to the sentence.
void drop_functions();
