// The services the slices share with the main thread: random draws and the
// numeric error cell serve several threads at once (run under
// ThreadSanitizer with the other parallel tests).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "errors.h"
#include "numeric.h"

namespace {

constexpr int THREADS = 8;

TEST(SharedServices, RandomDrawsFromSeveralThreadsStayInTheUnitInterval) {
    std::vector<int> outside(THREADS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&outside, t] {
            for (int i = 0; i < 20000; ++i) {
                double d = unit_draw();
                if (!(d >= 0 && d <= 1)) ++outside[size_t(t)];
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(outside[size_t(t)], 0) << "thread " << t;
}

// Half the threads meet a negative integer (36), the others good arguments:
// each sees only its own code.
TEST(SharedServices, EachThreadHasItsOwnNumericErrorCell) {
    std::vector<int> wrong(THREADS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&wrong, t] {
            bool failing = t % 2 == 0;
            for (int i = 0; i < 20000; ++i) {
                factor(failing ? -3.0 : 4.0);
                if (aplerr != (failing ? E_FACTORIAL_ARGUMENT : 0)) ++wrong[size_t(t)];
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(wrong[size_t(t)], 0) << "thread " << t;
}

}  // namespace
