// The sentence compiler on tables of inputs and the records they compile
// to; the marks a FUNCTION body leaves; the input it takes from streams and
// texts; and the printed forms of instruction records.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bounds.h"
#include "compile_area.h"
#include "compiler.h"
#include "errors.h"
#include "frontend.h"
#include "opcodes.h"
#include "printer.h"
#include "refblock.h"
#include "streams.h"
#include "symtab.h"

namespace {

std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...) {
    char buffer[512];
    va_list args;
    va_start(args, f);
    std::vsnprintf(buffer, sizeof buffer, f, args);
    va_end(args);
    return buffer;
}

std::string describe(const Value& v);

std::string cell_text(const Cell& c) {
    const double* p = c.payload.parts;
    switch (c.cell_type) {
    case CELL_NESTED: {
        std::string s = "<";
        s += describe(*c.payload.nested);
        return s + ">";
    }
    case CELL_ASCII: return format("'%c'", c.payload.ascii);
    case CELL_INTEGER: return format("%" PRId64, c.payload.integer);
    case CELL_REAL: return format("r%.17g", c.payload.real);
    case CELL_COMPLEX: return format("c%.17g,%.17g", p[0], p[1]);
    case CELL_QUATERNION: return format("q%.17g,%.17g,%.17g,%.17g", p[0], p[1], p[2], p[3]);
    case CELL_OCTONION: {
        const double* o = c.payload.octonion;
        return format("o%g,%g,%g,%g,%g,%g,%g,%g", o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
    }
    default: return format("?%d", c.cell_type);
    }
}

// One compiled record as text: its kind, what it carries and its flags.
std::string describe(const Value& v) {
    if (v.flags == 0) return opcode_of(v) == ENDPROCESS ? "end ENDPROCESS" : "end";
    std::string flags = format(" %#x", v.flags);
    auto name = [&](const char* n) {
        if (!n) return std::string("-");
        std::string q = "'";
        q += n;
        return q + "'";
    };
    switch (v.rank) {
    case KIND_OPERATOR: {
        std::string operand = operand_of(v) != 0 && operand_of(v) < OPCODE_COUNT ? Instructions[operand_of(v)]
                                                                               : format("%u", operand_of(v));
        std::string s = format("op %s/%s ", Instructions[opcode_of(v)], operand.c_str());
        if (opcode_of(v) == NOOP && v.text_pointer) s += "label ";
        s += opcode_of(v) == NOOP && v.text_pointer ? name(v.text_pointer) : name(v.name_pointer);
        if (v.elements && opcode_of(v) != NOOP) s += format(" e%u", v.elements);
        return s + flags;
    }
    case KIND_VARIABLE: return "var " + name(v.name_pointer) + flags;
    case KIND_ADDRESS: return "addr " + name(v.name_pointer) + flags;
    case KIND_LABEL: return "label " + name(v.name_pointer) + flags;
    case KIND_LOCAL_VARIABLE: return format("local %" PRId64, v.data_pointer->payload.integer) + flags;
    case KIND_LOCAL_ADDRESS: return format("@local %" PRId64, v.data_pointer->payload.integer) + flags;
    case KIND_FUNCTION: {
        std::string s = format("function %d/%u %u%s {", valence_of(v), locals_of(v), v.elements, flags.c_str());
        for (uint32_t i = 1; i <= v.elements; ++i) {
            s += i > 1 ? " | " : " ";
            s += describe(v.code_pointer[i]);
        }
        return s + " }";
    }
    default: break;
    }
    if (v.rank == 0) return "scalar " + cell_text(v.data_pointer[0]) + flags;
    std::string s = "array [";
    for (int j = 0; j < v.rank; ++j) s += format(j ? " %" PRId64 : "%" PRId64, v.shape_pointer[j].payload.integer);
    s += format("] d%u e%u li%d", v.depth, v.elements, v.last_index) + flags + " (";
    for (uint32_t i = 0; i < v.elements; ++i) {
        if (i) s += " ";
        s += cell_text(v.data_pointer[i]);
    }
    return s + ")";
}

// A directory of the test's own under /tmp, removed with what it holds at
// the end of its scope; its path is empty when none could be made.
struct TemporaryDirectory {
    std::string path;
    TemporaryDirectory() {
        char pattern[] = "/tmp/ostrel-blocks-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
};

struct Compiler : CompileAreaTest {
    // Compiles one sentence of text (a NUL is put after it) in place of the
    // one compiled before; the text pointer after the compilation goes to
    // *rest when asked for.
    int64_t compile(const std::string& text, size_t* rest = nullptr) {
        cleanup(area);
        buffer.assign(text.begin(), text.end());
        buffer.push_back('\0');
        TextCursor p{buffer.data(), buffer.data() + buffer.size()};
        int64_t n = fill(area, table, &no_quads, nullptr, &p, 0);
        if (rest) *rest = size_t(p.next - buffer.data());
        return n;
    }
    std::string records(int64_t n) {
        std::string s;
        for (int64_t i = 0; i < n; ++i) {
            if (i) s += " | ";
            s += describe(area[i]);
        }
        return s;
    }
    std::string sentence(const std::string& text) { return records(compile(text)); }
    std::vector<char> buffer;
};

struct Case {
    const char* input;
    const char* records;
};

// Keywords: longest match, no separator needed, the compound words, the
// suffix words and the modifiers.
const Case keyword_cases[] = {
    {"ADD1 .", "op ADD/0 'ADD' 0x10 | scalar 1 0x10400 | end"},
    {"SUMS .", "op REDUCE/ADD 'SUM' 0x10 | var 'S' 0x11 | end"},
    {"DUPX .", "op DUPLICATE/0 'DUP' 0x10 | var 'X' 0x11 | end"},
    {"vx .", "op OR/0 'v' 0x10 | var 'x' 0x11 | end"},
    {"1eX .", "scalar 1 0x10400 | op EXPONENTIAL/0 'eX' 0x10 | end"},
    {"PI*2 .", "op PITIMES/0 'PI*' 0x10 | scalar 2 0x10400 | end"},
    {"#PIX .", "scalar r3.1415926535897931 0x10800 | var 'X' 0x11 | end"},
    {"5-1 .", "scalar 5 0x10400 | scalar -1 0x10400 | end"},
    {"5 - 1 .", "scalar 5 0x10400 | op SUBTRACT/0 '-' 0x10 | scalar 1 0x10400 | end"},
    {"1..3 .", "scalar r1 0x10800 | scalar r0.29999999999999999 0x10800 | end"},
    {"..5 .", "op INTERVAL/0 '..' 0x10 | scalar 5 0x10400 | end"},
    {"+// .", "op REDUCE/ADD '+ //' 0x10 | end"},
    {"ADD REDUCE SCAN .", "op SCAN/REDUCE 'ADD REDUCE SCAN' 0x10 | end"},
    {"DUP REDUCE .", "op REDUCE/DUPLICATE 'DUP REDUCE' 0x10 | end"},
    {"SIN REDUCE .", "scalar 1 0x10400 | op REDUCE/CIRCULAR 'CIRCULAR REDUCE' 0x10 | end"},
    {"VARS 2 FUNCTION ; .",
     "op VARIABLES/0 'VARS' 0x10 | scalar 2 0x10400 | function -1/0 1 0x8 { op FUNCTIONEND/0 ';' 0x10 } | "
     "end"},
    {"x SIN .", "var 'x' 0x11 | scalar 1 0x10400 | op CIRCULAR/0 'CIRCULAR' 0x10 | end"},
    {"ATANH .", "scalar -7 0x10400 | op CIRCULAR/0 'CIRCULAR' 0x10 | end"},
    {"SQRT CBRT CUBE SQR .",
     "scalar r0.5 0x10800 | op POWER/0 'POWER' 0x10 | scalar r0.33333333333333331 0x10800 | op POWER/0 "
     "'POWER' 0x10 | scalar r3 0x10800 | op POWER/0 'POWER' 0x10 | scalar r2 0x10800 | op POWER/0 'POWER' "
     "0x10 | end"},
    {"SUM SMALEST EXACTMATCH MATCH .",
     "op REDUCE/ADD 'SUM' 0x10 | op REDUCE/MINIMUM 'SMALEST' 0x10 | op MATCH/EXACT 'EXACTMATCH' 0x10 | op "
     "MATCH/0 'MATCH' 0x10 | end"},
    {"WRAP MASK REFLECT\nMASK MASK .",
     "op MASK/WRAP 'WRAP MASK' 0x10 | op MASK/REFLECT 'REFLECT MASK' 0x10 | op MASK/0 'MASK' 0x10 | end"},
    {"DEASCII CENTER TEXT SPACE CAR CDR CONS .",
     "op DEASCII/0 'DEASCII' 0x10 | op SUBTRACT/0 'CENTER' 0x10 | op FORMAT/0 'TEXT' 0x10 | op "
     "INTERVAL/0 'SPACE' 0x10 | op FIRST/0 'CAR' 0x10 | op REST/0 'CDR' 0x10 | op CATENATE/0 'CONS' "
     "0x10 | end"},
    {"v ? ?" "? ! # ~ .",
     "op OR/0 'v' 0x10 | op ROLL/0 '?' 0x10 | op DEAL/0 '?" "?' 0x10 | op EXECUTE/0 '!' 0x10 | op "
     "NOTEQUIVALENT/0 '#' 0x10 | op NOT/0 '~' 0x10 | end"},
    {"\xB0\xB9 \xB9 \xB0\xAB\xB3 \xC5% .",
     "op DIRECTION/0 '\xB0\xB9' 0x10 | op REDUCELASTAXIS/MULTIPLY '\xB9 \xB0\xAB\xB3' 0x10 | op JUMP/0 '\xC5%' 0x10 | end"},
    {"1 2 ?\xC5 !\xEF !~v .",
     "scalar 1 0x10400 | scalar 2 0x10400 | op IF/0 '?\xC5' 0x10 | op STRONGOR/0 '!\xEF' 0x10 | op "
     "STRONGNOR/0 '!~v' 0x10 | end"},
    {"2 3 REDUCE .", "scalar 2 0x10400 | end"},
    {"WRAP ADD .", "var 'DD' 0x11 | end"},
    {"ENDPROCESS OFF QUIT .",
     "op ENDPROCESS/0 'ENDPROCESS' 0x10 | op ENDPROCESS/0 'OFF' 0x10 | op ENDPROCESS/0 'QUIT' 0x10 | "
     "end"},
};

TEST_F(Compiler, KeywordTable) {
    for (const Case& c : keyword_cases) EXPECT_EQ(sentence(c.input), c.records) << c.input;
}

// Literals of every form.
const Case literal_cases[] = {
    {"4611686018427387904 .", "scalar 4611686018427387904 0x10400 | end"},
    {"4611686018427389000 .", "scalar r4.6116860184273889e+18 0x10800 | end"},
    {"9007199254740993 .", "scalar 9007199254740993 0x10400 | end"},
    // Digits alone are read exactly up to 2^62; an exponent, or a larger
    // magnitude, goes through the double conversion.
    {"4611686018427387903 -4611686018427387904 .",
     "scalar 4611686018427387903 0x10400 | scalar -4611686018427387904 0x10400 | end"},
    {"0004611686018427387903 .", "scalar 4611686018427387903 0x10400 | end"},
    {"4611686018427387905 .", "scalar 4611686018427387904 0x10400 | end"},
    {"9007199254740993e0 .", "scalar 9007199254740992 0x10400 | end"},
    {"1e400 .", "scalar rinf 0x10800 | end"},
    {"1E3 1e+3 1e-3 1.e3 .",
     "scalar 1000 0x10400 | scalar 1000 0x10400 | scalar r0.001 0x10800 | scalar r1000 0x10800 | end"},
    {"\xAF" "3 -3 -.5 \xAF.5 .",
     "scalar -3 0x10400 | scalar -3 0x10400 | scalar r-0.5 0x10800 | scalar r-0.5 0x10800 | end"},
    {"Inf -Inf Infinity .", "scalar rinf 0x10800 | scalar r-inf 0x10800 | scalar rinf 0x10800 | end"},
    {"-NaN .", "op SUBTRACT/0 '-' 0x10 | scalar rnan 0x10800 | end"},
    {"infinity .", "scalar rinf 0x10800 | var 'inity' 0x11 | end"},
    {"1i2 -1i-2 1inan Infinityi2 .",
     "scalar c1,2 0x11000 | scalar c-1,-2 0x11000 | scalar c1,nan 0x11000 | scalar cinf,2 0x11000 | end"},
    {"1j2 1k4 1jinf .",
     "scalar q1,0,2,0 0x12000 | scalar q1,0,0,4 0x12000 | scalar q1,0,inf,0 0x12000 | end"},
    {"1l5 infl2 .", "scalar o1,0,0,0,5,0,0,0 0x14000 | scalar oinf,0,0,0,2,0,0,0 0x14000 | end"},
    {"1e+5i2 .", "scalar 100000 0x10400 | var 'i2' 0x11 | end"},
    {"1e5i2 .", "scalar c100000,2 0x11000 | end"},
    {"#TRUE #FALSE #END #NIL .",
     "scalar 1 0x10400 | scalar 0 0x10400 | scalar 0 0x10400 | array [0] d0 e0 li0 0x240000 () | end"},
    {"#SQRT3 .", "scalar r1.7320508075688772 0x10800 | end"},
    {"'abc' 'a' '' 'it''s' .",
     "array [3] d1 e3 li2 0x40100 ('a' 'b' 'c') | scalar 'a' 0x10100 | array [0] d1 e0 li0 0x240100 () | array [4] "
     "d1 e4 li3 0x40100 ('i' 't' ''' 's') | end"},
    {"(1 2 3) (1 2.5) (5) () .",
     "array [3] d1 e3 li2 0x40400 (1 2 3) | array [2] d1 e2 li1 0x40c40 (1 r2.5) | array [1] d1 e1 li0 0x60400 (5) "
     "| array [0] d1 e0 li0 0x240400 () | end"},
    {"('a' 'b') ('ab' 'c') .",
     "array [2] d1 e2 li1 0x40100 ('a' 'b') | array [2] d2 e2 li1 0x40180 (<array [2] d1 e2 li1 0x40100 ('a' 'b')> "
     "'c') | end"},
    {"(1 (2 3) 'ab') .",
     "array [3] d2 e3 li2 0x40480 (1 <array [2] d1 e2 li1 0x40400 (2 3)> <array [2] d1 e2 li1 0x40100 ('a' 'b')>) "
     "| end"},
    {"((1 (2)) 3) .",
     "array [2] d3 e2 li1 0x40480 (<array [2] d2 e2 li1 0x40480 (1 <array [1] d1 e1 li0 0x60400 (2)>)> 3) | end"},
    {"(#TRUE #FALSE #ATANH) ('''' 'x') (''') .",
     "array [3] d1 e3 li2 0x40400 (1 0 -7) | array [2] d1 e2 li1 0x40100 (''' 'x') | array [1] d1 e1 li0 0x60100 "
     "(''') | end"},
    {"(1 2 3 4 5 6)[2 3] .", "array [2 3] d1 e6 li5 0x80400 (1 2 3 4 5 6) | end"},
    {"(1 2)[5] (1 2 3)[0] (7)[1 1] .",
     "array [5] d1 e5 li4 0x40400 (1 2 1 2 1) | array [0] d1 e0 li2 0x240000 () | array [1 1] d1 e1 li0 0xa0400 (7) "
     "| end"},
    {"'abc'[2 2] .", "array [2 2] d1 e4 li3 0x80100 ('a' 'b' 'c' 'a') | end"},
    {"((1 2 3 4)[2 2] 5) .",
     "array [2] d2 e2 li1 0x40480 (<array [2 2] d1 e4 li3 0x80400 (1 2 3 4)> 5) | end"},
    {"(1 2)[1e19] (1 2)[] .",
     "array [2] d1 e2 li1 0x40400 (1 2) | array [2] d1 e2 li1 0x40400 (1 2) | end"},
    {"()[3] ''[2] .", "array [0] d1 e0 li0 0x240400 () | array [0] d1 e0 li0 0x240100 () | end"},
    {"(1 2.5 1i2 'a') .", "array [4] d1 e4 li3 0x41d40 (1 r2.5 c1,2 'a') | end"},
};

TEST_F(Compiler, Literals) {
    for (const Case& c : literal_cases) EXPECT_EQ(sentence(c.input), c.records) << c.input;
}

// Names, addresses, labels, locals and comments.
const Case name_cases[] = {
    {"_x .x ABC.", "var '_x' 0x1 | var '.x' 0x1 | var 'ABC' 0x11 | end"},
    {"@_x @x @ADD @\x02" "a b\x03 @L1 .",
     "addr '_x' 0x4 | addr 'x' 0x14 | addr 'ADD' 0x14 | addr 'a b' 0x4 | @local 0 0x6 | end"},
    {"@:top @%top :skipped .", "label ':top' 0x4 | label '%top' 0x4 | end"},
    {"1 %here .", "scalar 1 0x10400 | op NOOP/0 label '%here' 0x10 | end"},
    {"\"a b\" \xBC" "c\" .", "op NOOP/0 '\"a b\"' 0x10 | op NOOP/0 '\xBC" "c\"' 0x10 | end"},
    {"AB(C x|y .", "var 'ABC' 0x11 | var 'xy' 0x11 | end"},
    {"$1 L-2 .", "local 0 0x3 | local -3 0x3 | end"},
    {"VARS 2 MONADIC L1 $2 @L1 L3 L0 ; .",
     "function 1/2 6 0x8 { local 0 0x3 | local 1 0x3 | @local 0 0x6 | local 2 0x3 | local -1 0x3 | op "
     "FUNCTIONEND/0 ';' 0x10 } | end"},
    {"@\x02\x03 @\x02" "ab\x03 .", "addr 'ab' 0x4 | end"},
};

TEST_F(Compiler, Names) {
    for (const Case& c : name_cases) EXPECT_EQ(sentence(c.input), c.records) << c.input;
}

TEST_F(Compiler, LabelValues) {
    compile("1 (2 (3)) %top FUNCTION 4 %inner ; .");
    EXPECT_EQ(describe(*checksym(table, "%top")->value), "scalar 4 0x10400");
    EXPECT_EQ(describe(*checksym(table, "%inner")->value), "scalar 3 0x10400");
    // A symbol named like a label with a colon is another symbol.
    EXPECT_EQ(checksym(table, ":top"), nullptr);
}

// FUNCTION definitions and the conditional marks.
const Case function_cases[] = {
    {"FUNCTION 1 2 ADD ; .",
     "function -1/0 4 0x8 { scalar 1 0x10400 | scalar 2 0x10400 | op ADD/0 'ADD' 0x10 | op FUNCTIONEND/0 "
     "';' 0x10 } | end"},
    {"ARGS 2 VARS 3 FUNCTION L1 ; ARGS2VARS3FUNCTION ; .",
     "function 2/3 2 0x8 { local 0 0x3 | op FUNCTIONEND/0 ';' 0x10 } | function 2/3 1 0x8 { op "
     "FUNCTIONEND/0 ';' 0x10 } | end"},
    {"ARGS -1 FUNCTION ; ARGS \xAF" "1 NEADIC ; VARS 65536 TRIADIC FUNCTIONEND .",
     "function -1/0 1 0x8 { op FUNCTIONEND/0 ';' 0x10 } | function -1/0 1 0x8 { op FUNCTIONEND/0 ';' 0x10 "
     "} | function 3/0 1 0x8 { op FUNCTIONEND/0 'FUNCTIONEND' 0x10 } | end"},
    {"VARS 2 MONADIC ARGS 1 FUNCTION ; L2 ; .",
     "function 1/2 3 0x8 { function 1/0 1 0x8 { op FUNCTIONEND/0 ';' 0x10 } | local 1 0x3 | op "
     "FUNCTIONEND/0 ';' 0x10 } | end"},
    {"FUNCTION ?Y DUP ; ?N .",
     "function -1/0 3 0x8 { op IF_YES/65531 '?Y' 0x8 | op DUPLICATE/0 'DUP' 0x10 | op FUNCTIONEND/0 ';' "
     "0x10 } | op IF_NO/65531 '?N' 0x8 | end"},
    {"1 ?Y ADD ?N SUM IF_YES _x ?N .",
     "scalar 1 0x30010400 | op IF_NO/ADD 'ADD ?N' 0x10000010 | op IF_YES/REDUCE 'SUM IF_YES' e106 0x30000010 | "
     "var '_x' 0x10000001 | end"},
    {"FUNCTION REDUCE ; .", "function -1/0 1 0x8 { op FUNCTIONEND/0 ';' 0x10 } | end"},
    {"?Y ; .", "end"},
};

TEST_F(Compiler, Functions) {
    for (const Case& c : function_cases) EXPECT_EQ(sentence(c.input), c.records) << c.input;
}

TEST_F(Compiler, CodeBlockLayout) {
    ASSERT_EQ(compile("FUNCTION 1 2 ADD ; ."), 2);
    const Value& f = area[0];
    const Value* block = f.code_pointer;
    EXPECT_EQ(block[0].rank, KIND_FUNCTION);
    EXPECT_EQ(block[0].code_pointer, block);   // the header copy points at its own block
    EXPECT_EQ(block[0].depth, f.depth);
    EXPECT_EQ(block[0].shape_pointer, nullptr);
    EXPECT_EQ(block[4].last_index, 4);        // FUNCTIONEND holds the body length
    EXPECT_EQ(block[5].flags, 0u);            // the end record
    EXPECT_EQ(refcount(block), 1);
}

// The marks a body leaves on its definition, in the FUNCTION record and its
// header copy alike.
struct MarkCase {
    const char* input;
    uint32_t marks;
};
const MarkCase mark_cases[] = {
    {"FUNCTION PRINT ; .", INOUT},
    {"FUNCTION \xCC\xCC ; .", INOUT},
    {"FUNCTION TEXTAPPEND QUOTEDIN ; .", INOUT},
    {"FUNCTION ROLL ; .", ISPROBABLE},
    {"FUNCTION ?" "? ; .", ISPROBABLE},
    {"FUNCTION WIPE ; .", GLOBALCHANGE},
    {"FUNCTION FORGET ; .", GLOBALCHANGE},
    {"FUNCTION _x ; .", GLOBAL},
    {"FUNCTION .f ; .", 0},
    {"FUNCTION x ; .", 0},
    {"FUNCTION 1 @_y SET ; .", GLOBALCHANGE},
    {"FUNCTION 1 @.f ASSIGN ; .", GLOBALCHANGE},
    {"VARS 1 NILADIC 1 @L1 SET ; .", 0},
    {"FUNCTION 1 @\x02r\x03 SET ; .", 0},
    {"FUNCTION 1 @y SET ; .", 0},
    {"FUNCTION ASSIGN ; .", 0},
    {"FUNCTION @_y @L1 SET ; .", 0},
    {"FUNCTION @_y @L1 SET SET ; .", GLOBALCHANGE},
    {"FUNCTION FUNCTION PRINT ; ; .", 0},
    {"FUNCTION ROLL FUNCTION PRINT ; ; .", ISPROBABLE},
    // A suffix word on a name drops its record, and what the record gave.
    {"FUNCTION _a // ; .", 0},
    {"FUNCTION _b _a // ; .", GLOBAL},
    {"VARS 1 NILADIC @_y @L1 // SET ; .", GLOBALCHANGE},
};

TEST_F(Compiler, HeaderMarks) {
    for (const MarkCase& c : mark_cases) {
        ASSERT_GE(compile(c.input), 2) << c.input;
        const Value& f = area[0];
        EXPECT_EQ(f.flags, ISFUNCTION | c.marks) << c.input;
        EXPECT_EQ(f.code_pointer[0].flags, ISFUNCTION | c.marks) << c.input;
    }
}

TEST_F(Compiler, ARecordWithoutRoomInAFullBodyAbandonsItsSentence) {
    // The body is full: PRINT is reported, and the rest of the sentence is
    // read on to its end without compiling; _x and _y are not entered.
    std::string body;
    for (int i = 0; i < PROGRAM_RECORDS; ++i) body += "1 ";
    testing::internal::CaptureStderr();
    EXPECT_EQ(compile("FUNCTION " + body + "PRINT _x @_y SET ; ."), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\n807 - programme storage full.\n\nInstruction:\n . OPERATOR: PRINT\n");
    EXPECT_EQ(checksym(table, "_x"), nullptr);
    EXPECT_EQ(checksym(table, "_y"), nullptr);
    EXPECT_EQ(area[0].flags, 0u);
    // The next sentence is compiled as ever.
    EXPECT_EQ(sentence("3 ."), "scalar 3 0x10400 | end");
}

TEST_F(Compiler, MarksOfOverriddenKeywordsAndNesting) {
    compile("@PRINT .");
    ASSERT_EQ(sentence("FUNCTION PRINT ; ."), "function -1/0 2 0x28 { var 'PRINT' 0x11 | op FUNCTIONEND/0 ';' 0x10 } | end");
    compile("FUNCTION FUNCTION PRINT ; ; .");
    const Value& outer = area[0];
    EXPECT_EQ(outer.flags, uint32_t(ISFUNCTION));
    EXPECT_EQ(outer.code_pointer[1].flags, ISFUNCTION | INOUT);
    // Outside a definition nothing is marked, and nothing breaks.
    EXPECT_EQ(sentence("PRINT WIPE ."), "var 'PRINT' 0x11 | op WIPE/0 'WIPE' 0x10 | end");
}

TEST_F(Compiler, CheckRecordsPointAtTheirDefinition) {
    compile("CHECK .");
    EXPECT_EQ(area[0].code_pointer, nullptr);
    compile("FUNCTION 1 CHECK FUNCTION CHECK ; ; .");
    const Value* outer = area[0].code_pointer;
    EXPECT_EQ(outer[2].code_pointer, outer);  // the block as finally cut
    const Value* inner = outer[3].code_pointer;
    EXPECT_EQ(inner[1].code_pointer, inner);
}

TEST_F(Compiler, OperationFlagOfDoubleColon) {
    compile("@ADD .");
    EXPECT_EQ(sentence("ADD ::ADD ADD :: 1 ADD ."),
              "var 'ADD' 0x11 | op ADD/0 'ADD' 0x10 | var 'ADD' 0x11 | scalar 1 0x10400 | op ADD/0 'ADD' 0x10 | "
              "end");
    // The flag survives the end of a sentence.
    EXPECT_EQ(sentence(":: ."), "end");
    EXPECT_EQ(sentence("ADD ."), "op ADD/0 'ADD' 0x10 | end");
    compile("@SIN .");
    EXPECT_EQ(sentence("SIN ::SIN ."),
              "var 'SIN' 0x11 | scalar 1 0x10400 | op CIRCULAR/0 'CIRCULAR' 0x10 | end");
}

// ---------------------------------------------------------------------------
// Input.

TEST_F(Compiler, SentenceCountsAndEndRecords) {
    EXPECT_EQ(compile("."), 1);
    EXPECT_EQ(compile("(1 2 3) 10 ADD ."), 4);
    EXPECT_EQ(describe(area[3]), "end");
    // The end of a text is not the end of the input: no ENDPROCESS.
    EXPECT_EQ(sentence("1 2"), "scalar 1 0x10400 | scalar 2 0x10400 | end");
}

TEST_F(Compiler, SentencesOfOneTextAndTheLookAhead) {
    size_t rest = 0;
    EXPECT_EQ(compile("1 2 ADD . 3 4 ADD .", &rest), 4);
    // The blank after the full stop was looked at, and is the text's again.
    EXPECT_EQ(rest, 9u);
    TextCursor p{buffer.data() + rest, buffer.data() + buffer.size()};
    cleanup(area);
    EXPECT_EQ(fill(area, table, &no_quads, nullptr, &p, 0), 4);
    EXPECT_EQ(describe(area[2]), "op ADD/0 'ADD' 0x10");
    EXPECT_EQ(p.next, buffer.data() + buffer.size() - 1);  // at the NUL looked at
    // END takes its newline with it; so does the full stop.
    EXPECT_EQ(compile("5 END\n6 .", &rest), 2);
    EXPECT_EQ(rest, 6u);
}

TEST_F(Compiler, NewlineFlag) {
    buffer = {'1', ' ', '2', '\n', '3', ' ', '.', '\0'};
    TextCursor p{buffer.data(), buffer.data() + buffer.size()};
    EXPECT_EQ(fill(area, table, &no_quads, nullptr, &p, 1), 3);
    EXPECT_EQ(p.next, buffer.data() + 4);
    cleanup(area);
    EXPECT_EQ(fill(area, table, &no_quads, nullptr, &p, 0), 2);
}

// A stream is read one byte at a time: after a sentence only the byte that
// decided its end has been taken.
TEST_F(Compiler, StreamIsNotReadAhead) {
    streams::Reading text("1 .\nrest (");
    ASSERT_NE(text.file(), nullptr);
    EXPECT_EQ(fill(area, table, &no_quads, text.file(), nullptr, 0), 2);
    EXPECT_EQ(std::fgetc(text.file()), 'r');

    streams::Reading text2("7 .(");
    cleanup(area);
    EXPECT_EQ(fill(area, table, &no_quads, text2.file(), nullptr, 0), 2);
    EXPECT_EQ(std::fgetc(text2.file()), EOF);  // "(" was read to see whether a newline followed
    // The buffered "(" is the stream's: a text compiled meanwhile begins
    // with its own bytes, and the stream's next sentence with the "(".
    streams::Reading text3("7 .(8) .");
    cleanup(area);
    EXPECT_EQ(fill(area, table, &no_quads, text3.file(), nullptr, 0), 2);
    EXPECT_EQ(sentence("8 ."), "scalar 8 0x10400 | end");
    cleanup(area);
    EXPECT_EQ(fill(area, table, &no_quads, text3.file(), nullptr, 0), 2);
    EXPECT_EQ(records(2), "array [1] d1 e1 li0 0x60400 (8) | end");
}

// A reader that stops reading a stream drops what the scanner looked at
// of it, whether the bytes are still in the window or set aside while
// another source was compiled: the next reading of a stream (perhaps at
// the same address) does not begin with them.
TEST_F(Compiler, WhatAStreamLeftLookedAtGoesWithItsReading) {
    for (bool set_aside : {false, true}) {
        streams::Reading text("7 .(8) .");
        ASSERT_NE(text.file(), nullptr);
        cleanup(area);
        EXPECT_EQ(fill(area, table, &no_quads, text.file(), nullptr, 0), 2);
        if (set_aside) {
            EXPECT_EQ(sentence("9 ."), "scalar 9 0x10400 | end");
        }
        forget_stream(text.file());
        testing::internal::CaptureStdout();
        cleanup(area);
        EXPECT_EQ(fill(area, table, &no_quads, text.file(), nullptr, 0), 3);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(records(3), "scalar 8 0x10400 | var ')' 0x11 | end") << set_aside;
    }
}

TEST_F(Compiler, EndOfStreamEndsWithEndprocess) {
    streams::Reading text("1 2");
    EXPECT_EQ(fill(area, table, &no_quads, text.file(), nullptr, 0), 3);
    EXPECT_EQ(describe(area[2]), "end ENDPROCESS");
    // The end of the input is not kept: the stream is asked again.
    cleanup(area);
    EXPECT_EQ(fill(area, table, &no_quads, text.file(), nullptr, 0), 1);
    EXPECT_EQ(describe(area[0]), "end ENDPROCESS");
}

TEST_F(Compiler, EndOfInputDropsWhatIsOpen) {
    streams::Reading text("5 FUNCTION 1 (2 'x");
    testing::internal::CaptureStdout();
    EXPECT_EQ(fill(area, table, &no_quads, text.file(), nullptr, 0), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nFUNCTION definition pending, please finish the FUNCTION first.\n");
    EXPECT_EQ(describe(area[1]), "end ENDPROCESS");
    // The next sentence starts afresh.
    EXPECT_EQ(sentence("3 ."), "scalar 3 0x10400 | end");
}

// A text is never read past its end, whatever is still open.
TEST_F(Compiler, TextIsNotReadPastItsEnd) {
    const char* unfinished[] = {"(1 2", "'abc", "\"comment", "@\x02raw", "FUNCTION 1", "(1)[2", "WRAP", "abc"};
    for (const char* u : unfinished) {
        std::string text = u;
        buffer.assign(text.begin(), text.end());
        buffer.push_back('\0');
        for (int i = 0; i < 8; ++i) buffer.push_back('Z');
        TextCursor p{buffer.data(), buffer.data() + text.size() + 1};
        cleanup(area);
        testing::internal::CaptureStdout();
        int64_t n = fill(area, table, &no_quads, nullptr, &p, 0);
        testing::internal::GetCapturedStdout();
        EXPECT_GE(n, 1) << u;
        EXPECT_LE(p.next, buffer.data() + text.size() + 1) << u;
        frontend_reset();
    }
}

// A NUL byte inside a text is read as the same byte from a stream is: left
// out of a quoted text (and copied out), skipped in a vector literal, kept
// in a comment, the end of a free-form name; it ends neither the text nor
// the sentence, and the text pointer goes past all of it.
TEST_F(Compiler, ANulInATextIsReadAsFromAStream) {
    using namespace std::string_literals;
    const std::string inputs[] = {
        "'a\0. 9 @x SET . ' 7 .\n"s,
        "(1 \0 2 ('b\0c') 3) .\n"s,
        "\"c\0d. 5\" 6 .\n"s,
        "ab\0cd 4 .\n"s,
    };
    for (const std::string& input : inputs) {
        testing::internal::CaptureStdout();
        size_t rest = 0;
        std::string from_text = records(compile(input, &rest));
        std::string copied_from_text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rest, input.size()) << from_text;  // past the sentence and its newline
        streams::Reading stream(input);
        cleanup(area);
        testing::internal::CaptureStdout();
        std::string from_stream = records(fill(area, table, &no_quads, stream.file(), nullptr, 0));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), copied_from_text) << from_text;
        EXPECT_EQ(from_text, from_stream);
        EXPECT_EQ(from_text.find("scalar 9"), std::string::npos) << from_text;
    }
    // The quoted text holds the bytes before and after the NUL.
    testing::internal::CaptureStdout();
    EXPECT_EQ(sentence("'a\0b' ."s), "array [2] d1 e2 li1 0x40100 ('a' 'b') | end");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\0"s);
}

// A regular file and a text are read in blocks, a stream one byte per
// request, and so is a FIFO, which can give back nothing read ahead:
// sentence after sentence, each compiles to the same records and prints
// the same, and after each the file and the text stand just past the bytes
// the scanner consumed, where the stream stands less the bytes the scanner
// looked at beyond them (given back to the file and the text, kept for the
// stream and the FIFO), sentence ends falling everywhere in the blocks,
// numbers and names across their edges, and sentences longer than the
// scanner's buffer among them.
TEST_F(Compiler, BlocksReadAsBytesOneByOne) {
    using namespace std::string_literals;
    const std::string pieces[] = {
        "1 2 ADD .\n"s, "-731.2715 (694.8675 \xAF""9.1298 1e5 2.5e\xAF""3 1i2) .\n"s, "'a\0b' .\n"s,
        "(1 \0 2) .\n"s, "\"c. d\" 5 .\n"s, "@_nm _nm . "s, "123456789012345678901234567890 ."s,
        "\n(1 2 (3 4)) [2] RESHAPE .\n"s, "MONADIC 1 ADD ; @f SET .\n"s, "0.5.\n"s, "END\n"s,
    };
    // Sentences longer than the scanner's buffer: of many numbers, whose
    // bytes are moved down in it whenever the next block comes in the
    // middle of one (the steps before are given up); of tokens longer than
    // the buffer (a literal, a quoted text, a comment), for which it grows;
    // and of many numbers again, more than it has grown to hold.
    std::string literal = "(";
    for (int k = 0; k < 3000; ++k) literal += std::to_string(k) + " 2.5 ";
    auto numbers = [](size_t digits) {
        std::string s;
        for (int k = 0; k < PROGRAM_RECORDS - 1; ++k) {
            std::string n = std::to_string(k * 7919);
            s += std::string(digits - n.size(), '3') + n + (k % 50 == 49 ? "\n" : " ");
        }
        return s + ".\n";
    };
    const std::string long_sentences[] = {
        numbers(30),
        literal + ") .\n",
        "'" + std::string(SCANNER_BUFFER_BYTES + 3000, 'q') + "' .\n",
        "\"" + std::string(SCANNER_BUFFER_BYTES + 5000, 'c') + "\" 5 .\n",
        numbers(60),
    };
    std::string text;
    size_t i = 0;
    auto add_pieces = [&](size_t bytes) {
        for (size_t end = text.size() + bytes; text.size() < end; ++i) text += pieces[(i * 7 + i / 11) % std::size(pieces)];
    };
    add_pieces(3 * SCANNER_READ_BLOCK + 100);
    for (const std::string& sentence : long_sentences) {
        ASSERT_GT(sentence.size(), SCANNER_BUFFER_BYTES);
        text += sentence;
        add_pieces(SCANNER_READ_BLOCK + 37);
    }
    TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    const std::string path = directory.path + "/file", fifo_path = directory.path + "/fifo";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    ASSERT_EQ(mkfifo(fifo_path.c_str(), 0600), 0);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    streams::Reading stream(text);
    ASSERT_NE(stream.file(), nullptr);
    // The FIFO is fed the whole text, and then ends.  Its reader is there
    // first, so that the writer's open does not wait; a reader that stops
    // early and closes it ends the writing (the write fails with EPIPE, the
    // signal held off in the writer's thread).
    int reader = open(fifo_path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
    FILE* fifo = fdopen(reader, "rb");
    ASSERT_NE(fifo, nullptr);
    bool fed = false;
    std::thread writer([&] {
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        int w = open(fifo_path.c_str(), O_WRONLY);
        if (w < 0) return;
        size_t put = 0;
        for (ssize_t n; put < text.size() && (n = write(w, text.data() + put, text.size() - put)) > 0;) put += size_t(n);
        fed = put == text.size();
        close(w);
    });
    buffer.assign(text.begin(), text.end());
    TextCursor p{buffer.data(), buffer.data() + buffer.size()};
    // Each source read through, sentence after sentence: what each
    // compiled and where its source stood after it (a FIFO stands nowhere);
    // and what the reading printed.  The file and the text are read first,
    // while the scanner's buffer has not grown yet.
    struct Sentence {
        std::string compiled;
        long at;
    };
    enum Source { FROM_FILE, FROM_TEXT, FROM_STREAM, FROM_FIFO };
    FILE* const streams_of[] = {file, nullptr, stream.file(), fifo};
    std::vector<Sentence> read[4];
    std::string printed[4];
    for (Source source : {FROM_FILE, FROM_TEXT, FROM_STREAM, FROM_FIFO}) {
        frontend_reset();
        testing::internal::CaptureStdout();
        FILE* from = streams_of[source];
        for (;;) {
            cleanup(area);
            int64_t n = fill(area, table, &no_quads, from, source == FROM_TEXT ? &p : nullptr, 0);
            long looked_at = long(scan_window.tail - scan_window.head);
            long at = source == FROM_TEXT     ? p.next - buffer.data()
                      : source == FROM_FIFO   ? -1
                      : source == FROM_STREAM ? std::ftell(from) - looked_at
                                              : std::ftell(from);
            if (source == FROM_FILE || source == FROM_TEXT) {
                EXPECT_EQ(looked_at, 0) << "source " << int(source) << ", sentence " << read[source].size();
            }
            read[source].push_back(Sentence{records(n), at});
            if (read[source].back().compiled.find("ENDPROCESS") != std::string::npos || read[source].size() > 100000)
                break;
            if (source == FROM_TEXT && p.next >= buffer.data() + buffer.size()) break;
        }
        printed[source] = testing::internal::GetCapturedStdout();
    }
    std::fclose(fifo);
    writer.join();
    std::fclose(file);
    EXPECT_TRUE(fed) << "the FIFO was not fed the whole text";
    const std::vector<Sentence>& from_stream = read[FROM_STREAM];
    const size_t sentences = from_stream.size();
    EXPECT_GT(sentences, 1000u);
    const char* const names[] = {"the file", "the text", "the stream", "the FIFO"};
    for (Source source : {FROM_FILE, FROM_TEXT, FROM_FIFO}) {
        const char* name = names[source];
        EXPECT_EQ(printed[source], printed[FROM_STREAM]) << name;
        if (source == FROM_TEXT) {
            EXPECT_GE(read[source].size() + 1, sentences) << name;  // a text ends without the end of the input
        } else {
            EXPECT_EQ(read[source].size(), sentences) << name;
        }
        // The first sentence that differs.
        for (size_t i = 0; i < sentences && i < read[source].size(); ++i) {
            const Sentence& got = read[source][i];
            if (got.compiled == from_stream[i].compiled && (source == FROM_FIFO || got.at == from_stream[i].at))
                continue;
            ADD_FAILURE() << name << ", sentence " << i << " of " << sentences << ": compiled\n"
                          << got.compiled.substr(0, 300) << "\nat " << got.at << ", where the stream compiled\n"
                          << from_stream[i].compiled.substr(0, 300) << "\nat " << from_stream[i].at;
            break;
        }
    }
}

TEST_F(Compiler, AnUnwindReturnsZeroAndLeavesTheTextPointer) {
    buffer = {'(', '1', ' ', '2', ')', ' ', '.', '\0'};
    TextCursor p{buffer.data(), buffer.data() + buffer.size()};
    allocation_hook.fail_at = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(fill(area, table, &no_quads, nullptr, &p, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n27 - out of main storage.\n");
    allocation_hook.fail_at = 0;
    EXPECT_EQ(A_Problem, 0);  // nothing ran: no value is bad
    EXPECT_EQ(p.next, buffer.data());
    // Nothing of the abandoned literal stays open.
    EXPECT_EQ(sentence("3 ."), "scalar 3 0x10400 | end");
}

TEST_F(Compiler, LimitOfASentence) {
    std::string text;
    for (int i = 0; i < PROGRAM_RECORDS; ++i) text += "1 ";
    EXPECT_EQ(compile(text + "."), PROGRAM_RECORDS + 1);
    // One record more: one report, and the sentence is abandoned.
    testing::internal::CaptureStderr();
    EXPECT_EQ(compile(text + "2 3 ."), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n807 - programme storage full.\n\nInstruction:\n 2");
    EXPECT_EQ(area[0].flags, 0u);
    EXPECT_FALSE(compilation_unwound());
}

// ---------------------------------------------------------------------------
// Printed forms of instruction records.

std::string printed(const Value& v, int indent, int listing) {
    return streams::written([&](FILE* f) { disass(f, "", v, indent, listing); });
}

struct FormCase {
    const char* input;   // compiles to the record printed (the first one)
    const char* long_form;
    const char* short_form;
};
const FormCase form_cases[] = {
    {"ADD .", " . OPERATOR: ADD\n", " ADD"},
    {"+ .", " . OPERATOR: ADD\n", " +"},
    {"SQRT .", " 0.5", " 0.5"},
    {"SUM .", " . OPERATOR: SUM\n", " SUM"},
    {"+ \\\\ .", " . OPERATOR: SUM\n", " + \\\\"},
    {"MAXIMUM // .", " . OPERATOR: REDUCE\n", " MAXIMUM //"},
    {"+ /-/ .", " . OPERATOR: ADD\n . OPERATOR: REDUCELASTAXIS\n", " + /-/"},
    {"ADD ?Y .", " . OPERATOR: ADD\n . OPERATOR: IF_YES\n", " ADD ?Y"},
    {"SUM ?N .", " . OPERATOR: ADD REDUCE\n . OPERATOR: IF_NO\n", " SUM ?N"},
    {"JUMP .", " JUMP\n", " JUMP\n      "},
    {"CHECK .", " CHECK\n", " CHECK\n      "},
    {"\"c\" .", " . COMMENT: \"c\"\n", " \"c\"\n"},
    {"NOOP .", " . COMMENT: NOOP\n", " NOOP\n"},
    {"%lab .", "\n  %lab", "\n     %lab"},
    {"_x .", "\n . VARIABLE: _x", "\n       _x"},
    {"x .", "\n . VARIABLE: x", "\n       x"},
    {"@_x .", " . ADDRESS: _x\n", " @_x"},
    {"@x .", " . OPERATOR ADDRESS: x\n", " @x"},
    {"@:l .", "\n . LABEL: :l", "\n       @:l"},
    {"$3 .", " . LOCAL VARIABLE: L3\n", " L3"},
    {"@L3 .", " . LOCAL ADDRESS: L3\n", " @L3"},
    {"VARS 3 DYADIC 1 ; .", "\nVARS 3 DYADIC\n    1 ;\n", "\nVARS 3       DYADIC\n          1 ;\n      "},
};

TEST_F(Compiler, InstructionForms) {
    testing::internal::CaptureStderr();  // 151, 152, 140 on the way
    for (const FormCase& c : form_cases) {
        compile(c.input);
        EXPECT_EQ(printed(area[0], 0, DisplayMode), c.long_form) << c.input;
        EXPECT_EQ(printed(area[0], 2, DisplayMode), c.short_form) << c.input;
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(Compiler, FormsOfRecordsWithoutTheirText) {
    compile("SUM ?Y POWER \"c\" .");
    Value v = area[0];
    v.name_pointer = nullptr;
    EXPECT_EQ(printed(v, 1, DisplayMode), " ADD REDUCE");
    v.elements = 0;
    EXPECT_EQ(printed(v, 1, DisplayMode), " REDUCE");
    EXPECT_EQ(printed(v, 0, DisplayMode), " . OPERATOR: REDUCE\n . OPERATOR: IF_YES\n");
    EXPECT_EQ(printed(area[1], 0, ListingMode), " POWER");
    Value noop = area[2];
    noop.name_pointer = nullptr;
    EXPECT_EQ(printed(noop, 0, DisplayMode), " . OPERATOR: NOOP\n");
    EXPECT_EQ(printed(noop, 1, ListingMode), " NOOP");
    Value unused{};
    unused.rank = KIND_UNUSED;
    unused.flags = ISVARIABLE;
    EXPECT_EQ(printed(unused, 1, ListingMode), " . Unused name!\n");
    unused.rank = KIND_INVALID;
    EXPECT_EQ(printed(unused, 0, DisplayMode), " . Unused symbol!\n");
    // A symbol never given a value.
    Value unset{};
    EXPECT_EQ(printed(unset, 0, DisplayMode), " .");
    EXPECT_EQ(printed(unset, 0, ListingMode), " #NIL");
}

TEST(DetailType, FlagNamesInOrder) {
    testing::internal::CaptureStdout();
    detail_type("", ISSCALAR | HASINTEGER);
    detail_type("t", 0);
    detail_type("", ISOPERATOR | CONDITIONAL | YES | GLOBAL | ISVARIABLE);
    detail_type("", CONDITIONAL | 0x4000000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  HASINTEGER ISSCALAR\n t END\n  ISVARIABLE GLOBAL CONDITIONAL YES ISOPERATOR\n  CONDITIONAL NO\n");
}

}  // namespace
