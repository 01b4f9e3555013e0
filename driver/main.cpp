/*
 * Passes the command line to ostrel_main, whose result becomes the exit status.
 */
#include "driver.h"

int main(int argc, char** argv) { return ostrel_main(argc, argv); }
