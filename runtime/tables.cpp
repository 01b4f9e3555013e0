// The constant tables of records and opcodes.
#include "opcodes.h"
#include "value.h"

// This table and the two after it expand the same list, so a row's position is its index in all
// three; reordering the list moves them together.
const char* const Instructions[OPCODE_COUNT] = {
#define OPCODE(id, text, cls, k0, k1) text,
#include "opcodes.def"
#undef OPCODE
};

const uint16_t Types[OPCODE_COUNT] = {
#define OPCODE(id, text, cls, k0, k1) cls,
#include "opcodes.def"
#undef OPCODE
};

// Both characters are data with no terminating null, so an entry must not be read as a C string.
const char Addressnames[OPCODE_COUNT][2] = {
#define OPCODE(id, text, cls, k0, k1) {char(k0), char(k1)},
#include "opcodes.def"
#undef OPCODE
};

namespace {
constexpr bool names_fit() {
    constexpr const char* names[] = {
#define OPCODE(id, text, cls, k0, k1) text,
#include "opcodes.def"
#undef OPCODE
    };
    for (const char* n : names) {
        int len = 0;
        while (n[len]) ++len;
        // The length leaves out the terminating null, and a name of exactly OPCODE_NAME_MAX
        // characters still passes.
        if (len > OPCODE_NAME_MAX) return false;
    }
    return true;
}
static_assert(names_fit(), "opcode names have at most 31 characters");
}  // namespace

const char* const Ranks[RANK_NAMES] = {
    "END", "LOCAL VARIABLE", "LOCAL ADDRESS", "ADDRESS", "OPERATOR", "FUNCTION",
    "VARIABLE", "LABEL", "UNUSED", "INVALID", "SCALAR", "ARRAY",
};

const Value summation = {0, ISSCALAR, {nullptr}, 0, 1, 0, 0, {nullptr}};
