// The message table, the reporter, unwinding and signals.
#include "errors.h"

#include <signal.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "printer.h"

int32_t A_Problem = 0;
uint8_t PrintOut = 0;
int16_t violations = 0;
uint8_t endprocess = 0;
void (*message_observer)(int code) = nullptr;
volatile std::sig_atomic_t pending_signal = 0;

namespace {

struct MessageEntry {
    int code;
    const char* text;
};

constexpr MessageEntry message_list[] = {
#define MESSAGE(code, id, text) {code, text},
#include "messages.def"
#undef MESSAGE
};

constexpr const char* HELLO_TEXT = "--- Hello. (0) ---";
constexpr const char* GOODBYE_TEXT = "--- Good bye. (999) ---";

// The table by code, made once from the list.
struct ErrorTable {
    const char* text[MESSAGE_LAST + 1];
    constexpr ErrorTable() : text{} {
        for (auto& t : text) t = GOODBYE_TEXT;
        text[0] = HELLO_TEXT;
        for (const auto& m : message_list) text[m.code] = m.text;
    }
};
constexpr ErrorTable error_table;
static_assert(sizeof(message_list) / sizeof(message_list[0]) == 224, "224 numbered texts");

void write_stderr(const char* s) noexcept {
    size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t w = ::write(2, s, n);
        if (w <= 0) return;
        s += w;
        n -= size_t(w);
    }
}

// Faults cannot be resumed safely: report and end the program.
void fault_handler(int sig) {
    write_stderr("\nSEGMENTATION VIOLATION\n");
    violations = int16_t(violations + 1);
    write_stderr("\n--- SERIOUS INTERNAL ERROR ---\n--- PROCESSING STOPPED --- \n");
    _exit((-1000 - sig) & 0xFF);
}

void fpe_handler(int sig, siginfo_t* info, void*) {
    if (info && info->si_code > 0) {
        // A real arithmetic trap: the instruction would fault again.
        write_stderr("\nFloating point exception.\n");
        _exit((-1000 - sig) & 0xFF);
    }
    pending_signal = sig;
}

void note_signal(int sig) { pending_signal = sig; }

alignas(16) char alternate_stack[1 << 16];

void set_handler(int sig, void (*handler)(int)) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    sigaction(sig, &sa, nullptr);
}

// Standard error is unbuffered, and fprintf takes 8 KiB of the stack for
// each writing on an unbuffered stream.  A message (which may report a walk
// refused for want of stack) is written through this buffer instead, at one
// go when it ends: standard error is buffered while it is made.
char message_buffer[4096];

// (A stream put in stderr's place that has a buffer of its own, as a
// test's stream of text, is left as it is.)
struct MessageBuffered {
    bool buffered = __fbufsize(stderr) <= 1;
    MessageBuffered() noexcept {
        if (buffered) std::setvbuf(stderr, message_buffer, _IOFBF, sizeof message_buffer);
    }
    ~MessageBuffered() {
        if (!buffered) return;
        std::fflush(stderr);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
    MessageBuffered(const MessageBuffered&) = delete;
    MessageBuffered& operator=(const MessageBuffered&) = delete;
};

}  // namespace

const char* errors(unsigned code) {
    if (code > unsigned(MESSAGE_LAST)) return GOODBYE_TEXT;
    return error_table.text[code];
}

void exception(int code, Value** spp, const Value* instruction) {
    if (code == MESSAGE_GOODBYE) {
        endprocess = 1;
        throw Unwind{-1};
    }
    if (code > -1000 && code <= 0) {
        MessageBuffered buffered;
        std::fprintf(stderr, "\n%s", errors(unsigned(-code)));
        return;
    }
    if (code > 0) {
        if (message_observer) message_observer(code);
        MessageBuffered buffered;
        std::fprintf(stderr, "\n%s\n", errors(unsigned(code)));
        if (code == E_OUT_OF_STORAGE) {
            A_Problem = 1;
            return;
        }
        std::fputc('\n', stderr);
        if (instruction) dump(stderr, "Instruction:\n", *instruction);
        if (spp && *spp && A_Problem) dump(stderr, "Top of stack:\n", **spp);
        return;
    }
    // Signals.
    int sig = -1000 - code;
    if (sig == SIGINT || sig == SIGQUIT) {
        if (PrintOut) std::fputc('\n', stdout);
        std::fputs("\n** User interrupt. **\n", stdout);
        A_Problem = 1;
    } else if (sig == SIGFPE) {
        std::fputs("\nFloating point exception.\n", stderr);
    } else if (sig == SIGSEGV || sig == SIGBUS) {
        std::fputs("\nSEGMENTATION VIOLATION\n", stderr);
        violations = int16_t(violations + 1);
        if (violations > 2) {
            std::fputs("\n--- SERIOUS INTERNAL ERROR ---\n--- PROCESSING STOPPED --- \n", stderr);
            std::fflush(nullptr);
            std::exit(code & 0xFF);
        }
    } else {
        std::fputs("\nUNKNOWN SIGNAL CAUGHT\n", stderr);
    }
    throw Unwind{code};
}

void exceptionjump(int code) {
    exception(code, nullptr, nullptr);
    throw Unwind{-1};
}

void raise_error(int code, Value** spp, const Value* instruction) {
    exception(code, spp, instruction);
    throw Unwind{-1};
}

void signalexception(int signal_number) { note_signal(signal_number); }

void ignoresignal(int) {}

namespace {

// The handlers run on a stack of their own, so that a fault of an
// exhausted stack is still reported.
void use_alternate_stack() {
    static bool alternate = false;
    if (!alternate) {
        stack_t ss;
        ss.ss_sp = alternate_stack;
        ss.ss_size = sizeof alternate_stack;
        ss.ss_flags = 0;
        sigaltstack(&ss, nullptr);
        alternate = true;
    }
}

}  // namespace

void install_signal_handlers() {
    use_alternate_stack();
    set_handler(SIGINT, signalexception);
    set_handler(SIGQUIT, signalexception);
    set_handler(SIGSEGV, fault_handler);
    set_handler(SIGBUS, fault_handler);
    // A write past the file size limit fails as any failed write does,
    // with its message, rather than ending the session.
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = fpe_handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigaction(SIGFPE, &sa, nullptr);
}

void reading_signals() {
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    // A fault while the prompt reads ends the program as one while a
    // sentence runs does: with its message.
    use_alternate_stack();
    set_handler(SIGSEGV, fault_handler);
    set_handler(SIGBUS, fault_handler);
    // One noted since the last sentence ended came when nothing ran for it
    // to stop: it goes, as one that comes while the front end reads.
    pending_signal = 0;
}
