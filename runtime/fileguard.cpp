// The file-name guard: names are refused unless they stay inside the
// working directory, both as text and as the file system resolves them.
#include "fileguard.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "interpreter.h"

uint8_t beneath_by_openat2 = 1;
uint8_t refuse_every_file = 0;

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
// How many names a new file beside the old one may try.
constexpr int NEW_FILE_NAME_TRIES = 100;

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
        char target[PATH_MAX];
        ssize_t length = readlinkat(fd, "", target, sizeof target);
        close(fd);
        if (length <= 0) {
            if (length == 0) errno = ENOENT;
            return false;
        }
        if (size_t(length) == sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        if (++links > LINKS_FOLLOWED_LIMIT) {
            errno = ELOOP;
            return false;
        }
        target[length] = 0;
        if (target[0] == '/') {
            if (guarded) {
                errno = EXDEV;
                return false;
            }
            if (!start_at("/")) return false;
        }
        std::deque<std::string> parts = components(target);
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
        long fd = syscall(SYS_openat2, AT_FDCWD, name, &how, sizeof how);
        if (fd >= 0) return int(fd);
        // A system without the call, or one that forbids it, gets the
        // walk instead.
        if (errno == ENOSYS) beneath_by_openat2 = 0;
        else if (errno != EPERM) return -1;
    }
    return open_walked(name, flags, true);
}

// Whether the file may be opened at all: false with *outcome set when every
// file or this name is refused.
bool name_allowed(const char* name, OpenOutcome* outcome) {
    *outcome = OPEN_FAILED;
    if (refuse_every_file || (constraindirectories && !checkpath(name))) {
        *outcome = OPEN_REFUSED;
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
// (O_EXCL: never one that is there); its descriptor, or -1.
int make_new_file(int directory, std::string& made) {
    static unsigned made_count = 0;
    for (int attempt = 0; attempt < NEW_FILE_NAME_TRIES; ++attempt) {
        char text[64];
        std::snprintf(text, sizeof text, ".ostrel-%ld-%u.new", long(getpid()), ++made_count);
        made = text;
        int fd = openat(directory, text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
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

bool OutputFile::end(bool keep) {
    bool written = keep;
    if (file) {
        FILE* f = file;
        file = nullptr;
        written = std::fflush(f) == 0 && !std::ferror(f) && written;
        if (f != stdout) written = std::fclose(f) == 0 && written;
    }
    if (!temporary.empty()) {
        if (written) written = renameat(directory, temporary.c_str(), directory, target.c_str()) == 0;
        if (!written) unlinkat(directory, temporary.c_str(), 0);
        temporary.clear();
    }
    if (kept >= 0) {
        if (!written && length >= 0 && ftruncate(kept, off_t(length)) != 0) written = false;
        close(kept);
        kept = -1;
    }
    if (directory >= 0) {
        close(directory);
        directory = -1;
    }
    return written;
}

namespace {

// The file opened in place, under the guard as open_file opens it:
// appending, at its end, with its length kept for cutting it back.
bool open_in_place(const char* name, FileMode mode, OutputFile& out, int* kept, long long* length,
                   OpenOutcome* outcome) {
    int fd = open_descriptor(name, open_flags(mode), outcome);
    if (fd < 0) return false;
    struct stat info;
    if (mode == FILE_APPEND && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        *kept = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (*kept < 0) {
            close(fd);
            return false;
        }
        *length = info.st_size;
    }
    out.file = stream_of(fd, mode);
    if (!out.file) return false;
    *outcome = OPEN_DONE;
    return true;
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

// What came of opening the leaf of a walked name to be written.
enum LeafOpened { LEAF_OPENED, LEAF_FAILED, LEAF_CHANGED };

// Opens leaf in the directory at the walk's top for FILE_WRITE: a regular
// file, or none yet, as a new file beside it that OutputFile::finish puts
// in its place; anything else in place.  LEAF_CHANGED when the leaf was
// made a link since it was walked.
LeafOpened open_leaf(Walk& walk, const std::string& leaf, OutputFile& out, int* directory,
                     std::string* temporary, std::string* target) {
    int at = walk.top();
    struct stat old;
    bool there = fstatat(at, leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (there && S_ISLNK(old.st_mode)) return LEAF_CHANGED;
    if (there && S_ISREG(old.st_mode)) {
        // The old file must be one that may be written, as an open in
        // place would find it.
        int probe = openat(at, leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) return errno == ELOOP ? LEAF_CHANGED : LEAF_FAILED;
        bool regular = fstat(probe, &old) == 0 && S_ISREG(old.st_mode);
        close(probe);
        if (!regular) return LEAF_CHANGED;
    }
    int fd = -1;
    if (!there || S_ISREG(old.st_mode)) {
        fd = make_new_file(at, *temporary);
        if (fd < 0) {
            temporary->clear();
            // A directory that takes no new file: the old one is written
            // in place.
            if (!there || errno != EACCES) return LEAF_FAILED;
        } else {
            *directory = walk.release_top();
            *target = leaf;
            if (there && fchmod(fd, old.st_mode & 07777) != 0) {
                close(fd);
                return LEAF_FAILED;
            }
        }
    }
    if (fd < 0) {
        // Anything else (a FIFO, a device) is written in place; a
        // directory is not opened.
        fd = openat(at, leaf.c_str(), open_flags(FILE_WRITE) | O_NOFOLLOW, 0666);
        if (fd < 0) return errno == ELOOP ? LEAF_CHANGED : LEAF_FAILED;
        struct stat info;
        if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
            close(fd);
            return LEAF_FAILED;
        }
    }
    out.file = stream_of(fd, FILE_WRITE);
    return out.file ? LEAF_OPENED : LEAF_FAILED;
}

}  // namespace

bool open_output(const char* name, FileMode mode, OutputFile& out, OpenOutcome* outcome) {
    out.end(false);
    bool guarded = constraindirectories != 0;
    bool opened = false;
    if (mode == FILE_APPEND) {
        opened = open_in_place(name, mode, out, &out.kept, &out.length, outcome);
    } else if (name_allowed(name, outcome)) {
        for (int attempt = 0; attempt <= CHANGED_NAME_RETRIES; ++attempt) {
            Walk walk;
            std::string leaf;
            bool walked = walk.resolve(name, guarded, leaf);
            if (!guarded && written_in_place(name, walked ? &walk : nullptr, leaf)) {
                opened = open_in_place(name, mode, out, &out.kept, &out.length, outcome);
                break;
            }
            if (!walked) {
                if (guarded && errno == EXDEV) *outcome = OPEN_REFUSED;
                break;
            }
            LeafOpened leaf_opened = open_leaf(walk, leaf, out, &out.directory, &out.temporary, &out.target);
            if (leaf_opened == LEAF_CHANGED) continue;
            opened = leaf_opened == LEAF_OPENED;
            break;
        }
    }
    if (!opened) {
        out.end(false);
        return false;
    }
    *outcome = OPEN_DONE;
    return true;
}
