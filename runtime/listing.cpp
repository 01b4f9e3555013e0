// The listing: what WRITE, APPEND, SAVE, DUMPSTACK and REMEMBER write so
// that it reads back as it was.  Values that no literal holds are written
// as expressions; symbols named like keywords are made and forgotten
// again; sentences end before their records would overflow the compile
// area; records that need more room than read back leaves them are made
// first; labels whose definitions read back would leave them otherwise are
// set again.  Where the listing must know ahead what it will write (the
// records of a line or of a part of an expression, the places of the
// stack they take read back, the label definitions of a record in the
// order written), it writes them to a sink that keeps nothing and counts
// what the writing notes as it writes (see Tally).
#include "printer.h"
#include "printing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "addresskeys.h"
#include "bounds.h"
#include "errors.h"
#include "forgotten.h"
#include "frontend.h"
#include "machine.h"
#include "opcodes.h"
#include "refblock.h"
#include "stackroom.h"
#include "symtab.h"

namespace printing {

// ---------------------------------------------------------------------------
// The writer's state.  Everything a writing of a listing changes as it
// writes is held by one Writer, in three parts: where the writing stands
// (Position: what is open, the counts of the sentence, the symbols it has
// made), what it notes as it goes (Notes: the tally, the labels defined
// and addressed, what it could not list) and the trial it is, if any
// (TrialMode).  A trial writing is a Writer of its own, made from the one
// it is made in: it starts where that one stands, notes nothing yet, and
// gives back only its tally and its labels (trial_of); the writing it is
// made in is not changed by it.  What the two share on purpose is the
// cache of the places found (PlacesFound), which keeps a listing linear.
// The session's writer writes one listing after another (SAVE, WRITE ...);
// the printer's parts reach the writer now writing through writing().

// A sentence of a listing may hold only so many records: an expression
// ends its sentence ("." on a line of its own) after this many of its
// records, the stack carrying what it has made so far into the next one.
constexpr int64_t EXPRESSION_RECORDS = 256;

// What a trial writing is for: all it writes (its records, places and
// label definitions); only its records; only the places it takes, where
// an expression whose places are known is not written again but counted
// as them; or the records it writes before its sentence ends or the
// writing next makes room for a part of an expression, where it stops.
// All but the first leave out what is inside one record, which counts as
// that record alone.
enum TrialKind { WHOLE, RECORDS_ONLY, PLACES_ONLY, TO_FIRST_BREAK };

// A label definition the listing has written inside a FUNCTION body (the
// last one of its label): the value it gives its label when read back
// (its record's place in the body plus 2), its place among the
// definitions noted and the sentence it was written in.
struct ListedLabel {
    int64_t value;
    uint64_t order;
    uint64_t sentence;
};
using ListedLabels = std::unordered_map<std::string, ListedLabel>;

// The places that writings of arrays and of their cells take, found by
// trial writings and kept while one listing is written: each level of an
// expression asks for those of the levels below it.  An array is known by
// its record's fields (its holders share them).
struct PlacesKey {
    const void* data;
    const void* shape;
    uint32_t flags, elements;
    int32_t rank;
    int kind;
    bool operator==(const PlacesKey&) const = default;
};
struct PlacesKeyHash {
    size_t operator()(const PlacesKey& k) const {
        uint64_t h = 0;
        for (uint64_t x : {uint64_t(reinterpret_cast<uintptr_t>(k.data)), uint64_t(reinterpret_cast<uintptr_t>(k.shape)),
                           uint64_t(k.flags), uint64_t(k.elements), uint64_t(uint32_t(k.rank)), uint64_t(k.kind)}) {
            h = (h ^ x) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return size_t(h);
    }
};

// Kinds of what is known: the places of an array written as an
// expression in the usual order all through or in the order that takes
// fewest all through, and of an item written so as a cell; whether an
// array holds what no literal holds.
enum PlacesKind { USUAL_EXPRESSION, LEAN_EXPRESSION, LEAN_CELL, HOLDS_UNLITERAL };

// What a trial carries over from the writing it is made in, and back: the
// places (and kinds) already found, kept while the outermost listing
// (ListingOpen) is written and forgotten when the next begins.  Shared by
// a writer and every trial made in it, so that no value is walked twice.
struct PlacesFound {
    std::unordered_map<PlacesKey, int64_t, PlacesKeyHash> known;
    int listings_open = 0;
};

// Where a writing stands: a trial starts from a copy of it.
struct Position {
    // Vector literals and FUNCTION bodies open while the listing form is
    // written: inside them every value must be written as one record.
    int open_literals = 0;
    int open_bodies = 0;
    // FUNCTIONs whose bodies the listing writes by hand (put_unset_slot
    // ...): what they hold is part of one record.
    int open_hand_bodies = 0;
    // Set while a value is listed as a sentence that makes it again when
    // run (a line of SAVE, DUMPSTACK and REMEMBER, an item of an
    // expression): a conditional mark then needs a CHECK that agrees with
    // it.
    int run_as_value = 0;
    // The place of the body record being written, and the header marks of
    // the FUNCTION whose body it is.
    int64_t body_place = 0;
    uint32_t body_marks = 0;
    // The records of the expression being written in its current sentence.
    int64_t expression_records = 0;
    // Records listed as values in the current sentence of a session's
    // listing, and the records that sentence compiles to (marks, made
    // symbols and SET included).
    int64_t sentence_values = 0;
    int64_t sentence_records = 0;
    // The symbols named like keywords that the sentence of a listing being
    // written makes when read back, where the table has none (as after
    // WIPE or FORGET): a FUNCTION body naming one, or an address of one.
    // Each is made in that sentence and forgotten again at its run, unless
    // the table read into held it (make_names); up to the sentence's end
    // the keyword is written "::".
    std::unordered_set<std::string> sentence_made;
    // The sentences of the listings written so far that have ended: a
    // label definition and a line that sets its label again in the same
    // sentence read back as the line leaves it (the sentence is compiled
    // whole before it runs).
    uint64_t sentences_ended = 0;
    // The label definitions noted so far (each one's order).
    uint64_t labels_noted = 0;
    // The places left, read back, for the value being listed as an
    // expression: its cells are written in the lean order where the usual
    // one would take more.
    int64_t listing_room = INT64_MAX;
};

// What a writing notes as it writes: a trial starts with none of it.
struct Notes {
    // What is written where more than one record may stand (see Tally).
    Tally tally;
    // The label definitions written inside FUNCTION bodies, the last of
    // each label.
    ListedLabels listed_labels;
    // What the listings written since the last take_unlisted could not
    // write so that it reads back as it was.
    int64_t unlisted = 0;
};

// The trials a writing is inside.
struct TrialMode {
    // Trial writings open: inside one, a part of an expression is written
    // without first finding by another trial whether its sentence must end
    // before it (it is taken to fit, so that a trial finds at least the
    // records the writing puts before its first sentence end).
    int trials_open = 0;
    TrialKind trial_kind = WHOLE;
    // Set once a trial that stops at its first sentence end has come to
    // it: the writing of an expression ends there.
    bool trial_stopped = false;
};

// What a trial writing gives back: its count, and the label definitions it
// wrote (the last of each label, in the order written).
struct Trial {
    Tally tally;
    ListedLabels labels;
};

// Label definitions noted aside from a writing's own, from its count on.
struct LabelsNoted {
    ListedLabels labels;
    uint64_t count;
};

struct ResetGroup;
struct MadeFirsts;
struct LabelPlan;

// The state of a writing and the functions that write a listing.
struct Writer : Position, Notes, TrialMode {
    PlacesFound& places;

    explicit Writer(PlacesFound& found) : places(found) {}
    // A trial made where outer stands (fresh: as at the beginning of a
    // sentence, every symbol named like a keyword made again).
    Writer(const Writer& outer, TrialKind kind, bool fresh);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool in_one_record() const { return open_literals > 0 || open_bodies > 0; }
    bool trial_counts_records_alone() const { return trials_open > 0 && trial_kind != WHOLE; }

    // Consumes nothing; writes what write(trial, sink) writes, on a trial
    // made where this writing stands, to the null sink, and leaves the
    // trial's count and label definitions.
    template <typename Write>
    Trial trial_of(Write&& write, TrialKind kind = WHOLE, bool fresh = false);
    template <typename Write>
    int64_t records_of(Write&& write);
    template <typename Write>
    int64_t places_of(const Value& v, PlacesKind kind, Write&& write);

    // The counts of what is written.
    void wrote(int64_t pops, int64_t pushes, int64_t peak = 0);
    void wrote_literal() { wrote(0, 1); }
    void wrote_operation(const char* name);
    void break_expression(FILE* f);
    void count_expression_records(FILE* f);
    void make_expression_room(FILE* f, int64_t n);
    void note_label(const Value& v, bool listing);
    bool symbol_named(const char* word) const;
    void names_made_by(const Value& v, std::vector<std::string>& names, bool in_this_sentence) const;
    void make_names(FILE* f, const std::vector<std::string>& names);

    // Operations, addresses and the values no literal holds.
    void put_operation_word(FILE* f, const char* name, bool listing) const;
    void put_operation(FILE* f, const char* name, bool listing);
    void put_call(FILE* f, const char* word, int64_t pops, int64_t pushes, int64_t peak);
    void put_keyword(FILE* f, const char* word) { put_operation(f, word, true); }
    void put_made_symbol(FILE* f, const char* name);
    void put_symbol_address(FILE* f, const char* name);
    void put_address_of(FILE* f, const char* name, bool plain, bool listing = true);
    void put_unset_slot(FILE* f);
    void put_local_address(FILE* f, const Value& v);
    void put_wide_integer(FILE* f, int64_t x, const Value* marked);
    void put_empty_listing(FILE* f, const Value& v);
    bool listed_as_items(const Value& v) const;
    CharacterForm character_form(const Value& v) const;
    void note_unlisted_array(const Value& v);
    void note_unlisted_item(const Value& item);
    bool needs_expression(const Value& v);
    bool listed_as_expression(const Value& v);
    bool joins_cells(const Value& v);
    void put_wide_array(FILE* f, const Value& v);
    void put_to_shape(FILE* f, const Value& v, bool ravel);
    void put_joined_mark(FILE* f, const Value& v, bool with_check);
    void put_expression_cell(FILE* f, const Value& v, uint32_t i, uint32_t n, uint32_t after);
    uint32_t most_demanding_cell(const Value& v);
    void put_nested_expression(FILE* f, const Value& v);
    void put_character_expression(FILE* f, const Value& v);

    // Lines and sentences.
    void list_value(FILE* f, const Value& v, int64_t room = STACK_LIMIT);
    void end_listing_sentence(FILE* f);
    void listing_sentence_ended();
    void make_room(FILE* f, int64_t records);
    int64_t take_unlisted();
    void forget_made_names(FILE* f);

    // Labels set again.
    ListedLabels labels_written(const Value& r, int64_t room);
    void note_written(const ListedLabels& written, LabelsNoted& noted) const;
    int64_t label_reset_records(const std::string& name);
    int64_t label_reset_places(const std::string& name);
    bool label_reset_expression(const std::string& name);
    void put_label_reset(FILE* f, const std::string& name, int64_t room = STACK_LIMIT);
    std::vector<ResetGroup> reset_groups(const std::vector<std::string>& names, int64_t room);
    void put_reset_line(FILE* f, const std::string& name, int64_t room);
    bool ring_holds_expression(const std::vector<std::string>& names);
    void put_ring_lines(FILE* f, const std::vector<std::string>& names, int64_t room);
    int64_t ring_records(const std::vector<std::string>& names, int64_t room);
    void put_pushed_ring(FILE* f, const std::vector<std::string>& names, int64_t room);
    int64_t pushed_ring_places(const std::vector<std::string>& names, int64_t room);
    void put_ring(FILE* f, const std::vector<std::string>& names, int64_t room);
    void put_label_resets(FILE* f, const std::vector<std::string>& names, int64_t room);
    int64_t label_resets_places(const std::string& name);
    bool reset_labels(FILE* f, int64_t room = STACK_LIMIT);

    // The stack's dump.
    void put_key_probe(FILE* f, size_t n);
    void put_made_first_record(FILE* f, const std::string& key);
    void put_kept_copy(FILE* f, const std::string& key);
    void put_key_restore(FILE* f, const std::string& key);
    void put_kept_restores(FILE* f);
    void put_key_restore_lines(FILE* f);
    size_t kept_label_key(const std::string& name) const;
    int64_t lean_places(const Value& v);
    void choose_made_first(MadeFirsts& made_first, const Value* first, const Value* last);
    int64_t records_before(const MadeFirsts& made_first, const Value* first, const Value* held, const Value* last,
                           const std::vector<std::string>& names);
    bool resets_fit_before(const MadeFirsts& made_first, const Value* first, const Value* held, const Value* last,
                           const std::vector<std::string>& names);
    bool reset_labels_before(FILE* f, const MadeFirsts& made_first, const Value* first, const Value* held, const Value* last);
    LabelPlan plan_label_resets(MadeFirsts& made_first, const Value* first, const Value* last, const Value* held);
    void put_made_first_line(FILE* f, size_t n, const Value& r, const std::string& key);
    void make_first(FILE* f, MadeFirsts& made_first, const LabelPlan& plan);
    void dumpstack(FILE* f, const Value* first, const Value* last);

    // The forgotten symbols made again.
    void put_forget_line(FILE* f, const char* name);
    void put_forgotten_line(FILE* f, const Value& v, const std::function<void(Writer&, FILE*)>& after);
    void put_named_line(FILE* f, const char* name, const char* keyword,
                        const std::function<void(Writer&, FILE*)>& push);
    void put_forgotten_step(FILE* f, const ForgottenPlan& plan, const ForgottenStep& step);
    void put_forgotten(FILE* f);
};

// The listing being written (SAVE, REMEMBER, DUMPSTACK), with what it
// writes for the forgotten symbols its lines hold: made by the first of
// save_listing, remember and dumpstack to begin (ForgottenScope), for all
// that it writes; its lines that make them again are written once, at its
// beginning.  A dump alone (stack_only) leaves the names of the forgotten
// symbols after those lines as the table has them.
struct ForgottenListing {
    ForgottenPlan plan;
    bool stack_only = false;
    bool dump_follows = false;
    bool written = false;
    bool keys_restored = false;  // the kept keys set as they were
};
ForgottenListing* forgotten_listing = nullptr;
const ForgottenPlan* forgotten_plan() { return forgotten_listing ? &forgotten_listing->plan : nullptr; }

// The session's writer, which writes its listings one after another, with
// the places it finds; and the writer now writing: it, or the trial made
// last while one is written.
struct SessionWriting {
    PlacesFound places;
    Writer writer{places};
    Writer* now = &writer;
};
SessionWriting session_writing;

// Makes w the writer now writing while it lives.
struct NowWriting {
    Writer* outer = session_writing.now;
    explicit NowWriting(Writer& w) { session_writing.now = &w; }
    ~NowWriting() { session_writing.now = outer; }
    NowWriting(const NowWriting&) = delete;
    NowWriting& operator=(const NowWriting&) = delete;
};

Writer::Writer(const Writer& outer, TrialKind kind, bool fresh)
    : Position(outer), Notes(), TrialMode{outer.trials_open + 1, kind, false}, places(outer.places) {
    if (fresh) sentence_made.clear();
}

ListingOpen::ListingOpen() {
    PlacesFound& found = writing().places;
    if (found.listings_open++ == 0) found.known.clear();
}
ListingOpen::~ListingOpen() { --writing().places.listings_open; }

// Ends the sentence of an expression being written, the stack carrying what
// it has made so far into the next one.
void Writer::break_expression(FILE* f) {
    std::fputs("\n.\n", f);
    if (tally.head < 0) tally.head = tally.records;
    if (trial_kind == TO_FIRST_BREAK) trial_stopped = true;
    expression_records = 0;
    sentence_made.clear();
    ++sentences_ended;
}

// After a part of an expression: the sentence ends once it holds so many
// records (counted as they are written).
void Writer::count_expression_records(FILE* f) {
    if (expression_records >= EXPRESSION_RECORDS) break_expression(f);
}

// The records a line of a session's listing may add to its expression's
// last sentence (a CHECK before it, an address and SET after it, the
// records that keep a made-first record).
constexpr int64_t EXPRESSION_MARGIN = 16;

// Before a part of an expression of n records: the sentence ends first
// where they would not fit in it.
void Writer::make_expression_room(FILE* f, int64_t n) {
    if (expression_records > 0 && expression_records + n > PROGRAM_RECORDS - EXPRESSION_MARGIN) break_expression(f);
}

void Writer::note_label(const Value& v, bool listing) {
    const char* label = label_defined_by(v);
    if (listing && open_bodies > 0 && label) listed_labels[label] = {body_place + 2, ++labels_noted, sentences_ended};
}

// Whether the interpreter's table holds a symbol of this name, which the
// compiler would read in place of a keyword of the same text, or the
// sentence read back has made one.
bool Writer::symbol_named(const char* word) const {
    if (symbols && checksym(symbols, word)) return true;
    return sentence_made.count(word) > 0;
}

// The most names that one FUNCTION of make_names looks at: each takes ten
// records of its body.
constexpr size_t NAMES_PER_LOOK = 64;

// Source text that, run where it stands in its sentence, forgets each of
// the symbols of names (keywords' texts) that the rest of the sentence
// makes, unless the table read into held it before.  Compiled before any
// other text of the sentence that names it, the keyword's text reads as
// the symbol only where the table held one: a FUNCTION holding that text
// keys as one holding the keyword itself exactly where it did not, and
// only then is the FUNCTION that forgets it called.  Each FUNCTION takes
// two places of the stack while it runs, and leaves nothing; the names
// are made by what follows (an address of each).
void Writer::make_names(FILE* f, const std::vector<std::string>& names) {
    for (size_t at = 0; at < names.size(); at += NAMES_PER_LOOK) {
        std::fputs(" NILADIC", f);
        wrote_literal();
        for (size_t i = at; i < names.size() && i < at + NAMES_PER_LOOK; ++i) {
            const char* name = names[i].c_str();
            std::fprintf(f, " NILADIC ::ADD %s ; ::AT ::SHAPE NILADIC ::ADD ::%s ; ::AT ::SHAPE", name, name);
            std::fprintf(f, " ::EXACTMATCH ::CHECK NILADIC '%s' ::FORGET ; IF_YES", name);
            sentence_made.insert(names[i]);
        }
        std::fputs(" ; ::EXECUTE", f);
        wrote(1, 0, 2);
    }
}


// Adds to names the names (keywords' texts) that the listing of v makes
// where the table has none, each once: those of the VARIABLE and ADDRESS
// records of a FUNCTION's body (nested definitions included), or of an
// ADDRESS.  In this sentence (made ones are then left out), or, counting
// ahead, in any.
void Writer::names_made_by(const Value& v, std::vector<std::string>& names, bool in_this_sentence) const {
    auto add = [&](const char* name) {
        if (!name || !is_template_form(name)) return;
        if (in_this_sentence ? symbol_named(name) : (symbols && checksym(symbols, name))) return;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    if (v.rank == KIND_ADDRESS && !(v.flags & ISLOCAL)) add(v.name_pointer);
    if (v.rank != KIND_FUNCTION || !v.code_pointer) return;
    for (const Value* rec = v.code_pointer + 1; rec->flags != 0; ++rec) {
        if (rec->rank == KIND_FUNCTION) {
            need_stack_room();
            names_made_by(*rec, names, in_this_sentence);
        } else if (rec->rank == KIND_VARIABLE || rec->rank == KIND_ADDRESS) {
            add(rec->name_pointer);
        }
    }
}

// The word of an operation's name that the compiler looks up as a keyword:
// the first one, or the one after a modifier ("WRAP MASK").
std::string looked_up_word(const char* name) {
    const char* blank = std::strchr(name, ' ');
    std::string first(name, blank ? size_t(blank - name) : std::strlen(name));
    if (blank && (first == "WRAP" || first == "REFLECT")) return looked_up_word(blank + 1);
    return first;
}

void Writer::wrote(int64_t pops, int64_t pushes, int64_t peak) {
    if (in_one_record() || open_hand_bodies > 0) return;
    ++tally.records;
    ++expression_records;
    tally.most = std::max(tally.most, tally.depth - pops + std::max(peak, pushes));
    tally.depth += pushes - pops;
}

// What the operations the listing writes do to the stack read back: the
// places each takes and leaves, and the most it takes above those below
// its operands (AND of an item and a simple cell pushes the two it pairs
// above its two operands).  Any other (an operation listed as a value)
// counts as a value pushed.
struct Effect {
    const char* name;
    int8_t pops, pushes, peak;
};
constexpr Effect EFFECTS[] = {
    {"ADD", 2, 1, 0},      {"AND", 2, 1, 4},      {"AT", 1, 1, 0},       {"CATENATE", 2, 1, 0},
    {"CHECK", 1, 0, 0},    {"COMPRESS", 2, 1, 0}, {"DISCARD", 1, 0, 0},  {"DISCLOSE", 1, 1, 0},
    {"ENASCII", 1, 1, 0},  {"ENCLOSE", 1, 1, 0},  {"FIRST", 1, 1, 0},    {"FORGET", 1, 0, 0},
    {"GET", 1, 1, 0},      {"MINIMUM", 2, 1, 0},  {"OPERATOR", 1, 1, 0}, {"RAVEL", 1, 1, 0},
    {"RESHAPE", 2, 1, 0},  {"REST", 1, 1, 0},     {"SET", 2, 0, 0},      {"SWAP", 2, 2, 0},
};

void Writer::wrote_operation(const char* name) {
    static const std::unordered_map<std::string_view, const Effect*> by_name = [] {
        std::unordered_map<std::string_view, const Effect*> m;
        for (const Effect& e : EFFECTS) m.emplace(e.name, &e);
        return m;
    }();
    auto e = by_name.find(name);
    if (e == by_name.end()) return wrote_literal();
    wrote(e->second->pops, e->second->pushes, e->second->peak);
}

void Writer::put_operation_word(FILE* f, const char* name, bool listing) const {
    // A trial's sink keeps no text: what it counts does not depend on it.
    if (trials_open > 0) return;
    std::fputc(' ', f);
    if (listing) {
        std::string word = looked_up_word(name);
        if (is_template_form(word.c_str()) && symbol_named(word.c_str())) std::fputs("::", f);
    }
    std::fputs(name, f);
}

void Writer::put_operation(FILE* f, const char* name, bool listing) {
    put_operation_word(f, name, listing);
    if (listing) wrote_operation(name);
}

void Writer::put_call(FILE* f, const char* word, int64_t pops, int64_t pushes, int64_t peak) {
    put_operation_word(f, word, true);
    wrote(pops, pushes, peak);
}

// A name the compiler reads after "@" as a named address: '_' or '.', a
// letter or '_', then letters, digits and '_'.
bool is_named_form(const char* name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if ((name[0] != '_' && name[0] != '.') || !letter(name[1])) return false;
    for (const char* p = name + 2; *p; ++p)
        if (!letter(*p) && !(*p >= '0' && *p <= '9')) return false;
    return true;
}

void put_character_name(FILE* f, const char* name);

// A name as the character value put_character_name lists.
struct NameText {
    std::vector<Cell> cells;
    Cell extent{};
    Value text{};
    explicit NameText(const char* name);
};

// Whether the listing writes an address of name, outside a literal, as the
// name's characters and AT (a name holding the byte that ends a raw name).
bool address_by_characters(const char* name, bool plain) { return !plain && std::strchr(name, '\x03'); }

// An address of the symbol name in listing form: "@" and the name when it
// reads back as itself (plain), else the name framed as a raw name, else
// (a name holding the byte that ends a raw name) the name as characters
// and AT, where more than one record may stand.
void Writer::put_address_of(FILE* f, const char* name, bool plain, bool listing) {
    if (plain) {
        std::fprintf(f, " @%s", name);
        if (listing) wrote_literal();
    } else if (!address_by_characters(name, plain) || in_one_record()) {
        std::fprintf(f, " @\x02%s\x03", name);
        wrote_literal();
    } else {
        put_character_name(f, name);
        put_operation(f, "AT", true);
    }
}

// An unset local slot: the VARIABLE record without a name that a call
// makes for each of its locals, left on the stack by a call whose run
// ended before its FUNCTIONEND (an error, ENDPROCESS).
bool unset_slot(const Value& v) { return v.rank == KIND_VARIABLE && !(v.flags & ISVARIABLE) && !v.name_pointer; }

// Source text that leaves an unset local slot: a FUNCTION of one local
// whose run ends (ENDPROCESS, above level 0) before FUNCTIONEND can move
// its results down over its frame.
void Writer::put_unset_slot(FILE* f) {
    std::fputs(" VARS 1 NILADIC", f);
    {
        Opened body(open_hand_bodies);
        put_operation(f, "OFF", true);
    }
    std::fputs(" ;", f);
    wrote_literal();
    // Its slot in the FUNCTION's place.
    put_call(f, "EXECUTE", 1, 1, 1);
}

// Source text that leaves the address of a local slot whose call has
// ended: a FUNCTION of one local that leaves its address.  The address of
// a slot of a call still running (the listing written inside it) reads
// back as that of an ended one: no text makes it.
void Writer::put_local_address(FILE* f, const Value& v) {
    if (local_address_live(v)) ++unlisted;
    std::fputs(" VARS 1 NILADIC @L1 ;", f);
    wrote_literal();
    // The slot and its address.
    put_call(f, "EXECUTE", 1, 1, 2);
}

// An integer cell beyond 2^62 in magnitude (a sum that wrapped), which a
// literal reads as a real.
bool wide_integer(const Cell& c) {
    return c.cell_type == CELL_INTEGER && (c.payload.integer > MAXINTEGER + 1 || c.payload.integer < -MAXINTEGER - 1);
}


// Such an integer as the sum of two integers that literals hold: 2^62 (or
// -2^62) and the rest, added as integers are, exactly.  The sum of two
// scalars is the left one's record: a value's mark stands on it.
void Writer::put_wide_integer(FILE* f, int64_t x, const Value* marked) {
    int64_t part = x > 0 ? MAXINTEGER + 1 : -MAXINTEGER - 1;
    std::fprintf(f, " %lld", static_cast<long long>(part));
    if (marked) put_mark(f, *marked);
    wrote_literal();
    std::fprintf(f, " %lld", static_cast<long long>(x - part));
    wrote_literal();
    put_operation(f, "ADD", true);
}

// A free-form name in listing form.  With the bytes the compiler leaves
// out of a name (a parenthesis ...) gone, its text may begin another token
// ("SQUARE" of "SQUA(RE"): a parenthesis after its first byte then keeps it
// one name when read back.  A name of a keyword's text is the name of a
// user symbol, made before the body is read.  A name beginning with ARGS or
// VARS (no keywords) would begin a counted FUNCTION header with the records
// after it ("ARGS 2" or "ARGS5" and a FUNCTION): it too keeps a
// parenthesis.
// The name with a parenthesis after its first byte, which the compiler
// leaves out of the name it reads.
std::string kept_apart(const std::string& text) { return text.substr(0, 1) + "(" + text.substr(1); }

std::string free_name_text(const char* name, bool after_at) {
    std::string text = name;
    if (!after_at && (text.rfind("ARGS", 0) == 0 || text.rfind("VARS", 0) == 0))
        return kept_apart(text);
    if (text.empty() || begins_free_name(name, after_at) || (!after_at && is_template_form(name))) return text;
    std::string kept = kept_apart(text);
    return begins_free_name(kept.c_str(), after_at) ? kept : text;
}

// An empty value in listing form, as a literal that compiles to it: the
// empty character vector, the empty vector constant, or the empty vector
// literal (inside a vector, and for values of depth 1 or rank 2 and more).
void Writer::put_empty_listing(FILE* f, const Value& v) {
    if (v.flags & HASASCII) std::fputs(" ''", f);
    else if (v.rank <= 1 && v.depth == 0 && open_literals == 0) std::fputs(" #NIL", f);
    else std::fputs(" ()", f);
    put_suffixes(f, v);
    wrote_literal();
}

// Character arrays whose quoted text would not read back as themselves are
// listed as vectors of one-character items: one of a single character
// (the quoted text is a character scalar), and, inside a vector, one whose
// text would begin with a one-character item (a quote first or second).
bool listed_as_items(const Value& v, bool inside_vector) {
    if (v.rank >= 1 && v.elements == 1) return true;
    if (!inside_vector || v.elements < 2) return false;
    const Cell* c = v.data_pointer;
    return (c[0].cell_type == CELL_ASCII && c[0].payload.ascii == '\'') ||
           (c[1].cell_type == CELL_ASCII && c[1].payload.ascii == '\'');
}

bool Writer::listed_as_items(const Value& v) const { return printing::listed_as_items(v, open_literals > 0); }

// How a character array is listed.  A quoted text cannot hold a double
// quote (the compiler leaves it out) and one-character items cannot hold a
// newline, so: quoted; as a vector of one-character items where the quoted
// text would read back as something else or holds a double quote (a
// scalar: the item of such a vector, taken by FIRST); where the text holds
// a newline too, as an expression that joins quoted texts and items (only
// where more than one record may stand).  No literal holds a NUL byte (the
// compiler leaves it out of a text, as it does a double quote): a text
// holding one is an expression too, its NUL bytes made by ENASCII.  Inside
// one record nothing reads back a NUL byte, nor a double quote and a
// newline, nor a newline among one-character items, nor a scalar double
// quote: such arrays are listed as before, and counted as not listed
// (text_unlisted_in_one_record).  No FUNCTION compiled from source holds
// one.

bool holds_byte(const Cell& c, uint8_t b) { return c.cell_type == CELL_ASCII && c.payload.ascii == b; }

CharacterForm Writer::character_form(const Value& v) const {
    bool quote = false, newline = false, nul = false;
    for (uint32_t i = 0; i < v.elements; ++i) {
        quote = quote || holds_byte(v.data_pointer[i], '"');
        newline = newline || holds_byte(v.data_pointer[i], '\n');
        nul = nul || holds_byte(v.data_pointer[i], 0);
    }
    bool items = listed_as_items(v);
    if (nul && !in_one_record()) return EXPRESSION;
    if (!nul) {
        if (!quote && !(items && newline)) return items ? ITEMS : QUOTED;
        if (!newline && v.rank >= 1) return ITEMS;
        if (!in_one_record()) return newline ? EXPRESSION : ITEMS_OF_SCALAR;
    }
    return items ? ITEMS : QUOTED;
}

// Whether an empty item written inside a vector literal reads back alike:
// "''", "()" and a shaped "()" are items of depth 1 (the empty vector
// constant of depth 0 is no item).
bool empty_item_alike(const Value& item) { return item.rank >= 1 && item.depth == 1; }

// An item that is a simple scalar: what the logic functions leave for an
// empty item paired with a simple cell.  No literal holds one, and ENCLOSE
// leaves a simple scalar as it is.
bool simple_scalar_item(const Value& item) {
    if (item.rank != 0 || !item.data_pointer || item.elements != 1) return false;
    const Cell& c = item.data_pointer[0];
    return (c.cell_type >= CELL_INTEGER && c.cell_type <= CELL_OCTONION) || c.cell_type == CELL_ASCII;
}

// A character array that no form inside one record reads back (inside a
// vector literal when inside_vector): one holding a NUL byte, a newline
// where it would be written as one-character items (one cell, or inside a
// vector a quote among its first two) or beside a double quote, or a
// scalar double quote (its quoted text reads back empty).  The ones that
// character_form lists as before.
bool text_unlisted_in_one_record(const Value& v, bool inside_vector) {
    if (v.rank < 0 || !v.data_pointer || !(v.flags & HASASCII) || (v.flags & FLAGGED_BITS)) return false;
    bool quote = false, newline = false;
    for (uint32_t i = 0; i < v.elements; ++i) {
        if (holds_byte(v.data_pointer[i], 0)) return true;
        quote = quote || holds_byte(v.data_pointer[i], '"');
        newline = newline || holds_byte(v.data_pointer[i], '\n');
    }
    return (newline && (quote || listed_as_items(v, inside_vector))) || (quote && v.rank == 0);
}

void Writer::note_unlisted_array(const Value& v) {
    if (!in_one_record()) return;
    bool characters = (v.flags & HASASCII) && !(v.flags & FLAGGED_BITS);
    if (nested_scalar(v) || (characters && text_unlisted_in_one_record(v, open_literals > 0))) ++unlisted;
}

// An item of a vector literal that is a simple scalar reads back as a
// cell of the vector, not as an item: its text is the cell's.  Only a
// character newline, which no one-character item holds, reads back as the
// item it was; a scalar that its own text cannot write (a double quote, a
// NUL byte) is counted where that text is written.
void Writer::note_unlisted_item(const Value& item) {
    if (!simple_scalar_item(item) || holds_byte(item.data_pointer[0], '\n')) return;
    if (!text_unlisted_in_one_record(item, true)) ++unlisted;
}

// Whether an array holds, at any depth, what no literal can hold: an item
// of an instruction kind (a FUNCTION, an ADDRESS ...), an item with a
// conditional mark, an empty item no literal item reads back as, a wide
// integer, a newline among cells that are not all characters (a newline
// is no one-character item) or a NUL byte anywhere but in a text (no
// literal holds one).  Found by a walk below (known again, while a
// listing is written, for a value walked before).
bool needs_expression(const Value& v);

// A scalar holding an item (what FIRST makes of a nested value) has no
// literal either.
bool nested_scalar(const Value& v) {
    return v.rank == 0 && v.elements == 1 && v.data_pointer && v.data_pointer[0].cell_type == CELL_NESTED;
}

// The loops over the cells of a value that write nothing look at the
// interrupt after so many cells.
constexpr uint32_t CELLS_PER_POLL = 65536;

// The rewrites that print_cell makes of a cell before it writes it in
// listing form.
void narrow_as_listed(Cell& c, const Value& v) {
    narrow_cell(c, v);
    if (c.cell_type == CELL_REAL && (v.flags & FLAGGED_BITS) && integral_within(c.payload.real, true))
        demote_to_number(c, c.payload.real);
}

// Consumes nothing; leaves the cells of a simple array that holds a wide
// integer as the listing writes them, ahead: the form chosen for such an
// array (the sum of two integer arrays, or cells joined) is then the one
// its cells are written in, whether printing rewrote them before or not.
void narrow_before_form(const Value& v) {
    if (v.rank < 0 || !v.data_pointer || (v.flags & (ISEMPTY | STRUCTURED))) return;
    bool wide = false;
    for (uint32_t i = 0; i < v.elements && !wide; ++i) {
        wide = wide_integer(v.data_pointer[i]);
        if ((i + 1) % CELLS_PER_POLL == 0) poll_signals();
    }
    if (!wide) return;
    for (uint32_t i = 0; i < v.elements; ++i) {
        narrow_as_listed(v.data_pointer[i], v);
        if ((i + 1) % CELLS_PER_POLL == 0) poll_signals();
    }
}

// An array of integers alone, some of them wide: the sum of two arrays
// that literals hold, 2^62 (or -2^62, or 0) and the rest, cell by cell.
bool wide_integers_only(const Value& v) {
    if (v.rank < 0 || !v.data_pointer || (v.flags & (ISEMPTY | STRUCTURED))) return false;
    bool wide = false;
    for (uint32_t i = 0; i < v.elements; ++i) {
        if (v.data_pointer[i].cell_type != CELL_INTEGER) return false;
        wide = wide || wide_integer(v.data_pointer[i]);
    }
    return wide;
}

// The sum keeps the record of the left array when the right one has one
// element, else the right one's: the value's mark stands on that literal.
void Writer::put_wide_array(FILE* f, const Value& v) {
    if (v.rank == 0) {
        put_wide_integer(f, v.data_pointer[0].payload.integer, &v);
        return;
    }
    for (int half = 0; half < 2; ++half) {
        std::fputs(" (", f);
        for (uint32_t i = 0; i < v.elements; ++i) {
            int64_t x = v.data_pointer[i].payload.integer;
            int64_t part = !wide_integer(v.data_pointer[i]) ? 0 : x > 0 ? MAXINTEGER + 1 : -MAXINTEGER - 1;
            std::fprintf(f, " %lld", static_cast<long long>(half == 0 ? part : x - part));
        }
        std::fputs(" )", f);
        if (v.rank >= 2) {
            std::fputs(" [", f);
            put_extents(f, v);
            std::fputs(" ]", f);
        }
        if (half == (v.elements == 1 ? 0 : 1)) put_mark(f, v);
        wrote_literal();
    }
    put_operation(f, "ADD", true);
}

// Brings the cells an expression has joined to the shape of v: RAVEL for
// a vector of one cell (when ravel is set; an enclosed item is one
// already), RESHAPE for rank 2 and more.
void Writer::put_to_shape(FILE* f, const Value& v, bool ravel) {
    if (ravel && v.rank == 1 && v.elements == 1) put_operation(f, "RAVEL", true);
    if (v.rank >= 2) {
        std::fputs(" (", f);
        put_extents(f, v);
        std::fputs(" )", f);
        wrote_literal();
        put_operation(f, "RESHAPE", true);
    }
}

// A character scalar that the listing writes as an expression or as the
// item of a vector taken by FIRST: one holding a double quote or a NUL.
bool unquoted_character_scalar(const Value& v) {
    if (v.rank != 0 || !v.data_pointer || !(v.flags & HASASCII) || (v.flags & FLAGGED_BITS)) return false;
    return holds_byte(v.data_pointer[0], '"') || holds_byte(v.data_pointer[0], 0);
}

// The conditional mark of a value that an expression makes of its cells,
// where it is read back after a CHECK that agrees with it.  Such a
// character scalar is the least of itself and a marked '~', and the sum
// of two scalars keeps the left one's record; CATENATE keeps the flags of
// its left operand: the cells joined are put after a marked cell, which
// COMPRESS then leaves out (with with_check, after their own CHECK).  A
// scalar holding an item is no such result: what FIRST leaves has flags
// of its own, and the mark is lost.
void Writer::put_joined_mark(FILE* f, const Value& v, bool with_check) {
    if (!(v.flags & CONDITIONAL)) return;
    bool characters = (v.flags & HASASCII) && !(v.flags & FLAGGED_BITS);
    if (v.rank == 0 && !characters) {
        // Lost wherever it is listed: SAVE, DUMPSTACK, REMEMBER, WRITE and
        // APPEND alike.
        ++unlisted;
        return;
    }
    if (!run_as_value) return;
    if (with_check) {
        std::fputs((v.flags & YES) ? " 1" : " 0", f);
        wrote_literal();
        put_operation(f, "CHECK", true);
    }
    std::fputs(v.rank == 0 ? " '~'" : characters ? " ' '" : " 0", f);
    put_mark(f, v);
    wrote_literal();
    put_operation(f, "SWAP", true);
    if (v.rank == 0) {
        put_operation(f, "MINIMUM", true);
        return;
    }
    put_operation(f, "CATENATE", true);
    std::fputs(" ( 0", f);
    for (uint32_t i = 0; i < v.elements; ++i) {
        std::fputs(" 1", f);
        if ((i + 1) % CELLS_PER_POLL == 0) poll_signals();
    }
    std::fputs(" )", f);
    wrote_literal();
    put_operation(f, "COMPRESS", true);
}

// Consumes nothing; leaves whether v holds what no literal holds, its
// cells narrowed ahead as they are listed.
bool Writer::needs_expression(const Value& v) {
    if (v.rank < 0 || (v.flags & ISEMPTY) || !v.data_pointer) return false;
    PlacesKey key{v.data_pointer, v.shape_pointer, v.flags, v.elements, v.rank, HOLDS_UNLITERAL};
    if (places.listings_open > 0) {
        auto known = places.known.find(key);
        if (known != places.known.end()) return known->second != 0;
    }
    narrow_before_form(v);
    bool characters = (v.flags & HASASCII) && !(v.flags & FLAGGED_BITS);
    bool found = false;
    for (uint32_t i = 0; i < v.elements; ++i) {
        const Cell& c = v.data_pointer[i];
        found = found || wide_integer(c) || (!characters && (holds_byte(c, '\n') || holds_byte(c, 0)));
        if (c.cell_type != CELL_NESTED || !c.payload.nested) continue;
        const Value& item = *c.payload.nested;
        // The walk reaches every path of items that share blocks.
        poll_signals();
        need_stack_room();
        bool inner = needs_expression(item);
        found = found || item.rank < 0 || (item.flags & CONDITIONAL) || inner || simple_scalar_item(item) ||
                text_unlisted_in_one_record(item, true) || ((item.flags & ISEMPTY) && !empty_item_alike(item));
    }
    if (places.listings_open > 0) places.known.emplace(key, found);
    return found;
}

// Gives a setting back its value when the writing that changed it ends.
struct Kept {
    int64_t& setting;
    int64_t saved;
    explicit Kept(int64_t& s) : setting(s), saved(s) {}
    ~Kept() { setting = saved; }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
};

// The printer's PrintOut, set while the listing writes a value and given
// back as it was when the value is written.  An error unwinding out of the
// writing leaves it set, as any printing of a value does: the jump point
// reads it (the printing cut short, no place of the run reported) and
// clears it.
struct PrintingListing {
    uint8_t outer = PrintOut;
    int unwinding = std::uncaught_exceptions();
    PrintingListing() { PrintOut = 1; }
    ~PrintingListing() {
        if (std::uncaught_exceptions() == unwinding) PrintOut = outer;
    }
    PrintingListing(const PrintingListing&) = delete;
    PrintingListing& operator=(const PrintingListing&) = delete;
};

// PrintOut as it was before a trial, given back when the trial ends,
// however it ends: what the trial's writing does to it is its own.
struct TrialPrintOut {
    uint8_t outer = PrintOut;
    TrialPrintOut() = default;
    ~TrialPrintOut() { PrintOut = outer; }
    TrialPrintOut(const TrialPrintOut&) = delete;
    TrialPrintOut& operator=(const TrialPrintOut&) = delete;
};

// A stream that takes what is written to it and keeps nothing: the listing
// is written to it where what it writes must be known before it is
// written in earnest.
FILE* null_sink() {
    static FILE* sink = nullptr;
    if (!sink) {
        cookie_io_functions_t io{};
        io.write = [](void*, const char*, size_t n) -> ssize_t { return ssize_t(n); };
        sink = fopencookie(nullptr, "w", io);
        if (!sink) exceptionjump(E_OUT_OF_STORAGE);
    }
    return sink;
}

// The trial writes on a writer of its own, which it passes to write, made
// where this one stands; made the writer now writing, it is the one the
// printer's parts reach too.  This writer is left as it was.
template <typename Write>
Trial Writer::trial_of(Write&& write, TrialKind kind, bool fresh) {
    Writer trial(*this, kind, fresh);
    NowWriting now(trial);
    TrialPrintOut print_out;
    write(trial, null_sink());
    return {trial.tally, std::move(trial.listed_labels)};
}

// The records a sentence of the listing needs for what write writes.
template <typename Write>
int64_t Writer::records_of(Write&& write) {
    return trial_of(std::forward<Write>(write), RECORDS_ONLY, true).tally.records;
}

// Consumes nothing; writes cell i of such an array as the n-th of its
// cells (after the one written first: after + 1 cells are joined after
// it), joined to those before it.
void Writer::put_expression_cell(FILE* f, const Value& v, uint32_t i, uint32_t n, uint32_t after) {
    Cell& c = v.data_pointer[i];
    if (c.cell_type == CELL_NESTED && c.payload.nested) narrow_scalar(*c.payload.nested);
    const Value* item = c.cell_type == CELL_NESTED ? c.payload.nested : nullptr;
    // An item is written a level deeper: refused (27) where the C stack
    // has no room.
    if (item) need_stack_room();
    if (item && simple_scalar_item(*item)) {
        // The one vector that holds it: AND of an empty item and the
        // scalar raveled leaves the scalar as the item.
        std::fputs(" ( () )", f);
        wrote_literal();
        {
            Opened value(run_as_value);
            disass(f, "", *item, 0, ListingMode);
        }
        put_operation(f, "RAVEL", true);
        put_operation(f, "AND", true);
    } else if (item) {
        Opened value(run_as_value);
        disass(f, "", *item, 0, ListingMode);
        if (!(item->flags & ISSCALAR)) put_operation(f, "ENCLOSE", true);
    } else if (holds_byte(c, '"')) {
        std::fputs(" ( '\"' )", f);
        wrote_literal();
        put_operation(f, "FIRST", true);
    } else if (holds_byte(c, 0)) {
        std::fputs(" 0", f);
        wrote_literal();
        put_operation(f, "ENASCII", true);
    } else {
        bool run_open = false;
        print_cell(f, c, v, 0, ListingMode, run_open);
        if (!wide_integer(c)) wrote_literal();
    }
    if (n > after) put_operation(f, "SWAP", true);
    if (n > 0) put_operation(f, "CATENATE", true);
}

// Consumes nothing; leaves the places of v of this kind, known or found by
// a trial of write.
template <typename Write>
int64_t Writer::places_of(const Value& v, PlacesKind kind, Write&& write) {
    PlacesKey key{v.data_pointer, v.shape_pointer, v.flags, v.elements, v.rank, kind};
    auto known = places.known.find(key);
    if (known != places.known.end()) return known->second;
    int64_t found = trial_of(
                        [&](Writer& w, FILE* sink) {
                            w.listing_room = kind == USUAL_EXPRESSION ? INT64_MAX : 0;
                            write(w, sink);
                        },
                        PLACES_ONLY)
                        .tally.most;
    places.known.emplace(key, found);
    return found;
}

// Consumes nothing; leaves the first of the cells of v whose writing
// alone takes the most places when written in the order that takes
// fewest.
uint32_t Writer::most_demanding_cell(const Value& v) {
    uint32_t at = 0;
    int64_t most = -1;
    for (uint32_t i = 0; i < v.elements; ++i) {
        const Cell& c = v.data_pointer[i];
        auto cell = [&](Writer& w, FILE* sink) { w.put_expression_cell(sink, v, i, 0, v.elements - 1); };
        int64_t taken = c.cell_type == CELL_NESTED && c.payload.nested ? places_of(*c.payload.nested, LEAN_CELL, cell)
                                                                         : trial_of(cell, PLACES_ONLY).tally.most;
        if (taken > most) most = taken, at = i;
    }
    return at;
}

// Such an array as an expression: each nested item written on its own and
// enclosed, each simple cell as a scalar, joined by CATENATE; then to the
// array's shape: FIRST (a scalar holding an item), RAVEL (a vector of one
// simple cell) or RESHAPE (rank 2 and more).  Where that would take more
// places than are left, in the lean order: the most demanding cell first,
// those after it joined after it, then those before it, the nearest first,
// each joined before (SWAP CATENATE).  The sentence ends before a cell
// whose records up to its own first sentence end would not fit in it.
void Writer::put_nested_expression(FILE* f, const Value& v) {
    Kept room(listing_room);
    // Written in one order all through, its places are noted as it ends
    // (a trial for places alone counts them where they are known).
    int kind = room.saved == INT64_MAX ? USUAL_EXPRESSION : room.saved <= 0 ? LEAN_EXPRESSION : -1;
    PlacesKey key{v.data_pointer, v.shape_pointer, v.flags, v.elements, v.rank, kind};
    if (trial_kind == PLACES_ONLY && kind >= 0) {
        auto known = places.known.find(key);
        if (known != places.known.end()) {
            tally.most = std::max(tally.most, tally.depth + known->second);
            ++tally.depth;
            return;
        }
    }
    int64_t base = tally.depth, outer_most = tally.most;
    tally.most = base;
    uint32_t first = 0;
    if (room.saved < INT64_MAX &&
        places_of(v, USUAL_EXPRESSION, [&](Writer& w, FILE* sink) { w.put_nested_expression(sink, v); }) > room.saved)
        first = most_demanding_cell(v);
    uint32_t after = v.elements - 1 - first;
    for (uint32_t n = 0; n < v.elements && !trial_stopped; ++n) {
        uint32_t i = n <= after ? first + n : v.elements - 1 - n;
        // Each cell after the first has the joined cells below it (no
        // bound stays none).
        listing_room = n == 0 || room.saved == INT64_MAX ? room.saved : room.saved - 1;
        poll_signals();
        if (trial_kind == TO_FIRST_BREAK) {
            // A trial for the records before the writing makes room next
            // ends where it does: here.
            if (tally.head < 0) tally.head = tally.records;
            trial_stopped = true;
            break;
        }
        // (With nothing in the sentence yet, it ends before no cell.)
        if (trials_open == 0 && expression_records > 0) {
            Tally cell =
                trial_of([&](Writer& w, FILE* sink) { w.put_expression_cell(sink, v, i, n, after); }, TO_FIRST_BREAK)
                    .tally;
            make_expression_room(f, cell.head < 0 ? cell.records : cell.head);
        }
        put_expression_cell(f, v, i, n, after);
        count_expression_records(f);
    }
    if (!trial_stopped) {
        bool nested = v.data_pointer[0].cell_type == CELL_NESTED;
        put_joined_mark(f, v, true);
        count_expression_records(f);
        if (v.rank == 0 && nested) put_operation(f, "FIRST", true);
        put_to_shape(f, v, !nested);
    }
    int64_t taken = tally.most - base;
    tally.most = std::max(outer_most, tally.most);
    if (kind >= 0 && !trial_stopped) places.known.emplace(key, taken);
}

// The expression of a character array: quoted runs, vectors of double
// quotes and runs of NUL bytes (their codes, then ENASCII) joined by
// CATENATE, then RAVEL (one character) or RESHAPE (rank 2 and more) to the
// array's shape.
void Writer::put_character_expression(FILE* f, const Value& v) {
    const Cell* c = v.data_pointer;
    uint32_t pieces = 0;
    enum Piece { TEXT, QUOTES, NULS };
    auto piece = [&](uint32_t i) { return holds_byte(c[i], '"') ? QUOTES : holds_byte(c[i], 0) ? NULS : TEXT; };
    for (uint32_t i = 0; i < v.elements;) {
        Piece kind = piece(i);
        // A scalar's NUL byte is ENASCII of a scalar code.
        bool bracketed = kind == QUOTES || (kind == NULS && v.rank != 0);
        std::fputs(kind == TEXT ? " '" : bracketed ? " (" : "", f);
        for (; i < v.elements && piece(i) == kind; ++i) {
            if (kind == QUOTES) {
                std::fputs(" '\"'", f);
            } else if (kind == NULS) {
                std::fputs(" 0", f);
            } else if (c[i].cell_type == CELL_UNICODE) {
                std::fprintf(f, "%X", unsigned(c[i].payload.unicode));
            } else {
                if (c[i].payload.ascii == '\'') std::fputc('\'', f);
                std::fputc(c[i].payload.ascii, f);
            }
        }
        std::fputs(kind == TEXT ? "'" : bracketed ? " )" : "", f);
        wrote_literal();
        if (kind == NULS) put_operation(f, "ENASCII", true);
        if (++pieces > 1) put_operation(f, "CATENATE", true);
        count_expression_records(f);
    }
    put_joined_mark(f, v, true);
    count_expression_records(f);
    put_to_shape(f, v, true);
}

// Whether v is listed as an expression that joins its cells (not as the
// sum of two integer arrays): its conditional mark is put after them.
bool Writer::joins_cells(const Value& v) {
    if (v.rank < 0 || in_one_record() || !listed_as_expression(v)) return false;
    return !wide_integers_only(v);
}

NameText::NameText(const char* name) : cells(std::strlen(name)) {
    size_t n = cells.size();
    for (size_t i = 0; i < n; ++i) {
        cells[i].cell_type = CELL_ASCII;
        cells[i].payload.ascii = uint8_t(name[i]);
    }
    extent.cell_type = CELL_INTEGER;
    extent.payload.integer = int64_t(n);
    text.rank = n == 1 ? 0 : 1;
    text.flags = shape_class(text.rank, n) | HASASCII;
    text.shape_pointer = n == 1 ? nullptr : &extent;
    text.depth = n == 1 ? 0 : 1;
    text.elements = uint32_t(n);
    text.data_pointer = cells.data();
}

void put_character_name(FILE* f, const char* name) {
    NameText named(name);
    print_array(f, named.text, 0, ListingMode);
}

void Writer::put_made_symbol(FILE* f, const char* name) {
    std::fprintf(f, " @\x02%s\x03", name);
    wrote_literal();
    put_operation(f, "DISCARD", true);
}

void Writer::put_symbol_address(FILE* f, const char* name) { put_address_of(f, name, name[0] == '_' && is_named_form(name)); }

bool Writer::listed_as_expression(const Value& v) {
    if (v.rank < 0 || !v.data_pointer || (v.flags & ISEMPTY)) return false;
    if (nested_scalar(v) || needs_expression(v)) return true;
    return (v.flags & HASASCII) && !(v.flags & FLAGGED_BITS) && character_form(v) == EXPRESSION;
}

void Writer::end_listing_sentence(FILE* f) {
    if (sentence_values > 0) std::fputs(".\n", f);
    listing_sentence_ended();
}

void Writer::listing_sentence_ended() {
    ++sentences_ended;
    sentence_values = 0;
    sentence_records = 0;
    expression_records = 0;
    sentence_made.clear();
}

int64_t Writer::take_unlisted() {
    int64_t n = unlisted;
    unlisted = 0;
    return n;
}

void Writer::make_room(FILE* f, int64_t records) {
    if (sentence_records > 0 && sentence_records + records > PROGRAM_RECORDS) {
        std::fputs(".\n", f);
        listing_sentence_ended();
    }
    sentence_records += records;
}

void Writer::list_value(FILE* f, const Value& v, int64_t room) {
    ListingOpen open;
    ++sentence_values;
    Kept room_before(listing_room);
    listing_room = room;
    Opened value(run_as_value);
    PrintingListing printing_value;
    disass(f, "", v, 0, ListingMode);
}

// Consumes nothing; leaves the label definitions that listing r with room
// places left writes, as they stand once it is written (the last of each
// label), in the order it writes them: found by writing r to the null
// sink.
ListedLabels Writer::labels_written(const Value& r, int64_t room) {
    return trial_of([&](Writer& w, FILE* sink) { w.list_value(sink, r, room); }).labels;
}

// Notes the definitions of written in noted as the ones last written, in
// their order, in the sentence now written.
void Writer::note_written(const ListedLabels& written, LabelsNoted& noted) const {
    std::vector<std::pair<uint64_t, const std::string*>> in_order;
    for (const auto& [name, label] : written) in_order.emplace_back(label.order, &name);
    std::sort(in_order.begin(), in_order.end());
    for (const auto& entry : in_order)
        noted.labels[*entry.second] = {written.at(*entry.second).value, ++noted.count, sentences_ended};
}

// Read back, a line that sets a label again pushes the label's value and
// its symbol's address before SET takes both.
constexpr int64_t LABEL_RESET_ROOM = 2;

// The records of a dump whose listing takes more places than read back
// leaves them (the records below take theirs first), and those whose label
// definitions must be read back while there is still room to set the
// labels again after them, are made first, while the stack is still empty.
// Each is kept under a key of its own, beside what the table read into
// held under that key before: its line takes it out and sets the key as it
// was.  The key is the one RESULT makes of the text ' listed n' and the
// FUNCTION MONADIC DISCARD ; which leaves no result: RESULT of the two
// pushes what the key holds, or, when it holds nothing, keeps nothing and
// pushes nothing.  The records made first are the dump's own (dumpstack
// chooses them), in the order of the stack, each with its key once given,
// and those that the lines making forgotten symbols again made before
// (made_before, their keys given), with keys of their own: the dump's are
// numbered after those.
struct MadeFirst {
    const Value* record;
    std::string key;
    bool made_before = false;
};
struct MadeFirsts {
    std::vector<MadeFirst> records;
    // The keys taken before the dump's.
    size_t base = 0;
    // The place of each record in records, kept by add and sort.
    std::unordered_map<const Value*, size_t> at;
    void add(const Value* r, std::string key = {}, bool made_before = false) {
        at.emplace(r, records.size());
        records.push_back({r, std::move(key), made_before});
    }
    void sort() {
        std::sort(records.begin(), records.end(), [](const MadeFirst& a, const MadeFirst& b) { return a.record < b.record; });
        at.clear();
        for (size_t i = 0; i < records.size(); ++i) at.emplace(records[i].record, i);
    }
    // The key of r, given, or nullptr for a record not made first.
    const std::string* key(const Value* r) const {
        auto i = at.find(r);
        return i == at.end() ? nullptr : &records[i->second].key;
    }
    bool made_before(const Value* r) const {
        auto i = at.find(r);
        return i != at.end() && records[i->second].made_before;
    }
    // The key of the made-first record r, whether given yet or not.
    std::string key_text(const Value* r) const;
};

const std::string& discarding_key();

// The key of made-first record n (counted from 1).
std::string made_first_key_text(size_t n) { return " listed " + std::to_string(n) + discarding_key(); }

std::string MadeFirsts::key_text(const Value* r) const {
    auto i = at.find(r);
    if (i == at.end()) return {};
    const MadeFirst& m = records[i->second];
    return m.key.empty() ? made_first_key_text(base + i->second + 1) : m.key;
}

// The memo key of the FUNCTION MONADIC DISCARD ; (which RESULT writes
// after its argument's key).
const std::string& discarding_key() {
    static const std::string key = [] {
        Value code[4]{};
        code[0].flags = ISFUNCTION;
        for (int i : {1, 2}) {
            code[i].rank = KIND_OPERATOR;
            code[i].flags = ISOPERATOR;
        }
        set_opcode(code[1], DISCARD);
        set_opcode(code[2], FUNCTIONEND);
        Value f{};
        f.rank = KIND_FUNCTION;
        f.flags = ISFUNCTION;
        set_valence(f, 1);
        f.elements = 2;
        f.code_pointer = code;
        char* text = TOAddr(f, 0);
        std::string k = text;
        release(text);
        return k;
    }();
    return key;
}

// The key as a character vector in listing form.
void put_key(FILE* f, const std::string& key) { put_character_name(f, key.c_str()); }

// Source text that leaves, read back, what the table holds under the key
// of made-first record n (counted from 1), or, when it holds nothing
// there, an unset local slot (which, set, leaves the key without a value).
void Writer::put_key_probe(FILE* f, size_t n) {
    std::fputs(" NILADIC", f);
    {
        Opened body(open_hand_bodies);
        put_unset_slot(f);
        std::fprintf(f, " ' listed %zu' MONADIC", n);
        put_keyword(f, "DISCARD");
        std::fputs(" ;", f);
        put_keyword(f, "RESULT");
        put_keyword(f, "RIGHT");
    }
    std::fputs(" ;", f);
    wrote_literal();
    // The slot, the text and the FUNCTION that RESULT takes.
    put_call(f, "EXECUTE", 1, 1, 3);
}

// A made-first record's line: the record taken out of what its key holds,
// and the key set again to what it held before.
void Writer::put_made_first_record(FILE* f, const std::string& key) {
    put_kept_copy(f, key);
    std::fputs(" NILADIC", f);
    {
        Opened body(open_hand_bodies);
        put_key_restore(f, key);
    }
    std::fputs(" ;", f);
    wrote_literal();
    // The record kept aside, and the two that SET takes.
    put_call(f, "DIP", 2, 1, 3);
}

// The value kept under key, left there: a copy of it.
void Writer::put_kept_copy(FILE* f, const std::string& key) {
    put_key(f, key);
    put_keyword(f, "GET");
    put_keyword(f, "REST");
    put_keyword(f, "DISCLOSE");
}

// The key set again to what it held before its value was kept there.
void Writer::put_key_restore(FILE* f, const std::string& key) {
    put_key(f, key);
    put_keyword(f, "GET");
    put_keyword(f, "FIRST");
    put_keyword(f, "DISCLOSE");
    put_key(f, key);
    put_keyword(f, "AT");
    put_keyword(f, "SET");
}

// The keys of the labels' values kept for the whole listing, each set as
// it was, after the last line that sets a label from one: at the listing's
// end, or (where the dump leaves no room there) before its last records.
// Each line takes two places.
void Writer::put_kept_restores(FILE* f) {
    const ForgottenPlan* plan = forgotten_plan();
    if (!plan || plan->kept_keys.empty() || forgotten_listing->keys_restored) return;
    forgotten_listing->keys_restored = true;
    end_listing_sentence(f);
    for (size_t key : plan->kept_keys) {
        std::string text = made_first_key_text(key);
        auto line = [&](Writer& w, FILE* out) {
            w.put_key_restore(out, text);
            std::fputc('\n', out);
        };
        make_room(f, records_of(line));
        ++sentence_values;
        line(*this, f);
    }
    end_listing_sentence(f);
}

// Those lines in the sentence now written (its room made for them).
void Writer::put_key_restore_lines(FILE* f) {
    const ForgottenPlan* plan = forgotten_plan();
    if (!plan || forgotten_listing->keys_restored) return;
    for (size_t key : plan->kept_keys) {
        ++sentence_values;
        put_key_restore(f, made_first_key_text(key));
        std::fputc('\n', f);
    }
}

// The key under which the value of the label of this name is kept, or 0.
size_t Writer::kept_label_key(const std::string& name) const {
    const ForgottenPlan* plan = forgotten_plan();
    if (!plan) return 0;
    auto kept = plan->label_key.find(name);
    return kept == plan->label_key.end() ? 0 : kept->second;
}

// Consumes nothing; leaves the places that listing v takes written in the
// order that takes fewest all through.
int64_t Writer::lean_places(const Value& v) {
    return trial_of([&](Writer& w, FILE* sink) { w.list_value(sink, v, 0); }).tally.most;
}

// Notes the records of first .. last that take more places than read back
// leaves them as made first.
void Writer::choose_made_first(MadeFirsts& made_first, const Value* first, const Value* last) {
    made_first = MadeFirsts{};
    const ForgottenPlan* plan = forgotten_plan();
    if (plan) made_first.base = plan->keys;
    for (const Value* r = first; r <= last; ++r) {
        size_t kept = 0;
        if (plan) {
            auto k = plan->record_key.find(r);
            if (k != plan->record_key.end()) kept = k->second;
        }
        if (kept > 0) made_first.add(r, made_first_key_text(kept), true);
        else if (listed_as_expression(*r) && lean_places(*r) > STACK_LIMIT - (r - first)) made_first.add(r);
    }
}

// The labels that the definitions of defined would leave with another
// value than their symbols hold when read back (only the last definition
// of each counts), or that the table holds without a value, or not at
// all: the listing defines them, and a line must leave them so again.  In
// the order of those definitions.
std::vector<std::string> labels_to_reset(const ListedLabels& defined) {
    std::vector<std::pair<uint64_t, const std::string*>> last;
    for (const auto& [name, label] : defined) {
        poll_signals();
        SymbolEntry* e = symbols ? checksym(symbols, name.c_str()) : nullptr;
        if (e && e->value->flags != 0) {
            const Value& v = *e->value;
            bool same = v.rank == 0 && v.data_pointer && v.data_pointer->cell_type == CELL_INTEGER &&
                        v.data_pointer->payload.integer == label.value;
            if (same) continue;
        }
        last.emplace_back(label.order, &name);
    }
    std::sort(last.begin(), last.end());
    std::vector<std::string> names;
    names.reserve(last.size());
    for (const auto& entry : last) names.push_back(*entry.second);
    return names;
}

// The value the table holds for the label of this name: nullptr when it
// holds no such symbol; a record whose flags are 0 when the symbol has no
// value.
const Value* label_held(const std::string& name) {
    SymbolEntry* e = symbols ? checksym(symbols, name.c_str()) : nullptr;
    return e ? e->value : nullptr;
}

bool label_has_value(const Value* held) { return held && held->flags != 0; }

// The records of the line that leaves the label so again.
int64_t Writer::label_reset_records(const std::string& name) {
    return records_of([&](Writer& w, FILE* sink) { w.put_label_reset(sink, name); });
}

// The places that line takes written in the order that takes fewest.
int64_t Writer::label_reset_places(const std::string& name) {
    return trial_of([&](Writer& w, FILE* sink) { w.put_label_reset(sink, name, 0); }).tally.most;
}

bool Writer::label_reset_expression(const std::string& name) {
    const Value* held = label_held(name);
    return label_has_value(held) && !kept_label_key(name) && listed_as_expression(*held);
}

// The line that leaves the label of this name as the table holds it: its
// symbol's value, its address and SET; without a value, an unset local
// slot set into it; without the symbol, the symbol forgotten.
void Writer::put_label_reset(FILE* f, const std::string& name, int64_t room) {
    const Value* held = label_held(name);
    if (size_t kept = kept_label_key(name)) {
        ++sentence_values;
        put_kept_copy(f, made_first_key_text(kept));
    } else if (label_has_value(held)) {
        list_value(f, *held, room);
    } else {
        ++sentence_values;
        if (held) put_unset_slot(f);
    }
    put_symbol_address(f, name.c_str());
    put_keyword(f, held ? "SET" : "FORGET");
    std::fputc('\n', f);
}

// A line's compilation defines the labels of the FUNCTIONs its value
// holds, before any line of its sentence runs: a label's line must stand
// in no earlier sentence than any line that gives the label another value.
// The lines are written in that order; labels whose lines define each
// other, in a ring, are set in one sentence where their lines fit in one
// (compiled whole, the sentence defines them all before it sets them), or
// else by pushing their values, sentence by sentence, and setting them in
// sentences that define nothing.  A ring that fits neither way is written
// line by line and counted as not listed.
struct ResetGroup {
    std::vector<std::string> names;
    bool ring = false;
};

// Consumes nothing; leaves the labels of names, with those that their
// lines define otherwise than the table holds them (and theirs in turn),
// in groups in the order their lines are written: each ring together, a
// group after every group whose lines define its labels, and otherwise in
// the order the labels were found.  What each line defines is found by
// writing it where room places are left to the null sink.
std::vector<ResetGroup> Writer::reset_groups(const std::vector<std::string>& names, int64_t room) {
    std::vector<std::string> labels;
    std::unordered_map<std::string, size_t> at;
    auto add = [&](const std::string& name) {
        auto found = at.emplace(name, labels.size());
        if (found.second) labels.push_back(name);
        return found.first->second;
    };
    for (const std::string& name : names) add(name);
    std::vector<std::vector<size_t>> defines;
    for (size_t i = 0; i < labels.size(); ++i) {
        std::string name = labels[i];
        ListedLabels written = trial_of([&](Writer& w, FILE* sink) { w.put_label_reset(sink, name, room); }).labels;
        std::vector<size_t> out;
        for (const std::string& defined : labels_to_reset(written)) out.push_back(add(defined));
        defines.push_back(std::move(out));
    }
    // The rings: the strongly connected parts of what the lines define,
    // found without recursion (a chain may be thousands of labels long).
    constexpr size_t NONE = SIZE_MAX;
    size_t n = labels.size(), counter = 0, rings = 0;
    std::vector<size_t> index(n, NONE), low(n, 0), ring(n, NONE), open;
    std::vector<bool> on_open(n, false);
    std::vector<std::pair<size_t, size_t>> walk;
    auto enter = [&](size_t v) {
        index[v] = low[v] = counter++;
        open.push_back(v);
        on_open[v] = true;
        walk.emplace_back(v, 0);
    };
    for (size_t s = 0; s < n; ++s) {
        if (index[s] != NONE) continue;
        enter(s);
        while (!walk.empty()) {
            size_t v = walk.back().first;
            if (walk.back().second < defines[v].size()) {
                size_t w = defines[v][walk.back().second++];
                if (index[w] == NONE) enter(w);
                else if (on_open[w]) low[v] = std::min(low[v], index[w]);
                continue;
            }
            if (low[v] == index[v]) {
                size_t w;
                do {
                    w = open.back();
                    open.pop_back();
                    on_open[w] = false;
                    ring[w] = rings;
                } while (w != v);
                ++rings;
            }
            walk.pop_back();
            if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[v]);
        }
    }
    // The groups in order: of those whose definers are all written, the
    // one found first.
    std::vector<std::vector<size_t>> members(rings);
    for (size_t v = 0; v < n; ++v) members[ring[v]].push_back(v);
    std::vector<size_t> waiting(rings, 0);
    for (size_t v = 0; v < n; ++v)
        for (size_t w : defines[v])
            if (ring[w] != ring[v]) ++waiting[ring[w]];
    using Ready = std::pair<size_t, size_t>;  // the group's first label, the group
    std::priority_queue<Ready, std::vector<Ready>, std::greater<Ready>> ready;
    for (size_t r = 0; r < rings; ++r)
        if (waiting[r] == 0) ready.emplace(members[r].front(), r);
    std::vector<ResetGroup> groups;
    while (!ready.empty()) {
        size_t r = ready.top().second;
        ready.pop();
        ResetGroup group;
        for (size_t v : members[r]) group.names.push_back(labels[v]);
        group.ring = members[r].size() > 1;
        groups.push_back(std::move(group));
        for (size_t v : members[r])
            for (size_t w : defines[v])
                if (ring[w] != r && --waiting[ring[w]] == 0) ready.emplace(members[ring[w]].front(), ring[w]);
    }
    return groups;
}

// One label's line where room places are left: in the sentence then
// written or, for a value written as an expression, in sentences of its
// own, within the records a sentence may hold.
void Writer::put_reset_line(FILE* f, const std::string& name, int64_t room) {
    if (label_reset_expression(name)) {
        end_listing_sentence(f);
        put_label_reset(f, name, room);
        end_listing_sentence(f);
    } else {
        make_room(f, label_reset_records(name));
        put_label_reset(f, name, room);
    }
}

bool Writer::ring_holds_expression(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [this](const std::string& name) { return label_reset_expression(name); });
}

// The lines of a ring one after another, as one sentence.
void Writer::put_ring_lines(FILE* f, const std::vector<std::string>& names, int64_t room) {
    for (const std::string& name : names) put_label_reset(f, name, room);
}

// Consumes nothing; leaves the records of a ring's lines written in one
// sentence of their own, or -1 where they do not fit in one (the writing
// of an expression among them ends its sentence, or the records are more
// than a sentence holds).
int64_t Writer::ring_records(const std::vector<std::string>& names, int64_t room) {
    bool expression = ring_holds_expression(names);
    Tally t = trial_of(
                  [&](Writer& w, FILE* sink) {
                      w.expression_records = 0;
                      w.put_ring_lines(sink, names, room);
                  },
                  RECORDS_ONLY, true)
                  .tally;
    return t.head < 0 && t.records <= PROGRAM_RECORDS - (expression ? EXPRESSION_MARGIN : 0) ? t.records : -1;
}

// A ring's values pushed in the order of its labels, each where room
// places less those below it are left, and then set from the top, each
// line of an address and SET.
void Writer::put_pushed_ring(FILE* f, const std::vector<std::string>& names, int64_t room) {
    int64_t below = 0;
    for (const std::string& name : names) {
        const Value& v = *label_held(name);
        auto line = [&](Writer& w, FILE* out) {
            w.list_value(out, v, room - below);
            std::fputc('\n', out);
        };
        if (listed_as_expression(v)) {
            end_listing_sentence(f);
            line(*this, f);
            end_listing_sentence(f);
        } else {
            make_room(f, records_of(line));
            line(*this, f);
        }
        ++below;
    }
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        auto line = [&](Writer& w, FILE* out) {
            w.put_symbol_address(out, name->c_str());
            w.put_keyword(out, "SET");
            std::fputc('\n', out);
        };
        make_room(f, records_of(line));
        ++sentence_values;
        line(*this, f);
    }
}

// Consumes nothing; leaves the places a ring's values pushed and set take,
// where room places are left.
int64_t Writer::pushed_ring_places(const std::vector<std::string>& names, int64_t room) {
    return trial_of([&](Writer& w, FILE* sink) { w.put_pushed_ring(sink, names, room); }).tally.most;
}

void Writer::put_ring(FILE* f, const std::vector<std::string>& names, int64_t room) {
    bool expression = ring_holds_expression(names);
    if (expression) end_listing_sentence(f);
    int64_t records = ring_records(names, room);
    if (records >= 0) {
        make_room(f, records);
        put_ring_lines(f, names, room);
        if (expression) end_listing_sentence(f);
        return;
    }
    if (pushed_ring_places(names, room) <= room) {
        put_pushed_ring(f, names, room);
        return;
    }
    unlisted += int64_t(names.size());
    for (const std::string& name : names) put_reset_line(f, name, room);
}

// The lines that set the labels of names again, and those that their lines
// define in turn, where room places are left.  What the lines define is
// not noted as the listing's definitions: they leave every label as the
// table holds it.  (The labels their values name that the table holds
// without a value, or not at all, the lines that make forgotten symbols
// leave so, before them.)
void Writer::put_label_resets(FILE* f, const std::vector<std::string>& names, int64_t room) {
    if (names.empty()) return;
    std::vector<ResetGroup> groups = reset_groups(names, room);
    ListedLabels outer;
    outer.swap(listed_labels);
    for (const ResetGroup& group : groups) {
        if (group.ring) put_ring(f, group.names, room);
        else put_reset_line(f, group.names.front(), room);
    }
    listed_labels.swap(outer);
}

// The most places that line takes, or the lines after it that set again
// the labels its line defines, and theirs in turn (the values of a ring
// pushed, where its lines do not fit in one sentence), each written in
// the order that takes fewest.
int64_t Writer::label_resets_places(const std::string& name) {
    int64_t most = 0;
    for (const ResetGroup& group : reset_groups({name}, STACK_LIMIT)) {
        if (group.ring && ring_records(group.names, STACK_LIMIT) < 0) {
            most = std::max(most, pushed_ring_places(group.names, 0));
            continue;
        }
        for (const std::string& label : group.names) most = std::max(most, label_reset_places(label));
    }
    return most;
}

// Consumes nothing; leaves the records of the lines of the records held
// .. last and of the lines that set the labels of names again, written in
// one sentence.
int64_t Writer::records_before(const MadeFirsts& made_first, const Value* first, const Value* held, const Value* last,
                               const std::vector<std::string>& names) {
    return records_of([&](Writer& w, FILE* sink) {
        for (const Value* r = held; r <= last; ++r) {
            if (made_first.key(r)) w.put_made_first_record(sink, made_first.key_text(r));
            else w.list_value(sink, *r, STACK_LIMIT - (r - first));
        }
        for (const std::string& name : names) w.put_label_reset(sink, name);
        w.put_key_restore_lines(sink);
    });
}

// Whether the lines that set the labels of names again, with the records
// held .. last, fit in one sentence written before those records (what
// reset_labels_before writes): none of them is written as an expression,
// and no label's line defines labels in turn.
bool Writer::resets_fit_before(const MadeFirsts& made_first, const Value* first, const Value* held, const Value* last,
                               const std::vector<std::string>& names) {
    for (const Value* r = held; r <= last; ++r)
        if (!made_first.key(r) && listed_as_expression(*r)) return false;
    for (const std::string& name : names) {
        const Value* value = label_held(name);
        if (label_reset_expression(name) || (label_has_value(value) && value->rank == KIND_FUNCTION)) return false;
    }
    return !names.empty() && records_before(made_first, first, held, last, names) <= PROGRAM_RECORDS;
}

// Writes, before the records held .. last (first being the first record of
// the dump), the lines that set labels again, in the sentence that then
// holds those records too: the sentence is compiled, its records' label
// definitions made, before its lines run, on a stack that still has room
// for them.  Returns whether it wrote them and made room for the records;
// it writes nothing when no label needs it, or when a record or a label's
// value is written as an expression or the lines and the records would not
// fit in one sentence.
bool Writer::reset_labels_before(FILE* f, const MadeFirsts& made_first, const Value* first, const Value* held,
                                 const Value* last) {
    LabelsNoted noted{listed_labels, labels_noted};
    for (const Value* r = held; r <= last; ++r)
        if (!made_first.key(r)) note_written(labels_written(*r, STACK_LIMIT - (r - first)), noted);
    std::vector<std::string> names = labels_to_reset(noted.labels);
    if (!resets_fit_before(made_first, first, held, last, names)) return false;
    make_room(f, records_before(made_first, first, held, last, names));
    for (const std::string& name : names) put_label_reset(f, name);
    // No line after sets a label from a kept key.
    put_key_restore_lines(f);
    if (forgotten_listing) forgotten_listing->keys_restored = true;
    // Set again here, the labels defined so far need no line after.
    listed_labels.clear();
    labels_noted = noted.count;
    return true;
}

// Where the lines that set labels again stand when neither the end of the
// dump nor the sentence of its last records has room for them: each right
// after the record that holds its label's last definition (after the
// records made first, for one of those).  A record so placed that the
// stack would have no room after it is made first.
struct LabelPlan {
    bool used = false;
    std::vector<std::vector<std::string>> after;  // by the record's place
    std::vector<std::string> after_made_first;
};

// Whether the table holds a label with a value: otherwise every line that
// sets one again takes at most LABEL_RESET_ROOM places.
bool labels_set() {
    if (!symbols) return false;
    for (SymbolEntry& bucket : symbols->bucket)
        for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next)
            if (e->name[0] == '%' && e->value && e->value->flags != 0) return true;
    return false;
}

LabelPlan Writer::plan_label_resets(MadeFirsts& made_first, const Value* first, const Value* last, const Value* held) {
    LabelPlan plan;
    int64_t n = last - first + 1;
    if (first > last || (!labels_set() && n + LABEL_RESET_ROOM <= STACK_LIMIT)) return plan;
    // What each record's listing defines, written where it stands or (with
    // the whole stack's room) made first.
    std::vector<ListedLabels> in_place(static_cast<size_t>(n));
    std::vector<std::optional<ListedLabels>> as_made_first(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) in_place[size_t(k)] = labels_written(first[k], STACK_LIMIT - k);
    static const ListedLabels none;
    auto defined = [&](int64_t k) -> const ListedLabels& {
        if (!made_first.key(first + k)) return in_place[size_t(k)];
        // Made before the dump, what it defines is set again there.
        if (made_first.made_before(first + k)) return none;
        std::optional<ListedLabels>& made = as_made_first[size_t(k)];
        if (!made) made = labels_written(first[k], STACK_LIMIT);
        return *made;
    };
    for (bool checked = false;; checked = true) {
        // The last definition of each label in the order the dump lists
        // them: the records made first, then the others; -1 for a record
        // made first.
        LabelsNoted noted{{}, labels_noted};
        std::unordered_map<std::string, int64_t> definer;
        auto note = [&](int64_t k) {
            note_written(defined(k), noted);
            for (const auto& entry : defined(k)) definer[entry.first] = made_first.key(first + k) ? -1 : k;
        };
        for (const MadeFirst& m : made_first.records) note(m.record - first);
        for (int64_t k = 0; k < n; ++k)
            if (!made_first.key(first + k)) note(k);
        std::vector<std::string> names = labels_to_reset(noted.labels);
        if (!checked) {
            bool at_end = n + LABEL_RESET_ROOM <= STACK_LIMIT;
            for (const std::string& name : names) at_end = at_end && n + label_resets_places(name) <= STACK_LIMIT;
            if (names.empty() || at_end || (held && resets_fit_before(made_first, first, held, last, names))) return plan;
        }
        plan = LabelPlan{};
        plan.after.resize(size_t(n));
        bool moved = false;
        for (const std::string& name : names) {
            int64_t k = definer[name];
            if (k < 0) {
                plan.after_made_first.push_back(name);
            } else if (k + 1 + label_resets_places(name) <= STACK_LIMIT) {
                plan.after[size_t(k)].push_back(name);
            } else if (!made_first.key(first + k)) {
                // Made first once, however many of its labels need it.
                made_first.add(first + k);
                moved = true;
            }
        }
        if (!moved) {
            plan.used = true;
            return plan;
        }
        made_first.sort();
    }
}

// Consumes nothing; writes the line that sets made-first record n, r,
// under its key: what the key held and the record, enclosed and joined.
void Writer::put_made_first_line(FILE* f, size_t n, const Value& r, const std::string& key) {
    // ENCLOSE leaves a simple scalar as it is: it is made an item as an
    // item of a simple scalar is.
    bool scalar = r.rank == 0 && !nested_scalar(r);
    put_key_probe(f, n);
    put_keyword(f, "ENCLOSE");
    if (scalar) {
        std::fputs(" ( () )", f);
        wrote_literal();
    }
    list_value(f, r);
    if (scalar) {
        put_keyword(f, "RAVEL");
        put_keyword(f, "AND");
    } else {
        put_keyword(f, "ENCLOSE");
    }
    put_keyword(f, "CATENATE");
    put_key(f, key);
    put_keyword(f, "AT");
    put_keyword(f, "SET");
}

// Writes the lines that set the records made first, each value in a
// sentence of its own, and then the labels their definitions leave to set
// again.
void Writer::make_first(FILE* f, MadeFirsts& made_first, const LabelPlan& plan) {
    for (size_t i = 0; i < made_first.records.size(); ++i) {
        MadeFirst& m = made_first.records[i];
        if (m.made_before) continue;
        size_t n = made_first.base + i + 1;
        m.key = made_first_key_text(n);
        auto line = [&](Writer& w, FILE* out) { w.put_made_first_line(out, n, *m.record, m.key); };
        make_room(f, records_of(line));
        line(*this, f);
        std::fputc('\n', f);
        end_listing_sentence(f);
    }
    put_label_resets(f, plan.after_made_first, STACK_LIMIT);
    end_listing_sentence(f);
}

void Writer::dumpstack(FILE* f, const Value* first, const Value* last) {
    listing_sentence_ended();
    reset_labels(nullptr);
    forget_made_names(nullptr);
    put_forgotten(f);
    // Read back from an empty stack, records that (nearly) fill it leave no
    // room after them for the lines that set labels again: those lines then
    // stand before the last records, as many as make that room.
    int64_t beyond = (last - first + 1) + LABEL_RESET_ROOM - STACK_LIMIT;
    const Value* held = beyond > 0 ? last + 1 - beyond : nullptr;
    MadeFirsts made_first;
    choose_made_first(made_first, first, last);
    LabelPlan plan = plan_label_resets(made_first, first, last, held);
    make_first(f, made_first, plan);
    bool reset = false;
    for (const Value* r = first; r <= last; ++r) {
        int64_t place = r - first;
        if (r == held && !plan.used) reset = reset_labels_before(f, made_first, first, held, last);
        // The lines set from kept keys all stand before the last records
        // (those after them leave no room for one).
        if (r == held && !reset) put_kept_restores(f);
        if (const std::string* key = made_first.key(r)) {
            if (!reset) make_room(f, records_of([&](Writer& w, FILE* sink) { w.put_made_first_record(sink, *key); }));
            ++sentence_values;
            put_made_first_record(f, *key);
            std::fputc('\n', f);
        } else {
            if (listed_as_expression(*r)) end_listing_sentence(f);
            if (!reset)
                make_room(f, records_of([&](Writer& w, FILE* sink) { w.list_value(sink, *r, STACK_LIMIT - place); }));
            list_value(f, *r, STACK_LIMIT - place);
            std::fputc('\n', f);
            if (listed_as_expression(*r)) end_listing_sentence(f);
        }
        if (plan.used) put_label_resets(f, plan.after[size_t(place)], STACK_LIMIT - (place + 1));
    }
    std::fputs(".\n", f);
    listing_sentence_ended();
    // Set again before the last records or after their definitions, the
    // labels need no line here.
    if (reset || plan.used) listed_labels.clear();
    if (reset_labels(f, STACK_LIMIT - (last - first + 1))) std::fputs(".\n", f);
    listing_sentence_ended();
    put_kept_restores(f);
    forget_made_names(f);
}

// ---------------------------------------------------------------------------
// The forgotten symbols that the listing's lines hold (forgotten.h), made
// again before those lines: each name forgotten first (whatever the table
// read into held under it), then each symbol's lines where the plan puts
// them and its forgetting; the labels those lines define set again after
// them.  Every line takes its places on a stack that holds nothing of the
// listing's: what a line keeps for a later one (a value, a forgotten
// symbol's address) is kept under a key, as the records made first are.

void Writer::put_forget_line(FILE* f, const char* name) { put_named_line(f, name, "FORGET", nullptr); }

// The line of v and what after writes (its address and SET ...), in the
// sentence then written or, for a value written as an expression, in
// sentences of its own.
void Writer::put_forgotten_line(FILE* f, const Value& v, const std::function<void(Writer&, FILE*)>& after) {
    bool expression = listed_as_expression(v);
    if (expression) end_listing_sentence(f);
    auto line = [&](Writer& w, FILE* out) {
        w.list_value(out, v);
        after(w, out);
        std::fputc('\n', out);
    };
    make_room(f, records_of(line));
    line(*this, f);
    if (expression) end_listing_sentence(f);
}

// A line of what push writes (when given: one value, taking no storage
// of the listing's), name's address and keyword (SET, FORGET), in the
// sentence then written.
void Writer::put_named_line(FILE* f, const char* name, const char* keyword,
                            const std::function<void(Writer&, FILE*)>& push) {
    auto line = [&](Writer& w, FILE* out) {
        if (push) push(w, out);
        w.put_symbol_address(out, name);
        w.put_keyword(out, keyword);
        std::fputc('\n', out);
    };
    make_room(f, records_of(line));
    ++sentence_values;
    line(*this, f);
}

void Writer::put_forgotten_step(FILE* f, const ForgottenPlan& plan, const ForgottenStep& step) {
    const ForgottenSymbol* symbol = step.symbol > 0 ? &plan.symbols[step.symbol - 1] : nullptr;
    auto set_name = [](const char* name) {
        return [name](Writer& w, FILE* out) {
            w.put_symbol_address(out, name);
            w.put_keyword(out, "SET");
        };
    };
    switch (step.kind) {
    case ForgottenStep::SYMBOL_LINE:
        put_forgotten_line(f, *step.entry->value, set_name(step.entry->name));
        return;
    case ForgottenStep::VALUE_LINE:
        put_forgotten_line(f, *symbol->record, set_name(symbol->name));
        return;
    case ForgottenStep::UNSET_LINE:
        put_named_line(f, symbol->name, "SET", [](Writer& w, FILE* out) { w.put_unset_slot(out); });
        return;
    case ForgottenStep::MADE_FIRST: {
        const Value& v = step.value ? *step.value : symbol->address;
        std::string key = made_first_key_text(step.key);
        auto line = [&](Writer& w, FILE* out) { w.put_made_first_line(out, step.key, v, key); };
        end_listing_sentence(f);
        make_room(f, records_of(line));
        line(*this, f);
        std::fputc('\n', f);
        end_listing_sentence(f);
        return;
    }
    case ForgottenStep::SET_FROM_KEY: {
        std::string key = made_first_key_text(step.key);
        put_named_line(f, symbol->name, "SET", [&](Writer& w, FILE* out) { w.put_made_first_record(out, key); });
        return;
    }
    case ForgottenStep::SET_THROUGH_KEY: {
        std::string key = made_first_key_text(step.key);
        put_forgotten_line(f, *symbol->record, [&](Writer& w, FILE* out) {
            w.put_made_first_record(out, key);
            w.put_keyword(out, "SET");
        });
        return;
    }
    }
}

void Writer::put_forgotten(FILE* f) {
    ForgottenListing* listing = forgotten_listing;
    if (!listing || listing->written) return;
    listing->written = true;
    const ForgottenPlan& plan = listing->plan;
    unlisted += plan.unlisted;
    if (plan.empty()) return;
    // A forgotten symbol's value is narrowed as a listed symbol's is, so
    // that the session holds what reads back.
    for (const ForgottenSymbol& s : plan.symbols) narrow_scalar(*s.record);
    end_listing_sentence(f);
    for (const std::string& name : plan.names) put_forget_line(f, name.c_str());
    end_listing_sentence(f);
    for (size_t p = 1; p < plan.before.size(); ++p) {
        for (const ForgottenStep& step : plan.before[p]) put_forgotten_step(f, plan, step);
        if (p > plan.symbols.size()) break;
        // Forgotten again, the name reads as the next one of it.
        put_forget_line(f, plan.symbols[p - 1].name);
        end_listing_sentence(f);
    }
    end_listing_sentence(f);
    // Named in the lines, the labels the table holds without a value are
    // left so, whatever the table read into held.
    for (const std::string& name : plan.unset_labels) put_reset_line(f, name, STACK_LIMIT);
    if (listing->stack_only)
        for (const std::string& name : plan.names) put_reset_line(f, name, STACK_LIMIT);
    reset_labels(f);
    end_listing_sentence(f);
}

void Writer::forget_made_names(FILE*) { sentence_made.clear(); }

bool Writer::reset_labels(FILE* f, int64_t room) {
    std::vector<std::string> names;
    if (f) names = labels_to_reset(listed_labels);
    listed_labels.clear();
    if (!names.empty()) put_label_resets(f, names, room);
    listed_labels.clear();
    return !names.empty();
}

// ---------------------------------------------------------------------------
// The printer's parts reach the writer now writing through these.

Writer& writing() { return *session_writing.now; }

bool in_one_record() { return writing().in_one_record(); }
bool trial_counts_records_alone() { return writing().trial_counts_records_alone(); }
bool in_trial() { return writing().trials_open > 0; }
bool listed_as_run() { return writing().run_as_value > 0; }

LiteralOpen::LiteralOpen() : open(writing().open_literals) {}

BodyOpen::BodyOpen(uint32_t marks)
    : writer(writing()), open(writer.open_bodies), outer_place(writer.body_place), outer_marks(writer.body_marks) {
    writer.body_marks = marks;
}
BodyOpen::~BodyOpen() {
    writer.body_place = outer_place;
    writer.body_marks = outer_marks;
}
void BodyOpen::at(int64_t place) { writer.body_place = place; }

bool body_lacks_marks(uint32_t marks) {
    const Writer& w = writing();
    return w.open_bodies > 0 && (marks & ~w.body_marks);
}

void wrote(int64_t pops, int64_t pushes, int64_t peak) { writing().wrote(pops, pushes, peak); }
void put_operation(FILE* f, const char* name, bool listing) { writing().put_operation(f, name, listing); }
void put_call(FILE* f, const char* word, int64_t pops, int64_t pushes, int64_t peak) {
    writing().put_call(f, word, pops, pushes, peak);
}
void note_label(const Value& v, bool listing) { writing().note_label(v, listing); }
void names_made_by(const Value& v, std::vector<std::string>& names, bool in_this_sentence) {
    writing().names_made_by(v, names, in_this_sentence);
}
void make_names(FILE* f, const std::vector<std::string>& names) { writing().make_names(f, names); }
void put_address_of(FILE* f, const char* name, bool plain, bool listing) {
    writing().put_address_of(f, name, plain, listing);
}
void put_unset_slot(FILE* f) { writing().put_unset_slot(f); }
void put_local_address(FILE* f, const Value& v) { writing().put_local_address(f, v); }
void put_wide_integer(FILE* f, int64_t x, const Value* marked) { writing().put_wide_integer(f, x, marked); }
void put_empty_listing(FILE* f, const Value& v) { writing().put_empty_listing(f, v); }
CharacterForm character_form(const Value& v) { return writing().character_form(v); }
void note_unlisted_array(const Value& v) { writing().note_unlisted_array(v); }
void note_unlisted_item(const Value& item) { writing().note_unlisted_item(item); }
bool needs_expression(const Value& v) { return writing().needs_expression(v); }
void put_wide_array(FILE* f, const Value& v) { writing().put_wide_array(f, v); }
void put_nested_expression(FILE* f, const Value& v) { writing().put_nested_expression(f, v); }
void put_character_expression(FILE* f, const Value& v) { writing().put_character_expression(f, v); }
void put_joined_mark(FILE* f, const Value& v, bool with_check) { writing().put_joined_mark(f, v, with_check); }
bool joins_cells(const Value& v) { return writing().joins_cells(v); }

}  // namespace printing

// ---------------------------------------------------------------------------
// The session's writers (SAVE, REMEMBER, DUMPSTACK, WRITE, APPEND) write
// through the writer now writing: the session's, or within a line counted
// ahead (records_written) the trial's.

using printing::writing;

void list_value(FILE* f, const Value& v, int64_t room) { writing().list_value(f, v, room); }
bool listed_as_expression(const Value& v) { return writing().listed_as_expression(v); }
void end_listing_sentence(FILE* f) { writing().end_listing_sentence(f); }
void listing_sentence_ended() { writing().listing_sentence_ended(); }
int64_t records_written(const std::function<void(FILE*)>& write) {
    return writing().records_of([&](printing::Writer&, FILE* sink) { write(sink); });
}
void make_room(FILE* f, int64_t records) { writing().make_room(f, records); }
bool reset_labels(FILE* f, int64_t room) { return writing().reset_labels(f, room); }
void forget_made_names(FILE* f) { writing().forget_made_names(f); }
int64_t take_unlisted() { return writing().take_unlisted(); }
void dumpstack(FILE* f, const Value* first, const Value* last) {
    ForgottenScope listing(symbols, false, first, last);
    writing().dumpstack(f, first, last);
}

ForgottenScope::ForgottenScope(SymbolTable* table, bool symbols_listed, const Value* first, const Value* last) {
    if (printing::forgotten_listing || !printing::may_hold_forgotten(table)) return;
    auto made = std::make_unique<printing::ForgottenListing>();
    made->stack_only = !symbols_listed;
    made->dump_follows = symbols_listed && first;
    printing::plan_forgotten(made->plan, table, symbols_listed, first, last);
    owned = made.release();
    printing::forgotten_listing = owned;
}

ForgottenScope::~ForgottenScope() {
    if (!owned) return;
    printing::forgotten_listing = nullptr;
    delete owned;
}

void save_listing(FILE* f, SymbolTable* table, const Value* first, const Value* last) {
    ForgottenScope listing(table, true, first, last);
    remember(f, table);
    dumpstack(f, first, last);
}

void put_forgotten(FILE* f) { writing().put_forgotten(f); }

int64_t forgotten_symbol_line(const SymbolEntry* e) {
    const printing::ForgottenPlan* plan = printing::forgotten_plan();
    if (!plan) return 0;
    if (plan->symbol_written.count(e)) return -1;
    auto kept = plan->symbol_key.find(e);
    return kept == plan->symbol_key.end() ? 0 : int64_t(kept->second);
}

void put_kept_value(FILE* f, const SymbolEntry* e, size_t key) {
    const printing::ForgottenPlan* plan = printing::forgotten_plan();
    std::string text = printing::made_first_key_text(key);
    if (plan) {
        auto label = plan->label_key.find(e->name);
        if (label != plan->label_key.end() && label->second == key) {
            writing().put_kept_copy(f, text);
            return;
        }
    }
    writing().put_made_first_record(f, text);
}

void put_kept_restores(FILE* f) {
    if (printing::forgotten_listing && !printing::forgotten_listing->dump_follows) writing().put_kept_restores(f);
}

bool holds_forgotten(const Value& v) { return printing::holds_forgotten(v, symbols); }

void note_forgotten_held(const Value& v) {
    if (holds_forgotten(v)) ++writing().unlisted;
}
void put_keyword(FILE* f, const char* word) { writing().put_keyword(f, word); }
void put_made_symbol(FILE* f, const char* name) { writing().put_made_symbol(f, name); }
void put_symbol_address(FILE* f, const char* name) { writing().put_symbol_address(f, name); }
