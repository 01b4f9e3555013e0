// The disassembly of instruction records and FUNCTIONs: the source form
// each was compiled from (the short form), or its kind and name (the long
// form of the display at the top level).
#include "printer.h"
#include "printing.h"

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

namespace printing {

void print_operator(FILE* f, const Value& v, int indent, bool long_form, bool listing) {
    unsigned op = opcode_of(v), o = operand_of(v), e = v.elements;
    const char* name = v.name_pointer;
    // Read back, a label's mark defines its label, also where a suffix
    // word or a conditional mark has rewritten it into another operation.
    note_label(v, listing);
    auto generic = [&] {
        if (long_form) std::fprintf(f, " . OPERATOR: %s\n", opname(op));
        else put_operation(f, name ? name : opname(op), listing);
        // "VARS", a count and a valence word read back as a FUNCTION's
        // header: a tab, which the scanner skips and a header does not,
        // keeps the instruction apart from the count that follows it.
        if (listing && !long_form && op == VARIABLES && name && std::strcmp(name, "VARS") == 0) std::fputc('\t', f);
    };
    switch (op) {
    case POWER:
        put_operation(f, "POWER", listing);
        return;
    case OUTERPRODUCT:
    case SCAN:
    case SCANAXIS:
    case SCANLASTAXIS:
    case REDUCE:
        if (long_form) {
            const char* word = o == ADD ? "SUM" : o == MULTIPLY ? "PRODUCT" : o == AND ? "ALL" : o == OR ? "ANY" : nullptr;
            if (word) {
                std::fprintf(f, " . OPERATOR: %s\n", word);
                return;
            }
        }
        generic();
        return;
    case REDUCEAXIS:
    case REDUCELASTAXIS:
    case REDUCENWISE:
    case REDUCENWISEAXIS:
    case REDUCENWISELASTAXIS:
        if (long_form) std::fprintf(f, " . OPERATOR: %s\n", opname(o));
        generic();
        return;
    case JUMP:
    case CHECK:
        put_operation(f, name ? name : opname(op), listing);
        std::fputc('\n', f);
        indent_by(f, indent);
        return;
    case NOOP:
        if (v.text_pointer) {
            std::fputs("\n ", f);
            if (indent > 1) indent_by(f, indent - 1);
            std::fprintf(f, " %s", v.text_pointer);
        } else if (name) {
            if (long_form) std::fprintf(f, " . COMMENT: %s\n", name);
            else std::fprintf(f, " %s\n", name);
        } else {
            generic();
        }
        return;
    case IF_YES:
    case IF_NO:
        if (o == OPERAND_CALL_FUNCTION) {
            generic();
        } else if (long_form) {
            if (e != 0) std::fprintf(f, " . OPERATOR: %s %s\n", opname(e), opname(o));
            else std::fprintf(f, " . OPERATOR: %s\n", opname(o));
            generic();
        } else if (name) {
            put_operation(f, name, listing);
        } else {
            std::string words = e != 0 ? std::string(opname(e)) + " " + opname(o) : std::string(opname(o));
            put_operation(f, words.c_str(), listing);
        }
        return;
    default:
        generic();
        return;
    }
}

// The names of the VARIABLE records of a body (nested definitions
// included) that are keyword texts: each was compiled for a user symbol of
// that name, which the compiler reads in place of the keyword only while
// the symbol exists.
void keyword_variables(const Value& function, std::vector<std::string>& names) {
    if (!function.code_pointer) return;
    for (const Value* rec = function.code_pointer + 1; rec->flags != 0; ++rec) {
        if (rec->rank == KIND_FUNCTION) {
            need_stack_room();
            keyword_variables(*rec, names);
        } else if (rec->rank == KIND_VARIABLE && rec->name_pointer && is_template_form(rec->name_pointer)) {
            std::string name = rec->name_pointer;
            bool known = false;
            for (const std::string& n : names) known = known || n == name;
            if (!known) names.push_back(name);
        }
    }
}

void print_function(FILE* f, const Value& v, int indent, int listing) {
    if (listing && !in_one_record()) {
        std::vector<std::string> made;
        names_made_by(v, made, true);
        make_names(f, made);
        // Each such symbol is made before the definition is read (an
        // address of it, discarded), so that the body reads back alike.
        std::vector<std::string> names;
        keyword_variables(v, names);
        for (const std::string& name : names) put_made_symbol(f, name.c_str());
    }
    if (locals_of(v) != 0) std::fprintf(f, "\nVARS %d", int(locals_of(v)));
    else std::fputc('\n', f);
    indent_by(f, indent);
    int valence = valence_of(v);
    switch (valence) {
    case 0: std::fputs(" NILADIC", f); break;
    case 1: std::fputs(" MONADIC", f); break;
    case 2: std::fputs(" DYADIC", f); break;
    case 3: std::fputs(" TRIADIC", f); break;
    default:
        if (listing && (valence != -1 || locals_of(v) != 0)) {
            // The header that reads back: ARGS n FUNCTION, after VARS m.
            std::fprintf(f, " ARGS %d FUNCTION", valence);
        } else if (valence < 0) {
            std::fputs(" FUNCTION", f);
        } else {
            std::fprintf(f, " ARGS %d", valence);
        }
    }
    std::fputc('\n', f);
    indent_by(f, indent + 1);
    if (v.code_pointer && !(listing && trial_counts_records_alone())) {
        // The body is a level deeper (definitions nest in it): refused (27)
        // where the C stack has no room.
        need_stack_room();
        BodyOpen body(v.code_pointer[0].flags);
        for (Value* rec = v.code_pointer + 1; rec->flags != 0; ++rec) {
            body.at(rec - (v.code_pointer + 1));
            disass(f, "", *rec, indent + 1, listing);
            // Every holder of the FUNCTION shares its code block.
            narrow_scalar(*rec);
        }
    }
    if (listing) wrote_literal();
    if (v.flags & ISOPERATOR) put_operation(f, "OPERATOR", listing);
    std::fputc('\n', f);
    indent_by(f, indent);
}

// Consumes nothing; prints the instruction record v (a kind of the table
// of records) and returns true, or returns false for a record of no such
// kind, which is printed as an array.
bool print_record(FILE* f, const Value& v, int indent, bool long_form, int listing) {
    switch (v.rank) {
    case KIND_LOCAL_VARIABLE:
    case KIND_LOCAL_ADDRESS: {
        long long n = (v.data_pointer ? v.data_pointer->payload.integer : 0) + 1;
        bool var = v.rank == KIND_LOCAL_VARIABLE;
        if (long_form) {
            std::fprintf(f, var ? " . LOCAL VARIABLE: L%lld\n" : " . LOCAL ADDRESS: L%lld\n", n);
        } else {
            std::fprintf(f, var ? " L%lld" : " @L%lld", n);
            put_mark(f, v);
            if (listing) wrote_literal();
        }
        break;
    }
    case KIND_ADDRESS:
        if (long_form) {
            std::fputs((v.flags & ISOPERATOR) ? " . OPERATOR" : " .", f);
            std::fprintf(f, " ADDRESS: %s\n", text_or_empty(v.name_pointer));
        } else if (listing && (v.flags & ISLOCAL) && !in_one_record()) {
            put_local_address(f, v);
        } else {
            // A free-form name and a named variable read back as written.
            const char* name = text_or_empty(v.name_pointer);
            if (listing && !in_one_record()) {
                std::vector<std::string> made;
                names_made_by(v, made, true);
                make_names(f, made);
            }
            if (listing && (v.flags & ISOPERATOR)) {
                std::fprintf(f, " @%s", free_name_text(name, true).c_str());
                wrote_literal();
            } else {
                put_address_of(f, name, !listing || is_named_form(name), listing);
            }
            put_mark(f, v);
        }
        break;
    case KIND_VARIABLE:
    case KIND_LABEL: {
        bool var = v.rank == KIND_VARIABLE;
        if (listing && unset_slot(v) && !in_one_record()) {
            put_unset_slot(f);
            break;
        }
        std::fputc('\n', f);
        if (long_form) {
            std::fprintf(f, var ? " . VARIABLE: %s" : " . LABEL: %s", text_or_empty(v.name_pointer));
        } else {
            indent_by(f, indent);
            const char* name = text_or_empty(v.name_pointer);
            if (listing && var && body_lacks_marks(keyword_mark(name)))
                // Read as a keyword's text it would give the FUNCTION the
                // keyword's mark, which it has not: a parenthesis keeps it a
                // name.
                std::fprintf(f, " %s", kept_apart(name).c_str());
            else if (listing && var && (v.flags & ISOPERATOR)) std::fprintf(f, " %s", free_name_text(name, false).c_str());
            else std::fprintf(f, var ? " %s" : " @%s", name);
            put_mark(f, v);
            if (listing) wrote_literal();
        }
        break;
    }
    case KIND_UNUSED:
        std::fputs(" . Unused name!\n", f);
        break;
    case KIND_INVALID:
        std::fputs(" . Unused symbol!\n", f);
        break;
    case KIND_OPERATOR:
        print_operator(f, v, indent, long_form, listing);
        break;
    case KIND_FUNCTION:
        print_function(f, v, indent, listing);
        break;
    default:
        return false;
    }
    return true;
}

}  // namespace printing
