// The block rules: counts, permanent blocks, copies and the releases of
// whole values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cycles.h"
#include "errors.h"
#include "opcodes.h"
#include "program_run.h"
#include "refblock.h"

namespace {

Value integer_vector(std::initializer_list<int64_t> items) {
    Cell* shape = new_shape(1);
    shape[0].cell_type = CELL_INTEGER;
    shape[0].payload.integer = int64_t(items.size());
    Cell* data = new_cells(items.size());
    uint32_t i = 0;
    for (int64_t x : items) {
        data[i].cell_type = CELL_INTEGER;
        data[i++].payload.integer = x;
    }
    return Value{1, ISVECTOR | HASINTEGER, {shape}, 1, uint32_t(items.size()), 0, int32_t(items.size()) - 1, {data}};
}

Value octonion_vector(int n) {
    Value v = integer_vector({});
    release(v.data_pointer);
    v.data_pointer = new_cells(uint64_t(n));
    v.elements = uint32_t(n);
    v.shape_pointer[0].payload.integer = n;
    v.flags = ISVECTOR | HASOCTONION;
    for (int i = 0; i < n; ++i) {
        v.data_pointer[i].cell_type = CELL_OCTONION;
        v.data_pointer[i].payload.octonion = new_octonion();
    }
    return v;
}

TEST(Blocks, CountOperations) {
    void* p = block_alloc(8);
    EXPECT_EQ(refcount(p), 1);
    retain(p);
    retain(p);
    EXPECT_EQ(refcount(p), 3);
    drop(p);
    EXPECT_EQ(refcount(p), 2);
    release(p);
    EXPECT_EQ(refcount(p), 1);
    release(p);  // frees it
    EXPECT_EQ(refcount(nullptr), -777);
}

// A permanent block lives as long as the program, as the slots' scalar
// buffers do: the tests keep theirs where the leak checker sees them.
Cell* kept_permanent_cell() {
    static auto* kept = new std::vector<Cell*>;  // never destroyed
    kept->push_back(new_permanent_cell());
    return kept->back();
}

TEST(Blocks, PermanentBlockIsNeverFreed) {
    Cell* c = kept_permanent_cell();
    EXPECT_EQ(refcount(c), -1);
    release(c);
    EXPECT_EQ(refcount(c), -1);
    drop(c);
    EXPECT_EQ(refcount(c), -2);
    release(c);
    EXPECT_EQ(refcount(c), -2);
    EXPECT_FALSE(sole_holder(c));  // never reused in place
}

TEST(Blocks, Texts) {
    char* a = stringdup("abc");
    EXPECT_EQ(refcount(a), 1);
    EXPECT_EQ(header_of(a)->size, 4u);
    EXPECT_STREQ(a, "abc");
    char* b = stringcat("wxyz", "12");
    EXPECT_STREQ(b, "wxyz12");
    EXPECT_EQ(header_of(b)->size, 7u);
    release(a);
    release(b);
}

TEST(Blocks, LargeBlocksAreMappedAndFreed) {
    size_t n = (LARGE_BLOCK_BYTES / sizeof(Cell)) + 10;
    Cell* c = new_cells(n);
    c[n - 1].cell_type = CELL_INTEGER;
    EXPECT_EQ(refcount(c), 1);
    release(c);
}

// A large block given back is kept mapped and made again for the next block
// of its size class; what is kept stays within its bound however many large
// blocks come and go.  (Under the address sanitizer large blocks come from
// the heap and nothing is kept.)
TEST(Blocks, LargeBlocksGivenBackAreReusedWithinABound) {
    if constexpr (!LARGE_BLOCKS_MAPPED) GTEST_SKIP() << "large blocks are not mapped in this build";
    const size_t before = cached_mapping_bytes();
    const int64_t live = allocation_hook.live_bytes.load();
    Cell* a = new_cells((size_t(3) << 20) / sizeof(Cell));
    a[0].cell_type = CELL_REAL;
    release(a);
    ASSERT_GT(cached_mapping_bytes(), before) << "a large block given back was not kept";
    EXPECT_EQ(allocation_hook.live_bytes.load(), live);
    Cell* b = new_cells((size_t(3) << 20) / sizeof(Cell) + 1000);  // the same class
    EXPECT_EQ(b, a);
    release(b);

    // Many at once, of several sizes: the cache keeps a few per class and
    // never more than its bound.
    std::vector<Cell*> blocks;
    for (int i = 0; i < 24; ++i) blocks.push_back(new_cells(((size_t(40) << 20) << (i % 3)) / sizeof(Cell)));
    for (Cell* c : blocks) release(c);
    EXPECT_LE(cached_mapping_bytes(), MAPPING_CACHE_BYTES);
    EXPECT_EQ(allocation_hook.live_bytes.load(), live);
}

// The kB of pages the system may take back when it needs them (LazyFree)
// in the mappings of this process that overlap [first, last); -1 when the
// system reports no such count for them.
int64_t lazily_freed_kb(uintptr_t first, uintptr_t last) {
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool overlaps = false, reported = false;
    int64_t kb = 0;
    while (std::getline(maps, line)) {
        // A mapping's first line: its range, "begin-end" in hexadecimal.
        unsigned long begin = 0, end = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            fields >> std::hex >> begin >> dash >> end && dash == '-') {
            overlaps = begin < last && first < end;
            continue;
        }
        if (!overlaps || line.rfind("LazyFree:", 0) != 0) continue;
        reported = true;
        kb += std::stoll(line.substr(9));
    }
    return reported ? kb : -1;
}

// The pages of a large block given back and kept for reuse stay mapped,
// and are the system's to take back when it needs them.
TEST(Blocks, AKeptMappingsPagesAreTheSystemsToTake) {
    if constexpr (!LARGE_BLOCKS_MAPPED) GTEST_SKIP() << "large blocks are not mapped in this build";
    constexpr size_t BYTES = size_t(8) << 20;
    const size_t before = cached_mapping_bytes();
    Cell* c = new_cells(BYTES / sizeof(Cell));
    std::memset(static_cast<void*>(c), 1, BYTES);  // every page made
    const uintptr_t first = reinterpret_cast<uintptr_t>(header_of(c));
    const uintptr_t last = reinterpret_cast<uintptr_t>(c) + BYTES;
    // (A mapping the system merged with its neighbours counts theirs too.)
    const int64_t live = lazily_freed_kb(first, last);
    ASSERT_GE(live, 0) << "the system reports no LazyFree";
    release(c);
    ASSERT_GT(cached_mapping_bytes(), before) << "the block given back was not kept";
    EXPECT_GE(lazily_freed_kb(first, last) - live, int64_t(BYTES / 1024) / 2);
}

// The system refuses requests beyond limit bytes held (the live blocks'
// and the kept mappings'), as an address-space limit does, for as long as
// this lives; refusals counts the requests it refused meanwhile.
class SystemLimit {
public:
    explicit SystemLimit(uint64_t limit) : refusals_before_(allocation_hook.system_refusals.load()) {
        allocation_hook.system_limit = limit;
    }
    SystemLimit(const SystemLimit&) = delete;
    SystemLimit& operator=(const SystemLimit&) = delete;
    ~SystemLimit() { allocation_hook.system_limit = 0; }
    int64_t refusals() const { return allocation_hook.system_refusals.load() - refusals_before_; }

private:
    int64_t refusals_before_;
};

uint64_t held_from_system() { return uint64_t(live_bytes()) + cached_mapping_bytes(); }

// Empties the kept mappings: a request refused gives them back.
void give_back_what_is_kept() {
    SystemLimit none(1);
    EXPECT_EQ(block_try_alloc(8), nullptr);
    EXPECT_EQ(cached_mapping_bytes(), 0u);
}

// A request the system refuses, with nothing kept to give back, is asked
// once more: then block_try_alloc returns nullptr, block_alloc reports 27
// and unwinds, and nothing is made.
TEST(Blocks, ARequestTheSystemRefusesFailsWithNothingMade) {
    const int64_t blocks = live_blocks(), bytes = live_bytes();
    give_back_what_is_kept();
    for (size_t size : {size_t(1000), size_t(36) << 20}) {
        SystemLimit limit(held_from_system() + 500);
        EXPECT_EQ(block_try_alloc(size), nullptr) << size;
        EXPECT_EQ(limit.refusals(), 2) << size << ": not asked once more";
        ::testing::internal::CaptureStderr();
        bool unwound = false;
        try {
            block_alloc(size);
        } catch (Unwind&) {
            unwound = true;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n27 - out of main storage.\n") << size;
        EXPECT_TRUE(unwound) << size;
        EXPECT_EQ(live_blocks(), blocks) << size;
        EXPECT_EQ(live_bytes(), bytes) << size;
    }
}

// A request the system refuses while large blocks given back are kept: the
// kept mappings go back to the system and the request, asked once more,
// succeeds when it fits without them, from the heap and mapped alike.  A
// session near its limit so runs what a fresh one runs.
TEST(Blocks, ARefusedRequestGivesBackTheKeptMappingsAndIsAskedAgain) {
    if constexpr (!LARGE_BLOCKS_MAPPED) {
        GTEST_SKIP() << "under the address sanitizer large blocks come from the heap and none is kept";
    } else {
        const int64_t blocks = live_blocks(), bytes = live_bytes();
        struct Case {
            const char* what;
            size_t size;  // the request
        };
        const Case cases[] = {{"a heap block", 1000}, {"a mapped block", size_t(36) << 20}};
        give_back_what_is_kept();
        for (const Case& c : cases) {
            // Two large blocks given back, of a class other than the request's.
            Cell* a = new_cells((size_t(24) << 20) / sizeof(Cell));
            Cell* b = new_cells((size_t(24) << 20) / sizeof(Cell));
            a[0].cell_type = b[0].cell_type = CELL_INTEGER;
            release(a);
            release(b);
            ASSERT_GE(cached_mapping_bytes(), size_t(48) << 20) << c.what << ": nothing kept";
            {
                // Room for the request once what is kept goes back, not before.
                SystemLimit limit(held_from_system() + c.size / 2);
                char* p = static_cast<char*>(block_try_alloc(c.size));
                ASSERT_NE(p, nullptr) << c.what;
                EXPECT_EQ(limit.refusals(), 1) << c.what << ": the first request was not refused";
                EXPECT_EQ(cached_mapping_bytes(), 0u) << c.what;
                p[0] = p[c.size - 1] = 1;
                EXPECT_EQ(live_blocks(), blocks + 1) << c.what;
                block_free(p);
            }
            EXPECT_EQ(live_blocks(), blocks) << c.what;
            EXPECT_EQ(live_bytes(), bytes) << c.what;
        }
    }
}

// The bytes of the pools' chunks that hold blocks.
size_t pool_bytes_in_use() { return pool_chunk_bytes() - pool_kept_chunk_bytes(); }

// Small blocks come from the pools: a block of each size at the edges of
// the size classes keeps its bytes apart from its neighbours', and once
// every block is given back the chunks they took are empty, in whatever
// order the blocks went: kept for reuse within their bound, and back to
// the system once a request it refuses is asked again.  Blocks beyond the
// pools' largest class come from the heap and take no chunk.
TEST(Blocks, ChunksWhoseBlocksAreAllGivenBackGoBack) {
    if constexpr (!SMALL_BLOCKS_POOLED) {
        GTEST_SKIP() << "under the address sanitizer small blocks come from the heap";
    } else {
        const int64_t blocks = live_blocks(), bytes = live_bytes();
        const size_t header = sizeof(RefBlock);
        struct Case {
            size_t payload;
            bool pooled;
        };
        const Case cases[] = {
            {0, true},          {1, true},          {40, true},
            {256 - header, true}, {257 - header, true}, {320 - header, true},
            {321 - header, true}, {sizeof(Value), true}, {POOL_BLOCK_BYTES - header, true},
            {POOL_BLOCK_BYTES - header + 1, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.payload);
            const size_t before = pool_chunk_bytes(), in_use = pool_bytes_in_use();
            // Enough blocks for at least four chunks.
            const size_t n = std::max<size_t>(64, 4 * POOL_CHUNK_BYTES / (c.payload + header) + 1);
            std::vector<unsigned char*> made;
            for (size_t i = 0; i < n; ++i) {
                auto* p = static_cast<unsigned char*>(block_alloc(c.payload));
                ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
                std::memset(p, int(i & 0xFF), c.payload);
                made.push_back(p);
            }
            if (c.pooled) EXPECT_GE(pool_bytes_in_use(), in_use + 4 * POOL_CHUNK_BYTES);
            else EXPECT_EQ(pool_chunk_bytes(), before);
            size_t spoiled = 0;
            for (size_t i = 0; i < n; ++i)
                for (size_t b = 0; b < c.payload; ++b)
                    if (made[i][b] != (i & 0xFF)) ++spoiled;
            EXPECT_EQ(spoiled, 0u);
            // Every other block first, then the rest from the end.
            for (size_t i = 0; i < n; i += 2) block_free(made[i]);
            for (size_t i = n - (n % 2 == 0 ? 1 : 2); i < n; i -= 2) block_free(made[i]);
            EXPECT_LE(pool_bytes_in_use(), in_use);
            EXPECT_LE(pool_kept_chunk_bytes(), POOL_KEPT_BYTES);
            give_back_what_is_kept();
            EXPECT_EQ(pool_kept_chunk_bytes(), 0u);
            EXPECT_LE(pool_chunk_bytes(), in_use);
            EXPECT_EQ(live_blocks(), blocks);
            EXPECT_EQ(live_bytes(), bytes);
        }
    }
}

// A chunk that was full and gets blocks back is taken from again: of
// 200 000 blocks, every other one given back leaves room in every chunk
// they took for 100 000 more, so making them takes no chunk more than one.
TEST(Blocks, AChunkThatWasFullAndGetsBlocksBackIsTakenFromAgain) {
    if constexpr (!SMALL_BLOCKS_POOLED) {
        GTEST_SKIP() << "under the address sanitizer small blocks come from the heap";
    } else {
        constexpr size_t BLOCKS = 200000, PAYLOAD = 48;
        const int64_t blocks = live_blocks();
        std::vector<void*> made;
        for (size_t i = 0; i < BLOCKS; ++i) made.push_back(block_alloc(PAYLOAD));
        const size_t full = pool_bytes_in_use();
        ASSERT_GE(full, BLOCKS * (PAYLOAD + sizeof(RefBlock)) - POOL_CHUNK_BYTES) << "the blocks took no chunks";
        for (size_t i = 0; i < BLOCKS; i += 2) {
            block_free(made[i]);
            made[i] = nullptr;
        }
        EXPECT_EQ(pool_bytes_in_use(), full) << "every chunk still holds blocks";
        for (size_t i = 0; i < BLOCKS; i += 2) made[i] = block_alloc(PAYLOAD);
        EXPECT_LE(pool_bytes_in_use(), full + POOL_CHUNK_BYTES);
        for (void* p : made) block_free(p);
        EXPECT_EQ(live_blocks(), blocks);
    }
}

// The pages of the empty chunks kept past the first few stay mapped, and
// are the system's to take back when it needs them.
TEST(Blocks, AKeptChunksPagesAreTheSystemsToTake) {
    if constexpr (!SMALL_BLOCKS_POOLED) {
        GTEST_SKIP() << "under the address sanitizer small blocks come from the heap";
    } else {
        constexpr size_t CHUNKS = 8, PAYLOAD = 1024 - sizeof(RefBlock);
        give_back_what_is_kept();
        std::vector<void*> made;
        uintptr_t first = UINTPTR_MAX, last = 0;
        for (size_t i = 0; i < CHUNKS * POOL_CHUNK_BYTES / 1024; ++i) {
            void* p = block_alloc(PAYLOAD);
            std::memset(p, 1, PAYLOAD);  // every page made
            first = std::min(first, reinterpret_cast<uintptr_t>(p));
            last = std::max(last, reinterpret_cast<uintptr_t>(p) + PAYLOAD);
            made.push_back(p);
        }
        const int64_t live = lazily_freed_kb(first, last);
        ASSERT_GE(live, 0) << "the system reports no LazyFree";
        for (void* p : made) block_free(p);
        ASSERT_GE(pool_kept_chunk_bytes(), (CHUNKS - 1) * POOL_CHUNK_BYTES) << "the chunks were not kept";
        const size_t cold = (CHUNKS - 1 - SPARE_CHUNKS) * POOL_CHUNK_BYTES;
        EXPECT_GE(lazily_freed_kb(first, last) - live, int64_t(cold / 1024) / 2);
    }
}

// A request the system refuses while the pools keep empty chunks: the kept
// chunks go back to the system and the request, asked once more, succeeds
// when it fits without them, for a block of a pool, of the heap and
// mapped alike.
TEST(Blocks, ARefusedRequestGivesBackTheKeptChunksAndIsAskedAgain) {
    if constexpr (!SMALL_BLOCKS_POOLED) {
        GTEST_SKIP() << "under the address sanitizer small blocks come from the heap and no chunk is kept";
    } else {
        const int64_t blocks = live_blocks(), bytes = live_bytes();
        struct Case {
            const char* what;
            size_t size;  // the request
        };
        const Case cases[] = {{"a pool's block", 1000}, {"a heap block", 100000}, {"a mapped block", size_t(36) << 20}};
        // More than the quarter a mapping's class may have to spare.
        constexpr size_t CHUNKS = 24;
        for (const Case& c : cases) {
            give_back_what_is_kept();
            ASSERT_EQ(pool_kept_chunk_bytes(), 0u) << c.what;
            // Blocks for CHUNKS chunks, all given back: their chunks are kept.
            std::vector<void*> made;
            for (size_t i = 0; i < CHUNKS * POOL_CHUNK_BYTES / 512; ++i) made.push_back(block_alloc(512 - sizeof(RefBlock)));
            for (void* p : made) block_free(p);
            ASSERT_GE(pool_kept_chunk_bytes(), (CHUNKS - 1) * POOL_CHUNK_BYTES) << c.what << ": the chunks were not kept";
            {
                // Room for the request once the kept chunks go back, not before.
                SystemLimit limit(held_from_system() + c.size * 5 / 4 + POOL_CHUNK_BYTES);
                char* p = static_cast<char*>(block_try_alloc(c.size));
                ASSERT_NE(p, nullptr) << c.what;
                EXPECT_EQ(limit.refusals(), 1) << c.what << ": the first request was not refused";
                EXPECT_EQ(pool_kept_chunk_bytes(), 0u) << c.what;
                p[0] = p[c.size - 1] = 1;
                block_free(p);
            }
            EXPECT_EQ(live_blocks(), blocks) << c.what;
            EXPECT_EQ(live_bytes(), bytes) << c.what;
        }
    }
}

constexpr size_t MIB = size_t(1) << 20;

// A block of total bytes, its header's included, from the hook.
char* block_of_total(size_t total) { return static_cast<char*>(block_alloc(total - sizeof(RefBlock))); }

// Mappings come in classes four to an octave of 2 MiB grains.  A block a
// byte past seven quarters of an octave rounds up to the octave's top: the
// first class of the next octave, whose length is twice that of the
// octave's own first class.  With a mapping of that first class kept, such
// a block takes a mapping of the length it needs, and the kept one stays.
TEST(Blocks, ABlockRoundedUpToTheTopOfAnOctaveTakesTheNextOctavesClass) {
    if constexpr (!LARGE_BLOCKS_MAPPED) {
        GTEST_SKIP() << "under the address sanitizer large blocks come from the heap and none is kept";
    } else {
        for (size_t first : {16 * MIB, 32 * MIB, 64 * MIB}) {
            SCOPED_TRACE(first);
            give_back_what_is_kept();
            char* kept = block_of_total(first);
            block_free(kept);
            ASSERT_EQ(cached_mapping_bytes(), first) << "the block given back was not kept";
            const size_t top = first / 4 * 7 + 1;
            char* p = block_of_total(top);
            // (Given the kept mapping, it would run past its end.)
            ASSERT_NE(p, kept) << "a block of " << top << " bytes took the kept mapping of " << first;
            EXPECT_EQ(cached_mapping_bytes(), first);
            p[top - sizeof(RefBlock) - 1] = 1;
            block_free(p);
            EXPECT_EQ(cached_mapping_bytes(), first + 2 * first) << "its mapping was not of the next octave's length";
        }
        give_back_what_is_kept();
    }
}

// In a session: a value of 15.6 MB given back keeps a mapping of 16 MiB,
// and a value of 30.4 MB, at the top of that octave, is made whole in a
// mapping of its own and summed.
TEST(Blocks, ASessionSumsAValueAtTheTopOfAnOctaveAfterOneOfItsFirstClassWentBack) {
    programrun::Outcome o = programrun::run(
        OSTREL_PROGRAM, {"-q"}, "(1 390000) INTERVAL @_x SET .\n0 @_x SET .\n(1 760000) INTERVAL SUM .\n");
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // 760000 times 760001, halved.
    EXPECT_EQ(o.out, "\n-\n\n-\n\n\n 288800380000\n\n 288800380000\n");
}

// The mappings one class keeps at most.
constexpr int KEPT_PER_CLASS = 4;

// Five blocks of one class given back keep four mappings, and the fifth
// goes back to the system; then each kept mapping, of that class or of the
// next one, is handed to one block at a time: five blocks of the class and
// one of the next, made again, lie in six mappings.
TEST(Blocks, AClassKeepsNoMoreMappingsThanItsBound) {
    if constexpr (!LARGE_BLOCKS_MAPPED) {
        GTEST_SKIP() << "under the address sanitizer large blocks come from the heap and none is kept";
    } else {
        const size_t length = 16 * MIB, next = 20 * MIB;  // two neighbouring classes
        give_back_what_is_kept();
        std::vector<char*> made;
        for (int i = 0; i <= KEPT_PER_CLASS; ++i) made.push_back(block_of_total(length));
        for (char* p : made) block_free(p);
        EXPECT_EQ(cached_mapping_bytes(), KEPT_PER_CLASS * length);
        block_free(block_of_total(next));
        EXPECT_EQ(cached_mapping_bytes(), KEPT_PER_CLASS * length + next);
        made.clear();
        for (int i = 0; i <= KEPT_PER_CLASS; ++i) made.push_back(block_of_total(length));
        made.push_back(block_of_total(next));
        std::vector<char*> sorted = made;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two blocks share a mapping";
        EXPECT_EQ(cached_mapping_bytes(), 0u);
        for (char* p : made) block_free(p);
        give_back_what_is_kept();
    }
}

// In a session: five values of 16 MB given back in one sentence, and one
// of 20 MB in the next; then a value of 20 MB and one of 16 MB made, each
// in a mapping of its own, keep their sums.
TEST(Blocks, ASessionsValuesMadeAfterAClassIsFullEachHaveTheirOwnMapping) {
    const std::string text = "(1 400000) INTERVAL (1 400000) INTERVAL (1 400000) INTERVAL (1 400000) INTERVAL "
                             "(1 400000) INTERVAL CLEAR .\n"
                             "(1 500000) INTERVAL @_t SET 0 @_t SET .\n"
                             "(1 500000) INTERVAL @_a SET (5 400000) INTERVAL @_b SET .\n"
                             "_a SUM .\n_b SUM .\n";
    programrun::Outcome o = programrun::run(OSTREL_PROGRAM, {"-q"}, text);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // 500000 times 500001, halved; 400000 times 400001, halved, less 1 to 4.
    EXPECT_EQ(o.out, "\n-\n\n-\n\n-\n\n\n 125000250000\n\n 80000199990\n\n 80000199990\n");
}

// A kept mapping handed to a block leaves the kept bytes: a block of 40 MiB
// given back and made again forty times over (more than the kept bytes'
// bound holds of it) finds its mapping kept each time, and the kept bytes
// are each time none while it is held.
TEST(Blocks, AKeptMappingTakenIsNoLongerCountedAsKept) {
    if constexpr (!LARGE_BLOCKS_MAPPED) {
        GTEST_SKIP() << "under the address sanitizer large blocks come from the heap and none is kept";
    } else {
        constexpr size_t TOTAL = 40 * MIB;
        constexpr int ROUNDS = 40;
        static_assert(ROUNDS * TOTAL > MAPPING_CACHE_BYTES);
        give_back_what_is_kept();
        char* first = block_of_total(TOTAL);
        block_free(first);
        ASSERT_EQ(cached_mapping_bytes(), TOTAL) << "the block given back was not kept";
        for (int i = 0; i < ROUNDS; ++i) {
            SCOPED_TRACE(i);
            char* p = block_of_total(TOTAL);
            ASSERT_EQ(p, first);
            ASSERT_EQ(cached_mapping_bytes(), 0u);
            block_free(p);
            ASSERT_EQ(cached_mapping_bytes(), TOTAL);
        }
        give_back_what_is_kept();
    }
}

// Makes blocks of payload bytes filling chunks chunks of their class, a
// chunk holding per_chunk of them, and gives them all back.
void fill_and_empty_chunks(size_t payload, size_t per_chunk, size_t chunks) {
    std::vector<void*> made;
    made.reserve(per_chunk * chunks);
    for (size_t i = 0; i < per_chunk * chunks; ++i) made.push_back(block_alloc(payload));
    for (void* p : made) block_free(p);
}

// A chunk's own header, ahead of its blocks.
constexpr size_t CHUNK_HEADER_BYTES = 64;
// The blocks of a chunk of blocks of total bytes, their headers' included.
constexpr size_t blocks_per_chunk(size_t total) { return (POOL_CHUNK_BYTES - CHUNK_HEADER_BYTES) / total; }
// Blocks of 32 KiB with their header: 31 to a chunk.
constexpr size_t BURST_BLOCK_TOTAL = size_t(32) << 10;

// The budget of kept chunks follows what the session used lately: the
// chunks of a burst of 48 are kept once it is over, and once the session
// has gone on for a while using three at a time, no more than a few are
// kept.
TEST(Blocks, TheChunksOfABurstAreKeptOnlyWhileItIsRecent) {
    if constexpr (!SMALL_BLOCKS_POOLED) {
        GTEST_SKIP() << "under the address sanitizer small blocks come from the heap";
    } else {
        constexpr size_t BURST = 48, QUIET = 3, QUIET_ROUNDS = 64, FEW = 8;
        give_back_what_is_kept();
        fill_and_empty_chunks(BURST_BLOCK_TOTAL - sizeof(RefBlock), blocks_per_chunk(BURST_BLOCK_TOTAL), BURST);
        ASSERT_GE(pool_kept_chunk_bytes(), (BURST - FEW) * POOL_CHUNK_BYTES) << "the burst's chunks were not kept";
        for (size_t round = 0; round < QUIET_ROUNDS; ++round)
            fill_and_empty_chunks(BURST_BLOCK_TOTAL - sizeof(RefBlock), blocks_per_chunk(BURST_BLOCK_TOTAL), QUIET);
        EXPECT_LE(pool_kept_chunk_bytes(), FEW * POOL_CHUNK_BYTES);
        give_back_what_is_kept();
    }
}

// However many chunks a session used at once, at most POOL_KEPT_BYTES of
// them are kept once they are empty: of 272 chunks of the largest blocks
// the pools make, 256.
TEST(Blocks, NoMoreThanTheBoundOfChunksIsKept) {
    if constexpr (!SMALL_BLOCKS_POOLED) {
        GTEST_SKIP() << "under the address sanitizer small blocks come from the heap";
    } else {
        constexpr size_t CHUNKS = POOL_KEPT_BYTES / POOL_CHUNK_BYTES + 16;
        give_back_what_is_kept();
        fill_and_empty_chunks(POOL_BLOCK_BYTES - sizeof(RefBlock), blocks_per_chunk(POOL_BLOCK_BYTES), CHUNKS);
        EXPECT_EQ(pool_kept_chunk_bytes(), POOL_KEPT_BYTES);
        give_back_what_is_kept();
    }
}

// A block with room ahead of its payload lies inside a host block: its
// payload moves back into the room, keeping its bytes, and giving it back
// gives back the host, counted once.  Without room ahead it is a block as
// block_alloc makes it.
TEST(Blocks, ABlockWithRoomAheadMovesBackAndGoesWhole) {
    const int64_t blocks = live_blocks(), bytes = live_bytes();
    char* p = static_cast<char*>(block_alloc_with_room(80, 120));
    EXPECT_EQ(live_blocks(), blocks + 1);
    EXPECT_EQ(refcount(p), 1);
    EXPECT_EQ(block_room_before(p), 80u);
    EXPECT_EQ(block_room_after(p), 120u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(Cell), 0u);
    for (int i = 0; i < 120; ++i) p[i] = char(i);
    char* q = static_cast<char*>(block_move_back(p, 40));
    EXPECT_EQ(q, p - 40);
    EXPECT_EQ(refcount(q), 1);
    EXPECT_EQ(block_room_before(q), 40u);
    EXPECT_EQ(block_room_after(q), 160u);
    for (int i = 0; i < 120; ++i) ASSERT_EQ(q[40 + i], char(i));
    q = static_cast<char*>(block_move_back(q, 40));
    EXPECT_EQ(block_room_before(q), 0u);
    retain(q);
    release(q);
    EXPECT_EQ(live_blocks(), blocks + 1);
    release(q);
    EXPECT_EQ(live_blocks(), blocks);
    EXPECT_EQ(live_bytes(), bytes);

    void* plain = block_alloc_with_room(0, 24);
    EXPECT_EQ(header_of(plain)->size, 24u);
    EXPECT_EQ(block_room_before(plain), 0u);
    release(plain);
    // A large host is mapped like any large block.
    Cell* large = static_cast<Cell*>(block_alloc_with_room(LARGE_BLOCK_BYTES, LARGE_BLOCK_BYTES));
    large[LARGE_BLOCK_BYTES / sizeof(Cell) - 1].cell_type = CELL_INTEGER;
    large = static_cast<Cell*>(block_move_back(large, LARGE_BLOCK_BYTES / 2));
    large[0].cell_type = CELL_INTEGER;
    release(large);
    EXPECT_EQ(live_blocks(), blocks);
    EXPECT_EQ(live_bytes(), bytes);
}

TEST(Blocks, FreedatastructSharedBlockOnlyLosesAReference) {
    int64_t before = live_blocks();
    Value v = octonion_vector(2);
    retain(v.data_pointer);
    double* part = v.data_pointer[0].payload.octonion;
    freedatastruct(v);
    EXPECT_EQ(refcount(v.data_pointer), 1);
    EXPECT_EQ(refcount(part), 1);  // the parts behind a shared block stay
    freestruct(v);
    EXPECT_EQ(live_blocks(), before);
}

TEST(Blocks, FreedatastructSoleBlockReleasesOctonionParts) {
    Value v = octonion_vector(2);
    double* part = v.data_pointer[1].payload.octonion;
    retain(part);  // another holder keeps it alive
    retain(v.shape_pointer);
    freedatastruct(v);
    EXPECT_EQ(refcount(part), 1);
    EXPECT_EQ(refcount(v.shape_pointer), 2);  // the shape is never touched
    release(part);
    release(v.shape_pointer);
    release(v.shape_pointer);
}

// A nested vector of the given items, each cell taking over one reference.
Value nested_vector(std::initializer_list<Value*> items) {
    Value v = integer_vector({});
    release(v.data_pointer);
    v.data_pointer = new_cells(items.size());
    v.elements = uint32_t(items.size());
    v.shape_pointer[0].payload.integer = int64_t(items.size());
    v.flags = ISVECTOR | STRUCTURED | ISSTRUCTURE;
    uint32_t depth = 0, i = 0;
    for (Value* item : items) {
        v.data_pointer[i].cell_type = CELL_NESTED;
        v.data_pointer[i++].payload.nested = item;
        depth = std::max(depth, item->depth);
    }
    v.depth = depth + 1;
    return v;
}

Value* item_of(const Value& v) {
    Value* item = new_value_block();
    *item = v;
    return item;
}

TEST(Blocks, ACopyTakesOnlyTheReferencesOfItsOwnBlocks) {
    // ((1 2) 3): the copy counts on the outer blocks, not on the item.
    Value* item = item_of(integer_vector({1, 2}));
    Value outer = nested_vector({item});
    Value copy = outer;
    reference_copy(&copy);
    EXPECT_EQ(refcount(outer.data_pointer), 2);
    EXPECT_EQ(refcount(outer.shape_pointer), 2);
    EXPECT_EQ(refcount(item), 1);
    EXPECT_EQ(refcount(item->data_pointer), 1);
    freestruct(copy);
    EXPECT_EQ(refcount(outer.data_pointer), 1);
    EXPECT_EQ(refcount(item), 1);
    freestruct(outer);
}

TEST(Blocks, ThePopOfTheLastHolderGivesBackEverythingBehindIt) {
    int64_t blocks = live_blocks(), bytes = live_bytes();
    // ((o) ((1 2) (1 2))): an octonion item and a pair sharing one item.
    Value* shared = item_of(integer_vector({1, 2}));
    retain(shared);
    Value* pair = item_of(nested_vector({shared, shared}));
    Value* octonions = item_of(octonion_vector(1));
    Value outer = nested_vector({octonions, pair});
    outer.flags |= HASOCTONION;
    // Another holder of the pair keeps it, and what lies behind it.
    retain(pair);
    freestruct(outer);
    EXPECT_EQ(refcount(pair), 1);
    EXPECT_EQ(refcount(shared), 2);
    release_records(pair);
    EXPECT_EQ(live_blocks(), blocks);
    EXPECT_EQ(live_bytes(), bytes);
}

TEST(Blocks, ALongChainOfItemsIsGivenBackWithoutRecursion) {
    int64_t blocks = live_blocks();
    // Each item encloses the one before: a chain far deeper than the C++
    // stack could follow by recursion.
    Value v = integer_vector({7});
    for (int i = 0; i < 200000; ++i) v = nested_vector({item_of(v)});
    freestruct(v);
    EXPECT_EQ(live_blocks(), blocks);
}

TEST(Blocks, PermanentBlocksAreNeitherCountedNorFreed) {
    int64_t blocks = live_blocks();
    Cell* c = kept_permanent_cell();
    EXPECT_EQ(live_blocks(), blocks);  // never given back: not live
    retain(c);
    EXPECT_EQ(refcount(c), -1);
    release(c);
    Value scalar{0, ISSCALAR | HASINTEGER, {nullptr}, 0, 1, 0, 0, {c}};
    freestruct(scalar);
    EXPECT_EQ(refcount(c), -1);
}

// A FUNCTION of the body records given (FUNCTIONEND is added), its header
// copy and CHECK records pointing at its own block.
Value function_of(std::initializer_list<Value> body) {
    uint32_t n = uint32_t(body.size()) + 1;
    Value* code = new_records(uint64_t(n) + 2);
    Value f{KIND_FUNCTION, ISFUNCTION, {nullptr}, 0, n, 0, 0, {nullptr}};
    f.code_pointer = code;
    code[0] = f;
    uint32_t i = 1;
    for (const Value& r : body) {
        code[i] = r;
        if (r.rank == KIND_OPERATOR && opcode_of(r) == CHECK) code[i].code_pointer = code;
        ++i;
    }
    Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(end, FUNCTIONEND);
    end.name_pointer = stringdup(";");
    code[i] = end;
    return f;
}

Value operator_named(uint16_t opcode, const char* name) {
    Value r{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(r, opcode);
    r.name_pointer = stringdup(name);
    return r;
}

TEST(Blocks, ReferencefunCopiesTheCodeBlock) {
    int64_t blocks = live_blocks();
    Value one = integer_vector({1});
    Value comment = operator_named(NOOP, "a remark");
    Value f = function_of({one, integer_vector({2}), comment, operator_named(CHECK, "CHECK"),
                           operator_named(ADD, "ADD")});
    Value* code = f.code_pointer;
    Value holder = f;
    retain(code);  // a second holder
    referencefun(&f);
    ASSERT_NE(f.code_pointer, code);
    EXPECT_EQ(refcount(f.code_pointer), 1);
    // The header copy and the CHECK record name their own block, and hold
    // no reference to it; the old block keeps its holders.
    EXPECT_EQ(f.code_pointer[0].code_pointer, f.code_pointer);
    EXPECT_EQ(f.code_pointer[4].code_pointer, f.code_pointer);
    EXPECT_EQ(refcount(code), 2);
    EXPECT_EQ(refcount(one.data_pointer), 2);
    EXPECT_EQ(refcount(comment.name_pointer), 2);
    EXPECT_EQ(f.code_pointer[7].flags, 0u);
    // f gives up the old block, as OPERATOR does: both copies are then
    // given back by their holders alone.
    release_records(code);
    freestruct(f);
    EXPECT_EQ(refcount(one.data_pointer), 1);
    freestruct(holder);
    EXPECT_EQ(live_blocks(), blocks);
}

TEST(Blocks, ACycleThroughAVariableIsCollected) {
    int64_t blocks = live_blocks();
    // A symbol's value record holding a FUNCTION whose body names the
    // symbol: the table's reference is gone, the cycle keeps it.
    Value* variable = new_symbol_record();
    Value name_record{KIND_VARIABLE, ISVARIABLE, {nullptr}, 1, 2, 0, 0, {nullptr}};
    name_record.name_pointer = stringdup(".f");
    name_record.value_pointer = variable;
    retain(variable);
    *variable = function_of({name_record});
    detach_record(variable);  // the table's last reference
    collect_cycles();
    EXPECT_EQ(live_blocks(), blocks);
}

TEST(Blocks, ACycleHeldFromOutsideStays) {
    int64_t blocks = live_blocks();
    // Two variables naming each other; a compiled record outside holds one.
    Value* a = new_symbol_record();
    Value* b = new_symbol_record();
    auto naming = [](Value* v) {
        Value r{KIND_VARIABLE, ISVARIABLE, {nullptr}, 1, 2, 0, 0, {nullptr}};
        r.name_pointer = stringdup("_x");
        r.value_pointer = v;
        retain(v);
        return r;
    };
    *a = function_of({naming(b)});
    *b = function_of({naming(a)});
    Value outside = naming(a);
    detach_record(a);  // each the table's reference
    detach_record(b);
    collect_cycles();
    ASSERT_GT(live_blocks(), blocks);
    EXPECT_EQ(a->rank, KIND_FUNCTION);
    EXPECT_EQ(b->rank, KIND_FUNCTION);
    // They are watched; once the outside record goes, nothing but the cycle
    // holds them.
    freestruct(outside);
    collect_cycles();
    EXPECT_EQ(live_blocks(), blocks);
}

TEST(Blocks, AValueMovedIntoAWatchedVariableIsSeen) {
    int64_t blocks = live_blocks();
    auto naming = [](Value* v, int32_t kind) {
        Value r{kind, kind == KIND_ADDRESS ? ISADDRESS : ISVARIABLE, {nullptr}, 1, 2, 0, 0, {nullptr}};
        r.name_pointer = stringdup("_x");
        r.value_pointer = v;
        retain(v);
        return r;
    };
    // a holds a FUNCTION naming a and b; b holds nothing yet.  A copy of
    // a's FUNCTION outside (on a stack) keeps both alive.
    Value* a = new_symbol_record();
    Value* b = new_symbol_record();
    *a = function_of({naming(a, KIND_VARIABLE), naming(b, KIND_VARIABLE)});
    Value outside = *a;
    retain_blocks(outside);
    Value address = naming(b, KIND_ADDRESS);  // a compiled ADDRESS of b
    detach_record(a);
    detach_record(b);
    collect_cycles();
    collect_cycles();
    int64_t walked = cycle_blocks_walked;
    collect_cycles();
    EXPECT_EQ(cycle_blocks_walked, walked);  // nothing went down
    // SET through the address: the outside copy passes to b without a
    // count changing, then the address lets go of b.
    *b = outside;
    freestruct(address);
    collect_cycles();
    EXPECT_EQ(live_blocks(), blocks);
}

TEST(Blocks, InjectedFailureUnwindsWithMessage27) {
    allocation_hook.fail_at = 2;
    void* first = block_alloc(16);
    EXPECT_NE(first, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_THROW(block_alloc(16), Unwind);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "\n27 - out of main storage.\n");
    EXPECT_EQ(A_Problem, 1);
    A_Problem = 0;
    void* after = block_alloc(16);  // only the one allocation fails
    EXPECT_NE(after, nullptr);
    release(first);
    release(after);
}

TEST(Blocks, ElementCountsBeyondTheFieldAreRefused) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(new_cells(MAX_ELEMENTS + 1), Unwind);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("\n146 - resulting array is too big for internal representation.\n", 0), 0u);
}

}  // namespace
