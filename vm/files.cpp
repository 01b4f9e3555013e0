// The instructions that talk to the outside: INPUT and QUOTEDIN from
// standard input, ASSEMBLE, OUTPUT and PRINT, and the file instructions
// READ, LOAD, TEXTREAD, SAVE, DUMPSTACK, REMEMBER, WRITE, APPEND, TEXTWRITE
// and TEXTAPPEND.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "fileguard.h"
#include "frontend.h"
#include "printer.h"
#include "structure.h"
#include "symtab.h"

namespace {

// The messages of one file instruction.
struct FileMessages {
    int kind;   // the name is not character data
    int shape;  // the name is not a vector or scalar
    int open;   // the file cannot be opened
};

// TEXTREAD reads a file in chunks of this many bytes.
constexpr size_t TEXT_READ_CHUNK_BYTES = 65536;

constexpr FileMessages READ_MESSAGES{E_FILE_READ_NAMED_CHARACTER, E_FILE_NAME_READ_VECTOR, E_CANNOT_OPEN_FILE_READ};
constexpr FileMessages LOAD_MESSAGES{E_FILE_LOAD_NAMED_CHARACTER, E_FILE_NAME_LOAD_STRUCTURED,
                                     E_CANNOT_OPEN_FILE_READ};
constexpr FileMessages SAVE_MESSAGES{E_FILE_SAVE_NAMED_CHARACTER, E_FILE_NAME_SAVE_STRUCTURED,
                                     E_CANNOT_OPEN_FILE_SAVE};
constexpr FileMessages DUMPSTACK_MESSAGES{E_FILE_DUMPSTACK_NAMED_CHARACTER, E_FILE_NAME_DUMPSTACK_STRUCTURED,
                                          E_CANNOT_OPEN_FILE_DUMP};
constexpr FileMessages REMEMBER_MESSAGES{E_FILE_REMEMBER_NAMED_CHARACTER, E_FILE_NAME_REMEMBER_STRUCTURED,
                                         E_CANNOT_OPEN_FILE_REMEMBER};
constexpr FileMessages WRITE_MESSAGES{E_FILE_WRITE_NAMED_CHARACTER, E_FILE_NAME_WRITE_STRUCTURED,
                                      E_CANNOT_OPEN_FILE_WRITE};
constexpr FileMessages APPEND_MESSAGES{E_FILE_APPEND_NAMED_CHARACTER, E_FILE_NAME_APPEND_STRUCTURED,
                                       E_CANNOT_OPEN_FILE_APPEND_2};

// A file read for the time of one instruction; closed on every way out,
// an unwinding included.
struct OpenFile {
    FILE* file = nullptr;
    ~OpenFile() {
        if (file) std::fclose(file);
    }
    // Closes the file.
    void close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
};

// The characters of a file name value: HASASCII without COMPLEXED or
// STRUCTURED (kind error otherwise), of rank 0 or 1 (shape error otherwise).
std::string file_name(Run& r, const Value& name, const FileMessages& m) {
    if ((name.flags & (COMPLEXED | STRUCTURED)) || !(name.flags & HASASCII) || name.rank < 0) fail(r, m.kind);
    if (name.rank > 1) fail(r, m.shape);
    std::string text;
    if (!(name.flags & ISEMPTY) && name.data_pointer) {
        for (uint32_t i = 0; i < name.elements; ++i) {
            const Cell& c = name.data_pointer[i];
            if (c.cell_type != CELL_ASCII) fail(r, m.kind);
            if (c.payload.ascii == 0) break;  // the name ends at a NUL byte
            text += char(c.payload.ascii);
        }
    }
    return text;
}

// The guard (720) and open errors of an open that did not succeed take the
// error exit with the name still on the stack.
void check_opened(Run& r, const FileMessages& m, bool opened, OpenOutcome outcome) {
    if (outcome == OPEN_REFUSED) fail(r, E_FILE_ACCESS_NOT_ALLOWED);
    // An open that waits (a FIFO) ends early on an interrupt: the
    // interrupt, not the open, abandons the sentence.
    if (!opened) {
        poll_signals();
        fail(r, m.open);
    }
}

// Takes the file name on top and opens the file: kind, shape, guard (720)
// and open errors take the error exit with the name still on the stack.
void open_named(Run& r, OpenFile& f, const FileMessages& m, FileMode mode) {
    std::string name = file_name(r, *r.sp, m);
    OpenOutcome outcome;
    f.file = open_file(name.c_str(), mode, &outcome);
    check_opened(r, m, f.file != nullptr, outcome);
}

// The same for an instruction that writes the file (FILE_WRITE replacing
// it, FILE_APPEND adding to it).
void open_named(Run& r, OutputFile& f, const FileMessages& m, FileMode mode) {
    std::string name = file_name(r, *r.sp, m);
    OpenOutcome outcome;
    bool opened = open_output(name.c_str(), mode, f, &outcome);
    check_opened(r, m, opened, outcome);
}

// Nested runs may go only so deep: tested before anything is opened,
// popped or wiped (nested_run tests it again).
void check_run_depth(Run& r) {
    if (!nested_run_fits(r)) fail(r, E_STACK_FULL);
}

// Runs the compiled sentence in area at the next level, on a frame of its
// own from fp or (fp null) on the run's frame; adopts the stack pointer it
// returns and discards the area.
void run_nested(Run& r, Value* area, Value* fp) {
    CompiledSentence sentence{area};
    r.sp = fp ? nested_run(r, area, fp, fp, r.sp) : nested_run_on_frame(r, area);
}

// Runs the sentences of file one by one on the run's own frame, up to the
// end of the file or a sentence that begins with ENDPROCESS.
void run_file(Run& r, FILE* file) {
    // What the scanner holds of the file goes with its reading, on every
    // way out.
    struct Reading {
        FILE* file;
        ~Reading() { forget_stream(file); }
    } reading{file};
    Value* area = r.text_area.get();
    for (;;) {
        int64_t count = fill(area, r.vars, r.quads, file, nullptr, 0);
        if (count <= 0) {
            // Abandoned, and given back: an unwind ends the file's reading
            // (an interrupt the whole sentence), a sentence past its limit
            // only itself.
            if (compilation_unwound()) {
                poll_signals();
                return;
            }
            continue;
        }
        const Value& head = area[0];
        if ((head.flags == 0 || head.rank == KIND_OPERATOR) && opcode_of(head) == ENDPROCESS) {
            discard_compiled(area);
            return;
        }
        run_nested(r, area, nullptr);
    }
}

// A character value of the bytes: the empty character vector, a character
// scalar for one byte, a character vector for more.
void character_value(Value& v, const std::string& bytes) {
    uint64_t n = bytes.size();
    Cell* cells = n ? new_cells(n) : nullptr;
    BlockGuard made{cells};
    Cell* shape = n != 1 ? one_extent(int64_t(n)) : nullptr;
    made.block = nullptr;
    for (uint64_t i = 0; i < n; ++i) {
        cells[i].cell_type = CELL_ASCII;
        cells[i].payload.ascii = uint8_t(bytes[i]);
    }
    v.rank = n == 1 ? 0 : 1;
    v.flags = shape_class(v.rank, n) | HASASCII;
    v.depth = n == 1 ? 0 : 1;
    place_cells(v, shape, cells, n);
    if (n == 0) v.last_index = 0;
}

// Writes the value at v into file in listing (1) or display (0) form.  A
// listing is a sentence of its own, read back alone: it begins as one
// (every symbol it names that the table lacks made in it again).
void print_value(FILE* file, const Value& v, int listing) {
    if (listing) {
        listing_sentence_ended();
        note_forgotten_held(v);
    }
    PrintOut = 1;
    disass(file, "", v, 0, listing);
    PrintOut = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Standard input and output.

// Consumes nothing; pushes the first result of one sentence typed on
// standard input (the empty vector when it leaves none).  Warns with 700
// when it leaves more.
HANDLER(input) {
    if (r.sp > stacktop) fail(r, E_STACK_FULL);
    check_run_depth(r);
    Value* old_top = r.sp;
    Value* area = r.input_area.get();
    int64_t count = fill(area, r.vars, r.quads, stdin, nullptr, 1);
    // An interrupt while the sentence was typed abandons it, and INPUT's
    // own sentence with it; the front end has read its line to the end.
    if (pending_signal) {
        discard_compiled(area);
        poll_signals();
    }
    if (count > 0) run_nested(r, area, old_top + 1);
    else cleanup(area);
    int64_t results = r.sp - old_top;
    if (results <= 0) {
        r.sp = old_top;
        push(r, Value{});
        make_empty_vector(r.sp, 0);
    } else if (results > 1) {
        exception(E_INPUT_MORE_THAN_ONE, &r.sp, instruction);
        // Only the deepest result is kept.
        while (r.sp > old_top + 1) freestruct(*r.sp--);
    }
    return STEP_NEXT;
}

// Consumes nothing; pushes the next line of standard input as characters
// (the newline not kept).
HANDLER(quotedin) {
    (void)instruction;
    if (r.sp > stacktop) fail(r, E_STACK_FULL);
    std::string line;
    for (;;) {
        int c = std::fgetc(stdin);
        if (c == EOF && std::ferror(stdin) && errno == EINTR) {
            // A read that a signal cut short: the rest of a line begun is
            // still this one's, and is read before the interrupt is
            // reported; a line not begun is the next sentence's.
            std::clearerr(stdin);
            if (pending_signal && at_line_start(stdin)) break;
            continue;
        }
        if (c != EOF) note_byte_read(stdin, c);
        if (c == EOF || c == '\n') break;
        line += char(c);
    }
    poll_signals();
    Value text{};
    character_value(text, line);
    push(r, text);
    return STEP_NEXT;
}

// Consumes the text on top; compiles its sentences and runs none of them.
// Reports 981 for a text that is not a character vector or scalar.
HANDLER(assemble) {
    (void)instruction;
    const Value& text = *r.sp;
    if ((text.flags & (COMPLEXED | STRUCTURED)) || !(text.flags & HASASCII) || text.rank > 1 || text.rank < 0)
        fail(r, E_ASCII_VECTORS_ASSEMBLED);
    uint64_t length = (text.flags & ISEMPTY) || !text.data_pointer ? 0 : text.elements;
    struct Buffer {
        char* bytes;
        ~Buffer() { block_free(bytes); }
    } buffer{static_cast<char*>(block_alloc(length + 3))};
    for (uint64_t i = 0; i < length; ++i) buffer.bytes[i] = char(text.data_pointer[i].payload.ascii);
    std::memcpy(buffer.bytes + length, " .", 3);
    freestruct(*r.sp--);
    TextCursor cursor{buffer.bytes, buffer.bytes + length + 3};
    const char* end = buffer.bytes + length;
    Value* area = r.assemble_area.get();
    do {
        char* before = cursor.next;
        int64_t count = fill(area, r.vars, r.quads, stdin, &cursor, 0);
        if (count <= 0 && compilation_unwound()) {
            poll_signals();  // an interrupt abandons the sentence
            break;
        }
        // An interrupt that came as its compilation ended abandons it as
        // well; otherwise nothing of it runs and what compiling it did
        // stays.
        if (pending_signal) {
            discard_compiled(area);
            poll_signals();
        }
        keep_compilation(area);
        cleanup(area);
        if (cursor.next == before) break;
    } while (cursor.next < end);
    return STEP_NEXT;
}

// Consumes nothing; prints the top value in display form after a newline.
HANDLER(output) {
    (void)instruction;
    dump(stdout, "\n", *r.sp);
    narrow_scalar(*r.sp);
    return STEP_NEXT;
}

// Consumes the top value; prints it in display form after a newline.
HANDLER(print) {
    (void)instruction;
    dump(stdout, "\n", *r.sp);
    if (r.sp >= r.base) freestruct(*r.sp--);
    return STEP_NEXT;
}

// ---------------------------------------------------------------------------
// Reading files.

namespace {

// Takes the file name on top and runs the file's sentences; load first
// pops every record of the run and wipes the symbol table.
Step read_sentences(Run& r, const FileMessages& m, bool load) {
    check_run_depth(r);
    OpenFile f;
    open_named(r, f, m, FILE_READ);
    freestruct(*r.sp--);
    if (load) {
        while (r.sp >= r.base) freestruct(*r.sp--);
        wipe(r.vars);
    }
    run_file(r, f.file);
    // A file that could not be read to its end is reported, not passed;
    // a read that an interrupt ended is the interrupt's.
    if (std::ferror(f.file)) {
        poll_signals();
        fail(r, m.open);
    }
    return STEP_NEXT;
}

}  // namespace

// Consumes the file name on top; runs the file's sentences on the caller's
// stack.  Reports 701, 702, 720 and 710.
HANDLER(readfile) {
    (void)instruction;
    return read_sentences(r, READ_MESSAGES, false);
}

// Consumes the file name and every record of the run; wipes the symbol
// table and runs the file's sentences.  Reports 715, 716, 720 and 710.
HANDLER(load) {
    (void)instruction;
    return read_sentences(r, LOAD_MESSAGES, true);
}

// Consumes the file name on top; leaves the file's bytes as characters in
// its place.  Reports 701, 702, 720, 710 and 27.
HANDLER(textread) {
    (void)instruction;
    OpenFile f;
    open_named(r, f, READ_MESSAGES, FILE_READ);
    std::string bytes;
    // Off the stack: an instruction keeps no large buffer there (see
    // STACK_MARGIN_BYTES).
    const std::unique_ptr<char[]> chunk(new (std::nothrow) char[TEXT_READ_CHUNK_BYTES]);
    if (!chunk) fail(r, E_OUT_OF_STORAGE);
    size_t got;
    while ((got = std::fread(chunk.get(), 1, TEXT_READ_CHUNK_BYTES, f.file)) > 0) {
        bytes.append(chunk.get(), got);
        // A read cut short by a signal ends the loop: the interrupt is
        // reported below.  A long read looks at it between chunks.
        if (std::ferror(f.file)) break;
        poll_signals();
    }
    if (std::ferror(f.file)) {
        poll_signals();
        fail(r, E_CANNOT_OPEN_FILE_READ);
    }
    f.close();
    Value name = *r.sp;
    character_value(*r.sp, bytes);
    freestruct(name);
    return STEP_NEXT;
}

// ---------------------------------------------------------------------------
// Writing files.

namespace {

// Opens the file named on top for writing, pops the name, lets write put
// out its text and closes the file, which only then takes the old one's
// place; a failed write reports 103 and leaves the old file as it was,
// and a listing that could not write all it holds so that it reads back
// as it was (the rest written) reports 994.
template <typename Writer>
Step write_named(Run& r, const FileMessages& m, Writer write) {
    OutputFile f;
    open_named(r, f, m, FILE_WRITE);
    freestruct(*r.sp--);
    take_unlisted();
    write(f.file);
    if (!f.finish()) fail(r, E_FILE_T_WRITTEN);
    if (take_unlisted() > 0) fail(r, E_IMPLEMENTATION_RESTRICTION);
    return STEP_NEXT;
}

}  // namespace

// Consumes the file name on top; writes the symbols and then the stack as
// source text.  Reports 708, 709, 720, 713 and 994.
HANDLER(save) {
    (void)instruction;
    return write_named(r, SAVE_MESSAGES, [&](FILE* file) {
        narrow_listed(r.fp, r.sp, r.vars);
        save_listing(file, r.vars, r.fp, r.sp);
    });
}

// Consumes the file name on top; writes the stack as source text.  Reports
// 721, 722, 720, 723 and 994.
HANDLER(dumpstackfile) {
    (void)instruction;
    return write_named(r, DUMPSTACK_MESSAGES, [&](FILE* file) {
        narrow_listed(r.fp, r.sp, nullptr);
        dumpstack(file, r.fp, r.sp);
    });
}

// Consumes the file name on top; writes the symbols as source text.
// Reports 724, 725, 720, 726 and 994.
HANDLER(rememberfile) {
    (void)instruction;
    return write_named(r, REMEMBER_MESSAGES, [&](FILE* file) {
        narrow_listed(nullptr, nullptr, r.vars);
        remember(file, r.vars);
    });
}

// Consumes the file name on top of the value; writes the value: WRITE and
// APPEND in listing form, TEXTWRITE and TEXTAPPEND in display form; WRITE
// ends with a newline, and with an empty name writes to standard output.
// Reports 703, 704 (WRITE, TEXTWRITE) or 706, 707 (APPEND, TEXTAPPEND),
// 720, and 711 or 712; 994 when the listing could not write all the value
// holds so that it reads back as it was.
HANDLER(writefile) {
    uint16_t op = opcode_of(*instruction);
    bool appending = op == APPEND || op == TEXTAPPEND;
    int listing = (op == WRITE || op == APPEND) ? ListingMode : DisplayMode;
    const FileMessages& m = appending ? APPEND_MESSAGES : WRITE_MESSAGES;
    OutputFile f;
    Value& name = *r.sp;
    if (op == WRITE && (name.flags & ISEMPTY)) {
        file_name(r, name, m);  // the kind and shape tests still hold
        f.use_standard_output();
    } else {
        open_named(r, f, m, appending ? FILE_APPEND : FILE_WRITE);
    }
    freestruct(*r.sp--);
    take_unlisted();
    print_value(f.file, *r.sp, listing);
    narrow_scalar(*r.sp);
    if (op == WRITE) std::fputc('\n', f.file);
    if (!f.finish()) fail(r, E_FILE_T_WRITTEN);
    if (take_unlisted() > 0) fail(r, E_IMPLEMENTATION_RESTRICTION);
    return STEP_NEXT;
}
