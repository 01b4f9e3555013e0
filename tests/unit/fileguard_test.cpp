// The file-name guard: the text of a name, and where the file system
// resolves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <thread>

#include "test_files.h"
#include "fileguard.h"
#include "interpreter.h"

namespace {

TEST(FileGuard, NamesAsText) {
    EXPECT_EQ(checkpath("data/x"), 1);
    EXPECT_EQ(checkpath("a/../x"), 1);
    EXPECT_EQ(checkpath("x"), 1);
    EXPECT_EQ(checkpath("./x"), 1);
    EXPECT_EQ(checkpath("a/b/../../x"), 1);
    EXPECT_EQ(checkpath("a//b/"), 1);
    EXPECT_EQ(checkpath(""), 1);
    EXPECT_EQ(checkpath("../x"), 0);
    EXPECT_EQ(checkpath("a/../../x"), 0);
    EXPECT_EQ(checkpath("a//../../x"), 0);
    EXPECT_EQ(checkpath("./../x"), 0);
    EXPECT_EQ(checkpath(".."), 0);
    EXPECT_EQ(checkpath("/tmp/x"), 0);
    EXPECT_EQ(checkpath("/"), 0);
    EXPECT_EQ(checkpath("a/../.."), 0);
}

// Each test runs in a directory of its own, inside a directory that holds
// a file the guard must keep out of reach.
class Guarded : public ::testing::Test {
protected:
    std::string outer, inner, old_cwd;
    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd = cwd;
        char pattern[] = "/tmp/ostrel-guard-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        outer = pattern;
        inner = outer + "/work";
        ASSERT_EQ(mkdir(inner.c_str(), 0700), 0);
        write_text(outer + "/secret", "outside\n");
        ASSERT_EQ(chdir(inner.c_str()), 0);
        write_text("inside", "inside\n");
        ASSERT_EQ(mkdir("sub", 0700), 0);
        ASSERT_EQ(symlink((outer + "/secret").c_str(), "out"), 0);
        ASSERT_EQ(symlink("../secret", "up"), 0);
        ASSERT_EQ(symlink("inside", "in"), 0);
        ASSERT_EQ(symlink(outer.c_str(), "outdir"), 0);
        ASSERT_EQ(symlink((outer + "/made").c_str(), "dangling"), 0);
        constraindirectories = 1;
        beneath_by_openat2 = 1;
    }
    void TearDown() override {
        constraindirectories = 1;
        beneath_by_openat2 = 1;
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
        std::string command = "rm -rf '" + outer + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void write_text(const std::string& path, const char* text) {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    static OpenOutcome outcome_of(const char* name, FileMode mode) {
        OpenOutcome outcome;
        FILE* f = open_file(name, mode, &outcome);
        EXPECT_EQ(f != nullptr, outcome == OPEN_DONE) << name;
        if (f) std::fclose(f);
        return outcome;
    }
    // Opens name with open_output, writes text and finishes; the outcome,
    // OPEN_FAILED when the text could not be put in place.
    static OpenOutcome output_outcome(const char* name, FileMode mode, const char* text = "new\n") {
        OutputFile out;
        OpenOutcome outcome;
        bool opened = open_output(name, mode, out, &outcome);
        EXPECT_EQ(opened, outcome == OPEN_DONE) << name;
        if (!opened) return outcome;
        std::fputs(text, out.file);
        return out.finish() ? OPEN_DONE : OPEN_FAILED;
    }
    static bool is_link(const char* name) {
        struct stat info;
        return lstat(name, &info) == 0 && S_ISLNK(info.st_mode);
    }
    bool exists_outside(const char* name) {
        struct stat info;
        return stat((outer + "/" + name).c_str(), &info) == 0;
    }
    void guarded_cases() {
        EXPECT_EQ(outcome_of("inside", FILE_READ), OPEN_DONE);
        EXPECT_EQ(outcome_of("in", FILE_READ), OPEN_DONE);
        EXPECT_EQ(outcome_of("sub/../inside", FILE_READ), OPEN_DONE);
        EXPECT_EQ(outcome_of("../secret", FILE_READ), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("/etc/passwd", FILE_READ), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("out", FILE_READ), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("up", FILE_READ), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("outdir/secret", FILE_READ), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("out", FILE_WRITE), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("out", FILE_APPEND), OPEN_REFUSED);
        EXPECT_EQ(outcome_of("dangling", FILE_WRITE), OPEN_REFUSED);
        EXPECT_FALSE(exists_outside("made"));
        EXPECT_EQ(outcome_of("outdir/new", FILE_WRITE), OPEN_REFUSED);
        EXPECT_FALSE(exists_outside("new"));
        EXPECT_EQ(outcome_of("missing", FILE_READ), OPEN_FAILED);
        EXPECT_EQ(outcome_of("sub", FILE_READ), OPEN_FAILED);     // a directory
        EXPECT_EQ(outcome_of("sub", FILE_WRITE), OPEN_FAILED);
        EXPECT_EQ(outcome_of("", FILE_READ), OPEN_FAILED);
        EXPECT_EQ(outcome_of("sub/new", FILE_WRITE), OPEN_DONE);
        EXPECT_EQ(outcome_of("new", FILE_APPEND), OPEN_DONE);
        // The instructions' own way of writing, under the same guard.
        EXPECT_EQ(output_outcome("out", FILE_WRITE), OPEN_REFUSED);
        EXPECT_EQ(output_outcome("up", FILE_WRITE), OPEN_REFUSED);
        EXPECT_EQ(output_outcome("out", FILE_APPEND), OPEN_REFUSED);
        EXPECT_EQ(output_outcome("../secret", FILE_WRITE), OPEN_REFUSED);
        EXPECT_EQ(output_outcome("dangling", FILE_WRITE), OPEN_REFUSED);
        EXPECT_FALSE(exists_outside("made"));
        EXPECT_EQ(output_outcome("outdir/other", FILE_WRITE), OPEN_REFUSED);
        EXPECT_FALSE(exists_outside("other"));
        EXPECT_EQ(output_outcome("sub", FILE_WRITE), OPEN_FAILED);
        EXPECT_EQ(output_outcome("sub/", FILE_WRITE), OPEN_FAILED);
        EXPECT_EQ(output_outcome("", FILE_WRITE), OPEN_FAILED);
        EXPECT_EQ(output_outcome("missing/new", FILE_WRITE), OPEN_FAILED);
        EXPECT_EQ(output_outcome("sub/../sub/made", FILE_WRITE), OPEN_DONE);
        EXPECT_EQ(text_of("sub/made"), "new\n");
        // A link inside names its target, which is replaced; the link stays.
        EXPECT_EQ(output_outcome("in", FILE_WRITE, "replaced\n"), OPEN_DONE);
        EXPECT_EQ(text_of("inside"), "replaced\n");
        EXPECT_TRUE(is_link("in"));
        EXPECT_EQ(output_outcome("in", FILE_APPEND, "more\n"), OPEN_DONE);
        EXPECT_EQ(text_of("inside"), "replaced\nmore\n");
        EXPECT_EQ(names_in("."), (std::vector<std::string>{"dangling", "in", "inside", "new", "out", "outdir", "sub", "up"}));
        // The outside file was never written.
        FILE* f = std::fopen((outer + "/secret").c_str(), "r");
        ASSERT_NE(f, nullptr);
        char line[32] = {};
        bool read = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        ASSERT_TRUE(read);
        EXPECT_STREQ(line, "outside\n");
    }
};

TEST_F(Guarded, ResolvedBeneathTheWorkingDirectory) { guarded_cases(); }

TEST_F(Guarded, CheckedOnTheResolvedPath) {
    beneath_by_openat2 = 0;
    guarded_cases();
}

TEST_F(Guarded, UnconstrainedAcceptsThemAll) {
    constraindirectories = 0;
    EXPECT_EQ(outcome_of("../secret", FILE_READ), OPEN_DONE);
    EXPECT_EQ(outcome_of("/etc/passwd", FILE_READ), OPEN_DONE);
    EXPECT_EQ(outcome_of("out", FILE_READ), OPEN_DONE);
    EXPECT_EQ(outcome_of("dangling", FILE_WRITE), OPEN_DONE);
    EXPECT_TRUE(exists_outside("made"));
    // A directory is still no file.
    EXPECT_EQ(outcome_of("sub", FILE_READ), OPEN_FAILED);
    EXPECT_EQ(output_outcome("sub", FILE_WRITE), OPEN_FAILED);
    // Written whole wherever the name leads; a link, absolute or not, names
    // its target and stays.
    EXPECT_EQ(output_outcome("dangling", FILE_WRITE, "made\n"), OPEN_DONE);
    EXPECT_EQ(text_of(outer + "/made"), "made\n");
    EXPECT_TRUE(is_link("dangling"));
    EXPECT_EQ(output_outcome("outdir/secret", FILE_WRITE, "written\n"), OPEN_DONE);
    EXPECT_EQ(text_of(outer + "/secret"), "written\n");
    EXPECT_TRUE(is_link("outdir"));
    EXPECT_EQ(output_outcome((outer + "/other").c_str(), FILE_WRITE, "other\n"), OPEN_DONE);
    EXPECT_EQ(text_of(outer + "/other"), "other\n");
    EXPECT_EQ(names_in(outer), (std::vector<std::string>{"made", "other", "secret", "work"}));
}

// An OutputFile given up before it was finished (an unwinding in the middle
// of a write) leaves the old file as it was and nothing beside it; an
// append given up is cut back to the length it had.
TEST_F(Guarded, AnUnfinishedWriteLeavesTheOldFile) {
    for (uint8_t by_openat2 : {1, 0}) {
        beneath_by_openat2 = by_openat2;
        OpenOutcome outcome;
        {
            OutputFile out;
            ASSERT_TRUE(open_output("inside", FILE_WRITE, out, &outcome));
            std::fputs("half of it", out.file);
            std::fflush(out.file);
        }
        EXPECT_EQ(text_of("inside"), "inside\n");
        {
            OutputFile out;
            ASSERT_TRUE(open_output("in", FILE_APPEND, out, &outcome));
            std::fputs("half of it", out.file);
            std::fflush(out.file);
            EXPECT_EQ(text_of("inside"), "inside\nhalf of it");
        }
        EXPECT_EQ(text_of("inside"), "inside\n");
        {
            OutputFile out;
            ASSERT_TRUE(open_output("sub/never", FILE_WRITE, out, &outcome));
            std::fputs("half of it", out.file);
        }
        EXPECT_TRUE(names_in("sub").empty());
        EXPECT_EQ(names_in("."), (std::vector<std::string>{"dangling", "in", "inside", "out", "outdir", "sub", "up"}));
    }
}

// A name that is no regular file is written in place: a FIFO stays a FIFO
// and its reader reads what was written, with the guard or without.
TEST_F(Guarded, AFifoIsWrittenInPlace) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(symlink("pipe", "to_pipe"), 0);
    int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (uint8_t constrained : {1, 0}) {
        constraindirectories = constrained;
        for (const char* name : {"pipe", "to_pipe"}) {
            EXPECT_EQ(output_outcome(name, FILE_WRITE, "through\n"), OPEN_DONE) << name;
            char got[16] = {};
            EXPECT_EQ(read(reader, got, sizeof got), 8) << name;
            EXPECT_STREQ(got, "through\n");
            struct stat info;
            ASSERT_EQ(lstat("pipe", &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        }
    }
    close(reader);
    EXPECT_EQ(names_in("."),
              (std::vector<std::string>{"dangling", "in", "inside", "out", "outdir", "pipe", "sub", "to_pipe", "up"}));
}

// openat2 fails a name with ".." with EAGAIN whenever anything on the
// system is renamed while it resolves it (as the other tests do, run
// beside this one): a few such failures are asked again, and many have
// the name walked; either way a name inside opens, and one that leads out
// is still refused.
TEST_F(Guarded, ANameRacedByARenameElsewhereIsStillOpened) {
    for (int races : {1, 3, 9, 40}) {
        beneath_open_races = races;
        EXPECT_EQ(outcome_of("sub/../inside", FILE_READ), OPEN_DONE) << races;
        EXPECT_LT(beneath_open_races, races) << "the race was not made";
        beneath_open_races = races;
        EXPECT_EQ(outcome_of("sub/../up", FILE_READ), OPEN_REFUSED) << races;
        beneath_open_races = races;
        EXPECT_EQ(output_outcome("sub/../inside", FILE_WRITE, "raced\n"), OPEN_DONE) << races;
        EXPECT_EQ(text_of("inside"), "raced\n") << races;
        beneath_open_races = 0;
    }
}

// The file calls of a write as the hook hears them, in order.
std::vector<FileCall> heard_calls;
void hear(FileCall call) { heard_calls.push_back(call); }

struct Hearing {
    Hearing() {
        heard_calls.clear();
        file_call_hook = hear;
    }
    ~Hearing() { file_call_hook = nullptr; }
};

// A replaced file is on disk before the rename puts it in place, and the
// rename on disk after; a file written over in place (without the guard,
// through a link of /proc) has its room taken before it is written where
// it is longer than the old one, and is cut to length and flushed, the
// same file as before.
TEST_F(Guarded, TheNewFileIsOnDiskBeforeItTakesThePlace) {
    for (uint8_t by_openat2 : {1, 0}) {
        beneath_by_openat2 = by_openat2;
        Hearing hearing;
        EXPECT_EQ(output_outcome("inside", FILE_WRITE, "replaced\n"), OPEN_DONE);
        EXPECT_EQ(text_of("inside"), "replaced\n");
        EXPECT_EQ(heard_calls, (std::vector<FileCall>{CALL_FLUSH_FILE, CALL_RENAME, CALL_FLUSH_DIRECTORY}));
        // A write that fails is never renamed.
        heard_calls.clear();
        {
            OutputFile out;
            OpenOutcome outcome;
            ASSERT_TRUE(open_output("inside", FILE_WRITE, out, &outcome));
            std::fputs("half", out.file);
        }
        EXPECT_TRUE(heard_calls.empty());
        EXPECT_EQ(text_of("inside"), "replaced\n");
    }
    constraindirectories = 0;
    struct stat before, after;
    ASSERT_EQ(stat("inside", &before), 0);
    std::string through_proc = "/proc/self/cwd/inside";
    Hearing hearing;
    EXPECT_EQ(output_outcome(through_proc.c_str(), FILE_WRITE, "written over, longer\n"), OPEN_DONE);
    EXPECT_EQ(heard_calls, (std::vector<FileCall>{CALL_RESERVE, CALL_CUT, CALL_FLUSH_FILE}));
    EXPECT_EQ(text_of("inside"), "written over, longer\n");
    heard_calls.clear();
    EXPECT_EQ(output_outcome(through_proc.c_str(), FILE_WRITE, "short\n"), OPEN_DONE);
    EXPECT_EQ(heard_calls, (std::vector<FileCall>{CALL_CUT, CALL_FLUSH_FILE}));
    EXPECT_EQ(text_of("inside"), "short\n");
    // Exactly as long as the old file: the room is there already.
    heard_calls.clear();
    EXPECT_EQ(output_outcome(through_proc.c_str(), FILE_WRITE, "SHORT\n"), OPEN_DONE);
    EXPECT_EQ(heard_calls, (std::vector<FileCall>{CALL_CUT, CALL_FLUSH_FILE}));
    EXPECT_EQ(text_of("inside"), "SHORT\n");
    ASSERT_EQ(stat("inside", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Given up before it was whole, it is not touched at all.
    heard_calls.clear();
    {
        OutputFile out;
        OpenOutcome outcome;
        ASSERT_TRUE(open_output(through_proc.c_str(), FILE_WRITE, out, &outcome));
        std::fputs("half of it, and more than was there", out.file);
        std::fflush(out.file);
        EXPECT_EQ(text_of("inside"), "SHORT\n");
    }
    EXPECT_TRUE(heard_calls.empty());
    EXPECT_EQ(text_of("inside"), "SHORT\n");
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"dangling", "in", "inside", "out", "outdir", "sub", "up"}));
}

// A name of PATH_MAX bytes or more fails to open as the system refuses
// it, on every path, for every mode, where one byte shorter opens: the
// names are the same files, reached through many "./".
TEST_F(Guarded, ANameTooLongFailsOnEveryPath) {
    const std::string leaf = "leaf-of-it0";
    struct Path {
        const char* what;
        uint8_t constrained, by_openat2;
    };
    for (Path path : {Path{"openat2", 1, 1}, Path{"walk", 1, 0}, Path{"unguarded", 0, 1}}) {
        constraindirectories = path.constrained;
        beneath_by_openat2 = path.by_openat2;
        for (size_t length : {size_t(PATH_MAX) - 1, size_t(PATH_MAX)}) {
            // "./" pairs before an 11-byte leaf give odd lengths; the even
            // ones start with "././" made ".//".
            std::string name;
            while (name.size() + leaf.size() < length) name += "./";
            if (name.size() + leaf.size() > length) name.replace(0, 4, ".//");
            name += leaf;
            ASSERT_EQ(name.size(), length);
            write_text(leaf, "kept\n");
            OpenOutcome expected = length < PATH_MAX ? OPEN_DONE : OPEN_FAILED;
            std::string where = std::string(path.what) + " " + std::to_string(length);
            EXPECT_EQ(outcome_of(name.c_str(), FILE_READ), expected) << where;
            EXPECT_EQ(outcome_of(name.c_str(), FILE_APPEND), expected) << where;
            EXPECT_EQ(output_outcome(name.c_str(), FILE_APPEND, "more\n"), expected) << where;
            EXPECT_EQ(text_of(leaf), length < PATH_MAX ? "kept\nmore\n" : "kept\n") << where;
            EXPECT_EQ(output_outcome(name.c_str(), FILE_WRITE, "new\n"), expected) << where;
            EXPECT_EQ(text_of(leaf), length < PATH_MAX ? "new\n" : "kept\n") << where;
            std::string missing = name.substr(0, name.size() - 1) + "x";
            EXPECT_EQ(output_outcome(missing.c_str(), FILE_WRITE), expected) << where;
            ASSERT_EQ(unlink(leaf.c_str()), 0);
            unlink((leaf.substr(0, leaf.size() - 1) + "x").c_str());
        }
    }
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"dangling", "in", "inside", "out", "outdir", "sub", "up"}));
}

// Runs body in a child process and gives its exit status (-1 when it did
// not exit).
template <typename Body>
int in_child(Body body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A write to standard output that fails is reported by that write only:
// the next one, to a standard output that takes it, succeeds.
TEST_F(Guarded, EachWriteToStandardOutputReportsItsOwnFailure) {
    int status = in_child([] {
        int full = open("/dev/full", O_WRONLY);
        int file = open("seen", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (full < 0 || file < 0 || dup2(full, 1) < 0) return 10;
        {
            OutputFile out;
            out.use_standard_output();
            std::fputs("lost", out.file);
            if (out.finish()) return 11;
        }
        // A write of another kind fails there too, and leaves its mark.
        std::fputs("lost as well", stdout);
        if (std::fflush(stdout) == 0 || !std::ferror(stdout) || dup2(file, 1) < 0) return 12;
        for (int i = 0; i < 2; ++i) {
            OutputFile out;
            out.use_standard_output();
            std::fputs("xyz", out.file);
            if (!out.finish()) return 13 + i;
        }
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text_of("seen"), "xyzxyz");
}

// A FIFO whose reader has gone fails the write (no SIGPIPE ends the
// process), and the next write to a reader that stays succeeds.
TEST_F(Guarded, AReaderGoneFailsTheWrite) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (FileMode mode : {FILE_WRITE, FILE_APPEND}) {
        int status = in_child([mode] {
            signal(SIGPIPE, SIG_DFL);
            int reader = open("pipe", O_RDONLY | O_NONBLOCK);
            if (reader < 0) return 10;
            OutputFile out;
            OpenOutcome outcome;
            if (!open_output("pipe", mode, out, &outcome)) return 11;
            close(reader);
            std::fputs("nobody reads this\n", out.file);
            if (out.finish()) return 12;
            reader = open("pipe", O_RDONLY | O_NONBLOCK);
            if (reader < 0 || !open_output("pipe", mode, out, &outcome)) return 13;
            std::fputs("read\n", out.file);
            if (!out.finish()) return 14;
            char got[8] = {};
            if (read(reader, got, sizeof got) != 5 || std::string(got) != "read\n") return 15;
            // No SIGPIPE is left pending to end the process later.
            sigset_t pending;
            if (sigpending(&pending) != 0 || sigismember(&pending, SIGPIPE)) return 16;
            return 0;
        });
        EXPECT_EQ(status, 0) << mode;
    }
}

// How many reads and writes of the names are made while a second thread
// swaps them, at the least, and at the most: the bound only turns a race
// that is never met both ways into a failure.
constexpr int RACE_ATTEMPTS = 1000;
constexpr int RACE_ATTEMPTS_LIMIT = 20000;

// With the guard walking names itself, a second thread exchanges the
// directory d with a link dx to a directory outside, over and over, while
// d/f is read and new files d/nN are written: every read and every write
// is either refused or done inside, none outside.  They go on until both
// ways of the name have been met; the swaps go on for as long as the reads
// and writes do, however slowly either runs.
TEST_F(Guarded, AWalkedNameDoesNotEscapeASwappingRace) {
    beneath_by_openat2 = 0;
    ASSERT_EQ(mkdir((outer + "/outside").c_str(), 0700), 0);
    write_text(outer + "/outside/f", "outside\n");
    ASSERT_EQ(mkdir("d", 0700), 0);
    write_text("d/f", "inside\n");
    ASSERT_EQ(symlink("../outside", "dx"), 0);

    std::atomic<bool> started{false}, stop{false};
    std::atomic<int> swaps{0}, failed_swaps{0};
    std::thread swapper([&] {
        started = true;
        while (!stop) {
            if (renameat2(AT_FDCWD, "d", AT_FDCWD, "dx", RENAME_EXCHANGE) == 0) ++swaps;
            else ++failed_swaps;
        }
    });
    while (!started) std::this_thread::yield();
    int attempts = 0, read_refused = 0, read_inside = 0, write_refused = 0, write_inside = 0, other = 0,
        escapes = 0;
    auto both_ways_met = [&] {
        return read_refused > 0 && read_inside > 0 && write_refused > 0 && write_inside > 0;
    };
    while (attempts < RACE_ATTEMPTS_LIMIT && (attempts < RACE_ATTEMPTS || !both_ways_met())) {
        OpenOutcome outcome;
        FILE* f = open_file("d/f", FILE_READ, &outcome);
        if (f) {
            char line[32] = {};
            bool read = std::fgets(line, sizeof line, f) != nullptr;
            std::fclose(f);
            if (read && std::string(line) == "inside\n") ++read_inside;
            else if (read && std::string(line) == "outside\n") ++escapes;
            else ++other;
        } else if (outcome == OPEN_REFUSED) {
            ++read_refused;
        } else {
            ++other;
        }
        std::string name = "d/n" + std::to_string(attempts);
        OpenOutcome written = output_outcome(name.c_str(), FILE_WRITE, "7");
        if (written == OPEN_DONE) ++write_inside;
        else if (written == OPEN_REFUSED) ++write_refused;
        else ++other;
        ++attempts;
    }
    stop = true;
    swapper.join();
    // Whatever was written went inside: the outside directory holds its
    // one file, and the directory inside (d or dx by now) every one made.
    std::vector<std::string> outside = names_in(outer + "/outside");
    escapes += int(outside.size()) - 1;
    std::string real = is_link("d") ? "dx" : "d";
    EXPECT_EQ(int(names_in(real).size()), 1 + write_inside);
    std::printf("%d swaps, %d attempts: reads %d refused, %d inside; writes %d refused, %d inside; %d other, "
                "%d escapes\n",
                swaps.load(), attempts, read_refused, read_inside, write_refused, write_inside, other, escapes);
    EXPECT_EQ(failed_swaps.load(), 0);
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(other, 0);
    EXPECT_GE(attempts, RACE_ATTEMPTS);
    // The race was run: both ways of the name were met while it swapped.
    EXPECT_TRUE(both_ways_met());
}

}  // namespace
