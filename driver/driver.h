// The program: start-up, the read-compile-run loop and the end.
#pragma once

int ostrel_main(int argc, char** argv);

// Set by the leak-checking build of the program: at the end, after the good
// bye, the session is cleared and every block it made must have been given
// back; otherwise the counts are printed on standard error and the program
// ends with this status.
extern bool check_live_blocks;
inline constexpr int LIVE_BLOCKS_STATUS = 97;
