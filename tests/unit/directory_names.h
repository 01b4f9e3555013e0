// The names a test finds in a directory.
#pragma once

#include <dirent.h>

#include <algorithm>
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
