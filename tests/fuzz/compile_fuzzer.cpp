// Fuzz target: compiles an arbitrary byte string as executed text is
// compiled, sentence by sentence, and discards every compiled sentence;
// after each (and the collection that follows it), every value's record
// must agree with its cells, and nothing only cycles hold may be left
// (after every walk, too).
#include "cycles.h"
#include "fuzz_interpreter.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::next_input();
    fuzzing::each_sentence(data, size, [](int64_t) {
        cleanup(instructions);
        collect_cycles();
        fuzzing::check_records();
    });
    fuzzing::finish_input();
    return 0;
}
