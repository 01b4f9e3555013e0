// Address keys of values, instructions and FUNCTIONs built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "addresskeys.h"
#include "opcodes.h"
#include "dyadic_values.h"
#include "refblock.h"

namespace {

using namespace testvalues;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

std::string key(const Value& v, int level = 0) {
    // The key comes back in a counted block that this caller must release, so its text is copied
    // into s before the block goes. A count other than 1 would mean a second holder.
    char* k = TOAddr(v, level);
    std::string s(k);
    EXPECT_EQ(refcount(k), 1);
    block_free(k);
    return s;
}
// The key of a value made for the call alone, which is given back after it.
std::string key(Value&& v, int level = 0) {
    // The const reference selects the overload above. The text is complete before freestruct runs,
    // so the result does not depend on the value's blocks.
    std::string s = key(static_cast<const Value&>(v), level);
    freestruct(v);
    return s;
}

Value text(const char* t) {
    std::vector<Cell> cells;
    for (const char* p = t; *p; ++p) cells.push_back(acell(*p));
    return vec(cells);
}

// Opcode and operand share the depth field, and elements carries a third code where one is needed:
// op(IF_YES, REDUCE, ADD) has REDUCE as operand and ADD in elements. The pointers stay null until
// a test sets them.
Value op(uint16_t opcode, uint16_t operand = 0, uint32_t elements = 0) {
    Value r{};
    r.rank = KIND_OPERATOR;
    r.flags = ISOPERATOR;
    r.depth = halves(opcode, operand);
    r.elements = elements;
    return r;
}

Value named(int32_t kind, uint32_t flags, const char* name) {
    Value r{};
    r.rank = kind;
    r.flags = flags;
    // The name is duplicated, so the record does not point at the caller's literal.
    r.name_pointer = stringdup(name);
    r.depth = 1;
    r.elements = uint32_t(std::strlen(name));
    r.value_pointer = new_value_block();
    return r;
}

Value local(int32_t kind, int64_t slot) {
    Value r{};
    r.rank = kind;
    // Any kind other than KIND_LOCAL_VARIABLE gets the address flags.
    r.flags = kind == KIND_LOCAL_VARIABLE ? ISVARIABLE | ISLOCAL : ISLOCAL | ISADDRESS;
    r.elements = 1;
    r.data_pointer = new_cells(1);
    r.data_pointer[0] = icell(slot);
    return r;
}

// A FUNCTION whose body is the given records followed by FUNCTIONEND; its
// code block takes over the records.
Value function(int16_t valence, uint16_t locals, std::vector<Value> body) {
    // n counts the body plus FUNCTIONEND. A body of two records gives n = 3 and a block of five:
    // the header at 0, the body at 1 and 2, FUNCTIONEND at 3, and one more record that is not
    // filled here.
    uint32_t n = uint32_t(body.size()) + 1;
    Value* code = new_records(n + 2);
    Value f{};
    f.rank = KIND_FUNCTION;
    f.flags = ISFUNCTION;
    set_valence(f, valence);
    set_locals(f, locals);
    f.elements = n;
    f.code_pointer = code;
    // The header copy is taken after valence, locals, elements and code_pointer are set, so record
    // 0 carries them too. Flags changed later on the returned value do not reach it.
    code[0] = f;
    for (size_t i = 0; i < body.size(); ++i) code[1 + i] = body[i];
    code[n] = op(FUNCTIONEND);
    code[n].last_index = int32_t(n);
    return f;
}

// Digits are base 16, written from '@' for 0 to 'O' for 15, lowest digit first, with any minus
// sign in front. So 16 gives "@A": digit 0, then digit 1.
TEST(Numbers, NibbleDigits) {
    char t[PART_TEXT_MAX];
    itox(t, 5);
    EXPECT_STREQ(t, "E");
    itox(t, 0);
    EXPECT_STREQ(t, "@");
    itox(t, -1);
    EXPECT_STREQ(t, "-A");
    itox(t, 16);
    EXPECT_STREQ(t, "@A");
    itox(t, 255);
    EXPECT_STREQ(t, "OO");
    // The magnitude 2^63 does not fit in int64_t. It equals 8 * 16^15, hence fifteen '@', then 'H'
    // for 8; with the sign that makes the returned length of 17.
    EXPECT_EQ(itox(t, std::numeric_limits<int64_t>::min()), 17);
    EXPECT_EQ(std::string(t), "-" + std::string(15, '@') + "H");
}

TEST(Numbers, RealTexts) {
    char t[PART_TEXT_MAX];
    rtox(t, 3.5);
    EXPECT_STREQ(t, "A:AL");
    rtox(t, 0.5);
    EXPECT_STREQ(t, "@:@H");
    rtox(t, -2.25);
    EXPECT_STREQ(t, "@:-BD");
    rtox(t, 1e20);
    EXPECT_EQ(std::string(t).substr(0, 3), "BD:");  // rough exponent 66
    // The extremes of the double range stay within the part text.
    EXPECT_LT(rtox(t, 4.9e-324), PART_TEXT_MAX);
    EXPECT_LT(rtox(t, -1.7e308), PART_TEXT_MAX);
    EXPECT_LT(rtox(t, 0.1), PART_TEXT_MAX);
    // realtox also covers what rtox is not asked for here: whole numbers take the short integer
    // form, and an infinity leaves just its sign, if any.
    realtox(t, NaN);
    EXPECT_STREQ(t, "X");
    realtox(t, Inf);
    EXPECT_STREQ(t, "");
    realtox(t, -Inf);
    EXPECT_STREQ(t, "-");
    realtox(t, -7.0);
    EXPECT_STREQ(t, "-G");
}

TEST(Keys, Scalars) {
    EXPECT_EQ(key(scalar(icell(5))), "$E");
    EXPECT_EQ(key(scalar(icell(0))), "$@");
    EXPECT_EQ(key(scalar(icell(-1))), "$-A");
    EXPECT_EQ(key(scalar(icell(16))), "$@A");
    EXPECT_EQ(key(scalar(icell(255))), "$OO");
    EXPECT_EQ(key(scalar(rcell(3.5))), "$A:AL");
    EXPECT_EQ(key(scalar(rcell(0.5))), "$@:@H");
    EXPECT_EQ(key(scalar(rcell(-2.25))), "$@:-BD");
    EXPECT_EQ(key(scalar(rcell(2.0))), "$B");
    // Equal numbers must key alike whether they are stored as real or integer.
    EXPECT_EQ(key(scalar(rcell(2.0))), key(scalar(icell(2))));
    EXPECT_EQ(key(scalar(rcell(NaN))), "$X");
    // A lone infinity gets a 'Z', since its own part text is empty.
    EXPECT_EQ(key(scalar(rcell(Inf))), "$Z");
    EXPECT_EQ(key(scalar(rcell(-Inf))), "$-Z");
}

// Parts after the first are introduced by their unit letter. Trailing zero parts are dropped, so
// 3+0i keys like 3, but a zero before a later nonzero part stays as '@' to hold its place.
TEST(Keys, Hypercomplex) {
    EXPECT_EQ(key(scalar(ccell(1, 2))), "$AiB");
    EXPECT_EQ(key(scalar(ccell(Inf, 1))), "$iA");
    EXPECT_EQ(key(scalar(ccell(3, 0))), "$C");
    EXPECT_EQ(key(scalar(qcell(1, 0, 3, 0))), "$Ai@jC");
    EXPECT_EQ(key(scalar(qcell(0, 0, 0, -1))), "$@i@j@k-A");
    EXPECT_EQ(key(scalar(ocell({1, 0, 0, 0, 0, 0, 2, 0}))), "$Ai@j@k@l@m@nB");
    // Eight parts that are not integral: the longest cell text.
    Owned own;
    Value big = own(scalar(ocell({0.1, -0.2, 0.3, -0.4, 0.5e-300, 0.6e300, -0.7, 0.8})));
    std::string k = key(big);
    EXPECT_GT(k.size(), 136u);
    EXPECT_LE(k.size(), 184u);
}

TEST(Keys, CharacterVectorsAreTheirNames) {
    EXPECT_EQ(key(text("ABC")), "ABC");
    // At level 0 a character vector is bare text; at a deeper level it is quoted, which is also
    // how it appears inside the nested pair below.
    EXPECT_EQ(key(text("ABC"), 1), "'ABC'");
    EXPECT_EQ(key(text("_x")), "_x");
    Owned own;
    Value nested_pair = own(make_value({2}, {ncell(text("ab")), icell(1)}));
    EXPECT_EQ(key(nested_pair), "(('ab')$A)");
    EXPECT_EQ(key(make_value({2}, {ucell(0x263A), icell(1)})), "('263A'$A)");
}

TEST(Keys, ArraysWithShapes) {
    EXPECT_EQ(key(make_value({3}, {icell(1), icell(2), icell(3)})), "($A$B$C)");
    Owned own;
    Value m = own(make_value({2, 2}, {icell(1), icell(2), icell(3), icell(4)}));
    // A vector's length is not written, but a matrix adds its shape in brackets, here 2 by 2.
    EXPECT_EQ(key(m), "($A$B$C$D)[$B$B]");
    Value empty = own(make_value({0}, {}));
    EXPECT_EQ(key(empty), ".");
    EXPECT_EQ(key(empty, 3), ".");
    Value conditional = own(make_value({2}, {icell(1), icell(2)}));
    conditional.flags |= CONDITIONAL | YES;
    EXPECT_EQ(key(conditional), "($A$B)?y");
    conditional.flags &= ~uint32_t(YES);
    EXPECT_EQ(key(conditional), "($A$B)?n");
    Value shifted = own(make_value({3}, {icell(1), icell(2), icell(3)}));
    // The index origin is not part of the key, so this matches the unshifted vector.
    shifted.first_index = 7;
    EXPECT_EQ(key(shifted), "($A$B$C)");
}

TEST(Keys, MixedValuesKeepTheirIntegralRealsAsIntegers) {
    Owned own;
    Value mixed = own(make_value({2}, {icell(1), rcell(2.0)}));
    // The cell checks below apply to a mixed value, so the test stops here if the flag is missing.
    ASSERT_TRUE(mixed.flags & COMPLEXED);
    EXPECT_EQ(key(mixed), "($A$B)");
    EXPECT_EQ(mixed.data_pointer[1].cell_type, CELL_INTEGER);
    EXPECT_EQ(mixed.data_pointer[1].payload.integer, 2);
    Value plain = own(make_value({2}, {rcell(1.0), rcell(2.5)}));
    EXPECT_EQ(key(plain), "($A$@:BH)");
    EXPECT_EQ(plain.data_pointer[0].cell_type, CELL_REAL) << "a simple value is left as it is";
}

TEST(Keys, ValueWithoutData) {
    Owned own;
    Value v = own(scalar(icell(1)));
    // The '$' of a scalar remains, and '.' takes the place of the absent cell.
    v.data_pointer = nullptr;
    EXPECT_EQ(key(v), "$.");
}

TEST(Keys, InstructionRecords) {
    // Slots are written counting from one: slot 0 gives 'A', and slot 15 gives 16, which is "@A".
    EXPECT_EQ(key(local(KIND_LOCAL_VARIABLE, 0)), "lA");
    EXPECT_EQ(key(local(KIND_LOCAL_ADDRESS, 15)), "@l@A");
    EXPECT_EQ(key(named(KIND_VARIABLE, ISVARIABLE, "_x")), "_x ");
    EXPECT_EQ(key(named(KIND_ADDRESS, ISADDRESS, "_x")), "@_x ");
    EXPECT_EQ(key(named(KIND_LABEL, ISADDRESS, "_x")), key(named(KIND_ADDRESS, ISADDRESS, "_x")));
    Value local_address{};
    local_address.rank = KIND_ADDRESS;
    local_address.flags = ISLOCAL | ISADDRESS;
    local_address.elements = 1;
    EXPECT_EQ(key(local_address), "@ ") << "the address of a local slot has no name";
    Value unused{};
    unused.rank = KIND_UNUSED;
    unused.flags = 1;
    EXPECT_EQ(key(unused), "X");
    unused.rank = KIND_INVALID;
    EXPECT_EQ(key(unused), "Y");
}

TEST(Keys, OperatorPairs) {
    EXPECT_EQ(key(op(ADD)), " /");
    EXPECT_EQ(key(op(REDUCE, ADD)), "sU");
    EXPECT_EQ(key(op(SCAN, MULTIPLY)), "pR");
    EXPECT_EQ(key(op(OUTERPRODUCT, AND)), "aL");
    EXPECT_EQ(key(op(REDUCE, OR)), "aN");
    // Without a short form such as "sU", the operand's pair comes first and the operator's after
    // it: " l" for MINIMUM, then "/n" for REDUCE.
    EXPECT_EQ(key(op(REDUCE, MINIMUM)), " l/n");
    EXPECT_EQ(key(op(REDUCELASTAXIS, ADD)), " //o");
    EXPECT_EQ(key(op(MASK)), "st");
    EXPECT_EQ(key(op(MASK, WRAP)), "?yst");
    EXPECT_EQ(key(op(MATCH)), key(op(MATCH, EXACT)));
    // Keys do not identify opcodes uniquely; these two share one.
    EXPECT_EQ(key(op(DECAPSULATE)), key(op(TEXTAPPEND)));
    EXPECT_EQ(key(op(EXACT)), "");
    // Conditioned records key as what they make conditional.
    Value yes = op(IF_YES, REDUCE, ADD);
    yes.flags |= CONDITIONAL | YES;
    Value no = op(IF_NO, REDUCE, ADD);
    no.flags |= CONDITIONAL;
    // The longer form is used here, " /" for ADD and "/n" for REDUCE, although the unconditioned
    // pair above keys as "sU". Which branch is meant leaves no trace in the key.
    EXPECT_EQ(key(yes), " //n");
    EXPECT_EQ(key(no), key(yes));
    EXPECT_EQ(key(op(IF_YES, ADD)), " /");
    EXPECT_EQ(key(op(IF_YES, OPERAND_CALL_FUNCTION)), "");
    EXPECT_EQ(key(op(CHECK)), "rt");
    // A label mark keys as its name, a comment as nothing.
    Owned own;
    Value label = op(NOOP);
    label.text_pointer = stringdup("%top");
    own(label);
    EXPECT_EQ(key(label), "%top");
    Value comment = op(NOOP);
    comment.name_pointer = stringdup("\"a b\"");
    own(comment);
    EXPECT_EQ(key(comment), "");
}

TEST(Keys, Functions) {
    Owned own;
    Value one = own(scalar(icell(1)));  // in two bodies, each with a copy of its own
    // The temporary FUNCTION is freed together with its body, so it gets a copy and one stays
    // usable for the later case.
    EXPECT_EQ(key(function(1, 0, {copy_of(one), op(ADD)})), "mO$A /. ;");
    // An odd position before an opcode pair gets a blank.
    Value sixteen = scalar(icell(16));
    EXPECT_EQ(key(function(1, 0, {sixteen, op(ADD)})), "mO$@A  /. ;");
    EXPECT_EQ(key(function(-1, 0, {})), "fU. ;");
    EXPECT_EQ(key(function(0, 0, {})), "nI. ;");
    EXPECT_EQ(key(function(2, 0, {})), "dY. ;");
    EXPECT_EQ(key(function(3, 0, {})), "tR. ;");
    // Valences from 0 to 3 have a prefix of their own. Here "vA" is followed by 'B' for two locals
    // and "aR" by 'D' for valence 4, then "fU"; "lB" is the body's slot 1.
    EXPECT_EQ(key(function(4, 2, {local(KIND_LOCAL_VARIABLE, 1)})), "vABaRDfUlB. ;");
    Value marked = function(1, 0, {});
    marked.flags |= ISOPERATOR;
    own(marked);
    EXPECT_EQ(key(marked), "mO. ;oP");
    // A FUNCTION literal in a body keys with its own body.
    EXPECT_EQ(key(function(0, 0, {function(1, 0, {copy_of(one)})})), "nImO$A. ; . ;");
}

TEST(Keys, GrowingBuffer) {
    std::vector<Cell> cells;
    for (int i = 0; i < 300; ++i) cells.push_back(rcell(0.1 * (i + 1)));
    Owned own;
    Value v = own(make_value({300}, cells));
    // Four bytes hold "ab" and its terminator with one to spare, so the 300 cells force the buffer
    // to grow.
    int64_t size = 4;
    char* buffer = new_key_buffer(size);
    std::strcpy(buffer, "ab");
    // Buffer and size go in by address because growing may replace the block; a pointer saved
    // earlier could be stale. Writing starts at offset 2, and the result is the end offset without
    // the terminator, hence the end + 1 below.
    int64_t end = TOAddr1(&v, 0, &buffer, &size, 2);
    EXPECT_GE(size, end + 1);
    EXPECT_EQ(int64_t(std::strlen(buffer)), end);
    EXPECT_EQ(std::string(buffer).substr(0, 4), "ab($");
    std::string whole = key(v);
    // Text appended after a prefix must equal the key made alone, and the prefix must survive the
    // growth.
    EXPECT_EQ(std::string(buffer + 2), whole);
    block_free(buffer);
}

}  // namespace
