// The program: start-up, the read-compile-run loop and the end.
#pragma once

int ostrel_main(int argc, char** argv);
