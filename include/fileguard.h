// The file-name guard and the one way the file instructions open a file.
//
// Unless -u is given (constraindirectories cleared), a file may only be
// opened by a relative name that stays inside the working directory: the
// name must pass checkpath, and the open itself is resolved beneath the
// working directory, so that a symbolic link reaching outside is refused
// as well.
#pragma once

#include <cstdint>
#include <cstdio>

// 1 when the name is relative and none of its prefixes climbs above the
// working directory, 0 when it must be refused.
int checkpath(const char* name);

enum FileMode : int {
    FILE_READ = 0,    // "r"
    FILE_WRITE = 1,   // "w": created or truncated
    FILE_APPEND = 2,  // "a": created, written at the end
};

enum OpenOutcome : int {
    OPEN_DONE = 0,
    OPEN_REFUSED = 1,  // the guard refused the name (720)
    OPEN_FAILED = 2,   // the system could not open it, or it is a directory
};

// Opens name in mode; nullptr with *outcome telling why when it cannot.
// While constraindirectories is set the name must pass checkpath and must
// resolve inside the working directory.  A directory is never opened.
FILE* open_file(const char* name, FileMode mode, OpenOutcome* outcome);

// 1 while the guard resolves names with openat2 and RESOLVE_BENEATH; 0
// after the system has refused that call, when the guard checks the
// resolved path instead.  Tests clear it to exercise the second way.
extern uint8_t beneath_by_openat2;
