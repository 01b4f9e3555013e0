// The work split and the order protocol of the coprocessor pool.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "coprocessor.h"
#include "driver.h"
#include "errors.h"
#include "slices.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "../sanitized.h"

namespace {

// Every element 0 .. n-1 is computed by exactly one slot.
void expect_exact_cover(int64_t n, uint32_t p) {
    std::vector<int> hits(size_t(n), 0);
    for (uint32_t slot = 0; slot < p; ++slot) {
        int64_t first, last;
        if (!slice_range(n, p, slot, first, last)) continue;
        ASSERT_LE(first, last);
        ASSERT_LT(last, n);
        for (int64_t x = first; x <= last; ++x) ++hits[size_t(x)];
    }
    for (int64_t x = 0; x < n; ++x) ASSERT_EQ(hits[size_t(x)], 1) << "n=" << n << " p=" << p << " x=" << x;
}

TEST(WorkSplit, BoundsOfTheExamples) {
    // n = 17 on 16 slots: one element each, slot 15 takes 15 and 16.
    EXPECT_EQ(UPPER(17, 16, 0), 0);
    EXPECT_EQ(LOWER(17, 16, 15), 15);
    EXPECT_EQ(UPPER(17, 16, 15), 16);
    // n = 24: k = 2 and LOWER(24, 16, 12) is 23, but slot 12 computes nothing.
    EXPECT_EQ(LOWER(24, 16, 12), 23);
    int64_t first, last;
    EXPECT_FALSE(slice_range(24, 16, 12, first, last));
    ASSERT_TRUE(slice_range(24, 16, 11, first, last));
    EXPECT_EQ(first, 22);
    EXPECT_EQ(last, 23);
    // n = 40: k = 3; slot 13 takes only 39 (its UPPER is 41).
    EXPECT_EQ(UPPER(40, 16, 13), 41);
    ASSERT_TRUE(slice_range(40, 16, 13, first, last));
    EXPECT_EQ(first, 39);
    EXPECT_EQ(last, 39);
    EXPECT_FALSE(slice_range(40, 16, 14, first, last));
    // n = 100: k = 6; slot 15 takes 90 to 99.
    ASSERT_TRUE(slice_range(100, 16, 15, first, last));
    EXPECT_EQ(first, 90);
    EXPECT_EQ(last, 99);
    // p = 2, n = 17: k = 9.
    EXPECT_EQ(UPPER(17, 2, 0), 8);
    EXPECT_EQ(LOWER(17, 2, 1), 9);
    EXPECT_EQ(UPPER(17, 2, 1), 16);
}

TEST(WorkSplit, SlicesCoverEveryElementOnce) {
    for (uint32_t p : {2u, 3u, 7u, 16u, 24u, 128u})
        for (int64_t n = p; n < 600; ++n) expect_exact_cover(n, p);
    expect_exact_cover(200, 128);
}

TEST(WorkSplit, WhenScalarFunctionsSplit) {
    uint32_t saved = processors;
    processors = 16;
    EXPECT_FALSE(scalar_split(16, 0));  // not more than 16
    EXPECT_TRUE(scalar_split(17, 0));
    EXPECT_FALSE(scalar_split(17, STRUCTURED));
    EXPECT_TRUE(interval_split(16));
    processors = 128;
    EXPECT_FALSE(scalar_split(100, 0));  // fewer elements than slots
    EXPECT_TRUE(scalar_split(200, 0));
    processors = 1;
    EXPECT_FALSE(scalar_split(1000, 0));
    EXPECT_FALSE(interval_split(1000));
    processors = saved;
}

// Which slice carries out an order, and whether the pool has it: a dyadic
// function without one stays serial instead of sending orders nobody runs.
TEST(Dispatch, TheSliceOfAnOrder) {
    Value instruction{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(instruction, SUBTRACT);
    EXPECT_EQ(slice_opcode(instruction), SUBTRACT);
    set_opcode(instruction, REDUCE);
    set_operand(instruction, SUBTRACT);
    EXPECT_EQ(slice_opcode(instruction), SUBTRACT);
    set_opcode(instruction, OUTERPRODUCT);
    set_operand(instruction, ADD);
    EXPECT_EQ(slice_opcode(instruction), ADD);
    set_opcode(instruction, REDUCELASTAXIS);
    set_operand(instruction, REDUCE);
    EXPECT_EQ(slice_opcode(instruction), REDUCELASTAXIS);  // no second redispatch
    set_opcode(instruction, MASK);
    set_operand(instruction, 0);
    EXPECT_EQ(slice_opcode(instruction), MULTIPLY);
    EXPECT_TRUE(has_slice(ADD));
    EXPECT_TRUE(has_slice(SUBTRACT));
    EXPECT_TRUE(has_slice(INTERVAL));  // its generator
    EXPECT_FALSE(has_slice(CIRCULAR));  // no operation sends CIRCULAR orders
    EXPECT_FALSE(has_slice(ENDPROCESS));
    EXPECT_FALSE(has_slice(REDUCE));
}

struct Pool : testing::Test {
    uint32_t saved = processors;
    void SetUp() override {
        processors = 4;
        make_coprocessor_slots();
        start_coprocessors();
    }
    void TearDown() override {
        Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
        set_opcode(end, ENDPROCESS);
        Value top{};
        end_coprocessors(&end, &top);
        finish_coprocessors();
        processors = saved;
    }
};

TEST_F(Pool, AnOrderWithoutAnOperatorIsAcknowledgedWithoutWork) {
    to_coprocessors.instruction = Value{};
    to_coprocessors.instruction.rank = KIND_FUNCTION;
    uint64_t flags = run_order(&to_coprocessors.instruction, nullptr, [] { return uint64_t(HASREAL); });
    EXPECT_EQ(flags, uint64_t(HASREAL));
}

TEST_F(Pool, AnOpcodeWithoutASliceIsReportedOnceAfterTheJoin) {
    Value instruction{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(instruction, SLEEP);
    to_coprocessors.instruction = instruction;
    int slot_zero_ran = 0;
    testing::internal::CaptureStderr();
    EXPECT_THROW(run_order(&instruction, nullptr,
                           [&] {
                               ++slot_zero_ran;
                               return uint64_t(0);
                           }),
                 Unwind);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(slot_zero_ran, 1);
    EXPECT_EQ(err, "\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: SLEEP\n");
    // The next order runs normally.
    to_coprocessors.instruction = Value{};
    EXPECT_EQ(run_order(&instruction, nullptr, [] { return uint64_t(HASINTEGER); }), uint64_t(HASINTEGER));
}

TEST_F(Pool, AnUnwindInSliceZeroWaitsForEverySlot) {
    to_coprocessors.instruction = Value{};
    EXPECT_THROW(run_order(nullptr, nullptr, []() -> uint64_t { throw Unwind{-1}; }), Unwind);
    // Had a done post been left behind, this join would not wait for the
    // second order's slices; the reports are read after every wait.
    EXPECT_EQ(run_order(nullptr, nullptr, [] { return uint64_t(0); }), 0u);
}

// ---------------------------------------------------------------------------
// The life of the pool.

int thread_count() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// How long the count may take to come down before the wait is taken for a
// hang: ended threads leave the process within milliseconds of their last
// post, however loaded the machine.  Never what a pass depends on.
constexpr auto SETTLING_BOUND = std::chrono::seconds(120);

// The thread count once it has come down to n, or what it is after
// SETTLING_BOUND: ended threads leave the process shortly after their
// last post.
int settled_thread_count(int n) {
    auto end = std::chrono::steady_clock::now() + SETTLING_BOUND;
    while (thread_count() != n && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread_count();
}

Value ending_instruction() {
    Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(end, ENDPROCESS);
    return end;
}

// Starts a pool of the given slots; returns the thread count then, which
// is checked to hold one thread per coprocessor slot at least (a sanitizer
// may start a thread of its own with the first one).
int start_pool(uint32_t slots) {
    int before = thread_count();
    processors = slots;
    make_coprocessor_slots();
    start_coprocessors();
    EXPECT_EQ(processors, slots);
    int during = thread_count();
    EXPECT_GE(during, before + int(slots) - 1);
    return during;
}

TEST(PoolLife, TheEndingOrderEndsEveryThreadBeforeTheSemaphoresGo) {
    uint32_t saved = processors;
    int during = start_pool(8);
    Value end = ending_instruction();
    end_coprocessors(&end, &stack[0]);
    end_coprocessors(&end, &stack[0]);  // sent once only
    finish_coprocessors();
    EXPECT_EQ(settled_thread_count(during - 7), during - 7);
    processors = saved;
}

TEST(PoolLife, TheProgramEndSendsTheEndingOrderWhenNobodyDid) {
    uint32_t saved = processors;
    int during = start_pool(5);
    finish_coprocessors();
    EXPECT_EQ(settled_thread_count(during - 4), during - 4);
    processors = saved;
}


// Storage refused for a slot's scalar buffer: nothing of the pool is left,
// neither the buffers made before it nor the semaphores and reports; the
// pool is then made and started as usual.
TEST(PoolLife, StorageRefusedForTheSlotsLeavesNoPool) {
    uint32_t saved = processors;
    Cell** buffers = scalaricus;
    processors = 6;
    int64_t live = live_blocks();
    for (int64_t refused : {1, 4, 6}) {
        allocation_hook.fail_at = refused;  // the buffer of slot refused-1
        EXPECT_FALSE(make_coprocessor_slots()) << refused;
        allocation_hook.fail_at = 0;
        EXPECT_EQ(live_blocks(), live) << refused;
        EXPECT_EQ(from_coprocessor, nullptr) << refused;
        EXPECT_EQ(scalaricus, buffers) << refused;
    }
    int before = thread_count();
    ASSERT_TRUE(make_coprocessor_slots());
    ASSERT_TRUE(start_coprocessors());
    EXPECT_GE(thread_count(), before + 5);
    to_coprocessors.instruction = Value{};
    EXPECT_EQ(run_order(nullptr, nullptr, [] { return uint64_t(HASREAL); }), uint64_t(HASREAL));
    finish_coprocessors();
    processors = saved;
}

#ifndef UNDER_SANITIZER
// Limits the address space of this (child) process to what it maps now and
// room bytes more.  False when the limit cannot be set.
bool address_space_room(size_t room) {
    std::ifstream status("/proc/self/status");
    std::string line;
    unsigned long kib = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) kib = std::stoul(line.substr(7));
    struct rlimit limit = {rlim_t(kib * 1024 + room), rlim_t(kib * 1024 + room)};
    return kib != 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

// Room for start-up and a few thread stacks: only some of 63 coprocessor
// threads can then be had.
constexpr size_t ROOM_FOR_A_FEW_THREADS = size_t(16) << 20;
static_assert(63 * COPROCESSOR_STACK_BYTES > ROOM_FOR_A_FEW_THREADS, "not every thread fits");
bool room_for_a_few_threads() { return address_space_room(ROOM_FOR_A_FEW_THREADS); }

// Runs body in a child process whose standard error is caught; returns the
// child's exit status (-1 when it did not exit) and its standard error.
int in_child(const std::function<int()>& body, std::string& err) {
    std::fflush(stdout);
    std::fflush(stderr);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(pipe_ends[1], 2);
        close(pipe_ends[0]);
        _exit(body());
    }
    close(pipe_ends[1]);
    char buffer[256];
    ssize_t got;
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) err.append(buffer, size_t(got));
    close(pipe_ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

#endif

// A pool short of a thread is no pool: the start fails, the threads that
// did start end (the count of threads comes back to what it was), and no
// semaphore is left for the program's end to take or destroy.
TEST(PoolLife, AThreadThatCannotBeStartedEndsThoseThatWere) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    std::string err;
    int status = in_child(
        [] {
            processors = 64;
            if (!make_coprocessor_slots()) return 10;
            int before = thread_count();
            if (!room_for_a_few_threads()) return 11;
            if (start_coprocessors()) return 12;
            if (settled_thread_count(before) != before) return 13;
            finish_coprocessors();  // nothing left to end or destroy
            return 0;
        },
        err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");
#endif
}

// The program says so, naming the slot count asked for, and ends with
// status 1.  Not quiet, the line follows the hello line, which ends without
// a newline, on a line of its own.
TEST(PoolLife, TheProgramEndsWhenAThreadCannotBeStarted) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "-q" : "not quiet");
        std::string err;
        int status = in_child(
            [quiet] {
                if (!room_for_a_few_threads()) return 11;
                if (!std::freopen("/dev/null", "w", stdout)) return 13;  // the banner
                char program[] = "ostrel", quiet_option[] = "-q", count[] = "-c8", threads[] = "-th8";
                char* argv[] = {program, count, threads, quiet_option, nullptr};
                ostrel_main(quiet ? 4 : 3, argv);
                return 12;
            },
            err);
        EXPECT_EQ(status, 1) << err;
        EXPECT_EQ(err, std::string(quiet ? "" : "\n--- Hello. (0) ---\n") + "Cannot start 64 coprocessor threads\n");
    }
#endif
}

#ifndef UNDER_SANITIZER
// Runs the program with the given options on input in a child process whose
// address space has room bytes more than it maps when forked; returns the
// child's exit status (-1 when it did not exit) and what it printed.
// When after is given, the child runs it once the program has returned,
// before it ends.
int program_in_child(const std::vector<std::string>& options, const std::string& input, size_t room,
                     std::string& out, std::string& err, const std::function<void()>& after = nullptr) {
    int in[2], printed[2];
    if (pipe(in) != 0) return -1;
    if (pipe(printed) != 0) return -1;
    // The input and what the child prints fit the pipes' buffers.
    if (write(in[1], input.data(), input.size()) != ssize_t(input.size())) return -1;
    close(in[1]);
    int status = in_child(
        [&] {
            dup2(in[0], 0);
            dup2(printed[1], 1);
            close(in[0]);
            close(printed[0]);
            close(printed[1]);
            if (!address_space_room(room)) return 11;
            std::vector<char*> argv;
            std::string program = "ostrel";
            argv.push_back(program.data());
            std::vector<std::string> copies = options;
            for (std::string& o : copies) argv.push_back(o.data());
            argv.push_back(nullptr);
            int status = ostrel_main(int(argv.size()) - 1, argv.data());
            if (after) after();
            return status;
        },
        err);
    close(in[0]);
    close(printed[1]);
    char buffer[256];
    ssize_t got;
    while ((got = read(printed[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(got));
    close(printed[0]);
    return status;
}
#endif

// Under an address-space limit the large blocks a session gave back and
// keeps for reuse go back to the system for a request that fits without
// them: the third sentence needs more room than the first one's block left.
TEST(AddressSpace, UnderALimitWhatASessionKeepsGoesBackForWhatFits) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    const std::string input = "(1 1000000) INTERVAL SHAPE .\nCLEAR .\n(1 1500000) INTERVAL SHAPE .\n";
    const size_t room = size_t(96) << 20;  // 40 MB kept, then 60 MB asked for
    std::string out, err;
    EXPECT_EQ(program_in_child({"-q"}, input, room, out, err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("\n 1000000\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n 1500000\n"), std::string::npos) << out;
#endif
}

// A session whose many small items are all given back fits what a fresh
// process fits under an address-space limit: the chunks the items took go
// back to the system, where the heap would keep all below a block still
// held at its top.  The room is a fresh process's for the vector, with
// half what the items take at the least to spare: a session that kept the
// items' address space is refused the vector.
TEST(AddressSpace, ASessionThatHoldsNothingFitsWhatAFreshOneFits) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    constexpr size_t ITEMS = 300000, CELLS = 1500000;
    // Each item is a record, a shape of one cell and two cells of data, each
    // block with its header.
    constexpr size_t ITEM_BYTES = ITEMS * (sizeof(Value) + 3 * sizeof(Cell) + 3 * sizeof(RefBlock));
    // The vector's mapping (its class has at most a quarter to spare), and
    // room for start-up, the room of the stack it takes included.
    constexpr size_t FRESH_ROOM = CELLS * sizeof(Cell) * 5 / 4 + (size_t(16) << 20) + STACK_ROOM_BYTES;
    constexpr size_t ROOM = FRESH_ROOM + ITEM_BYTES / 2;
    static_assert(ITEM_BYTES + ITEMS * 2 * sizeof(Cell) < ROOM, "the items themselves fit");
    const std::string vector = "(1 " + std::to_string(CELLS) + ") INTERVAL SHAPE .\n";
    const std::string expected = "\n " + std::to_string(CELLS) + "\n";
    std::string fresh_out, fresh_err;
    ASSERT_EQ(program_in_child({"-q"}, vector, ROOM, fresh_out, fresh_err), 0) << fresh_err;
    ASSERT_NE(fresh_out.find(expected), std::string::npos) << "a fresh process: " << fresh_out << fresh_err;
    const std::string session = "(1 " + std::to_string(ITEMS) + ") INTERVAL MONADIC DUP CATENATE ; EACH SHAPE .\n" +
                                "CLEAR WIPE .\n" + vector;
    for (const char* slots : {"-c1", "-c8"}) {
        SCOPED_TRACE(slots);
        std::string out, err;
        EXPECT_EQ(program_in_child({"-q", slots}, session, ROOM, out, err), 0) << err;
        EXPECT_EQ(err, "");
        // The items were made, then the vector.
        const size_t items = out.find("\n " + std::to_string(ITEMS) + "\n");
        ASSERT_NE(items, std::string::npos) << out;
        EXPECT_NE(out.find(expected, items), std::string::npos) << out;
        EXPECT_EQ(out.find("27 - "), std::string::npos) << out;
    }
#endif
}

// A sentence that makes and drops many small blocks, done again, finds the
// pools' chunks it emptied kept for it: five MULTIPLYs of a value of
// 2 000 000 quaternions map no chunk more than one does, and take few page
// faults more (a chunk mapped afresh faults all its pages again).  The
// program runs in a child with room to spare; the chunks it mapped and the
// page faults it took come back on its standard error.
TEST(AddressSpace, RepeatedWorkReusesThePoolsChunks) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers count and map their own";
#else
    const std::string value = "(1i0j0k0l1 2i0j0k0l3)[2000000] @_o SET .\n";
    const std::string multiply = "_o _o MULTIPLY DISCARD .\n";
    const size_t room = size_t(4) << 30;  // what the sentences take, many times
    struct Counts {
        long long chunks = -1, faults = -1;
    };
    auto run = [&](int times) {
        std::string input = value;
        for (int i = 0; i < times; ++i) input += multiply;
        std::string out, err;
        int status = program_in_child({"-q"}, input, room, out, err, [] {
            struct rusage usage;
            getrusage(RUSAGE_SELF, &usage);
            std::fprintf(stderr, "%lld %lld", static_cast<long long>(pool_chunks_mapped()),
                         static_cast<long long>(usage.ru_minflt));
        });
        EXPECT_EQ(status, 0) << times << ": " << err;
        EXPECT_EQ(out.find("27 - "), std::string::npos) << times << ": " << out;
        Counts counts;
        EXPECT_EQ(std::sscanf(err.c_str(), "%lld %lld", &counts.chunks, &counts.faults), 2) << err;
        return counts;
    };
    const Counts once = run(1), five = run(5);
    // The quaternions alone, each a block of its own, take more chunks.
    const long long quaternion_chunks = 2000000LL * 80 / POOL_CHUNK_BYTES;
    ASSERT_GE(once.chunks, quaternion_chunks) << "the value took no chunks";
    EXPECT_LE(five.chunks, once.chunks + 2);
    EXPECT_LE(five.faults * 10, once.faults * 13) << once.faults << " faults once, " << five.faults << " five times";
#endif
}

// Under an address-space limit a pool of 64 slots runs what one slot runs:
// its threads' stacks and heaps hold little of the room, before and after
// an order whose slices allocate (octonion sums).
TEST(PoolLife, UnderAnAddressSpaceLimitManySlotsRunWhatOneRuns) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#else
    const std::string input =
        "(1 20000) INTERVAL 1i1j1k1l1m1n1o1 ADD SHAPE .\n"
        "(1 1000000) INTERVAL SHAPE .\n"
        "(1 20000) INTERVAL 1i1j1k1l1m1n1o1 ADD SHAPE .\n";
    const size_t room = size_t(128) << 20;  // the 1000000 cells take 40 MB
    std::string serial_out, serial_err;
    ASSERT_EQ(program_in_child({"-q"}, input, room, serial_out, serial_err), 0) << serial_err;
    EXPECT_EQ(serial_err, "");
    EXPECT_NE(serial_out.find("\n 1000000\n"), std::string::npos) << serial_out;
    for (const char* threads : {"-th8", "-th1"}) {
        std::string out, err;
        EXPECT_EQ(program_in_child({"-q", "-c8", threads}, input, room, out, err), 0) << threads << err;
        EXPECT_EQ(err, "") << threads;
        EXPECT_EQ(out, serial_out) << threads;
    }
#endif
}

}  // namespace
