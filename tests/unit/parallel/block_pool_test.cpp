// The pools of small blocks serve several threads at once: blocks made on
// one thread are given back on another (run under ThreadSanitizer with the
// other parallel tests).
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "refblock.h"

namespace {

constexpr int THREADS = 8;
constexpr size_t BLOCKS_PER_THREAD = 20000;

// Each thread makes its blocks, of sizes across the small classes, marks
// them, and gives back the blocks its neighbour made, checking their marks.
// Once every block is given back the chunks are empty (kept for reuse
// within their bound), and the counts are as before.
TEST(BlockPools, BlocksMadeOnOneThreadAreGivenBackOnAnother) {
    const int64_t blocks = live_blocks(), bytes = live_bytes();
    // The test's own storage comes from the same pools: it is all made
    // before the chunks in use are counted.
    std::vector<std::vector<unsigned char*>> made(THREADS);
    for (auto& m : made) m.reserve(BLOCKS_PER_THREAD);
    std::vector<size_t> spoiled(THREADS, 0);
    std::vector<std::thread> threads;
    threads.reserve(THREADS);
    const size_t in_use = pool_chunk_bytes() - pool_kept_chunk_bytes();
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&made, t] {
            for (size_t i = 0; i < BLOCKS_PER_THREAD; ++i) {
                size_t size = 8 + (i * 37) % 600;
                auto* p = static_cast<unsigned char*>(block_try_alloc(size));
                if (!p) return;
                std::memset(p, t + 1, size);
                made[size_t(t)].push_back(p);
            }
        });
    for (auto& th : threads) th.join();
    threads.clear();
    for (int t = 0; t < THREADS; ++t) ASSERT_EQ(made[size_t(t)].size(), BLOCKS_PER_THREAD) << "thread " << t;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&made, &spoiled, t] {
            int from = (t + 1) % THREADS;
            for (size_t i = 0; i < BLOCKS_PER_THREAD; ++i) {
                unsigned char* p = made[size_t(from)][i];
                size_t size = 8 + (i * 37) % 600;
                for (size_t b = 0; b < size; ++b)
                    if (p[b] != from + 1) ++spoiled[size_t(t)];
                block_free(p);
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(spoiled[size_t(t)], 0u) << "thread " << t;
    EXPECT_EQ(live_blocks(), blocks);
    EXPECT_EQ(live_bytes(), bytes);
    EXPECT_LE(pool_chunk_bytes() - pool_kept_chunk_bytes(), in_use);
    EXPECT_LE(pool_kept_chunk_bytes(), POOL_KEPT_BYTES);
}

}  // namespace
