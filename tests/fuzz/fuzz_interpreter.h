// The interpreter inside a fuzzer's process: made once as the driver makes
// it (one processor), silenced, and set back between inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "refblock.h"
#include "symtab.h"

namespace fuzzing {

// Sets up the interpreter as start-up does, with one processor and every
// file refused, and silences it: libFuzzer's -close_fd_mask=3 is put first
// among the arguments (one given on the command line wins), so that the
// interpreter's standard output and error go to /dev/null while libFuzzer
// and the sanitizers keep the standard error.  Standard input becomes
// /dev/null, where INPUT and QUOTEDIN meet the end of input.
void start(int* argc, char*** argv);

// Puts out what the last input printed and sets back what it may have
// left, so that every input runs as in a fresh interpreter: the stack, the
// problem and end flags, the printer's flag, a noted interrupt, the front
// end's state, the random generator (seeded alike), the record budget and
// the store an input may take.
void next_input();

// After an input: gives back its session (the stack, the compiled sentence,
// the front end's open work, every symbol) and ends the process, as a
// finding, when blocks it made are still live.
void finish_input();

// Compiles the input as EXECUTE compiles a text (its bytes, " ." and a
// NUL; a NUL inside is read as any other byte) into the top-level area, one
// sentence after another, and hands each compiled sentence's record count
// to use, until the text is used up, a compilation is abandoned by an
// unwind or the end flag is set; as in EXECUTE, a sentence abandoned for
// its limit is passed over and the next one compiled.
template <typename Use>
void each_sentence(const uint8_t* data, size_t size, Use use) {
    std::vector<char> text(data, data + size);
    text.push_back(' ');
    text.push_back('.');
    text.push_back('\0');
    TextCursor cursor{text.data(), text.data() + text.size()};
    const char* end = text.data() + size;
    do {
        int64_t records = fill(instructions, symbols, &quads, nullptr, &cursor, 0);
        if (records <= 0) {
            if (compilation_unwound()) break;
            continue;
        }
        use(records);
    } while (cursor.next < end && !endprocess);
}

// Every value on the stack and every symbol's value must agree with its
// cells, and the cycle collection must have left nothing that only cycles
// hold (see record_check.h), after every sentence, one that failed
// included.  A disagreement is a finding: it is written to the standard
// error and the process aborts.
void check_records();

// The round trip of the session an input left: saved, read back into a
// fresh table and stack, saved again and compared (see
// session_roundtrip.h; the session read back must agree with its cells
// too).  A difference is a finding: it is written to the
// standard error and the process aborts.
void check_round_trip();

}  // namespace fuzzing
