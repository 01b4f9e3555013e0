// DEAL's draw: distinct values in range, one draw of random() per value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "refblock.h"
#include "structure.h"

namespace {

// Deals k values into fresh cells and unpacks them, checking each cell's type before its integer
// payload is used. The generator is not seeded here, so a test that needs repeatable values calls
// srandom first.
std::vector<int64_t> dealt(int64_t n, int64_t k, int64_t origin = 1) {
    std::vector<Cell> out(static_cast<size_t>(k));
    deal_cells(out.data(), n, k, origin);
    std::vector<int64_t> values;
    for (const Cell& c : out) {
        EXPECT_EQ(c.cell_type, CELL_INTEGER);
        values.push_back(c.payload.integer);
    }
    return values;
}

// The set drops duplicates, so equal sizes mean no value repeats. The range is half open: n = 5
// with origin 1 admits 1 to 5, so five distinct values there must be a permutation.
void expect_distinct_in_range(const std::vector<int64_t>& values, int64_t n, int64_t origin) {
    std::set<int64_t> seen(values.begin(), values.end());
    EXPECT_EQ(seen.size(), values.size());
    for (int64_t v : values) {
        EXPECT_GE(v, origin);
        EXPECT_LT(v, origin + n);
    }
}

TEST(Deal, AFullDealIsAPermutation) {
    std::vector<int64_t> v = dealt(5, 5);
    ASSERT_EQ(v.size(), 5u);
    expect_distinct_in_range(v, 5, 1);
    v = dealt(100000, 100000);
    expect_distinct_in_range(v, 100000, 1);
}

TEST(Deal, ALargeRangeNeedsNoRoomForTheRange) {
    int64_t n = int64_t(1) << 50;
    std::vector<int64_t> v = dealt(n, 20000);
    expect_distinct_in_range(v, n, 1);
}

TEST(Deal, OneDrawOfRandomPerValue) {
    // Linear work: k values take exactly k draws, however many of them
    // would collide under drawing again.
    for (int64_t n : {int64_t(10), int64_t(50000), int64_t(1) << 40}) {
        // Gives full deals for 10 and 50000, and a sparse one for 2^40.
        int64_t k = std::min<int64_t>(n, 50000);
        srandom(11);
        dealt(n, k);
        // The next number marks how far the deal advanced the generator; replaying the seed and
        // skipping k numbers must reach the same one.
        long after = random();
        srandom(11);
        for (int64_t i = 0; i < k; ++i) random();
        EXPECT_EQ(random(), after) << "n = " << n;
    }
}

TEST(Deal, ASingleDrawFollowsTheFormula) {
    for (int64_t n : {int64_t(1), int64_t(7), int64_t(1000000007)}) {
        srandom(5);
        long r = random();
        // The divisor is 2^31, one above the largest r, so the quotient stays below n and the
        // result lies in 1 to n.
        int64_t expected = int64_t(std::trunc(double(n) * double(r) / (1 + 2147483647.0))) + 1;
        srandom(5);
        std::vector<int64_t> v = dealt(n, 1);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0], expected);
    }
}

TEST(Deal, TheOriginShiftsTheValues) {
    std::vector<int64_t> v = dealt(6, 6, 0);
    expect_distinct_in_range(v, 6, 0);
}

TEST(Deal, EveryOrderCanCome) {
    // The six orders of three values all appear in a few hundred deals.
    std::set<std::vector<int64_t>> orders;
    // Seeded once, outside the loop: reseeding before each deal would repeat one order 600 times.
    srandom(1);
    for (int i = 0; i < 600; ++i) orders.insert(dealt(3, 3));
    EXPECT_EQ(orders.size(), 6u);
}

}  // namespace
