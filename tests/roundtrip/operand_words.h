// The words that take an operand of their own, as the program's own tables
// give them, for the saved sessions that draw labels and names as their
// operands: the forms of the keyword table that take the record before
// them (every suffix word and conditional mark, in each of its spellings),
// and the keywords of the instructions whose operand class takes a value
// pushed before them that a name or a label gives (a FUNCTION for EACH,
// EXECUTE and MASK, an address for SET and ASSIGN, a label's value for
// JUMP, a key for AT ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend.h"
#include "opcodes.h"

namespace roundtrip {

struct OperandWords {
    std::vector<std::string> before;   // take the record before them
    std::vector<std::string> stacked;  // take a value pushed before them
};

inline const OperandWords& operand_words() {
    static const OperandWords words = [] {
        OperandWords w;
        for (size_t i = 0; const char* form = operand_form(i); ++i) w.before.emplace_back(form);
        for (int op = 0; op < OPCODE_COUNT; ++op) {
            uint16_t cls = Types[op];
            bool takes_one = cls == CLASS_CALL || cls == CLASS_LOOP || cls == CLASS_MASK;
            if (takes_one && is_template_form(Instructions[op])) w.stacked.emplace_back(Instructions[op]);
        }
        return w;
    }();
    return words;
}

}  // namespace roundtrip
