// A value that was displayed first gives what it gives undisplayed.
// Printing narrows cells in the data block itself (an integral real scalar
// becomes an integer cell, a quaternion with zero j and k parts a complex or
// a number) and the key builder narrows the integral reals of mixed values,
// while every holder's record keeps its flags; whatever is made from such a
// record next, and every function applied to that, must still read its
// cells right.  Each case runs the same work in a fresh interpreter on the
// value displayed (on the stack, through a variable that shares its blocks,
// beside a copy that shares them, or keyed by AT), and what the last
// sentence prints must be what the work prints on the value as it was made
// or on the value its cells now hold, made as such.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cycles.h"
#include "oom_session.h"
#include "opcodes.h"
#include "refblock.h"

namespace {

// The standard output and error of the interpreter, taken into texts of
// their own while sentences run (the streams are variables of the C
// library, set aside and put back; the test's own reports go where they
// always go); what one sentence printed is read at the lengths before and
// after it.
class Capture {
public:
    void begin() {
        std::fflush(stdout);
        std::fflush(stderr);
        saved_out_ = stdout;
        saved_err_ = stderr;
        out_.emplace();
        err_.emplace();
        out_at_ = err_at_ = 0;
        stdout = out_->file();
        stderr = err_->file();
    }
    void end() {
        stdout = saved_out_;
        stderr = saved_err_;
        out_.reset();
        err_.reset();
    }

    // What was printed since the last call: standard output, then error.
    std::pair<std::string, std::string> take() { return {out_->since(out_at_), err_->since(err_at_)}; }

private:
    FILE* saved_out_ = nullptr;
    FILE* saved_err_ = nullptr;
    std::optional<streams::MemoryText> out_, err_;
    size_t out_at_ = 0, err_at_ = 0;
};

// A value of each cell type, and those that printing narrows (the scalars
// of every wider type whose extra parts are 0; mixed and nested arrays with
// integral reals and such hypercomplex cells), each with the value its
// cells hold once displayed.
struct Sample {
    const char* made;
    const char* narrowed;
};
const Sample samples[] = {
    {"3", "3"},
    {"2.5", "2.5"},
    {"2.0", "2"},
    {"2i3", "2i3"},
    {"2j0", "2"},
    {"2.5j0", "2.5"},
    {"2i3j0", "2i3"},
    {"2l0", "2"},
    {"2.5l0", "2.5"},
    {"2i3l0", "2i3"},
    {"1i2j3l0", "1i2j3"},
    {"0l1 0l1 SUBTRACT", "0"},
    {"'a'", "'a'"},
    {"(2.0 'a')", "(2 'a')"},
    {"(2.0 3)", "(2 3)"},
    {"(2j0 1)", "(2 1)"},
    {"(2i3j0 2.5)", "(2i3 2.5)"},
    {"(2l0 'a')", "(2 'a')"},
    {"(2.0 2.5)", "(2.0 2.5)"},
    {"(1 (2.0 3))", "(1 (2 3))"},
    {"((2.0 1) 3)", "((2 1) 3)"},
    {"(1 2) ENCLOSE", "(1 2) ENCLOSE"},
};

// What is made from the value: every structural operation of one value,
// and those that take a second value or a FUNCTION, with operands that
// keep the value's cells.
const char* const makers[] = {
    "",
    "RAVEL",
    "ENLIST",
    "(2) RESHAPE",
    "(2 2) RESHAPE",
    "(3) RESHAPE REST",
    "ENCLOSE",
    "ENCLOSE DISCLOSE",
    "FIRST",
    "RAVEL FIRST",
    "ENCAPSULATE",
    "DECAPSULATE",
    "ENASCII",
    "DEASCII",
    "1 COMPRESS",
    "(2) RESHAPE (1 0) COMPRESS",
    "RAVEL (2) REPLICATE",
    "SHAPE",
    "SUM",
    "(2 2) RESHAPE REDUCELASTAXIS ADD",
    "MONADIC ; EACH",
    "(2) RESHAPE ENCLOSE ENLIST",
    "1 DEAL",
    "1 IF",
    "INTERVAL",
    "DUPLICATE CATENATE",
};

// A second value of each kind, catenated on either side: the joined cells
// are of one type or of two, and the result's flags must say which.
const char* const partners[] = {"6.5", "6j7", "6n7", "7", "'b'", "(7 8) ENCLOSE"};

// What reads the joined cells: a dyadic function with a scalar, one that
// refuses some types, a monadic one and a reduction.
const char* const readers[] = {"", "1 ADD", "NEGATIVE", "1.5 MAXIMUM", "SUM"};

// The scalar functions, named as the instruction table names them.
std::vector<std::string> scalar_functions(bool dyadic) {
    std::vector<std::string> names;
    if (dyadic) {
        for (int op = ADD; op <= NOTEQUIVALENT; ++op) names.push_back(Instructions[op]);
    } else {
        for (int op = CONJUGATE; op <= ROLL; ++op)
            if (op != POLAR && op != CARTESIAN) names.push_back(Instructions[op]);
    }
    return names;
}

// What a scalar function reads: the value, and vectors made from it.
const char* const shapes[] = {"", "RAVEL 2 CATENATE", "(3) RESHAPE"};

// The second operands of the dyadic functions.
const char* const operands[] = {"2", "0.5", "1j1"};

// The ways a value is displayed before the work.  The value's sentence is
// the value and before; the display follows (a text ending in " ." ends the
// sentence, and the work is a sentence of its own after resume); the run
// without it joins the value's sentence and the work.
struct Display {
    const char* before;
    const char* shown;
    const char* resume;
};
const Display displays[] = {
    {"", " .", ""},                        // on the stack
    {" @_v SET", " _v .", "_v "},          // through a variable sharing its blocks
    {" DUPLICATE", " .", ""},              // beside a copy sharing them
    {"", " DUPLICATE AT DISCARD", ""},     // keyed
};

struct Printed {
    std::string out, err;
    bool operator==(const Printed&) const = default;
};

class DisplayDifferential : public session::Session, public ::testing::WithParamInterface<Sample> {
protected:
    // An interpreter as a fresh one is, but for its symbols: the only ones
    // the cases make are set before they are read.
    static void again() {
        while (sp > &stack[0]) freestruct(*sp--);
        cleanup(instructions);
        frontend_reset();
        collect_cycles();
        reset_stack();
        A_Problem = 0;
        PrintOut = 0;
        endprocess = 0;
        srandom(1);
    }

    // Runs the sentences; returns what the last one printed, less what may
    // differ by the display itself as the printer's rules say: a negative
    // zero that printing made the integer 0, and the line that locates an
    // abandoned run.
    Printed last_of(const std::vector<std::string>& sentences) {
        again();
        Printed last;
        capture.begin();
        for (const std::string& s : sentences) {
            streams::Reading input(s + "\n");
            int64_t count = fill(instructions, symbols, &quads, input.file(), nullptr, 0);
            run_sentence(count);
            auto [out, err] = capture.take();
            last = Printed{plain(out), plain(err)};
        }
        capture.end();
        return last;
    }

    static std::string plain(const std::string& text) {
        std::string kept;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            if (line.rfind(" At pc = ", 0) == 0) continue;
            for (size_t p = line.find("-0"); p != std::string::npos; p = line.find("-0", p + 1)) {
                bool starts = p == 0 || line[p - 1] == ' ';
                bool ends = p + 2 == line.size() || line[p + 2] == ' ';
                if (starts && ends) line.erase(p, 1);
            }
            kept += line + "\n";
        }
        return kept;
    }

    // The work on the value displayed in the given way prints what it
    // prints on the value as made, or on the value its cells now hold.
    void compare(const Sample& sample, const std::string& work, const Display& d) {
        auto undisplayed = [&](const char* value) {
            return last_of({std::string(value) + d.before + " " + d.resume + work + " ."});
        };
        std::vector<std::string> shown_run;
        std::string made = std::string(sample.made) + d.before + d.shown;
        if (made.ends_with(" .")) shown_run = {made, d.resume + work + " ."};
        else shown_run = {made + " " + d.resume + work + " ."};
        Printed shown = last_of(shown_run);
        Printed as_made = undisplayed(sample.made);
        ++compared;
        if (shown == as_made) return;
        Printed as_narrowed = undisplayed(sample.narrowed);
        if (shown == as_narrowed) return;
        ADD_FAILURE() << "displayed: " << shown_run.front() << (shown_run.size() > 1 ? " / " + shown_run.back() : "")
                      << "\n" << shown.out << shown.err << "as made:\n" << as_made.out << as_made.err
                      << "as narrowed (" << sample.narrowed << "):\n" << as_narrowed.out << as_narrowed.err;
    }

    // What the work prints with the FUNCTION of EACH or MASK that writes
    // what it is handed to a file (which narrows it as a display does) is
    // what it prints with the one that does not, on the value as made or
    // as its cells then hold it.
    void compare_inside(const Sample& sample, const std::string& quiet, const std::string& loud) {
        auto run = [&](const char* value, const std::string& work) {
            return last_of({std::string(value) + " " + work + " ."});
        };
        Printed shown = run(sample.made, loud);
        ++compared;
        Printed as_made = run(sample.made, quiet);
        if (shown == as_made) return;
        Printed as_narrowed = run(sample.narrowed, quiet);
        if (shown == as_narrowed) return;
        ADD_FAILURE() << "written inside: " << sample.made << " " << loud << "\n"
                      << shown.out << shown.err << "as made:\n" << as_made.out << as_made.err << "as narrowed ("
                      << sample.narrowed << "):\n" << as_narrowed.out << as_narrowed.err;
    }

    // The file the FUNCTIONs write is made in a directory of the test's own.
    void SetUp() override {
        directory.enter("display");
        fresh();
    }
    void TearDown() override {
        fresh();
        directory.leave();
    }

    session::OwnDirectory directory;
    Capture capture;
    int compared = 0;
};

// Every maker, then a second value catenated on either side, then every
// reader.
TEST_P(DisplayDifferential, StructuralOperations) {
    size_t turn = 0;
    for (const char* maker : makers)
        for (const char* partner : partners)
            for (const char* join : {" CATENATE", " SWAP CATENATE"})
                for (const char* reader : readers)
                    compare(GetParam(), std::string(maker) + " " + partner + join + " " + reader,
                            displays[turn++ % std::size(displays)]);
    EXPECT_GT(compared, 0);
}

// Every scalar function on a displayed value and on vectors made from it,
// with the second operand on either side.
TEST_P(DisplayDifferential, ScalarFunctions) {
    size_t turn = 0;
    for (const char* shape : shapes) {
        for (const std::string& f : scalar_functions(false))
            compare(GetParam(), std::string(shape) + " " + f, displays[turn++ % std::size(displays)]);
        for (const std::string& f : scalar_functions(true))
            for (const char* operand : operands)
                for (const char* order : {" ", " SWAP "})
                    compare(GetParam(), std::string(shape) + " " + operand + order + f,
                            displays[turn++ % std::size(displays)]);
    }
    EXPECT_GT(compared, 0);
}

// The results of FUNCTIONs that write what EACH and MASK hand them,
// gathered into one value, then joined with a second value and read.
TEST_P(DisplayDifferential, ResultsWrittenInsideEachAndMask) {
    const char* const runs[][2] = {
        {"RAVEL MONADIC ; EACH", "RAVEL MONADIC DUPLICATE 'w' WRITE ; EACH"},
        {"RAVEL 2.5 CATENATE MONADIC ; EACH", "RAVEL 2.5 CATENATE MONADIC DUPLICATE 'w' WRITE ; EACH"},
        {"RAVEL 7 SWAP CATENATE MONADIC ; EACH", "RAVEL 7 SWAP CATENATE MONADIC DUPLICATE 'w' WRITE ; EACH"},
        {"RAVEL (1) MONADIC FIRST ; MASK", "RAVEL (1) MONADIC FIRST DUPLICATE 'w' WRITE ; MASK"},
        {"RAVEL 2.5 CATENATE (1) MONADIC FIRST ; MASK",
         "RAVEL 2.5 CATENATE (1) MONADIC FIRST DUPLICATE 'w' WRITE ; MASK"},
    };
    for (const auto& run : runs)
        for (const char* partner : partners)
            for (const char* join : {" CATENATE", " SWAP CATENATE"})
                for (const char* reader : readers) {
                    std::string tail = std::string(" ") + partner + join + " " + reader;
                    compare_inside(GetParam(), run[0] + tail, run[1] + tail);
                }
    EXPECT_GT(compared, 0);
}

// A test name for each sample: its text, with every byte that is no letter
// or digit written as its code.
std::string sample_name(const ::testing::TestParamInfo<Sample>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* p = info.param.made; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else name += "_" + std::to_string(int(static_cast<unsigned char>(*p)));
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, DisplayDifferential, ::testing::ValuesIn(samples), sample_name);

}  // namespace
