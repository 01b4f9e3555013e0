// Saved sessions read back exactly: each session below is run, saved,
// read back into a fresh symbol table and stack as LOAD reads it, and
// saved again.  The two texts must be byte for byte the same and every
// symbol and stack value must match its original.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "oom_session.h"
#include "operand_words.h"
#include "session_roundtrip.h"

namespace {

struct SessionCase {
    const char* id;    // the test's name
    const char* name;
    const char* text;
    // Texts the first saved text must hold: the session is not trivially
    // empty, and the forms that read back are the ones written.
    std::vector<std::string> written;
    // What reading the text back reports.
    const char* reports = "";
};

std::string repeated(const char* text, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += text;
    return s;
}

// A body as full as it can be: 1023 records and its FUNCTIONEND.
const std::string full_body = "FUNCTION" + repeated(" 1", 1023) + " ; @_full SET .\n";

// Values with a conditional mark, each listed as three records (the mark's
// CHECK before it): 400 of them on the stack and 300 in symbols take more
// records than one sentence holds.
std::string marked_values() {
    std::string s = repeated("0 CHECK 2 ?N .\n", 400);
    for (int i = 0; i < 300; ++i) s += "0 CHECK 2 ?N @_s" + std::to_string(i) + " SET .\n";
    return s;
}
const std::string operator_functions = repeated("MONADIC ; OPERATOR .\n", 600);
const std::string many_marked = marked_values();

// A stack of FUNCTIONs that define a label %l, with one on top that holds
// the only definition of %m, full but for one record or full; then both
// labels defined again at the top level, after one and four comments (3
// and 6), which the listed bodies' definitions (2 and 3) would undo.
std::string labelled_stack(int records) {
    return repeated("FUNCTION %l ; .\n", records - 1) + "FUNCTION 1 %m ; .\n\"\" %l \"\" \"\" %m .\n";
}
const std::string labels_below_a_full_stack = labelled_stack(1023);
const std::string labels_on_a_full_stack = labelled_stack(1024);

// Every word that takes the record before it as its operand (the suffix
// words and conditional marks of the keyword table, each spelling) after
// a label's mark in a FUNCTION body, and after a name, an address and a
// label's address there (a suffix word drops the record before it when
// that is no operation, as these are); every word that takes a value
// pushed before it (EACH, SET, JUMP ...) after a FUNCTION's name, an
// address and a label's address.  Each body begins with another label's
// mark under two of the first words, each of those words in turn.  The
// FUNCTIONs stay on the stack, which the listing writes after the
// symbols' sentence; every label is then defined again at the top level,
// after three comments, to another value (5 and on) than its body gives it
// (2 or 4).
std::string operand_words_session() {
    const roundtrip::OperandWords& words = roundtrip::operand_words();
    const std::vector<std::string>& before = words.before;
    std::string s, labels = "\"\" \"\" \"\"";
    size_t k = 0;
    auto body = [&](const std::string& first, const std::string& w) {
        std::string n = std::to_string(k), label = "%o" + n, chained = "%p" + n;
        s += "MONADIC " + chained + " " + before[k % before.size()] + " " + before[(k + 1) % before.size()] + " 1 " +
             label + " " + first + " " + w + " @_x " + w + " @" + label + " " + w + " ; .\n";
        labels += " " + label + " " + chained;
        ++k;
    };
    for (const std::string& w : before) body(w + " _x", w);
    for (const std::string& w : words.stacked) body(".f", w);
    return s + labels + " .\n";
}
const std::string operand_words_after_labels = operand_words_session();

const SessionCase sessions[] = {
    {"NumbersOfEveryCellType", "numbers of every cell type, on the stack and in symbols",
     "0 -7 4611686018427387903 -4611686018427387904 9007199254740993 4611686018427387904 .\n"
     "2.5 0.1 0.30000000000000004 1e-300 1e300 4e18 Inf -Inf NaN .\n"
     "(1 2 3) @_i SET (2.0 2.5) @_r SET (1 2.5) @_m SET 4611686018427387903 @_big SET .\n"
     "1i2 (3i0 1i2) 1j2 1i2j3k-4 (1j0 1j2) 1l5 (1l0 2l1) 0.1i0.30000000000000004 .\n"
     "(1 2 3 4 5 6)[2 3] @_a SET (1.5 2 3i1 4j1)[2 2] @_h SET .\n",
     {" 4611686018427387903 @_big SET\n", " 9007199254740993\n"}},
    {"NarrowedNumbersOfManyDigits", "hypercomplex cells that printing narrows to integers of 10^16 and more, in symbols, "
     "FUNCTION bodies, marked values, vectors, nested items and arrays",
     "100000000000000000j3 2j3 SUBTRACT @q SET 1e17l1 0l1 SUBTRACT (1 1e16i0) (100000000000000016i0 2.5) .\n"
     "((1 2) 1e17j0) ((1 1e17l0) 2) (1 1e17j0 2 -1e17k0)[2 2] 4611686018427387904j0 @_t SET .\n"
     "MONADIC 1e17j0 (1 1e17i0) ; @_f SET 0 CHECK 1e17l0 ?N 1e17i0 1e19j0 (1e17j0 2j0) 5 .\n",
     {" 100000000000000000 @\x02q\x03 SET\n", " 4611686018427387904 @_t SET\n", " 100000000000000000\n",
      " ( 1 10000000000000000 )\n", " ( 100000000000000016 2.5 )\n", " ( ( 1 2 ) 100000000000000000 )\n",
      " ( ( 1 100000000000000000 ) 2 )\n", " ( 1 100000000000000000 2 -100000000000000000 ) [ 2 2 ]\n",
      "    100000000000000000 ( 1 100000000000000000 ) ;\n", " 0 CHECK 100000000000000000 IF_NO\n",
      " 1e17i0\n", " 1e19i0j0\n", " ( 1e17i0j0 2i0j0 )\n"}},
    {"CharactersQuotesAndControlBytes", "characters with quotes, control bytes and newlines; character arrays",
     "'a' 'ab' 'it''s' '''x' 'x''' '''' .\n"
     "'tab\there' 'ctl\x01\x03\x7F' 'two\nlines' 'abcd'[2 2] ('x') ('ab' 'c' ('''' 'x') ('x' '''')) .\n"
     "'q1' TEXTREAD 'q2' TEXTREAD 'q3' TEXTREAD 'nl' TEXTREAD @_nl SET .\n"
     "'q2' TEXTREAD (2 4) RESHAPE @_qm SET 'q1' TEXTREAD @_q SET 'q1' TEXTREAD ENCLOSE 5 CATENATE @_qn SET .\n",
     {" ( 's' 'a' 'y' ' ' '\"' 'h' 'i' '\"' ) @_q SET\n", " '\n' @_nl SET\n", " ( '\"' ) FIRST\n",
      " 'a' ( '\"' ) CATENATE 'b\nc' CATENATE ( '\"' ) CATENATE 'd\n' CATENATE\n"}},
    {"NestedAndEmptyValues", "nested and empty values",
     "(1 (2 3) 'ab') ((1 2 3 4)[2 2] 'ab' ('c' 'd') 5) (((1 (2)) 3) 4) .\n"
     "() '' #NIL (() 3) ('' 3) (1 2 3)[0 2] (1 2)[5] .\n"
     "(1 2) ENCLOSE ENCLOSE @_deep SET #NIL @_nil SET '' @_e SET .\n",
     {" #NIL @_nil SET\n", " '' @_e SET\n"}},
    {"OneCellReductions", "reductions that leave one cell, on every path of the fold, along either axis, at rank 1 "
     "and 2, in symbols and on the stack: one-element arrays, which read back as such",
     "(2 3)[2 1] ADD REDUCE @_r SET (8 4 2)[1 3] DIVIDE REDUCELASTAXIS @_q SET (1i2 3 0i-2)[3 1] SUM @_m SET .\n"
     "((1 2) (3 4))[1 2] MAXIMUM REDUCELASTAXIS @_n SET 'qbx'[3 1] MINIMUM REDUCE @_c SET .\n"
     "(1 2 3)[3 1 1] SUM (0.5 0.25)[1 1 2] + /-/ (3 2 1)[3 1] GREATER REDUCE (7)[1 1] SUM (1 2 3) SUM .\n",
     {" ( 5 ) @_r SET\n", " ( 4.0 ) @_q SET\n", " ( 4 ) @_m SET\n", " ( ( 3 4 ) ) @_n SET\n", " ( 'b' ) @_c SET\n",
      " ( 6 ) [ 1 1 ]\n", " ( 0.75 ) [ 1 1 ]\n", " ( 0 )\n", " ( 7 )\n", " 6\n"}},
    {"FunctionsOfEveryValence", "FUNCTIONs of every valence, with locals, nested definitions and comments",
     "FUNCTION 1 ; NEADIC 2 ; NILADIC 3 ; MONADIC 1 ADD ; DYADIC SUBTRACT ; TRIADIC ADD ADD ; .\n"
     "ARGS 5 FUNCTION 5 ; ARGS -1 VARS 2 FUNCTION 1 2 ; VARS 2 MONADIC L1 @L2 SET L2 ; .\n"
     "ARGS 2 VARS 3 FUNCTION \"a comment\" L1 L2 ADD @L3 ASSIGN ; @.f SET .\n"
     "VARS 2 MONADIC ARGS 1 FUNCTION DUP ; EXECUTE ; @.g SET .\n"
     "MONADIC 1 ADD ; OPERATOR @.op SET DYADIC ADD ; ENCLOSE @.e SET .\n"
     "FUNCTION SUM ADD REDUCE + // WRAP MASK SIN SQRT 3 POWER EXACTMATCH ::ADD CHECK ; @.k SET .\n",
     {" @\x02.f\x03 SET\n", "\nVARS 3 DYADIC\n", " ; OPERATOR\n", " ENCLOSE @\x02.e\x03 SET\n"}},
    {"LabelsJumpsAndConditionalMarks", "labels, jumps and conditional marks on every kind of record",
     "FUNCTION %top 1 @%top JUMP ; @.l SET .\n"
     "VARS 2 MONADIC 1 CHECK @L1 ?N L2 ?Y @_z ?N _z ?Y @%lab ?Y %lab ?N \"c\" ?Y ADD ?N WRAP MASK ?Y 5 ?Y (1 2) "
     "IF_NO 'ab' ?Y DUP ; @.c SET .\n"
     "FUNCTION ?Y DUP ; FUNCTION FUNCTION DUP ; ?N ; @.m SET .\n"
     "NILADIC 0 CHECK _y ?Y 5 ; @.y SET 9 @_y SET .\n",
     {" _y IF_YES 5 ;\n", "@L1 IF_NO L2 IF_YES"}},
    {"SymbolsNamedLikeKeywords", "symbols named like keywords, before and after the FUNCTIONs that use the keywords",
     // Once a symbol SET exists, "::SET" is the operation.
     "MONADIC 1 ADD ; @_before SET .\n"
     "100 'ADD' AT SET 3 'MASK' AT SET 4 'DISCARD' AT SET 5 'AT' AT SET .\n"
     "'x' 'SET' ::AT ::SET .\n"
     "MONADIC 1 ADD ; @_after ::SET MONADIC 1 ::ADD WRAP MASK ; @_both ::SET .\n"
     "'SIN' ::AT ::DISCARD .\nFUNCTION SIN ; @_sin ::SET .\n",
     {" ::ADD ;\n @_before ::SET\n", "\n    1 ::ADD\n    MASK ;\n", " @\x02"
                                    "ADD\x03 ::DISCARD\n", " @\x02SIN\x03 ::DISCARD\n"}},
    {"AwkwardKeysAndMemoEntries", "address keys and memo entries with awkward names; addresses on the stack",
     "6 '_k y' AT SET 7 'a\x03"
     "b' AT SET 8 '_1' AT SET 9 '.x.' AT SET 10 (1 2.5) AT SET .\n"
     "'_under' MONADIC DUP CATENATE ; RESULT (1 2) MONADIC 1 ADD ; RESULT .\n"
     "'q1' TEXTREAD AT DISCARD 11 'q1' TEXTREAD AT SET .\n"
     "'_k y' AT 'a\x03"
     "b' AT @_x @abc ENCLOSE @_y ENCLOSE 5 CATENATE .\n",
     {" 6 @\x02_k y\x03 SET\n", " 7 'a\x03"
                               "b' AT SET\n"}},
    {"WhatNoLiteralHolds", "what no literal holds: wide integers, marked values, empty items of depth 0, names that lost a parenthesis, "
     "a scalar holding an item; nested values whose depth an operation set",
     "4611686018427387904 4611686018427387904 ADD (1 4611686018427387904) 4611686018427387904 ADD .\n"
     "(1 2.5 (3 4)) 4611686018427387904 4611686018427387904 ADD ADD @_w SET .\n"
     "0 CHECK 2 ?N 1 CHECK (1 2) ?Y ENCLOSE 'ab' ?Y @_x ?Y #NIL ?Y .\n"
     "1 2 CATENATE 0 COMPRESS ENCLOSE 3 CATENATE ((10 20) 1) ((1 2) (0.5 ())) SUBTRACT .\n"
     "FUNCTION SQUA(REPU A(DD ; @_ff SET 3 @_(abc SET 4 @S(QRT SET .\n"
     "(4 5) ENCLOSE 6 CATENATE FIRST (1 (2 3) 4)[1] (1 (1 2 3 4 5 6)[2 3]) (1 2) SUBTRACT .\n",
     // "A(DD" names a symbol ADD: the operation is written "::ADD".
     {" -4611686018427387904 -4611686018427387904 ::ADD\n", " 0 CHECK 2 IF_NO\n", " #NIL ENCLOSE 3 CATENATE\n",
      "\n    S(QUAREPU\n    ADD ;\n", " 4 @\x02SQRT\x03 SET\n", " ( 4 5 ) ENCLOSE FIRST\n"}},
    {"NulBytes", "NUL bytes, which no literal holds: in texts, among numbers, in items",
     "0 ENASCII (65 0 66 0 0 10 67) ENASCII (0 0 0 0)[2 2] ENASCII (0) ENASCII .\n"
     "1 0 ENASCII CATENATE @_m SET 'ab' ENCLOSE (0 65) ENASCII ENCLOSE CATENATE @_n SET .\n"
     "'q3' TEXTREAD 0 ENASCII CATENATE .\n",
     {" 0 ENASCII\n", " 'A' ( 0 ) ENASCII CATENATE 'B' CATENATE ( 0 0 ) ENASCII CATENATE '\nC' CATENATE\n",
      " ( 0 0 0 0 ) ENASCII ( 2 2 ) RESHAPE\n", " ( 0 ) ENASCII RAVEL\n", " 1 0 ENASCII CATENATE @_m SET\n",
      " 'ab' ENCLOSE ( 0 ) ENASCII 'A' CATENATE ENCLOSE CATENATE @_n SET\n",
      " ( '\"' ) ( 0 ) ENASCII CATENATE\n"}},
    {"KeywordSymbolsWiped", "addresses and names of symbols named like keywords that WIPE removed from the table",
     "@ADD DISCARD FUNCTION ADD ; @ADD .\nWIPE .\nFUNCTION 1 2 ADD ; 5 @_v SET .\n",
     // Made for the sentence that names them, where the keyword after them
     // is written "::", and forgotten as it runs, unless the table read into
     // held them before: a FUNCTION holding the name keys as one holding
     // the keyword only where it did not.
     {" 5 @_v SET\n",
      " NILADIC NILADIC ::ADD ADD ; ::AT ::SHAPE NILADIC ::ADD ::ADD ; ::AT ::SHAPE ::EXACTMATCH ::CHECK NILADIC "
      "'ADD' ::FORGET ; IF_YES ; ::EXECUTE @\x02" "ADD\x03 DISCARD\n",
      " 2 ::ADD ;\n"}},
    {"NamesOfHeaderWords", "a name ARGS before a count and a FUNCTION, which read as one would be a header",
     "FUNCTION ARGS 2ARGS -1 FUNCTION ; ; @_h SET NILADIC ARGS(5 FUNCTION ; ; @_g SET .\n",
     {" A(RGS 2\n", " A(RGS5\n"}},
    {"ScalarItemsOfADoubleQuote", "items that are simple scalars holding a double quote, in a symbol and on the stack",
     "(()) 34 ENASCII AND @_q SET (()) 34 ENASCII AND (1 2) ENCLOSE SWAP CATENATE .\n",
     // The scalar is the item of a vector of one, taken by FIRST.
     {" ( () ) ( '\"' ) FIRST RAVEL AND @_q SET\n", " ( 1 2 ) ENCLOSE ( () ) ( '\"' ) FIRST RAVEL AND CATENATE\n"}},
    {"ItemsOfTextsWithNewlines", "items holding a newline that one-character items would hold inside a literal",
     "('\n''') '\n' RAVEL ENCLOSE 1 CATENATE .\n",
     {" '\n''' ENCLOSE\n", " '\n' RAVEL ENCLOSE 1 CATENATE\n"}},
    {"KeywordNamesWithoutTheirMark", "names of marking keywords in bodies, with and without the keyword's mark",
     "MONADIC I)NPUT ; @_in SET .\n@PRINT DISCARD MONADIC PRINT ; @_pr SET .\n",
     // Written as the keyword, INPUT would give its FUNCTION the mark.
     {" I(NPUT ;\n", "    PRINT ;\n"}},
    {"SymbolsWithoutAValue", "symbols without a value",
     "_u DISCARD .\n'zz' GET DISCARD 'yy' AT DISCARD .\n@:nowhere DISCARD .\n5 @_set SET .\n"
     "'CHECK' AT DISCARD MONADIC 1 CHECK ; @_k SET .\n",
     // A symbol named like a keyword is made again without a value.
     // "\x02" "CHECK": a hex escape would take the C in.
     {" 5 @_set SET\n", " @\x02"
                         "CHECK\x03 DISCARD\n",
      " ::CHECK\n"}},
    {"ManyMarkedValues", "more marked values on the stack and in symbols than one sentence's records hold",
     many_marked.c_str(),
     // Sentences end before they would hold too many records.
     {" 2 IF_NO\n.\n 0 CHECK 2 IF_NO\n", " SET\n.\n 0 CHECK 2 IF_NO @_s"}},
    {"ManyOperatorFunctions", "more FUNCTIONs marked by OPERATOR on the stack than one sentence's records hold",
     operator_functions.c_str(),
     // Each is two records: the definition and OPERATOR.
     {"    ; OPERATOR\n\n.\n\n MONADIC\n"}},
    {"LabelsBelowAFullStack", "labels defined again in the bodies of a stack that leaves room for one record more",
     labels_below_a_full_stack.c_str(),
     // Set again before the last record, in its sentence: after it the
     // stack would have no room for a value and an address.
     {" ;\n\n.\n 3 @\x02%l\x03 SET\n 6 @\x02%m\x03 SET\n\n FUNCTION\n    1\n  %m ;\n\n.\n"}},
    {"LabelsOnAFullStack", "labels defined again in the bodies of a full stack",
     labels_on_a_full_stack.c_str(),
     // Before the last two records.
     {" ;\n\n.\n 3 @\x02%l\x03 SET\n 6 @\x02%m\x03 SET\n\n FUNCTION\n   \n  %l ;\n\n\n FUNCTION\n    1\n  %m ;\n\n.\n"}},
    // The compiler's notes on a record that stands come again on reading
    // back, and the value is the same.
    {"LocalOfNoDeclaration", "a local in a FUNCTION that declares none", "VARS 2 MONADIC MONADIC L1 ; ; @_n SET .\n",
     {"    L1 ;\n"},
     "\n151 - local variables can only be used in functions declaring them.\n\nInstruction:\n . LOCAL VARIABLE: L1\n"
     "\n152 - local variable number greater then the number of local variables declared for this function.\n\n"
     "Instruction:\n . LOCAL VARIABLE: L1\n"},
    {"FullBody", "a FUNCTION whose body holds as many records as a body can", full_body.c_str(),
     {repeated(" 1", 1023) + " ;\n @_full SET\n"}},
    // The first words of the keyword table that take the record before
    // them are ?Y and IF_YES, which mark a name or an address and rewrite
    // a label's mark; the first that takes a pushed value is SLEEP.
    {"LabelsAndNamesAsOperands", "labels and names as the operands of every word that takes one",
     operand_words_after_labels.c_str(),
     {".\n\n MONADIC\n    %p0 ?Y IF_YES 1 %o0 ?Y\n    _x IF_YES @_x IF_YES\n    @%o0 IF_YES ;\n\n", " %o1 IF_YES\n    _x IF_YES",
      "\n    .f SLEEP @_x SLEEP\n    @%o"}},
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class RoundTrip : public session::Session, public ::testing::WithParamInterface<SessionCase> {
protected:
    std::string directory, before;
    void SetUp() override {
        fresh();
        // The sessions read their texts from files of a directory of their
        // own: a text of its own with double quotes (no newline), one
        // with quotes and newlines, a quote alone and a newline alone.
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        before = here;
        char pattern[] = "/tmp/ostrel-roundtrip-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_EQ(chdir(directory.c_str()), 0);
        std::ofstream("q1") << "say \"hi\"";
        std::ofstream("q2") << "a\"b\nc\"d\n";
        std::ofstream("q3") << "\"";
        std::ofstream("nl") << "\n";
    }
    void TearDown() override {
        EXPECT_EQ(chdir(before.c_str()), 0);
        std::string command = "rm -rf '" + directory + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        fresh();
    }
};

TEST_P(RoundTrip, SavedTwiceAlikeAndEveryValueMatches) {
    const SessionCase& c = GetParam();
    run(c.text);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session();
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.compared) << c.name;
    EXPECT_EQ(err, c.reports) << c.name << "\n" << o.first;
    EXPECT_EQ(o.first, o.second) << c.name;
    for (const std::string& d : o.differences) ADD_FAILURE() << c.name << ": " << d << "\n" << o.first;
    for (const std::string& w : c.written) EXPECT_NE(o.first.find(w), std::string::npos) << c.name << ": " << w << "\n" << o.first;
    // The session stands as it was: saved again, it writes the same text.
    EXPECT_EQ(roundtrip::saved_text(), o.first) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RoundTrip, ::testing::ValuesIn(sessions),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.id); });

}  // namespace
