// Signals that come while the prompt waits for the rest of a sentence, sent
// to the program itself: an interrupt or a quit is ignored there, so that
// the sentence, once its end is typed, runs whole; a segmentation or bus
// fault ends the program with its message and status, as one while a
// sentence runs does.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// How long the wait for the program to wait at the prompt may last before
// it is taken for a hang: a failure instead of a hang, never what a pass
// depends on.
constexpr std::chrono::seconds HANG_BOUND{120};

// Under the address sanitizer its runtime may warn, after the fault's
// message, of the exit from the handler's own stack.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RUNTIME_MAY_ADD = true;
#else
constexpr bool RUNTIME_MAY_ADD = false;
#endif

const std::string FAULT_MESSAGE =
    "\nSEGMENTATION VIOLATION\n\n--- SERIOUS INTERNAL ERROR ---\n--- PROCESSING STOPPED --- \n";

// Whether process pid waits in a read of its standard input: the first
// fields of /proc/<pid>/syscall.
bool reads_standard_input(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/syscall").c_str(), "r");
    if (!f) return false;
    long call = -1;
    unsigned long fd = 1;
    int got = std::fscanf(f, "%ld %lx", &call, &fd);
    std::fclose(f);
    return got == 2 && call == SYS_read && fd == 0;
}

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    return text;
}

struct Outcome {
    std::string out, err;
    int status = -1;  // the exit status, -1 when it did not exit
    int signal = 0;   // the signal that ended it, if one did
};

// Runs the program with -q, types before, waits until the program has read
// it and waits for more, sends sig, then types after and ends the input.
Outcome signalled_at_the_prompt(const std::string& before, int sig, const std::string& after) {
    int in[2], out[2], err[2];
    Outcome o;
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "no pipes";
        return o;
    }
    pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        execl(OSTREL_PROGRAM, "ostrel", "-q", static_cast<char*>(nullptr));
        _exit(122);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    EXPECT_EQ(write(in[1], before.data(), before.size()), ssize_t(before.size()));
    bool waiting = false;
    for (auto end = std::chrono::steady_clock::now() + HANG_BOUND; !waiting && std::chrono::steady_clock::now() < end;) {
        int unread = 1;
        waiting = ioctl(in[1], FIONREAD, &unread) == 0 && unread == 0 && reads_standard_input(child);
        if (!waiting) usleep(1000);
    }
    EXPECT_TRUE(waiting) << "the program never waited at the prompt";
    kill(child, sig);
    if (!after.empty()) {
        EXPECT_EQ(write(in[1], after.data(), after.size()), ssize_t(after.size()));
    }
    close(in[1]);
    o.out = read_all(out[0]);
    o.err = read_all(err[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    return o;
}

struct PromptCase {
    const char* name;
    int sig;
    const char* before;  // typed before the signal: the prompt then waits for more
    const char* after;   // typed after it
    const char* out;
    std::string err;
    int status;
};

TEST(PromptSignals, AreIgnoredOrEndTheProgramWithTheirMessage) {
    // A program that ended early fails the case, not the test's process.
    auto previous = ::signal(SIGPIPE, SIG_IGN);
    const PromptCase cases[] = {
        // The sentence 1 2 ADD . goes on being read and runs.
        {"interrupt", SIGINT, "1 2\n", "ADD .\n", "\n\n 3\n\n 3\n", "", 0},
        {"quit", SIGQUIT, "1 2\n", "ADD .\n", "\n\n 3\n\n 3\n", "", 0},
        // The first sentence has run; the second is half typed.
        {"segmentation fault", SIGSEGV, "1 .\n2\n", "", "\n\n 1", FAULT_MESSAGE, (-1000 - SIGSEGV) & 0xFF},
        {"bus error", SIGBUS, "1 .\n2\n", "", "\n\n 1", FAULT_MESSAGE, (-1000 - SIGBUS) & 0xFF},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = signalled_at_the_prompt(c.before, c.sig, c.after);
        EXPECT_EQ(o.signal, 0);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out, c.out);
        if (RUNTIME_MAY_ADD && !c.err.empty()) {
            EXPECT_EQ(o.err.substr(0, c.err.size()), c.err);
        } else {
            EXPECT_EQ(o.err, c.err);
        }
    }
    ::signal(SIGPIPE, previous);
}

}  // namespace
