// Values for the tests of the match and enlist routines and of the
// structural instructions: the shared test values, and a FUNCTION record.
#pragma once

#include "dyadic_values.h"

namespace testvalues {

// A FUNCTION record whose code block is code.
inline Value function_record(Value* code) {
    Value f{};
    f.rank = KIND_FUNCTION;
    f.flags = ISFUNCTION;
    f.elements = 1;
    f.code_pointer = code;
    return f;
}

}  // namespace testvalues
