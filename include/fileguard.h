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
#include <string>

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
// resolve inside the working directory; while refuse_every_file is set no
// name passes.  A directory is never opened.  FILE_WRITE truncates the
// file in place: the file instructions write through open_output.
FILE* open_file(const char* name, FileMode mode, OpenOutcome* outcome);

// A file an instruction writes.  Written in FILE_WRITE mode over a regular
// file (or where none is yet), the text goes to a new file in the same
// directory, which finish puts in the old one's place, with its permission
// bits, once all of it has been written and closed: a write that fails
// leaves the old file whole and no new file behind.  A FIFO, a device or
// standard output is written in place.  A file appended to that could not
// be written is cut back to the length it had.  Whatever is not finished
// is given up when the OutputFile goes, an unwinding included.
class OutputFile {
public:
    FILE* file = nullptr;  // where the text goes

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { end(false); }

    // Writes to standard output, which is flushed and never closed.
    void use_standard_output() { file = stdout; }
    // Puts out what was written, closes the file and puts it in place;
    // false (and the old file as it was) when any of it failed.
    bool finish() { return end(true); }

private:
    friend bool open_output(const char* name, FileMode mode, OutputFile& out, OpenOutcome* outcome);
    bool end(bool keep);

    int directory = -1;     // the descriptor of the directory of the new file
    std::string temporary;  // the new file's name there; empty when written in place
    std::string target;     // the name it replaces there
    int kept = -1;          // appending: a descriptor of the file kept for cutting it back
    long long length = -1;  // appending: the file's length before
};

// Opens name for an instruction that writes it (FILE_WRITE or FILE_APPEND),
// under the same guard as open_file; false with *outcome telling why when
// it cannot.
bool open_output(const char* name, FileMode mode, OutputFile& out, OpenOutcome* outcome);

// While set, every name is refused as the guard refuses one (the fuzz
// targets set it: their inputs touch no file).
extern uint8_t refuse_every_file;

// 1 while the guard resolves names with openat2 and RESOLVE_BENEATH; 0
// after the system has refused that call, when the guard walks the name
// itself, one component at a time from the working directory.  Tests
// clear it to exercise the second way.
extern uint8_t beneath_by_openat2;
