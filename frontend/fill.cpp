// A stand-in sentence compiler: integers, opcode names and the full stop.
#include "frontend.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "errors.h"
#include "bounds.h"
#include "opcodes.h"
#include "refblock.h"

namespace {

int lookahead = -2;  // -2: nothing buffered

int next_byte(FILE* stream, char** cursor) {
    if (lookahead != -2) {
        int c = lookahead;
        lookahead = -2;
        return c;
    }
    if (cursor && *cursor) {
        unsigned char c = static_cast<unsigned char>(**cursor);
        ++*cursor;
        return c;
    }
    return std::fgetc(stream);
}

}  // namespace

int64_t fill(Value* area, SymbolTable*, SystemQuads*, FILE* stream, char** cursor, int flag) {
    Value* pc = area;
    try {
        for (;;) {
            int c = next_byte(stream, cursor);
            if (c == EOF || (c == '\n' && flag)) {
                *pc = Value{};
                if (c == EOF) set_opcode(*pc, ENDPROCESS);
                return pc - area + 1;
            }
            if (c == '.') {
                int d = next_byte(stream, cursor);
                if (d != '\n') lookahead = d;
                *pc = Value{};
                return pc - area + 1;
            }
            if (std::isspace(c) || c == 0) continue;
            std::string token(1, char(c));
            for (;;) {
                int d = next_byte(stream, cursor);
                if (d == EOF || std::isspace(d) || d == '.' || d == 0) {
                    lookahead = d;
                    break;
                }
                token += char(d);
            }
            if (pc >= area + PROGRAM_RECORDS) continue;
            if (std::isdigit(static_cast<unsigned char>(token[0]))) {
                Cell* cell = new_cells(1);
                cell->cell_type = CELL_INTEGER;
                cell->payload.integer = std::strtoll(token.c_str(), nullptr, 10);
                *pc++ = Value{0, ISSCALAR | HASINTEGER, {nullptr}, 0, 1, 0, 0, {cell}};
                continue;
            }
            int op = -1;
            for (int i = 0; i < OPCODE_COUNT - 1; ++i)
                if (token == Instructions[i]) op = i;
            if (op < 0) {
                std::fputs(token.c_str(), stdout);
                continue;
            }
            Value r{};
            r.rank = KIND_OPERATOR;
            r.flags = ISOPERATOR;
            r.name_pointer = stringdup(token.c_str());
            set_opcode(r, uint16_t(op));
            *pc++ = r;
        }
    } catch (Unwind&) {
        return 0;
    }
}
