// The keyword table and the rules of keywords: every fixed form of the
// language (keywords, compound keywords, suffix words, modifiers, named
// constants, headers, the sentence ends) with what it compiles to.
#include <cmath>
#include <cstring>
#include <string_view>

#include "compiler.h"
#include "errors.h"
#include "opcodes.h"
#include "refblock.h"

// Maps each fixed spelling of the language to the records it compiles to, through one constexpr
// table whose entries pair a text with a kind and the values that kind needs. longest_form finds
// the entry at the read position by way of an index on the first byte, and keyword_action then
// takes the token and acts on the kind. Most kinds prepare a record at cursor and store it, while
// suffix words rewrite the record already stored before cursor. WRAP and REFLECT only leave a
// pending state behind, which scan_after_modifier must settle with a MASK. The smaller lookups
// answer questions about a form without compiling anything.
enum FormKind : uint8_t {
    FORM_KEYWORD,         // one OPERATOR record through the operator template
    FORM_CIRCULAR,        // selector constant, then CIRCULAR
    FORM_POWER,           // exponent constant, then POWER
    FORM_OPERAND,         // OPERATOR record with a preset operand
    FORM_SUFFIX,          // rewrites the OPERATOR record before it
    FORM_MODIFIER,        // WRAP, REFLECT: prepares a MASK
    FORM_COLONS,          // "::"
    FORM_FUNCTION_END,    // ";", "FUNCTIONEND"
    FORM_HEADER,          // a FUNCTION header without counts
    FORM_IF_MARK,         // "?Y", "IF_YES", "?N", "IF_NO"
    FORM_SENTENCE_END,    // ".", "END", each with an optional newline
    FORM_NAMED_REAL,      // "#PI" ...
    FORM_NAMED_SQRT3,     // "#SQRT3", computed when compiled
    FORM_NAMED_INTEGER,   // "#TRUE", "#SIN" ...
    FORM_NAMED_NIL,       // "#NIL"
};

// One table entry. Which fields count depends on kind: value is the second opcode for SUM, an
// exception number for a suffix and -1 for the header FUNCTION. The builder functions below fill
// the fields by position, so a change in the field order must be made in each of them too.
struct Form {
    const char* text;
    uint8_t length;
    FormKind kind;
    uint16_t opcode;      // the opcode compiled (keywords, suffixes, marks)
    int32_t value;        // operand, selector, message, valence or constant
    double real;          // exponent or real constant
    uint32_t mark;        // header mark
    bool in_vector;       // an integer constant that is also a vector item
};

namespace {

// Uses char_traits because its length can be evaluated at compile time, which the constexpr table
// needs. The result has to fit 8 bits; REDUCENWISELASTAXIS, for example, takes 19.
constexpr uint8_t form_length(const char* t) { return uint8_t(std::char_traits<char>::length(t)); }

// The mark is not put on the keyword's own record: keyword_action hands it to mark_function once
// the record is stored.
constexpr Form kw(const char* t, uint16_t op, uint32_t mark = 0) {
    return Form{t, form_length(t), FORM_KEYWORD, op, 0, 0, mark, false};
}
// The opcode is the same for each of these words, so only the selector tells them apart: SIN
// carries 1 and ARCSIN carries -1.
constexpr Form circular(const char* t, int32_t selector) {
    return Form{t, form_length(t), FORM_CIRCULAR, CIRCULAR, selector, 0, 0, false};
}
// The exponent travels in real, because CBRT needs 1.0 / 3.0; SQR therefore compiles to the real
// 2.0 and not to an integer.
constexpr Form power(const char* t, double exponent) {
    return Form{t, form_length(t), FORM_POWER, POWER, 0, exponent, 0, false};
}
// The operand is widened into value here and narrowed back to 16 bits in keyword_action. SUM is
// REDUCE with the operand ADD.
constexpr Form with_operand(const char* t, uint16_t op, uint16_t operand) {
    return Form{t, form_length(t), FORM_OPERAND, op, operand, 0, 0, false};
}
// The message is the exception suffix_word raises when no operation stands before the word.
constexpr Form suffix(const char* t, uint16_t op, int32_t message) {
    return Form{t, form_length(t), FORM_SUFFIX, op, message, 0, 0, false};
}
// Serves the kinds that need at most an opcode or one integer: marks use op, while modifiers and
// headers leave op at 0 and use value.
constexpr Form fixed(const char* t, FormKind kind, uint16_t op = 0, int32_t value = 0) {
    return Form{t, form_length(t), kind, op, value, 0, 0, false};
}
// Opcode 0 is a mere filler, since a named constant never becomes an OPERATOR record.
constexpr Form named_real(const char* t, double d) {
    return Form{t, form_length(t), FORM_NAMED_REAL, 0, 0, d, 0, false};
}
// Passing false for in_vector hides the name from longest_form while a vector is being read; #END
// is the one entry that does so.
constexpr Form named_integer(const char* t, int32_t v, bool in_vector = true) {
    return Form{t, form_length(t), FORM_NAMED_INTEGER, 0, v, 0, 0, in_vector};
}

// Bytes of the glyph forms are written as escapes: "\xB0" "+" is the
// monadic prefix 0xB0 followed by '+'.
constexpr Form forms[] = {
    kw("INPUT", INPUT, INOUT), kw("QUADIN", INPUT, INOUT), kw("\xCC", INPUT, INOUT),
    kw("QUOTED", QUOTEDIN, INOUT), kw("QUOTEDIN", QUOTEDIN, INOUT), kw("QUOTEDINPUT", QUOTEDIN, INOUT),
    kw("QUOTEQUAD", QUOTEDIN, INOUT), kw("TEXTINPUT", QUOTEDIN, INOUT), kw("\xCD", QUOTEDIN, INOUT),
    kw("TIME", TIME),
    kw("VARIABLES", VARIABLES), kw("VARS", VARIABLES),
    kw("FNS", FUNCTIONS), kw("FUNCS", FUNCTIONS), kw("FUNCTIONS", FUNCTIONS),
    kw("POSITION", POSITION),
    kw("CONJUGATE", CONJUGATE), kw("\xB0" "+", CONJUGATE),
    kw("NEGATIVE", NEGATIVE), kw("\xB0" "-", NEGATIVE),
    kw("SIGN", SIGNUM), kw("SIGNUM", SIGNUM),
    kw("DIRECTION", DIRECTION), kw("\xB0\xB9", DIRECTION),
    kw("RECIPROCAL", RECIPROCAL), kw("\xB0\xBA", RECIPROCAL),
    kw("ABS", MAGNITUDE), kw("ABSOLUTE", MAGNITUDE), kw("LENGTH", MAGNITUDE), kw("MAGNITUDE", MAGNITUDE),
    kw("\xB0" "|", MAGNITUDE),
    kw("POLAR", POLAR),
    kw("CARTESIAN", CARTESIAN),
    kw("FLOOR", FLOOR), kw("\xB0\xDB", FLOOR),
    kw("CEILING", CEILING), kw("\xB0\xDA", CEILING),
    kw("EXP", EXPONENTIAL), kw("EXPONENTIAL", EXPONENTIAL), kw("eX", EXPONENTIAL), kw("\xB0" "*", EXPONENTIAL),
    kw("LOGE", NATURALLOG), kw("LOGe", NATURALLOG), kw("NATURALLOG", NATURALLOG), kw("\xB0\xA9", NATURALLOG),
    kw("PI*", PITIMES), kw("PITIMES", PITIMES), kw("\xB0\xB1", PITIMES),
    kw("FACTORIAL", FACTORIAL), kw("\xB0" "!", FACTORIAL),
    kw("NOT", NOT), kw("~", NOT), kw("\xB0" "~", NOT),
    kw("BOOLEAN", BOOLEAN),
    kw("LOGICAL", LOGICAL),
    kw("PROBABLY", PROBABLY, ISPROBABLE),
    kw("ISBOOLEAN", ISBOOLEAN),
    kw("ISLOGICAL", ISLOGICAL),
    kw("CONTRADICTION", CONTRADICTION),
    kw("?", ROLL, ISPROBABLE), kw("ROLL", ROLL, ISPROBABLE), kw("\xB0" "?", ROLL, ISPROBABLE),
    kw("COTAN", COTAN), kw("COTANGENS", COTAN), kw("CTG", COTAN),
    kw("SEC", SEC), kw("SECANS", SEC),
    kw("COSEC", COSEC), kw("COSECANS", COSEC), kw("CSC", COSEC),
    kw("ACOTAN", ACOTAN), kw("ACTG", ACOTAN), kw("ARCCOTAN", ACOTAN),
    kw("ARCSEC", ASEC), kw("ASEC", ASEC),
    kw("ACOSEC", ACOSEC), kw("ACSC", ACOSEC), kw("ARCCOSEC", ACOSEC),
    kw("COTANH", COTANH), kw("CTGH", COTANH),
    kw("SECH", SECH),
    kw("COSECH", COSECH), kw("CSCH", COSECH),
    kw("ACOTANH", ACOTANH), kw("ACTGH", ACOTANH),
    kw("ASECH", ASECH),
    kw("ACOSECH", ACOSECH), kw("ACSCH", ACOSECH),
    kw("B2POW", POW2), kw("PD", POW2), kw("POW2", POW2),
    kw("BEPOW", POWE), kw("BePOW", POWE), kw("POWE", POWE), kw("POWe", POWE),
    kw("B10POW", POW10), kw("POW10", POW10),
    kw("LD", LD), kw("LOG2", LD),
    kw("LOG", LOG), kw("LOG10", LOG),
    kw("OUTPUT", OUTPUT, INOUT), kw("TOS", OUTPUT, INOUT), kw("\xCC\xCC", OUTPUT, INOUT),
    kw("PRINT", PRINT, INOUT), kw("QUADOUT", PRINT, INOUT), kw("\xCC" "o", PRINT, INOUT),
    kw("READ", READ, INOUT),
    kw("READTEXT", TEXTREAD, INOUT), kw("TEXTREAD", TEXTREAD, INOUT),
    kw("SAVE", SAVE, INOUT),
    kw("LOAD", LOAD, INOUT),
    kw("DUMP", DUMPSTACK, INOUT), kw("DUMPSTACK", DUMPSTACK, INOUT),
    kw("REMEMBER", REMEMBER, INOUT),
    kw("ENASCII", ENASCII),
    kw("ENCAPSULATE", ENCAPSULATE),
    kw("DEASCII", DEASCII), kw("DECAPSULATE", DECAPSULATE),
    kw("RAVEL", RAVEL), kw("\xB0" ",", RAVEL),
    kw("RAVELAXIS", RAVELAXIS), kw("\xB0" ",[]", RAVELAXIS),
    kw("TABLE", TABLE), kw("\xB0\xB8", TABLE),
    kw("ENCLOSE", ENCLOSE), kw("\xB0\xEA", ENCLOSE),
    kw("ENCLOSEAXIS", ENCLOSEAXIS), kw("\xB0\xEA" "[]", ENCLOSEAXIS),
    kw("DISCLOSE", DISCLOSE), kw("\xB0\xEB", DISCLOSE),
    kw("DISCLOSEAXIS", DISCLOSEAXIS), kw("\xB0\xEB" "[]", DISCLOSEAXIS),
    kw("CAR", FIRST), kw("FIRST", FIRST), kw("\xB0\xC6", FIRST),
    kw("CDR", REST), kw("REST", REST), kw("\xB0\xC7", REST),
    kw("..", INTERVAL), kw("INTERVAL", INTERVAL), kw("SPACE", INTERVAL), kw("\xB0\xE9", INTERVAL),
    kw("ENLIST", ENLIST), kw("\xB0\xE5", ENLIST),
    kw("GRADEUP", GRADEUP), kw("\xB0\xB6", GRADEUP),
    kw("GRADEDOWN", GRADEDOWN), kw("\xB0\xB7", GRADEDOWN),
    kw("MATRIXINVERSE", MATRIXINVERSE), kw("\xB0\xCE", MATRIXINVERSE),
    kw("FORMAT", FORMAT), kw("TEXT", FORMAT), kw("\xB0\xE0", FORMAT),
    kw("ASSEMBLE", ASSEMBLE),
    kw("DISASSEMBLE", DISASSEMBLE),
    kw("REVERSE", REVERSE), kw("\xB0\xDC", REVERSE),
    kw("REVERSEAXIS", REVERSEAXIS), kw("\xB0\xDC" "[]", REVERSEAXIS),
    kw("REVERSELASTAXIS", REVERSELASTAXIS), kw("\xB0\xEC", REVERSELASTAXIS),
    kw("TRANSPOSE", TRANSPOSE), kw("\xB0\xED", TRANSPOSE),
    kw("SHAPE", SHAPE), kw("\xB0\xF2", SHAPE),
    kw("RANK", RANK),
    kw("DEPTH", DEPTH), kw("\xB0\xAD", DEPTH),
    kw("SLEEP", SLEEP),
    kw("!", EXECUTE), kw("EXEC", EXECUTE), kw("EXECUTE", EXECUTE), kw("\xB0\xF0", EXECUTE),
    kw("LOOP", LOOP),
    kw("RESULT", RESULT),
    kw("REEVAL", REEVALUATE), kw("REEVALUATE", REEVALUATE),
    kw("OPERATOR", OPERATOR),
    kw("AT", AT),
    kw("GET", GET),
    kw("DO", DO),
    kw("+", ADD), kw("ADD", ADD),
    kw("-", SUBTRACT), kw("CENTER", SUBTRACT), kw("CENTRE", SUBTRACT), kw("SUBTRACT", SUBTRACT),
    kw("*", MULTIPLY), kw("MULTIPLY", MULTIPLY), kw("TIMES", MULTIPLY), kw("\xB9", MULTIPLY),
    kw("/", DIVIDE), kw("DIVIDE", DIVIDE), kw("\xBA", DIVIDE),
    kw("MODULO", RESIDUE), kw("RESIDUE", RESIDUE), kw("|", RESIDUE),
    kw("MINIMUM", MINIMUM), kw("\xDB", MINIMUM),
    kw("MAXIMUM", MAXIMUM), kw("\xDA", MAXIMUM),
    kw("POWER", POWER),
    kw("LOGARITHM", LOGARITHM), kw("\xA9", LOGARITHM),
    kw("CIRCULAR", CIRCULAR), kw("TRIG", CIRCULAR), kw("TRIGONOMETRIC", CIRCULAR), kw("\xB1", CIRCULAR),
    kw("BINOMIAL", BINOMIAL),
    kw("AND", AND), kw("^", AND),
    kw("OR", OR), kw("v", OR), kw("\xEF", OR),
    kw("NAND", NAND), kw("~^", NAND), kw("\xDE", NAND),
    kw("NOR", NOR), kw("~v", NOR), kw("\xDF", NOR),
    kw("!^", STRONGAND), kw("STRONGAND", STRONGAND),
    kw("!v", STRONGOR), kw("STRONGOR", STRONGOR), kw("!\xEF", STRONGOR),
    kw("!~^", STRONGNAND), kw("STRONGNAND", STRONGNAND), kw("!\xDE", STRONGNAND),
    kw("!~v", STRONGNOR), kw("STRONGNOR", STRONGNOR), kw("!\xDF", STRONGNOR),
    kw("==", IDENTICAL), kw("IDENTICAL", IDENTICAL),
    kw("##", NOTIDENTICAL), kw("NOTIDENTICAL", NOTIDENTICAL), kw("~==", NOTIDENTICAL),
    kw("<", LESS), kw("LESS", LESS),
    kw("<=", NOTGREATER), kw("=<", NOTGREATER), kw("NOTGREATER", NOTGREATER), kw("~>", NOTGREATER),
    kw("\xC8", NOTGREATER),
    kw("=", EQUIVALENT), kw("EQUAL", EQUIVALENT), kw("EQUIVALENT", EQUIVALENT),
    kw("=>", NOTLESS), kw(">=", NOTLESS), kw("NOTLESS", NOTLESS), kw("~<", NOTLESS), kw("\xC9", NOTLESS),
    kw(">", GREATER), kw("GREATER", GREATER),
    kw("#", NOTEQUIVALENT), kw("NOTEQUAL", NOTEQUIVALENT), kw("NOTEQUIVALENT", NOTEQUIVALENT),
    kw("~=", NOTEQUIVALENT), kw("\xBD", NOTEQUIVALENT),
    kw("WRITE", WRITE, INOUT),
    kw("APPEND", APPEND, INOUT),
    kw("TEXTWRITE", TEXTWRITE, INOUT), kw("WRITETEXT", TEXTWRITE, INOUT),
    kw("APPENDTEXT", TEXTAPPEND, INOUT), kw("TEXTAPPEND", TEXTAPPEND, INOUT),
    kw("RESHAPE", RESHAPE), kw("\xF2", RESHAPE),
    kw(",", CATENATE), kw("CAT", CATENATE), kw("CATENATE", CATENATE), kw("CONS", CATENATE),
    kw(",[]", CATENATEAXIS), kw("CATENATEAXIS", CATENATEAXIS),
    kw("CATENATELASTAXIS", CATENATELASTAXIS), kw("\xB8", CATENATELASTAXIS),
    kw(",[.]", LAMINATE), kw("LAMINATE", LAMINATE),
    kw("PARTITION", PARTITION), kw("\xEA", PARTITION),
    kw("PARTITIONAXIS", PARTITIONAXIS), kw("\xEA" "[]", PARTITIONAXIS),
    kw("PICK", PICK), kw("\xEB", PICK),
    kw("DROP", DROP), kw("\xC7", DROP),
    kw("DROPAXIS", DROPAXIS), kw("\xC7" "[]", DROPAXIS),
    kw("TAKE", TAKE), kw("\xC6", TAKE),
    kw("TAKEAXIS", TAKEAXIS), kw("\xC6" "[]", TAKEAXIS),
    kw("WITHOUT", WITHOUT), kw("~~", WITHOUT),
    kw("INDEXOF", INDEXOF), kw("\xE9", INDEXOF),
    kw("MEMBER", MEMBER), kw("\xE5", MEMBER),
    kw("GRADEUPCOLLATING", GRADEUPCOLLATING), kw("\xB6", GRADEUPCOLLATING),
    kw("GRADEDOWNCOLLATING", GRADEDOWNCOLLATING), kw("\xB7", GRADEDOWNCOLLATING),
    kw("??", DEAL, ISPROBABLE), kw("DEAL", DEAL, ISPROBABLE),
    kw("FIND", FIND), kw("\xF5", FIND),
    kw("ENCODE", ENCODE), kw("\xC2", ENCODE),
    kw("DECODE", DECODE), kw("\xC3", DECODE),
    kw("MATRIXDIVIDE", MATRIXDIVIDE), kw("\xCE", MATRIXDIVIDE),
    kw("MATCH", MATCH), kw("\xAD", MATCH),
    kw("FORMATSPECIFIED", FORMATSPECIFIED), kw("\xE0", FORMATSPECIFIED),
    kw("INDEXING", INDEXING), kw("[]", INDEXING),
    kw("INDEX", INDEX), kw("\xCF", INDEX),
    kw("INDEXAXIS", INDEXAXIS), kw("\xCF" "[]", INDEXAXIS),
    kw("EXPAND", EXPAND), kw("\\", EXPAND),
    kw("EXPANDAXIS", EXPANDAXIS), kw("\\[]", EXPANDAXIS),
    kw("EXPANDLASTAXIS", EXPANDLASTAXIS), kw("\xB2", EXPANDLASTAXIS),
    kw("INNERPRODUCT", INNERPRODUCT), kw("\xAB" "." "\xAB", INNERPRODUCT),
    kw("COMPRESS", COMPRESS),
    kw("COMPRESSAXIS", COMPRESSAXIS),
    kw("COMPRESSLASTAXIS", COMPRESSLASTAXIS),
    kw("/../", REPLICATE), kw("REPLICATE", REPLICATE),
    kw("/../[]", REPLICATEAXIS), kw("REPLICATEAXIS", REPLICATEAXIS),
    kw("REPLICATELASTAXIS", REPLICATELASTAXIS), kw("\xB3", REPLICATELASTAXIS),
    kw("ROTATE", ROTATE), kw("\xDC", ROTATE),
    kw("ROTATEAXIS", ROTATEAXIS), kw("\xDC" "[]", ROTATEAXIS),
    kw("ROTATELASTAXIS", ROTATELASTAXIS), kw("\xEC", ROTATELASTAXIS),
    kw("TRANSPOSEGENERAL", TRANSPOSEGENERAL), kw("\xED", TRANSPOSEGENERAL),
    kw("INTRODUCE", INTRODUCE),
    kw("EXTRODUCE", EXTRODUCE),
    kw("MASK", MASK),
    kw("EACH", EACH),
    kw("ASSIGN", ASSIGN), kw("\xC4", ASSIGN),
    kw("SET", SET),
    kw("FORGET", FORGET, GLOBALCHANGE),
    kw("IF", IF), kw("?\xC5", IF),
    kw("CLEAR", CLEAR),
    kw("DISCARD", DISCARD), kw("LEFT", DISCARD), kw("\xC1", DISCARD),
    kw("RIGHT", RIGHT), kw("\xC0", RIGHT),
    kw("SWAP", SWAP), kw("\xC1\xC0", SWAP),
    kw("DIP", DIP),
    kw("GOTO", GOTO), kw("\xC5", GOTO),
    kw("JUMP", JUMP), kw("\xC5" "%", JUMP),
    kw("CHECK", CHECK),
    kw("WIPE", WIPE, GLOBALCHANGE),
    kw("DUP", DUPLICATE), kw("DUPLICATE", DUPLICATE), kw("\xC0\xC0", DUPLICATE),
    kw("RETURN", RETURN),
    kw("PARALLEL", PARALLEL),
    kw("NOOP", NOOP),
    kw("ENDPROCESS", ENDPROCESS), kw("OFF", ENDPROCESS), kw("QUIT", ENDPROCESS),
    fixed("?Y", FORM_IF_MARK, IF_YES), fixed("IF_YES", FORM_IF_MARK, IF_YES),
    fixed("?N", FORM_IF_MARK, IF_NO), fixed("IF_NO", FORM_IF_MARK, IF_NO),

    // Circular compound keywords: the selector, then CIRCULAR.
    circular("SIN", 1), circular("SINUS", 1),
    circular("COS", 2), circular("COSIN", 2), circular("COSINUS", 2),
    circular("TAN", 3), circular("TANGENS", 3),
    circular("ASIN", -1), circular("ARCSIN", -1),
    circular("ACOS", -2), circular("ACOSIN", -2), circular("ARCCOS", -2),
    circular("ATAN", -3), circular("ARCTAN", -3),
    circular("SINH", 5),
    circular("COSH", 6), circular("COSINH", 6),
    circular("TANH", 7),
    circular("ASINH", -5),
    circular("ACOSH", -6), circular("ACOSINH", -6),
    circular("ATANH", -7),

    // Power compound keywords: the exponent, then POWER.
    power("SQR", 2.0), power("SQUARE", 2.0),
    power("CBR", 3.0), power("CUBE", 3.0),
    power("SQRT", 0.5),
    power("CBRT", 1.0 / 3.0),

    // Operand compound keywords.
    with_operand("SUM", REDUCE, ADD), with_operand("PRODUCT", REDUCE, MULTIPLY),
    with_operand("ALL", REDUCE, AND), with_operand("ANY", REDUCE, OR),
    with_operand("SMALEST", REDUCE, MINIMUM), with_operand("LARGEST", REDUCE, MAXIMUM),
    with_operand("EXACTMATCH", MATCH, EXACT),

    // Suffix words.
    suffix("OUTERPRODUCT", OUTERPRODUCT, E_MISSING_FUNCTION_FOR_OUTERPRODUCT),
    suffix("\xB0" "." "\xAB", OUTERPRODUCT, E_MISSING_FUNCTION_FOR_OUTERPRODUCT),
    suffix("SCAN", SCAN, E_MISSING_FUNCTION_FOR_REDUCE), suffix("\\\\", SCAN, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xB0\xAB" "\\", SCAN, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("SCANAXIS", SCANAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\\\\[]", SCANAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xB0\xAB" "\\[]", SCANAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("SCANLASTAXIS", SCANLASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xB0\xAB\xB2", SCANLASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("REDUCE", REDUCE, E_MISSING_FUNCTION_FOR_REDUCE), suffix("//", REDUCE, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xB0\xAB" "/", REDUCE, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("REDUCEAXIS", REDUCEAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("//[]", REDUCEAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xB0\xAB" "/[]", REDUCEAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("REDUCELASTAXIS", REDUCELASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("/-/", REDUCELASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xB0\xAB\xB3", REDUCELASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("REDUCENWISE", REDUCENWISE, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xAB" "/", REDUCENWISE, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("REDUCENWISEAXIS", REDUCENWISEAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xAB" "/[]", REDUCENWISEAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("REDUCENWISELASTAXIS", REDUCENWISELASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),
    suffix("\xAB\xB3", REDUCENWISELASTAXIS, E_MISSING_FUNCTION_FOR_REDUCE),

    // Modifiers, the operation flag, definitions and sentence ends.
    fixed("WRAP", FORM_MODIFIER, 0, WRAP), fixed("REFLECT", FORM_MODIFIER, 0, REFLECT),
    fixed("::", FORM_COLONS),
    fixed(";", FORM_FUNCTION_END), fixed("FUNCTIONEND", FORM_FUNCTION_END),
    fixed("FUNCTION", FORM_HEADER, 0, -1), fixed("NEADIC", FORM_HEADER, 0, -1),
    fixed("NILADIC", FORM_HEADER, 0, 0), fixed("MONADIC", FORM_HEADER, 0, 1),
    fixed("DYADIC", FORM_HEADER, 0, 2), fixed("TRIADIC", FORM_HEADER, 0, 3),
    fixed(".", FORM_SENTENCE_END), fixed(".\n", FORM_SENTENCE_END),
    fixed("END", FORM_SENTENCE_END), fixed("END\n", FORM_SENTENCE_END),

    // Named constants.
    named_real("#PI", 3.14159265358979323846), named_real("#pi", 3.14159265358979323846),
    named_real("#2PI", 6.28318530717958647692), named_real("#2pi", 6.28318530717958647692),
    named_real("#PI_2", 1.57079632679489661923), named_real("#pi_2", 1.57079632679489661923),
    named_real("#PI_4", 0.78539816339744830962), named_real("#pi_4", 0.78539816339744830962),
    named_real("#1_PI", 0.31830988618379067154), named_real("#1_pi", 0.31830988618379067154),
    named_real("#2_PI", 0.63661977236758134308), named_real("#2_pi", 0.63661977236758134308),
    named_real("#2_SQRTPI", 1.12837916709551257390), named_real("#2_SQRTpi", 1.12837916709551257390),
    named_real("#SQRT2", 1.41421356237309504880),
    fixed("#SQRT3", FORM_NAMED_SQRT3),
    named_real("#SQRT1_2", 0.70710678118654752440),
    named_real("#E", 2.7182818284590452354), named_real("#e", 2.7182818284590452354),
    named_real("#EULER", 2.7182818284590452354), named_real("#NAPIER", 2.7182818284590452354),
    named_real("#LOG2E", 1.4426950408889634074), named_real("#LOG2e", 1.4426950408889634074),
    named_real("#LOG10E", 0.43429448190325182765), named_real("#LOG10e", 0.43429448190325182765),
    named_real("#LN2", 0.69314718055994530942),
    named_real("#LN10", 2.30258509299404568402),
    named_integer("#ATANH", -7), named_integer("#ACOSH", -6), named_integer("#ASINH", -5),
    named_integer("#SQRTX2m1", -4), named_integer("#ATAN", -3), named_integer("#ACOS", -2),
    named_integer("#ASIN", -1), named_integer("#SQRT1mX2", 0), named_integer("#FALSE", 0),
    named_integer("#END", 0, false), named_integer("#SIN", 1), named_integer("#TRUE", 1),
    named_integer("#COS", 2), named_integer("#TAN", 3), named_integer("#SQRTX2p1", 4),
    named_integer("#SINH", 5), named_integer("#COSH", 6), named_integer("#TANH", 7),
    fixed("#NIL", FORM_NAMED_NIL),
};
// Taken from the array itself, so the index arrays and the checks below follow the table when a
// form is added.
constexpr size_t FORM_COUNT = sizeof(forms) / sizeof(forms[0]);

// Every form belongs to exactly one rule.
constexpr bool forms_are_distinct() {
    // Compares every unordered pair once, 505 * 504 / 2 = 127260 of them, all during compilation.
    // The length test comes first so that texts are compared only where they could be equal.
    for (size_t i = 0; i < FORM_COUNT; ++i)
        for (size_t j = i + 1; j < FORM_COUNT; ++j)
            if (forms[i].length == forms[j].length &&
                std::string_view(forms[i].text, forms[i].length) == std::string_view(forms[j].text, forms[j].length))
                return false;
    return true;
}
// The lookups stop at the first entry that fits, so a second entry with the same text could never
// be reached. This turns such an entry into a build error.
static_assert(forms_are_distinct(), "a keyword form is listed twice");
// 384 forms of the keyword table, 22 circular and 6 power compounds, 7
// operand compounds, 25 suffix forms, 2 modifiers, "::", 2 ends of a
// definition, 6 headers, 4 sentence ends, 27 real, 18 integer constants
// and #NIL.
static_assert(FORM_COUNT == 505, "the keyword table's forms");

// The forms by first byte, the longest first.
struct FormIndex {
    // The entries for first byte b lie in order[start[b]] up to, but not including, order[start[b
    // + 1]]. There are 257 slots so that byte 255 has an end as well.
    uint16_t start[257];
    // Holds positions in forms, not copies; 505 entries are too many for 8 bits.
    uint16_t order[FORM_COUNT];
    // Goes through the whole table once per byte value, which groups the entries by first byte
    // without a separate counting pass.
    FormIndex() : start{}, order{} {
        size_t n = 0;
        for (int b = 0; b < 256; ++b) {
            start[b] = uint16_t(n);
            for (size_t i = 0; i < FORM_COUNT; ++i) {
                // The cast matters where char is signed: a glyph byte such as 0xB0 would otherwise
                // be negative and match no b, leaving its forms out of the index.
                if (static_cast<unsigned char>(forms[i].text[0]) != b) continue;
                // Insertion by length, longest first.
                size_t k = n++;
                // The bound start[b] keeps the shifting inside the current byte's group, and the
                // strict comparison leaves forms of equal length in table order. For '.', the
                // table gives "..", "." and ".\n"; the last one moves past "." but not past "..",
                // so the group ends as "..", ".\n", ".".
                while (k > start[b] && forms[order[k - 1]].length < forms[i].length) {
                    order[k] = order[k - 1];
                    --k;
                }
                order[k] = uint16_t(i);
            }
        }
        // Closes the group of byte 255, whose end longest_form reads as start[c + 1].
        start[256] = uint16_t(n);
    }
};

// The index is built on the first call and reused afterwards. Being a local static, it is
// initialised once even if several threads arrive together.
const FormIndex& form_index() {
    static const FormIndex index;
    return index;
}

// The modifier prepared for the MASK that must follow.
const char* modifier_word = nullptr;
// Belongs with modifier_word: both are set by prepare_modifier and have meaning only until
// scan_after_modifier has dealt with the MASK.
uint16_t modifier_operand = 0;

// "a b" in a new text block.
char* joined(const char* a, const char* b) {
    // The two extra bytes are the blank and the terminator: "ADD" and "REDUCE" need 3 + 6 + 2 =
    // 11. Neither input is released, so a caller that replaces a name has to release the old text
    // itself.
    size_t na = std::strlen(a), nb = std::strlen(b);
    auto* t = static_cast<char*>(block_alloc(na + nb + 2));
    std::memcpy(t, a, na);
    t[na] = ' ';
    // nb + 1 bytes are copied so that the terminator comes along with b.
    std::memcpy(t + na + 1, b, nb + 1);
    return t;
}

// A constant followed by the CIRCULAR or POWER operation, or the user
// symbol of the same name alone.
void compound(const Form* form) {
    // A "::" before the word leaves ostrel_op set, which skips the symbol lookup and forces the
    // built-in operation even if the user has a symbol of that name.
    SymbolEntry* entry = ostrel_op ? nullptr : checksym(table, yytext);
    if (entry) {
        // The symbol replaces the whole compound: one record is stored, and neither the constant
        // nor the operation follows. ostrel_op needs no reset on this path, since it was 0 to get
        // here.
        symbol_record(entry, KIND_VARIABLE, ISVARIABLE | ISOPERATOR);
        store_record();
        return;
    }
    // The constant goes first because the operation is to find it as its argument: SIN becomes the
    // integer 1 and then CIRCULAR, SQRT the real 0.5 and then POWER.
    if (form->kind == FORM_CIRCULAR) {
        scalar_template(CELL_INTEGER, ISSCALAR | HASINTEGER)->payload.integer = form->value;
    } else {
        scalar_template(CELL_REAL, ISSCALAR | HASREAL)->payload.real = form->real;
    }
    // Storing has to come between the two records, as the operation is prepared in the next free
    // place and would otherwise overwrite the constant.
    store_record();
    // The "::" counts for this one word. Left set, it would also keep the next compound keyword
    // from finding a user symbol.
    ostrel_op = 0;
    // The record is named after the general operation and not after the word read, because the
    // constant before it already carries the difference between, say, SIN and COS.
    operator_record(ISOPERATOR, form->opcode, stringdup(form->kind == FORM_CIRCULAR ? "CIRCULAR" : "POWER"));
    store_record();
}

// A suffix word rewrites the OPERATOR record before it.
void suffix_word(const Form* form) {
    // At the start of a level cursor - 1 is not a record of that level; inside a body it is the
    // header copy, which must not be rewritten or dropped. The test therefore has to precede any
    // use of cursor - 1.
    if (cursor == level_base()) {
        exception(form->value, nullptr, nullptr);
        return;
    }
    Value* p = cursor - 1;
    if (p->rank != KIND_OPERATOR) {
        // Only an operation can take the suffix: the record is dropped.
        exception(form->value, nullptr, p);
        // The marks are taken back while the record is still intact, since the reset below wipes
        // the fields that tell which marks it brought.
        unstore_marks(*p);
        freestruct(*p);
        *p = Value{};
        // Moving cursor back frees the place for the next record. After "3 REDUCE" neither the 3
        // nor the suffix is left in the code.
        cursor = p;
        return;
    }
    // Read before anything is changed, because the old opcode becomes the operand: an ADD record
    // followed by REDUCE turns into REDUCE with operand ADD, in the same place and without a new
    // record.
    uint16_t op = opcode_of(*p);
    char* old = p->name_pointer;
    // A label definition has no name text of its own: its label's name
    // stands for it, so that the listing reads back as the label.
    const char* shown = old                             ? old
                        : op == NOOP && p->text_pointer ? p->text_pointer
                                                        : Instructions[op];
    // The new name is built before the old one is released, as shown may be that very text. A
    // record shown as "+" and followed by "//" is then shown as "+ //".
    p->name_pointer = joined(shown, yytext);
    release(old);
    // Has to be asked before the opcode changes. unlink_code compares this answer with the one for
    // the rewritten record and clears the pointer if it no longer stands for code.
    bool pointed = points_at_code(*p);
    set_operand(*p, op);
    set_opcode(*p, form->opcode);
    unlink_code(*p, pointed);
}

// Each case only prepares the record at cursor; the store after the switch is shared. The default
// case is #NIL, as keyword_action passes no other remaining kind.
void named_constant(const Form* form) {
    switch (form->kind) {
    case FORM_NAMED_REAL:
        scalar_template(CELL_REAL, ISSCALAR | HASREAL)->payload.real = form->real;
        break;
    case FORM_NAMED_SQRT3:
        // Calculated here because std::sqrt cannot portably be called in a constant expression,
        // which an entry of the table would require.
        scalar_template(CELL_REAL, ISSCALAR | HASREAL)->payload.real = std::sqrt(3.0);
        break;
    case FORM_NAMED_INTEGER:
        scalar_template(CELL_INTEGER, ISSCALAR | HASINTEGER)->payload.integer = form->value;
        break;
    default: {
        // An empty vector is built by hand as rank 1 with a single extent of 0. The record is
        // cleared first so that nothing from an earlier use of the place remains.
        Value& r = *cursor;
        r = Value{};
        r.rank = 1;
        r.flags = ISVECTOR | ISEMPTY;
        r.shape_pointer = one_extent(0);
        break;
    }
    }
    store_record();
}

}  // namespace

// The first entry that fits is also the longest, because each group is sorted by length: "<=" is
// tried before "<", and "<3" falls through to "<". What follows the form is not looked at, so
// "ORDER" yields OR with length 2. Without a match the result is null and *length is 0.
const Form* longest_form(int condition, size_t* length) {
    *length = 0;
    // A negative value is no byte and must not reach the index, where it would address memory
    // before start.
    int c = peek(0);
    if (c < 0) return nullptr;
    const FormIndex& index = form_index();
    for (uint16_t k = index.start[c]; k < index.start[c + 1]; ++k) {
        const Form* f = &forms[index.order[k]];
        // Inside a vector only integer constants can continue it. Other entries are passed over
        // without ending the search, so a shorter constant can still be found.
        if (condition == IN_VECTOR && !(f->kind == FORM_NAMED_INTEGER && f->in_vector)) continue;
        // Starts at the second byte, since the group already guarantees the first.
        size_t i = 1;
        while (i < f->length && peek(i) == static_cast<unsigned char>(f->text[i])) ++i;
        if (i == f->length) {
            *length = f->length;
            return f;
        }
    }
    return nullptr;
}

// Returns value whatever the kind, so the result is a constant only for named integers, such as
// those longest_form yields under IN_VECTOR; for a suffix it would be the exception number.
int64_t form_integer(const Form* form) { return form->value; }

// Tells what a form would do to the scanning state without consuming or compiling it. Suffixes and
// marks count as standing alone here, although they change the record before them.
FormEffect form_effect(const Form* form) {
    switch (form->kind) {
    case FORM_SENTENCE_END:
        return FORM_ENDS_SENTENCE;
    case FORM_HEADER:
        return FORM_OPENS_DEFINITION;
    case FORM_FUNCTION_END:
        return FORM_CLOSES_DEFINITION;
    case FORM_MODIFIER:
        return FORM_AWAITS_MASK;
    default:
        return FORM_STANDS_ALONE;
    }
}

// Needs the whole text to match, not just its beginning. "SUM" gives true, while "REDUCE" gives
// false because it is listed as a suffix.
bool is_template_form(const char* text) {
    size_t n = std::strlen(text);
    for (const Form& f : forms) {
        if (f.length != n || std::memcmp(f.text, text, n) != 0) continue;
        // The first hit decides, which is enough because no text is listed twice.
        return f.kind == FORM_KEYWORD || f.kind == FORM_CIRCULAR || f.kind == FORM_POWER || f.kind == FORM_OPERAND;
    }
    return false;
}

// Numbers the marks and suffixes in table order, starting from 0. i is counted down only on
// entries of these kinds, because && skips the decrement for the others. Thus 0 gives "?Y", 4
// gives "OUTERPRODUCT", and from 29 on (4 marks and 25 suffixes) the result is null, which ends a
// caller's loop.
const char* operand_form(size_t i) {
    for (const Form& f : forms)
        if ((f.kind == FORM_SUFFIX || f.kind == FORM_IF_MARK) && i-- == 0) return f.text;
    return nullptr;
}

// 0 stands both for a text that is not in the table and for a form without a mark: "ROLL" gives
// ISPROBABLE, "ADD" gives 0.
uint32_t keyword_mark(const char* text) {
    size_t n = std::strlen(text);
    for (const Form& f : forms)
        if (f.length == n && std::memcmp(f.text, text, n) == 0) return f.kind == FORM_KEYWORD ? f.mark : 0;
    return 0;
}

// Makes joined, which is local to this unit, available to conditional_mark. The caller owns the
// returned text.
char* join_names(const char* a, const char* b) { return joined(a, b); }

// Expects a form and the length longest_form gave for it at the same read position. Only a
// sentence end passes on a result of its own, that of end_sentence; all other forms return false.
bool keyword_action(const Form* form, size_t length) {
    // Comes before the switch because the cases below name their records from yytext.
    take_token(length);
    switch (form->kind) {
    case FORM_SENTENCE_END:
        return end_sentence(false);
    case FORM_KEYWORD: {
        // False means that no operation was prepared under this opcode, so the CHECK pointer below
        // must be left alone; the record is stored in either case.
        bool operation = operator_template(yytext, form->opcode);
        if (operation && form->opcode == CHECK) {
            // CHECK marks the FUNCTION it stands in through its code block.
            Value* f = open_function();
            // Null outside a definition. Inside one it is the block still being filled, and
            // function_end redirects it to the cut block when the body closes.
            cursor->code_pointer = f ? f->code_pointer : nullptr;
        }
        bool stored = store_record();
        // Marks the surrounding definition only for a record that really went in, so a refused
        // PRINT does not leave INOUT on it.
        if (stored && form->mark) mark_function(form->mark);
        // Called even when the store failed, with the outcome passed along.
        if (form->opcode == ASSIGN || form->opcode == SET) pop_marker(stored);
        return false;
    }
    case FORM_CIRCULAR:
    case FORM_POWER:
        compound(form);
        return false;
    case FORM_OPERAND:
        // The operand is set only on a prepared operation; SUM gets REDUCE from the template and
        // ADD here.
        if (operator_template(yytext, form->opcode)) set_operand(*cursor, uint16_t(form->value));
        store_record();
        return false;
    case FORM_SUFFIX:
        suffix_word(form);
        return false;
    case FORM_MODIFIER:
        // Passes the table's text and not yytext, because the word is kept by pointer until the
        // MASK is read, and by then yytext holds "MASK".
        prepare_modifier(form->text, uint16_t(form->value));
        return false;
    case FORM_COLONS:
        // Compiles nothing by itself; the flag waits for the word that follows.
        ostrel_op = 1;
        return false;
    case FORM_FUNCTION_END:
        function_end(yytext);
        return false;
    case FORM_HEADER:
        // A bare header declares no locals. FUNCTION and NEADIC pass -1 as valence, DYADIC passes
        // 2.
        function_header(int16_t(form->value), 0);
        return false;
    case FORM_IF_MARK:
        conditional_mark(yytext, form->opcode);
        return false;
    case FORM_NAMED_REAL:
    case FORM_NAMED_SQRT3:
    case FORM_NAMED_INTEGER:
    case FORM_NAMED_NIL:
        named_constant(form);
        return false;
    }
    // Every kind returns from its own case, so this only gives the function a defined result at
    // its end.
    return false;
}

// Stores no record; the change of start condition sends the following input to
// scan_after_modifier. The word is not copied, so it must stay valid until the MASK has been
// compiled.
void prepare_modifier(const char* word, uint16_t operand) {
    modifier_word = word;
    modifier_operand = operand;
    start_condition = AFTER_MODIFIER;
}

// The MASK that must follow WRAP or REFLECT.
void scan_after_modifier(bool skipping) {
    // Each call handles one step. A blank or a newline is consumed with the start condition
    // unchanged, so the scanner has to call again until a MASK or something else turns up.
    int c = peek(0);
    if (c == ' ') {
        consume(1);
        return;
    }
    if (c == '\n') {
        // The newline is echoed to standard output, even while skipping.
        std::fputc('\n', stdout);
        consume(1);
        return;
    }
    // Only the four letters are compared, not what comes after them.
    bool mask = c == 'M' && peek(1) == 'A' && peek(2) == 'S' && peek(3) == 'K';
    // While input is being skipped, the modifier is settled without a record or an exception, but
    // the start condition still has to go back to INITIAL.
    if (skipping) {
        consume(mask ? 4 : 1);
        start_condition = INITIAL;
        return;
    }
    if (mask) {
        take_token(4);
        if (operator_template(yytext, MASK)) {
            // This is where the remembered WRAP or REFLECT finally takes effect, as the operand of
            // the MASK record.
            set_operand(*cursor, modifier_operand);
            char* keyword = cursor->name_pointer;
            // The record is named with both words, for example "WRAP MASK", so that a listing
            // shows the modifier too. The template's own name is released only after it has been
            // replaced.
            cursor->name_pointer = joined(modifier_word ? modifier_word : "", "MASK");
            release(keyword);
        }
        store_record();
        start_condition = INITIAL;
        return;
    }
    // Anything but a MASK costs one character and raises the exception: in "WRAP 5" the 5 is
    // dropped. Consuming it moves the scanner forward, and the reset below returns it to ordinary
    // input.
    consume(1);
    exception(E_WRAP_REFLECT_MODIFIER_AVAILABLE, nullptr, nullptr);
    start_condition = INITIAL;
}
