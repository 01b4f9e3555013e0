// What the file tests read back: a directory's names and a file's bytes.
#pragma once

#include <dirent.h>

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
