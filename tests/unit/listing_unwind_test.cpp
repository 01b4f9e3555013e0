// Listings left part way: out of storage (or an interrupt) while a session
// is being listed unwinds out of the writer.  The stream it wrote to is
// closed, every block made for the listing is given back, and the
// interpreter goes on: for the round-trip check's own listing into memory,
// and for SAVE, DUMPSTACK, REMEMBER and WRITE writing a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "oom_session.h"
#include "refblock.h"
#include "session_roundtrip.h"

namespace {

using session::Output;

// A session whose listing takes many blocks (each array of rank 1 or more
// lists with a table of its row breaks) and more text than a stream puts
// out at once: 40 matrices in symbols and 40 on the stack, and a nested
// value of 40 matrices on top.
std::string large_session() {
    std::string cells = "(";
    for (int i = 1; i <= 30; ++i) cells.append(" ").append(std::to_string(i));
    cells.append(")[5 6]");
    std::string text;
    for (int i = 0; i < 40; ++i)
        text.append(cells).append(" @_m").append(std::to_string(i)).append(" SET ").append(cells).append(" .\n");
    text.append("(");
    for (int i = 0; i < 40; ++i) text.append(" ").append(cells);
    text.append(") .\n");
    return text;
}

// The file descriptors the process has open.
int open_descriptors() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

class ListingUnwinds : public session::Session {
protected:
    void SetUp() override {
        session::Session::SetUp();
        // Every case writes its files in a directory of its own.
        directory.enter("listing");
    }
    void TearDown() override {
        allocation_hook.fail_at = 0;
        pending_signal = 0;
        directory.leave();
    }

    // The round-trip check's listing of the session, with the n-th of its
    // allocations failing; true when it unwound.
    static bool saved_text_unwinds(int64_t n) {
        allocation_hook.fail_at = n;
        ::testing::internal::CaptureStderr();
        bool unwound = false;
        try {
            roundtrip::saved_text();
        } catch (Unwind&) {
            unwound = true;
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        allocation_hook.fail_at = 0;
        EXPECT_EQ(unwound, err == "\n27 - out of main storage.\n") << "allocation " << n << ": " << err;
        A_Problem = 0;
        PrintOut = 0;
        return unwound;
    }

    // Runs sentence on the large session with each of its allocations
    // failing in turn: each failure reports 27, the file is closed, the
    // next sentence runs as ever and nothing is left behind.
    void fail_each_allocation(const std::string& sentence) {
        fresh();
        int64_t blocks = live_blocks();
        run(large_session());
        int64_t before_run = allocation_hook.allocation_count;
        Output clean = run(sentence);
        int64_t count = allocation_hook.allocation_count - before_run;
        ASSERT_EQ(clean.err, "") << sentence;
        // The failures come part way, after the first value is written.
        ASSERT_GT(count, 40) << sentence;
        for (int64_t n = 1; n <= count; ++n) {
            fresh();
            run(large_session());
            int descriptors = open_descriptors();
            allocation_hook.fail_at = n;
            Output failed = run(sentence);
            std::string what = sentence + ": allocation " + std::to_string(n) + " of " + std::to_string(count);
            EXPECT_EQ(open_descriptors(), descriptors) << what << " left the file open";
            expect_recovered(failed, what, blocks);
        }
    }

    session::OwnDirectory directory;
};

TEST_F(ListingUnwinds, TheRoundTripListingGivesBackItsStreamAndBlocks) {
    run(large_session());
    int64_t blocks = live_blocks();
    std::string whole = roundtrip::saved_text();
    int64_t before_listing = allocation_hook.allocation_count;
    EXPECT_EQ(roundtrip::saved_text(), whole);
    int64_t count = allocation_hook.allocation_count - before_listing;
    ASSERT_GT(count, 40);
    for (int64_t n = 1; n <= count; ++n) {
        EXPECT_TRUE(saved_text_unwinds(n)) << "allocation " << n << " of " << count;
        EXPECT_EQ(live_blocks(), blocks) << "allocation " << n << " of " << count;
    }
    // The session listed again is the one it was.
    EXPECT_EQ(roundtrip::saved_text(), whole);
}

TEST_F(ListingUnwinds, TheRoundTripCheckUnwoundWhileListingComparesNothing) {
    run(large_session());
    int64_t blocks = live_blocks();
    std::string whole = roundtrip::saved_text();
    for (int64_t n : {int64_t(1), int64_t(20), int64_t(80)}) {
        allocation_hook.fail_at = n;
        ::testing::internal::CaptureStderr();
        roundtrip::Outcome o = roundtrip::check_session();
        std::string err = ::testing::internal::GetCapturedStderr();
        allocation_hook.fail_at = 0;
        EXPECT_FALSE(o.compared) << "allocation " << n;
        EXPECT_EQ(err, "\n27 - out of main storage.\n") << "allocation " << n;
        EXPECT_EQ(live_blocks(), blocks) << "allocation " << n;
        EXPECT_EQ(roundtrip::saved_text(), whole) << "allocation " << n;
    }
    // Without a failure the session reads back as it was saved.
    roundtrip::Outcome o = roundtrip::check_session();
    EXPECT_TRUE(o.compared);
    EXPECT_TRUE(o.differences.empty());
}

// An interrupt that comes while the check compares what it read back
// (EXACTMATCH looks at it) compares nothing: the check ends as for one
// while reading back, and the session stands as it was.
TEST_F(ListingUnwinds, TheRoundTripCheckInterruptedWhileComparingComparesNothing) {
    run(large_session());
    int64_t blocks = live_blocks();
    std::string whole = roundtrip::saved_text();
    static int calls = 0;
    calls = 0;
    roundtrip::before_comparing = [] {
        ++calls;
        pending_signal = SIGINT;
    };
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session();
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    roundtrip::before_comparing = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(o.compared);
    EXPECT_TRUE(o.differences.empty());
    EXPECT_EQ(pending_signal, 0);
    EXPECT_EQ(live_blocks(), blocks);
    EXPECT_EQ(roundtrip::saved_text(), whole);
    o = roundtrip::check_session();
    EXPECT_TRUE(o.compared);
    EXPECT_TRUE(o.differences.empty());
}

// The check with the n-th allocation failing: the outcome, with what it
// reported on standard error.
roundtrip::Outcome checked_failing_at(int64_t n, std::string* err) {
    allocation_hook.fail_at = n;
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session();
    *err = ::testing::internal::GetCapturedStderr();
    allocation_hook.fail_at = 0;
    A_Problem = 0;
    return o;
}

TEST_F(ListingUnwinds, TheRoundTripCheckCountsAReadBackThatFailsPartWay) {
    run(large_session());
    int64_t blocks = live_blocks();
    std::string whole = roundtrip::saved_text();
    // The check lists the session, reads it back and lists that: the
    // allocations between the two listings are the reading back's.
    int64_t before_listing = allocation_hook.allocation_count;
    roundtrip::saved_text();
    int64_t listing = allocation_hook.allocation_count - before_listing;
    int64_t before_check = allocation_hook.allocation_count;
    roundtrip::Outcome whole_check = roundtrip::check_session();
    ASSERT_TRUE(whole_check.compared && whole_check.differences.empty());
    int64_t check = allocation_hook.allocation_count - before_check;
    ASSERT_GT(check - 2 * listing, 100);
    const std::string reported = "reading back reported 1 message, the last \"27 - out of main storage.\"";
    // Some 200 failures spread over the reading back, its first and last
    // allocation among them.
    const int64_t first = listing + 1, last = check - listing, step = std::max<int64_t>(1, (last - first) / 200);
    for (int64_t n = first; n <= last; n = n == last ? last + 1 : std::min(last, n + step)) {
        std::string err;
        roundtrip::Outcome o = checked_failing_at(n, &err);
        std::string what = "allocation " + std::to_string(n) + " of " + std::to_string(check);
        EXPECT_TRUE(o.compared) << what;
        ASSERT_FALSE(o.differences.empty()) << what;
        EXPECT_EQ(o.differences[0], reported) << what;
        EXPECT_NE(err.find("\n27 - out of main storage.\n"), std::string::npos) << what << ": " << err;
        EXPECT_EQ(live_blocks(), blocks) << what;
        EXPECT_EQ(roundtrip::saved_text(), whole) << what;
    }
}

TEST_F(ListingUnwinds, TheRoundTripCheckCountsAReadBackThatFindsTheStackFull) {
    // Three values read back into room for two: the third is refused.
    run("1 2 3 .\n");
    int64_t blocks = live_blocks();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    roundtrip::Outcome o = roundtrip::check_session(UINT64_MAX, nullptr, 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(o.compared);
    ASSERT_EQ(o.differences.size(), 3u) << err;
    EXPECT_EQ(o.differences[0], "reading back reported 1 message, the last \"806 - stack full.\"");
    EXPECT_EQ(o.differences[1], "the two saved texts differ");
    EXPECT_EQ(o.differences[2], "the stack holds 2 values after reading back, not 3");
    EXPECT_EQ(err.substr(0, 20), "\n806 - stack full.\n\n");
    EXPECT_EQ(live_blocks(), blocks);
    // With room for all three, nothing differs.
    o = roundtrip::check_session(UINT64_MAX, nullptr, 3);
    EXPECT_TRUE(o.compared);
    EXPECT_TRUE(o.differences.empty());
    EXPECT_EQ(live_blocks(), blocks);
}

TEST_F(ListingUnwinds, TheRoundTripListingInterrupted) {
    // The printer notes an interrupt within a hundred cells.
    run("300 INTERVAL @_long SET 300 INTERVAL .\n");
    int64_t blocks = live_blocks();
    pending_signal = SIGINT;
    ::testing::internal::CaptureStdout();
    bool unwound = false;
    try {
        roundtrip::saved_text();
    } catch (Unwind& u) {
        unwound = u.value == -1000 - SIGINT;
    }
    // The listing had set PrintOut: a newline comes first.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n\n** User interrupt. **\n");
    EXPECT_TRUE(unwound);
    A_Problem = 0;
    PrintOut = 0;
    EXPECT_EQ(live_blocks(), blocks);
}

TEST_F(ListingUnwinds, SaveOutOfStorage) { fail_each_allocation("'big' SAVE .\n"); }

TEST_F(ListingUnwinds, DumpstackOutOfStorage) { fail_each_allocation("'big' DUMPSTACK .\n"); }

TEST_F(ListingUnwinds, RememberOutOfStorage) { fail_each_allocation("'big' REMEMBER .\n"); }

TEST_F(ListingUnwinds, WriteOutOfStorage) {
    // The nested value on top: each of its 40 matrices is listed with a
    // table of its own.
    fail_each_allocation("'big' WRITE .\n");
}

}  // namespace
