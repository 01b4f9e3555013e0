// Values, cells and instruction records: the layouts every part of the
// interpreter reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Kinds: the negative values of Value::rank.
enum ValueKind : int32_t {
    KIND_END = -10,
    KIND_LOCAL_VARIABLE = -9,
    KIND_LOCAL_ADDRESS = -8,
    KIND_ADDRESS = -7,
    KIND_OPERATOR = -6,
    KIND_FUNCTION = -5,
    KIND_VARIABLE = -4,
    KIND_LABEL = -3,
    KIND_UNUSED = -2,
    KIND_INVALID = -1,
};

// Names of the kinds and of ranks 0 and 1, indexed by rank + 10.
inline constexpr int RANK_NAMES = 12;
extern const char* const Ranks[RANK_NAMES];

// ---------------------------------------------------------------------------
// Flags of a Value.
enum ValueFlags : uint32_t {
    ISVARIABLE = 0x1,
    ISLOCAL = 0x2,
    ISADDRESS = 0x4,
    ISFUNCTION = 0x8,
    ISOPERATOR = 0x10,
    INOUT = 0x20,
    COMPLEXED = 0x40,
    STRUCTURED = 0x80,
    HASASCII = 0x100,
    HASUNICODE = 0x200,
    HASINTEGER = 0x400,
    HASREAL = 0x800,
    HASCOMPLEX = 0x1000,
    HASQUATERNION = 0x2000,
    HASOCTONION = 0x4000,
    HASFUNCTION = 0x8000,
    ISSCALAR = 0x10000,
    ISONEELEMENT = 0x20000,
    ISVECTOR = 0x40000,
    ISARRAY = 0x80000,
    ISSTRUCTURE = 0x100000,
    ISEMPTY = 0x200000,
    ISAPV = 0x400000,
    ISPROBABLE = 0x800000,
    SAMERANK = 0x1000000,
    LEFTSCALAR = 0x2000000,
    CONDITIONAL = 0x10000000,
    YES = 0x20000000,
    GLOBAL = 0x40000000,
    GLOBALCHANGE = 0x80000000u,
};

// Groups of flag bits used throughout.
inline constexpr uint32_t TYPE_BITS = 0x7F00;  // HASASCII .. HASOCTONION
inline constexpr uint32_t CONTENT_BITS = COMPLEXED | STRUCTURED | TYPE_BITS;
inline constexpr uint32_t FLAGGED_BITS = COMPLEXED | STRUCTURED;
inline constexpr uint32_t SHAPE_BITS = ISSCALAR | ISONEELEMENT | ISVECTOR | ISARRAY | ISEMPTY;
inline constexpr uint32_t NAME_BITS = ISVARIABLE | ISADDRESS | ISOPERATOR;  // records with a name text

// ---------------------------------------------------------------------------
// Cell types.
enum CellType : int32_t {
    CELL_NONE = 0,
    CELL_NESTED = 1,
    CELL_ASCII = 2,
    CELL_UNICODE = 3,
    CELL_INTEGER = 4,
    CELL_REAL = 5,
    CELL_COMPLEX = 6,
    CELL_QUATERNION = 7,
    CELL_OCTONION = 8,
};
inline constexpr int CELL_TYPES = 9;

// The content flag of a cell of type t.
constexpr uint32_t content_bit(int32_t t) { return t >= CELL_NESTED && t <= CELL_OCTONION ? 1u << (t + 6) : 0u; }
static_assert(content_bit(CELL_NESTED) == STRUCTURED && content_bit(CELL_ASCII) == HASASCII &&
              content_bit(CELL_OCTONION) == HASOCTONION);

struct Value;

// A tagged element of a shape or data block.  The payload holds four doubles
// in place and is aligned for them.
struct Cell {
    int32_t cell_type;
    union Payload {
        uint8_t ascii;
        uint16_t unicode;
        int64_t integer;
        double real;
        double parts[4];    // complex: 2, quaternion: 4
        Value* nested;      // CELL_NESTED: the payload of a counted block
        double* octonion;   // CELL_OCTONION: 8 doubles in a counted block
        void* pointer;
    } payload;
};
static_assert(sizeof(Cell) == 40, "a cell is a type word and four doubles");
static_assert(alignof(Cell) == 8);
static_assert(offsetof(Cell, payload) == 8);

// ---------------------------------------------------------------------------
// The record of stack entries, compiled instructions, variable values, the
// system quads and nested items.  Eight fields in this order.
struct Value {
    int32_t rank;           // >= 0: rank of an array; < 0: a ValueKind
    uint32_t flags;         // ValueFlags; 0 ends an instruction array
    union {
        Cell* shape_pointer;  // array: rank integer cells
        char* name_pointer;   // VARIABLE, ADDRESS, LABEL, OPERATOR: name text
    };
    uint32_t depth;         // array depth; FUNCTION: valence|locals; OPERATOR: opcode|operand
    uint32_t elements;      // cell count; FUNCTION: body records; names: name length
    int32_t first_index;
    int32_t last_index;
    union {
        Cell* data_pointer;   // array: elements cells; local records: one cell
        Value* code_pointer;  // FUNCTION: its code block; CHECK: the enclosing FUNCTION's code
        Value* value_pointer; // VARIABLE, ADDRESS, LABEL: the symbol's value record
        char* text_pointer;   // NOOP label mark: the label's name text
    };
};
static_assert(sizeof(Value) == 40, "a record is five words and two pointers");
static_assert(offsetof(Value, rank) == 0 && offsetof(Value, flags) == 4 && offsetof(Value, shape_pointer) == 8 &&
              offsetof(Value, depth) == 16 && offsetof(Value, elements) == 20 && offsetof(Value, first_index) == 24 &&
              offsetof(Value, last_index) == 28 && offsetof(Value, data_pointer) == 32);

// The two 16-bit halves of depth.
constexpr uint16_t high_half(uint32_t word) { return uint16_t(word >> 16); }
constexpr uint16_t low_half(uint32_t word) { return uint16_t(word & 0xFFFF); }
constexpr uint32_t halves(uint16_t high, uint16_t low) { return (uint32_t(high) << 16) | low; }

inline uint16_t opcode_of(const Value& v) { return high_half(v.depth); }
inline uint16_t operand_of(const Value& v) { return low_half(v.depth); }
inline void set_opcode(Value& v, uint16_t op) { v.depth = halves(op, low_half(v.depth)); }
inline void set_operand(Value& v, uint16_t o) { v.depth = halves(high_half(v.depth), o); }
inline int16_t valence_of(const Value& v) { return int16_t(high_half(v.depth)); }
inline uint16_t locals_of(const Value& v) { return low_half(v.depth); }
inline void set_valence(Value& v, int16_t valence) { v.depth = halves(uint16_t(valence), low_half(v.depth)); }
inline void set_locals(Value& v, uint16_t locals) { v.depth = halves(high_half(v.depth), locals); }

// The depth a record counts for as a nested item: a FUNCTION or OPERATOR
// record keeps other counts in its depth word and counts as depth 1.
inline uint32_t item_depth(const Value& v) {
    return (v.rank == KIND_FUNCTION || v.rank == KIND_OPERATOR) ? 1u : v.depth;
}

// The depth of an array of n cells holding nested items: one more than
// its deepest item's.
inline uint32_t nested_array_depth(const Cell* cells, uint64_t n) {
    uint32_t deepest = 0;
    for (uint64_t i = 0; i < n; ++i) {
        if (cells[i].cell_type != CELL_NESTED || !cells[i].payload.nested) continue;
        uint32_t d = item_depth(*cells[i].payload.nested);
        if (d > deepest) deepest = d;
    }
    return deepest + 1;
}

// Operand of an IF_YES/IF_NO: call the FUNCTION on top of the stack.
inline constexpr uint16_t OPERAND_CALL_FUNCTION = 0xFFFB;

// ---------------------------------------------------------------------------
// Integers beyond 2^62 in magnitude are held as reals.
inline constexpr int64_t MAXINTEGER = (int64_t(1) << 62) - 1;
inline constexpr double TWO_TO_62 = 4611686018427387904.0;

// The shape-class flags of an array value of the given rank and count.
constexpr uint32_t shape_class(int32_t rank, uint64_t elements) {
    uint32_t f = rank == 0 ? ISSCALAR : rank == 1 ? ISVECTOR : ISARRAY;
    if (rank >= 1 && elements == 1) f |= ISONEELEMENT;
    if (elements == 0) f |= ISEMPTY;
    return f;
}
static_assert(shape_class(1, 0) == 0x240000 && shape_class(2, 0) == 0x280000);

// COMPLEXED follows from the content bits of a value with more than one element.
constexpr uint32_t complexed_rule(uint32_t content, uint64_t elements) {
    uint32_t types = content & TYPE_BITS;
    return (elements > 1 && (types & (types - 1)) != 0) ? uint32_t(COMPLEXED) : 0u;
}

// The flags of v with the type bits its cells tell.  The cells of an array
// flagged neither COMPLEXED nor STRUCTURED share one type, its first
// cell's: that is the type bit told.  A flagged record keeps its bits,
// since every loop takes its cells one by one (printing and the key builder
// narrow the cells of mixed and nested values in their data block, under
// the flags of every holder).  A simple scalar's record is narrowed with
// its cell (narrow_scalar), so an unflagged record's bits are its cells'
// already; whatever reads an operand's type bits to learn what its cells
// hold reads them here all the same.
inline uint32_t told_flags(const Value& v) {
    if (v.rank < 0 || (v.flags & FLAGGED_BITS) || !v.data_pointer || v.elements == 0) return v.flags;
    return (v.flags & ~TYPE_BITS) | (content_bit(v.data_pointer[0].cell_type) & TYPE_BITS);
}

// ---------------------------------------------------------------------------
// The system quads handed to every scalar, structural and coprocessor function.
struct SystemQuads {
    Value index_origin;          // integer 1
    Value comparison_tolerance;  // real 1e-7
};

// The template of a scalar record.
extern const Value summation;

// Convenience accessors.
inline int64_t extent(const Value& v, int axis) { return v.shape_pointer[axis].payload.integer; }
inline bool is_array_value(const Value& v) { return v.rank >= 0; }
