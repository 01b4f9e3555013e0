// Fuzz target: compiles an arbitrary byte string sentence by sentence, as
// executed text is compiled, and runs each sentence at level 0 as the
// read-compile-run loop does, with every file refused and a bounded number
// of records; after every sentence each value's record must agree with its
// cells, and the session it left must read back exactly once saved.
#include "fuzz_interpreter.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::next_input();
    fuzzing::each_sentence(data, size, [](int64_t records) {
        run_sentence(records);
        fuzzing::check_records();
    });
    fuzzing::check_round_trip();
    fuzzing::finish_input();
    return 0;
}
