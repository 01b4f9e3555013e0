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
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The file size limit of the children, in bytes: more than the old file,
// less than what each case writes.
constexpr rlim_t SIZE_LIMIT = 4096;
// The old file's length.
constexpr size_t OLD_LENGTH = 3000;
// Its permission bits, other than what a new file gets.
constexpr mode_t OLD_MODE = 0640;

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

struct Outcome {
    std::string out, err;
    int status = -1;     // the exit status, or -1 when it did not exit
    int signal = 0;      // the signal that ended it
};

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
    }
    void TearDown() override {
        std::string command = "rm -rf '" + outer + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Runs the program on input in work, with the file size limit when
    // limited, with -u when unguarded.
    Outcome run(const std::string& input, bool limited, bool unguarded = false) {
        put_file(outer + "/in", input);
        std::string in = outer + "/in", out = outer + "/out", err = outer + "/err";
        pid_t child = fork();
        if (child == 0) {
            int fd0 = open(in.c_str(), O_RDONLY);
            int fd1 = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int fd2 = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd0 < 0 || fd1 < 0 || fd2 < 0 || dup2(fd0, 0) < 0 || dup2(fd1, 1) < 0 || dup2(fd2, 2) < 0 ||
                chdir(work.c_str()) != 0)
                _exit(120);
            if (limited) {
                rlimit limit{SIZE_LIMIT, SIZE_LIMIT};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(121);
            }
            signal(SIGXFSZ, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execl(OSTREL_PROGRAM, "ostrel", "-q", unguarded ? "-u" : static_cast<char*>(nullptr),
                  static_cast<char*>(nullptr));
            _exit(122);
        }
        Outcome o;
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
        o.out = file_text(out);
        o.err = file_text(err);
        return o;
    }

    // The names in work.
    std::vector<std::string> names() {
        std::vector<std::string> found;
        DIR* d = opendir(work.c_str());
        if (!d) return found;
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") found.push_back(n);
        }
        closedir(d);
        return found;
    }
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
    EXPECT_GT(file_text(path).size(), size_t(SIZE_LIMIT)) << c.instruction;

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
    EXPECT_EQ(file_text(path), old) << c.instruction;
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
    EXPECT_EQ(file_text(work + "/sub/t"), " 5");
    EXPECT_EQ(file_text(work + "/new"), " 6");
    struct stat info;
    ASSERT_EQ(lstat((work + "/ln").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat((work + "/sub/t").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, OLD_MODE);
    mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(stat((work + "/new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    std::vector<std::string> found = names();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"ln", "new", "sub"}));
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
    EXPECT_EQ(beside, (std::vector<std::string>{".", "..", "err", "in", "out", "work"}));
}

}  // namespace
