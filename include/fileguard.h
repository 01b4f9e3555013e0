// The file-name guard and the one way the file instructions open a file.
//
// Unless -u is given (constraindirectories cleared), a file may only be
// opened by a relative name that stays inside the working directory: the
// name must pass checkpath, and the open itself is resolved beneath the
// working directory, so that a symbolic link reaching outside is refused
// as well.  A name of PATH_MAX bytes or more fails to open on every path,
// as the system refuses it.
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
// directory, made open to its owner alone and then the old one's in
// owner, group, permission bits, access ACL and extended attributes
// before any of the text goes in, which finish flushes to disk and puts
// in the old one's place once all of it has been written: a write that
// fails leaves the old file whole and no new file behind.  Where no such
// file can be made (a directory that takes no new file, another user's
// file), or none could be renamed or removed there (a directory that
// only takes new entries, an old file mounted on its own), the text goes
// to a temporary file elsewhere first, and only once it is whole is the
// old file given all its room and written over in place, the signals
// that would end the program held off meanwhile; a rename the system
// refuses has the new file's text written over the old one so.  A FIFO,
// a device or standard output is written in place; a reader that has gone
// fails the write (SIGPIPE is held off while it is written, but for
// standard output).  A file appended to that could not be written is cut
// back by the bytes this write put at its end, where nothing was appended
// after them; a name appended to that is not there yet is made only once
// the text is whole, from a temporary file elsewhere, so that a write that
// fails leaves no new name.  Whatever is not finished is given up when the
// OutputFile goes, an unwinding included.
class OutputFile {
public:
    FILE* file = nullptr;  // where the text goes

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { end(false); }

    // Writes to standard output, which is flushed and never closed; only
    // a failure of this write fails it.
    void use_standard_output() {
        std::fflush(stdout);
        std::clearerr(stdout);
        file = stdout;
    }
    // Puts out what was written, closes the file and puts it in place;
    // false (and the old file as it was) when any of it failed.
    bool finish() { return end(true); }

private:
    friend bool open_output(const char* name, FileMode mode, OutputFile& out, OpenOutcome* outcome);
    friend struct OutputSink;
    bool end(bool keep);
    // Takes the chunk the stream writes through and a file written over in
    // place is copied by, before anything is opened or made: the writers'
    // own buffer, or storage of its own where another stream has that
    // (refused: std::bad_alloc, and nothing changed).  Gives it back.
    void take_chunk();
    void give_back_chunk() noexcept;

    int descriptor = -1;    // what the stream writes to
    int directory = -1;     // the descriptor of the directory of the new file
    std::string temporary;  // the new file's name there; empty when written in place
    std::string target;     // the name it replaces there (without temporary: makes there once whole)
    bool appended_once_whole = false;  // target, not there when opened, is made or appended to once whole
    int old = -1;           // the old file, written over from descriptor once whole
    int replaced = -1;      // the old file temporary replaces, written over should the rename be refused
    bool pipe = false;      // written to something not a regular file
    bool pipe_signal_held = false;     // SIGPIPE blocked for the write
    bool pipe_signal_pending = false;  // one was pending before it
    bool appending = false; // appended to a regular file
    long long run_start = -1;  // appending: where this write's last bytes at the end begin
    long long run_end = -1;    // and end
    char* chunk = nullptr;     // the stream's buffer, then what a file written over is copied by
    bool chunk_owned = false;  // storage of its own, not the writers' own buffer
};

// The calls that put a written file on disk and in place, as a test hook
// hears them.
enum FileCall : int {
    CALL_FLUSH_FILE = 0,    // fsync of the new file (or of the old one written in place)
    CALL_RENAME = 1,        // the new file renamed over the old name
    CALL_FLUSH_DIRECTORY = 2,  // fsync of the directory after the rename
    CALL_RESERVE = 3,       // the old file's room taken before it is written in place
    CALL_CUT = 4,           // the old file cut to the new length
};

// When set, hears each of those calls as it is made (tests only).
extern void (*file_call_hook)(FileCall call);

// When set, is asked about each of those calls once it is heard: an errno
// value fails the call with it instead of making it, 0 lets it be made
// (tests only).
extern int (*file_call_failure)(FileCall call);

// When set, is given the descriptor of each new file made beside an old
// one (or where none is), as soon as it is made and before anything else
// is done to it (tests only).
extern void (*file_made_hook)(int fd);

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
// Test hook: the next n calls of openat2 fail with EAGAIN, as a call does
// whose ".." a rename or mount anywhere on the system raced.  Such a call
// is asked again, and after BENEATH_RACE_RETRIES more the name is walked.
extern int beneath_open_races;
