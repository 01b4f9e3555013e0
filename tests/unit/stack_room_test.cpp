// The room of the C stack: the program takes it when it starts, and every
// walk that recurses once per level of a nested value (or of a nested run)
// refuses a level the room has no space for with its message, after which
// the session goes on.  Each case runs the program in a child process under
// a limit on its stack (and on its address space), with values one level
// on either side of the deepest the room allows; that depth is found by
// running the program, by bisection over the depth of the value.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bounds.h"
#include "driver.h"
#include "program_run.h"
#include "sanitized.h"
#include "test_files.h"


namespace {

using programrun::Outcome;

// The user a run as root whose directory takes no new file runs as.
constexpr uid_t NOBODY = 65534;

struct Limits {
    rlim_t stack = 0;  // bytes of RLIMIT_STACK, soft and hard; 0: as inherited
    rlim_t space = 0;  // bytes of RLIMIT_AS, soft and hard; 0: as inherited
    rlim_t stack_soft = 0;      // the soft RLIMIT_STACK where it is below the hard one; 0: stack
    bool ordinary = false;      // an environment as a user's shell gives one, of a few KB
    size_t function_bytes = 0;  // with ordinary: a shell function exported in it, of this many bytes
    bool unwritable = false;    // the directory takes no new file (run as nobody where the caller is root)
};

// The environment of an ordinary session: a user's shell gives a few KB
// (the colours of ls alone are more than one), which lie on the stack above
// the program's first frame.
std::vector<std::string> ordinary_environment(size_t function_bytes) {
    std::string colours = "LS_COLORS=rs=0:di=01;34:ln=01;36:mh=00:pi=40;33:so=01;35:do=01;35:bd=40;33;01:cd=40;33;01:"
                          "or=40;31;01:mi=00:su=37;41:sg=30;43:ca=00:tw=30;42:ow=34;42:st=37;44:ex=01;32";
    for (const char* kind : {"tar", "tgz", "arc", "arj", "taz", "lha", "lz4", "lzh", "lzma", "tlz", "txz", "tzo",
                             "t7z", "zip", "z", "dz", "gz", "lrz", "lz", "lzo", "xz", "zst", "tzst", "bz2", "bz",
                             "tbz", "tbz2", "tz", "deb", "rpm", "jar", "war", "ear", "sar", "rar", "alz", "ace",
                             "zoo", "cpio", "7z", "rz", "cab", "wim", "swm", "dwm", "esd", "avif", "jpg", "jpeg",
                             "mjpg", "mjpeg", "gif", "bmp", "pbm", "pgm", "ppm", "tga", "xbm", "xpm", "tif",
                             "tiff", "png", "svg", "svgz", "mng", "pcx", "mov", "mpg", "mpeg", "m2v", "mkv",
                             "webm", "webp", "ogm", "mp4", "m4v", "mp4v", "vob", "qt", "nuv", "wmv", "asf", "rm",
                             "rmvb", "flc", "avi", "fli", "flv", "gl", "dl", "xcf", "xwd", "yuv", "cgm", "emf",
                             "ogv", "ogx", "aac", "au", "flac", "m4a", "mid", "midi", "mka", "mp3", "mpc", "ogg",
                             "ra", "wav", "oga", "opus", "spx", "xspf"})
        colours += std::string(":*.") + kind + "=01;31";
    std::string function = "BASH_FUNC_module%%=() {";
    while (function.size() + 2 < function_bytes) function += " eval \"$(/usr/bin/modulecmd bash \"$@\")\";";
    function += " }";
    return {"PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
            "HOME=/home/user",
            "LANG=C.UTF-8",
            "TERM=xterm-256color",
            "SHELL=/bin/bash",
            "USER=user",
            "LOGNAME=user",
            "PWD=/home/user",
            "EDITOR=vi",
            "LESSOPEN=| /usr/bin/lesspipe %s",
            colours,
            function_bytes ? function : "OLDPWD=/home"};
}

// Runs program with args on input in a fresh directory, under limits, with
// an environment of one variable (the room then does not depend on the
// caller's) or an ordinary one.
Outcome run_program(const char* program, const std::vector<std::string>& args, const std::string& input,
                    Limits limits, const std::function<void(const std::string&)>& before = nullptr,
                    const std::function<void(const std::string&)>& after = nullptr) {
    const std::vector<std::string> environment =
        limits.ordinary ? ordinary_environment(limits.function_bytes) : std::vector<std::string>{"LC_ALL=C"};
    auto set_limits = [limits] {
        if (limits.stack) {
            rlimit l{limits.stack_soft ? limits.stack_soft : limits.stack, limits.stack};
            if (setrlimit(RLIMIT_STACK, &l) != 0) return false;
        }
        if (limits.unwritable && chmod(".", 0555) != 0) return false;
        if (limits.space) {
            rlimit l{limits.space, limits.space};
            if (setrlimit(RLIMIT_AS, &l) != 0) return false;
        }
        return true;
    };
    return programrun::run(program, args, input,
                           {.directory = "/tmp/ostrel_stack_room_XXXXXX",
                            .environment = &environment,
                            .limits = set_limits,
                            // Root would make new files there all the same.
                            .as_user = limits.unwritable && geteuid() == 0 ? NOBODY : 0,
                            .before = before,
                            .after = after});
}

constexpr rlim_t KIB = 1024;

// What the sentence after the walk shows, and the end of the input again:
// the session went on.
const std::string WENT_ON = "\n 7\n\n 7\n";

// A walk: the sentences that make what it walks at depth d (a value of
// that depth, or the function that nests d runs), the sentence that walks
// it, and the output of a walk that went all the way, or the message of
// its refusal.
struct Walk {
    const char* name;
    int deepest;  // the deepest the rules let it be made
    std::function<std::string(int)> made;
    std::string walk;
    std::function<bool(int, const Outcome&)> went;
    std::string refused;  // standard error after a refusal
};

// The value (1 2) enclosed d-1 times: depth d.
std::string value_of_depth(int d) {
    return "(1 2) " + std::to_string(d - 1) + " DYADIC DISCARD ENCLOSE ; LOOP @_d SET .\n";
}

// A walk that leaves a number: the made sentence shows "-", the walk n.
std::function<bool(int, const Outcome&)> shows(std::function<int(int)> n) {
    return [n](int d, const Outcome& o) {
        return o.status == 0 && o.err.empty() && o.out == "\n-\n\n\n " + std::to_string(n(d)) + "\n" + WENT_ON;
    };
}

std::string stack_full(const char* op) {
    return std::string("\n806 - stack full.\n\nInstruction:\n . OPERATOR: ") + op + "\n";
}
const std::string OUT_OF_STORAGE = "\n27 - out of main storage.\n";

const std::vector<Walk>& walks() {
    static const std::vector<Walk> table = {
        {"display", int(NESTING_LIMIT), value_of_depth, "_d .\n7 .\n",
         [](int d, const Outcome& o) {
             // The display of the item (1 2) nested d-1 deep: d-1 items
             // opened and closed around " 1 2".
             auto count = [&](char c) { return int(std::count(o.out.begin(), o.out.end(), c)); };
             return o.status == 0 && o.err.empty() && count('(') == d - 1 && count(')') == d - 1 &&
                    o.out.find(" 1 2 ") != std::string::npos && o.out.ends_with(WENT_ON);
         },
         OUT_OF_STORAGE},
        {"MULTIPLY", int(NESTING_LIMIT), value_of_depth, "_d 2 MULTIPLY DEPTH .\n7 .\n", shows([](int d) { return d; }),
         stack_full("MULTIPLY")},
        {"NEGATIVE", int(NESTING_LIMIT), value_of_depth, "_d NEGATIVE DEPTH .\n7 .\n", shows([](int d) { return d; }),
         stack_full("NEGATIVE")},
        // The innermost (1 2) becomes the complex scalar 1i2: one level less.
        {"ENCAPSULATE", int(NESTING_LIMIT), value_of_depth, "_d ENCAPSULATE DEPTH .\n7 .\n",
         shows([](int d) { return d - 1; }), stack_full("ENCAPSULATE")},
        {"SAVE and LOAD", int(NESTING_LIMIT), value_of_depth, "_d 'f' SAVE 'f' LOAD DEPTH .\n7 .\n",
         shows([](int d) { return d; }), OUT_OF_STORAGE},
        // .r calls itself at each level down to 0: n .r EXECUTE runs n levels.
        {"nested runs", RUN_DEPTH_LIMIT,
         [](int) { return std::string("MONADIC 1 SUBTRACT DUP CHECK .r ?Y EXECUTE ?Y ; @.r SET .\n"); },
         "", shows([](int) { return 0; }), stack_full("EXECUTE")},
    };
    return table;
}

std::string walk_text(const Walk& w, int d) {
    return w.made(d) + (w.walk.empty() ? std::to_string(d) + " .r EXECUTE .\n7 .\n" : w.walk);
}

enum Result { WENT, REFUSED, NEITHER };

Result walked(const Walk& w, int d, Limits limits, Outcome* seen = nullptr) {
    Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, walk_text(w, d), limits);
    if (seen) *seen = o;
    if (w.went(d, o)) return WENT;
    if (o.status == 0 && o.err == w.refused && o.out.ends_with(WENT_ON)) return REFUSED;
    return NEITHER;
}

// The deepest the walk goes under limits: found by bisection between a
// depth it must go (2) and the deepest the rules let be made, which it
// must refuse; 0 when either end is not so (the refusal cannot be set up).
int deepest_walked(const Walk& w, Limits limits) {
    Outcome o;
    if (walked(w, 2, limits, &o) != WENT) {
        ADD_FAILURE() << w.name << " at depth 2: " << o.status << "\n" << o.out << "\n" << o.err;
        return 0;
    }
    if (walked(w, w.deepest, limits, &o) != REFUSED) {
        ADD_FAILURE() << w.name << " is not refused at depth " << w.deepest << ": " << o.status << "\n"
                      << o.out.substr(0, 400) << "\n" << o.err;
        return 0;
    }
    int went = 2, refused = w.deepest;
    while (refused - went > 1) {
        int mid = went + (refused - went) / 2;
        Result r = walked(w, mid, limits, &o);
        if (r == NEITHER) {
            ADD_FAILURE() << w.name << " at depth " << mid << " neither went nor was refused: " << o.status << "\n"
                          << o.out.substr(0, 400) << "\n" << o.err;
            return 0;
        }
        (r == WENT ? went : refused) = mid;
    }
    return went;
}

// Under a stack of 256 KiB each walk goes as deep as the room allows and
// no deeper: the value one level deeper is refused with the walk's
// message, and the next sentence runs.  With a stack of 8 MiB the refused
// value is walked.  The depths under 192 and 256 KiB give the stack a
// level takes.
TEST(StackRoom, EachWalkGoesAsDeepAsTheRoomAllowsAndIsRefusedOneLevelDeeper) {
    for (const Walk& w : walks()) {
        SCOPED_TRACE(w.name);
        const Limits small{256 * KIB, 0}, smaller{192 * KIB, 0}, usual{8192 * KIB, 0};
        int deepest = deepest_walked(w, small);
        ASSERT_GT(deepest, 2);
        Outcome o;
        EXPECT_EQ(walked(w, deepest, small, &o), WENT) << o.out.substr(0, 400) << o.err;
        EXPECT_EQ(walked(w, deepest + 1, small, &o), REFUSED) << o.out.substr(0, 400) << o.err;
        EXPECT_EQ(walked(w, deepest + 1, usual, &o), WENT) << o.out.substr(0, 400) << o.err;
        int shallower = deepest_walked(w, smaller);
        ASSERT_GT(shallower, 2);
        ASSERT_GT(deepest, shallower);
        rlim_t level = 64 * KIB / rlim_t(deepest - shallower);
        std::printf("%s: %d levels under 192 KiB, %d under 256 KiB: %llu bytes a level\n", w.name, shallower, deepest,
                    static_cast<unsigned long long>(level));
        RecordProperty(std::string(w.name) + " bytes a level", std::to_string(level));
    }
}

// Under the usual stack of 8 MiB every walk goes all the way at the
// deepest the rules let it be made (a nested run is refused only past
// RUN_DEPTH_LIMIT, as ever).
TEST(StackRoom, TheUsualStackWalksTheDeepestValues) {
    for (const Walk& w : walks()) {
        SCOPED_TRACE(w.name);
        int d = w.deepest;
        // MULTIPLY's two records a level fill the stack of values first.
        if (std::string(w.name) == "MULTIPLY") d = STACK_LIMIT / 2 - 4;
        Outcome o;
        EXPECT_EQ(walked(w, d, Limits{8192 * KIB, 0}, &o), WENT) << o.out.substr(0, 400) << o.err;
    }
}

#ifndef UNDER_SANITIZER
// The sentences that fill an address space of 500000 KiB: a value of depth
// 1000 first, a hundred small values on the stack, then blocks of 40 MB
// and of 400 KB into variables until none is had; the stack is then
// cleared, so that blocks are had again but no more address space.
std::string filled(const std::string& made) {
    std::string text = made;
    for (int i = 0; i < 100; ++i) text += "(1 100) INTERVAL ";
    text += "0 .\n";
    int n = 0;
    for (int i = 0; i < 20; ++i) text += "(1 1000000) INTERVAL @_f" + std::to_string(++n) + " SET .\n";
    for (int i = 0; i < 120; ++i) text += "(1 10000) INTERVAL @_f" + std::to_string(++n) + " SET .\n";
    return text + "CLEAR 0 .\n";
}
#endif

// With the address space full, a walk that needs more of the stack than a
// session had used still has it: the room was taken at start-up.  Under a
// stack of 256 KiB as well, the deepest value the room allows is walked
// and one level deeper refused, also with a pool of 64 slots.
TEST(StackRoom, AFullAddressSpaceLeavesTheRoomAsItWas) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    const rlim_t space = 500000 * KIB;
    for (const char* slots : {"-c1", "-c8"}) {
        SCOPED_TRACE(slots);
        Outcome o = run_program(OSTREL_PROGRAM, {"-q", slots}, filled(value_of_depth(1000)) + "_d .\n7 .\n",
                                Limits{8192 * KIB, space});
        // The address space was full: blocks were refused.
        EXPECT_NE(o.err.find(OUT_OF_STORAGE), std::string::npos);
        EXPECT_EQ(o.status, 0) << o.err.substr(o.err.size() > 400 ? o.err.size() - 400 : 0);
        EXPECT_TRUE(o.out.ends_with(WENT_ON));
        auto count = [&](char c) { return int(std::count(o.out.begin(), o.out.end(), c)); };
        EXPECT_EQ(count('('), 999);
        EXPECT_EQ(count(')'), 999);
    }
    const Walk& display = walks()[0];
    int deepest = deepest_walked(display, Limits{256 * KIB, 0});
    ASSERT_GT(deepest, 2);
    for (const char* slots : {"-c1", "-c8"}) {
        SCOPED_TRACE(slots);
        for (int d : {deepest, deepest + 1}) {
            Outcome o = run_program(OSTREL_PROGRAM, {"-q", slots}, filled(value_of_depth(d)) + display.walk,
                                    Limits{256 * KIB, space});
            EXPECT_NE(o.err.find(OUT_OF_STORAGE), std::string::npos);
            EXPECT_EQ(o.status, 0);
            EXPECT_TRUE(o.out.ends_with(WENT_ON));
            auto count = [&](char c) { return int(std::count(o.out.begin(), o.out.end(), c)); };
            // The clearing shows 0; then the display, whole or refused.
            if (d == deepest) {
                EXPECT_EQ(count('('), d - 1);
                EXPECT_EQ(count(')'), d - 1);
            } else {
                EXPECT_LT(count(')'), d - 1);
                EXPECT_TRUE(o.err.ends_with(OUT_OF_STORAGE));
            }
        }
    }
#endif
}

// The check of the test build's records walks a value of any depth
// without the C stack: the deepest value ENCLOSE makes, under a stack of
// 256 KiB.
TEST(StackRoom, TheRecordCheckWalksTheDeepestValueOnAnySmallStack) {
    Outcome o = run_program(OSTREL_LIVECHECK, {"-q"}, value_of_depth(int(NESTING_LIMIT)) + "_d DEPTH .\n7 .\n",
                            Limits{256 * KIB, 0});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "\n-\n\n\n 1024\n" + WENT_ON);
}

// With the soft limit of the stack below its hard one the room is taken
// to the hard one: a value of depth 1000 is shown whole under a soft limit
// of 256 KiB where the hard one is 8 MiB.
TEST(StackRoom, TheSoftLimitIsRaisedToTheHardOne) {
    const Walk& display = walks()[0];
    Outcome o;
    EXPECT_EQ(walked(display, 1000, Limits{8192 * KIB, 0, 256 * KIB, true}, &o), WENT) << o.out.substr(0, 400) << o.err;
    // Where the hard limit is 256 KiB as well, the same value is refused:
    // the soft limit alone would have refused it.
    EXPECT_EQ(walked(display, 1000, Limits{256 * KIB, 0, 0, true}, &o), REFUSED) << o.out.substr(0, 400) << o.err;
}

// In an ordinary environment, a few KB of it above the first frame (and
// one with a shell function exported, more than STACK_TOP_RESERVE in all,
// where the room's bottom is the limit's own), each walk under a stack of
// 256 KiB still goes as deep as the room allows and is refused one level
// deeper with its message, never a fault: the floor keeps its margin for
// the refusal's report whatever the environment.
TEST(StackRoom, AnOrdinaryEnvironmentLeavesEveryRefusalItsMargin) {
    for (const Walk& w : walks()) {
      for (size_t function_bytes : {size_t(0), STACK_TOP_RESERVE + 4096}) {
        SCOPED_TRACE(std::string(w.name) + ", a function of " + std::to_string(function_bytes) + " bytes");
        const Limits small{256 * KIB, 0, 0, true, function_bytes};
        int deepest = deepest_walked(w, small);
        ASSERT_GT(deepest, 2);
        Outcome o;
        // Where the environment passes the reserve the room's bottom moves
        // with the place of the stack's top, from run to run: the depth
        // found is not the same in every run, but never a fault.
        if (function_bytes == 0) {
            EXPECT_EQ(walked(w, deepest + 1, small, &o), REFUSED) << o.out.substr(0, 400) << o.err;
        }
        for (int d : {deepest - 2, deepest - 1, deepest, deepest + 1, deepest + 2}) {
            EXPECT_NE(walked(w, d, small, &o), NEITHER) << d << ": " << o.out.substr(0, 400) << o.err;
        }
        EXPECT_EQ(walked(w, w.deepest, small, &o), REFUSED) << o.out.substr(0, 400) << o.err;
      }
    }
}

// A value of depth d made in one sentence, without a FUNCTION (which a
// stack with no room for a walk refuses to run).
[[maybe_unused]] std::string enclosed_in_one_sentence(int d) {
    std::string text = "(1 2)";
    for (int i = 1; i < d; ++i) text += " ENCLOSE";
    return text + " @_d SET .\n";
}

// A stack too small for any walk (a limit of 20 or 24 KiB) refuses every
// walk at its start with the walk's message, and its report fits where an
// ordinary sentence does: the session goes on.  The edge moves with the
// environment and the place of the stack's top, so each case runs several
// times, after a sentence with no walk that shows the session started.
TEST(StackRoom, AStackWithNoRoomForAnyWalkRefusesEachAtItsStart) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' own start-up takes more than such a stack";
#else
    struct Case {
        const char* name;
        std::string text;
        std::string out, err;
    };
    const std::string started = "\n\n 3\n";
    const std::vector<Case> cases = {
        {"a deep display", enclosed_in_one_sentence(200) + "_d .\n7 .\n", started + "\n 3\n\n\n" + WENT_ON,
         OUT_OF_STORAGE},
        {"a display of depth 2", "((1 2)) .\n7 .\n", started + "\n\n" + WENT_ON, OUT_OF_STORAGE},
        {"NEGATIVE of depth 2", "((1 2)) NEGATIVE .\n7 .\n", "", stack_full("NEGATIVE")},
        {"EACH", "(1 2 3) MONADIC 2 MULTIPLY ; EACH .\n7 .\n", "", stack_full("EACH")},
        {"DUMPSTACK", "1 'f1' DUMPSTACK .\n7 .\n", started + "\n 1\n" + WENT_ON, ""},
    };
    for (rlim_t kib : {20, 24}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " under " + std::to_string(kib) + " KiB");
            for (int run = 0; run < 6; ++run) {
                Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, "1 2 ADD .\n" + c.text, Limits{kib * KIB, 0, 0, true});
                EXPECT_EQ(o.status, 0) << o.out << o.err;
                if (c.out.empty()) {
                    // What the machine says after the message of a refused
                    // instruction (where it stopped) is its own affair.
                    EXPECT_TRUE(o.out.starts_with(started) && o.out.ends_with(WENT_ON)) << o.out;
                } else {
                    EXPECT_EQ(o.out, c.out);
                }
                EXPECT_EQ(o.err, c.err);
            }
        }
    }
#endif
}

// A nested run asks for the room its level takes, not for more: under a
// stack of 64 to 112 KiB the three runs of EACH's FUNCTION go.
TEST(StackRoom, ANestedRunAsksForWhatALevelTakes) {
    for (rlim_t kib : {64, 80, 96, 112}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, "(1 2 3) MONADIC 2 MULTIPLY ; EACH .\n",
                                Limits{kib * KIB, 0, 0, true});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, "\n\n 2 4 6\n\n 2 4 6\n");
    }
}

// At the bottom of the deepest chain of nested runs a 256 KiB stack allows,
// SAVE writes over a file in place (its directory takes no new file): what
// an instruction does without recursing fits in the margin, as the write
// in place, whose chunk is not on the stack.  The file is the same file
// (written in place) and holds the listing.
TEST(StackRoom, AWriteInPlaceAtTheBottomOfTheDeepestRunsFits) {
    const Walk& runs = walks()[5];
    const Limits small{256 * KIB, 0, 0, true};
    int deepest = deepest_walked(runs, small);
    ASSERT_GT(deepest, 2);
    const std::string function = "MONADIC 1 SUBTRACT DUP CHECK .r ?Y EXECUTE ?Y 'f' ?N SAVE ?N ; @.r SET .\n";
    // At the very bottom the listing itself finds no room for its first
    // level (27); some levels up it has it, and the write follows.
    bool reached = false;
    for (int d = deepest; d > deepest - 80 && !reached; d -= 4) {
        SCOPED_TRACE(d);
        struct stat before_write {};
        std::string text;
        bool same_file = false;
        Limits unwritable = small;
        unwritable.unwritable = true;
        Outcome o = run_program(
            OSTREL_PROGRAM, {"-q"}, function + std::to_string(d) + " .r EXECUTE .\n7 .\n", unwritable,
            [&](const std::string& dir) {
                std::ofstream(dir + "/f") << "old\n";
                chmod((dir + "/f").c_str(), 0666);
                stat((dir + "/f").c_str(), &before_write);
            },
            [&](const std::string& dir) {
                struct stat after_write {};
                same_file = stat((dir + "/f").c_str(), &after_write) == 0 && after_write.st_ino == before_write.st_ino;
                text = file_bytes(dir + "/f");
            });
        ASSERT_EQ(o.status, 0) << o.out.substr(0, 400) << o.err;
        if (o.err == stack_full("EXECUTE") || o.err == OUT_OF_STORAGE) continue;  // too deep for the chain or the listing
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, "\n-\n\n\n 0\n" + WENT_ON);
        EXPECT_TRUE(same_file);
        EXPECT_NE(text.find("1 SUBTRACT DUP CHECK"), std::string::npos) << text;
        reached = true;
    }
    EXPECT_TRUE(reached) << "no chain near the deepest reached its bottom";
}

#ifndef UNDER_SANITIZER
// Under any limit of the address space from 4 000 to 24 000 KiB the program
// never aborts: it cannot be loaded (the system's loader says so), or its
// start-up is refused its storage ("27 - out of main storage." and
// START_UP_STORAGE_STATUS), or its session runs (a sentence may be refused
// its storage).  From 14 000 KiB on, 1 2 ADD . shows 3: under a short
// address space the stack room takes less, not the session's share.
TEST(StartUp, NoLimitOfTheAddressSpaceAbortsIt) {
    bool refused_seen = false, ran_seen = false;
    for (rlim_t kib = 4000; kib <= 24000; kib += 500) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, "1 2 ADD .\n", Limits{0, kib * KIB, 0, true});
        bool loader = o.status == 127 && o.err.find("error while loading shared libraries") != std::string::npos;
        bool refused = o.status == START_UP_STORAGE_STATUS && o.out.empty() && o.err == OUT_OF_STORAGE;
        bool ran = o.status == 0 && (o.out == "\n\n 3\n\n 3\n" || o.err.find(OUT_OF_STORAGE) != std::string::npos);
        EXPECT_TRUE(loader || refused || ran) << o.status << "\n" << o.out << "\n" << o.err;
        EXPECT_FALSE(ran_seen && (loader || refused)) << "refused above a limit where it ran";
        refused_seen |= refused;
        ran_seen |= ran;
        if (kib >= 14000) {
            EXPECT_EQ(o.out, "\n\n 3\n\n 3\n") << o.err;
        }
    }
    EXPECT_TRUE(refused_seen) << "no limit refused the start-up";
}
#endif

#ifndef UNDER_SANITIZER
// A sentence that needs some 3 MiB of address space more than start-up:
// its value of 400 000 bytes, and the heap and the pools around it.
const std::string SUMMED = "(1 10000) INTERVAL SUM .\n";
const std::string SUMMED_OUT = "\n\n 50005000\n\n 50005000\n";

// The smallest limit of the address space (soft and hard, in KiB, to
// SPACE_STEP_KIB) under which SUMMED shows its sum, with the stack's soft
// and hard limits stack_kib, in an ordinary environment; 0 when it does not
// show it under the largest limit tried, or does under the smallest.
constexpr rlim_t SPACE_STEP_KIB = 64;
rlim_t smallest_space_summed(rlim_t stack_kib) {
    auto sums = [stack_kib](rlim_t kib) {
        Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, SUMMED, Limits{stack_kib * KIB, kib * KIB, 0, true});
        return o.status == 0 && o.out == SUMMED_OUT && o.err.empty();
    };
    rlim_t refused = 4000, ran = 64000;
    if (sums(refused) || !sums(ran)) return 0;
    while (ran - refused > SPACE_STEP_KIB) {
        rlim_t mid = refused + (ran - refused) / 2;
        (sums(mid) ? ran : refused) = mid;
    }
    return ran;
}

// Under a limit on the address space the stack takes at most half of what
// start-up leaves, the rest being the session's.  Under a stack of 256 KiB
// a sentence runs from some limit on; under a stack of 8 MiB and a limit
// 5 MiB above that, what start-up leaves is the sentence's needs, the 256
// KiB and the 5 MiB: half of it is more than the sentence needs, so it
// runs, where a stack that took its whole 8 MiB would leave it less than
// it needs.
TEST(StackRoom, UnderALimitOfTheAddressSpaceTheStackTakesAtMostItsShare) {
    constexpr rlim_t SMALL_STACK_KIB = 256, USUAL_STACK_KIB = 8192, ABOVE_KIB = 5120;
    static_assert(SMALL_STACK_KIB + ABOVE_KIB < USUAL_STACK_KIB, "a whole stack would leave the sentence too little");
    const rlim_t smallest = smallest_space_summed(SMALL_STACK_KIB);
    ASSERT_GT(smallest, 0u) << "no limit from 4000 to 64000 KiB is the smallest that runs the sentence";
    const rlim_t space = smallest + ABOVE_KIB;
    Outcome o = run_program(OSTREL_PROGRAM, {"-q"}, SUMMED, Limits{USUAL_STACK_KIB * KIB, space * KIB, 0, true});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "") << "under " << space << " KiB";
    EXPECT_EQ(o.out, SUMMED_OUT) << "under " << space << " KiB";
}
#endif

}  // namespace
