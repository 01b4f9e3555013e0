// The program: start-up, the read-compile-run loop and the end.
#pragma once

int ostrel_main(int argc, char** argv);

// The status of a start-up refused the storage it needs (the symbol table,
// the values made once): "27 - out of main storage." is on standard error,
// and there is no session to go on with.
inline constexpr int START_UP_STORAGE_STATUS = 94;

// Set by the leak-checking build of the program: at the end, after the good
// bye, the session is cleared and every block it made must have been given
// back; otherwise the counts are printed on standard error and the program
// ends with this status.
extern bool check_live_blocks;
inline constexpr int LIVE_BLOCKS_STATUS = 97;

// Set by the leak-checking build of the program: told after every sentence
// at the prompt has run, a sentence that failed included, while its values
// stand on the stack and in the symbol table.  That build checks there
// that every value's record agrees with its cells; at the first that does
// not, it says so on standard error, and the program ends with this status.
extern void (*sentence_observer)();
// Set by that build too: told once start-up is done, before the first
// sentence is read.
extern void (*start_up_observer)();
inline constexpr int RECORD_CHECK_STATUS = 96;
// The status of that build when the check of records was refused the
// storage it needed for itself (it says so on standard error, and checks
// no more): the session's own values were not all checked.
inline constexpr int RECORD_CHECK_STORAGE_STATUS = 95;
