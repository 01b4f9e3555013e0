// The file-name guard: names are refused unless they stay inside the
// working directory, both as text and as the file system resolves them.
#include "fileguard.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interpreter.h"

uint8_t beneath_by_openat2 = 1;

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

// True when path (absolute, resolved) is the directory top or lies below it.
bool beneath(const std::string& top, const std::string& path) {
    if (path.compare(0, top.size(), top) != 0) return false;
    return path.size() == top.size() || path[top.size()] == '/' || top == "/";
}

std::string resolved(const char* path) {
    char buffer[PATH_MAX];
    if (!realpath(path, buffer)) return std::string();
    return buffer;
}

// The guarded open without openat2: the name is resolved and checked, then
// opened without following a link in its last component.  Returns the file
// descriptor, or -1 with errno EXDEV when the name reaches outside.
int open_checked(const char* name, int flags) {
    std::string top = resolved(".");
    if (top.empty()) return -1;
    struct stat link_info;
    if (lstat(name, &link_info) == 0) {
        std::string target = resolved(name);
        if (target.empty()) {
            // A dangling link: where it would lead cannot be checked.
            errno = EXDEV;
            return -1;
        }
        if (!beneath(top, target)) {
            errno = EXDEV;
            return -1;
        }
        return open(target.c_str(), flags | O_NOFOLLOW, 0666);
    }
    // A file yet to be made: its directory must lie inside.
    std::string text(name);
    size_t slash = text.find_last_of('/');
    std::string directory = slash == std::string::npos ? std::string(".") : text.substr(0, slash + 1);
    std::string where = resolved(directory.c_str());
    if (where.empty()) return -1;
    if (!beneath(top, where)) {
        errno = EXDEV;
        return -1;
    }
    return open(name, flags | O_NOFOLLOW, 0666);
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
        // check on the resolved path instead.
        if (errno == ENOSYS) beneath_by_openat2 = 0;
        else if (errno != EPERM) return -1;
    }
    return open_checked(name, flags);
}

}  // namespace

FILE* open_file(const char* name, FileMode mode, OpenOutcome* outcome) {
    *outcome = OPEN_FAILED;
    int flags = open_flags(mode);
    int fd;
    if (constraindirectories) {
        if (!checkpath(name)) {
            *outcome = OPEN_REFUSED;
            return nullptr;
        }
        fd = open_beneath(name, flags);
        if (fd < 0 && errno == EXDEV) {
            *outcome = OPEN_REFUSED;
            return nullptr;
        }
    } else {
        fd = open(name, flags, 0666);
    }
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, stream_mode(mode));
    if (!f) {
        close(fd);
        return nullptr;
    }
    *outcome = OPEN_DONE;
    return f;
}
