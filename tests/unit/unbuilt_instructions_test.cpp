// The README's two lists of what is not built, held against the machine:
// every instruction that its own name compiles to runs on each of two sets
// of operands, and those that report 993 are exactly the ones the list of
// refused instructions names, those that report nothing, print nothing and
// leave their operands as they were exactly the ones the list of
// no-operations names.  A refusal added or built, or a no-operation given
// its work, that the README does not follow fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "oom_session.h"
#include "opcodes.h"
#include "streams.h"

namespace {

// The README of the sources.
std::string readme_text() {
    std::ifstream in(OSTREL_README);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The instruction names in backquotes in the README's item that begins
// with opening, up to the next item or heading; the item must be there.
std::set<std::string> listed(const std::string& readme, const std::string& opening) {
    std::set<std::string> names;
    size_t at = readme.find("\n- " + opening);
    EXPECT_NE(at, std::string::npos) << "no README item begins with \"" << opening << "\"";
    if (at == std::string::npos) return names;
    size_t end = std::min(readme.find("\n- ", at + 1), readme.find("\n#", at + 1));
    std::string item = readme.substr(at, end == std::string::npos ? std::string::npos : end - at);
    static const std::regex name("`([A-Z][A-Z0-9_]*)`");
    for (std::sregex_iterator m(item.begin(), item.end(), name), none; m != none; ++m) names.insert((*m)[1]);
    return names;
}

std::string joined(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += " " + n;
    return s;
}

// The codes reported while a sentence runs.
std::vector<int> reported;
void note_report(int code) { reported.push_back(code); }

class UnbuiltInstructions : public session::Session {
public:
    static void fresh_session() { fresh(); }

protected:
    session::OwnDirectory directory;  // file instructions write only here
    void SetUp() override {
        fresh();
        directory.enter("unbuilt");
        message_observer = note_report;
    }
    void TearDown() override {
        message_observer = nullptr;
        fresh();
        directory.leave();
    }
};

// Two sets of three operands, a nested matrix of texts on top of one and
// a numeric matrix on top of the other.  On them every instruction that is
// built does something or reports something, apart from those whose work
// is not on their operands (below): none is left as it was by chance (a
// simple vector would be by RAVEL, ENLIST or DISCLOSE, a character by the
// logical functions), and none waits or goes on for long (the control
// instructions find no count, no target, no FUNCTION; SLEEP waits a
// millisecond).
constexpr const char* OPERAND_SETS[] = {"'ab' (1 2 3) ('cd' 'ef') (2 1) RESHAPE",
                                        "(1 2 3) 'ab' (0.001 65) (2 1) RESHAPE"};

// Not run: they wait for standard input, or end the session.
bool waits_or_ends(uint16_t op) { return op == INPUT || op == QUOTEDIN || op == ENDPROCESS; }

// Built instructions that may leave their operands as they were: their
// work is elsewhere.  NOOP is the instruction that does nothing; WIPE
// empties the symbol table, RETURN ends the run it is in, OPERATOR marks a
// FUNCTION on top.
bool works_elsewhere(uint16_t op) { return op == NOOP || op == WIPE || op == RETURN || op == OPERATOR; }

// Whether the compiled sentence holds an OPERATOR record of op.
bool compiled_to(int64_t count, uint16_t op) {
    for (int64_t i = 0; i < count; ++i)
        if ((instructions[i].flags & ISOPERATOR) && opcode_of(instructions[i]) == op) return true;
    return false;
}

// Compiles text as one sentence; returns its record count.
int64_t compile(const std::string& text) {
    streams::Reading input(text);
    return fill(instructions, symbols, &quads, input.file(), nullptr, 0);
}

// What one instruction did to one set of operands.
struct Effect {
    bool reached = false;   // its name (or a function and its name) compiles to it
    bool refused = false;   // it reported 993
    bool untouched = false; // it reported nothing, printed only the top and left the stack as it was
};

// Runs the instruction named name (opcode op) on the operands in a fresh
// session.
Effect effect(const std::string& name, uint16_t op, const char* operands) {
    Effect e;
    UnbuiltInstructions::fresh_session();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run_sentence(compile(std::string(operands) + " .\n"));
    Value before[4];
    std::memcpy(static_cast<void*>(before), &stack[0], sizeof before);
    Value* sp_before = sp;
    ::testing::internal::GetCapturedStdout();
    // What a sentence of no work prints: the value on top.
    ::testing::internal::CaptureStdout();
    run_sentence(compile("NOOP .\n"));
    const std::string shown = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    // A suffix word follows the function it applies.
    int64_t count = compile(name + " .\n");
    if (!compiled_to(count, op)) {
        discard_compiled(instructions);
        count = compile("ADD " + name + " .\n");
    }
    e.reached = compiled_to(count, op);
    reported.clear();
    if (e.reached) run_sentence(count);
    else discard_compiled(instructions);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    e.refused = std::find(reported.begin(), reported.end(), int(E_NOT_IMPLEMENTED)) != reported.end();
    if (e.refused) {
        EXPECT_NE(err.find("993 - instruction ignored -- not implemented yet."), std::string::npos) << name;
    }
    e.untouched = reported.empty() && out == shown && sp == sp_before &&
                  std::memcmp(static_cast<void*>(before), &stack[0], sizeof before) == 0;
    return e;
}

TEST_F(UnbuiltInstructions, TheReadmeListsWhatTheMachineRefusesAndPassesOver) {
    std::set<std::string> refused, passed_over;
    int reached = 0;
    for (int op = 0; op < OPCODE_COUNT; ++op) {
        const std::string name = Instructions[op];
        if (name.empty() || waits_or_ends(uint16_t(op))) continue;
        bool is_refused = false, is_untouched = true, is_reached = true;
        for (const char* operands : OPERAND_SETS) {
            if (is_refused) break;  // what the other set does tells no more
            Effect e = effect(name, uint16_t(op), operands);
            is_reached = is_reached && e.reached;
            is_refused = is_refused || e.refused;
            is_untouched = is_untouched && e.untouched;
        }
        if (!is_reached) continue;  // its name compiles to another instruction
        ++reached;
        if (is_refused) refused.insert(name);
        if (is_untouched && !works_elsewhere(uint16_t(op))) passed_over.insert(name);
    }
    // Most instructions are reached by their own names; a scan that reached
    // none would compare nothing.
    EXPECT_GT(reached, 180);
    EXPECT_GT(refused.size(), 40u);
    EXPECT_GT(passed_over.size(), 20u);

    const std::string readme = readme_text();
    ASSERT_FALSE(readme.empty()) << "README.md not found";
    std::set<std::string> readme_refused = listed(readme, "Refused with message 993");
    std::set<std::string> readme_passed_over = listed(readme, "These instructions pass as no-operations");
    EXPECT_EQ(joined(readme_refused), joined(refused));
    EXPECT_EQ(joined(readme_passed_over), joined(passed_over));
}

}  // namespace
