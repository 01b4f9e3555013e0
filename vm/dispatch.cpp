// Carrying out an OPERATOR record (the dispatch itself is in operate.h).
#include "operate.h"

Step run_operator(Run& r, const Value* instruction) { return operate(r, instruction); }
