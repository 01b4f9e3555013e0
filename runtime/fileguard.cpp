// The file-name guard: names are refused unless they stay inside the
// working directory, both as text and as the file system resolves them.
#include "fileguard.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "interpreter.h"

uint8_t beneath_by_openat2 = 1;
int beneath_open_races = 0;
uint8_t refuse_every_file = 0;
void (*file_call_hook)(FileCall call) = nullptr;
int (*file_call_failure)(FileCall call) = nullptr;
void (*file_made_hook)(int fd) = nullptr;

int checkpath(const char* name) {
    if (name[0] == '/') return 0;
    int64_t depth = 0;
    const char* p = name;
    for (;;) {
        const char* end = std::strchr(p, '/');
        size_t length = end ? size_t(end - p) : std::strlen(p);
        if (length == 2 && p[0] == '.' && p[1] == '.') {
            if (--depth < 0) return 0;
        } else if (length != 0 && !(length == 1 && p[0] == '.')) {
            ++depth;
        }
        if (!end) return 1;
        p = end + 1;
    }
}

namespace {

// The most symbolic links one name may lead through, as many as the
// kernel follows.
constexpr int LINKS_FOLLOWED_LIMIT = 40;
// How often a name whose last component was made a link between the walk
// and the open is walked again.
constexpr int CHANGED_NAME_RETRIES = 40;
// How often a guarded open that the system could not resolve beneath the
// working directory for a rename or mount elsewhere is asked again before
// the name is walked instead.
constexpr int BENEATH_RACE_RETRIES = 8;
// How many names a new file beside the old one may try.
constexpr int NEW_FILE_NAME_TRIES = 100;
// The writers' stream buffer, and the chunk a file written in place is
// copied by.
constexpr size_t WRITER_BUFFER_BYTES = 65536;

// Hears call about to be made: false, with errno set, where a test has
// it fail.
bool to_be_made(FileCall call) {
    if (file_call_hook) file_call_hook(call);
    int failure = file_call_failure ? file_call_failure(call) : 0;
    if (failure == 0) return true;
    errno = failure;
    return false;
}

int open_flags(FileMode mode) {
    switch (mode) {
    case FILE_READ: return O_RDONLY | O_CLOEXEC;
    case FILE_WRITE: return O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    default: return O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    }
}

const char* stream_mode(FileMode mode) {
    switch (mode) {
    case FILE_READ: return "r";
    case FILE_WRITE: return "w";
    default: return "a";
    }
}

// The components of a name between its slashes, empty ones included.
std::deque<std::string> components(const char* name) {
    std::deque<std::string> parts;
    const char* p = name;
    for (;;) {
        const char* end = std::strchr(p, '/');
        if (!end) {
            parts.emplace_back(p);
            return parts;
        }
        parts.emplace_back(p, size_t(end - p));
        p = end + 1;
    }
}

// A name walked one component at a time, each directory held open from the
// start of the walk to where it stands, so that what is checked is what is
// opened.  Guarded, the walk starts at the working directory and refuses
// (errno EXDEV) an absolute link and a ".." that would climb above it, as
// RESOLVE_BENEATH does; unguarded, it starts at the working directory or
// the root and goes where the name leads.
class Walk {
public:
    Walk() = default;
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { close_all(); }

    // Walks name, following every link in it (its last component's too);
    // true with the directory of the last component at top() and that
    // component in leaf ("." when the name ends in a directory), false
    // with errno set when it cannot.
    bool resolve(const char* name, bool guarded, std::string& leaf);
    int top() const { return held_.back(); }
    // Whether a link it followed is one of /proc's (whose target is an
    // open file of a process rather than the name its text reads).
    bool through_proc() const { return through_proc_; }
    // The directory at top(), no longer closed by the walk.
    int release_top() {
        int fd = held_.back();
        held_.pop_back();
        return fd;
    }

private:
    std::vector<int> held_;
    bool through_proc_ = false;

    void close_all() {
        for (int fd : held_) close(fd);
        held_.clear();
    }
    bool start_at(const char* where) {
        close_all();
        int fd = open(where, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        held_.push_back(fd);
        return true;
    }
    bool climb(bool guarded);
};

// Leaves the directory at top for the one it was entered from; false
// (EXDEV) when guarded and the walk stands at its start.
bool Walk::climb(bool guarded) {
    if (held_.size() > 1) {
        close(held_.back());
        held_.pop_back();
        return true;
    }
    if (guarded) {
        errno = EXDEV;
        return false;
    }
    int up = openat(held_.back(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (up < 0) return false;
    close(held_.back());
    held_.back() = up;
    return true;
}

// Reads the text of the link that fd (opened on it without following it)
// stands on into text; false with errno set when it cannot.  A frame of its
// own, so that the walk's frame holds no buffer of PATH_MAX bytes where no
// link is followed.
[[gnu::noinline]] bool link_text(int fd, std::string& text) {
    char target[PATH_MAX];
    ssize_t length = readlinkat(fd, "", target, sizeof target);
    if (length <= 0) {
        if (length == 0) errno = ENOENT;
        return false;
    }
    if (size_t(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.assign(target, size_t(length));
    return true;
}

bool Walk::resolve(const char* name, bool guarded, std::string& leaf) {
    if (!*name) {
        errno = ENOENT;
        return false;
    }
    if (name[0] == '/' && guarded) {
        errno = EXDEV;
        return false;
    }
    if (!start_at(name[0] == '/' ? "/" : ".")) return false;
    std::deque<std::string> pending = components(name);
    int links = 0;
    leaf.assign(1, '.');
    while (!pending.empty()) {
        std::string part = std::move(pending.front());
        pending.pop_front();
        bool last = pending.empty();
        if (part.empty() || part == ".") {
            if (last) leaf.assign(1, '.');
            continue;
        }
        if (part == "..") {
            if (!climb(guarded)) return false;
            if (last) leaf.assign(1, '.');
            continue;
        }
        // The component itself, a link not followed: what is looked at is
        // what is then entered or read, whatever the name becomes meanwhile.
        int fd = openat(top(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // The last component may be a file yet to be made.
            if (last && errno == ENOENT) {
                leaf = part;
                return true;
            }
            return false;
        }
        struct stat info;
        if (fstat(fd, &info) != 0) {
            int failure = errno;
            close(fd);
            errno = failure;
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            held_.push_back(fd);
            if (last) leaf.assign(1, '.');
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            close(fd);
            if (!last) {
                errno = ENOTDIR;
                return false;
            }
            leaf = part;
            return true;
        }
        // A link: its text takes its place, read from the directory that
        // holds it.
        struct statfs where;
        if (fstatfs(fd, &where) == 0 && where.f_type == PROC_SUPER_MAGIC) through_proc_ = true;
        std::string target;
        bool read = link_text(fd, target);
        close(fd);
        if (!read) return false;
        if (++links > LINKS_FOLLOWED_LIMIT) {
            errno = ELOOP;
            return false;
        }
        if (target[0] == '/') {
            if (guarded) {
                errno = EXDEV;
                return false;
            }
            if (!start_at("/")) return false;
        }
        std::deque<std::string> parts = components(target.c_str());
        pending.insert(pending.begin(), parts.begin(), parts.end());
    }
    return true;
}

// Opens name walked by a Walk, its last component without following a
// link; a last component made a link since it was walked is walked again.
// Returns the descriptor, or -1 with errno (EXDEV when it leads outside).
int open_walked(const char* name, int flags, bool guarded) {
    for (int attempt = 0;; ++attempt) {
        Walk walk;
        std::string leaf;
        if (!walk.resolve(name, guarded, leaf)) return -1;
        int fd = openat(walk.top(), leaf.c_str(), flags | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != ELOOP || attempt >= CHANGED_NAME_RETRIES) return fd;
    }
}

// The guarded open: resolved beneath the working directory.
int open_beneath(const char* name, int flags) {
    if (beneath_by_openat2) {
        open_how how{};
        how.flags = uint64_t(flags);
        how.mode = (flags & O_CREAT) ? 0666 : 0;
        how.resolve = RESOLVE_BENEATH;
        // A ".." in the name fails with EAGAIN when anything on the system
        // was renamed or mounted while it was resolved: asked again, and
        // then walked, it is never failed for another process's rename.
        long fd;
        int attempt = 0;
        do {
            if (beneath_open_races > 0) {
                --beneath_open_races;
                fd = -1;
                errno = EAGAIN;
            } else {
                fd = syscall(SYS_openat2, AT_FDCWD, name, &how, sizeof how);
            }
        } while (fd < 0 && errno == EAGAIN && ++attempt <= BENEATH_RACE_RETRIES);
        if (fd >= 0) return int(fd);
        // A system without the call, or one that forbids it, gets the
        // walk instead.
        if (errno == ENOSYS) beneath_by_openat2 = 0;
        else if (errno != EPERM && errno != EAGAIN) return -1;
    }
    return open_walked(name, flags, true);
}

// Whether the file may be opened at all: false with *outcome set when every
// file or this name is refused.
// A name too long for the system fails as it fails there, whichever way
// it would be opened (the walk alone would take it).
bool name_allowed(const char* name, OpenOutcome* outcome) {
    *outcome = OPEN_FAILED;
    if (refuse_every_file || (constraindirectories && !checkpath(name))) {
        *outcome = OPEN_REFUSED;
        return false;
    }
    if (std::strlen(name) >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return false;
    }
    return true;
}

// The descriptor of name opened with flags under the guard, or -1 with
// *outcome telling why; a directory is refused as a failed open.
int open_descriptor(const char* name, int flags, OpenOutcome* outcome) {
    if (!name_allowed(name, outcome)) return -1;
    int fd = constraindirectories ? open_beneath(name, flags) : open(name, flags, 0666);
    if (fd < 0) {
        if (constraindirectories && errno == EXDEV) *outcome = OPEN_REFUSED;
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// A stream on fd in mode; closes fd when it cannot make one.
FILE* stream_of(int fd, FileMode mode) {
    FILE* f = fdopen(fd, stream_mode(mode));
    if (!f) close(fd);
    return f;
}

// Makes a new file beside the others in directory, by a name of its own
// (O_EXCL: never one that is there), with the permission bits mode (less
// the umask); its descriptor, open to read it back as well, or -1.
int make_new_file(int directory, std::string& made, mode_t mode) {
    static unsigned made_count = 0;
    for (int attempt = 0; attempt < NEW_FILE_NAME_TRIES; ++attempt) {
        char text[64];
        std::snprintf(text, sizeof text, ".ostrel-%ld-%u.new", long(getpid()), ++made_count);
        made = text;
        int fd = openat(directory, text, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            if (file_made_hook) file_made_hook(fd);
            return fd;
        }
        if (errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

FILE* open_file(const char* name, FileMode mode, OpenOutcome* outcome) {
    int fd = open_descriptor(name, open_flags(mode), outcome);
    if (fd < 0) return nullptr;
    FILE* f = stream_of(fd, mode);
    if (f) *outcome = OPEN_DONE;
    return f;
}

// The stream an OutputFile writes through, on a descriptor of its own
// for the same open file; an append to a regular file writes by calls of
// its own, so that it knows where its bytes went.
struct OutputSink {
    // Writes n bytes, fewer when a write fails (errno set).
    static ssize_t write_out(void* cookie, const char* bytes, size_t n);
    // Makes out's stream on out.descriptor; false when it cannot.
    static bool open_stream(OutputFile& out);
};

namespace {

// The writers' own buffer: there whatever room is left, for one stream
// at a time.
char writer_buffer[WRITER_BUFFER_BYTES];
std::atomic<bool> writer_buffer_taken{false};

// The holes of fd's file below length, each as where it starts and ends:
// none where the system does not tell them.
std::vector<std::pair<off_t, off_t>> holes_below(int fd, off_t length) {
    std::vector<std::pair<off_t, off_t>> holes;
    for (off_t at = 0; at < length;) {
        off_t hole = lseek(fd, at, SEEK_HOLE);
        if (hole < 0 || hole >= length) break;
        // No data after it (ENXIO): the hole runs to the end.
        off_t data = lseek(fd, hole, SEEK_DATA);
        if (data < 0 || data > length) data = length;
        holes.emplace_back(hole, data);
        at = data;
    }
    return holes;
}

// Takes the room of bytes from offset on in fd's file: 0, or the error.
int allocate(int fd, off_t offset, off_t bytes) {
    int failure;
    do failure = posix_fallocate(fd, offset, bytes);
    while (failure == EINTR);
    return failure;
}

// Gives fd's file the room for all of length bytes, before it is written
// over: past its end, and in each of its holes below length, so that no
// write over it finds the disk full part way.  False, with its length and
// its holes as they were, when the room is not there.
bool reserve(int fd, off_t length) {
    struct stat before;
    if (fstat(fd, &before) != 0) return false;
    std::vector<std::pair<off_t, off_t>> holes = holes_below(fd, std::min(length, off_t(before.st_size)));
    if (holes.empty() && length <= before.st_size) return true;
    if (!to_be_made(CALL_RESERVE)) return false;
    int failure = 0;
    for (const auto& [start, end] : holes)
        if ((failure = allocate(fd, start, end - start)) != 0) break;
    if (failure == 0 && length > before.st_size) failure = allocate(fd, before.st_size, length - before.st_size);
    if (failure == 0) return true;
    // Room taken in part goes again.  The bytes of a hole given room read
    // as they did, zeros, until they are written.
    for (const auto& [start, end] : holes)
        fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, start, end - start);
    struct stat after;
    if (fstat(fd, &after) == 0 && after.st_size != before.st_size && ftruncate(fd, before.st_size) != 0)
        failure = errno;
    errno = failure;
    return false;
}

// The faults a thread makes itself, which another process may also send:
// while a file is written over in place, one sent waits as the signals
// held do, and one of the program's own goes as ever.
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr size_t FAULT_SIGNAL_COUNT = sizeof FAULT_SIGNALS / sizeof FAULT_SIGNALS[0];

// While one stands, the signals that would end the program part way
// through wait (the calling thread's; the coprocessor threads take none):
// those whose default action ends it, sent by another process or the
// terminal.  Most are held off by the mask.  The faults' signals cannot
// be, as the system delivers a fault a thread makes whatever the mask
// (and, held, ends the program without its handler): the holder takes
// them by a handler of its own, which notes one sent by a process (an
// si_code of at most 0) and hands one of the program's own (above 0) at
// once to what took it before.  SIGKILL cannot wait; SIGSTOP and the
// other stops end nothing.  Once the holder goes, what took the signals
// before takes them again, and each that came meanwhile is taken then
// and does what it does: the program ends as the signal says, or goes on
// as its handler has it.  One stands at a time: files are written over
// by the sentence's own thread.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        struct sigaction waiting;
        std::memset(&waiting, 0, sizeof waiting);
        waiting.sa_sigaction = fault_or_sent;
        sigemptyset(&waiting.sa_mask);
        waiting.sa_flags = SA_SIGINFO | SA_ONSTACK;
        for (size_t i = 0; i < FAULT_SIGNAL_COUNT; ++i) {
            sent[i] = 0;
            sigaction(FAULT_SIGNALS[i], &waiting, &taken_before[i]);
        }
        sigset_t ending;
        sigfillset(&ending);
        for (int kept : FAULT_SIGNALS) sigdelset(&ending, kept);
        for (int kept : {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU})
            sigdelset(&ending, kept);
        pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld() {
        for (size_t i = 0; i < FAULT_SIGNAL_COUNT; ++i) sigaction(FAULT_SIGNALS[i], &taken_before[i], nullptr);
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        for (size_t i = 0; i < FAULT_SIGNAL_COUNT; ++i)
            if (sent[i]) raise(FAULT_SIGNALS[i]);
    }

private:
    sigset_t before_;
    // What took each of FAULT_SIGNALS before, and whether one was sent
    // since the holder stood.
    static struct sigaction taken_before[FAULT_SIGNAL_COUNT];
    static volatile std::sig_atomic_t sent[FAULT_SIGNAL_COUNT];

    // Notes signal sig sent by a process; a fault of the program's own
    // goes to what took sig before, as if the holder were not there.
    static void fault_or_sent(int sig, siginfo_t* info, void* context) {
        size_t i = 0;
        while (i + 1 < FAULT_SIGNAL_COUNT && FAULT_SIGNALS[i] != sig) ++i;
        if (info->si_code <= 0) {
            sent[i] = 1;
            return;
        }
        const struct sigaction& before = taken_before[i];
        sigaction(sig, &before, nullptr);
        if (before.sa_handler == SIG_DFL || before.sa_handler == SIG_IGN) {
            // Its default action, on the fault as the system told it:
            // taken as this handler returns, before the faulting code
            // runs on.
            if (syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), sig, info) != 0) raise(sig);
        } else if (before.sa_flags & SA_SIGINFO) {
            before.sa_sigaction(sig, info, context);
        } else {
            before.sa_handler(sig);
        }
    }
};

struct sigaction EndingSignalsHeld::taken_before[FAULT_SIGNAL_COUNT];
volatile std::sig_atomic_t EndingSignalsHeld::sent[FAULT_SIGNAL_COUNT];

// Writes the whole of staged (a file whose text is whole) over the old
// file from its start and cuts it to that length, once all its room is
// taken, with the signals that would end the program held off from the
// room's taking to the cut: the old file is left as it was or whole with
// the new text.  The text is copied through chunk, WRITER_BUFFER_BYTES
// had with the OutputFile before anything changed (off the stack: see
// STACK_MARGIN_BYTES).  False when any of it fails.
bool write_over(int old, int staged, char* chunk) {
    off_t length = lseek(staged, 0, SEEK_END);
    if (length < 0) return false;
    {
        EndingSignalsHeld held;
        if (!reserve(old, length)) return false;
        for (off_t at = 0; at < length;) {
            ssize_t got = pread(staged, chunk, WRITER_BUFFER_BYTES, at);
            if (got <= 0) return false;
            for (ssize_t put_at = 0; put_at < got;) {
                ssize_t put = pwrite(old, chunk + put_at, size_t(got - put_at), at + put_at);
                if (put <= 0) return false;
                put_at += put;
            }
            at += got;
        }
        if (!to_be_made(CALL_CUT) || ftruncate(old, length) != 0) return false;
    }
    return to_be_made(CALL_FLUSH_FILE) && fsync(old) == 0;
}

// Puts the rename of a directory's entry on disk; a directory that cannot
// be opened to that end keeps the rename as the system writes it.
void flush_directory(int directory) {
    int fd = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // A failure here leaves the new file in place and on disk already.
    if (to_be_made(CALL_FLUSH_DIRECTORY)) fsync(fd);
    close(fd);
}

// Notes where the put bytes just appended to fd went: they lengthen the
// run of this write's bytes at the end (run_start to run_end) only where
// nothing came between.  False (the run forgotten) where the system does
// not tell.
bool note_appended(int fd, ssize_t put, long long& run_start, long long& run_end) {
    off_t end = lseek(fd, 0, SEEK_CUR);
    if (end < 0) {
        run_start = run_end = -1;
        return false;
    }
    if (end - put != run_end) run_start = end - put;
    run_end = end;
    return true;
}

// Cuts the file at fd back by this write's run of bytes at its end, only
// while nothing follows them: another writer's are never cut.  False when
// the cut fails.
bool cut_appended(int fd, long long run_start, long long run_end) {
    if (run_start < 0) return true;
    struct stat now;
    return fstat(fd, &now) != 0 || now.st_size != run_end || ftruncate(fd, off_t(run_start)) == 0;
}

// Appends the whole of staged (a file whose text is whole) to the file
// target in directory, which is made where it is not there yet, through
// chunk (WRITER_BUFFER_BYTES had before anything changed): a name that an
// append makes holds its text once made.  False, with the bytes it put
// there cut again where nothing followed them, when any of it fails.
bool append_staged(int directory, const std::string& target, int staged, char* chunk) {
    int fd = openat(directory, target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    long long run_start = -1, run_end = -1;
    off_t length = lseek(staged, 0, SEEK_END);
    bool written = length >= 0;
    for (off_t at = 0; written && at < length;) {
        ssize_t got = pread(staged, chunk, WRITER_BUFFER_BYTES, at);
        written = got > 0;
        for (ssize_t put_at = 0; written && put_at < got;) {
            ssize_t put = write(fd, chunk + put_at, size_t(got - put_at));
            written = put > 0;
            if (written) {
                note_appended(fd, put, run_start, run_end);
                put_at += put;
            }
        }
        at += got;
    }
    if (!written) cut_appended(fd, run_start, run_end);
    return close(fd) == 0 && written;
}

}  // namespace

ssize_t OutputSink::write_out(void* cookie, const char* bytes, size_t n) {
    OutputFile& out = *static_cast<OutputFile*>(cookie);
    size_t done = 0;
    while (done < n) {
        ssize_t put = write(out.descriptor, bytes + done, n - done);
        if (put <= 0) break;
        done += size_t(put);
        if (out.appending && !note_appended(out.descriptor, put, out.run_start, out.run_end)) out.appending = false;
    }
    return ssize_t(done);
}

bool OutputSink::open_stream(OutputFile& out) {
    if (out.appending) {
        cookie_io_functions_t calls{};
        calls.write = write_out;
        out.file = fopencookie(&out, "w", calls);
    } else {
        int fd = fcntl(out.descriptor, F_DUPFD_CLOEXEC, 0);
        out.file = fd < 0 ? nullptr : fdopen(fd, "w");
        if (!out.file && fd >= 0) close(fd);
    }
    if (!out.file) return false;
    if (out.pipe) {
        // A reader that goes fails the write with EPIPE: SIGPIPE is held
        // off while the file is written, and what it raised goes with it.
        sigset_t pipe_signal, before, pending;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
        out.pipe_signal_held = !sigismember(&before, SIGPIPE);
        out.pipe_signal_pending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
    }
    setvbuf(out.file, out.chunk, _IOFBF, WRITER_BUFFER_BYTES);
    return true;
}

void OutputFile::take_chunk() {
    if (chunk) return;
    bool expected = false;
    if (writer_buffer_taken.compare_exchange_strong(expected, true)) {
        chunk = writer_buffer;
        return;
    }
    chunk = new char[WRITER_BUFFER_BYTES];
    chunk_owned = true;
}

void OutputFile::give_back_chunk() noexcept {
    if (!chunk) return;
    if (chunk_owned) delete[] chunk;
    else writer_buffer_taken = false;
    chunk = nullptr;
    chunk_owned = false;
}

bool OutputFile::end(bool keep) {
    bool written = keep;
    if (file) {
        FILE* f = file;
        file = nullptr;
        written = std::fflush(f) == 0 && !std::ferror(f) && written;
        if (f != stdout) written = std::fclose(f) == 0 && written;
    }
    bool made_now = false;
    if (appended_once_whole) {
        // Appended to only now that its text is whole, made where it is
        // not there yet.
        if (written) written = append_staged(directory, target, descriptor, chunk);
    } else if (temporary.empty() && !target.empty() && written) {
        // A new name made only now that its text is whole, by that name.
        old = openat(directory, target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        written = made_now = old >= 0;
    }
    appended_once_whole = false;
    if (old >= 0) {
        if (written) written = write_over(old, descriptor, chunk);
        close(old);
        old = -1;
    }
    if (made_now && written) flush_directory(directory);
    if (!temporary.empty()) {
        // On disk before it takes the old one's place, and its place on
        // disk after: after a crash the name holds the old file or the
        // whole new one.
        if (written) written = to_be_made(CALL_FLUSH_FILE) && fsync(descriptor) == 0;
        // The text stays open to be written over the old file, should the
        // rename be refused.
        int text = written && replaced >= 0 ? fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
        written = close(descriptor) == 0 && written;
        descriptor = -1;
        bool renamed = written && to_be_made(CALL_RENAME) &&
                       renameat(directory, temporary.c_str(), directory, target.c_str()) == 0;
        // An old file mounted on its own (EBUSY), or on another file system
        // than its name (EXDEV), or a name the directory will not let go
        // (EPERM), is written over in place with the text already written.
        if (written && !renamed)
            written = text >= 0 && (errno == EBUSY || errno == EXDEV || errno == EPERM) &&
                      write_over(replaced, text, chunk);
        if (renamed) flush_directory(directory);
        else unlinkat(directory, temporary.c_str(), 0);
        if (text >= 0) close(text);
        temporary.clear();
    }
    target.clear();
    if (replaced >= 0) {
        close(replaced);
        replaced = -1;
    }
    if (appending && !written && !cut_appended(descriptor, run_start, run_end)) written = false;
    if (pipe) {
        sigset_t pipe_signal, pending;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        if (!pipe_signal_pending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
            timespec now{0, 0};
            while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        if (pipe_signal_held) pthread_sigmask(SIG_UNBLOCK, &pipe_signal, nullptr);
        pipe_signal_held = pipe_signal_pending = false;
    }
    appending = pipe = false;
    run_start = run_end = -1;
    if (descriptor >= 0) {
        written = close(descriptor) == 0 && written;
        descriptor = -1;
    }
    if (directory >= 0) {
        close(directory);
        directory = -1;
    }
    give_back_chunk();
    return written;
}

namespace {

// Where an instruction's text is to go, as the open found it.
struct Destination {
    int fd = -1;            // what the stream writes to
    int directory = -1;     // a new file's directory
    std::string temporary;  // the new file's name there
    std::string target;     // the name it takes there
    int old = -1;           // the old file, written over in place once the text is whole
    int replaced = -1;      // the old file the new one replaces, written over should the rename be refused
    bool pipe = false;      // no regular file
    bool appending = false; // a regular file appended to
    bool appended_once_whole = false;  // target, not there yet, appended to once the text is whole
};

// A temporary file outside the directory being written, which holds the
// text of a file to be written over in place until it is whole; -1 when
// none can be made.
int staging_file() {
    const char* where = std::getenv("TMPDIR");
    if (!where || !*where) where = "/tmp";
    int fd = open(where, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string pattern = std::string(where) + "/.ostrel-XXXXXX";
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) unlink(pattern.c_str());
    return fd;
}

// The old regular file at fd to be written over in place once the text
// is whole, which goes to a temporary file first; false (fd closed) when
// no temporary file can be made.
bool written_over(int fd, Destination& d) {
    d.fd = staging_file();
    if (d.fd < 0) {
        close(fd);
        return false;
    }
    d.old = fd;
    return true;
}

// The descriptor fd opened for a write in place: a regular file replaced
// is written over once the text is whole, one appended to is watched
// where its bytes go, and anything else is written as it comes.
bool in_place(int fd, FileMode mode, Destination& d) {
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        d.fd = fd;
        d.pipe = true;
        return true;
    }
    if (mode == FILE_WRITE) return written_over(fd, d);
    d.fd = fd;
    d.appending = true;
    return true;
}

// The file opened in place, under the guard as open_file opens it, never
// truncated.
bool open_in_place(const char* name, FileMode mode, Destination& d, OpenOutcome* outcome) {
    int flags = mode == FILE_APPEND ? open_flags(mode) : (O_WRONLY | O_CREAT | O_CLOEXEC);
    int fd = open_descriptor(name, flags, outcome);
    return fd >= 0 && in_place(fd, mode, d);
}

// Where an append goes: what is there is appended to in place; a name that
// is not there yet has the text written whole to a temporary file
// elsewhere first, and is made (or appended to, should another have made
// it meanwhile) only then, so that an append that fails leaves no new
// name.  Where no temporary file can be had, the name is made as it is
// opened.
bool open_appending(const char* name, Destination& d, OpenOutcome* outcome) {
    const bool guarded = constraindirectories != 0;
    for (int attempt = 0; attempt <= CHANGED_NAME_RETRIES; ++attempt) {
        int fd = open_descriptor(name, open_flags(FILE_APPEND) & ~O_CREAT, outcome);
        if (fd >= 0) return in_place(fd, FILE_APPEND, d);
        if (*outcome == OPEN_REFUSED || errno != ENOENT) return false;
        Walk walk;
        std::string leaf;
        if (!walk.resolve(name, guarded, leaf)) {
            if (guarded && errno == EXDEV) *outcome = OPEN_REFUSED;
            return false;
        }
        // Made since it was found missing: appended to as what is there.
        struct stat there;
        if (fstatat(walk.top(), leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) continue;
        // The storage of the name is had before the temporary file is made.
        d.target.reserve(leaf.size());
        d.fd = staging_file();
        if (d.fd < 0) return open_in_place(name, FILE_APPEND, d, outcome);
        d.directory = walk.release_top();
        d.target = leaf;
        d.appended_once_whole = true;
        return true;
    }
    return open_in_place(name, FILE_APPEND, d, outcome);
}

// Without the guard, whether name is to be written in place rather than
// replaced in the directory the walk found: when it is no regular file,
// when it leads through a link of /proc (/dev/stdout names the open file,
// which a new file in its directory would not be), and when the system
// resolves it to another file than the walk did.
bool written_in_place(const char* name, const Walk* walked, const std::string& leaf) {
    struct stat seen, found;
    if (stat(name, &seen) != 0) return !walked;
    if (!S_ISREG(seen.st_mode) || !walked || walked->through_proc()) return true;
    return fstatat(walked->top(), leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 || found.st_dev != seen.st_dev ||
           found.st_ino != seen.st_ino;
}

// Makes the new file at fd (made open to its owner alone) the old one's
// (at old_fd, described by old) in owner, group, access ACL, permission
// bits and extended attributes, before any text goes into it; false where
// any of them cannot be kept.  The ACL is the old file's exactly: none
// where it had none, whatever the directory's default ACL gave the new
// one.  The attributes copied are those the writer can read: as root
// every namespace's, as another user those of user and security (the
// system hides trusted from them); the ACLs are not among them, and
// neither are what the system keeps for itself.  The owner goes first,
// which would clear a set-user-ID bit given before it.  What the system
// takes at the first write of text, here or over a file in place, is not
// given back: from a writer who is not root the set-user-ID bit, and the
// set-group-ID bit of a file its group may run (new text written as an
// ordinary user is not to run as another), and from every writer a file
// capability (security.capability).  A writer who is not root cannot give
// the new file a capability at all, so such a file is written over.
bool made_like(int fd, int old_fd, const struct stat& old) {
    struct stat made;
    if (fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return perm_copy_fd(nullptr, old_fd, nullptr, fd, nullptr) == 0 && fchmod(fd, old.st_mode & 07777) == 0 &&
           attr_copy_fd(nullptr, old_fd, nullptr, fd, nullptr, nullptr) == 0;
}

// Whether the file at fd has the attribute (STATX_ATTR_*) as the system
// tells it.
bool has_attribute(int fd, uint64_t attribute) {
    struct statx info;
    return statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) == 0 && (info.stx_attributes_mask & attribute) &&
           (info.stx_attributes & attribute);
}

// A directory that takes new entries but lets none be renamed or taken
// away (append-only): a new file made there to be renamed would stay.
bool append_only(int directory) { return has_attribute(directory, STATX_ATTR_APPEND); }

// A file mounted on its own, as a container mounts single files: no new
// file can be renamed over it.
bool mounted_on_its_own(int fd) { return has_attribute(fd, STATX_ATTR_MOUNT_ROOT); }

// What came of opening the leaf of a walked name to be written.
enum LeafOpened { LEAF_OPENED, LEAF_FAILED, LEAF_CHANGED };

// Opens leaf in the directory at the walk's top for FILE_WRITE: a regular
// file, or none yet, as a new file beside it that OutputFile::finish puts
// in its place; a regular file that cannot be replaced so, written over
// in place once the text is whole; anything else in place.  LEAF_CHANGED
// when the leaf was made a link since it was walked.
LeafOpened open_leaf(Walk& walk, const std::string& leaf, Destination& d) {
    // The storage of the name a new file takes is had before any file is
    // made: refused, nothing is left beside the old one.
    d.target.reserve(leaf.size());
    int at = walk.top();
    struct stat old;
    bool there = fstatat(at, leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (there && S_ISLNK(old.st_mode)) return LEAF_CHANGED;
    if (there && S_ISREG(old.st_mode)) {
        // The old file must be one that may be written, as an open in
        // place would find it.
        int probe = openat(at, leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) return errno == ELOOP ? LEAF_CHANGED : LEAF_FAILED;
        if (fstat(probe, &old) != 0 || !S_ISREG(old.st_mode)) {
            close(probe);
            return LEAF_CHANGED;
        }
        // Where the new file could be made but neither renamed over the
        // old one nor taken away, the old one is written over at once.
        if (append_only(at) || mounted_on_its_own(probe)) return written_over(probe, d) ? LEAF_OPENED : LEAF_FAILED;
        int fd = make_new_file(at, d.temporary, 0600);
        if (fd >= 0 && made_like(fd, probe, old)) {
            d.replaced = probe;
            d.fd = fd;
            d.directory = walk.release_top();
            d.target = leaf;
            return LEAF_OPENED;
        }
        // A directory that takes no new file, or an old file whose owner
        // or attributes a new one cannot have: the old one is written over.
        if (fd >= 0) {
            close(fd);
            unlinkat(at, d.temporary.c_str(), 0);
        }
        d.temporary.clear();
        return written_over(probe, d) ? LEAF_OPENED : LEAF_FAILED;
    }
    if (!there) {
        // In a directory whose entries stay once made, the file is made by
        // its own name only once the text is whole, from a temporary file
        // elsewhere.
        d.fd = append_only(at) ? staging_file() : make_new_file(at, d.temporary, 0666);
        if (d.fd < 0) {
            d.temporary.clear();
            return LEAF_FAILED;
        }
        d.directory = walk.release_top();
        d.target = leaf;
        return LEAF_OPENED;
    }
    // Anything else (a FIFO, a device) is written in place; a directory
    // is not opened.
    int fd = openat(at, leaf.c_str(), open_flags(FILE_WRITE) | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == ELOOP ? LEAF_CHANGED : LEAF_FAILED;
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return LEAF_FAILED;
    }
    return in_place(fd, FILE_WRITE, d) ? LEAF_OPENED : LEAF_FAILED;
}

// Where a replacing write goes, found under the guard, or without it.
bool open_replacing(const char* name, Destination& d, OpenOutcome* outcome) {
    if (!name_allowed(name, outcome)) return false;
    bool guarded = constraindirectories != 0;
    for (int attempt = 0; attempt <= CHANGED_NAME_RETRIES; ++attempt) {
        Walk walk;
        std::string leaf;
        bool walked = walk.resolve(name, guarded, leaf);
        if (!guarded && written_in_place(name, walked ? &walk : nullptr, leaf))
            return open_in_place(name, FILE_WRITE, d, outcome);
        if (!walked) {
            if (guarded && errno == EXDEV) *outcome = OPEN_REFUSED;
            return false;
        }
        LeafOpened opened = open_leaf(walk, leaf, d);
        if (opened != LEAF_CHANGED) return opened == LEAF_OPENED;
    }
    return false;
}

}  // namespace

bool open_output(const char* name, FileMode mode, OutputFile& out, OpenOutcome* outcome) {
    out.end(false);
    // The storage the write takes is had before any file is opened or
    // made: refused, no new name is left and every old file is whole.
    out.take_chunk();
    Destination d;
    bool opened = mode == FILE_APPEND ? open_appending(name, d, outcome) : open_replacing(name, d, outcome);
    // Whatever was opened is the OutputFile's to close from here on.
    out.descriptor = d.fd;
    out.directory = d.directory;
    out.temporary = std::move(d.temporary);
    out.target = std::move(d.target);
    out.old = d.old;
    out.replaced = d.replaced;
    out.pipe = d.pipe;
    out.appending = d.appending;
    out.appended_once_whole = d.appended_once_whole;
    if (!opened || !OutputSink::open_stream(out)) {
        out.end(false);
        if (*outcome == OPEN_DONE) *outcome = OPEN_FAILED;
        return false;
    }
    *outcome = OPEN_DONE;
    return true;
}
