// Where REMEMBER's sentences end, byte for byte against fixed texts kept
// in tests/listings: a line goes into the sentence it follows unless the
// records counted for it would take that sentence beyond a compiled
// sentence's records (PROGRAM_RECORDS), and each line is counted as if it
// began a sentence of its own, so a symbol named like a keyword that its
// FUNCTION needs made again is counted as made on every line.  The cases
// are FUNCTIONs naming a symbol ADD that has since been forgotten (7
// records counted each, 5 written after the first of a sentence) and
// variables holding an integer (3 records each): one where the names made
// earlier in a sentence would fit all 200 lines in one, and those whose
// lines come to one record less than a sentence holds, exactly as many,
// and one more.  The lines come in the table's order (bucket, then name):
// a FUNCTION's line makes ADD (an address of it, discarded) before its
// definition, and the first of a sentence is preceded by the FUNCTION run
// that forgets ADD again where the table read into had none.  Each text
// also reads back: READ into a fresh session, REMEMBER writes it again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "oom_session.h"
#include "test_files.h"

namespace {

struct SentencesCase {
    const char* what;   // also the fixed text's name, with ".lst"
    int functions;      // MONADIC ADD ; in _f0, _f1 ...
    int variables;      // K in _vK
};

void PrintTo(const SentencesCase& c, std::ostream* os) { *os << c.what; }

const SentencesCase sentences_cases[] = {
    {"made_names_200", 200, 0},
    {"records_1023", 141, 12},
    {"records_1024", 142, 10},
    {"records_1025", 143, 8},
};

// The session of a case: ADD made and set, so that each FUNCTION's body
// names it, then forgotten, and the table remembered in r.
std::string session_of(const SentencesCase& c) {
    std::string s = "1 'ADD' AT SET .\n";
    for (int k = 0; k < c.functions; ++k) s += "MONADIC ADD ; @_f" + std::to_string(k) + " SET .\n";
    for (int k = 0; k < c.variables; ++k) s += std::to_string(k) + " @_v" + std::to_string(k) + " SET .\n";
    return s + "'ADD' FORGET .\n'r' REMEMBER .\n";
}

class RememberSentences : public session::Session, public ::testing::WithParamInterface<SentencesCase> {
protected:
    void SetUp() override {
        Session::SetUp();
        directory.enter("sentences");
    }
    void TearDown() override { directory.leave(); }
    session::OwnDirectory directory;
};

TEST_P(RememberSentences, RememberEndsItsSentencesAsTheFixedTextDoes) {
    const SentencesCase& c = GetParam();
    const std::string fixed = file_bytes(std::string(OSTREL_LISTINGS) + "/" + c.what + ".lst", "(missing)");
    ASSERT_NE(fixed, "(missing)");
    session::Output made = run(session_of(c));
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(file_bytes("r", "(none)"), fixed);
    // Read back from the fixed text into a fresh session.
    fresh();
    {
        std::ofstream copy("r0", std::ios::binary);
        copy << fixed;
    }
    session::Output read_back = run("'r0' READ .\n'r1' REMEMBER .\n");
    EXPECT_EQ(read_back.err, "");
    EXPECT_EQ(file_bytes("r1", "(none)"), fixed);
}

INSTANTIATE_TEST_SUITE_P(EachCase, RememberSentences, ::testing::ValuesIn(sentences_cases),
                         [](const ::testing::TestParamInfo<SentencesCase>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
