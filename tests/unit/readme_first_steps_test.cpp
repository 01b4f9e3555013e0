// The README's first steps, held against the program.  Its section
// "First steps" shows indented examples: a line that ends with a full stop
// is a sentence, the lines under it are what the program shows for it
// (its empty lines left out), and a block that begins without a sentence
// is what the end of the input shows once more.  The sentences run as the
// README says a script runs (a file given as the input of -q) and at the
// prompt, where each prompt marks off what one sentence shows; and the
// transcript case of the first steps, which checks every byte, must run
// these same sentences.  A README example and the program that part, or a
// section gone, fail here.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_files.h"

namespace {

struct Example {
    std::string sentence;
    std::vector<std::string> shown;
};

struct FirstSteps {
    bool found = false;
    std::vector<Example> examples;
    std::vector<std::string> at_end;  // what the end of the input shows
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

bool blank(const std::string& l) { return l.find_first_not_of(" \t\r") == std::string::npos; }

// The lines of text that are not blank, in order.
std::vector<std::string> shown_lines(const std::string& text) {
    std::vector<std::string> shown;
    for (const std::string& l : lines_of(text))
        if (!blank(l)) shown.push_back(l);
    return shown;
}

// The examples of the README's section, from its heading to the next one.
FirstSteps first_steps() {
    FirstSteps steps;
    const std::string readme = file_bytes(OSTREL_README);
    const std::string heading = "\n## First steps\n";
    size_t at = readme.find(heading);
    if (at == std::string::npos) return steps;
    steps.found = true;
    at += heading.size();
    size_t end = readme.find("\n## ", at);
    bool in_block = false, block_has_sentence = false;
    for (const std::string& l : lines_of(readme.substr(at, end == std::string::npos ? end : end - at))) {
        if (l.rfind("    ", 0) != 0) {
            in_block = false;
            continue;
        }
        if (!in_block) block_has_sentence = false;
        in_block = true;
        std::string text = l.substr(4);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty() && text.back() == '.') {
            EXPECT_TRUE(steps.at_end.empty()) << "a sentence after what the end of the input shows: " << text;
            steps.examples.push_back({text, {}});
            block_has_sentence = true;
        } else if (block_has_sentence) {
            steps.examples.back().shown.push_back(text);
        } else {
            steps.at_end.push_back(text);
        }
    }
    return steps;
}

std::string script_of(const FirstSteps& steps) {
    std::string script;
    for (const Example& e : steps.examples) script += e.sentence + "\n";
    return script;
}

using programrun::Outcome;

// Runs the program with args in a fresh directory that holds steps.ost,
// the script, with that file as its input, or with no input when
// script_is_input is false.
Outcome run_script(const std::vector<std::string>& args, const std::string& script, bool script_is_input = true) {
    return programrun::run(OSTREL_PROGRAM, args, script,
                           {.directory = "/tmp/ostrel_first_steps_XXXXXX",
                            .input_file = "steps.ost",
                            .input_read = script_is_input});
}

class ReadmeFirstSteps : public ::testing::Test {
protected:
    FirstSteps steps = first_steps();
    void SetUp() override {
        ASSERT_TRUE(steps.found) << "the README has no section \"First steps\"";
        ASSERT_FALSE(steps.examples.empty()) << "the first steps show no sentence";
        ASSERT_FALSE(steps.at_end.empty()) << "the first steps do not show the end of the input";
        for (const Example& e : steps.examples) EXPECT_FALSE(e.shown.empty()) << "nothing shown under " << e.sentence;
    }
};

// As a script: every line the README shows, and nothing else, in order.
TEST_F(ReadmeFirstSteps, AScriptShowsWhatTheReadmeShows) {
    Outcome o = run_script({"-q"}, script_of(steps));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    std::vector<std::string> expected;
    for (const Example& e : steps.examples) expected.insert(expected.end(), e.shown.begin(), e.shown.end());
    expected.insert(expected.end(), steps.at_end.begin(), steps.at_end.end());
    EXPECT_EQ(shown_lines(o.out), expected) << o.out;
}

// At the prompt: what shows between one prompt and the next is what the
// README shows under that sentence; after the last prompt, what it shows
// for the end of the input, and the good-bye.
TEST_F(ReadmeFirstSteps, EachSentenceShowsWhatTheReadmeShowsUnderIt) {
    Outcome o = run_script({}, script_of(steps));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "\n--- Hello. (0) ---");
    static const std::regex prompt("\n\nOstrel \\[[0-9]+\\]> ");
    std::vector<std::string> pieces;
    for (std::sregex_token_iterator p(o.out.begin(), o.out.end(), prompt, -1), none; p != none; ++p)
        pieces.push_back(*p);
    // The banner, one piece per sentence, the end of the input.
    ASSERT_EQ(pieces.size(), steps.examples.size() + 2) << o.out;
    for (size_t k = 0; k < steps.examples.size(); ++k)
        EXPECT_EQ(shown_lines(pieces[k + 1]), steps.examples[k].shown) << steps.examples[k].sentence;
    std::vector<std::string> at_end = steps.at_end;
    at_end.push_back("--- Good bye. (999) ---");
    EXPECT_EQ(shown_lines(pieces.back()), at_end);
}

// The script named as an argument is not run: the session reads its own
// input, here none, and shows the empty stack once at its end.
TEST_F(ReadmeFirstSteps, AScriptNamedAsAnArgumentIsNotRun) {
    Outcome o = run_script({"steps.ost"}, script_of(steps), false);
    EXPECT_EQ(o.status, 0);
    const std::string first_prompt = "\n\nOstrel [0]> ";
    size_t at = o.out.find(first_prompt);
    ASSERT_NE(at, std::string::npos) << o.out;
    const std::vector<std::string> after = {"-", "--- Good bye. (999) ---"};
    EXPECT_EQ(shown_lines(o.out.substr(at + first_prompt.size())), after) << o.out;
}

// The transcript case that checks every byte runs the README's sentences,
// quiet.
TEST_F(ReadmeFirstSteps, TheTranscriptRunsTheseSentences) {
    const std::vector<std::string> lines = lines_of(file_bytes(OSTREL_FIRST_STEPS_CASE));
    std::vector<std::string> body;
    bool quiet = false, in_stdin = false, found_stdin = false;
    for (const std::string& l : lines) {
        if (l.rfind("##>", 0) == 0) {
            in_stdin = l == "##> stdin";
            found_stdin = found_stdin || in_stdin;
            quiet = quiet || l == "##> args: -q";
            continue;
        }
        if (in_stdin) body.push_back(l);
    }
    while (!body.empty() && blank(body.back())) body.pop_back();
    ASSERT_TRUE(found_stdin) << "the first steps case has no input";
    EXPECT_TRUE(quiet) << "the first steps case does not run with -q";
    std::string input;
    for (const std::string& b : body) input += b + "\n";
    EXPECT_EQ(input, script_of(steps));
}

}  // namespace
