// The program's own storage (global operator new and delete) takes the road
// of the blocks of values: a request the system refuses gives back what is
// kept for reuse and is asked again, then fails with std::bad_alloc (nullptr
// for the nothrow forms), which a sentence reports as 27; and none of it is
// counted among the blocks.  In process through the allocation hook's
// system limit, and in children under a limit on their address space.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "blocks.h"
#include "driver.h"
#include "oom_session.h"
#include "program_run.h"
#include "refblock.h"
#include "sanitized.h"
#include "test_files.h"

namespace {

// The system refuses the program's own storage, and blocks, beyond limit
// bytes held (the live blocks', the storage's and the kept mappings'), for
// as long as this lives.  Nothing here may ask for storage meanwhile but
// what is tried: the checks come after.
class StorageLimit {
public:
    explicit StorageLimit(uint64_t limit) : refusals_before_(allocation_hook.system_refusals.load()) {
        allocation_hook.storage_limited = true;
        allocation_hook.system_limit = limit;
    }
    StorageLimit(const StorageLimit&) = delete;
    StorageLimit& operator=(const StorageLimit&) = delete;
    ~StorageLimit() {
        allocation_hook.system_limit = 0;
        allocation_hook.storage_limited = false;
    }
    int64_t refusals() const { return allocation_hook.system_refusals.load() - refusals_before_; }

private:
    int64_t refusals_before_;
};

uint64_t held() { return uint64_t(live_bytes()) + uint64_t(storage_bytes()) + cached_mapping_bytes(); }

// Large blocks given back, kept mapped for reuse: at least 48 MB.
void keep_mappings() {
    Cell* a = new_cells((size_t(24) << 20) / sizeof(Cell));
    Cell* b = new_cells((size_t(24) << 20) / sizeof(Cell));
    a[0].cell_type = b[0].cell_type = CELL_INTEGER;
    release(a);
    release(b);
}

// Every size the road takes: from a pool, from the heap, mapped.
const size_t SIZES[] = {1000, size_t(200) << 10, size_t(36) << 20};

TEST(Storage, IsCountedApartFromTheBlocks) {
    if constexpr (!STORAGE_REPLACED) {
        GTEST_SKIP() << "under the sanitizers their own operator new stays";
    } else {
        const int64_t blocks = live_blocks(), bytes = live_bytes(), made = allocation_hook.allocation_count.load();
        const int64_t storage = storage_bytes();
        auto* text = new std::string(5000, 'x');
        const int64_t during = storage_bytes();
        delete text;
        EXPECT_GE(during - storage, 5000) << "operator new did not take the road";
        EXPECT_EQ(storage_bytes(), storage);
        EXPECT_EQ(live_blocks(), blocks);
        EXPECT_EQ(live_bytes(), bytes);
        EXPECT_EQ(allocation_hook.allocation_count.load(), made);
    }
}

// A refused request, with mappings kept, succeeds once they go back, at
// every size; with nothing kept it is asked once more and then fails,
// every form alike.
TEST(Storage, ARefusedRequestGivesBackWhatIsKeptAndIsAskedAgain) {
    if constexpr (!STORAGE_REPLACED) {
        GTEST_SKIP() << "under the sanitizers their own operator new stays";
    } else {
        const int64_t storage = storage_bytes();
        for (size_t size : SIZES) {
            keep_mappings();
            ASSERT_GE(cached_mapping_bytes(), size_t(48) << 20) << size << ": nothing kept";
            char* p = nullptr;
            int64_t refusals = 0;
            size_t kept_after = 0;
            {
                StorageLimit limit(held() + size / 2);
                try {
                    p = static_cast<char*>(::operator new[](size));
                } catch (std::bad_alloc&) {
                }
                refusals = limit.refusals();
                kept_after = cached_mapping_bytes();
            }
            ASSERT_NE(p, nullptr) << size << ": refused though what was kept made room";
            p[0] = p[size - 1] = 1;
            ::operator delete[](p);
            EXPECT_EQ(refusals, 1) << size << ": the first request was not refused";
            EXPECT_EQ(kept_after, 0u) << size << ": what was kept was not given back";
        }
        {
            // Nothing kept: a request refused gives it all back.
            StorageLimit none(1);
            void* q = ::operator new(1, std::nothrow);
            ::operator delete(q);
        }
        ASSERT_EQ(cached_mapping_bytes(), 0u);
        for (size_t size : SIZES) {
            bool thrown = false, aligned_thrown = false;
            void* nothrow = &thrown;
            int64_t refusals = 0;
            {
                StorageLimit limit(held() + 500);
                try {
                    ::operator delete[](::operator new[](size));
                } catch (std::bad_alloc&) {
                    thrown = true;
                }
                refusals = limit.refusals();
                nothrow = ::operator new(size, std::nothrow);
                try {
                    ::operator delete(::operator new(size, std::align_val_t(64)), std::align_val_t(64));
                } catch (std::bad_alloc&) {
                    aligned_thrown = true;
                }
            }
            EXPECT_TRUE(thrown) << size;
            // A pool's refusal is tried once more on the heap.
            EXPECT_EQ(refusals, size <= POOL_BLOCK_BYTES ? 3 : 2) << size << ": not asked once more";
            EXPECT_EQ(nothrow, nullptr) << size;
            EXPECT_TRUE(aligned_thrown) << size;
        }
        EXPECT_EQ(storage_bytes(), storage);
    }
}

// Every alignment and size, its bytes its own, given back by every form.
TEST(Storage, AlignedStorageIsAlignedAndWhole) {
    const int64_t storage = storage_bytes();
    for (size_t alignment : {size_t(8), size_t(16), size_t(32), size_t(64), size_t(4096), size_t(1) << 16}) {
        for (size_t size : {size_t(0), size_t(1), size_t(48), POOL_BLOCK_BYTES - 16, POOL_BLOCK_BYTES,
                            LARGE_BLOCK_BYTES - 16, LARGE_BLOCK_BYTES + 1}) {
            std::vector<unsigned char*> made;
            for (int i = 0; i < 3; ++i) {
                // The last is an array's, given back as one.
                auto* p = static_cast<unsigned char*>(i < 2 ? ::operator new(size, std::align_val_t(alignment))
                                                            : ::operator new[](size, std::align_val_t(alignment)));
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u) << alignment << " " << size;
                for (size_t b = 0; b < size; ++b) p[b] = static_cast<unsigned char>(i + b);
                made.push_back(p);
            }
            size_t spoiled = 0;
            for (int i = 0; i < 3; ++i)
                for (size_t b = 0; b < size; ++b)
                    if (made[i][b] != static_cast<unsigned char>(i + b)) ++spoiled;
            EXPECT_EQ(spoiled, 0u) << alignment << " " << size;
            ::operator delete(made[0], std::align_val_t(alignment));
            ::operator delete(made[1], size, std::align_val_t(alignment));
            ::operator delete[](made[2], std::align_val_t(alignment), std::nothrow);
        }
    }
    EXPECT_EQ(storage_bytes(), storage);
}

// Storage resized holds what it held, up to its new size, and the storage
// it replaces goes back: grown from a pool's size to the heap's and to a
// mapping's and shrunk again, what is held is each time the new storage's
// alone.
TEST(Storage, ResizedStorageGivesBackWhatItReplaces) {
    const int64_t storage = storage_bytes();
    const size_t sizes[] = {100, 1000, 3 * POOL_BLOCK_BYTES, 20 * LARGE_BLOCK_BYTES, 3 * LARGE_BLOCK_BYTES, 5000, 10};
    constexpr int64_t HEADER_ROOM = 64;  // a header and its alignment at most
    unsigned char* p = nullptr;
    size_t held = 0;
    for (size_t size : sizes) {
        auto* q = static_cast<unsigned char*>(storage_try_realloc(p, size));
        ASSERT_NE(q, nullptr) << size;
        size_t spoiled = 0;
        for (size_t b = 0; b < std::min(held, size); ++b)
            if (q[b] != static_cast<unsigned char>(b * 7)) ++spoiled;
        EXPECT_EQ(spoiled, 0u) << size;
        for (size_t b = 0; b < size; ++b) q[b] = static_cast<unsigned char>(b * 7);
        EXPECT_GE(storage_bytes() - storage, int64_t(size));
        EXPECT_LE(storage_bytes() - storage, int64_t(size) + HEADER_ROOM) << size << ": what it replaced is held too";
        p = q;
        held = size;
    }
    storage_free(p);
    EXPECT_EQ(storage_bytes(), storage);
}

const std::string OUT_OF_STORAGE = "27 - out of main storage.";

// A session of 300 symbols of small values and functions, and a few nested
// values of 3 000 items, holding a value of 4 000 000 items.
std::string held_session() {
    std::string s = "MONADIC DUP CATENATE ; @.enc SET .\n";
    for (int k = 0; k < 4; ++k) s += "(1 3000) INTERVAL .enc EACH @_w" + std::to_string(k) + " SET .\n";
    for (int i = 0; i < 300; ++i) {
        std::string n = std::to_string(i);
        s += "MONADIC %l" + n + " 1 ADD @%l" + n + " ; @_v" + n + " SET ((0.0 NEGATIVE) " + n + ") @_u" + n + " SET .\n";
    }
    return s + "4000000 INTERVAL @_z SET 'fits' .\n'f1' SAVE .\n";
}

using StorageSession = session::Session;

// Runs the sentences of text as standard input is run, the program's own
// storage alone refused past slack bytes more than what is held now (the
// blocks pass); nothing else asks for storage meanwhile (the stream and
// the capture are made before).  Leaves the output and the refusals.
struct LimitedRun {
    session::Output o;
    int64_t refusals;
};
LimitedRun run_with_storage_limited(const std::string& text, uint64_t slack) {
    streams::Reading input(text);
    FILE* in = input.file();
    EXPECT_NE(in, nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int64_t before = allocation_hook.system_refusals.load();
    allocation_hook.storage_limited = true;
    allocation_hook.storage_only = true;
    allocation_hook.system_limit = held() + slack;
    for (;;) {
        int64_t count = fill(instructions, symbols, &quads, in, nullptr, 0);
        run_sentence(count);
        if (count > 0 && opcode_of(instructions[count - 1]) == ENDPROCESS && instructions[count - 1].flags == 0) break;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    allocation_hook.system_limit = 0;
    allocation_hook.storage_only = false;
    allocation_hook.storage_limited = false;
    LimitedRun r{{}, allocation_hook.system_refusals.load() - before};
    r.o.out = ::testing::internal::GetCapturedStdout();
    r.o.err = ::testing::internal::GetCapturedStderr();
    return r;
}

// The session's large value given back, kept mapped for reuse, and the
// program's own storage refused past a few kilobytes more than it holds:
// the listing's storage is refused, what is kept goes back, and the state
// is saved whole, as without the limit.  (Storage that the limit does not
// see, or a refusal that gives nothing back and ends in 27, is what the
// program did when its own storage came from the heap, and a SAVE failed
// so under an address-space limit though 32 MB had just been given back.)
TEST_F(StorageSession, WhatWasGivenBackMakesRoomForTheStorageOfASave) {
    if constexpr (!STORAGE_REPLACED) {
        GTEST_SKIP() << "under the sanitizers their own operator new stays";
    } else {
        constexpr uint64_t SLACK = uint64_t(4) << 10;
        session::OwnDirectory dir;
        dir.enter("storage");
        session::Output made = run(held_session() + "0 @_z SET 'f2' SAVE .\n");
        EXPECT_EQ(made.err.find(OUT_OF_STORAGE), std::string::npos) << made.err;
        const std::string f2 = file_bytes("f2");
        ASSERT_GT(f2.size(), 10000u) << "the state was not saved without a limit";
        ASSERT_GE(cached_mapping_bytes(), size_t(32) << 20) << "the large value is not kept mapped";
        LimitedRun saved = run_with_storage_limited("'f3' SAVE .\n", SLACK);
        EXPECT_EQ(saved.o.err, "");
        EXPECT_GE(saved.refusals, 1) << "the storage of the SAVE was not refused: the limit does not see it";
        EXPECT_EQ(cached_mapping_bytes(), 0u) << "what was kept was not given back";
        EXPECT_EQ(file_bytes("f3"), f2) << "the state was not saved whole";
        fresh();
        dir.leave();
    }
}

#ifndef UNDER_SANITIZER
// Sessions in children under a limit on their address space (a sanitized
// build maps its shadow beyond any such limit).

// How a session ended: its output and standard error together in out.
using Ended = programrun::Outcome;

constexpr rlim_t KIB = 1024;

// Runs program -q on input in a directory of its own, its address space
// limited to kib KiB (soft and hard), standard error with the output, in
// an environment of one variable.
Ended run_limited(const char* program, const std::string& input, rlim_t kib) {
    static const std::vector<std::string> one_variable = {"LC_ALL=C"};
    return programrun::run(program, {"-q"}, input,
                           {.directory = "/tmp/ostrel_storage_XXXXXX",
                            .err_with_out = true,
                            .environment = &one_variable,
                            .limits = [kib] {
                                rlimit l{kib * KIB, kib * KIB};
                                return setrlimit(RLIMIT_AS, &l) == 0;
                            }});
}

// The storage FORGET's walk took goes back to the system with the walk:
// the largest value a fresh session fits still fits after it.
TEST(StorageUnderALimit, WhatTheWalkOfAForgottenValueTookGoesBack) {
    const std::string made = "MONADIC DUP CATENATE ; @.enc SET .\n(1 1000000) INTERVAL .enc EACH @_big SET .\n";
    const std::string after = "(1 11000000) INTERVAL SHAPE .\n";
    for (const char* program : {OSTREL_PROGRAM, OSTREL_LIVECHECK}) {
        SCOPED_TRACE(program);
        Ended set = run_limited(program, made + "0 @_big SET .\n" + after, 500000);
        ASSERT_NE(set.out.find(" 11000000\n"), std::string::npos) << "it does not fit after SET either:\n" << set.out;
        Ended forgot = run_limited(program, made + "@_big FORGET .\n" + after, 500000);
        EXPECT_NE(forgot.out.find(" 11000000\n"), std::string::npos) << forgot.out;
        EXPECT_EQ(forgot.out.find(OUT_OF_STORAGE), std::string::npos) << forgot.out;
        EXPECT_EQ(forgot.signal, 0);
        EXPECT_EQ(forgot.status, 0);
    }
}

// What a FORGET leaves to the cycle collection is given back before the
// session needs the room, whether the walk that gives it back runs at once
// (a ring of two FUNCTIONs and a large value, cheap to walk) or waits for
// the work after to pay for it (a ring through a value of many items,
// walked when a request is refused).  Each session fits one large value at
// a time and would not fit two.
struct Forgotten {
    const char* what;
    std::string session;
    rlim_t kib;
    const char* shown;  // what its last sentence shows
    std::vector<const char*> programs;
};

std::string rounds_of(const std::string& round, int rounds) {
    std::string text;
    for (int i = 0; i < rounds; ++i) text += round;
    return text;
}

TEST(StorageUnderALimit, WhatCyclesHeldIsGivenBackBeforeTheSessionNeedsIt) {
    const Forgotten cases[] = {
        {"a FUNCTION naming a forgotten value, forgotten in the sentence that needs the room",
         "(1 4000000) INTERVAL @_a SET .\nMONADIC _a _f ; @_f SET .\n@_a FORGET .\n"
         "'_f' FORGET (1 4000000) INTERVAL SHAPE .\n",
         300000,
         " 4000000\n",
         {OSTREL_PROGRAM, OSTREL_LIVECHECK}},
        {"a ring holding a value of a million numbers, made and forgotten round after round",
         rounds_of("(1 1000000) INTERVAL @_b SET .\nMONADIC _a _b ; @_a SET .\n@_b FORGET .\n@_a FORGET .\n", 100) +
             "(1 1000000) INTERVAL SHAPE .\n",
         100000,
         " 1000000\n",
         {OSTREL_PROGRAM, OSTREL_LIVECHECK}},
        // The record check takes room of its own for each item here: the
        // checking build runs this one with more.
        {"a ring through a value of many items, whose walk waits",
         "MONADIC DUP CATENATE ; @.pair SET .\n" +
             rounds_of("@_a ENCLOSE (1 100000) INTERVAL .pair EACH CATENATE @_b SET .\nMONADIC _a _b ; @_a SET .\n"
                       "@_b FORGET .\n@_a FORGET .\n",
                       30) +
             "(1 100000) INTERVAL SHAPE .\n",
         70000,
         " 100000\n",
         {OSTREL_PROGRAM}},
    };
    for (const Forgotten& c : cases) {
        for (const char* program : c.programs) {
            SCOPED_TRACE(std::string(c.what) + ", " + program);
            Ended e = run_limited(program, c.session, c.kib);
            EXPECT_EQ(e.out.find(OUT_OF_STORAGE), std::string::npos) << e.out;
            EXPECT_NE(e.out.find(c.shown), std::string::npos) << e.out;
            EXPECT_EQ(e.signal, 0);
            EXPECT_EQ(e.status, 0);
        }
    }
}
#endif

}  // namespace
