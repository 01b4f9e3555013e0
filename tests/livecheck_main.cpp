// The program as users run it, with one check more at its end: everything
// the session made has been given back (see check_live_blocks).  The
// transcript cases run through it as well.
#include "driver.h"

int main(int argc, char** argv) {
    check_live_blocks = true;
    return ostrel_main(argc, argv);
}
