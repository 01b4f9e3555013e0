// Every test gives back every block it makes: the live blocks after a test,
// the interpreter's session cleared, are those before it.  A test that
// leaves blocks behind is reported, and its process ends with a failure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "interpreter.h"
#include "refblock.h"
#include "symtab.h"

namespace {

class LiveBlocks : public ::testing::EmptyTestEventListener {
    int64_t before = 0;
    bool leaked = false;

    static void clear() {
        if (symbols) clear_session();
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        clear();
        before = live_blocks();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        clear();
        int64_t after = live_blocks();
        if (after != before && !test.result()->Skipped()) {
            std::fprintf(stderr, "%s.%s left %lld live blocks behind (%lld before, %lld after)\n",
                         test.test_suite_name(), test.name(), static_cast<long long>(after - before),
                         static_cast<long long>(before), static_cast<long long>(after));
            leaked = true;
        }
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (leaked) std::_Exit(1);
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LiveBlocks);
    return true;
}();

}  // namespace
