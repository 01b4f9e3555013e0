// What the file tests read back: a directory's names and a file's bytes;
// and the append-only flag they set on a directory.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The names in a directory, "." and ".." left out, in sorted order; none
// when it cannot be read.
inline std::vector<std::string> names_in(const std::string& path) {
    std::vector<std::string> found;
    DIR* d = opendir(path.c_str());
    if (!d) return found;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") found.push_back(n);
    }
    closedir(d);
    std::sort(found.begin(), found.end());
    return found;
}

// The bytes of a file; missing (by default empty) when it cannot be opened.
inline std::string file_bytes(const std::string& path, const std::string& missing = "") {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return missing;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
    std::fclose(f);
    return text;
}

// The text of a file, "(none)" when there is none.
inline std::string text_of(const std::string& path) { return file_bytes(path, "(none)"); }

// Sets or clears the append-only flag of directory d; false when it cannot.
inline bool set_append_only(const std::string& d, bool on) {
    int fd = open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool set = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    set = set && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return set;
}
