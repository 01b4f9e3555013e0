// The byte a scanner looks at after a full stop (or END), to know that the
// sentence has ended, belongs to the source it came from.  A compilation
// nested in the sentence (EXECUTE or DO of a text, READ and LOAD of a file
// or a FIFO, ASSEMBLE, INPUT) begins with its own source's bytes, and the
// caller goes on with its own byte after it.  Every way of compiling, from
// every caller (the prompt, a file, a FIFO, a text, INPUT's line), is run
// with each kind of byte right after the stop and again with a blank
// between them: the two runs must print the same.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "oom_session.h"
#include "test_files.h"

namespace {

using session::Output;
using session::StandardInputFrom;

// The nested texts: two sentences with no blank between them, so that the
// nested source's own look-ahead after its first full stop is tried too.
// Run, they print 2 and then the text 3.
const std::string NESTED = "2 PRINT .'3' PRINT .";
const std::string NESTED_TEXT = "'2 PRINT .''3'' PRINT'";
// DO's variable holds the text.
const std::string PRELUDE = NESTED_TEXT + " @_t SET . 1 .\n";

// A way of compiling a nested text: the sentence, up to its stop, that
// compiles it.
struct Way {
    const char* name;
    const char* sentence;
    bool runs;           // the nested text runs (it prints "3")
    bool fifo = false;   // it reads the FIFO nq
};

const Way ways[] = {
    {"Execute", "'2 PRINT .''3'' PRINT' EXECUTE", true},
    {"Do", "'_t' DO", true},
    {"Read", "'n' READ", true},
    {"Load", "'n' LOAD", true},
    {"ReadOfAFifo", "'nq' READ", true, true},
    {"Assemble", "'2 PRINT .''3'' PRINT' ASSEMBLE", false},
    {"Input", "INPUT", false},
};

// A kind of byte after the stop, and the rest of a sentence that begins
// with it.  The bytes that make one token with a full stop (a digit, a
// letter, '_', a full stop: ".5", ".x", "..") follow only END.  The
// newline that a stop takes with it is the stop's: the blank comes after
// it.  A quoted text cannot hold a double quote (it is copied out), so a
// comment does not follow a stop inside the caller's text.
struct Follow {
    const char* name;
    std::string text;
    bool after_dot = true;
    bool in_text = true;
    size_t stops_own = 0;   // the first bytes of text that belong to the stop
    bool end_of_input = false;
};

const Follow follows[] = {
    {"Quote", "'x' PRINT ."},
    {"OpenParenthesis", "(7 8) PRINT ."},
    {"CloseParenthesis", ") 'p' PRINT ."},
    {"At", "@_q DISCARD 'q' PRINT ."},
    {"HighMinus", "\xAF""5 PRINT ."},
    {"FullStop", ". 'd' PRINT .", false},
    {"Comment", "\"c\" 'c' PRINT .", true, false},
    {"Label", "%lb 'l' PRINT ."},
    {"Colon", ":nm 'n' PRINT ."},
    {"Glyph", "\xB9 'g' PRINT ."},
    {"Tab", "\t'w' PRINT ."},
    {"CarriageReturn", "\r'w' PRINT ."},
    {"Nul", std::string("\0'w' PRINT .", 12)},
    {"Newline", "\n'x' PRINT .", true, true, 1},
    {"Digit", "5 PRINT .", false},
    {"Letter", "DISCARD 'v' PRINT .", false},
    {"Underscore", "_u 'u' PRINT .", false},
    {"EndOfInput", "", true, true, 0, true},
};

const char* const stops[] = {".", "END"};

// Where the stop and the byte after it lie: who compiles the way's
// sentence.
enum Caller { PROMPT, FILE_READ, FIFO_READ, TEXT, INPUT_LINE };
const char* const caller_names[] = {"Prompt", "File", "Fifo", "Text", "InputLine"};

std::string doubled_quotes(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'') out += c;
    }
    return out;
}

class ReadAhead : public session::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        directory.enter("readahead");
        write_file("n", NESTED);
        ASSERT_EQ(mkfifo("nq", 0600), 0);
        ASSERT_EQ(mkfifo("cq", 0600), 0);
    }
    void TearDown() override { directory.leave(); }

    static void write_file(const char* name, const std::string& text) {
        FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
    }

    // Feeds a FIFO once, from a thread of its own, to the reader that opens
    // it; the test lets go a writer that no reader met.
    struct Feeder {
        const char* name;
        std::thread writer;
        Feeder(const char* fifo, std::string text) : name(fifo) {
            writer = std::thread([fifo, text] {
                int fd = open(fifo, O_WRONLY);
                if (fd < 0) return;
                ssize_t n = write(fd, text.data(), text.size());
                (void)n;
                close(fd);
            });
        }
        ~Feeder() {
            int release = open(name, O_RDONLY | O_NONBLOCK);
            writer.join();
            if (release >= 0) close(release);
        }
    };

    // Runs the way's sentence, its stop, a blank or not, and the follow,
    // from the caller.
    static Output run_case(Caller caller, const Way& way, const char* stop, const Follow& follow, bool blank) {
        std::string line = std::string(way.sentence) + " " + stop + follow.text.substr(0, follow.stops_own) +
                           (blank ? " " : "") + follow.text.substr(follow.stops_own);
        std::string after = follow.end_of_input ? "" : "\n'after' PRINT .\n";
        std::string input = PRELUDE;
        switch (caller) {
        case PROMPT:
            input += line + after;
            break;
        case FILE_READ:
            write_file("c", line + after);
            input += "'c' READ .\n'in' PRINT .\n";
            break;
        case FIFO_READ:
            input += "'cq' READ .\n'in' PRINT .\n";
            break;
        case TEXT:
            input += "'" + doubled_quotes(line + after) + "' EXECUTE .\n'in' PRINT .\n";
            break;
        case INPUT_LINE:
            input += "INPUT .\n" + line + after;
            break;
        }
        write_file("stdin", input);
        fresh();
        Output o;
        {
            std::optional<Feeder> nested, calling;
            if (way.fifo) nested.emplace("nq", NESTED);
            if (caller == FIFO_READ) calling.emplace("cq", line + after);
            StandardInputFrom standard_input("stdin");
            o = run_stream(stdin);
        }
        return o;
    }

    session::OwnDirectory directory;
};

TEST_F(ReadAhead, TheByteAfterAFullStopIsItsOwnSourcesInEveryWayOfCompiling) {
    int64_t blocks = live_blocks();
    int compared = 0;
    for (Caller caller : {PROMPT, FILE_READ, FIFO_READ, TEXT, INPUT_LINE}) {
        for (const Way& way : ways) {
            for (const char* stop : stops) {
                for (const Follow& follow : follows) {
                    if (!follow.after_dot && std::string(stop) == ".") continue;
                    if (!follow.in_text && caller == TEXT) continue;
                    const std::string what = std::string(caller_names[caller]) + ", " + way.name + ", " + stop +
                                             " then " + follow.name;
                    Output spaced = run_case(caller, way, stop, follow, true);
                    Output joined = run_case(caller, way, stop, follow, false);
                    // What the comparison rests on: the nested text ran,
                    // and so did the sentence after the caller's.
                    if (way.runs) {
                        EXPECT_NE(spaced.out.find("\n3"), std::string::npos) << what << ":\n" << spaced.out;
                    }
                    if (!follow.end_of_input) {
                        EXPECT_NE(spaced.out.find("\nafter"), std::string::npos) << what << ":\n" << spaced.out;
                    }
                    EXPECT_EQ(joined.out, spaced.out) << what;
                    EXPECT_EQ(joined.err, spaced.err) << what;
                    ++compared;
                    fresh();
                    EXPECT_EQ(live_blocks(), blocks) << what;
                    blocks = live_blocks();
                }
            }
        }
    }
    EXPECT_GT(compared, 5 * 7 * 30);
}


// The blank that standard input's scanner looks at after each READ's full
// stop (a newline would be the stop's own) is set aside while the file is
// read, and comes back to standard input's window once it is read again:
// what held it then goes.  After 2000 READs from standard input the
// program's own storage is what it was after the first 20, less than a
// byte more for each READ between.
TEST_F(ReadAhead, WhatStandardInputSetAsideForAReadGoesOnceItIsBack) {
    constexpr size_t READS = 2000, FIRST = 20;
    std::string input;
    for (size_t i = 0; i < READS; ++i) input += "'n' READ . ";
    write_file("stdin", input);
    fresh();
    std::vector<int64_t> held;
    held.reserve(READS + 1);
    session::Output o;
    {
        StandardInputFrom standard_input("stdin");
        o = session::run_sentences(stdin, [&held] {
            if (held.size() < held.capacity()) held.push_back(storage_bytes());
            return true;
        });
    }
    EXPECT_EQ(o.err, "");
    size_t shown = 0;
    for (size_t at = o.out.find("\n 2\n3\n"); at != std::string::npos; at = o.out.find("\n 2\n3\n", at + 1)) ++shown;
    ASSERT_EQ(shown, READS) << "the READs did not each run the file";
    ASSERT_GE(held.size(), READS);
    EXPECT_LT(held[READS - 1] - held[FIRST - 1], int64_t(READS - FIRST)) << "what was set aside is still held";
    fresh();
}

// The blank after READ's full stop waits in standard input's window and
// is set aside while the file is read.  Each request of the program's own
// storage that the READ's sentence makes is refused in turn: a refusal
// reported there is done with there (out of storage in a compilation,
// the set-aside's among them, leaves no value bad, and one while the
// sentence runs discards its top value at its own error exit), so that
// the 17 of the sentence after it discards nothing and the 7 below stays.
TEST_F(ReadAhead, AWaitingLineRefusedItsSetAsideLeavesNoValueBad) {
    const std::string input = "7 .\n'n' READ . 'x' 1 ADD .\nDISCARD DISCARD .\n";
    // A clean run: the READ's sentence asks for storage, and the 17 after
    // it discards nothing.  Run twice: the table of what is set aside, made
    // by the first, stays for the runs after it.
    int64_t requests = 0;
    for (int warm = 0; warm < 2; ++warm) {
        fresh();
        int done = 0;
        streams::Reading reading(input);
        session::Output clean = session::run_sentences(reading.file(), [&] {
            if (++done == 1) watch_storage(0, false);
            if (done == 2) {
                requests = allocation_hook.storage_requests.load();
                unwatch_storage();
            }
            return true;
        });
        ASSERT_EQ(clean.out.find("Discarding"), std::string::npos) << clean.out;
        ASSERT_TRUE(clean.out.ends_with("\n 7\n\n 7")) << clean.out;
    }
    ASSERT_GT(requests, 0) << "the READ's sentence asks for no storage: nothing is refused";
    int refused_in_compilation = 0;
    for (int64_t n = 1; n <= requests; ++n) {
        SCOPED_TRACE("request " + std::to_string(n) + " of " + std::to_string(requests));
        fresh();
        int done = 0;
        int64_t refused = 0;
        int32_t problem_after = -1;
        streams::Reading reading(input);
        session::Output o = session::run_sentences(reading.file(), [&] {
            if (++done == 1) watch_storage(n, false);
            if (done == 2) {
                refused = allocation_hook.storage_refused.load();
                problem_after = A_Problem;
                unwatch_storage();
            }
            return true;
        });
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(problem_after, 0) << "a value is left marked bad after the sentence";
        // The refusal reported, and the 17 after it discards nothing.
        EXPECT_NE(o.err.find("\n27 - out of main storage.\n"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("\n17 - dyadic function arguments are not conformable.\n"), std::string::npos) << o.err;
        const size_t seventeen = o.out.rfind("Exception processing:");
        ASSERT_NE(seventeen, std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("Discarding", seventeen), std::string::npos) << o.out;
        // Refused in the READ's compilation: the sentence went on, no value
        // discarded, and the 7 is there at the end.
        if (o.out.find("Discarding") == std::string::npos) {
            ++refused_in_compilation;
            EXPECT_TRUE(o.out.ends_with("\n 7\n\n 7")) << o.out;
        }
    }
    EXPECT_GT(refused_in_compilation, 0) << "no refusal came in the READ's compilation";
    fresh();
}

// INPUT inside the READ of a FIFO inside the READ of another, from
// standard input: each of the three streams has its byte after a full
// stop set aside while another is read, and standard input's, set aside
// first, is taken back first, from among the others; each stream goes on
// with its own bytes, and every window set aside is given back once.  The
// session runs in a child process, its output put straight into files, so
// that what it read is seen however it ends.
TEST_F(ReadAhead, InputInsideReadsOfFifosTakesItsBytesFromAmongTheOthersSetAside) {
    ASSERT_EQ(mkfifo("fa", 0600), 0);
    ASSERT_EQ(mkfifo("fb", 0600), 0);
    write_file("stdin", "'fa' READ .(7 8)\n'in' PRINT .\n");
    int status = 0;
    {
        Feeder outer("fa", "'fb' READ .'a' PRINT .\n");
        Feeder inner("fb", "INPUT .'b' PRINT .\n");
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            int out = open("out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            int err = open("err", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (out < 0 || err < 0 || dup2(out, 1) != 1 || dup2(err, 2) != 2) _exit(2);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            int64_t blocks = live_blocks();
            StandardInputFrom standard_input("stdin");
            for (;;) {
                int64_t count = fill(instructions, symbols, &quads, stdin, nullptr, 0);
                run_sentence(count);
                if (count > 0 && opcode_of(instructions[count - 1]) == ENDPROCESS && instructions[count - 1].flags == 0)
                    break;
            }
            fresh();
            _exit(live_blocks() == blocks ? 0 : 1);
        }
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "1: blocks left behind";
    // INPUT's line is the rest of standard input's first: "(7 8)".
    EXPECT_EQ(text_of("out"), "\nb\na\n\n 7 8\nin\n\n 7 8\n\n 7 8");
    EXPECT_EQ(text_of("err"), "");
}

}  // namespace
