// The coprocessor pool: the threads, their semaphores and reports, the
// order loop and its dispatch by opcode.
#include <malloc.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "slices.h"

CoprocessorOrder to_coprocessors;
CoprocessorReport* from_coprocessor = nullptr;
Cell** scalaricus = nullptr;

namespace {

sem_t* coprocess = nullptr;    // main thread -> slot: an order is ready
sem_t* mainprocess = nullptr;  // slot -> main thread: its slice is done
pthread_t* threads = nullptr;
uint32_t* slot_numbers = nullptr;
uint32_t semaphores_made = 0;  // slots 1 .. semaphores_made-1 have them
bool order_out = false;        // posts not yet joined
bool ending = false;           // the ending order has been sent

void wait_on(sem_t* s) {
    while (sem_wait(s) != 0 && errno == EINTR) {
    }
}

// Carries out an order in a slot, by the opcode slice_opcode gives.
void dispatch(uint16_t op, uint32_t slot, Value** spp, SystemQuads* quads) {
    CoprocessorOrder* order = &to_coprocessors;
    switch (op) {
#define DYADIC_SLICE_CASE(opcode, slice) \
    case opcode:                         \
        slice(spp, order, quads, int(slot)); \
        return;
#define MONADIC_SLICE_CASE(opcode, slice) \
    case opcode:                          \
        slice(&order->argument, order, quads, int(slot)); \
        return;
        SLICE_LIST(DYADIC_SLICE_CASE, MONADIC_SLICE_CASE)
#undef DYADIC_SLICE_CASE
#undef MONADIC_SLICE_CASE
    case EACH:
        // No operation sends EACH orders; the checks stand for what would.
        if (order->argument.rank != KIND_FUNCTION) slice_error(slot, E_FUNCTIONS_EACHED_NOW_IMPLEMENTATION, 0);
        else if (valence_of(order->argument) == 2) slice_error(slot, E_IMPLEMENTATION_RESTRICTION, 0);
        else if (valence_of(order->argument) != 1) slice_error(slot, E_MONADIC_DYADIC_FUNCTIONS_EACHED, 0);
        else slice_error(slot, E_NOT_IMPLEMENTED, 0);
        return;
    default:
        break;
    }
    // Opcodes with no slice report 993; the rest do nothing.
    bool no_slice = op <= POSITION || op == POLAR || op == CARTESIAN || (op >= SIN && op <= DECAPSULATE) ||
                    op == ASSEMBLE || op == DISASSEMBLE || op == SLEEP || (op >= LOOP && op <= DO) ||
                    (op >= WRITE && op <= TEXTAPPEND) || (op >= COMPRESS && op <= COMPRESSLASTAXIS) ||
                    (op >= INTRODUCE && op <= MASK) || op == FORGET || op == CLEAR || op == DIP || op == WIPE ||
                    op == FUNCTIONEND || op == PARALLEL || (op >= WRAP && op <= EXACT) || op > IF_NO ||
                    (op >= ADD && op <= NOTEQUIVALENT) || (op >= CONJUGATE && op <= ROLL);
    if (no_slice) slice_error(slot, E_NOT_IMPLEMENTED, 0);
}

void* vector_coprocessor_thread(void* arg) {
    uint32_t slot = *static_cast<uint32_t*>(arg);
    vector_coprocessor(&quads, 0, int(slot));
    return nullptr;
}

}  // namespace

void vector_coprocessor(SystemQuads* quads, int, int slot_number) {
    uint32_t slot = uint32_t(slot_number);
    for (;;) {
        wait_on(&coprocess[slot]);
        CoprocessorReport& report = from_coprocessor[slot];
        report.result_flags = 0;
        report.error_code = 0;
        report.error_element = 0;
        const Value& instruction = to_coprocessors.instruction;
        bool end = false;
        if (instruction.rank == KIND_OPERATOR) {
            uint16_t op = opcode_of(instruction);
            if (op == ENDPROCESS) {
                end = true;
            } else {
                Value* argument_pointer = &to_coprocessors.argument;
                try {
                    dispatch(slice_opcode(instruction), slot, &argument_pointer, quads);
                } catch (...) {
                    // A slice never unwinds into the main thread.
                    slice_error(slot, E_IMPOSSIBLE_CASE, 0);
                }
            }
        }
        sem_post(&mainprocess[slot]);
        if (end) return;
    }
}

uint16_t slice_opcode(const Value& instruction) {
    uint16_t op = opcode_of(instruction);
    if (op == OUTERPRODUCT || (op >= SCAN && op <= REDUCENWISELASTAXIS)) {
        // The operand names the function; a reduction of a reduction is no
        // function's order.
        uint16_t operand = operand_of(instruction);
        if (operand >= OUTERPRODUCT && operand <= REDUCENWISELASTAXIS) return op;
        op = operand;
    }
    // MASK's element routine multiplies large octonion operands with the
    // MASK instruction: its orders are multiplications, as the serial call is.
    if (op == MASK) return MULTIPLY;
    return op;
}

bool has_slice(uint16_t op) {
    switch (op) {
#define SLICE_OPCODE(opcode, slice) case opcode:
        SLICE_LIST(SLICE_OPCODE, SLICE_OPCODE)
#undef SLICE_OPCODE
        return true;
    default:
        return false;
    }
}

void slice_error(uint32_t slot, int code, int64_t element) noexcept {
    CoprocessorReport& report = from_coprocessor[slot];
    if (report.error_code == 0 || element < report.error_element) {
        report.error_code = code;
        report.error_element = element;
    }
}

namespace {

// Gives back the per-slot items make_coprocessor_slots made, when the pool
// cannot be had whole: the semaphores of slots 1 .. made-1 are destroyed
// (no thread waits on them), the arrays freed.
void drop_coprocessor_slots(uint32_t made) noexcept {
    for (uint32_t i = 1; i < made; ++i) {
        sem_destroy(&coprocess[i]);
        sem_destroy(&mainprocess[i]);
    }
    semaphores_made = 0;
    delete[] coprocess;
    delete[] mainprocess;
    delete[] threads;
    delete[] slot_numbers;
    delete[] from_coprocessor;
    coprocess = mainprocess = nullptr;
    threads = nullptr;
    slot_numbers = nullptr;
    from_coprocessor = nullptr;
}

}  // namespace

bool make_coprocessor_slots() {
    if (processors > 1) {
        coprocess = new (std::nothrow) sem_t[processors]();
        mainprocess = new (std::nothrow) sem_t[processors]();
        threads = new (std::nothrow) pthread_t[processors]();
        slot_numbers = new (std::nothrow) uint32_t[processors]();
        from_coprocessor = new (std::nothrow) CoprocessorReport[processors]();
        if (!coprocess || !mainprocess || !threads || !slot_numbers || !from_coprocessor) {
            drop_coprocessor_slots(0);
            return false;
        }
        for (uint32_t i = 1; i < processors; ++i) {
            sem_init(&coprocess[i], 0, 0);
            sem_init(&mainprocess[i], 0, 0);
            slot_numbers[i] = i;
        }
        semaphores_made = processors;
    }
    // The buffers become permanent once every one of them is had: until
    // then they are ordinary blocks, given back should one be refused.
    Cell** buffers = new (std::nothrow) Cell*[processors]();
    uint32_t made = 0;
    if (buffers) {
        while (made < processors && (buffers[made] = static_cast<Cell*>(block_try_alloc(sizeof(Cell))))) ++made;
    }
    if (made < processors) {
        for (uint32_t i = 0; i < made; ++i) block_free(buffers[i]);
        delete[] buffers;
        drop_coprocessor_slots(semaphores_made);
        return false;
    }
    for (uint32_t i = 0; i < processors; ++i) {
        buffers[i]->cell_type = CELL_NONE;
        make_permanent(buffers[i]);
    }
    scalaricus = buffers;
    return true;
}

bool start_coprocessors() {
    if (processors <= 1) return true;
    // The threads take no signals: they go to the main thread, whose
    // handler only notes them.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
#ifdef M_ARENA_MAX
    // Under a limit on the address space the slices' small blocks (the parts
    // of octonion cells) come from the one heap: a heap of a thread's own
    // holds address space of its own for as long as the program runs.
    // Without one, the threads' own heaps cost only address space and spare
    // the threads waiting for each other.
    struct rlimit space;
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) mallopt(M_ARENA_MAX, 1);
#endif
    pthread_attr_t attributes;
    bool sized = pthread_attr_init(&attributes) == 0;
    if (sized) pthread_attr_setstacksize(&attributes, COPROCESSOR_STACK_BYTES);
    uint32_t started = 1;
    while (started < processors && pthread_create(&threads[started], sized ? &attributes : nullptr,
                                                  vector_coprocessor_thread, &slot_numbers[started]) == 0) {
        pthread_detach(threads[started]);
        ++started;
    }
    if (sized) pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (started == processors) return true;
    // Every order waits for every slot: a pool short of a thread is no
    // pool.  The threads that did start end as at the program's end, each
    // acknowledging the ending order before the semaphores go.
    processors = started;
    finish_coprocessors();
    drop_coprocessor_slots(0);
    processors = 1;
    return false;
}

void send_order() {
    // Slot 0's report takes the error of the main thread's share.
    from_coprocessor[0] = CoprocessorReport{};
    order_out = true;
    counts_shared = true;
    for (uint32_t i = 1; i < processors; ++i) sem_post(&coprocess[i]);
}

void abandon_order() noexcept {
    if (!order_out) return;
    for (uint32_t i = 1; i < processors; ++i) wait_on(&mainprocess[i]);
    order_out = false;
    counts_shared = false;
}

uint64_t join_order(const Value* instruction, Value** spp) {
    uint64_t flags = 0;
    int code = from_coprocessor[0].error_code;
    int64_t element = from_coprocessor[0].error_element;
    for (uint32_t i = 1; i < processors; ++i) {
        wait_on(&mainprocess[i]);
        const CoprocessorReport& report = from_coprocessor[i];
        flags |= report.result_flags;
        if (report.error_code != 0 && (code == 0 || report.error_element < element)) {
            code = report.error_code;
            element = report.error_element;
        }
    }
    order_out = false;
    counts_shared = false;
    if (code != 0) {
        if (code == E_OUT_OF_STORAGE) exceptionjump(code);
        raise_error(code, spp, instruction);
    }
    return flags;
}

void end_coprocessors(const Value* instruction, const Value* top) {
    if (processors <= 1 || ending) return;
    to_coprocessors.instruction = *instruction;
    to_coprocessors.argument = *top;
    ending = true;
    for (uint32_t i = 1; i < processors; ++i) sem_post(&coprocess[i]);
}

void finish_coprocessors() {
    if (semaphores_made <= 1) return;
    if (!ending && processors > 1) {
        // The program ends without the ending order (a caller that never
        // sent it): no semaphore is destroyed while a thread waits on it.
        Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
        set_opcode(end, ENDPROCESS);
        end_coprocessors(&end, &stack[0]);
    }
    if (ending) {
        for (uint32_t i = 1; i < processors; ++i) wait_on(&mainprocess[i]);
    }
    for (uint32_t i = 1; i < semaphores_made; ++i) {
        // Slots whose thread never started have nobody waiting.
        sem_destroy(&coprocess[i]);
        sem_destroy(&mainprocess[i]);
    }
    semaphores_made = 0;
    ending = false;
}
