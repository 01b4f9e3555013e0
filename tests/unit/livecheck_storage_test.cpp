// The checking build when its own check of records is refused storage: it
// says so and ends with a status of its own, never aborts.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "driver.h"
#include "program_run.h"
#include "sanitized.h"

namespace {

struct Ended {
    int status = -1;  // the exit status, -1 when the program did not exit
    std::string err;
};

// Runs program -q on input through sh with the shell words before it (a
// ulimit, an environment setting), in a directory of its own.
Ended run_under(const std::string& before, const char* program, const std::string& input) {
    char dir[] = "/tmp/ostrel-livecheck-XXXXXX";
    Ended e;
    if (!mkdtemp(dir)) return e;
    std::string d = dir;
    std::ofstream(d + "/in") << input;
    std::string command = "cd '" + d + "' && sh -c '" + before + " exec \"$0\" -q < in > out 2> err' '" + program + "'";
    int raw = std::system(command.c_str());
    if (raw != -1 && WIFEXITED(raw)) e.status = WEXITSTATUS(raw);
    std::stringstream err;
    err << std::ifstream(d + "/err").rdbuf();
    e.err = err.str();
    std::system(("rm -rf '" + d + "'").c_str());
    return e;
}

const char* const REFUSED = "record check: out of storage for the check itself; no more checks\n";

std::string big_session(int items) {
    return "MONADIC DUP CATENATE ; @.enc SET . (1 " + std::to_string(items) + ") INTERVAL .enc EACH @_big SET .\n";
}

// The check's own storage refused past a count of items: the session runs
// on, the refusal is told once, and the status says the check was cut short.
TEST(LivecheckStorage, ARefusedCheckEndsWithItsOwnStatus) {
    const std::string text = big_session(1000) + "1 2 ADD .\n";
    Ended checked = run_under("", OSTREL_LIVECHECK, text);
    EXPECT_EQ(checked.status, 0) << checked.err;  // without the limit, the check passes
    Ended refused = run_under("OSTREL_CHECK_ITEM_LIMIT=100 export OSTREL_CHECK_ITEM_LIMIT;", OSTREL_LIVECHECK, text);
    EXPECT_EQ(refused.status, RECORD_CHECK_STORAGE_STATUS);
    EXPECT_EQ(refused.err, REFUSED);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Under an address-space limit that the program keeps within, the check's
// own containers are refused: the same status, never an abort.  (A
// sanitized build maps its shadow memory beyond any such limit: it is
// checked through the count above.)
TEST(LivecheckStorage, UnderAnAddressSpaceLimit) {
    const std::string text = big_session(1600000);
    Ended program = run_under("ulimit -v 500000;", OSTREL_PROGRAM, text);
    EXPECT_EQ(program.status, 0) << program.err;  // the program itself keeps within the limit
    Ended checked = run_under("ulimit -v 500000;", OSTREL_LIVECHECK, text);
    EXPECT_EQ(checked.status, RECORD_CHECK_STORAGE_STATUS) << checked.err;
    EXPECT_EQ(checked.err, REFUSED);
}
#endif

#ifndef UNDER_SANITIZER
// The address space the checking build is given to check a value 30000
// levels deep, soft and hard: a check whose storage grew with the square
// of the depth (a path's text kept for each level) takes some 4.5 GB.
constexpr rlim_t DEEP_CHECK_SPACE_SOFT = rlim_t(1536) << 20;
constexpr rlim_t DEEP_CHECK_SPACE_HARD = DEEP_CHECK_SPACE_SOFT;
constexpr int DEEP_CHECK_LEVELS = 30000;

// A value made one level deeper by each of LOOP's runs of .e (EACH of .g
// over a vector of one item puts the value in a new one), checked after
// the sentence that made it and given back at the end, within the limit.
TEST(LivecheckStorage, AValueThirtyThousandLevelsDeepIsCheckedUnderALimit) {
    const std::string text = "(7) @_x SET MONADIC DISCARD _x ; @.g SET .\n"
                             "MONADIC DISCARD (7) .g EACH @_x SET ; @.e SET .\n" +
                             std::to_string(DEEP_CHECK_LEVELS) + " .e LOOP _x DEPTH .\n";
    programrun::Outcome o = programrun::run(OSTREL_LIVECHECK, {"-q"}, text,
                                            {.directory = "/tmp/ostrel_deep_check_XXXXXX", .limits = [] {
                                                 rlimit l{DEEP_CHECK_SPACE_SOFT, DEEP_CHECK_SPACE_HARD};
                                                 return setrlimit(RLIMIT_AS, &l) == 0;
                                             }});
    const std::string depth = std::to_string(DEEP_CHECK_LEVELS + 1);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "\n-\n\n-\n\n\n " + depth + "\n\n " + depth + "\n");
}
#endif

}  // namespace
