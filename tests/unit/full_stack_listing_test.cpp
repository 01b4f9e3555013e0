// A session saved with its stack full up to the file's name reads back
// whole: a value listed as an expression takes its places above the values
// read back below it, and at the top of a full stack only its own place and
// the one the name took are left (one more one place below the top).  Such
// a value is then written with its most demanding item first, or, where even
// that would not fit, made first, before the stack, under a key of its own
// (beside what the table read into held under it, which its line sets
// again).  Each
// value below is made in the variable v (so that it is built from
// operations as a session builds it), the stack is filled, and the value is
// pushed at the top or one place below it.  Then SAVE and DUMPSTACK are
// each read back by LOAD into a fresh interpreter, and the round-trip check
// compares every value.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "bounds.h"
#include "oom_session.h"
#include "session_roundtrip.h"

namespace {

struct ValueCase {
    const char* id;
    const char* makes;  // a sentence part that leaves the value on the stack
    // The places its expression takes read back: a literal one, an item
    // or cell joined to those before it one more than alone, the AND that
    // makes an item of a simple scalar four (its operands and the two cells
    // it pairs), the shape of RESHAPE one above the joined cells.
    int places;
    // The places it takes with its most demanding item or cell first, at
    // every level.
    int lean;
};

// A later item at the bottom of many levels, each of them a later item
// after 7: the usual order takes one place more for every level, more than
// the whole stack at the last, the lean one two at every level.  Sentences
// end between the levels, whose value the stack carries on.
// As deep as values nest: the bottom vector has depth 2.
constexpr int LEVELS = int(NESTING_LIMIT) - 2;
std::string many_levels() {
    std::string s = "(1 2) ENCLOSE 4611686018427387903 DUPLICATE ADD CATENATE";
    for (int level = 1; level <= LEVELS; ++level) s += level % 200 == 0 ? " ENCLOSE 7 SWAP CATENATE .\n" : " ENCLOSE 7 SWAP CATENATE";
    return s;
}
const std::string levels = many_levels();

// Each kind of value a listing writes as an expression, alone, as a later
// item (after the item (1 2)) and one level deeper (that vector enclosed
// again, after 7).
const ValueCase values[] = {
    {"WideInteger", "4611686018427387903 DUPLICATE ADD", 2, 2},
    {"WideVector", "(4611686018427387903 1) DUPLICATE ADD", 2, 2},
    {"WideIntegerLater", "(1 2) ENCLOSE 4611686018427387903 DUPLICATE ADD CATENATE", 3, 2},
    {"WideIntegerDeeper", "7 (1 2) ENCLOSE 4611686018427387903 DUPLICATE ADD CATENATE ENCLOSE CATENATE", 4, 2},
    {"WideItems", "((4611686018427387903 1) (3 4611686018427387903)) DUPLICATE ADD", 3, 3},
    {"WideItemsDeeper", "7 ((4611686018427387903 1) (3 4611686018427387903)) DUPLICATE ADD ENCLOSE CATENATE", 4, 3},
    {"ScalarItem", "(()) 5 RAVEL AND", 4, 4},
    {"ScalarItemLater", "(()) 5 RAVEL AND (1 2) ENCLOSE SWAP CATENATE", 5, 4},
    {"ScalarItemDeeper", "7 (()) 5 RAVEL AND (1 2) ENCLOSE SWAP CATENATE ENCLOSE CATENATE", 6, 4},
    {"QuoteItem", "(()) 34 ENASCII AND", 4, 4},
    {"QuoteItemLater", "(()) 34 ENASCII AND (1 2) ENCLOSE SWAP CATENATE", 5, 4},
    {"QuoteItemDeeper", "7 (()) 34 ENASCII AND (1 2) ENCLOSE SWAP CATENATE ENCLOSE CATENATE", 6, 4},
    {"QuoteCellLater", "(1 2) ENCLOSE 34 ENASCII CATENATE", 2, 2},
    {"FunctionItem", "MONADIC 1 ADD ; ENCLOSE 5 CATENATE", 2, 2},
    {"FunctionItemLater", "(1 2) ENCLOSE MONADIC 1 ADD ; ENCLOSE CATENATE", 2, 2},
    {"FunctionItemDeeper", "7 (1 2) ENCLOSE MONADIC 1 ADD ; ENCLOSE CATENATE ENCLOSE CATENATE", 3, 2},
    {"AddressItemLater", "(1 2) ENCLOSE @_x ENCLOSE CATENATE", 2, 2},
    {"AddressItemDeeper", "7 (1 2) ENCLOSE @_x ENCLOSE CATENATE ENCLOSE CATENATE", 3, 2},
    // A name holding the byte that ends a raw name, a newline and a double
    // quote: its characters (two texts and the quote joined) and AT.
    {"CharacterAddressItemLater", "(1 2) ENCLOSE (97 3 10 34 98) ENASCII AT ENCLOSE CATENATE", 3, 2},
    {"NulByte", "0 ENASCII", 1, 1},
    {"NulText", "(65 0 66) ENASCII", 2, 2},
    {"NulCellLater", "(1 2) ENCLOSE 0 ENASCII CATENATE", 2, 2},
    {"NulTextDeeper", "7 (1 2) ENCLOSE (65 0 66) ENASCII ENCLOSE CATENATE ENCLOSE CATENATE", 4, 2},
    {"MarkedItemLater", "(3 4) ENCLOSE 1 CHECK (1 2) ?Y ENCLOSE CATENATE", 2, 2},
    {"EmptyItemLater", "3 #NIL ENCLOSE CATENATE", 2, 2},
    {"ItemOfAScalar", "(4 5) ENCLOSE 6 CATENATE FIRST", 1, 1},
    {"WideIntegerManyLevels", levels.c_str(), 3 + LEVELS, 2},
    {"ItemsReshaped", "(1 2) ENCLOSE (()) 5 RAVEL AND CATENATE 4611686018427387903 DUPLICATE ADD CATENATE (3 1) RESHAPE", 5, 4},
};

enum Place { AT_THE_TOP, BELOW_THE_TOP };

struct FullStackCase {
    ValueCase value;
    Place place;
};

void PrintTo(const FullStackCase& c, std::ostream* os) {
    *os << c.value.makes << (c.place == AT_THE_TOP ? " at the top" : " below the top");
}

std::vector<FullStackCase> full_stack_cases() {
    std::vector<FullStackCase> cases;
    for (const ValueCase& v : values)
        for (Place p : {AT_THE_TOP, BELOW_THE_TOP}) cases.push_back({v, p});
    return cases;
}

// The session: v made, the stack filled so that, with the value and the
// file's name, it is full.
std::string full_session(const FullStackCase& c) {
    // Records the value and the name leave of the stack; one more for the 1
    // above the value.
    int fill = STACK_LIMIT - 2 - (c.place == BELOW_THE_TOP ? 1 : 0);
    std::ostringstream s;
    s << c.value.makes << " @_v SET .\n";
    for (int i = 0; i < fill; ++i) s << "1" << ((i + 1) % 200 == 0 ? " .\n" : " ");
    s << ".\n_v" << (c.place == BELOW_THE_TOP ? " 1" : "") << " .\n";
    return s.str();
}

// The key of the first record made first: ' listed 1' and the key that
// RESULT gives MONADIC DISCARD ; after it ("mO", the pairs of DISCARD and
// FUNCTIONEND, ";").
const std::string made_first_key = " listed 1mOdI. ;";

std::string file_text(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FullStack : public session::Session, public ::testing::WithParamInterface<FullStackCase> {
protected:
    session::OwnDirectory directory;
    void SetUp() override {
        fresh();
        directory.enter("fullstack");
    }
    void TearDown() override {
        directory.leave();
        fresh();
    }
};

TEST_P(FullStack, SavedReadsBackWhole) {
    const FullStackCase& c = GetParam();
    session::Output made = run(full_session(c));
    ASSERT_EQ(made.err, "");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session();
    ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.compared);
    EXPECT_EQ(err, "") << o.first;
    EXPECT_EQ(o.first, o.second);
    for (const std::string& d : o.differences) ADD_FAILURE() << d;
    // Listed as ever where its expression fits; else in the lean order
    // (the cells before the most demanding one joined by SWAP CATENATE),
    // where that fits; else made first under a key.
    int room = c.place == AT_THE_TOP ? 2 : 3;
    EXPECT_EQ(o.first.find(" SWAP CATENATE") != std::string::npos, c.value.places > room && c.value.lean <= room)
        << o.first;
    EXPECT_EQ(o.first.find(" '" + made_first_key + "' GET REST DISCLOSE") != std::string::npos, c.value.lean > room)
        << o.first;
    EXPECT_EQ(o.first.find(" listed 2"), std::string::npos) << o.first;
}

// SAVE and DUMPSTACK, each read back by LOAD into a fresh interpreter,
// leave a session that saves as the original did.
TEST_P(FullStack, LoadedInANewRunAlike) {
    const FullStackCase& c = GetParam();
    for (const char* instruction : {"SAVE", "DUMPSTACK"}) {
        fresh();
        std::string session = full_session(c);
        // The file's name takes the last place.
        session::Output made = run(session.substr(0, session.size() - 2) + "'f.sav' " + instruction + " .\n");
        ASSERT_EQ(made.err, "") << instruction;
        std::string before = roundtrip::saved_text();
        // DUMPSTACK writes no symbol: v is not read back.
        if (std::string(instruction) == "DUMPSTACK") run("@_v FORGET .\n"), before = roundtrip::saved_text();
        std::string saved = file_text("f.sav");
        fresh();
        session::Output loaded = run("'f.sav' LOAD .\n");
        EXPECT_EQ(loaded.err, "") << instruction << "\n" << saved;
        EXPECT_EQ(roundtrip::saved_text(), before) << instruction;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, FullStack, ::testing::ValuesIn(full_stack_cases()),
                         [](const ::testing::TestParamInfo<FullStackCase>& info) {
                             return std::string(info.param.value.id) +
                                    (info.param.place == AT_THE_TOP ? "AtTheTop" : "BelowTheTop");
                         });

}  // namespace
