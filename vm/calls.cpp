// Calls of FUNCTIONs, executed text, memoised results, key-addressed
// variables, assignment, and the symbol lists.
#include <cstring>

#include "addresskeys.h"
#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "refblock.h"
#include "run.h"
#include "symtab.h"

namespace {

// The marks of a header copy that forbid memoising its function.
constexpr uint32_t UNMEMOISABLE = GLOBAL | GLOBALCHANGE | ISPROBABLE | INOUT;

// A text block that is given back however the handler ends.
struct OwnedText {
    char* text = nullptr;
    ~OwnedText() {
        if (text) block_free(text);
    }
};

// An unset local slot.
Value unset_slot() {
    Value s{};
    s.rank = KIND_VARIABLE;
    return s;
}

// The call procedure for the FUNCTION f, already popped (its caller holds
// it, and so its code block, until the call returns): checks its
// arguments and the room for its local slots before anything moves, makes
// the frame, runs the body and leaves the results.
void run_call(Run& r, const Value& f) {
    const int valence = valence_of(f);
    const int locals = locals_of(f);
    Value* const S = r.sp;
    if (valence >= 0 && available(r) < valence) fail(r, E_NOT_ENOUGH_ARGUMENTS);
    Value *fp, *base;
    if (locals == 0) {
        // A NEADIC function works on its caller's records, but never below
        // them: the caller's local slots stay out of its reach.
        fp = base = valence >= 0 ? S - valence + 1 : r.base;
    } else {
        if (locals > stacktop + 1 - S) fail(r, E_STACK_FULL);
        Value* first = valence >= 0 ? S - valence + 1 : S + 1;
        if (valence > 0) std::memmove(static_cast<void*>(first + locals), first, size_t(valence) * sizeof(Value));
        for (int i = 0; i < locals; ++i) first[i] = unset_slot();
        fp = first;
        base = first + locals;
        r.sp = S + locals;
    }
    r.sp = nested_run(r, f.code_pointer + 1, fp, base, r.sp);
}

// Runs a text sentence by sentence at the next level with the caller's
// frame.  Consumes the text value on top.
void run_text(Run& r) {
    const Value t = *r.sp;
    OwnedText text;
    text.text = static_cast<char*>(block_alloc(size_t(t.elements) + 3));
    for (uint32_t i = 0; i < t.elements; ++i) text.text[i] = char(t.data_pointer[i].payload.ascii);
    // The last sentence of a text always ends.
    text.text[t.elements] = ' ';
    text.text[t.elements + 1] = '.';
    text.text[t.elements + 2] = '\0';
    freestruct(*r.sp--);
    TextCursor cursor{text.text, text.text + t.elements + 3};
    Value* area = r.text_area.get();
    do {
        int64_t records = fill(area, r.vars, r.quads, nullptr, &cursor, 0);
        if (records <= 0) {
            // An unwind abandons the text (an interrupt the whole
            // sentence); a sentence past its limit only itself.
            if (compilation_unwound()) {
                poll_signals();
                break;
            }
            continue;
        }
        CompiledSentence sentence{area};
        r.sp = nested_run_on_frame(r, area);
    } while (cursor.next < text.text + t.elements);
    r.op_start_ops = operations;
}

bool is_text(const Value& v) {
    if (v.rank < 0 || v.rank > 1 || (v.flags & FLAGGED_BITS)) return false;
    if (v.elements == 0) return true;
    if (!v.data_pointer) return false;
    for (uint32_t i = 0; i < v.elements; ++i)
        if (v.data_pointer[i].cell_type != CELL_ASCII) return false;
    return true;
}

// EXECUTE of the value on top: calls a FUNCTION, runs a text.
Step execute_top(Run& r, const Value* instruction) {
    if (r.sp->rank == KIND_FUNCTION) return call_function(r, instruction);
    if (!is_text(*r.sp)) fail(r, E_FUNCTIONS_ASCII_VECTORS_EXECUTED);
    run_text(r);
    return STEP_NEXT;
}

// The symbol-table entry named by key (a text block of count 1, which an
// inserted entry keeps; otherwise it is given back).
SymbolEntry* entry_of(Run& r, char* key) {
    if (key[0] == '\0') {
        // The empty name is never a symbol.
        block_free(key);
        fail(r, E_SYNTAX_ERROR);
    }
    BlockGuard kept{key};  // unless the table keeps it
    SymbolEntry* e = symtab(r.vars, key);
    if (e->name == key) kept.block = nullptr;
    return e;
}

// The entry keyed by the value v (found or inserted).
SymbolEntry* entry_keyed_by(Run& r, const Value& v) { return entry_of(r, TOAddr(v, 0)); }

// Replaces the top record by a copy of the value record v, taking the
// references of a push (an unset one gives an empty vector); the old top
// gives back what it held.
void copy_to_top(Run& r, const Value* v) {
    Value old = *r.sp;
    if (!v || v->flags == 0) {
        make_empty_vector(r.sp, 0);
    } else {
        *r.sp = *v;
        reference_copy(r.sp);
    }
    freestruct(old);
}

// The record a local ADDRESS names, refused as an unset variable once its
// frame has ended or its slot has gone.
Value* addressed_slot(Run& r, const Value& address) {
    Value* slot = local_target(r, address);
    if (!slot) fail(r, E_UNINITIALIZED_VARIABLE);
    return slot;
}

// The record an ADDRESS names: a symbol's value, or a local slot.
Value* addressed(Run& r, const Value& address) {
    return (address.flags & ISLOCAL) ? addressed_slot(r, address) : address.value_pointer;
}

// The cached key of f's code block (a 64-bit length, the key, a NUL), made
// at the first memoised call.
const char* function_key(const Value& f, int64_t* length) {
    Value& header = f.code_pointer[0];
    if (!header.shape_pointer) {
        int64_t size = int64_t(f.elements) * KEY_BYTES_PER_ELEMENT + KEY_BUFFER_SLACK;
        if (size > KEY_FIRST_RESERVATION_MAX) size = KEY_FIRST_RESERVATION_MAX;
        size += int64_t(sizeof(int64_t));
        OwnedText buffer;
        buffer.text = new_key_buffer(size);
        int64_t end = TOAddr1(&f, 0, &buffer.text, &size, int64_t(sizeof(int64_t)));
        int64_t n = end - int64_t(sizeof(int64_t));
        char* cache = new_key_buffer(end + 1);
        std::memcpy(cache, &n, sizeof n);
        std::memcpy(cache + sizeof n, buffer.text + sizeof n, size_t(n) + 1);
        header.shape_pointer = reinterpret_cast<Cell*>(cache);
    }
    const char* cache = reinterpret_cast<const char*>(header.shape_pointer);
    std::memcpy(length, cache, sizeof *length);
    return cache + sizeof(int64_t);
}

}  // namespace

// Consumes the FUNCTION on top and its arguments; leaves its results.
HANDLER(call_function) {
    (void)instruction;
    if (available(r) < 1) fail(r, E_NOT_ENOUGH_ARGUMENTS);
    const Value f = *r.sp;
    if (f.rank != KIND_FUNCTION || !f.code_pointer) fail(r, E_FUNCTIONS_ASCII_VECTORS_EXECUTED);
    HeldRecord held(f);
    --r.sp;
    run_call(r, f);
    return STEP_NEXT;
}

// Consumes the FUNCTION or text on top (and the function's arguments);
// leaves what it leaves.
HANDLER(execute) { return execute_top(r, instruction); }

// RESULT and REEVALUATE.  Consumes the FUNCTION on top and its arguments;
// leaves the memoised result (RESULT, when one is stored) or the results of
// a call, memoising a single result.
HANDLER(result) {
    const bool reevaluate = opcode_of(*instruction) == REEVALUATE;
    const Value f = *r.sp;
    if (f.rank != KIND_FUNCTION || !f.code_pointer) fail(r, E_RESULT_REEVALUATE_WORK_FUNCTIONS);
    const int valence = valence_of(f);
    if ((f.code_pointer[0].flags & UNMEMOISABLE) || valence < 0) return call_function(r, instruction);
    HeldRecord held(f);
    --r.sp;
    if (available(r) < valence) fail(r, E_NOT_ENOUGH_ARGUMENTS);
    Value* const first = r.sp - valence + 1;

    // The key: the arguments' keys from the deepest up, then the function's.
    OwnedText key;
    int64_t size = KEY_BUFFER_SLACK;
    key.text = new_key_buffer(size);
    key.text[0] = '\0';
    int64_t position = 0;
    for (Value* a = first; a <= r.sp; ++a) {
        a->flags &= ~uint32_t(ISPROBABLE);
        int64_t room = int64_t(a->elements) * KEY_BYTES_PER_ELEMENT + KEY_BUFFER_SLACK;
        if (room > KEY_FIRST_RESERVATION_MAX) room = KEY_FIRST_RESERVATION_MAX;
        grow_key_buffer(&key.text, &size, position + room);
        position = TOAddr1(a, 0, &key.text, &size, position);
    }
    int64_t length;
    const char* own = function_key(f, &length);
    grow_key_buffer(&key.text, &size, position + length + 1);
    std::memcpy(key.text + position, own, size_t(length) + 1);

    SymbolEntry* e = entry_of(r, stringdup(key.text));
    if (!reevaluate && e->value->flags != 0) {
        for (Value* a = r.sp; a >= first; --a) freestruct(*a);
        r.sp = first - 1;
        push_copy(r, *e->value);
        r.op_start_ops = operations;
        return STEP_NEXT;
    }

    run_call(r, f);
    // The call may have changed the table: look the entry up afresh.
    if (last_run_failed) {
        r.op_start_ops = operations;
        return STEP_NEXT;
    }
    e = entry_of(r, stringdup(key.text));
    Value& header = f.code_pointer[0];
    if (r.sp != first) {
        forget(e);
        header.flags |= GLOBALCHANGE;
    } else if (r.sp->flags & ISPROBABLE) {
        forget(e);
        header.flags |= ISPROBABLE;
    } else if (header.flags & UNMEMOISABLE) {
        forget(e);  // the body marked its function while it ran (a graded CHECK)
    } else {
        Value old = *e->value;
        *e->value = *r.sp;
        reference_copy(e->value);
        freestruct(old);
    }
    r.op_start_ops = operations;
    return STEP_NEXT;
}

// Consumes nothing; the FUNCTION on top (on a private code block when the
// block is shared) runs whenever a variable holding it is named.
HANDLER(operator_) {
    (void)instruction;
    Value& t = *r.sp;
    if (t.rank != KIND_FUNCTION || !t.code_pointer) return STEP_NEXT;
    if (!sole_holder(t.code_pointer)) {
        Value* old = t.code_pointer;
        referencefun(&t);
        release_records(old);
    }
    t.code_pointer[0].flags |= ISOPERATOR;
    t.flags = t.code_pointer[0].flags;
    return STEP_NEXT;
}

// Consumes the key value on top; leaves the ADDRESS of the variable keyed
// by it.  The ADDRESS holds references to the entry's name and value
// record, so a FORGET afterwards leaves it pointing at valid blocks.
HANDLER(at_) {
    (void)instruction;
    Value key = *r.sp;
    *r.sp = symbol_reference(entry_keyed_by(r, key), KIND_ADDRESS, ISADDRESS);
    freestruct(key);
    return STEP_NEXT;
}

// Consumes the ADDRESS or key value on top; leaves a copy of the variable's
// value, or an empty vector when it has none.
HANDLER(get) {
    (void)instruction;
    if (r.sp->rank == KIND_ADDRESS) {
        copy_to_top(r, addressed(r, *r.sp));
    } else {
        SymbolEntry* e = entry_keyed_by(r, *r.sp);
        copy_to_top(r, e->value);
    }
    return STEP_NEXT;
}

// Consumes the key value on top; carries out EXECUTE on the keyed
// variable's value, or leaves an empty vector when it has none.
HANDLER(do_) {
    SymbolEntry* e = entry_keyed_by(r, *r.sp);
    copy_to_top(r, e->value);
    if (e->value->flags == 0) return STEP_NEXT;
    return execute_top(r, instruction);
}

// ASSIGN and SET.  Consume the ADDRESS on top and (SET) the value below it;
// store that value into the addressed variable or local slot.
HANDLER(assign) {
    const Value a = *r.sp;
    if (a.rank != KIND_ADDRESS || !a.value_pointer) fail(r, E_ERROR_ASSIGN_CANNOT_ASSIGN);
    Value* target = addressed(r, a);
    // The address holds the variable's record until the end, whatever the
    // old value gives back.
    HeldRecord address(a);
    Value old = *target;
    *target = r.sp[-1];
    --r.sp;
    if (opcode_of(*instruction) == ASSIGN) {
        reference_copy(target);
    } else {
        --r.sp;  // the value's references pass to the variable
    }
    freestruct(old);
    return STEP_NEXT;
}

// Consumes the ADDRESS or key value on top; removes the variable it names.
HANDLER(forget_) {
    (void)instruction;
    const Value t = *r.sp;
    SymbolEntry* e = nullptr;
    if (t.rank == KIND_ADDRESS) {
        if (t.name_pointer) e = checksym(r.vars, t.name_pointer);  // a local slot has no name
    } else {
        OwnedText key;
        key.text = TOAddr(t, 0);
        e = checksym(r.vars, key.text);
    }
    freestruct(*r.sp--);
    if (e) forget(e);
    return STEP_NEXT;
}

// Consumes nothing; empties the symbol table.
HANDLER(wipe_) {
    (void)instruction;
    wipe(r.vars);
    return STEP_NEXT;
}

// VARIABLES and FUNCTIONS.  Consume nothing; leave a vector of the names
// that begin with '_' (VARIABLES) or '.' (FUNCTIONS).
HANDLER(variables) {
    if (r.sp > stacktop) fail(r, E_STACK_FULL);
    Value list;
    make_empty_vector(&list, 0);
    HeldRecord made(list);
    made.v.data_pointer = new_cells(1);
    push(r, made.v);
    made.held = false;
    list_symbols(&r.sp, r.vars, opcode_of(*instruction) == VARIABLES ? '_' : '.');
    Value& v = *r.sp;
    if (v.elements == 0) {
        release(v.data_pointer);
        v.data_pointer = nullptr;
    } else {
        v.flags = (v.flags & ~SHAPE_BITS) | shape_class(1, v.elements);
    }
    return STEP_NEXT;
}

// FUNCTIONEND and RETURN.  Consume the local slots and arguments of the
// call; leave its results in their place, and end the run.
HANDLER(function_end) {
    (void)instruction;
    return end_call(r);
}
