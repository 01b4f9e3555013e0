// The room of the C stack, taken when the program starts.
#include "stackroom.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "bounds.h"

constinit thread_local uintptr_t stack_floor = 0;

namespace {

// The stack grows by this much at each step of the faulting in: each step
// is one fault, which grows the stack's mapping to it (the pages between
// are had when they are first written, as any page of the stack).
constexpr size_t FAULT_STEP = size_t(64) << 10;

sigjmp_buf fault_jump;
volatile uintptr_t lowest_faulted = 0;

// The fault of a step the address space had no room for: back to the
// start of the faulting in, which keeps what the steps before it took.
void fault_refused(int) { siglongjmp(fault_jump, 1); }

// The handler runs on a stack of its own: the fault leaves none below.
alignas(16) char fault_stack[1 << 16];

// The end of the mapping that holds address, from the process's map; 0
// when it cannot be read.
uintptr_t mapping_end(uintptr_t address) {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    uintptr_t end = 0;
    unsigned long low = 0, high = 0;
    while (std::fscanf(maps, "%lx-%lx%*[^\n]", &low, &high) == 2) {
        if (low <= address && address < high) {
            end = high;
            break;
        }
    }
    std::fclose(maps);
    return end;
}

// Grows the stack below the caller down to bottom, one step at a time, each
// step's lowest byte read (the step is then part of the stack's mapping);
// lowest_faulted follows.  The space of the steps is the frame's own, so
// that every byte read lies above the stack pointer.
[[gnu::noinline, gnu::no_sanitize_address]] void fault_in(uintptr_t bottom) {
    for (;;) {
        volatile char* step = static_cast<volatile char*>(__builtin_alloca(FAULT_STEP));
        if (reinterpret_cast<uintptr_t>(step) <= bottom) {
            // The last step holds the bottom itself.
            (void)*reinterpret_cast<volatile char*>(bottom);
            lowest_faulted = bottom;
            return;
        }
        (void)*step;
        lowest_faulted = reinterpret_cast<uintptr_t>(step);
    }
}

// The bytes of address space the process has mapped, from its statm; 0
// when it cannot be read.
size_t mapped_bytes(size_t page) {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long pages = 0;
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return size_t(pages) * page;
}

[[gnu::noinline]] void throw_unwind() { throw Unwind{0}; }

}  // namespace

size_t take_stack_room() {
    // The first unwinding of the program binds the unwinder's own calls and
    // reads its tables, some KiB deeper than any later one: made here, the
    // report of a walk refused later takes only its own frames.
    try {
        throw_unwind();
    } catch (const Unwind&) {
    }
    const uintptr_t here = stack_position();
    long page_size = sysconf(_SC_PAGESIZE);
    const size_t page = page_size > 0 ? size_t(page_size) : 4096;
    size_t room = STACK_ROOM_BYTES;
    rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) == 0) {
        if (limit.rlim_max > limit.rlim_cur) {
            limit.rlim_cur = limit.rlim_max;
            if (setrlimit(RLIMIT_STACK, &limit) != 0) getrlimit(RLIMIT_STACK, &limit);
        }
        if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < room) room = size_t(limit.rlim_cur);
    }
    // The limit counts the stack from its top, in whole pages.  Above the
    // caller the stack is reckoned at STACK_TOP_RESERVE, or what it really
    // holds where that is more.
    size_t above = STACK_TOP_RESERVE;
    uintptr_t top = mapping_end(here);
    if (top > here && top - here > above) above = top - here;
    above += page;
    // Under a limit on the address space the room below the caller takes
    // at most its share of what start-up left.
    rlimit space;
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
        const size_t mapped = mapped_bytes(page), limit = size_t(space.rlim_cur);
        const size_t left = limit > mapped ? limit - mapped : 0;
        if (room > above + left / STACK_ROOM_SHARE) room = above + left / STACK_ROOM_SHARE;
    }
    if (room <= above || here < room) {
        stack_floor = here + STACK_MARGIN_BYTES;
        return 0;
    }
    const uintptr_t bottom = here - (room - above);

    stack_t own{}, before{};
    own.ss_sp = fault_stack;
    own.ss_size = sizeof fault_stack;
    sigaltstack(&own, &before);
    struct sigaction refused, segv, bus;
    std::memset(&refused, 0, sizeof refused);
    refused.sa_handler = fault_refused;
    sigemptyset(&refused.sa_mask);
    refused.sa_flags = SA_ONSTACK;
    sigaction(SIGSEGV, &refused, &segv);
    sigaction(SIGBUS, &refused, &bus);
    lowest_faulted = here;
    if (sigsetjmp(fault_jump, 1) == 0) fault_in(bottom);
    sigaction(SIGSEGV, &segv, nullptr);
    sigaction(SIGBUS, &bus, nullptr);
    if (!(before.ss_flags & SS_ONSTACK)) sigaltstack(&before, nullptr);

    const uintptr_t lowest = lowest_faulted;
    stack_floor = lowest + STACK_MARGIN_BYTES;
    return here - lowest;
}
