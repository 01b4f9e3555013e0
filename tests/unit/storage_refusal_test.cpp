// The program's own storage refused request by request.  The test hook
// (AllocationHook::storage_watched) refuses the n-th request, once or from
// then on, and counts the requests: here in the test's process, and in the
// checking build through its environment (livecheck_main.cpp).  Through
// the checking build, start-up refused each of its requests in turn ends
// with 27 and START_UP_STORAGE_STATUS; and a corpus of sessions, each
// request of each refused in turn, once and from then on, serially and
// with a pool of 64 slots, ends with status 0, 94 or 95, never by a signal,
// never with blocks left behind (97) or a value that disagrees with its
// cells (96), leaves no file a clean run does not and every file it writes
// whole or as it was, and with one refusal reports no message but 27 that
// a clean run does not and runs the sentence after the refused one as a
// clean run does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "blocks.h"
#include "driver.h"
#include "sanitized.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The hook in the test's process.

// What each of a row of requests got: whether it was refused.
struct Requests {
    std::vector<bool> refused;
    int64_t counted = 0, counted_refused = 0;
};

// Makes count requests of the storage road itself, the hook watching with
// n and from_then_on, and gives them back; nothing else asks for storage
// meanwhile (the row's room is made first).
Requests request_directly(int count, int64_t n, bool from_then_on) {
    Requests r;
    r.refused.assign(size_t(count), false);
    std::vector<void*> made(size_t(count), nullptr);
    watch_storage(n, from_then_on);
    for (int i = 0; i < count; ++i) made[size_t(i)] = storage_try_alloc(size_t(100 + i), 16);
    unwatch_storage();
    for (int i = 0; i < count; ++i) {
        r.refused[size_t(i)] = made[size_t(i)] == nullptr;
        storage_free(made[size_t(i)]);
    }
    r.counted = allocation_hook.storage_requests.load();
    r.counted_refused = allocation_hook.storage_refused.load();
    return r;
}

std::vector<bool> refused_from(int count, int first, int last) {
    std::vector<bool> v(size_t(count), false);
    for (int i = first; i <= last && i <= count; ++i) v[size_t(i - 1)] = true;
    return v;
}

TEST(StorageHook, CountsEveryRequestAndRefusesTheOneAskedFor) {
    struct Row {
        const char* what;
        int count;
        int64_t n;
        bool from_then_on;
        int first, last;  // the requests refused, first to last
    };
    const Row rows[] = {
        {"none", 5, 0, false, 1, 0},
        {"the third request from now, and it alone", 5, 3, false, 3, 3},
        {"the first: the count begins again with each watch", 3, 1, false, 1, 1},
        {"the second and every one after it", 6, 2, true, 2, 6},
        {"past the last request made, none", 4, 5, true, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Requests r = request_directly(row.count, row.n, row.from_then_on);
        EXPECT_EQ(r.refused, refused_from(row.count, row.first, row.last));
        EXPECT_EQ(r.counted, row.count);
        EXPECT_EQ(r.counted_refused, std::max(0, row.last - row.first + 1));
    }
}

TEST(StorageHook, AReallocationIsOneRequestAndARefusedOneKeepsItsStorage) {
    void* p = storage_try_alloc(64, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    ASSERT_NE(p, nullptr);
    static_cast<char*>(p)[63] = 7;
    watch_storage(1, false);
    void* refused = storage_try_realloc(p, 4096);
    void* grown = storage_try_realloc(refused ? refused : p, 4096);
    unwatch_storage();
    EXPECT_EQ(refused, nullptr);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(static_cast<char*>(grown)[63], 7);
    EXPECT_EQ(allocation_hook.storage_requests.load(), 2);
    storage_free(grown);
}

TEST(StorageHook, UnwatchedItCountsAndRefusesNothing) {
    watch_storage(1, true);
    unwatch_storage();
    const int64_t counted = allocation_hook.storage_requests.load();
    void* p = storage_try_alloc(32, 16);
    EXPECT_NE(p, nullptr);
    storage_free(p);
    EXPECT_EQ(allocation_hook.storage_requests.load(), counted);
}

// Global operator new takes the road in a release build: a refusal is
// std::bad_alloc, nullptr for the nothrow forms.
TEST(StorageHook, OperatorNewIsRefusedThroughIt) {
    if (!STORAGE_REPLACED) GTEST_SKIP() << "under the sanitizers their own operator new takes the program's storage";
    bool thrown = false;
    watch_storage(1, false);
    try {
        delete new std::string(5000, 'x');
    } catch (std::bad_alloc&) {
        thrown = true;
    }
    void* after = ::operator new(10, std::nothrow);
    unwatch_storage();
    EXPECT_TRUE(thrown);
    EXPECT_NE(after, nullptr);
    ::operator delete(after);
    watch_storage(1, true);
    void* nothrow = ::operator new(10, std::nothrow);
    void* nothrow_array = ::operator new[](10, std::nothrow);
    unwatch_storage();
    EXPECT_EQ(nothrow, nullptr);
    EXPECT_EQ(nothrow_array, nullptr);
    EXPECT_EQ(allocation_hook.storage_refused.load(), 2);
}

// ---------------------------------------------------------------------------
// The checking build in a child process.

// A line of the trace the checking build writes (livecheck_main.cpp).
struct TraceLine {
    std::string word;
    int64_t requests = 0, refused = 0, out = 0, err = 0;
};

struct Ran {
    int status = -1;  // the exit status, -1 when it did not exit
    int signal = 0;   // the signal that ended it, if one did
    std::string out, err;
    std::vector<TraceLine> trace;
    std::set<std::string> files;  // what the session's directory holds after it
};

// A directory of the test's own: io/ holds the run's input, output and
// trace, work/ is the session's working directory, made afresh for each
// run, with work/.tmp for what a file written over in place is first
// written to (TMPDIR).
class Sandbox {
public:
    Sandbox() {
        char pattern[] = "/tmp/ostrel-refusal-XXXXXX";
        if (mkdtemp(pattern)) root_ = pattern;
        if (!root_.empty()) fs::create_directory(root_ + "/io");
    }
    ~Sandbox() {
        clear_work();
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    bool made() const { return !root_.empty(); }

    // Runs the checking build with args on input, the files (a name ending
    // in '/' a directory) made first and then the directories append_only
    // made so, the variables of extra in its environment beside the
    // trace's and TMPDIR.
    Ran run(const std::vector<std::string>& args, const std::string& input,
            const std::vector<std::pair<std::string, std::string>>& files, const std::vector<std::string>& extra,
            const std::vector<std::string>& append_only = {}) {
        Ran r;
        const std::string work = root_ + "/work", io = root_ + "/io";
        clear_work();
        fs::create_directories(work + "/.tmp");
        for (const auto& [name, bytes] : files) {
            if (name.ends_with('/')) {
                fs::create_directories(work + "/" + name);
            } else {
                fs::create_directories(fs::path(work + "/" + name).parent_path());
                std::ofstream(work + "/" + name, std::ios::binary) << bytes;
            }
        }
        for (const std::string& d : append_only) {
            if (!set_append_only(work + "/" + d, true)) ADD_FAILURE() << d << " cannot be made append-only";
            append_only_.push_back(work + "/" + d);
        }
        std::ofstream(io + "/input", std::ios::binary) << input;
        std::vector<std::string> environment = {"LC_ALL=C", "TMPDIR=" + work + "/.tmp",
                                                "OSTREL_STORAGE_TRACE=" + io + "/trace"};
        environment.insert(environment.end(), extra.begin(), extra.end());
        std::vector<std::string> words = {"ostrel"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv, env;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        for (std::string& e : environment) env.push_back(e.data());
        env.push_back(nullptr);
        const std::string in = io + "/input", out = io + "/out", err = io + "/err";
        // Spawned: the children are many, and none needs a copy of this
        // process's mappings.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
        pid_t child = -1;
        int spawned = posix_spawn(&child, OSTREL_LIVECHECK, &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "the checking build did not start";
            return r;
        }
        if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
        r.out = file_bytes(out);
        r.err = file_bytes(err);
        std::istringstream lines(file_bytes(io + "/trace"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words_of(line);
            TraceLine t;
            words_of >> t.word >> t.requests >> t.refused >> t.out >> t.err;
            r.trace.push_back(t);
        }
        for (const auto& e : fs::recursive_directory_iterator(work))
            r.files.insert(fs::relative(e.path(), work).string());
        return r;
    }

    // The bytes of the file name in the session's directory, "(none)" when
    // there is none.
    std::string file_of(const std::string& name) const { return text_of(root_ + "/work/" + name); }

private:
    void clear_work() {
        for (const std::string& d : append_only_) set_append_only(d, false);
        append_only_.clear();
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_ + "/work", ignored);
    }

    std::string root_;
    std::vector<std::string> append_only_;
};

// The requests and refusals of the trace's line of that word (the last
// one), or none.
const TraceLine* traced(const Ran& r, const std::string& word) {
    const TraceLine* found = nullptr;
    for (const TraceLine& t : r.trace)
        if (t.word == word) found = &t;
    return found;
}

// The trace's lines of that word, in order.
std::vector<TraceLine> sentence_lines(const Ran& r, const std::string& word) {
    std::vector<TraceLine> lines;
    for (const TraceLine& t : r.trace)
        if (t.word == word) lines.push_back(t);
    return lines;
}

// Whether the refusal came in a check after a walk of the cycle
// collection: between a "walk" line that counts none refused and the
// "walked" line after it that counts one.
bool refused_in_a_walk_check(const Ran& r) {
    for (size_t k = 0; k + 1 < r.trace.size(); ++k)
        if (r.trace[k].word == "walk" && r.trace[k + 1].word == "walked" && r.trace[k].refused == 0 &&
            r.trace[k + 1].refused == 1)
            return true;
    return false;
}

std::string tail_of(const std::string& text) { return text.size() > 600 ? text.substr(text.size() - 600) : text; }

std::string how_it_ended(const Ran& r) {
    if (r.signal) return "signal " + std::to_string(r.signal);
    return "status " + std::to_string(r.status);
}

const std::string OUT_OF_STORAGE = "\n27 - out of main storage.\n";
const std::string OUT_OF_STORAGE_MESSAGE = "27 - out of main storage.";

// The numbered messages (lines "N - text") in what a run wrote.
std::set<std::string> messages_in(const std::string& err) {
    std::set<std::string> found;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        if (digits > 0 && line.compare(digits, 3, " - ") == 0) found.insert(line);
    }
    return found;
}

std::string shown(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

// ---------------------------------------------------------------------------
// Start-up.

// Every request start-up makes, refused once or from then on, ends the
// program with 27 on standard error, nothing else there, and
// START_UP_STORAGE_STATUS, before any session; the first request after it
// lets the session begin.
TEST(StorageRefusedAtStartUp, EachRequestEndsItWith27AndItsStatus) {
    if (!STORAGE_REPLACED) GTEST_SKIP() << "under the sanitizers their own operator new takes the program's storage";
    Sandbox box;
    ASSERT_TRUE(box.made());
    // Serially; with a pool (the slot count's digits, its tables and
    // buffers); with a count the option scan keeps in storage of its own;
    // and not quiet, the banner's texts made first.
    const std::vector<std::vector<std::string>> settings = {
        {"-q"}, {"-q", "-c8"}, {"-q", "-c1", "-th1234567890123456789"}, {"-c8"}};
    int64_t serial_requests = 0;
    for (const std::vector<std::string>& args : settings) {
        SCOPED_TRACE(shown(args));
        const std::string input = "3 4 MULTIPLY .\n";
        Ran clean = box.run(args, input, {}, {});
        ASSERT_EQ(clean.status, 0) << clean.err;
        const TraceLine* started = traced(clean, "started");
        ASSERT_NE(started, nullptr) << "no trace of the start-up";
        const int64_t requests = started->requests;
        ASSERT_GT(requests, 0) << "start-up asks for no storage: nothing is refused";
        if (args == settings[0]) serial_requests = requests;
        if (shown(args).find("-c8") != std::string::npos) {
            EXPECT_GT(requests, serial_requests) << "the pool's requests are not counted";
        }
        for (const char* mode : {"OSTREL_REFUSE_STORAGE_AT=", "OSTREL_REFUSE_STORAGE_FROM="}) {
            for (int64_t n = 1; n <= requests; ++n) {
                Ran refused = box.run(args, input, {}, {mode + std::to_string(n)});
                SCOPED_TRACE(mode + std::to_string(n) + " of " + std::to_string(requests));
                EXPECT_EQ(refused.signal, 0) << tail_of(refused.err);
                EXPECT_EQ(refused.status, START_UP_STORAGE_STATUS) << tail_of(refused.err);
                EXPECT_EQ(refused.err, OUT_OF_STORAGE);
                EXPECT_TRUE(clean.out.starts_with(refused.out)) << refused.out;
                EXPECT_EQ(traced(refused, "started"), nullptr) << "the session began";
            }
            Ran after = box.run(args, input, {}, {mode + std::to_string(requests + 1)});
            EXPECT_NE(traced(after, "started"), nullptr) << mode << requests + 1 << ": start-up refused";
            EXPECT_EQ(after.signal, 0);
            EXPECT_NE(after.status, START_UP_STORAGE_STATUS);
        }
    }
}

// ---------------------------------------------------------------------------
// The corpus of sessions.

struct Session {
    const char* name;
    // The sentences as they are read at the prompt, each with what follows
    // it on its line or its line break (and a line INPUT or QUOTEDIN
    // reads).
    std::vector<std::string> sentences;
    std::vector<std::pair<std::string, std::string>> files;
    // What a clean run writes.
    std::string out, err = "";
    // The last sentence is left open at the end of the input, which runs it.
    bool ends_open = false;
    // Directories made append-only once the files are made.
    std::vector<std::string> append_only = {};
    // Files whose text, when they are there after a run, is one of these:
    // what the writes of a clean run leave when one of them is refused,
    // each whole or not at all; the last is what a clean run leaves.
    std::vector<std::pair<std::string, std::vector<std::string>>> texts = {};
    // Texts more that a run refused from then on may leave, besides those:
    // an APPEND after refused writes makes the name alone.
    std::vector<std::pair<std::string, std::vector<std::string>>> from_texts = {};
};

// The sentence put after a refused one: its clean output, whatever the
// session did before (no session names a symbol MULTIPLY).
const std::string PROBE = "3 4 MULTIPLY .\n";
const std::string PROBE_OUT = "\n\n 12";

std::string repeated(const std::string& s, int times) {
    std::string r;
    for (int i = 0; i < times; ++i) r += s;
    return r;
}

std::string numbers_literal(int n) {
    std::string s = "(";
    for (int i = 1; i <= n; ++i) {
        if (i > 1) s += ' ';
        s += std::to_string(i);
    }
    return s + ")";
}

std::string many_settings(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::to_string(i) + " @_v" + std::to_string(i) + " SET ";
    return s;
}

const std::string ERROR_17 = "\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n";
const std::string LONG_NAME = "_" + std::string(300, 'n');

// Every value a clean run shows is "\n\n" and its display, or "\n-\n" for
// an empty stack; the end of the input shows the top once more, and quiet
// mode ends with a newline.
const std::vector<Session>& corpus() {
    static const std::vector<Session> sessions = {
        {"WipeOfFunctionsNamingEachOtherAndOfValues",
         {"MONADIC .f ; @.f SET DYADIC .h ; @.g SET DYADIC .g ; @.h SET .\n",
          "(1 2) @_a SET ((1 2) 3) @_b SET 7 '_k' AT SET .\n", "WIPE .\n", "3 @_a SET _a _a ADD .\n"},
         {},
         "\n-\n\n-\n\n-\n\n\n 6\n\n 6\n"},
        {"WipeInsideAFunction",
         {"NILADIC WIPE 5 ; @.w SET (1 2) @_v SET .\n", ".w EXECUTE .\n"},
         {},
         "\n-\n\n\n 5\n\n 5\n"},
        {"SaveWipeAndLoad",
         {"((1 2) 3) @_sv SET MONADIC 1 ADD ; @.inc SET .\n", "'sv' SAVE .\n", "WIPE .\n", "'sv' LOAD .\n", "_sv .\n",
          "4 .inc EXECUTE .\n"},
         {},
         "\n-\n\n-\n\n-\n\n-\n\n\n  ( 1 2 )  3\n\n 5\n\n 5\n"},
        {"WriteReadAndAppend",
         {"(1 2 3) 'w' WRITE .\n", "CLEAR 'w' READ .\n", "CLEAR 'f' READ .\n",
          "(3 4) 'w' APPEND CLEAR 'w' READ CATENATE .\n"},
         {{"f", "MONADIC 2 MULTIPLY ; @.d SET 5 .d EXECUTE .\n"}},
         "\n\n 1 2 3\n\n 1 2 3\n\n 10\n\n 1 2 3 3 4\n\n 1 2 3 3 4\n"},
        // WRITE writes the listing and a newline, APPEND the listing alone;
        // an APPEND to a new name makes the file as it opens it.  The name
        // is longer than a short text keeps in place.
        {"FilesWrittenOverAndNamedThroughADirectory",
         {"(1 2) 'a_file_of_a_long_name' WRITE .\n", "(3 4) 'a_file_of_a_long_name' WRITE .\n",
          "CLEAR 'a_file_of_a_long_name' READ .\n",
          "(5) 'sub/../a_file_of_a_long_name' APPEND CLEAR 'a_file_of_a_long_name' READ CATENATE .\n"},
         {{"sub/", ""}},
         "\n\n 1 2\n\n 3 4\n\n 3 4\n\n 3 4 5\n\n 3 4 5\n",
         "",
         false,
         {},
         {{"a_file_of_a_long_name", {" ( 1 2 )\n", " ( 1 2 )\n ( 5 )", " ( 3 4 )\n", " ( 3 4 )\n ( 5 )"}}},
         {{"a_file_of_a_long_name", {" ( 5 )"}}}},
        // In an append-only directory a new name is made once its text is
        // whole, and an old file is written over in place, its text first
        // written whole in TMPDIR.
        {"FilesWrittenInPlace",
         {"(1 2) 'ao/a_file_of_a_long_name' WRITE .\n", "(3 4) 'ao/a_file_of_a_long_name' WRITE .\n",
          "(5 6) 'ao/a_file_of_a_long_name' APPEND .\n", "CLEAR 'ao/a_file_of_a_long_name' READ CATENATE .\n"},
         {{"ao/", ""}},
         "\n\n 1 2\n\n 3 4\n\n 5 6\n\n 3 4 5 6\n\n 3 4 5 6\n",
         "",
         false,
         {"ao"},
         {{"ao/a_file_of_a_long_name", {" ( 1 2 )\n", " ( 1 2 )\n ( 5 6 )", " ( 3 4 )\n", " ( 3 4 )\n ( 5 6 )"}}},
         {{"ao/a_file_of_a_long_name", {" ( 5 6 )"}}}},
        // Each writer once, on a stack of its own: to new names and over
        // old files in an append-only directory (a new name made only once
        // its text is whole, an old file written over in place) and in one
        // that lets names go (a new file beside the old one, renamed over
        // it); APPEND and TEXTAPPEND to new names in both, made only once
        // their text is whole.  A refused write leaves no name it made,
        // every old file whole, and reports 27.
        {"EveryWriterOnceWhereNamesStayAndWhereTheyGo",
         {"(1 2) @_v SET .\n", "CLEAR 'ao/s' SAVE .\n", "CLEAR 'ao/r' REMEMBER .\n", "CLEAR (3 4) 'ao/w' WRITE .\n",
          "CLEAR (3 4) 'ao/d' DUMPSTACK .\n", "CLEAR 'abc' 'ao/t' TEXTWRITE .\n", "CLEAR (5 6) 'ao/ow' WRITE .\n",
          "CLEAR 'abc' (5 6) 'ao/od' DUMPSTACK .\n", "CLEAR (7 8) 'pd/w' WRITE .\n",
          "CLEAR (9) 'pd/ow' TEXTWRITE .\n", "CLEAR (1 2) 'ao/a' APPEND .\n", "CLEAR 'xyz' 'pd/a' TEXTAPPEND .\n"},
         {{"ao/ow", "old\n"}, {"ao/od", "old\n"}, {"pd/ow", "old\n"}},
         "\n-\n\n-\n\n-\n\n\n 3 4\n\n 3 4\n\nabc\n\n 5 6\n\n 5 6\n\n 7 8\n\n 9\n\n 1 2\n\nxyz\n\nxyz\n",
         "",
         false,
         {"ao"},
         {{"ao/s", {" ( 1 2 ) @_v SET\n.\n.\n"}},
          {"ao/r", {" ( 1 2 ) @_v SET\n.\n"}},
          {"ao/w", {" ( 3 4 )\n"}},
          {"ao/d", {" ( 3 4 )\n.\n"}},
          {"ao/t", {"abc"}},
          {"ao/ow", {"old\n", " ( 5 6 )\n"}},
          {"ao/od", {"old\n", " 'abc'\n ( 5 6 )\n.\n"}},
          {"pd/w", {" ( 7 8 )\n"}},
          {"pd/ow", {"old\n", " 9"}},
          {"ao/a", {" ( 1 2 )"}},
          {"pd/a", {"xyz"}}}},
        {"RememberWipeAndRead",
         {"((1 2) 3) @_r SET 7 '_k' AT SET .\n", "'r' REMEMBER .\n", "WIPE .\n", "'r' READ .\n", "_r DEPTH .\n",
          "'_k' GET .\n"},
         {},
         "\n-\n\n-\n\n-\n\n-\n\n\n 2\n\n 7\n\n 7\n"},
        {"DumpstackAndRead",
         {"(1 2) ((3 4) 5) 'd' DUMPSTACK .\n", "CLEAR 'd' READ DEPTH .\n"},
         {},
         "\n\n  ( 3 4 )  5\n\n 2\n\n 2\n"},
        {"ForgetOfValuesAndOfARunningFunction",
         {"5 @_x SET (1 2) @_y SET .\n", "@_x FORGET .\n", "@_y @_y FORGET GET .\n",
          "MONADIC @.f FORGET 1 ADD ; @.f SET 5 .f EXECUTE .\n", "7 '_k' AT SET '_k' FORGET .\n"},
         {},
         "\n-\n\n-\n\n\n 1 2\n\n 6\n\n 6\n\n 6\n"},
        // Each FUNCTION names the next, the last the first.
        {"ARingOfFunctionsBrokenForgottenAndWiped",
         {"MONADIC .g ; @.f SET MONADIC .h ; @.g SET MONADIC .f ; @.h SET .\n", "0 @.f SET .\n", "@.g FORGET .\n",
          "WIPE .\n"},
         {},
         "\n-\n\n-\n\n-\n\n-\n\n-\n\n"},
        // .t forgets itself and leaves .s, its argument below it.
        {"FunctionsThatSetAndForgetTheirOwnVariables",
         {"NILADIC 3 @.f SET 8 ; @.f SET .f EXECUTE .\n", "MONADIC .s ; @.s SET .\n",
          "MONADIC @.t FORGET .s ; @.t SET 1 .t EXECUTE DISCARD .\n", "0 @.s SET .\n"},
         {},
         "\n\n 8\n\n 8\n\n 1\n\n 1\n\n 1\n"},
        {"EachWithALocalAndAFunctionMadeForEachItem",
         {"((1 2) 3) VARS 1 MONADIC @L1 SET L1 DUPLICATE CATENATE ; EACH .\n",
          "(1 2 3) MONADIC DISCARD MONADIC .q ; @.q SET 0 ; EACH .\n",
          "(1 2 3 4)[2 2] MONADIC 10 ADD ; EACH RAVEL .\n"},
         {},
         "\n\n  ( 1 2 1 2 )   ( 3 3 ) \n\n 0 0 0\n\n 11 12 13 14\n\n 11 12 13 14\n"},
        // The third item fails after two have made their FUNCTIONs: the
        // unwinding leaves the stack empty below EACH (record 2).
        {"EachFailingPartWay",
         {"((1) (2) ('a')) MONADIC MONADIC .q ; @.q SET 1 ADD ; EACH .\n", "1 2 ADD .\n"},
         {},
         "\nException processing:...\n At pc = 2, fp = 1, sp = -1, level = 0\n\n\n 3\n\n 3\n",
         ERROR_17},
        // Each neighbourhood of (1 2 3) is a vector of three, kept by a
        // FUNCTION that makes one of its own.
        {"MaskWithNestedCellsAndFunctionsMadeInside",
         {"((1 2) 3 1i2j3k4l5m6n7o8) (2 1 0) MONADIC ; WRAP MASK DEPTH .\n",
          "(1 2 3) (1 1 1) MONADIC MONADIC .m ; @.m SET ; MASK DEPTH .\n",
          "(1i2j3k4l5m6n7o8) (0i1) MONADIC ; MASK DEPTH .\n"},
         {},
         "\n\n 3\n\n 2\n\n 2\n\n 2\n"},
        // ADD fails in a FUNCTION (record 5 of the sentence), after a SAVE
        // (record 8), and in the second sentence of a file READ (record 2),
        // the first one's 3 left.
        {"ErrorsPartWay",
         {"MONADIC DISCARD 'a' 1 ADD ; @.e SET 5 .e EXECUTE .\n", "CLEAR ((1 2) 3) @_p SET 'p1' SAVE 'x' 1 ADD .\n",
          "CLEAR 'p1' LOAD _p .\n", "CLEAR 'bad' READ .\n"},
         {{"bad", "1 2 ADD .\n'x' 1 ADD .\n3 4 ADD .\n"}},
         "\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n"
         "\nException processing:...\n At pc = 8, fp = -1, sp = 1, level = 0\n"
         "\n\n  ( 1 2 )  3"
         "\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n"
         "\n\n 3\n",
         ERROR_17 + ERROR_17 + ERROR_17},
        {"KeyedVariablesAndMemoisedResults",
         {"7 (1 2) AT SET (1 2) GET '_x' AT SET '_x' GET .\n", "MONADIC 1 ADD ; '.inc' AT SET 4 '.inc' DO .\n",
          "DYADIC ADD ; @.m SET 2 3 .m RESULT 2 3 .m RESULT .\n", "((1 2) 3) (1 (2 3)) AT SET (1 (2 3)) GET DEPTH .\n"},
         {},
         "\n\n 7\n\n 5\n\n 5\n\n 2\n\n 2\n"},
        // 1 + ... + 300, twenty variables set, a text of 400 characters, a
        // name of 301 and a FUNCTION of 400 records.
        {"LongSentences",
         {numbers_literal(300) + " ADD REDUCE .\n", many_settings(20) + "_v19 .\n",
          "'" + repeated("abcdefghij", 40) + "' SHAPE .\n", "5 @" + LONG_NAME + " SET " + LONG_NAME + " .\n",
          "MONADIC " + repeated("1 ADD ", 200) + "; @.many SET 0 .many EXECUTE .\n"},
         {},
         "\n\n 45150\n\n 19\n\n 400\n\n 5\n\n 200\n\n 200\n"},
        // The texts run while the rest of their line waits.
        {"ExecutedTexts",
         {"'1 2 ADD' EXECUTE .\n", "'(1 2) @_t SET' EXECUTE _t .\n", "'(5 6) @_u SET' EXECUTE . ",
          "_u 3 4 ADD CATENATE .\n"},
         {},
         "\n\n 3\n\n 1 2\n\n 1 2\n\n 5 6 7\n\n 5 6 7\n"},
        {"MatchAndEnlist",
         {"((1 2) 3) DUPLICATE EXACTMATCH ((1 2) 3) ((1 2) 4) MATCH .\n", "((1 2) (3 (4 5))) ENLIST .\n"},
         {},
         "\n\n 0.8888888889\n\n 1 2 3 4 5\n\n 1 2 3 4 5\n"},
        // A file read while the rest of the line waits; a text written and
        // read; a file of 200000 bytes read as text.
        {"TextsAndFilesReadWhileALineWaits",
         {"'abc' 't' TEXTWRITE DISCARD 't' TEXTREAD .\n", "'f' READ . ", "1 2 ADD .\n", "'big' TEXTREAD SHAPE .\n"},
         {{"f", "7 .\n"}, {"big", repeated("0123456789", 20000)}},
         "\n\nabc\n\n 7\n\n 3\n\n 200000\n\n 200000\n"},
        {"InputAndQuotedinLines",
         {"INPUT .\n1 2 CATENATE\n", "QUOTEDIN .\nhello world\n", "SHAPE .\n"},
         {},
         "\n\n 1 2\n\nhello world\n\n 11\n\n 11\n"},
        {"AFunctionLeftOpenAtTheEnd",
         {"5 .\n", "MONADIC 1 ADD\n"},
         {},
         "\n\n 5\nFUNCTION definition pending, please finish the FUNCTION first.\n\n\n 5\n",
         "",
         true},
        // Split among the slots with -c8.
        {"ElementWiseWork",
         {"1000 INTERVAL 1 ADD SUM .\n", "1000 INTERVAL 1i2j3k4l5m6n7o8 MULTIPLY SHAPE .\n",
          "((1 2) 3) 1i2j3k4l5m6n7o8 ADD DEPTH .\n"},
         {},
         "\n\n 501500\n\n 1000\n\n 2\n\n 2\n"},
        // A FUNCTION on top is shown as it is listed.
        {"FunctionsShownRememberedAndReadBack",
         {"MONADIC 1 ADD ; @.inc SET VARS 1 MONADIC @L1 SET L1 .inc EXECUTE ; @.g SET .\n", ".inc .\n",
          "'fl' REMEMBER .\n", "WIPE 'fl' READ 4 .g EXECUTE .\n"},
         {},
         "\n-\n\n\n\n MONADIC\n    1 ADD ;\n\n\n\n MONADIC\n    1 ADD ;\n\n\n 5\n\n 5\n"},
        {"SymbolsNamedLikeKeywords",
         {"100 'ADD' AT SET MONADIC 1 ADD ; @_f SET 's' SAVE .\n", "WIPE 's' LOAD 2 _f EXECUTE .\n",
          "3 'FLOOR' AT SET MONADIC FLOOR ; @_g SET 'FLOOR' AT FORGET _g 'w2' WRITE CLEAR 'w2' READ CLEAR 2.5 FLOOR .\n"},
         {},
         "\n-\n\n\n 3\n\n 2\n\n 2\n"},
        // A label defined in a saved FUNCTION is set again after it.
        {"ALabelSetAgainAfterItsFunction",
         {"FUNCTION %x 1 ; @_f SET 5 %x DISCARD 's' SAVE .\n", "WIPE 's' LOAD '%x' GET .\n"},
         {},
         "\n-\n\n\n 6\n\n 6\n"},
        // DUMPSTACK sets the labels its FUNCTION defines again after it, in
        // the order it defines them.
        {"LabelsSetAgainAfterADump",
         {"FUNCTION %b 1 %c 2 %a 3 ; 7 '%a' AT SET 8 '%b' AT SET 9 '%c' AT SET 'd' DUMPSTACK DISCARD .\n",
          "'d' READ DISCARD '%a' GET '%b' GET '%c' GET CATENATE CATENATE .\n"},
         {},
         "\n-\n\n\n 7 8 9\n\n 7 8 9\n"},
        // Each label's value is a FUNCTION that defines the next, the last
        // one's the first.
        {"ARingOfLabels",
         {"FUNCTION %q 1 ; '%p' AT SET FUNCTION %r 1 ; '%q' AT SET FUNCTION %p 1 ; '%r' AT SET 'lr' SAVE .\n",
          "WIPE 'lr' LOAD '%r' GET .\n"},
         {},
         "\n-\n\n\n\n FUNCTION\n   \n  %p 1 ;\n\n\n\n FUNCTION\n   \n  %p 1 ;\n\n"},
        // An expression of 600 items is cut into sentences.
        {"ALongExpressionListed",
         {"@_x ENCLOSE (600) RESHAPE @_b SET 's2' SAVE .\n", "WIPE 's2' LOAD _b SHAPE .\n"},
         {},
         "\n-\n\n\n 600\n\n 600\n"},
    };
    return sessions;
}

// A setting of the program for the corpus: its arguments.
struct Setting {
    const char* name;
    std::vector<std::string> args;
};
const Setting SERIAL{"Serial", {"-q"}};
const Setting POOL{"Pool", {"-q", "-c8"}};

struct CorpusCase {
    size_t session;
    const Setting* setting;
};

void PrintTo(const CorpusCase& c, std::ostream* os) { *os << corpus()[c.session].name << " " << c.setting->name; }

class RefusedStorage : public ::testing::TestWithParam<CorpusCase> {};

std::string text_of(const std::vector<std::string>& sentences, size_t after, const std::string& put) {
    std::string text;
    for (size_t i = 0; i < sentences.size(); ++i) {
        text += sentences[i];
        if (i == after) text += put;
    }
    return text;
}

// Where a clean run made each request: in start-up, in a sentence (its
// run or its check) or at the end.
struct Places {
    int64_t start_up = 0;               // requests start-up made
    std::vector<int64_t> after_check;   // requests made by the end of each sentence's check
    int64_t total = 0;                  // requests made by the end of the program
    // The sentence in whose run or check the n-th request came; -1 for
    // start-up, after_check.size() for the end.
    int64_t sentence_of(int64_t n) const {
        if (n <= start_up) return -1;
        for (size_t i = 0; i < after_check.size(); ++i)
            if (n <= after_check[i]) return int64_t(i);
        return int64_t(after_check.size());
    }
};

// The output of sentence i of a run: from the end of the one before.
std::pair<std::string, std::string> output_of(const Ran& r, const std::vector<TraceLine>& lines, size_t i) {
    int64_t out_from = i > 0 ? lines[i - 1].out : 0, err_from = i > 0 ? lines[i - 1].err : 0;
    auto part = [](const std::string& s, int64_t from, int64_t to) {
        if (from < 0 || to < from || size_t(to) > s.size()) return std::string("(no such bytes)");
        return s.substr(size_t(from), size_t(to - from));
    };
    return {part(r.out, out_from, lines[i].out), part(r.err, err_from, lines[i].err)};
}

TEST_P(RefusedStorage, EachRequestOnceAndFromThenOn) {
    if (!STORAGE_REPLACED) GTEST_SKIP() << "under the sanitizers their own operator new takes the program's storage";
    const Session& s = corpus()[GetParam().session];
    const std::vector<std::string>& args = GetParam().setting->args;
    Sandbox box;
    ASSERT_TRUE(box.made());
    const std::string text = text_of(s.sentences, s.sentences.size(), "");
    Ran clean = box.run(args, text, s.files, {}, s.append_only);
    ASSERT_EQ(clean.signal, 0);
    ASSERT_EQ(clean.status, 0) << clean.err;
    ASSERT_EQ(clean.out, s.out);
    ASSERT_EQ(clean.err, s.err);
    for (const auto& [name, whole] : s.texts) ASSERT_EQ(box.file_of(name), whole.back()) << name;
    // The sentences as the trace has them: each at the prompt, and the end
    // of the input's own (which runs one left open).
    const std::vector<TraceLine> checked = sentence_lines(clean, "sentence");
    const size_t sentences = s.sentences.size() + (s.ends_open ? 0 : 1);
    ASSERT_EQ(checked.size(), sentences) << "the trace has other sentences than the session";
    Places places;
    ASSERT_NE(traced(clean, "started"), nullptr);
    ASSERT_NE(traced(clean, "end"), nullptr);
    places.start_up = traced(clean, "started")->requests;
    for (const TraceLine& t : checked) places.after_check.push_back(t.requests);
    places.total = traced(clean, "end")->requests;
    ASSERT_GT(places.total, places.start_up) << "the session asks for no storage: nothing is refused";
    RecordProperty("requests", std::to_string(places.total));

    std::vector<std::string> faults;
    auto fault = [&](const char* mode, int64_t n, const std::string& what, const Ran& r) {
        faults.push_back(std::string(mode) + " " + std::to_string(n) + ": " + what + "\n" + tail_of(r.err));
    };
    // No file a clean run does not leave, and none written in part (an
    // empty one included, where no text a write leaves is empty).
    auto files_are_a_clean_runs = [&](const char* mode, int64_t n, const Ran& r, bool from_then_on) {
        for (const std::string& f : r.files)
            if (!clean.files.count(f)) fault(mode, n, "left a file a clean run does not: " + f, r);
        for (const auto& [name, whole] : s.texts) {
            std::vector<std::string> allowed = whole;
            for (const auto& [more_name, more] : s.from_texts)
                if (from_then_on && more_name == name) allowed.insert(allowed.end(), more.begin(), more.end());
            std::string now = box.file_of(name);
            if (now != "(none)" && std::find(allowed.begin(), allowed.end(), now) == allowed.end())
                fault(mode, n, name + " holds \"" + now + "\"", r);
        }
    };
    for (int64_t n = 1; n <= places.total; ++n) {
        // One refusal: the probe follows the sentence it comes in, unless
        // that is the last.
        const int64_t i = places.sentence_of(n);
        const bool probed = i >= 0 && size_t(i) + 1 < sentences;
        Ran r = box.run(args, probed ? text_of(s.sentences, size_t(i), PROBE) : text, s.files,
                        {"OSTREL_REFUSE_STORAGE_AT=" + std::to_string(n)}, s.append_only);
        const char* mode = "once";
        if (r.signal) {
            fault(mode, n, how_it_ended(r), r);
            continue;
        }
        if (i < 0) {
            if (r.status != START_UP_STORAGE_STATUS) fault(mode, n, "in start-up: " + how_it_ended(r), r);
            continue;
        }
        files_are_a_clean_runs(mode, n, r, false);
        const std::vector<TraceLine> ran = sentence_lines(r, "ran"), done = sentence_lines(r, "sentence");
        if (size_t(i) == places.after_check.size()) {
            // At the end, once every sentence has run.
            if (r.status != 0) fault(mode, n, "at the end: " + how_it_ended(r), r);
            continue;
        }
        if (done.size() <= size_t(i) || done[size_t(i)].refused != 1 || (i > 0 && done[size_t(i) - 1].refused != 0)) {
            fault(mode, n, "the refusal did not come in sentence " + std::to_string(i) + ": " + how_it_ended(r), r);
            continue;
        }
        // Refused in the record check, the program says so at its end: the
        // check after the sentence, or one after a walk within it.
        const bool in_check = ran[size_t(i)].refused == 0 || refused_in_a_walk_check(r);
        // Refused in the sentence, it reports no message but 27 that the
        // sentence does not report in a clean run (a refused write is no
        // failed one).
        if (!in_check) {
            const std::string refused_err = output_of(r, done, size_t(i)).second;
            const std::string clean_err = output_of(clean, checked, size_t(i)).second;
            for (const std::string& m : messages_in(refused_err))
                if (m != OUT_OF_STORAGE_MESSAGE && messages_in(clean_err).count(m) == 0)
                    fault(mode, n, "sentence " + std::to_string(i) + " reported \"" + m + "\"", r);
        }
        if (r.status != (in_check ? RECORD_CHECK_STORAGE_STATUS : 0))
            fault(mode, n, std::string(in_check ? "in the check of" : "in") + " sentence " + std::to_string(i) + ": " +
                               how_it_ended(r), r);
        if (probed) {
            if (done.size() <= size_t(i) + 1) {
                fault(mode, n, "no sentence after the refused one", r);
            } else {
                auto [out, err] = output_of(r, done, size_t(i) + 1);
                if (out != PROBE_OUT || err != "")
                    fault(mode, n, "the sentence after the refused one wrote \"" + out + "\" and \"" + err + "\"", r);
            }
        }
    }
    for (int64_t n = 1; n <= places.total; ++n) {
        Ran r = box.run(args, text, s.files, {"OSTREL_REFUSE_STORAGE_FROM=" + std::to_string(n)}, s.append_only);
        const char* mode = "from";
        if (r.signal) {
            fault(mode, n, how_it_ended(r), r);
        } else if (n <= places.start_up) {
            if (r.status != START_UP_STORAGE_STATUS) fault(mode, n, "in start-up: " + how_it_ended(r), r);
        } else {
            if (r.status != 0 && r.status != RECORD_CHECK_STORAGE_STATUS) fault(mode, n, how_it_ended(r), r);
            // The n-th request and every one after it, as far as the trace
            // goes, were refused.
            const TraceLine last = r.trace.empty() ? TraceLine{} : r.trace.back();
            if (last.requests < n || last.refused != last.requests - (n - 1))
                fault(mode, n, "of " + std::to_string(last.requests) + " requests " + std::to_string(last.refused) +
                                   " were refused", r);
            files_are_a_clean_runs(mode, n, r, true);
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << 2 * places.total << " runs failed:\n" << all;
}

std::vector<CorpusCase> corpus_cases() {
    std::vector<CorpusCase> cases;
    for (size_t i = 0; i < corpus().size(); ++i) {
        cases.push_back({i, &SERIAL});
        cases.push_back({i, &POOL});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RefusedStorage, ::testing::ValuesIn(corpus_cases()),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                             return std::string(corpus()[info.param.session].name) + info.param.setting->name;
                         });

}  // namespace
