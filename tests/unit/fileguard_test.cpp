// The file-name guard: the text of a name, and where the file system
// resolves it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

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
}

}  // namespace
