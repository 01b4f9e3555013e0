// The program run as another user: whatever directory the program lies in
// (a checkout under a home of mode 0700 shuts its build to every other
// user), the run starts a copy that user can reach, and the copy goes
// afterwards; a program the user cannot reach is not started, and the
// child says what shuts the user out.  The cases become another user:
// they run as root, as CI does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "program_run.h"
#include "test_files.h"

namespace {

// The user the cases run as.
constexpr uid_t NOBODY = 65534;

// What a program that every user could run, in a place shut to all but
// root, is run as: closed/build/ostrel, closed of mode 0700.
class ShutProgram : public ::testing::Test {
protected:
    std::string closed, program;
    void SetUp() override {
        ASSERT_EQ(geteuid(), 0u) << "the cases run the program as another user";
        char pattern[] = "/tmp/ostrel_closed_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        closed = pattern;
        ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((closed + "/build").c_str(), 0755), 0);
        program = closed + "/build/ostrel";
        ASSERT_TRUE(std::filesystem::copy_file(OSTREL_PROGRAM, program));
        ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    }
    void TearDown() override {
        if (!closed.empty()) {
            ASSERT_EQ(std::system(("rm -rf '" + closed + "'").c_str()), 0);
        }
    }
};

// Starts path with -q as user on no input, its output dropped and its
// standard error to the file err: how the child ended (its exit status, -1
// when it did not exit) and what it wrote there.
std::pair<int, std::string> start_as_user(const std::string& path, uid_t user, const std::string& err) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int none = open("/dev/null", O_RDWR);
        if (fd < 0 || none < 0 || dup2(none, 0) < 0 || dup2(none, 1) < 0 || dup2(fd, 2) < 0) _exit(120);
        const char* argv[] = {"ostrel", "-q", nullptr};
        programrun::start_as(user, path.c_str(), const_cast<char* const*>(argv), environ);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, file_bytes(err)};
    return {WEXITSTATUS(status), file_bytes(err)};
}

// Another user runs the program all the same, from a copy: its session
// goes, and a file it writes is that user's.
TEST_F(ShutProgram, AnotherUserRunsACopyItCanReach) {
    struct stat written {};
    std::string text;
    programrun::Outcome o = programrun::run(program.c_str(), {"-q"}, "3 'who' TEXTWRITE .\n1 2 ADD .\n",
                                            {.as_user = NOBODY,
                                             .before = [](const std::string& dir) { chmod(dir.c_str(), 0777); },
                                             .after = [&](const std::string& dir) {
                                                 stat((dir + "/who").c_str(), &written);
                                                 text = file_bytes(dir + "/who", "(none)");
                                             }});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The sum shown after its sentence and again at the end of the input.
    EXPECT_TRUE(o.out.ends_with("\n\n 3\n\n 3\n")) << o.out;
    EXPECT_EQ(text, " 3");
    EXPECT_EQ(written.st_uid, NOBODY);
    EXPECT_EQ(written.st_gid, NOBODY);
}

// The copy lies in a directory every user can search, readable and
// executable by every user, holds the program's bytes, and goes with its
// holder; the caller's own run starts the program itself.
TEST_F(ShutProgram, TheCopyIsOpenToEveryUserAndGoes) {
    std::string copy, directory;
    {
        const programrun::Runnable runnable(program.c_str(), NOBODY);
        copy = runnable.path();
        ASSERT_NE(copy, program);
        ASSERT_TRUE(copy.starts_with("/tmp/")) << copy;
        directory = std::filesystem::path(copy).parent_path();
        struct stat info {};
        ASSERT_EQ(stat(directory.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0111, 0111u);
        ASSERT_EQ(stat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0555, 0555u);
        EXPECT_EQ(file_bytes(copy), file_bytes(program));
        // As that user nothing on its way shuts it out: it runs, and ends
        // with its input.
        auto [status, err] = start_as_user(copy, NOBODY, closed + "/err");
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(err, "");
    }
    EXPECT_FALSE(std::filesystem::exists(directory)) << directory;
    const programrun::Runnable own(program.c_str(), 0);
    EXPECT_EQ(own.path(), program);
}

// Started from where the user cannot reach it, the program is not started:
// the child ends with UNREACHABLE_STATUS and names the directory that
// shuts the user out, or the program itself where the user cannot read it.
TEST_F(ShutProgram, AProgramTheUserCannotReachIsNotStarted) {
    auto [status, err] = start_as_user(program, NOBODY, closed + "/err");
    EXPECT_EQ(status, programrun::UNREACHABLE_STATUS);
    EXPECT_EQ(err, "user 65534 cannot reach " + program + ": " + closed + " shuts it out\n");

    ASSERT_EQ(chmod(closed.c_str(), 0755), 0);
    ASSERT_EQ(chmod(program.c_str(), 0711), 0);
    std::tie(status, err) = start_as_user(program, NOBODY, closed + "/err");
    EXPECT_EQ(status, programrun::UNREACHABLE_STATUS);
    EXPECT_EQ(err, "user 65534 cannot reach " + program + ": " + program + " shuts it out\n");
}

}  // namespace
