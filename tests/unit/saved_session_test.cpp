// Saved sessions read back as they were: SAVE or DUMPSTACK, then LOAD in a
// fresh interpreter and the same instruction again, write the same file
// with nothing on standard error; READ into an interpreter with variables
// of its own leaves those as they were.  First the kinds of session that
// did not read back, each with what it must read back as; then sessions
// drawn from a fixed seed, each through the round-trip check by LOAD and
// by READ into a session of the reader's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bounds.h"
#include "frontend.h"
#include "errors.h"
#include "oom_session.h"
#include "operand_words.h"
#include "printer.h"
#include "record_check.h"
#include "session_roundtrip.h"

namespace {

std::string file_text(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// n values of 1, in sentences of 200.
std::string ones(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i + 1) % 200 == 0 ? "1 .\n" : "1 ";
    return s + ".\n";
}

// The key of the first record made first: ' listed 1' and the key that
// RESULT gives MONADIC DISCARD ; after it ("mO", the pairs of DISCARD and
// FUNCTIONEND, ";").
const std::string made_first_key = " listed 1mOdI. ;";

struct SavedCase {
    std::string id;
    std::string session;      // leaves the session to save
    std::string instruction;  // SAVE or DUMPSTACK, given the name 'f1'
    std::string made_err;     // what making the session reports
    std::string save_err;     // what the instruction reports
    std::vector<std::string> written;  // texts the file must hold
    std::string reader;       // a session of the reader's own, for READ
    std::string after;        // a value made after LOAD and after READ, on an empty stack
    std::string after_load;   // its listing (WRITE) after LOAD
    std::string after_read;   // and after READ
};

void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.id; }

const std::string keyword_symbols = "1 'SIGN' AT SET 1 'FLOOR' AT SET 1 'CEILING' AT SET 1 'NOT' AT SET 1 'EXP' AT SET .\n";
const std::string keyword_items = keyword_symbols + "MONADIC SIGN FLOOR CEILING NOT EXP ; ENCLOSE (80) RESHAPE .\n";
const std::string forget_keyword_symbols =
    "'SIGN' AT FORGET 'FLOOR' AT FORGET 'CEILING' AT FORGET 'NOT' AT FORGET 'EXP' AT FORGET .\n";

// A FUNCTION defining %x at the bottom, then so many values, %x set again
// at the top level (to 3), and on top a value that needs an expression.
std::string label_under(int values) {
    return "FUNCTION %x 1 ; .\n" + ones(values - 2) + "5 %x DISCARD .\n4611686018427387903 DUP ADD .\n";
}

// The same label holding a value that needs an expression, under so many
// values in all.
std::string expression_label_under(int values) {
    return "FUNCTION %x 1 ; .\n(()) 5 RAVEL AND '%x' AT SET .\n" + ones(values - 1);
}

// A FUNCTION body of so many label definitions, %a0 to %a(n-1), after the
// records before.
std::string labels_body(int n, const std::string& before) {
    std::string s = "MONADIC" + before;
    for (int i = 0; i < n; ++i) s += " %a" + std::to_string(i);
    return s + " ;";
}

// A vector whose second item is a vector of two FUNCTIONs defining %x
// (to 3), after a first item: the listing writes the second item first,
// so the first item's FUNCTION is the definition read back last.
std::string items_defining_x(const std::string& first) {
    return first + " ENCLOSE MONADIC 1 %x ; ENCLOSE DUP CATENATE ENCLOSE CATENATE";
}

// Labels whose values define each other: the value of %a a FUNCTION
// defining %b, joined to a value that needs an expression, and %b's one
// defining %a, set in one sentence after both are made.
const std::string labels_defining_each_other =
    "MONADIC %b ; ENCLOSE 4611686018427387903 DUP ADD CATENATE @_x SET .\n"
    "MONADIC %a ; ENCLOSE 4611686018427387903 DUP ADD CATENATE @_y SET .\n"
    "_x '%a' AT SET _y '%b' AT SET @_x FORGET @_y FORGET .\n";

// n labels %h0 .. %h(n-1), each holding a FUNCTION that defines the next.
std::string label_chain(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "MONADIC 1 %h" + std::to_string(i + 1) + " ; '%h" + std::to_string(i) + "' AT SET .\n";
    return s;
}

// The n parts, 100 to a sentence.
std::string in_sentences(int n, const std::function<std::string(const std::string&)>& part) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part(std::to_string(i)) + ((i + 1) % 100 == 0 || i + 1 == n ? " .\n" : " ");
    return s;
}

// A ring of n labels name0 .. name(n-1), made through the variables _w0
// .. of the values value gives each (a value defining the next label):
// the variables set, then the labels set from them in sentences that
// define nothing, and the variables forgotten.
std::string ring_through_variables(int n, const std::string& name,
                                   const std::function<std::string(int)>& value) {
    std::string s;
    for (int i = 0; i < n; ++i) s += value(i) + " @_w" + std::to_string(i) + " SET .\n";
    s += in_sentences(n, [&](const std::string& i) { return "_w" + i + " '" + name + i + "' AT SET"; });
    return s + in_sentences(n, [](const std::string& i) { return "@_w" + i + " FORGET"; });
}

// n labels %r0 .. %r(n-1), each holding a FUNCTION that defines the next,
// the last's the first.
std::string label_ring(int n) {
    return ring_through_variables(
        n, "%r", [n](int i) { return "MONADIC 1 %r" + std::to_string((i + 1) % n) + " ;"; });
}

std::vector<SavedCase> saved_cases() {
    std::vector<SavedCase> cases = {
        // The made symbols of each FUNCTION item are records of the
        // sentence that holds it: counted, the sentences end in time.
        {"KeywordBodiesSaved", keyword_items, "SAVE", "", "", {" @\x02SIGN\x03 DISCARD"}, "", "", "", ""},
        {"KeywordBodiesDumped", keyword_items, "DUMPSTACK", "", "", {" @\x02SIGN\x03 DISCARD"}, "", "", "", ""},
        // Forgotten, the symbols are made for each sentence and forgotten
        // in it again; a reader's own are kept.
        {"KeywordBodiesForgotten",
         keyword_items + forget_keyword_symbols,
         "SAVE",
         "",
         "",
         {" 'SIGN' ::FORGET ; IF_YES"},
         "100 'SIGN' AT SET 'EXP' AT DISCARD .\n",
         "'SIGN' GET",
         " #NIL\n",
         " 100\n"},
        // The address of a symbol named like a keyword, forgotten since.
        {"KeywordAddress", "@SIGN 'SIGN' AT FORGET .\n", "SAVE", "", "", {" @SIGN\n"}, "7 'SIGN' AT SET .\n",
         "'SIGN' GET", " #NIL\n", " 7\n"},
        {"IssueReadKeepsTheReadersSymbol", "1 'SIGN' AT SET . MONADIC SIGN ; . 'SIGN' AT FORGET .\n", "DUMPSTACK", "",
         "", {}, "100 'SIGN' AT SET .\n", "'SIGN' GET", " #NIL\n", " 100\n"},
        // Labels set again where the stack read back has room for it: after
        // the FUNCTION that defines the label.
        {"LabelUnderAFullStack", label_under(1023), "SAVE", "", "", {"\n 3 @\x02%x\x03 SET\n"}, "",
         "'%x' GET", " 3\n", " 3\n"},
        // A local slot's address left by a call that has ended, and a
        // local slot left unset by a call that failed.
        {"LocalAddressLeft", "VARS 1 NILADIC @L1 ; EXECUTE .\n", "SAVE", "", "", {" VARS 1 NILADIC @L1 ; EXECUTE\n"},
         "", "", "", ""},
        {"UnsetSlotLeft", "VARS 1 NILADIC L1 ; EXECUTE .\n", "SAVE",
         "\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n"
         " . LOCAL VARIABLE: L1\n",
         "", {" VARS 1 NILADIC OFF ; EXECUTE\n"}, "", "", "", ""},
        {"LocalRecordsAsItems",
         "(1 2) ENCLOSE VARS 1 NILADIC @L1 ; EXECUTE ENCLOSE CATENATE VARS 1 NILADIC OFF ; EXECUTE ENCLOSE CATENATE .\n",
         "SAVE", "", "", {"ENCLOSE CATENATE VARS 1 NILADIC OFF ; EXECUTE ENCLOSE CATENATE\n"}, "", "", "", ""},
        // No text makes the address of a slot of a call still running: the
        // listing says so, and writes all the rest.
        {"LiveLocalAddress", "VARS 1 NILADIC @L1 5 'f1' SAVE ; EXECUTE .\n", "",
         "\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: SAVE\n", "",
         {" VARS 1 NILADIC OFF ; EXECUTE\n VARS 1 NILADIC @L1 ; EXECUTE\n 5\n"}, "", "", "", ""},
        // A mixed vector never displayed: its real 3.0 is written as the
        // integer it is listed as, in the form of an integer vector.
        {"RealNeverDisplayed", "3.0 4611686018427387903 DUP ADD CATENATE 1 .\n", "SAVE", "", "",
         {" ( 0 4611686018427387904 ) ( 3 4611686018427387902 ) ADD\n"}, "", "", "", ""},
        // Marks on values written as expressions.
        {"MarkedWideVector", "0 CHECK (5 6) ?N 4611686018427387903 DUP ADD CATENATE @_c SET .\n", "SAVE", "", "",
         {" 0 CHECK ( 0 0 4611686018427387904 ) ( 5 6 4611686018427387902 ) IF_NO ADD @_c SET\n"}, "",
         "_c AT SHAPE", " '($E$F$NOOOOOOOOOOOOOOG)?n'\n", " '($E$F$NOOOOOOOOOOOOOOG)?n'\n"},
        {"MarkedWideScalar", "0 CHECK 5 ?N 4611686018427387903 ADD @_c SET .\n", "SAVE", "", "",
         {" 0 CHECK 4611686018427387904 IF_NO 4 ADD @_c SET\n"}, "", "", "", ""},
        {"MarkedItems", "1 CHECK (1 2) ?Y MONADIC 1 ; ENCLOSE CATENATE .\n", "SAVE", "", "",
         {" 1 CHECK 0 IF_YES SWAP CATENATE ( 0 1 1 1 ) COMPRESS\n"}, "", "", "", ""},
        {"MarkedNulText", "0 CHECK 'ab' ?N 0 ENASCII CATENATE (2 2) RESHAPE .\n", "SAVE", "", "",
         {" 0 CHECK ' ' IF_NO SWAP CATENATE ( 0 1 1 1 1 ) COMPRESS ( 2 2 ) RESHAPE\n"}, "", "", "", ""},
        {"MarkedQuote", "0 CHECK '~' ?N ( '\"' ) FIRST MINIMUM .\n", "SAVE", "", "",
         {" 0 CHECK ( '\"' ) FIRST '~' IF_NO SWAP MINIMUM\n"}, "", "", "", ""},
        {"MarkedNul", "0 CHECK '~' ?N 0 ENASCII MINIMUM 1 .\n", "SAVE", "", "",
         {" 0 ENASCII 0 CHECK '~' IF_NO SWAP MINIMUM\n"}, "", "", "", ""},
        // The label definitions as the listing writes them: the item of
        // MONADIC %x ; (which gives %x 2) is written after the others, and
        // %x (3 in the writer) is set again after it.
        {"LabelsInTheOrderWritten",
         items_defining_x("MONADIC %x ;") + " @_V SET .\nCLEAR MONADIC %y ; 99 '%y' AT SET .\n" + ones(1021) +
             "_V .\n@_V FORGET .\n",
         "SAVE", "", "", {" 3 @\x02%x\x03 SET\n"}, "", "'%x' GET", " 3\n", " 3\n"},
        {"LabelsInTheOrderWrittenUnderAFullStack",
         items_defining_x("MONADIC %x ;") + " @_V SET .\nCLEAR\n" + ones(1022) + "_V .\n@_V FORGET .\n", "SAVE",
         "", "", {" 3 @\x02%x\x03 SET\n"}, "", "'%x' GET", " 3\n", " 3\n"},
        // A FUNCTION that jumps to %x (3: on from its third record) keeps
        // its result: 5 and four ones and 1000.
        {"JumpToALabelInTheOrderWritten",
         items_defining_x("MONADIC @%x JUMP 1 ADD 1 ADD 1 ADD 1 ADD %x 1000 ADD ; DUP @_g SET") +
             " @_V SET .\nCLEAR MONADIC %y ; 99 '%y' AT SET .\n" + ones(1021) + "_V .\n@_V FORGET .\n",
         "SAVE", "", "", {}, "", "5 _g EXECUTE", " 1009\n", " 1009\n"},
        // Labels set again in sentences within the records a sentence may
        // hold: %a341 is the 343rd record of the second FUNCTION (344).
        {"LabelResetsPastTheRecordLimit",
         labels_body(342, "") + " .\n" + labels_body(342, " 1") + " DISCARD .\n", "SAVE", "", "",
         {" 344 @\x02%a341\x03 SET\n"}, "", "'%a341' GET", " 344\n", " 344\n"},
        {"LabelResetsPastTheRecordLimitInAVariable",
         labels_body(300, "") + " @_f SET .\n" + labels_body(300, " 1") + " DISCARD .\n", "SAVE", "", "",
         {" 302 @\x02%a299\x03 SET\n"}, "", "'%a299' GET", " 302\n", " 302\n"},
        // A label the writer does not hold, or holds without a value: the
        // listing forgets it again, or leaves it without a value again.
        {"ForgottenLabel", "MONADIC 1 %x ; . '%x' AT FORGET .\n", "SAVE", "", "", {"\n @\x02%x\x03 FORGET\n"}, "",
         "'%x' GET", " #NIL\n", " #NIL\n"},
        {"ForgottenLabelMadeAgain", "MONADIC 1 %x ; . '%x' AT FORGET . MONADIC @%x JUMP ; .\n", "SAVE", "", "",
         {"\n VARS 1 NILADIC OFF ; EXECUTE @\x02%x\x03 SET\n"}, "", "'%x' GET", " #NIL\n", " #NIL\n"},
        {"LabelHoldingAnUnsetSlot", "MONADIC 1 %x ; . VARS 1 NILADIC OFF ; EXECUTE '%x' AT SET .\n", "SAVE", "", "",
         {"\n VARS 1 NILADIC OFF ; EXECUTE @\x02%x\x03 SET\n"}, "", "'%x' GET", " #NIL\n", " #NIL\n"},
        // Labels whose marks suffix words and conditional marks took as
        // their operands: each defines its label when read back, and is set
        // again after it, forgotten again, or left without a value again.
        {"LabelOfAMarkReduced", "FUNCTION %l REDUCE ; %l .\n", "SAVE", "", "",
         {"\n FUNCTION\n    %l REDUCE ;\n\n.\n 3 @\x02%l\x03 SET\n.\n"}, "1 '%l' AT SET 7 @_r SET .\n", "'%l' GET",
         " 3\n", " 3\n"},
        {"ForgottenLabelOfAMarkMarkedTwice", "MONADIC 1 %x ?Y IF_NO ; . '%x' AT FORGET .\n", "SAVE", "", "",
         {"\n @\x02%x\x03 FORGET\n"}, "5 '%x' AT SET .\n", "'%x' GET", " #NIL\n", " #NIL\n"},
        {"UnsetLabelOfAMarkScanned", "MONADIC 1 %x \\\\ ; . VARS 1 NILADIC OFF ; EXECUTE '%x' AT SET .\n", "SAVE", "",
         "", {"\n VARS 1 NILADIC OFF ; EXECUTE @\x02%x\x03 SET\n"}, "", "'%x' GET", " #NIL\n", " #NIL\n"},
        // Two labels of the FUNCTION on top of a full stack, each holding
        // a value that needs an expression: the FUNCTION is made first,
        // once, and both are set again after it.
        {"TwoLabelsOfARecordMadeFirst",
         "MONADIC %p %q ; @_t SET .\n(()) 5 RAVEL AND '%p' AT SET (()) 6 RAVEL AND '%q' AT SET .\n" + ones(1022) +
             "_t @_t FORGET .\n",
         "SAVE", "", "", {" '" + made_first_key + "' GET REST DISCLOSE"}, "", "'%q' GET", " ( () ) 6 RAVEL AND\n",
         " ( () ) 6 RAVEL AND\n"},
        // Under 1021 values, the line that sets %x again to a FUNCTION
        // defining %y has room after the stack, the line that sets %y again
        // to a value that needs an expression (four places) has not: both
        // stand after the FUNCTION that defines %x.
        {"ResetLineDefiningALabelUnderAFullStack",
         "MONADIC 1 %x ; .\nMONADIC %y ; '%x' AT SET . (()) 2 RAVEL AND '%y' AT SET .\n" + ones(1020), "SAVE", "", "",
         {"  %x ;\n\n\n MONADIC\n   \n  %y ;\n @\x02%x\x03 SET\n.\n ( () ) 2 RAVEL AND @\x02%y\x03 SET\n.\n 1\n"}, "",
         "'%y' GET", " ( () ) 2 RAVEL AND\n", " ( () ) 2 RAVEL AND\n"},
        // %y holds a FUNCTION that jumps to %z, which the writer has
        // forgotten (without a value): the FUNCTION is made while %z, made
        // again without a value, is the table's, and kept under a key
        // before %z is forgotten again; %y's line and the line after the
        // stack that sets %y again take copies of it, and the key is set as
        // it was at the end.
        {"ForgottenLabelAddressedInAResetLine", "MONADIC %y ; . MONADIC @%z JUMP ; '%y' AT SET . '%z' AT FORGET .\n",
         "SAVE", "", "",
         {"\n MONADIC\n   \n    @%z JUMP\n    ;\n ENCLOSE CATENATE '" + made_first_key + "' AT SET\n.\n"
          " VARS 1 NILADIC OFF ; EXECUTE @\x02%z\x03 SET\n @\x02%z\x03 FORGET\n.\n '" + made_first_key +
              "' GET REST DISCLOSE @\x02%y\x03 SET\n",
          "  %y ;\n\n.\n '" + made_first_key + "' GET REST DISCLOSE @\x02%y\x03 SET\n.\n '" + made_first_key +
              "' GET FIRST DISCLOSE '" + made_first_key + "' AT SET\n.\n"},
         "", "'%z' GET", " #NIL\n", " #NIL\n"},
        // A FUNCTION holding a label since forgotten: the label is made
        // again (whatever the reader held under its name), set to the
        // value the FUNCTION holds (2, from the label's place in its
        // sentence) and forgotten again after the FUNCTION's line.
        {"ForgottenLabelHeld", "%a 1 DISCARD .\nMONADIC @%a ADD ; @_f SET .\n'%a' AT FORGET .\n", "SAVE", "", "",
         {" @\x02%a\x03 FORGET\n.\n\n MONADIC\n   \n    @%a ADD ;\n @_f SET\n 2 @\x02%a\x03 SET\n @\x02%a\x03 FORGET\n.\n"},
         "9 '%a' AT SET .\n", "5 _f EXECUTE", " 7\n", " 7\n"},
        {"ForgottenLabelHeldLeavesItForgotten", "%a 1 DISCARD .\nMONADIC @%a ADD ; @_f SET .\n'%a' AT FORGET .\n",
         "SAVE", "", "", {}, "9 '%a' AT SET .\n", "'%a' GET", " #NIL\n", " #NIL\n"},
        // The same with a variable, and a reader with a variable of that
        // name: read back, the table holds none, as the writer's.
        {"ForgottenVariableHeld", "2 @_x SET .\nMONADIC _x ADD ; @_f SET .\n@_x FORGET .\n", "SAVE", "", "",
         {" @_x FORGET\n.\n\n MONADIC\n   \n    _x ADD ;\n @_f SET\n 2 @_x SET\n @_x FORGET\n.\n"}, "99 @_x SET .\n",
         "5 _f EXECUTE", " 7\n", " 7\n"},
        {"ForgottenVariableHeldLeavesItForgotten", "2 @_x SET .\nMONADIC _x ADD ; @_f SET .\n@_x FORGET .\n", "SAVE",
         "", "", {}, "99 @_x SET .\n", "'_x' GET", " #NIL\n", " #NIL\n"},
        // A forgotten variable holding an integral real: listed as an
        // integer, it is narrowed in the session too, as a listed symbol's
        // value is, so that the session holds what reads back.
        {"ForgottenVariableHoldsAnIntegralReal", "9. @_x SET .\nNILADIC _x ; @_f SET .\n@_x FORGET .\n", "SAVE", "",
         "", {" 9 @_x SET\n @_x FORGET\n"}, "", "_f EXECUTE 2 POWER", " 81\n", " 81\n"},
        // A label defined again after the FORGET: the FUNCTION still holds
        // the forgotten one, without a value (its address, pushed by the
        // FUNCTION, gets the empty vector), the table the new one.
        {"ForgottenLabelDefinedAgain",
         "NILADIC @\x02%a\x03 ; @_f SET .\n'%a' AT FORGET .\nMONADIC 1 2 3 %a ; @_g SET .\n", "SAVE", "", "",
         {" @\x02%a\x03 FORGET\n.\n"}, "", "_f EXECUTE GET", " #NIL\n", " #NIL\n"},
        {"ForgottenLabelDefinedAgainLeavesTheNew",
         "NILADIC @\x02%a\x03 ; @_f SET .\n'%a' AT FORGET .\nMONADIC 1 2 3 %a ; @_g SET .\n", "SAVE", "", "", {},
         "7 '%a' AT SET .\n", "'%a' GET", " 5\n", " 5\n"},
        // A forgotten variable that holds a FUNCTION naming the variable
        // made after it, which SET put there through an address kept: the
        // forgotten one's address is kept under a key while it is the
        // table's, its value set through it once the new one is.
        {"ForgottenHoldsTheTablesOwn",
         "NILADIC @_x ; @_h SET .\n@_x FORGET .\nNILADIC _x ; _h EXECUTE SET .\n3 @_x SET .\n", "SAVE", "", "",
         {"\n NILADIC\n   \n    _x ;\n '" + made_first_key + "' GET REST DISCLOSE"}, "40 @_x SET .\n",
         "_h EXECUTE GET EXECUTE", " 3\n", " 3\n"},
        // Two variables forgotten whose values name each other (a ring),
        // held by a FUNCTION; and forgotten variables of one name, one of
        // them held by two FUNCTIONs (one code block), beside the table's.
        {"ForgottenRing",
         "NILADIC _y ; @_x SET .\nNILADIC 1 _x ; @_y SET .\nNILADIC _x EXECUTE EXECUTE ; @_f SET .\n"
         "@_x FORGET @_y FORGET .\n",
         "SAVE", "", "", {}, "", "_f EXECUTE DISCARD", " 1\n", " 1\n"},
        {"ForgottenOfOneName",
         "1 @_x SET .\nNILADIC _x ; @_a SET .\n@_x FORGET .\n2 @_x SET .\nNILADIC _x ; @_b SET .\n@_x FORGET .\n"
         "3 @_x SET .\nNILADIC _x 10 MULTIPLY ; @_c SET .\n_a @_d SET .\n",
         "SAVE", "", "", {}, "50 @_x SET .\n", "_a EXECUTE _b EXECUTE ADD _c EXECUTE ADD _d EXECUTE ADD", " 34\n",
         " 34\n"},
        // On the stack alone: the dump makes the forgotten one again, and
        // leaves the name as the writer's table has it after.
        {"ForgottenHeldOnTheStack", "4 @_x SET .\nNILADIC _x ; .\n@_x FORGET .\n5 @_x SET .\n", "DUMPSTACK", "", "",
         {" @_x FORGET\n.\n"}, "60 @_x SET .\n", "'_x' GET", " 5\n", " 5\n"},
        // %a's value names _x, forgotten before _y; _h, which names _y,
        // defines %a: _h's line stands after the line of %a's value, and
        // %a is set after it, to the value kept from where its line stood.
        {"ForgottenLabelDefinedByALaterLine",
         "8 @_x SET .\nNILADIC %a 1 _y ; @_h SET .\nNILADIC _x ; '%a' AT SET .\nNILADIC @%a ; @_k SET .\n"
         "@_x FORGET @_y FORGET '%a' AT FORGET .\n",
         "SAVE", "", "", {" @_h SET\n '" + made_first_key + "' GET REST DISCLOSE"}, "3 '%a' AT SET .\n",
         "_k EXECUTE EXECUTE", " 8\n", " 8\n"},
        // A label whose value holds a forgotten variable, defined by the
        // FUNCTION at the bottom of a full stack: set again from the key
        // after that FUNCTION, the key set as it was before the last
        // records, where the stack has room for that line.
        {"KeptLabelUnderAFullStack",
         "5 @_x SET .\nMONADIC %a ; .\nNILADIC _x ; '%a' AT SET .\n@_x FORGET .\n" + ones(1022), "SAVE", "", "",
         {" '" + made_first_key + "' GET FIRST DISCLOSE '" + made_first_key + "' AT SET\n"},
         "(1 2) '" + made_first_key + "' AT SET .\n", "'%a' GET EXECUTE", " 5\n", " 5\n"},
        // A label the writer holds without a value, named by a FUNCTION:
        // read into a session that set it, it is left without one.
        {"LabelHeldWithoutValue", "MONADIC @%l ; @.h SET .\n", "REMEMBER", "", "",
         {" VARS 1 NILADIC OFF ; EXECUTE @\x02%l\x03 SET\n"}, "5 %l .\n", "'%l' GET", " #NIL\n", " #NIL\n"},
        // Labels whose lines define each other: in one sentence, which
        // defines both before it sets them.
        {"LabelsDefiningEachOther", labels_defining_each_other, "SAVE", "", "", {" SET\n\n MONADIC\n   \n  %"}, "",
         "'%b' GET", "\n MONADIC\n   \n  %a ;\n ENCLOSE 4611686018427387904 4611686018427387902 ADD CATENATE\n",
         "\n MONADIC\n   \n  %a ;\n ENCLOSE 4611686018427387904 4611686018427387902 ADD CATENATE\n"},
        {"LabelsDefiningEachOtherDumped", labels_defining_each_other + "'%a' GET '%b' GET .\n", "DUMPSTACK", "", "",
         {}, "", "", "", ""},
        // Each line sets a label that the line before defines: in that
        // order, across sentences.
        {"LabelChainPastTheRecordLimit", label_chain(342), "SAVE", "", "", {}, "", "'%h341' GET",
         "\n MONADIC\n    1\n  %h342 ;\n\n", "\n MONADIC\n    1\n  %h342 ;\n\n"},
        // A ring whose lines do not fit in one sentence: its values pushed,
        // then set by lines of an address and SET alone.
        {"LabelRingPastTheRecordLimit", label_ring(400), "SAVE", "", "", {" SET\n @\x02%r"}, "", "'%r399' GET",
         "\n MONADIC\n    1\n  %r0 ;\n\n", "\n MONADIC\n    1\n  %r0 ;\n\n"},
        // A label's value that takes three places in the usual order and
        // two in the lean one, set again after 1022 values: in the lean one.
        {"ExpressionLabelInTheLeanOrderUnderAFullStack",
         "MONADIC %x ; .\nMONADIC 1 ; ENCLOSE 4611686018427387903 DUP ADD CATENATE '%x' AT SET .\n" + ones(1021),
         "SAVE", "", "", {" ENCLOSE SWAP CATENATE @\x02%x\x03 SET\n"}, "", "'%x' GET",
         "\n MONADIC\n    1 ;\n ENCLOSE 4611686018427387904 4611686018427387902 ADD CATENATE\n",
         "\n MONADIC\n    1 ;\n ENCLOSE 4611686018427387904 4611686018427387902 ADD CATENATE\n"},
        // The line after the stack that sets %x again to a FUNCTION that
        // defines %y: %y is set again after it.
        {"ResetLineDefiningALabel", "MONADIC 1 %x ; . MONADIC %y ; '%x' AT SET . 99 '%y' AT SET .\n", "SAVE", "", "",
         {" @\x02%x\x03 SET\n 99 @\x02%y\x03 SET\n.\n"}, "", "'%y' GET", " 99\n", " 99\n"},
    };
    // The label's value an expression, which takes four places (the AND
    // and the two cells it pairs above its operands), under a stack of 1019
    // to 1023 values: after the stack while 1020 values and four places
    // fit, else in a sentence of its own after the FUNCTION.
    for (int values = 1019; values <= 1023; ++values) {
        std::string reset = " ( () ) 5 RAVEL AND @\x02%x\x03 SET\n.\n";
        cases.push_back({"ExpressionLabelUnder" + std::to_string(values), expression_label_under(values), "SAVE", "",
                         "", {values + 4 <= STACK_LIMIT ? " 1\n.\n" + reset : " ;\n\n.\n" + reset}, "", "'%x' GET",
                         " ( () ) 5 RAVEL AND\n", " ( () ) 5 RAVEL AND\n"});
    }
    return cases;
}

class SavedSession : public session::Session, public ::testing::WithParamInterface<SavedCase> {
protected:
    session::OwnDirectory directory;
    void SetUp() override {
        fresh();
        directory.enter("saved");
    }
    void TearDown() override {
        directory.leave();
        fresh();
    }
};

// Made, saved, loaded in a fresh interpreter and saved again: the same
// file, nothing reported; the round-trip check by LOAD and by READ into
// the reader's session finds no difference.
TEST_P(SavedSession, ReadsBackAsItWas) {
    const SavedCase& c = GetParam();
    std::string saving = c.instruction.empty() ? "" : "'f1' " + c.instruction + " .\n";
    session::Output made = run(c.session);
    EXPECT_EQ(made.err, c.made_err);
    std::string why;
    EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << why;
    for (const std::string* reader : {static_cast<const std::string*>(nullptr), &c.reader}) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        roundtrip::Outcome o = reader ? roundtrip::check_read_into(*reader) : roundtrip::check_session();
        ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(o.compared);
        EXPECT_EQ(err, "") << o.first;
        for (const std::string& d : o.differences) ADD_FAILURE() << (reader ? "READ: " : "LOAD: ") << d << "\n" << o.first;
    }
    session::Output saved = run(saving);
    EXPECT_EQ(saved.err, c.save_err);
    std::string text = file_text("f1");
    for (const std::string& w : c.written) EXPECT_NE(text.find(w), std::string::npos) << w << "\n---\n" << text;
    std::string again = c.instruction.empty() ? "SAVE" : c.instruction;
    fresh();
    session::Output loaded = run("'f1' LOAD .\n'f2' " + again + " .\n");
    EXPECT_EQ(loaded.err, "") << text;
    EXPECT_EQ(file_text("f2"), text);
    if (!c.after.empty()) {
        run("CLEAR " + c.after + " 'o' WRITE .\n");
        EXPECT_EQ(file_text("o"), c.after_load);
    }
    fresh();
    run(c.reader);
    session::Output read = run("'f1' READ .\n");
    EXPECT_EQ(read.err, "") << text;
    if (!c.after.empty()) {
        run("CLEAR " + c.after + " 'o' WRITE .\n");
        EXPECT_EQ(file_text("o"), c.after_read);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedSession, ::testing::ValuesIn(saved_cases()),
                         [](const ::testing::TestParamInfo<SavedCase>& info) { return info.param.id; });

class MadeFirst : public session::Session {};

// A made-first value's key held by the reader: set again to what it held.
TEST_F(MadeFirst, ReadKeepsTheReadersKey) {
    session::OwnDirectory directory;
    directory.enter("madefirst");
    run("(()) 5 RAVEL AND @_v SET .\n" + ones(STACK_LIMIT - 2) + "_v 'f1' SAVE .\n");
    std::string text = file_text("f1");
    EXPECT_NE(text.find(" '" + made_first_key + "' GET REST DISCLOSE"), std::string::npos) << text;
    fresh();
    run("7 '" + made_first_key + "' AT SET .\n");
    session::Output read = run("'f1' READ .\n");
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(sp - stack, STACK_LIMIT - 1);
    run("CLEAR '" + made_first_key + "' GET 'o' WRITE .\n");
    EXPECT_EQ(file_text("o"), " 7\n");
    fresh();
    directory.leave();
}

// What no source text makes again: the listing writes all the rest, reports
// 994 after it, and the file reads back without a message.
struct UnlistedCase {
    const char* id;
    const char* session;  // writes 'f1' (or standard output) and reports 994
    const char* instruction;
    const char* value;     // a value of what it reads back as (empty: the top)
    const char* reloaded;  // that value written by WRITE
};

class Unlisted : public session::Session, public ::testing::WithParamInterface<UnlistedCase> {};

TEST_P(Unlisted, WritesTheRestAndSaysSo) {
    const UnlistedCase& c = GetParam();
    session::OwnDirectory directory;
    directory.enter("unlisted");
    session::Output made = run(c.session);
    EXPECT_EQ(made.err, std::string("\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: ") +
                            c.instruction + "\n");
    // The next writing does not report it again.
    EXPECT_EQ(run("CLEAR 1 'f3' DUMPSTACK .\n").err, "");
    fresh();
    session::Output loaded = run("'f1' LOAD .\n" + std::string(c.value) + " 'o' WRITE .\n");
    EXPECT_EQ(loaded.err, "") << file_text("f1");
    EXPECT_EQ(file_text("o"), c.reloaded);
    directory.leave();
}

const UnlistedCase unlisted_cases[] = {
    {"LiveAddressSaved", "VARS 1 NILADIC @L1 'f1' SAVE ; EXECUTE .\n", "SAVE", "", " VARS 1 NILADIC @L1 ; EXECUTE\n"},
    {"LiveAddressDumped", "VARS 1 NILADIC 7 @L1 ENCLOSE 'f1' DUMPSTACK ; EXECUTE .\n", "DUMPSTACK", "",
     " VARS 1 NILADIC @L1 ; EXECUTE ENCLOSE\n"},
    {"LiveAddressRemembered", "VARS 1 NILADIC @L1 @_a SET 'f1' REMEMBER ; EXECUTE .\n", "REMEMBER", "_a",
     " VARS 1 NILADIC @L1 ; EXECUTE\n"},
    {"LiveAddressWritten", "VARS 1 NILADIC @L1 'f1' WRITE ; EXECUTE .\n", "WRITE", "",
     " VARS 1 NILADIC @L1 ; EXECUTE\n"},
    // 5 added to a scalar holding (4 5): a marked scalar holding (9 10).
    {"MarkedScalarHoldingAnItem", "0 CHECK 5 ?N (4 5) ENCLOSE 6 CATENATE FIRST ADD 'f1' SAVE .\n", "SAVE", "",
     " ( 9 10 ) ENCLOSE FIRST\n"},
    {"MarkedScalarHoldingAnItemWritten", "0 CHECK 5 ?N (4 5) ENCLOSE 6 CATENATE FIRST ADD 'f1' WRITE .\n", "WRITE",
     "", " ( 9 10 ) ENCLOSE FIRST\n"},
    {"MarkedScalarHoldingAnItemAppended", "0 CHECK 5 ?N (4 5) ENCLOSE 6 CATENATE FIRST ADD 'f1' APPEND .\n",
     "APPEND", "", " ( 9 10 ) ENCLOSE FIRST\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Unlisted, ::testing::ValuesIn(unlisted_cases),
                         [](const ::testing::TestParamInfo<UnlistedCase>& info) { return std::string(info.param.id); });

class LabelRing : public session::Session {};

// A ring of labels whose lines do not fit in one sentence and whose values
// are more than the stack read back holds at once: no listing sets them
// all.  The listing writes the rest, says so, and reads back without a
// message.
TEST_F(LabelRing, BeyondASentenceAndTheStackIsReported) {
    session::OwnDirectory directory;
    directory.enter("ring");
    session::Output made = run(label_ring(STACK_LIMIT + 10) + "5 @_k SET 'f1' SAVE .\n");
    EXPECT_EQ(made.err, "\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: SAVE\n");
    fresh();
    session::Output loaded = run("'f1' LOAD .\n_k 'o' WRITE .\n");
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(file_text("o"), " 5\n");
    fresh();
    directory.leave();
}

// FUNCTIONs whose vector literals were compiled from quoted texts holding
// bytes that the compiler leaves out of a text (a NUL byte, a double
// quote): no FUNCTION holds such a byte, but where one character is left
// the item is a simple scalar, which no text inside a literal reads back
// as an item (its one-character item is a cell of the vector).  The
// listing writes all the rest and reports 994, what lists fine beside it
// reads back, and the round-trip check compares nothing.  Texts with NUL
// bytes: strings.
struct OneRecordCase {
    std::string id;
    std::string session;      // leaves a FUNCTION in _f or on the stack, beside values that list fine
    std::string instruction;  // writes 'f1'
    bool unlisted;            // reports 994
    std::vector<std::string> written;  // texts 'f1' must hold
    std::string rewritten;    // a text SAVE writes after LOAD of 'f1' (where 994 was reported)
    std::vector<std::pair<std::string, std::string>> after;  // values made after LOAD, and what WRITE writes
};

void PrintTo(const OneRecordCase& c, std::ostream* os) { *os << c.id; }

using namespace std::string_literals;

// ( 'a' 'bc' ) reads back as the cell 'a' and the item 'bc'.
const std::vector<std::pair<std::string, std::string>> a_bc_after = {{"_f EXECUTE", " ( 'a'  'bc' )\n"},
                                                                     {"_g", " 7\n"}};

std::vector<OneRecordCase> one_record_cases() {
    return {
        {"NulAfterTheOneCharacterOfAnItem", "NILADIC ( 'a\0' 'bc' ) ; @_f SET 7 @_g SET .\n"s, "SAVE", true,
         {"\n    (  'a'  'bc' ) ;\n @_f SET\n", " 7 @_g SET\n"}, "\n    ( 'a'  'bc' ) ;\n @_f SET\n", a_bc_after},
        // The same text compiled by EXECUTE, its NUL byte made by ENASCII.
        {"NulInACompiledText",
         "'NILADIC ( ''a' 0 ENASCII CATENATE ''' ''bc'' ) ; @_f SET' CATENATE EXECUTE 7 @_g SET .\n", "REMEMBER",
         true, {"\n    (  'a'  'bc' ) ;\n @_f SET\n", " 7 @_g SET\n"}, "\n    ( 'a'  'bc' ) ;\n @_f SET\n",
         a_bc_after},
        // On the stack, above a value that lists fine.
        {"NulDumped", "5 MONADIC ( 'a\0' ) ; .\n"s, "DUMPSTACK", true, {" 5\n", "\n    (  'a' ) ;\n"},
         "\n    ( 'a' ) ;\n", {{"DISCARD", " 5\n"}}},
        {"NulWritten", "MONADIC ( 'a\0' ) ; .\n"s, "WRITE", true, {"\n    (  'a' ) ;\n"}, "\n    ( 'a' ) ;\n", {}},
        // A double quote left out; a NUL byte left out before a quote, the
        // one character left.
        {"DoubleQuoteBeforeTheOneCharacter", "NILADIC ( '\"a' 'bc' ) ; @_f SET 7 @_g SET .\n", "SAVE", true,
         {"\n    (  'a'  'bc' ) ;\n @_f SET\n", " 7 @_g SET\n"}, "\n    ( 'a'  'bc' ) ;\n @_f SET\n", a_bc_after},
        {"QuoteTheOneCharacter", "NILADIC ( '\0''' 'bc' ) ; .\n"s, "APPEND", true, {"\n    (  ''''  'bc' ) ;\n"},
         "\n    ( ''''  'bc' ) ;\n", {{"EXECUTE", " ( ''''  'bc' )\n"}}},
        // What reads back as it was: a newline, which no one-character
        // item holds, is read as an item; a NUL byte left out of a text of
        // more characters, in a literal or as a body record.
        {"NewlineTheOneCharacter", "NILADIC ( '\n' 'bc' ) ; @_f SET 7 @_g SET .\n", "SAVE", false,
         {"\n    (  '\n'  'bc' ) ;\n @_f SET\n"}, "",
         {{"_f EXECUTE", " ( () ) '\n' RAVEL AND 'bc' ENCLOSE CATENATE\n"}}},
        {"NulAfterTwoCharacters", "NILADIC ( 'ab\0' 'c' ) ; @_f SET 7 @_g SET .\n"s, "SAVE", false,
         {"\n    (  'ab' 'c' ) ;\n @_f SET\n"}, "", {{"_f EXECUTE", " (  'ab' 'c' )\n"}}},
        {"NulInABodyText", "NILADIC 'a\0b' ; @_f SET 7 @_g SET .\n"s, "SAVE", false,
         {"\n    'ab' ;\n @_f SET\n", " 7 @_g SET\n"}, "", {{"_f EXECUTE", " 'ab'\n"}, {"_g", " 7\n"}}},
    };
}

class OneRecord : public session::Session, public ::testing::WithParamInterface<OneRecordCase> {};

TEST_P(OneRecord, WritesTheRestAndSaysSo) {
    const OneRecordCase& c = GetParam();
    session::OwnDirectory directory;
    directory.enter("onerecord");
    EXPECT_EQ(run(c.session).err, "");
    // The round trip compares nothing where the listing could not write
    // all of the session.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(o.unlisted, c.unlisted) << o.first;
    EXPECT_EQ(o.compared, !c.unlisted) << o.first;
    for (const std::string& d : o.differences) ADD_FAILURE() << d << "\n" << o.first;
    // Reported once, by the writing itself.
    std::string report = "\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: " + c.instruction + "\n";
    EXPECT_EQ(run("'f1' " + c.instruction + " .\n").err, c.unlisted ? report : "");
    EXPECT_EQ(run("CLEAR 1 'f3' DUMPSTACK .\n").err, "");
    std::string text = file_text("f1");
    for (const std::string& w : c.written) EXPECT_NE(text.find(w), std::string::npos) << w << "\n---\n" << text;
    EXPECT_EQ(text.find('\0'), std::string::npos) << text;
    fresh();
    session::Output loaded = run("'f1' LOAD .\n'f2' SAVE .\n");
    EXPECT_EQ(loaded.err, "") << text;
    std::string again = file_text("f2");
    if (c.unlisted) {
        EXPECT_NE(again.find(c.rewritten), std::string::npos) << c.rewritten << "\n---\n" << again;
    } else {
        EXPECT_EQ(again, text);
    }
    for (const auto& [value, listed] : c.after) {
        run(value + " 'o' WRITE CLEAR .\n");
        EXPECT_EQ(file_text("o"), listed) << value;
    }
    directory.leave();
}

INSTANTIATE_TEST_SUITE_P(Cases, OneRecord, ::testing::ValuesIn(one_record_cases()),
                         [](const ::testing::TestParamInfo<OneRecordCase>& info) { return info.param.id; });

// Texts that no source text puts in a FUNCTION (the compiler leaves NUL
// bytes and double quotes out of a text), set in the cells of one that was
// compiled: inside one record no form reads back a NUL byte, nor a newline
// beside a double quote or among one-character items, nor a scalar double
// quote.  Written as before, counted once: SAVE reports 994 and writes the
// rest, and the round-trip check compares nothing.  A double quote or a
// newline alone reads back.
struct SetCellCase {
    const char* id;
    const char* function;  // compiled into _f
    int item;              // the item of body record 1 set (-1: the record itself)
    uint32_t cell;         // the cell of it set
    char byte;             // to this character
    bool unlisted;         // SAVE reports 994
};

const SetCellCase set_cell_cases[] = {
    {"NulInAnItem", "NILADIC ( 'ab' 'cd' ) ;", 0, 1, '\0', true},
    {"QuoteBesideANewlineInAnItem", "NILADIC ( 'a\nb' 'cd' ) ;", 0, 0, '"', true},
    {"NulInABodyText", "NILADIC 'ab' ;", -1, 1, '\0', true},
    {"QuoteBesideANewlineInABodyText", "NILADIC 'a\nb' ;", -1, 0, '"', true},
    {"QuoteAsABodyScalar", "NILADIC 'a' ;", -1, 0, '"', true},
    // A vector of one character is written as a one-character item in
    // a literal, which cannot hold a newline.
    {"NewlineInAOneCharacterBodyVector", "NILADIC ( 'a' ) ;", -1, 0, '\n', true},
    {"NewlineInAOneCharacterItem", "NILADIC ( ( 'a' ) 'cd' ) ;", 0, 0, '\n', true},
    // One-character items, and a quoted text.
    {"QuoteInAnItem", "NILADIC ( 'ab' 'cd' ) ;", 1, 0, '"', false},
    {"QuoteInABodyText", "NILADIC 'ab' ;", -1, 0, '"', false},
    {"NewlineInABodyText", "NILADIC 'ab' ;", -1, 1, '\n', false},
};

void PrintTo(const SetCellCase& c, std::ostream* os) { *os << c.id; }

class SetCell : public session::Session, public ::testing::WithParamInterface<SetCellCase> {};

TEST_P(SetCell, WritesTheRestAndSaysSo) {
    const SetCellCase& c = GetParam();
    session::OwnDirectory directory;
    directory.enter("setcell");
    ASSERT_EQ(run(c.function + std::string(" @_f SET 7 @_g SET .\n")).err, "");
    SymbolEntry* f = checksym(symbols, "_f");
    ASSERT_TRUE(f && f->value->rank == KIND_FUNCTION && f->value->code_pointer);
    Value* text = &f->value->code_pointer[1];
    if (c.item >= 0) {
        ASSERT_TRUE(text->rank >= 1 && uint32_t(c.item) < text->elements);
        ASSERT_EQ(text->data_pointer[c.item].cell_type, CELL_NESTED);
        text = text->data_pointer[c.item].payload.nested;
    }
    ASSERT_TRUE(text->data_pointer && (text->flags & HASASCII) && c.cell < text->elements);
    ASSERT_EQ(text->data_pointer[c.cell].cell_type, CELL_ASCII);
    text->data_pointer[c.cell].payload.ascii = uint8_t(c.byte);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session();
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.unlisted, c.unlisted) << o.first;
    EXPECT_EQ(o.compared, !c.unlisted) << o.first;
    for (const std::string& d : o.differences) ADD_FAILURE() << d << "\n" << o.first;
    EXPECT_EQ(run("'f1' SAVE .\n").err,
              c.unlisted ? "\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: SAVE\n" : "");
    EXPECT_EQ(run("CLEAR 1 'f3' DUMPSTACK .\n").err, "");
    std::string written = file_text("f1");
    EXPECT_NE(written.find(" 7 @_g SET\n"), std::string::npos) << written;
    fresh();
    run("'f1' LOAD .\n'f2' SAVE .\n_g 'o' WRITE .\n");
    EXPECT_EQ(file_text("o"), " 7\n") << written;
    if (!c.unlisted) {
        EXPECT_EQ(file_text("f2"), written);
    }
    directory.leave();
}

INSTANTIATE_TEST_SUITE_P(Cases, SetCell, ::testing::ValuesIn(set_cell_cases),
                         [](const ::testing::TestParamInfo<SetCellCase>& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------------------
// Sessions drawn from a fixed seed.

// One value a session pushes, as the text that makes it.
struct Part {
    std::string text;
    bool forget_keywords;  // the keyword symbols it uses are forgotten after it
};

const char* const keyword_names[] = {"SIGN", "FLOOR", "CEILING", "NOT", "EXP"};

class Draws {
public:
    explicit Draws(uint32_t seed) : generator_(seed) {}
    int below(int n) { return int(generator_() % uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // A value: a FUNCTION naming keyword symbols or defining labels, a
    // marked value, a wide integer, a real that narrows, a local record,
    // nested and joined as items.
    Part value(int depth = 0) {
        switch (below(depth > 1 ? 9 : 11)) {
        case 0: return {"4611686018427387903 " + std::to_string(below(5) + 1) + " ADD", false};
        case 1: return {"(4611686018427387903 1) DUP ADD", false};
        case 2: return {std::to_string(below(4)) + ".0 4611686018427387903 DUP ADD CATENATE", false};
        case 3: return {"VARS 1 NILADIC OFF ; EXECUTE", false};
        case 4: return {"VARS 1 NILADIC @L1 ; EXECUTE", false};
        case 5: {
            std::string body;
            for (int i = below(3) + 1; i > 0; --i) body += std::string(" ") + keyword_names[below(5)];
            return {"MONADIC" + body + " ;", chance(60)};
        }
        case 6: return {"FUNCTION %l" + std::to_string(below(3)) + " 1 ;", false};
        case 7: {
            bool yes = chance(50);
            return {std::string(yes ? "1" : "0") + " CHECK (" + std::to_string(below(9)) + " 2) " + (yes ? "?Y" : "?N"),
                    false};
        }
        case 8: return {"(()) " + std::to_string(below(9)) + " RAVEL AND", false};
        default: {
            // Items joined: the first one's mark, if any, stays.
            Part a = value(depth + 1), b = value(depth + 1);
            std::string joined = a.text + " ENCLOSE " + b.text + " ENCLOSE CATENATE";
            if (chance(30)) joined = "0 CHECK (7 8) ?N " + b.text + " ENCLOSE CATENATE";
            return {joined, a.forget_keywords || b.forget_keywords};
        }
        }
    }

    // A session: keyword symbols set, values on the stack and in
    // variables, labels defined again at the top level (once as a value
    // that needs an expression), keyword symbols forgotten where a part
    // asks.
    std::string session() {
        std::string s = keyword_symbols;
        bool forget = false;
        int parts = below(4) + 2;
        for (int i = 0; i < parts; ++i) {
            Part p = value();
            forget = forget || p.forget_keywords;
            s += p.text + (chance(30) ? " @_v" + std::to_string(i) + " SET" : "") + " .\n";
        }
        if (chance(50)) s += "\"c\" %l0 \"c\" %l1 .\n";
        if (chance(30)) s += "(()) 3 RAVEL AND '%l2' AT SET .\n";
        if (forget) s += forget_keyword_symbols;
        keywords_forgotten_ = forget;
        return s;
    }

    // A value made after the session: where the session has forgotten the
    // keyword symbols, none that names keywords (its FUNCTION would hold
    // the keywords themselves, which READ reads as the reader's symbols of
    // their names, as it reads any text).
    std::string top_value() {
        for (;;) {
            std::string text = value().text;
            bool names = false;
            for (const char* k : keyword_names) names = names || text.find(k) != std::string::npos;
            if (!keywords_forgotten_ || !names) return text;
        }
    }

    // A label of the few the sessions with labels use.
    std::string label() { return "%l" + std::to_string(below(6)); }

    // A FUNCTION that defines labels: the same label at several places,
    // several labels, a jump to one, hundreds of labels now and then.
    std::string label_function() {
        if (chance(4)) {
            std::string s = "MONADIC";
            for (int i = below(300) + 100; i > 0; --i) s += " %h" + std::to_string(below(400));
            return s + " ;";
        }
        std::string s = chance(30) ? "MONADIC @" + label() + " JUMP" : "MONADIC";
        for (int i = below(5) + 1; i > 0; --i) s += (chance(50) ? " 1 " : " ") + label();
        return s + " 1000 ADD ;";
    }

    // A value for a session with labels: a FUNCTION defining labels, items
    // of such FUNCTIONs and of values that need expressions, in either
    // order, nested.
    std::string label_value(int depth = 0) {
        switch (below(depth > 1 ? 3 : 5)) {
        case 0: return label_function();
        case 1: return "(()) " + std::to_string(below(9)) + " RAVEL AND";
        case 2: return std::to_string(below(100));
        default: {
            std::string a = label_value(depth + 1), b = label_value(depth + 1);
            return chance(50) ? a + " ENCLOSE " + b + " ENCLOSE CATENATE"
                              : a + " ENCLOSE " + b + " ENCLOSE DUP CATENATE ENCLOSE CATENATE";
        }
        }
    }

    // What a user does to labels between sentences: sets one to a value of
    // its own, a FUNCTION that defines others or an expression, forgets
    // one, makes one again without a value, or defines one at the top
    // level.
    std::string label_change() {
        switch (below(6)) {
        case 0: return std::to_string(below(50)) + " '" + label() + "' AT SET";
        case 1: return label_function() + " '" + label() + "' AT SET";
        case 2: return "'" + label() + "' AT FORGET";
        case 3: return "MONADIC @" + label() + " JUMP ; DISCARD";
        case 4: return "\"c\" " + label();
        default: return "(()) 2 RAVEL AND '" + label() + "' AT SET";
        }
    }

    // Labels whose values define each other: a ring (each label's value
    // defines the next label, the last's the first) or a chain, a few
    // labels long or now and then hundreds.  Each value is a FUNCTION,
    // which may define one of the few labels too, or items of one and of a
    // value that needs an expression.  A ring is made through variables,
    // so that no definition comes after the labels are set; a chain in
    // either order.  Now and then the first one's value is left on the
    // stack.
    std::string labels_defining_each_other() {
        bool ring = chance(50);
        int n = chance(6) ? below(120) + 330 : below(4) + 2;
        std::string name = ring ? "%r" : "%c", s;
        auto value = [&](int i) {
            int next = ring ? (i + 1) % n : i + 1;
            std::string f = "MONADIC" + (chance(20) ? " " + label() : "") + " 1 " + name + std::to_string(next) + " ;";
            switch (below(6)) {
            case 0: return f + " ENCLOSE 4611686018427387903 DUP ADD CATENATE";
            case 1: return "(()) 2 RAVEL AND ENCLOSE " + f + " ENCLOSE CATENATE";
            default: return f;
            }
        };
        if (ring) {
            s = ring_through_variables(n, name, value);
        } else {
            bool backwards = chance(30);
            for (int k = 0; k < n; ++k) {
                int i = backwards ? n - 1 - k : k;
                s += value(i) + " '" + name + std::to_string(i) + "' AT SET .\n";
            }
        }
        // The value of the first on the stack: its listing defines the
        // second.
        if (chance(30)) s += "'" + name + "0' AT GET .\n";
        return s;
    }

    // A session with labels: values on the stack and in variables (some
    // forgotten again), changes to labels between them, and now and then
    // labels whose values define each other.
    std::string label_session() {
        std::string s;
        int parts = below(5) + 2;
        for (int i = 0; i < parts; ++i) {
            std::string variable = "_v" + std::to_string(i);
            s += label_value() + (chance(40) ? " @" + variable + " SET" : "") + " .\n";
            for (int k = below(3); k > 0; --k) s += label_change() + " .\n";
            if (chance(15)) s += "@" + variable + " FORGET .\n";
            if (chance(10)) s += labels_defining_each_other();
        }
        return s;
    }

    // A record for a word that takes an operand to take: most often a
    // label's mark, else a label's address, a variable, a FUNCTION's name
    // (set or not), an address (raw or free-form), a free-form name, a
    // symbol named like a keyword, a comment, an operation, a FUNCTION, or
    // (in a body that declares one) a local.  A label's mark is followed by
    // the words in turn, so that every word is drawn after one.
    std::string operand_taken(bool locals) {
        switch (below(locals ? 15 : 13)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const roundtrip::OperandWords& w = roundtrip::operand_words();
            size_t k = next_word_++ % (w.before.size() + w.stacked.size());
            const std::string& word = k < w.before.size() ? w.before[k] : w.stacked[k - w.before.size()];
            after_labels_.insert(word);
            return label() + " " + word;
        }
        case 4: return "@" + label();
        case 5: return "_v" + std::to_string(below(3));
        case 6: return ".f" + std::to_string(below(2));
        case 7: return chance(50) ? "@\x02" "a b\x03" : "@ABC";
        case 8: return "ABC";
        case 9: return keyword_names[below(5)];
        case 10: return chance(50) ? "\"c\"" : "ADD";
        case 11: return "MONADIC 1 ;";
        case 12: return "@_v" + std::to_string(below(3));
        case 13: return "L1";
        default: return "@L1";
        }
    }

    // Words after it: one to three of those that take the record before
    // them, or one that takes a value pushed before it.
    std::string taking_words() {
        const roundtrip::OperandWords& w = roundtrip::operand_words();
        if (chance(25)) return " " + w.stacked[size_t(below(int(w.stacked.size())))];
        std::string s;
        for (int i = below(3) + 1; i > 0; --i) s += " " + w.before[size_t(below(int(w.before.size())))];
        return s;
    }

    // A FUNCTION whose body holds records among constants, each with words
    // that take it (or the value it pushes) as their operand.
    std::string operand_function() {
        bool locals = chance(20);
        std::string s = locals ? "VARS 1 MONADIC" : "MONADIC";
        for (int i = below(4) + 1; i > 0; --i) s += (chance(40) ? " 1 " : " ") + operand_taken(locals) + taking_words();
        return s + " ;";
    }

    // A value for a session of such FUNCTIONs: one, or items of one and of
    // a value of the sessions with labels.
    std::string operand_value() {
        if (chance(70)) return operand_function();
        std::string a = operand_function(), b = label_value(1);
        return chance(50) ? a + " ENCLOSE " + b + " ENCLOSE CATENATE" : b + " ENCLOSE " + a + " ENCLOSE CATENATE";
    }

    // A session of such values on the stack and in variables, after the
    // keyword symbols, a FUNCTION's name and a variable are set, with
    // changes to labels between them.
    std::string operand_session() {
        std::string s = keyword_symbols + "MONADIC 2 ; @.f0 SET 5 @_v1 SET .\n";
        int parts = below(4) + 2;
        for (int i = 0; i < parts; ++i) {
            s += operand_value() + (chance(40) ? " @_w" + std::to_string(i) + " SET" : "") + " .\n";
            for (int k = below(3); k > 0; --k) s += label_change() + " .\n";
        }
        return s;
    }

    // A name of the few that the sessions of forgotten symbols forget and
    // make again: variables, labels, a FUNCTION's name.
    std::string forgettable() {
        static const char* const names[] = {"_x0", "_x1", "_x2", "%a0", "%a1", ".g0"};
        return names[below(6)];
    }
    static bool is_label(const std::string& name) { return name[0] == '%'; }

    // A record of name in a body: the name (a label's address), its
    // address (raw now and then), or a label's definition.
    std::string record_of(const std::string& name) {
        switch (below(4)) {
        case 0: return is_label(name) ? name : "@" + name;
        case 1: return "@\x02" + name + "\x03";
        default: return is_label(name) ? "@" + name : name;
        }
    }

    // A FUNCTION naming some of the names (and the holders made so far),
    // now and then with a definition nested in it.
    std::string naming_function() {
        std::string s = "NILADIC";
        for (int i = below(3) + 1; i > 0; --i) {
            if (holders_ > 0 && chance(20)) s += " _h" + std::to_string(below(holders_));
            else s += " " + record_of(forgettable());
        }
        if (chance(20)) s += " NILADIC " + record_of(forgettable()) + " ;";
        return s + " 1 ;";
    }

    // A value for a name: a number (an integer, or a real, integral or
    // not: listed, an integral real reads back as an integer), such a
    // FUNCTION, or items of both.
    std::string forgettable_value() {
        switch (below(4)) {
        case 0: {
            std::string n = std::to_string(below(90));
            switch (below(3)) {
            case 0: return n;
            case 1: return n + ".";
            default: return n + ".25";
            }
        }
        case 1: return "5 ENCLOSE " + naming_function() + " ENCLOSE CATENATE";
        default: return naming_function();
        }
    }

    std::string set_line(const std::string& value, const std::string& name) {
        return value + (is_label(name) ? " '" + name + "' AT SET" : " @" + name + " SET");
    }

    // A session of such FUNCTIONs: names set and forgotten, any number of
    // times; FUNCTIONs naming them held in variables (and copied, sharing
    // their code), on the stack, and as the names' values; values set
    // through addresses that FUNCTIONs keep, after the names are forgotten;
    // holders forgotten too.  It ends with a FUNCTION holding a name
    // forgotten after it.
    std::string forgetting_session() {
        std::string s;
        holders_ = 0;
        live_.clear();
        int keepers = 0;
        for (int i = below(10) + 4; i > 0; --i) {
            switch (below(9)) {
            case 0:
            case 1: s += set_line(forgettable_value(), forgettable()); break;
            case 2:
                live_.push_back(holders_);
                s += set_line(naming_function(), "_h" + std::to_string(holders_++));
                break;
            case 3: s += naming_function(); break;
            case 4: {
                std::string name = forgettable();
                s += "NILADIC @\x02" + name + "\x03 ; @_p" + std::to_string(keepers++) + " SET";
                break;
            }
            case 5:
                if (keepers > 0) {
                    s += forgettable_value() + " _p" + std::to_string(below(keepers)) + " EXECUTE SET";
                    break;
                }
                [[fallthrough]];
            case 6: {
                std::string name = forgettable();
                s += is_label(name) ? "'" + name + "' AT FORGET" : "@" + name + " FORGET";
                break;
            }
            case 7:
                if (!live_.empty()) {
                    size_t at = below(static_cast<int>(live_.size()));
                    std::string from = "_h" + std::to_string(live_[at]);
                    if (chance(50)) {
                        int to = below(holders_);
                        s += from + " @_h" + std::to_string(to) + " SET";
                        if (std::find(live_.begin(), live_.end(), to) == live_.end()) live_.push_back(to);
                    } else {
                        s += "@" + from + " FORGET";
                        live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(at));
                    }
                    break;
                }
                [[fallthrough]];
            default: s += "\"c\" " + (chance(50) ? std::string("%a0") : std::string("%a1")); break;
            }
            s += " .\n";
        }
        std::string name = forgettable();
        std::string held = chance(50) ? "@\x02" + name + "\x03" : is_label(name) ? "@" + name : name;
        s += set_line(naming_function() + " ENCLOSE NILADIC " + held + " ; ENCLOSE CATENATE",
                      "_h" + std::to_string(holders_++)) +
             " .\n";
        return s + (is_label(name) ? "'" + name + "' AT FORGET .\n" : "@" + name + " FORGET .\n");
    }

    // The reader's own session for those: symbols of some of the names
    // and a FUNCTION of its own naming one.
    std::string forgetting_reader() {
        std::string s = "10 @_x0 SET 11 '%a1' AT SET NILADIC _x1 ; @_r SET .\n";
        if (chance(50)) s += "\"c\" %a0 12 @.g0 SET .\n";
        return s;
    }

    // The words drawn so far after a label's mark.
    const std::set<std::string>& words_after_labels() const { return after_labels_; }

    // The reader's own session: variables of its own, symbols named like
    // the keywords the sessions name (one of them unset), and the key of
    // the first record made first.
    std::string reader() {
        std::string s = "10 @_v0 SET 'r' @_r SET 11 'SIGN' AT SET 'EXP' AT DISCARD .\n";
        if (chance(50)) s += "(1 2) '" + made_first_key + "' AT SET .\n";
        if (chance(50)) s += "12 'FLOOR' AT SET 13 ' listed 2' AT SET .\n";
        return s;
    }

private:
    std::mt19937 generator_;
    bool keywords_forgotten_ = false;
    int holders_ = 0;
    std::vector<int> live_;  // the holders that hold a value
    size_t next_word_ = 0;
    std::set<std::string> after_labels_;
};

// The sessions each drawn test makes: so many, or the number the
// environment variable OSTREL_DRAWN_SESSIONS gives (to run many more by
// hand).
int drawn_sessions(int usual) {
    const char* asked = std::getenv("OSTREL_DRAWN_SESSIONS");
    int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : usual;
}

// Whether a value of the session (on the stack, in a symbol) holds a
// forgotten symbol.
bool holds_forgotten_symbols() {
    for (const Value* v = stack + 1; v <= sp; ++v)
        if (holds_forgotten(*v)) return true;
    for (SymbolEntry& bucket : symbols->bucket)
        for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next)
            if (e->value->flags != 0 && holds_forgotten(*e->value)) return true;
    return false;
}

class DrawnSessions : public session::Session {
protected:
    // Makes the session text (filled, every fourth time, to 1000 to 1023
    // values with a value of top on it that is never displayed before it
    // is saved) and checks that it reads back by LOAD and by READ into the
    // reader's session of draws.  Making it may report only the
    // compiler's notes on a suffix word after what is no operation (74,
    // 79: the record is dropped and the sentence runs) where notes is set,
    // nothing otherwise.
    void check_drawn(Draws& draws, int n, std::string text, const std::function<std::string()>& top_value,
                     bool notes = false);
    // The reader's session to read into, when not empty (else the draws'),
    // and whether the last session checked held forgotten symbols when
    // saved (its listing makes one again and forgets it).
    std::string reader_;
    bool held_forgotten_ = false;
};

// The codes of the messages reported while a drawn session is made, noted
// while one lives.
class MadeCodes {
public:
    MadeCodes() {
        codes_.clear();
        message_observer = [](int code) { codes_.push_back(code); };
    }
    ~MadeCodes() { message_observer = outer_; }
    MadeCodes(const MadeCodes&) = delete;
    MadeCodes& operator=(const MadeCodes&) = delete;
    // Whether making reported nothing (err empty), or, where notes are
    // allowed, only the compiler's notes on a suffix word after what is
    // no operation (74, 79: the record is dropped and the sentence runs).
    static bool only_notes(const std::string& err, bool notes) {
        if (codes_.empty()) return err.empty();
        for (int code : codes_)
            if (!notes || (code != E_MISSING_FUNCTION_FOR_OUTERPRODUCT && code != E_MISSING_FUNCTION_FOR_REDUCE))
                return false;
        return true;
    }

private:
    static inline std::vector<int> codes_;
    void (*outer_)(int) = message_observer;
};

TEST_F(DrawnSessions, ReadBackByLoadAndByReadIntoAReadersSession) {
    Draws draws(20240537);
    for (int n = 0, count = drawn_sessions(40); n < count; ++n) {
        fresh();
        check_drawn(draws, n, draws.session(), [&] { return draws.top_value(); });
        if (HasFailure()) break;
    }
    fresh();
}

// Sessions whose FUNCTIONs define labels, as users make them: checked by
// the same round trips, under full stacks too.
TEST_F(DrawnSessions, LabelsReadBackByLoadAndByReadIntoAReadersSession) {
    Draws draws(20261217);
    for (int n = 0, count = drawn_sessions(24); n < count; ++n) {
        fresh();
        check_drawn(draws, n, draws.label_session(), [&] { return draws.label_value(); });
        if (HasFailure()) break;
    }
    fresh();
}

// Sessions whose FUNCTIONs hold labels and names as the operands of every
// word that takes one (the suffix words and conditional marks, which take
// the record before them, and the instructions that take a value pushed
// before them), the words as the program's tables give them: checked by
// the same round trips, under full stacks too.  Every word is drawn after
// a label's mark.
TEST_F(DrawnSessions, OperandsReadBackByLoadAndByReadIntoAReadersSession) {
    Draws draws(20261220);
    for (int n = 0, count = drawn_sessions(24); n < count; ++n) {
        fresh();
        check_drawn(draws, n, draws.operand_session(), [&] { return draws.operand_value(); }, true);
        if (HasFailure()) break;
    }
    fresh();
    const roundtrip::OperandWords& words = roundtrip::operand_words();
    EXPECT_EQ(draws.words_after_labels().size(), words.before.size() + words.stacked.size());
    EXPECT_FALSE(words.before.empty() || words.stacked.empty());
}

// Sessions whose FUNCTIONs hold symbols forgotten after them, and made
// again any number of times: checked by the same round trips, under full
// stacks too, each of them holding forgotten symbols when saved.
TEST_F(DrawnSessions, ForgottenSymbolsReadBackByLoadAndByReadIntoAReadersSession) {
    Draws draws(20261231);
    int count = drawn_sessions(40), holding = 0;
    for (int n = 0; n < count; ++n) {
        fresh();
        std::string text = draws.forgetting_session();
        reader_ = draws.forgetting_reader();
        check_drawn(draws, n, text, [&] { return draws.naming_function(); });
        holding += held_forgotten_;
        if (HasFailure()) break;
    }
    fresh();
    reader_.clear();
    EXPECT_EQ(holding, count);
}

// The records the listing counts for a line, against those the compiler
// makes of the line's text, read as a sentence of its own in the writer's
// table (and taken back, unrun): for every value of drawn sessions that
// the listing writes as one line, on the stack and in a variable (its
// address and SET after it).
TEST_F(DrawnSessions, EveryLineCompilesToTheRecordsCounted) {
    Draws draws(20261218);
    Value* area = new_records(COMPILE_AREA_RECORDS);
    int64_t lines = 0;
    auto compiled = [&](const std::function<void(FILE*)>& write) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        listing_sentence_ended();
        write(f);
        std::fputs(" .", f);
        std::fputc('\0', f);
        std::fclose(f);
        reset_labels(nullptr);
        listing_sentence_ended();
        take_unlisted();
        TextCursor cursor{buffer, buffer + size};
        int64_t count = fill(area, symbols, &quads, nullptr, &cursor, 0);
        discard_compiled(area);
        std::string text(buffer, size - 1);
        std::free(buffer);
        return std::make_pair(count - 1, text);
    };
    auto check = [&](const std::function<void(FILE*)>& write, const std::string& session) {
        int64_t counted = records_written(write);
        auto [records, text] = compiled(write);
        EXPECT_EQ(counted, records) << text << "\n---\n" << session;
        ++lines;
    };
    // Sessions of each kind, and then sessions of labels and names as
    // operands, drawn apart.
    Draws operands(20261221);
    for (int n = 0, count = drawn_sessions(40), more = drawn_sessions(12); n < count + more && !HasFailure(); ++n) {
        fresh();
        std::string text = n >= count ? operands.operand_session() : n % 2 == 0 ? draws.session() : draws.label_session();
        {
            MadeCodes noting;
            ASSERT_TRUE(MadeCodes::only_notes(run(text).err, n >= count)) << text;
        }
        for (const Value* v = &stack[1]; v <= sp; ++v)
            if (!listed_as_expression(*v)) check([&](FILE* f) { list_value(f, *v); }, text);
        for (SymbolEntry& bucket : symbols->bucket)
            for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) {
                if (!e->value || e->value->flags == 0 || listed_as_expression(*e->value)) continue;
                check(
                    [&](FILE* f) {
                        list_value(f, *e->value);
                        put_symbol_address(f, e->name);
                        put_keyword(f, "SET");
                    },
                    text);
            }
    }
    block_free(area);
    fresh();
    // The sessions hold such lines.
    EXPECT_GT(lines, 100);
}

// Groups of names that share a hash chain, labels and variables mixed:
// each group the names of one bucket, found by hashing "%c<k>" and
// "_c<k>", the groups spread over the table's buckets.
std::vector<std::vector<std::string>> shared_chains(size_t groups) {
    std::map<uint32_t, std::vector<std::string>> buckets;
    for (int k = 0; k < 4000; ++k)
        for (const char* kind : {"%c", "_c"}) {
            std::string name = kind + std::to_string(k);
            buckets[symbol_hash(name.c_str())].push_back(name);
        }
    std::vector<std::vector<std::string>> shared;
    for (auto& [bucket, names] : buckets)
        if (names.size() > 1) shared.push_back(names);
    std::vector<std::vector<std::string>> spread;
    for (size_t i = 0; i < groups && !shared.empty(); ++i) spread.push_back(shared[i * shared.size() / groups]);
    return spread;
}

// Sessions of names that share chains, made in drawn orders: labels set by
// AT, FUNCTIONs naming a chain's labels and variables in another order,
// held in variables of their own, symbols forgotten and made again.
class ChainDraws {
public:
    ChainDraws(uint32_t seed, std::vector<std::vector<std::string>> chains)
        : generator_(seed), chains_(std::move(chains)) {}
    int below(int n) { return int(generator_() % uint32_t(n)); }

    std::string name() {
        const std::vector<std::string>& chain = chains_[size_t(below(int(chains_.size())))];
        return chain[size_t(below(int(chain.size())))];
    }
    std::string set(const std::string& n) {
        std::string value = std::to_string(below(90));
        return n[0] == '%' ? value + " '" + n + "' AT SET" : value + " @" + n + " SET";
    }
    // A variable to hold a FUNCTION: of the chains' or of its own.
    std::string holder() {
        for (int tries = 0; tries < 8; ++tries) {
            std::string n = name();
            if (n[0] == '_') return n;
        }
        return "_f" + std::to_string(below(6));
    }
    std::string forget(const std::string& n) { return n[0] == '%' ? "'" + n + "' AT FORGET" : "@" + n + " FORGET"; }
    // A FUNCTION naming a chain's names in a drawn order (a label as its
    // definition, a variable as its value).
    std::string function() {
        std::vector<std::string> names = chains_[size_t(below(int(chains_.size())))];
        std::shuffle(names.begin(), names.end(), generator_);
        std::string s = "MONADIC";
        for (const std::string& n : names) s += " " + n;
        return s + " ;";
    }
    // Most chains' names set first, each chain in a drawn order; then
    // drawn steps.
    std::string session() {
        std::string s;
        for (const std::vector<std::string>& chain : chains_) {
            if (below(4) == 0) continue;
            std::vector<std::string> names = chain;
            std::shuffle(names.begin(), names.end(), generator_);
            for (const std::string& n : names) s += set(n) + " ";
            s += ".\n";
        }
        for (int i = below(8) + 6; i > 0; --i) {
            switch (below(6)) {
            case 0: s += set(name()); break;
            case 1:
            case 2:
            case 3: s += function() + " @" + holder() + " SET"; break;
            case 4: s += function(); break;
            default: s += forget(name()); break;
            }
            s += " .\n";
        }
        return s;
    }
    // A reader's own session: variables of those chains.
    std::string reader() {
        std::string s;
        for (int i = below(4) + 2; i > 0;) {
            std::string n = name();
            if (n[0] != '_') continue;
            s += set(n) + " .\n";
            --i;
        }
        return s;
    }

private:
    std::mt19937 generator_;
    std::vector<std::vector<std::string>> chains_;
};

// A session of n FUNCTIONs holding symbols forgotten after them: n
// variables of one name, each held by a variable of its own and by the
// value of a label of its own (kept under a key for the whole listing),
// and a chain of n variables forgotten in turn, each one's value a
// FUNCTION naming the one before.
std::string many_forgotten(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i), next = std::to_string(i + 1);
        s += k + " @_x SET NILADIC _x ; @_v" + k + " SET NILADIC _x ; '%l" + k + "' AT SET NILADIC _y" + k + " ; @_y" +
             next + " SET .\n@_x FORGET @_y" + k + " FORGET .\n";
    }
    return s;
}

class ManyForgotten : public session::Session {
protected:
    session::OwnDirectory directory;
    void SetUp() override {
        fresh();
        directory.enter("forgotten");
    }
    void TearDown() override {
        directory.leave();
        fresh();
    }
    // The bytes made while the session of n saves, and while it loads in
    // a fresh session; read back, it gives its values and saves alike.
    std::pair<uint64_t, uint64_t> bytes(int n) {
        fresh();
        EXPECT_EQ(run(many_forgotten(n)).err, "");
        uint64_t before = allocation_hook.bytes_made.load();
        EXPECT_EQ(run("'m1' SAVE .\n").err, "");
        uint64_t saving = allocation_hook.bytes_made.load() - before;
        std::string saved = file_text("m1");
        fresh();
        before = allocation_hook.bytes_made.load();
        EXPECT_EQ(run("'m1' LOAD .\n").err, "");
        uint64_t loading = allocation_hook.bytes_made.load() - before;
        std::string last = std::to_string(n - 1);
        session::Output sum = run("_v" + last + " EXECUTE '%l" + last + "' GET EXECUTE ADD _v0 EXECUTE ADD PRINT .\n");
        EXPECT_EQ(sum.err, "");
        EXPECT_NE(sum.out.find("\n " + std::to_string(2 * (n - 1)) + "\n"), std::string::npos) << sum.out;
        EXPECT_EQ(run("'m2' SAVE .\n").err, "");
        EXPECT_TRUE(file_text("m2") == saved) << "the session read back saves otherwise";
        return {saving, loading};
    }
};

// Saving and loading take bytes linear in the forgotten symbols: at 2n at
// most a little over twice those at n.
TEST_F(ManyForgotten, SaveAndLoadInLinearBytes) {
    auto once = bytes(150), twice = bytes(300);
    RecordProperty("bytes", std::to_string(once.first) + " " + std::to_string(twice.first) + " " +
                                std::to_string(once.second) + " " + std::to_string(twice.second));
    EXPECT_GT(once.first, 0u);
    EXPECT_GT(once.second, 0u);
    EXPECT_LT(double(twice.first), 2.5 * double(once.first)) << once.first << " then " << twice.first;
    EXPECT_LT(double(twice.second), 2.5 * double(once.second)) << once.second << " then " << twice.second;
}

// What a chain's symbols read back as does not depend on the order they
// were made: a session saves, reads back (as LOAD in a new process does)
// and saves again byte for byte; and a session read into a reader's own
// whose symbols share those chains, saved, reads back and saves again the
// same too.
TEST_F(DrawnSessions, SharedChainsSaveAgainByteForByte) {
    std::vector<std::vector<std::string>> chains = shared_chains(8);
    ASSERT_EQ(chains.size(), 8u);
    ChainDraws draws(20261219, chains);
    session::OwnDirectory directory;
    directory.enter("chains");
    int differed = 0;
    for (int n = 0, count = drawn_sessions(12); n < count && !HasFailure(); ++n) {
        fresh();
        std::string text = draws.session(), reader = draws.reader();
        ASSERT_EQ(run(text).err, "") << text;
        std::string saved = roundtrip::saved_text();
        roundtrip::Outcome loaded = roundtrip::check_session();
        roundtrip::Outcome read = roundtrip::check_read_into(reader);
        ASSERT_TRUE(loaded.compared && read.compared) << text;
        for (const std::string& d : loaded.differences) ADD_FAILURE() << "LOAD: " << d << "\n" << text << "\n" << loaded.first;
        for (const std::string& d : read.differences)
            ADD_FAILURE() << "READ: " << d << "\n" << text << "\n---\n" << reader << "\n---\n" << read.first;
        // The session READ into the reader's.
        ASSERT_EQ(run("'s' SAVE .\n").err, "");
        fresh();
        ASSERT_EQ(run(reader + "'s' READ .\n").err, "") << text << "\n---\n" << reader;
        roundtrip::Outcome merged = roundtrip::check_session();
        ASSERT_TRUE(merged.compared) << text << "\n---\n" << reader;
        for (const std::string& d : merged.differences)
            ADD_FAILURE() << "READ, then LOAD: " << d << "\n" << text << "\n---\n" << reader << "\n" << merged.first;
        differed += saved != merged.first;
    }
    directory.leave();
    fresh();
    // The readers' symbols joined the sessions' chains.
    EXPECT_GT(differed, 0);
}

void DrawnSessions::check_drawn(Draws& draws, int n, std::string text, const std::function<std::string()>& top_value,
                                bool notes) {
    {
        std::optional<MadeCodes> noting(std::in_place);
        session::Output made = run(text);
        // Every fourth session is filled to 1000 to 1023 values, a value on
        // top that is never displayed before it is saved.
        if (n % 4 == 3) {
            int values = 1000 + draws.below(24);
            int depth = int(sp - stack);
            // Made aside first, it needs no room above the values filled
            // (a local record alone, which no variable holds, takes at most
            // two; items joined to one are held as any value).
            std::string value = top_value(), top, last;
            if (value == "VARS 1 NILADIC OFF ; EXECUTE" || value == "VARS 1 NILADIC @L1 ; EXECUTE") {
                last = value + " 1 DISCARD .\n";
            } else {
                top = value + " @_t SET .\n";
                last = "_t @_t FORGET 1 DISCARD .\n";
            }
            std::string fill = ones(values - 1 - depth);
            text += top + fill + last;
            session::Output filled = run(top + fill + last);
            made.err += filled.err;
            EXPECT_EQ(sp - stack, values) << text;
        }
        bool only_notes = MadeCodes::only_notes(made.err, notes);
        noting.reset();
        std::string reader = reader_.empty() ? draws.reader() : reader_;
        // The unset local slots are left without a report.
        ASSERT_TRUE(only_notes) << made.err << "\n" << text;
        std::string why;
        EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << why << "\n" << text;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        roundtrip::Outcome loaded = roundtrip::check_session();
        roundtrip::Outcome read = roundtrip::check_read_into(reader);
        ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded.compared && read.compared) << text;
        held_forgotten_ = holds_forgotten_symbols();
        EXPECT_EQ(err, "") << text;
        for (const std::string& d : loaded.differences) ADD_FAILURE() << "LOAD: " << d << "\n" << text << "\n" << loaded.first;
        for (const std::string& d : read.differences)
            ADD_FAILURE() << "READ: " << d << "\n" << text << "\n---\n" << reader << "\n---\n" << read.first;
    }
}

}  // namespace
