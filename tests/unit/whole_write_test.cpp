// Files written whole: an instruction that writes a file and fails on the
// way (here, past the file size limit, as a full disk or a quota would
// stop it) leaves the old file as it was, byte for byte, with no new file
// beside it, reports its message, and the session goes on.  Each case runs
// the program in a child process whose file size limit is set and whose
// SIGXFSZ is at its default action.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "fileguard.h"
#include "program_run.h"
#include "test_files.h"

namespace {

// The file size limit of the children, in bytes: more than the old file,
// less than what each case writes.
constexpr rlim_t SIZE_LIMIT = 4096;
// The old file's length.
constexpr size_t OLD_LENGTH = 3000;
// Its permission bits, other than what a new file gets.
constexpr mode_t OLD_MODE = 0640;

void put_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

using programrun::Outcome;

// A directory for the case's files (work, the child's working directory)
// beside the child's standard input, output and error.
class WholeWrite : public ::testing::Test {
protected:
    std::string outer, work;
    void SetUp() override {
        char pattern[] = "/tmp/ostrel-whole-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        outer = pattern;
        work = outer + "/work";
        ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((outer + "/staging").c_str(), 0700), 0);
        ASSERT_EQ(chmod((outer + "/staging").c_str(), 01777), 0);
    }
    void TearDown() override {
        std::string command = "rm -rf '" + outer + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // How a child runs the program.
    struct How {
        bool limited = false;    // under the file size limit
        bool unguarded = false;  // with -u
        uid_t as_user = 0;       // not root: as this user and group, no others
        rlim_t limit = SIZE_LIMIT;
    };

    // Starts program (the program itself, or as how.as_user starts it) on
    // input in work, as how says; its process.
    pid_t start(const std::string& input, How how, const char* program = OSTREL_PROGRAM) {
        put_file(outer + "/in", input);
        std::string in = outer + "/in", out = outer + "/out", err = outer + "/err";
        std::string staging = outer + "/staging";
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            int fd0 = open(in.c_str(), O_RDONLY);
            int fd1 = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            int fd2 = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fd0 < 0 || fd1 < 0 || fd2 < 0 || dup2(fd0, 0) < 0 || dup2(fd1, 1) < 0 || dup2(fd2, 2) < 0 ||
                chdir(work.c_str()) != 0)
                _exit(120);
            if (how.limited) {
                rlimit limit{how.limit, how.limit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(programrun::NO_LIMIT_STATUS);
            }
            // A file written over in place is made whole first in a
            // temporary file of the case's own.
            setenv("TMPDIR", staging.c_str(), 1);
            signal(SIGXFSZ, SIG_DFL);
            signal(SIGPIPE, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const char* argv[] = {"ostrel", "-q", how.unguarded ? "-u" : nullptr, nullptr};
            programrun::start_as(how.as_user, program, const_cast<char* const*>(argv), environ);
        }
        return child;
    }

    // Waits for the program started as child and collects what it left.
    Outcome collect(pid_t child) {
        Outcome o;
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
        o.out = file_bytes(outer + "/out");
        o.err = file_bytes(outer + "/err");
        programrun::expect_started(o);
        return o;
    }

    // Runs the program on input in work, with the file size limit when
    // limited, with -u when unguarded.
    Outcome run(const std::string& input, bool limited, bool unguarded = false) {
        How how;
        how.limited = limited;
        how.unguarded = unguarded;
        return collect(start(input, how));
    }
    Outcome run(const std::string& input, How how) {
        const programrun::Runnable program(OSTREL_PROGRAM, how.as_user);
        return collect(start(input, how, program.path()));
    }

    // The names in work, sorted.
    std::vector<std::string> names() { return names_in(work); }
};

struct WriterCase {
    const char* instruction;
    const char* input;  // makes what it writes and writes it to 'old.txt'
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.instruction; }

// Each writer, with more to write than the limit lets a file hold.
const WriterCase writer_cases[] = {
    {"WRITE", "(1.5 2.5)[3000] 'old.txt' WRITE .\n"},
    {"TEXTWRITE", "(1.5 2.5)[3000] 'old.txt' TEXTWRITE .\n"},
    {"APPEND", "(1.5 2.5)[3000] 'old.txt' APPEND .\n"},
    {"TEXTAPPEND", "(1.5 2.5)[3000] 'old.txt' TEXTAPPEND .\n"},
    {"SAVE", "(1.5 2.5)[3000] '_v' AT SET .\n'old.txt' SAVE .\n"},
    {"DUMPSTACK", "(1.5 2.5)[3000] 'old.txt' DUMPSTACK .\n"},
    {"REMEMBER", "(1.5 2.5)[3000] '_v' AT SET .\n'old.txt' REMEMBER .\n"},
};

class Writers : public WholeWrite, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(Writers, AFailedWriteKeepsTheOldFile) {
    const WriterCase& c = GetParam();
    std::string old;
    for (size_t i = 0; i < OLD_LENGTH; ++i) old += char('a' + i % 26);
    std::string path = work + "/old.txt";
    const std::string input = std::string(c.input) + "1 2 ADD .\n";

    // Without the limit the instruction writes more than the limit lets a
    // file hold: what the limited run must fail to write.
    put_file(path, old);
    Outcome free_run = run(input, false);
    EXPECT_EQ(free_run.status, 0);
    EXPECT_EQ(free_run.err, "");
    EXPECT_GT(file_bytes(path).size(), size_t(SIZE_LIMIT)) << c.instruction;

    put_file(path, old);
    ASSERT_EQ(chmod(path.c_str(), OLD_MODE), 0);
    Outcome o = run(input, true);
    EXPECT_EQ(o.signal, 0) << c.instruction << " ended by a signal";
    EXPECT_EQ(o.status, 0) << c.instruction;
    std::string report = std::string("\n103 - file can't be written to.\n\nInstruction:\n . OPERATOR: ") +
                         c.instruction + "\n";
    EXPECT_NE(o.err.find(report), std::string::npos) << c.instruction << ":\n" << o.err;
    // The sentence after it runs.
    EXPECT_NE(o.out.find("\n 3\n"), std::string::npos) << c.instruction << ":\n" << o.out;
    // The old file whole, with its permission bits, and nothing beside it.
    EXPECT_EQ(file_bytes(path), old) << c.instruction;
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, OLD_MODE) << c.instruction;
    EXPECT_EQ(names(), std::vector<std::string>{"old.txt"}) << c.instruction;
}

INSTANTIATE_TEST_SUITE_P(EachWriter, Writers, ::testing::ValuesIn(writer_cases),
                         [](const ::testing::TestParamInfo<WriterCase>& info) {
                             return std::string(info.param.instruction);
                         });

// A write that succeeds replaces the old file with the new text, keeps its
// permission bits and leaves nothing beside it; a link names its target,
// which is replaced while the link stays; a new file gets what a new file
// gets.
TEST_F(WholeWrite, AWriteReplacesTheFileALinkNames) {
    ASSERT_EQ(mkdir((work + "/sub").c_str(), 0700), 0);
    put_file(work + "/sub/t", "old\n");
    ASSERT_EQ(chmod((work + "/sub/t").c_str(), OLD_MODE), 0);
    ASSERT_EQ(symlink("sub/t", (work + "/ln").c_str()), 0);
    Outcome o = run("5 'ln' TEXTWRITE .\n6 'new' TEXTWRITE .\n", false);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(file_bytes(work + "/sub/t"), " 5");
    EXPECT_EQ(file_bytes(work + "/new"), " 6");
    struct stat info;
    ASSERT_EQ(lstat((work + "/ln").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat((work + "/sub/t").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, OLD_MODE);
    mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(stat((work + "/new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(names(), (std::vector<std::string>{"ln", "new", "sub"}));
}

// Standard output named by /dev/stdout (a link of /proc to the open file)
// is written in place, not replaced: what the program prints after it
// still reaches the same file.
TEST_F(WholeWrite, StandardOutputByNameIsWrittenInPlace) {
    Outcome o = run("7 '/dev/stdout' TEXTWRITE .\n8 PRINT .\n", false, true);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    size_t seven = o.out.find(" 7"), eight = o.out.find(" 8");
    EXPECT_NE(seven, std::string::npos) << o.out;
    EXPECT_NE(eight, std::string::npos) << o.out;
    EXPECT_LT(seven, eight) << o.out;
    std::vector<std::string> beside;
    DIR* d = opendir(outer.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) beside.push_back(e->d_name);
    closedir(d);
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{".", "..", "err", "in", "out", "staging", "work"}));
}

// The users the cases write as and over: neither is root.
constexpr uid_t WRITER = 4242;
constexpr uid_t OTHER = 4243;
// The length of the old file those cases keep.
constexpr size_t KEPT_LENGTH = 1275;

// What is kept of a file: its bytes, owner, group, permission bits, inode
// and its extended attribute user.note ("(none)" without it).
struct FileState {
    std::string text;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    ino_t inode = 0;
    std::string note;
    bool operator==(const FileState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FileState& f) {
    return os << f.text.size() << " bytes, " << f.uid << ":" << f.gid << ", mode " << std::oct << f.mode << std::dec
              << ", inode " << f.inode << ", note " << f.note;
}

FileState state_of(const std::string& path) {
    FileState f;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return f;
    f.text = file_bytes(path);
    f.uid = info.st_uid;
    f.gid = info.st_gid;
    f.mode = info.st_mode & 07777;
    f.inode = info.st_ino;
    char note[64] = {};
    ssize_t length = getxattr(path.c_str(), "user.note", note, sizeof note - 1);
    f.note = length < 0 ? "(none)" : std::string(note, size_t(length));
    return f;
}

std::string old_text(size_t length) {
    std::string old;
    for (size_t i = 0; i < length; ++i) old += char('a' + i % 26);
    return old;
}

// The messages a session of the writers reports, in its order.
std::string reports(const std::vector<const char*>& instructions) {
    std::string all;
    for (const char* instruction : instructions)
        all += std::string("\n103 - file can't be written to.\n\nInstruction:\n . OPERATOR: ") + instruction + "\n";
    return all;
}

// Every writer that replaces a file, one after another in one session,
// each past the limit, then a sentence that must still run.
const char* const REPLACING_SESSION =
    "(1.5 2.5)[3000] '_v' AT SET .\n"
    "(1.5 2.5)[3000] 'old.txt' WRITE .\n"
    "(1.5 2.5)[3000] 'old.txt' TEXTWRITE .\n"
    "'old.txt' SAVE .\n"
    "'old.txt' DUMPSTACK .\n"
    "'old.txt' REMEMBER .\n"
    "1 2 ADD .\n";
const std::vector<const char*> REPLACING_WRITERS = {"WRITE", "TEXTWRITE", "SAVE", "DUMPSTACK", "REMEMBER"};

// As root over another user's file, or a file of another group than the
// writer's, or both: the new file has the old one's owner, group,
// permission bits and extended attributes.
TEST_F(WholeWrite, ARootWriteKeepsTheOwnersFile) {
    ASSERT_EQ(geteuid(), 0u) << "the case makes a file of another user";
    const uid_t writer = geteuid();
    const gid_t group = getegid();
    ASSERT_NE(group, gid_t(OTHER));
    struct Owners {
        const char* what;
        uid_t uid;
        gid_t gid;
    };
    const Owners owners[] = {
        {"another user's", OTHER, OTHER},
        {"another group's", writer, OTHER},
        {"another user's in the writer's group", OTHER, group},
    };
    std::string path = work + "/old.txt";
    for (const Owners& c : owners) {
        put_file(path, old_text(KEPT_LENGTH));
        ASSERT_EQ(chown(path.c_str(), c.uid, c.gid), 0) << c.what;
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        ASSERT_EQ(setxattr(path.c_str(), "user.note", "kept", 4, 0), 0) << "the file system takes no user attributes";
        FileState before = state_of(path);
        Outcome o = run("5 'old.txt' TEXTWRITE .\n1 2 ADD .\n", false);
        EXPECT_EQ(o.status, 0) << c.what;
        EXPECT_EQ(o.err, "") << c.what;
        EXPECT_NE(o.out.find("\n 3\n"), std::string::npos) << c.what << ":\n" << o.out;
        FileState after = state_of(path);
        EXPECT_EQ(after.text, " 5") << c.what;
        EXPECT_EQ(after.uid, c.uid) << c.what;
        EXPECT_EQ(after.gid, c.gid) << c.what;
        EXPECT_EQ(after.mode, 0600u) << c.what;
        EXPECT_EQ(after.note, "kept") << c.what;
        EXPECT_NE(after.inode, before.inode) << c.what;  // replaced, not written over
        EXPECT_EQ(names(), std::vector<std::string>{"old.txt"}) << c.what;
    }
}

// A writer who is not root (setuid in the child), where no new file can
// take the old one's place as it was: a directory that takes no new file,
// another user's file in a directory the writer owns, and in a sticky one.
// Past the file size limit every replacing writer reports 103 and leaves
// the old file whole; without it the old file is written over in place,
// the same file with its owner, group and mode, by a shorter text and by
// one exactly as long.
struct UserCase {
    const char* what;
    mode_t directory_mode;
    uid_t directory_owner;
    uid_t file_owner;
    mode_t file_mode;
};

void PrintTo(const UserCase& c, std::ostream* os) { *os << c.what; }

const UserCase user_cases[] = {
    {"OwnFileInAClosedDirectory", 0555, WRITER, WRITER, 0640},
    {"AnothersFile", 0755, WRITER, OTHER, 0666},
    {"AnothersFileInAStickyDirectory", 01777, 0, OTHER, 0666},
};

class Users : public WholeWrite, public ::testing::WithParamInterface<UserCase> {};

TEST_P(Users, TheOldFileStaysWholeAndTheirs) {
    const UserCase& c = GetParam();
    ASSERT_EQ(geteuid(), 0u) << "the case needs root to write as another user";
    ASSERT_EQ(chmod(outer.c_str(), 0711), 0);
    std::string path = work + "/old.txt";
    put_file(path, old_text(KEPT_LENGTH));
    ASSERT_EQ(chown(path.c_str(), c.file_owner, c.file_owner), 0);
    ASSERT_EQ(chmod(path.c_str(), c.file_mode), 0);
    ASSERT_EQ(chown(work.c_str(), c.directory_owner, c.directory_owner), 0);
    ASSERT_EQ(chmod(work.c_str(), c.directory_mode), 0);
    FileState before = state_of(path);
    How how;
    how.as_user = WRITER;
    how.limited = true;
    Outcome o = run(REPLACING_SESSION, how);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, reports(REPLACING_WRITERS));
    EXPECT_NE(o.out.find("\n 3\n"), std::string::npos) << o.out;
    EXPECT_EQ(state_of(path), before);
    EXPECT_EQ(names(), std::vector<std::string>{"old.txt"});
    // The same through a link of /proc, which is always written in place.
    how.unguarded = true;
    o = run("(1.5 2.5)[3000] '/proc/self/cwd/old.txt' WRITE .\n1 2 ADD .\n", how);
    EXPECT_EQ(o.err, reports({"WRITE"}));
    EXPECT_NE(o.out.find("\n 3\n"), std::string::npos) << o.out;
    EXPECT_EQ(state_of(path), before);
    how.unguarded = false;

    how.limited = false;
    o = run("5 'old.txt' TEXTWRITE .\n1 2 ADD .\n", how);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("\n 3\n"), std::string::npos) << o.out;
    FileState written = before;
    written.text = " 5";
    EXPECT_EQ(state_of(path), written);
    EXPECT_EQ(names(), std::vector<std::string>{"old.txt"});
    // A text exactly as long as the file is written over it alike.
    o = run("6 'old.txt' TEXTWRITE .\n", how);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    written.text = " 6";
    EXPECT_EQ(state_of(path), written);
    // The temporary file it was made whole in has gone.
    DIR* d = opendir((outer + "/staging").c_str());
    ASSERT_NE(d, nullptr);
    int entries = 0;
    while (readdir(d)) ++entries;
    closedir(d);
    EXPECT_EQ(entries, 2);
}

INSTANTIATE_TEST_SUITE_P(EachPlace, Users, ::testing::ValuesIn(user_cases),
                         [](const ::testing::TestParamInfo<UserCase>& info) {
                             return std::string(info.param.what);
                         });

// Each writer to a FIFO whose reader reads one byte and leaves: 103, and
// the session goes on.
const WriterCase fifo_cases[] = {
    {"WRITE", "100000 INTERVAL 'ff' WRITE DISCARD .\n"},
    {"TEXTWRITE", "100000 INTERVAL 'ff' TEXTWRITE DISCARD .\n"},
    {"APPEND", "100000 INTERVAL 'ff' APPEND DISCARD .\n"},
    {"TEXTAPPEND", "100000 INTERVAL 'ff' TEXTAPPEND DISCARD .\n"},
    {"SAVE", "100000 INTERVAL '_v' AT SET .\n'ff' SAVE .\n"},
};

class FifoWriters : public WholeWrite, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(FifoWriters, AReaderThatLeavesFailsTheWrite) {
    const WriterCase& c = GetParam();
    std::string fifo = work + "/ff";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    pid_t child = start(std::string(c.input) + "1 2 ADD .\n", How{});
    int reader = open(fifo.c_str(), O_RDONLY);  // meets the writer's open
    ASSERT_GE(reader, 0);
    char first;
    EXPECT_EQ(read(reader, &first, 1), 1);  // waits for the writer's first bytes
    close(reader);
    Outcome o = collect(child);
    EXPECT_EQ(o.signal, 0) << c.instruction << " ended by a signal";
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, reports({c.instruction}));
    EXPECT_NE(o.out.find("\n 3\n"), std::string::npos) << o.out;
    struct stat info;
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// After such a write the signal is let through again: where standard
// output, a pipe, then loses its reader, the program ends by SIGPIPE as a
// filter does.
TEST_P(FifoWriters, ThenStandardOutputGoneEndsTheProgram) {
    const WriterCase& c = GetParam();
    std::string fifo = work + "/ff";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The test's own writes to a program that has ended fail, and do not
    // end the test.
    struct PipeSignalIgnored {
        void (*before)(int) = signal(SIGPIPE, SIG_IGN);
        ~PipeSignalIgnored() { signal(SIGPIPE, before); }
    } ignored;
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    std::string err = outer + "/err";
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int fd2 = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd2 < 0 || dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(fd2, 2) < 0 || chdir(work.c_str()) != 0)
            _exit(120);
        for (int fd : {in[0], in[1], out[0], out[1], fd2}) close(fd);
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execl(OSTREL_PROGRAM, "ostrel", "-q", static_cast<char*>(nullptr));
        _exit(122);
    }
    close(in[0]);
    close(out[1]);
    auto send = [&](const std::string& text) {
        EXPECT_EQ(write(in[1], text.data(), text.size()), ssize_t(text.size())) << c.instruction;
    };
    send(c.input);
    int reader = open(fifo.c_str(), O_RDONLY);  // meets the writer's open
    ASSERT_GE(reader, 0);
    char first;
    EXPECT_EQ(read(reader, &first, 1), 1);  // waits for the writer's first bytes
    close(reader);
    // Standard output's reader leaves; what the program prints next meets
    // no reader.
    close(out[0]);
    send("1 2 ADD .\n3 PRINT .\n");
    close(in[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << c.instruction << ": status " << status;
    EXPECT_EQ(file_bytes(err), reports({c.instruction}));
}

INSTANTIATE_TEST_SUITE_P(EachWriter, FifoWriters, ::testing::ValuesIn(fifo_cases),
                         [](const ::testing::TestParamInfo<WriterCase>& info) {
                             return std::string(info.param.instruction);
                         });

// Where standard output itself has lost its reader, the program ends as a
// filter does.
TEST_F(WholeWrite, StandardOutputGoneEndsTheProgram) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    put_file(outer + "/in", "1 PRINT .\n2 PRINT .\n");
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int fd0 = open((outer + "/in").c_str(), O_RDONLY);
        if (fd0 < 0 || dup2(fd0, 0) < 0 || dup2(ends[1], 1) < 0 || chdir(work.c_str()) != 0) _exit(120);
        signal(SIGPIPE, SIG_DFL);
        execl(OSTREL_PROGRAM, "ostrel", "-q", static_cast<char*>(nullptr));
        _exit(122);
    }
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
}

// Session B appends to log under the file size limit (a child process of
// the test, written as the instructions write), in two parts; session A
// (the program) appends its lines between them or after both.  B's write
// fails, and takes back only its bytes that nothing followed: every line
// of A's stays.
struct AppendCase {
    const char* what;
    size_t second;    // the bytes of B's second part
    bool a_first;     // A appends between B's parts (else after both)
    bool finished;    // B finishes its write (else gives it up)
    size_t kept_of_b; // how many of B's bytes stay in log
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.what; }

// The old log, B's first part, and B's limit.
constexpr size_t LOG_LENGTH = 1000;
constexpr size_t FIRST_PART = 1000;
constexpr rlim_t APPEND_LIMIT = 4096;
// A's appends.
constexpr int A_LINES = 20;

const AppendCase append_cases[] = {
    // B's second part follows A's lines and nothing follows it: it goes,
    // the first (A's lines after it) stays.
    {"PastTheLimitAfterAnother", 8000, true, true, FIRST_PART},
    // A's lines follow all B wrote: nothing of B's is cut.
    {"AnotherAfterPastTheLimit", 8000, false, true, APPEND_LIMIT - LOG_LENGTH},
    // Given up, with A's lines after its one part: it stays.
    {"GivenUpWithAnotherAfter", 0, true, false, FIRST_PART},
};

class Appends : public WholeWrite, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(Appends, AFailedAppendTakesBackOnlyItsOwnBytes) {
    const AppendCase& c = GetParam();
    std::string log = work + "/log";
    std::string a_session;
    for (int i = 0; i < A_LINES; ++i) a_session += "'A0001' 'log' TEXTAPPEND DISCARD .\n";
    // What A's session appends, alone.
    Outcome alone = run(a_session, false);
    ASSERT_EQ(alone.err, "");
    std::string a_text = file_bytes(log);
    size_t count = 0;
    for (size_t at = a_text.find("A0001"); at != std::string::npos; at = a_text.find("A0001", at + 1)) ++count;
    ASSERT_EQ(count, size_t(A_LINES)) << a_text;

    std::string old = old_text(LOG_LENGTH);
    put_file(log, old);
    std::string b_text(FIRST_PART, 'b');
    b_text += std::string(c.second, 'c');
    int to_b[2], from_b[2];
    ASSERT_EQ(pipe(to_b), 0);
    ASSERT_EQ(pipe(from_b), 0);
    std::fflush(nullptr);
    pid_t b = fork();
    if (b == 0) {
        rlimit limit{APPEND_LIMIT, APPEND_LIMIT};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || chdir(work.c_str()) != 0) _exit(20);
        char step = 0;
        bool finished;
        {
            OutputFile out;
            OpenOutcome outcome;
            if (!open_output("log", FILE_APPEND, out, &outcome)) _exit(21);
            std::fwrite(b_text.data(), 1, FIRST_PART, out.file);
            std::fflush(out.file);
            if (write(from_b[1], &step, 1) != 1 || read(to_b[0], &step, 1) != 1) _exit(22);
            std::fwrite(b_text.data() + FIRST_PART, 1, c.second, out.file);
            std::fflush(out.file);
            if (write(from_b[1], &step, 1) != 1 || read(to_b[0], &step, 1) != 1) _exit(23);
            finished = c.finished && out.finish();
        }
        _exit(finished ? 24 : 0);
    }
    char step = 0;
    ASSERT_EQ(read(from_b[0], &step, 1), 1);
    if (c.a_first) {
        EXPECT_EQ(run(a_session, false).err, "");
    }
    ASSERT_EQ(write(to_b[1], &step, 1), 1);
    ASSERT_EQ(read(from_b[0], &step, 1), 1);
    if (!c.a_first) {
        EXPECT_EQ(run(a_session, false).err, "");
    }
    ASSERT_EQ(write(to_b[1], &step, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(b, &status, 0), b);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {to_b[0], to_b[1], from_b[0], from_b[1]}) close(fd);
    EXPECT_EQ(file_bytes(log), old + b_text.substr(0, c.kept_of_b) + a_text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(EachOrder, Appends, ::testing::ValuesIn(append_cases),
                         [](const ::testing::TestParamInfo<AppendCase>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
