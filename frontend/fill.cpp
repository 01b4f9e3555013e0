// The sentence compiler: the input hook and its look-ahead, the compile
// area with its limit, the record templates, the end of a sentence and the
// scanner loop that runs one rule after another until a sentence ends.
#include "frontend.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "compiler.h"
#include "errors.h"
#include "machine.h"
#include "opcodes.h"
#include "refblock.h"

// ---------------------------------------------------------------------------
// State of the compilation.

CompileFrame returnstack[COMPILE_FRAMES];
uint16_t pcsp = 1;
Value* cursor = nullptr;
Value* pctop = nullptr;
int64_t funcvars = 0;
uint8_t varstack[ADDRESS_MARKERS];
uint16_t varsp = 0;
int flag = 0;
SymbolTable* table = nullptr;
bool sentence_abandoned = false;
uint32_t excess_headers = 0;
int start_condition = INITIAL;
uint8_t ostrel_op = 0;
char* yytext = nullptr;
size_t yyleng = 0;

namespace {

// ---------------------------------------------------------------------------
// The input: the bytes read but not yet consumed lie in buffer[head, tail);
// those read from a source read in blocks but not yet looked at, in
// buffer[tail, filled).

struct Source {
    FILE* stream = nullptr;
    char* text = nullptr;        // the text being read, or null
    const char* text_end = nullptr;  // one past the text's last byte
    size_t text_read = 0;        // bytes taken from the text by this compilation
    bool ended = false;          // the source has no more bytes for now
    bool ended_by_text = false;  // ... because the text is used up
    bool blocks = false;         // read in blocks (a text, a regular file)
};

Source source;
// Whether a text matched in place of the input (begins_free_name) is in
// the window: the rules are tried on it without reading anything.
bool probing = false;

}  // namespace

ScanWindow scan_window{nullptr, 0, 0, 0};

namespace {

unsigned char*& buffer = scan_window.bytes;
size_t& head = scan_window.head;
size_t& tail = scan_window.tail;
size_t& filled = scan_window.filled;
size_t capacity = 0;
size_t yytext_capacity = 0;
// Where the scanner step being run began in the buffer: its bytes are kept
// to the end of the step, so that a step that an unwind abandons can be
// read again.
size_t step_begin = 0;
// Whether the last compilation was abandoned by an unwind.
bool unwound = false;

[[noreturn]] void buffer_overflow() {
    std::fputs("fatal error - scanner input buffer overflow\n", stderr);
    std::exit(2);
}

// The token text has room for a token as long as the buffer, and its NUL:
// grown before the buffer, so that taking a token never asks for storage.
bool token_room_for(size_t bytes) {
    if (yytext_capacity >= bytes + 1) return true;
    auto* t = static_cast<char*>(storage_try_realloc(yytext, bytes + 1));
    if (!t) return false;
    yytext = t;
    yytext_capacity = bytes + 1;
    return true;
}

// Makes room for n more bytes after the filled ones.
void make_room(size_t n) {
    if (capacity - filled >= n) return;
    if (step_begin > 0) {
        std::memmove(buffer, buffer + step_begin, filled - step_begin);
        filled -= step_begin;
        tail -= step_begin;
        head -= step_begin;
        step_begin = 0;
        if (capacity - filled >= n) return;
    }
    size_t grown = capacity ? capacity * 2 : SCANNER_BUFFER_BYTES;
    while (grown - filled < n) grown *= 2;
    if (!token_room_for(grown)) buffer_overflow();
    auto* b = static_cast<unsigned char*>(storage_try_realloc(buffer, grown));
    if (!b) buffer_overflow();
    buffer = b;
    capacity = grown;
}

// The next byte of the text, or END_OF_INPUT after its last: a NUL byte
// is a byte like any other.
int text_byte() {
    if (source.text >= source.text_end) return END_OF_INPUT;
    ++source.text_read;
    return static_cast<unsigned char>(*source.text++);
}

// An interrupt abandoned the compilation of a stream, and the rest of the
// stream is not read on: INPUT's when nothing of the line it waits for was
// read before the interrupt (the line after it is not the abandoned
// sentence's), a file's always (its reading ends there).
bool rest_unread = false;

// Whether the compilation looks at the interrupt: one begun while a
// sentence runs does, the prompt's own does not.
bool watching_interrupts = false;

// The interrupt abandons the compilation; it stays noted, for the caller
// to report.
[[noreturn]] void interrupted() {
    rest_unread = source.stream && !source.text && (!flag || at_line_start(source.stream));
    throw Unwind{-1000 - pending_signal};
}

}  // namespace

int64_t read_budget = -1;

namespace {

// The look at the interrupt before a read: abandons the compilation when
// one is noted; true when it ends the reading instead.
bool interrupt_ends_reading() {
    if (!watching_interrupts || !pending_signal) [[likely]]
        return false;
    if (!unwound) interrupted();
    // Reading on to the end of a file's sentence that storage abandoned:
    // the interrupt ends that reading too (and the file's, whose reader
    // reports it).
    return !flag && !source.text;
}

// One byte from the source, or END_OF_INPUT.
int read_byte() {
    if (interrupt_ends_reading()) return END_OF_INPUT;
    if (watching_interrupts && read_budget > 0 && --read_budget == 0) [[unlikely]]
        pending_signal = SIGINT;
    if (source.text) return text_byte();
    if (!source.stream) return END_OF_INPUT;
    for (;;) {
        int c = std::fgetc(source.stream);
        if (c != EOF) note_byte_read(source.stream, c);
        // A read that a signal cut short: an interrupt abandons the
        // sentence, and for INPUT, when part of its line was typed before
        // the interrupt, the line is read on to its end, since the rest of
        // it is INPUT's too (INPUT then reports the interrupt).  In the
        // mode where a newline ends the sentence (INPUT's) the read is
        // made again after any other signal; any other stream ends there.
        if (c != EOF || !std::ferror(source.stream) || errno != EINTR) return c;
        if (!flag && !watching_interrupts) return c;
        std::clearerr(source.stream);
        if (pending_signal && !unwound) interrupted();
        if (!flag) return c;
    }
}

// The next block of a source read in blocks, appended to the buffer after
// the filled bytes; false at its end.  The interrupt is looked at once a
// block.
bool read_block() {
    if (interrupt_ends_reading()) return false;
    make_room(SCANNER_READ_BLOCK);
    size_t n;
    if (source.text) {
        size_t left = size_t(source.text_end - source.text);
        n = left < SCANNER_READ_BLOCK ? left : SCANNER_READ_BLOCK;
        std::memcpy(buffer + filled, source.text, n);
        source.text += n;
        source.text_read += n;
    } else {
        n = std::fread(buffer + filled, 1, SCANNER_READ_BLOCK, source.stream);
        if (n > 0) note_byte_read(source.stream, buffer[filled + n - 1]);
    }
    filled += n;
    return n > 0;
}

// Whether the stream is read in blocks: a regular file other than standard
// input, whose bytes no other reader is owed, with no read counted.
bool read_in_blocks(FILE* stream) {
    if (!stream || stream == stdin || (watching_interrupts && read_budget > 0)) return false;
    int fd = fileno(stream);
    struct stat info;
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// ---------------------------------------------------------------------------
// Whose bytes the window holds.  What a compilation looked at and did not
// consume (the look-ahead after a full stop) is its source's, and only the
// next compilation of that source scans it.  A text and a file read in
// blocks take it back when the compilation ends.  A stream read one byte
// per request (standard input, a FIFO) cannot: its bytes stay in the
// window for its next compilation, and a compilation of another source
// (one nested in a sentence, or its caller going on) first sets them aside
// under their stream, until that stream is read again.

// The stream whose bytes the window holds; null when it holds none.
FILE* window_stream = nullptr;

struct SetAside {
    FILE* stream;
    unsigned char* bytes;
    size_t count;
};
SetAside* set_aside = nullptr;
size_t set_aside_count = 0;
size_t set_aside_room = 0;

// The window is emptied for a compilation of another source than its
// stream: its bytes go aside under their stream.  False when the storage
// they take is refused: the window is then as it was, its stream's.
bool set_window_aside() {
    size_t count = tail - head;
    if (count > 0 && window_stream) {
        if (set_aside_count == set_aside_room) {
            size_t grown = set_aside_room ? set_aside_room * 2 : 4;
            auto* more = static_cast<SetAside*>(storage_try_realloc(set_aside, grown * sizeof(SetAside)));
            if (!more) return false;
            set_aside = more;
            set_aside_room = grown;
        }
        auto* bytes = static_cast<unsigned char*>(storage_try_alloc(count, __STDCPP_DEFAULT_NEW_ALIGNMENT__));
        if (!bytes) return false;
        std::memcpy(bytes, buffer + head, count);
        set_aside[set_aside_count++] = SetAside{window_stream, bytes, count};
    }
    head = tail = filled = step_begin = 0;
    window_stream = nullptr;
    return true;
}

// Takes out what was set aside for stream; false when nothing was.
bool take_set_aside(FILE* stream, SetAside* taken) {
    for (size_t i = 0; i < set_aside_count; ++i) {
        if (set_aside[i].stream != stream) continue;
        *taken = set_aside[i];
        set_aside[i] = set_aside[--set_aside_count];
        return true;
    }
    return false;
}

// The window is made stream's (null: a text's, or a file's read in blocks,
// which begin with nothing looked at): the bytes of another stream go
// aside, and those set aside for this one come back.  False, the window as
// it was, when the storage to set them aside is refused.
bool window_for(FILE* stream) {
    if (stream && stream == window_stream) [[likely]]
        return true;
    if (!set_window_aside()) return false;
    SetAside back;
    if (stream && take_set_aside(stream, &back)) {
        make_room(back.count);
        std::memcpy(buffer, back.bytes, back.count);
        tail = filled = back.count;
        storage_free(back.bytes);
    }
    window_stream = stream;
    return true;
}

// What a compilation of a text or of a file read in blocks took beyond the
// bytes it consumed goes back to its source, which then stands right
// after them; a stream read one byte per request keeps its bytes in the
// window.
void give_back_read_ahead() {
    if (!source.text && !source.blocks) return;
    size_t given = filled - head;
    filled = tail = head;
    if (given == 0) return;
    if (source.text) {
        source.text -= given;
        source.text_read -= given;
    } else if (source.stream) {
        std::fseek(source.stream, -long(given), SEEK_CUR);
    }
}

// ---------------------------------------------------------------------------
// The end of a sentence.

constexpr const char* PENDING_TEXT = "\nFUNCTION definition pending, please finish the FUNCTION first.\n";

}  // namespace

bool end_sentence(bool end_of_input) {
    if (end_of_input) {
        bool stream_end = !source.ended_by_text;
        source.ended = false;
        source.ended_by_text = false;
        // Nothing can close what is open any more: the pending definitions
        // and literals are dropped, and the sentence ends.
        if (pcsp > 1) std::fputs(PENDING_TEXT, stdout);
        drop_literals();
        drop_functions();
        excess_headers = 0;
        // The end of the input ends every token: nothing carries over into
        // the next compilation (an "@" or a modifier waiting for its word).
        start_condition = INITIAL;
        *cursor = Value{};
        if (stream_end) set_opcode(*cursor, ENDPROCESS);
        return true;
    }
    if (pcsp > 1) {
        std::fputs(PENDING_TEXT, stdout);
        return false;
    }
    *cursor = Value{};
    return true;
}

namespace {

// The rules of INITIAL but the free-form name, which takes what none of
// them accepts: the longest match at the input.
enum Rule { NONE, FORM, NUMBER, NAMED, LOCAL, LABEL, COLON_NAME, COMMENT, HEADER, AT, CHARS, VECTOR };
struct InitialMatch {
    LongestRule<Rule> longest;
    const Form* form = nullptr;
    size_t form_length = 0;
    NumberMatch number{};
    int16_t valence = 0;
    uint16_t locals = 0;
};

InitialMatch match_initial(int c) {
    InitialMatch m;
    auto take = [&](Rule r, size_t length) { m.longest.offer(r, length); };
    m.form = longest_form(INITIAL, &m.form_length);
    if (m.form) take(FORM, m.form_length);
    m.number = match_number();
    take(NUMBER, m.number.length);
    if (c == '_' || c == '.') take(NAMED, match_named(0));
    if (c == '$' || c == 'L') take(LOCAL, match_local(0));
    if (c == '%') take(LABEL, match_word_after('%', 0));
    if (c == ':') take(COLON_NAME, match_word_after(':', 0));
    if (c == '"' || c == 0xBC) take(COMMENT, match_comment());
    if (c == 'A' || c == 'V') take(HEADER, match_counted_header(&m.valence, &m.locals));
    if (c == '@') take(AT, 1);
    if (c == '\'') take(CHARS, 1);
    if (c == '(') take(VECTOR, 1);
    return m;
}

bool skipped_in_initial(int c) { return c == ' ' || c == '\t' || c == '\r' || c == 0 || c == '\n'; }

// A byte that INITIAL skips is consumed: BLANK, or NEWLINE_END for a
// newline that ends the sentence; NOT_BLANK for any other byte.
enum Blank { NOT_BLANK, BLANK, NEWLINE_END };
Blank take_blank(int c) {
    if (!skipped_in_initial(c)) return NOT_BLANK;
    consume(1);
    return c == '\n' && flag ? NEWLINE_END : BLANK;
}

// One token of INITIAL and its action.
bool scan_initial() {
    int c = peek(0);
    if (Blank b = take_blank(c)) return b == NEWLINE_END && end_sentence(false);
    InitialMatch m = match_initial(c);
    const Form* form = m.form;
    size_t form_length = m.form_length;
    const NumberMatch& number = m.number;
    size_t best = m.longest.length;
    switch (m.longest.rule) {
    case FORM:
        return keyword_action(form, form_length);
    case NUMBER: {
        Cell value;
        take_number(number, &value);
        BlockGuard parts{value.cell_type == CELL_OCTONION ? value.payload.pointer : nullptr};
        Cell* cell = scalar_template(value.cell_type, scalar_flags(value.cell_type));
        *cell = value;
        parts.block = nullptr;
        store_record();
        return false;
    }
    case NAMED:
        named_variable(best);
        return false;
    case LOCAL:
        local_record(best, false);
        return false;
    case LABEL:
        label_definition(best);
        return false;
    case COLON_NAME:
        consume(best);  // a bare ":name" compiles to nothing
        return false;
    case COMMENT:
        comment_record(best);
        return false;
    case HEADER:
        take_token(best);
        function_header(m.valence, m.locals);
        return false;
    case AT:
        consume(1);
        start_condition = AFTER_AT;
        return false;
    case CHARS:
    case VECTOR:
        consume(1);
        open_literal(m.longest.rule == CHARS);
        return false;
    case NONE:
        break;
    }
    // Whatever begins no other token begins a free-form name.
    start_free_name(IN_NAME);
    return false;
}

// The state at the beginning of the scanner step being run: what reading
// the step again, without compiling it, starts from.
struct Step {
    int condition;
    uint16_t frames;
    uint32_t excess;
};
Step step;

// The bytes of the steps before are given up; those of the next one are
// kept until it ends.
void hold_step() {
    if (head == filled) head = tail = filled = 0;
    step_begin = head;
}

// The scanner: runs rules from pc on until a sentence ends; returns the end
// record, or null when the sentence is abandoned before its end (the rest
// of it is then still to be read).
Value* yylex(Value* pc) {
    cursor = pc;
    for (;;) {
        hold_step();
        step = Step{start_condition, pcsp, excess_headers};
        if (sentence_abandoned) return nullptr;
        if (peek(0) == END_OF_INPUT) {
            end_free_name();
            end_sentence(true);
            return cursor;
        }
        switch (start_condition) {
        case INITIAL:
            if (scan_initial()) return cursor;
            break;
        case AFTER_AT:
            scan_after_at();
            break;
        case IN_VECTOR:
            scan_in_vector();
            break;
        case IN_SHAPE:
        case IN_SUBSHAPE:
            scan_in_shape();
            break;
        case IN_CHARS:
            scan_in_chars();
            break;
        case AFTER_MODIFIER:
            scan_after_modifier();
            break;
        case IN_NAME:
        case IN_ADDRNAME:
            scan_in_name();
            break;
        default:
            // No rule: every byte is copied out.
            std::fputc(peek(0), stdout);
            consume(1);
            break;
        }
    }
}

// The bytes this compilation took from its text are given back when the
// compilation is abandoned, so that the caller's text pointer stays right.
void give_back_text() {
    if (!source.text) return;
    source.text_read -= filled - tail;
    filled = tail;
    size_t pending = tail - head;
    tail -= source.text_read < pending ? source.text_read : pending;
}

// What reading on to the end of an abandoned sentence keeps count of: the
// levels open inside an open literal, and the open FUNCTION definitions.
struct Skeleton {
    uint32_t levels = 0;
    uint32_t definitions = 0;
};

// The skeleton of the compilation when the given frames were in use.
Skeleton skeleton_of(int condition, uint16_t frames, uint32_t excess) {
    Skeleton k;
    k.definitions = excess;
    for (uint16_t i = 1; i < frames; ++i) {
        if (returnstack[i].kind == FRAME_FUNCTION) ++k.definitions;
        else if (returnstack[i].kind == FRAME_LITERAL) ++k.levels;
    }
    k.levels = literal_condition(condition) ? k.levels + dropped_levels() : 0;
    return k;
}

// A sentence end met in reading without compiling: as in compiling, it
// ends nothing while a definition is open.
bool skipped_sentence_ends(uint32_t definitions) {
    if (definitions == 0) return true;
    std::fputs(PENDING_TEXT, stdout);
    return false;
}

// One token of INITIAL, read without compiling it; true at the sentence's
// end.
bool skip_in_initial(Skeleton& k) {
    int c = peek(0);
    if (Blank b = take_blank(c)) return b == NEWLINE_END && skipped_sentence_ends(k.definitions);
    InitialMatch m = match_initial(c);
    switch (m.longest.rule) {
    case FORM:
        consume(m.form_length);
        switch (form_effect(m.form)) {
        case FORM_ENDS_SENTENCE:
            return skipped_sentence_ends(k.definitions);
        case FORM_OPENS_DEFINITION:
            ++k.definitions;
            break;
        case FORM_CLOSES_DEFINITION:
            if (k.definitions > 0) --k.definitions;
            break;
        case FORM_AWAITS_MASK:
            start_condition = AFTER_MODIFIER;
            break;
        case FORM_STANDS_ALONE:
            break;
        }
        return false;
    case HEADER:
        consume(m.longest.length);
        ++k.definitions;
        return false;
    case AT:
        consume(1);
        start_condition = AFTER_AT;
        return false;
    case CHARS:
    case VECTOR:
        consume(1);
        k.levels = 0;
        start_condition = m.longest.rule == CHARS ? IN_CHARS : IN_VECTOR;
        return false;
    case NONE:
        consume(1);
        start_condition = IN_NAME;
        return false;
    default:
        consume(m.longest.length);
        return false;
    }
}

// Reads the rest of an abandoned sentence as the scanner would, from the
// start condition in force, to the sentence's end: nothing is compiled,
// entered or allocated, so that nothing of it can fail again.  What the
// scanner copies out (bytes that begin no token, the pending-definition
// line) is copied out alike.
void skip_sentence(Skeleton k) {
    for (;;) {
        hold_step();
        int c = peek(0);
        if (c == END_OF_INPUT) {
            // The end of the input ends the sentence, whatever is open.
            if (k.definitions > 0 || k.levels > 0) std::fputs(PENDING_TEXT, stdout);
            start_condition = INITIAL;
            return;
        }
        switch (start_condition) {
        case INITIAL:
            if (skip_in_initial(k)) return;
            break;
        case AFTER_AT:
            scan_after_at(true);
            break;
        case IN_VECTOR:
        case IN_SHAPE:
        case IN_SUBSHAPE:
        case IN_CHARS:
            skip_in_literal(&k.levels);
            break;
        case AFTER_MODIFIER:
            scan_after_modifier(true);
            break;
        case IN_NAME:
        case IN_ADDRNAME:
            scan_in_name(true);
            break;
        default:
            std::fputc(c, stdout);
            consume(1);
            break;
        }
    }
}

// Gives back what the abandoned compilation had made: the open literals
// and definitions, the record half made and the records compiled so far.
void drop_compiled(Value* area) {
    drop_literals();
    drop_functions();
    freestruct(*cursor);
    *cursor = Value{};
    cleanup(area);
}

// The rest of a stream's sentence that the interrupt abandoned is not read
// on: what the buffer holds is all the abandoned sentence's (it came
// before the line the read waited for, or from the file whose reading
// ends).
void drop_unread_rest() {
    head = tail;
    start_condition = INITIAL;
    drop_name_buffer();
}

// Reads the rest of the abandoned sentence to its end, from the step in
// force, and drops it.  An interrupt in that reading (of a sentence past
// its limit) abandons the sentence as one in its compilation does, and
// ends the reading there: a text is then given back by the caller, and a
// stream's reading stops, a file's as INPUT's, whose sentence might else
// go on over every later line (an open literal's).  The lines after it
// are the next sentences'.
void read_rest(Skeleton k) {
    if (rest_unread) {
        drop_unread_rest();
        return;
    }
    try {
        skip_sentence(k);
    } catch (Unwind&) {
        // Reading the rest makes nothing: only the interrupt comes here,
        // and once the compilation is unwound it is not raised again.
        unwound = true;
        if (source.text) return;
        drop_unread_rest();
    }
}

}  // namespace

bool begins_free_name(const char* text, bool after_at) {
    // The text is put in the window in place of the input's bytes.
    const ScanWindow input = scan_window;
    size_t length = std::strlen(text);
    scan_window = ScanWindow{reinterpret_cast<unsigned char*>(const_cast<char*>(text)), 0, length, length};
    probing = true;
    int c = peek(0);
    bool free_name;
    if (after_at) {
        free_name = c != 0x02 && c != '\n' && !match_named(0) && !match_local(0) && !match_word_after(':', 0) &&
                    !match_word_after('%', 0);
    } else {
        free_name = !skipped_in_initial(c) && match_initial(c).longest.length == 0;
    }
    probing = false;
    scan_window = input;
    return free_name;
}

// ---------------------------------------------------------------------------
// Input services.

int peek_beyond(size_t i) {
    if (probing) return END_OF_INPUT;
    while (tail - head <= i) {
        if (head + i < filled) {
            // Read already: looked at now.
            tail = head + i + 1;
            break;
        }
        if (source.ended) return END_OF_INPUT;
        if (source.blocks) {
            if (read_block()) continue;
        } else {
            int c = read_byte();
            if (c != END_OF_INPUT) {
                make_room(1);
                buffer[filled++] = static_cast<unsigned char>(c);
                tail = filled;
                continue;
            }
        }
        source.ended = true;
        source.ended_by_text = source.text != nullptr;
        return END_OF_INPUT;
    }
    return buffer[head + i];
}

bool text_at(size_t p, const char* s) {
    for (size_t i = 0; s[i]; ++i)
        if (peek(p + i) != static_cast<unsigned char>(s[i])) return false;
    return true;
}

char* take_token(size_t n) {
    // A token lies in the buffer, whose room the token text has.
    if (!token_room_for(n)) buffer_overflow();
    for (size_t i = 0; i < n; ++i) yytext[i] = char(peek(i));
    yytext[n] = '\0';
    yyleng = n;
    consume(n);
    return yytext;
}

void fixsign() {
    for (size_t i = 0; i < yyleng; ++i)
        if (static_cast<unsigned char>(yytext[i]) == 0xAF) yytext[i] = '-';
}

// ---------------------------------------------------------------------------
// Levels, the limit and the templates.

Value* open_function() {
    for (int i = pcsp - 1; i >= 1; --i)
        if (returnstack[i].kind == FRAME_FUNCTION) return returnstack[i].pc;
    return nullptr;
}

void mark_function(uint32_t mark) {
    if (Value* f = open_function()) f->code_pointer[0].flags |= mark;
}

void unstore_marks(const Value& dropped) {
    if (pcsp <= 1 || returnstack[pcsp - 1].kind != FRAME_FUNCTION) return;
    if (dropped.rank == KIND_ADDRESS || dropped.rank == KIND_LOCAL_ADDRESS) {
        if (varsp > 0) --varsp;  // its marker, on top: nothing has come since
        return;
    }
    auto global_name = [](const Value& r) {
        return r.rank == KIND_VARIABLE && !(r.flags & ISOPERATOR) && r.name_pointer && r.name_pointer[0] != '.';
    };
    if (!global_name(dropped)) return;
    for (const Value* r = level_base(); r < cursor; ++r)
        if (r != &dropped && global_name(*r)) return;
    open_function()->code_pointer[0].flags &= ~uint32_t(GLOBAL);
}

bool store_record(bool kept) {
    if (cursor < pctop) {
        ++cursor;
        return true;
    }
    // The sentence is abandoned with one report, and read on to its end.
    if (!sentence_abandoned) exception(E_PROGRAMME_STORAGE_FULL, nullptr, cursor);
    sentence_abandoned = true;
    if (kept) return true;
    // The record has no place: what it holds is given back.
    freestruct(*cursor);
    *cursor = Value{};
    return false;
}

bool operator_template(const char* text, uint16_t opcode) {
    SymbolEntry* entry = ostrel_op ? nullptr : checksym(table, text);
    if (entry) {
        symbol_record(entry, KIND_VARIABLE, ISVARIABLE | ISOPERATOR);
        return false;
    }
    ostrel_op = 0;
    operator_record(ISOPERATOR, opcode, stringdup(text));
    return true;
}

Value& operator_record(uint32_t flags, uint16_t opcode, char* name) {
    Value& r = *cursor;
    r = Value{};
    r.rank = KIND_OPERATOR;
    r.flags = flags;
    r.name_pointer = name;
    set_opcode(r, opcode);
    return r;
}

Cell* one_extent(int64_t extent) {
    Cell* shape = new_shape(1);
    shape[0].cell_type = CELL_INTEGER;
    shape[0].payload.integer = extent;
    return shape;
}

Cell* scalar_template(int32_t cell_type, uint32_t flags) {
    Value& r = *cursor;
    r = Value{};
    r.flags = flags;
    r.elements = 1;
    r.data_pointer = new_cells(1);
    r.data_pointer->cell_type = cell_type;
    r.data_pointer->payload = Cell::Payload{};
    return r.data_pointer;
}

void symbol_record(SymbolEntry* entry, int32_t kind, uint32_t flags) { *cursor = symbol_reference(entry, kind, flags); }

char* text_block(const char* bytes, size_t length) {
    auto* t = static_cast<char*>(block_alloc(length + 1));
    std::memcpy(t, bytes, length);
    t[length] = '\0';
    return t;
}

// ---------------------------------------------------------------------------
// What a compilation does to the symbol table: the symbols it enters and
// the labels it defines, noted as they are made.  A sentence given to run
// keeps them, and the labels' former values are given back; an abandoned
// one takes them back, the latest first, so that the table is as it was.

namespace {

struct TableChange {
    SymbolEntry* entry;
    Value before;   // a label definition: the value the label held
    bool entered;   // the compilation entered the symbol
};

TableChange* changes = nullptr;  // in a block of its own, while there are any
size_t change_count = 0;
size_t change_room = 0;

// Room for one more note: made before the table changes, so that the note
// of a change can never fail.
void make_room_for_change() {
    if (change_count < change_room) return;
    size_t grown = change_room ? change_room * 2 : 16;
    auto* more = static_cast<TableChange*>(block_alloc(grown * sizeof(TableChange)));
    if (changes) {
        std::memcpy(static_cast<void*>(more), changes, change_count * sizeof(TableChange));
        block_free(changes);
    }
    changes = more;
    change_room = grown;
}

void forget_changes() {
    block_free(changes);
    changes = nullptr;
    change_count = change_room = 0;
}

// The area of the last compilation that fill returned, while what it did
// to the table is held open (neither kept nor taken back yet).
const Value* open_area = nullptr;

// The sentence stands: the labels' former values are given back.
void keep_changes() {
    for (size_t i = 0; i < change_count; ++i)
        if (!changes[i].entered) freestruct(changes[i].before);
    forget_changes();
}

// The sentence is abandoned, and its records given back: each label holds
// its former value again, and each symbol entered goes again unless
// something besides the table holds its name or its value.  The latest
// change is taken back first, so that every symbol entered stands at the
// end of its chain when it goes and the entries noted before it stay where
// they are.
void take_back_changes() {
    for (size_t i = change_count; i-- > 0;) {
        TableChange& c = changes[i];
        if (!c.entered) {
            freestruct(*c.entry->value);
            *c.entry->value = c.before;
        } else if (c.entry->value->flags == 0 && sole_holder(c.entry->value) && sole_holder(c.entry->name)) {
            forget(c.entry);
        }
    }
    forget_changes();
}

}  // namespace

SymbolEntry* enter_symbol(const char* bytes, size_t length) {
    if (length == 0 || bytes[0] == '\0') {
        // The empty name would land on a free entry: it names nothing.
        exception(E_SYNTAX_ERROR, nullptr, nullptr);
        return nullptr;
    }
    char* name = text_block(bytes, length);
    BlockGuard kept{name};  // unless the table keeps it
    if (SymbolEntry* found = checksym(table, name)) return found;
    make_room_for_change();
    SymbolEntry* entry = symtab(table, name);
    kept.block = nullptr;
    changes[change_count++] = TableChange{entry, Value{}, true};
    return entry;
}

void set_label(SymbolEntry* entry, const Value& value) {
    make_room_for_change();
    changes[change_count++] = TableChange{entry, *entry->value, false};
    *entry->value = value;
}

// ---------------------------------------------------------------------------

void keep_compilation(const Value* area) {
    if (!area || area != open_area) return;
    open_area = nullptr;
    keep_changes();
}

void discard_compiled(Value* area) noexcept {
    cleanup(area);
    if (!area || area != open_area) return;
    open_area = nullptr;
    take_back_changes();
}

void forget_stream(FILE* stream) {
    if (!stream) return;
    if (stream == window_stream) {
        head = tail = filled = step_begin = 0;
        window_stream = nullptr;
    }
    SetAside taken;
    while (take_set_aside(stream, &taken)) storage_free(taken.bytes);
}

void make_scanner_buffers() {
    if (capacity > 0) return;
    if (!token_room_for(SCANNER_BUFFER_BYTES)) exceptionjump(E_OUT_OF_STORAGE);
    auto* b = static_cast<unsigned char*>(storage_try_alloc(SCANNER_BUFFER_BYTES, __STDCPP_DEFAULT_NEW_ALIGNMENT__));
    if (!b) exceptionjump(E_OUT_OF_STORAGE);
    buffer = b;
    capacity = SCANNER_BUFFER_BYTES;
}

void frontend_reset() {
    keep_compilation(open_area);
    start_condition = INITIAL;
    ostrel_op = 0;
    head = tail = filled = step_begin = 0;
    window_stream = nullptr;
    while (set_aside_count > 0) storage_free(set_aside[--set_aside_count].bytes);
    source = Source{};
    drop_literals();
    drop_functions();
    pcsp = 1;
    drop_name_buffer();
    forget_changes();
}

bool compilation_unwound() { return unwound; }

// The stream the last byte was read from, and that byte: a read that waits
// after a newline waits at the beginning of a line.
FILE* last_stream = nullptr;
int last_stream_byte = '\n';

void note_byte_read(FILE* stream, int c) {
    last_stream = stream;
    last_stream_byte = c;
}

bool at_line_start(FILE* stream) { return stream != last_stream || last_stream_byte == '\n'; }

int64_t fill(Value* area, SymbolTable* symbols_of_sentence, SystemQuads*, FILE* stream, TextCursor* text_cursor,
             int newline_flag) {
    // What the compilation before did stays, unless its sentence was
    // discarded.
    keep_compilation(open_area);
    watching_interrupts = sentence_running();
    source.stream = stream;
    source.text = text_cursor && text_cursor->next ? text_cursor->next : nullptr;
    source.text_end = source.text ? text_cursor->end : nullptr;
    source.text_read = 0;
    source.ended = false;
    source.ended_by_text = false;
    source.blocks = source.text ? !(watching_interrupts && read_budget > 0) : read_in_blocks(stream);
    // Out of storage in the compilation leaves no value bad: nothing of the
    // sentence has run.
    const int32_t problem = A_Problem;
    // The compilation begins with the bytes its own source left, none of
    // another's.  Those of another stream that could not be set aside
    // abandon it before it reads a byte, as out of storage: they stay in
    // the window for their stream.
    if (!window_for(source.text || source.blocks ? nullptr : stream)) {
        exception(E_OUT_OF_STORAGE, nullptr, nullptr);
        A_Problem = problem;
        unwound = true;
        source.ended = false;
        source.text = nullptr;
        return 0;
    }
    flag = newline_flag;
    table = symbols_of_sentence;
    varsp = 0;
    varstack[0] = 0;
    funcvars = 0;
    pctop = area + PROGRAM_RECORDS;
    returnstack[0] = CompileFrame{area, pctop, 0, area, FRAME_SENTENCE};
    pcsp = 1;
    sentence_abandoned = false;
    excess_headers = 0;
    unwound = false;
    Value* end = nullptr;
    try {
        end = yylex(area);
    } catch (Unwind& u) {
        // Abandoned (out of storage, or an interrupt in a compilation begun
        // while a sentence runs): nothing of the sentence runs.
        unwound = true;
        if (u.value == -1) A_Problem = problem;
    } catch (std::bad_alloc&) {
        // The program's own storage refused (a table's, a text's) is out
        // of storage as a block refused is.
        exception(E_OUT_OF_STORAGE, nullptr, nullptr);
        unwound = true;
        A_Problem = problem;
    }
    if (!end && !(unwound && source.text)) {
        // The rest of the sentence is read to its end and dropped; after an
        // unwind, from the beginning of the step that met it, so that the
        // token it was in is read whole.
        Skeleton k = unwound ? skeleton_of(step.condition, step.frames, step.excess)
                             : skeleton_of(start_condition, pcsp, excess_headers);
        int condition = unwound ? step.condition : start_condition;
        drop_compiled(area);
        if (unwound) {
            head = step_begin;
            drop_name_buffer();  // a name half collected is given up
        }
        start_condition = condition;
        read_rest(k);
    }
    rest_unread = false;
    // Every way out of the compilation comes here.
    if (unwound && source.text) {
        // The text is given back whole, and the scanner comes to rest: the
        // caller reads no more of it.
        give_back_text();
        drop_name_buffer();
        start_condition = INITIAL;
    } else {
        give_back_read_ahead();
        if (source.text) text_cursor->next = source.text;
    }
    source.ended = false;
    source.text = nullptr;
    if (!end || sentence_abandoned) {
        // Nothing of the sentence is given to run, and what compiling it
        // did to the table is taken back.
        if (end) cleanup(area);
        else drop_compiled(area);
        take_back_changes();
        sentence_abandoned = false;
        excess_headers = 0;
        ostrel_op = 0;
        return 0;
    }
    // Kept when the sentence runs, taken back when it is discarded first.
    open_area = area;
    return end - area + 1;
}
