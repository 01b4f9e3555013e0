// The program driver: options, banner, start-up, the read-compile-run loop
// and the end of the program.
#include "driver.h"

#include <sys/resource.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "coprocessor.h"
#include "cycles.h"
#include "errors.h"
#include "frontend.h"
#include "interpreter.h"
#include "machine.h"
#include "printer.h"
#include "refblock.h"
#include "stackroom.h"
#include "symtab.h"
#include "system.h"

uint32_t processors = 1;
int32_t thrds = 8;
uint8_t constraindirectories = 1;
uint8_t timing = 0;
uint8_t performance = 0;
uint8_t processor_performance = 0;
uint64_t MHz = 0;
uint8_t opstime = 0;
uint8_t just_summary = 0;
double physmem = PHYSMEM_UNKNOWN;

Value stack[STACK_RECORDS];
Value* sp = &stack[0];
Value* stacktop = &stack[STACKTOP_RECORD];
SystemQuads quads;
Value instructions[TOP_LEVEL_AREA_RECORDS];

namespace {

bool quiet = false;

[[noreturn]] void leave(const char* message, int status) {
    std::fputs(message, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::exit(status);
}

void usage(const char* program) {
    std::printf("Usage: %s", program);
    std::fputs(" -h -v -q -u ", stdout);
    std::fputs("-c<arg> ", stdout);
    std::fputs("-th<arg> ", stdout);
    std::fputs("-t -p -pp<arg> ", stdout);
    std::fputs("-i{s} ", stdout);
    std::fputs("\n\n", stdout);
    static const char* const lines[] = {
        "Where:",
        "\t-h \tThis usage message",
        "\t-v \tPrint version information.\n",
        "\t-q \tQuiet, non-interactive mode:",
        "\t\tno banner, prompt, notice or any other text is printed",
        "\t\texcept error messages.\n",
        "\t-u \tUnconstrain the access to files in directories of higher",
        "\t\thierarchical position. Any file the user has permissions",
        "\t\tto read/write/append to will be accepted.\n",
        "\t-c<number of processors>",
        "\t\tUse SMP with <number of processors>.",
        "\t-th<threads per processor>",
        "\t\tSpecify number of threads per processor (SMP only)",
        "\t\tThe default is 8.\n",
        "\t-t \tPrint process timing information.",
        "\t-p \tPrint performance information.",
        "\t-pp<processor speed in MHz>",
        "\t\tPrint processor performance information.",
        "\t-i \tPrint summary of instruction timings when exiting\n\t\t(if not quiet).",
        "\t-is \tPrint just the summary of average operation timings\n\t\twhen exiting (if not quiet).",
    };
    for (const char* line : lines) {
        std::fputs(line, stdout);
        std::fputc('\n', stdout);
    }
    std::printf("\nMAXINTEGER = %lld\n\n", static_cast<long long>(MAXINTEGER));
}

// Reads a decimal number at *p (optional white space, an optional sign,
// digits); *p moves past the digits.  Returns 0 when there are none.
long long read_number(const char*& p) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(p, &end, 10);
    if (end == p) return 0;
    if (errno == ERANGE) n = -1;  // absurd counts are refused like missing ones
    p = end;
    return n;
}

// Reads a count at *p as read_number reads a number, but keeps its digits,
// however many, without leading zeros; *p moves past them.  Returns "" for
// no digits, for 0 and for a negative number (no count either).
std::string read_count(const char*& p) {
    const char* q = p;
    while (std::isspace(static_cast<unsigned char>(*q))) ++q;
    bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    const char* digits = q;
    while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    if (q == digits) return "";
    p = q;
    while (digits < q - 1 && *digits == '0') ++digits;
    if (negative || *digits == '0') return "";
    return std::string(digits, q);
}

// The counts of -c and -th as given (digits without leading zeros); the
// slot count is settled from them after the banner.
std::string processor_count = "1";
std::string thread_count = "8";

// The exact product of two counts given as digits, in digits: in limbs of
// nine digits, so that even counts as long as an argument stay quick.
std::string count_product(const std::string& a, const std::string& b) {
    constexpr uint64_t LIMB = 1000000000;
    auto limbs = [](const std::string& digits) {
        std::vector<uint64_t> out;
        for (size_t end = digits.size(); end > 0; end = end > 9 ? end - 9 : 0) {
            size_t begin = end > 9 ? end - 9 : 0;
            out.push_back(std::stoull(digits.substr(begin, end - begin)));
        }
        return out;
    };
    std::vector<uint64_t> x = limbs(a), y = limbs(b), product(x.size() + y.size(), 0);
    for (size_t i = 0; i < x.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < y.size(); ++j) {
            uint64_t t = product[i + j] + x[i] * y[j] + carry;
            product[i + j] = t % LIMB;
            carry = t / LIMB;
        }
        for (size_t k = i + y.size(); carry != 0; ++k) {
            uint64_t t = product[k] + carry;
            product[k] = t % LIMB;
            carry = t / LIMB;
        }
    }
    while (product.size() > 1 && product.back() == 0) product.pop_back();
    std::string text = std::to_string(product.back());
    char limb[16];
    for (size_t i = product.size() - 1; i-- > 0;) {
        std::snprintf(limb, sizeof limb, "%09llu", static_cast<unsigned long long>(product[i]));
        text += limb;
    }
    return text;
}

// Whether a count given as digits is greater than limit.
bool count_above(const std::string& count, uint64_t limit) {
    std::string bound = std::to_string(limit);
    return count.size() != bound.size() ? count.size() > bound.size() : count > bound;
}

// Whether the hello line, which ends without a newline, has been printed.
bool hello_printed = false;

// The pool of the given slot count cannot be made: says so on standard
// error, on a line of its own, naming the count (and SLOT_LIMIT when the
// count passes it), and ends the program.  Nothing of a pool is left by
// then.
[[noreturn]] void cannot_start(const std::string& slots, bool beyond_limit) {
    std::fflush(stdout);
    if (hello_printed) std::fputc('\n', stderr);
    std::fprintf(stderr, "Cannot start %s coprocessor threads", slots.c_str());
    if (beyond_limit) std::fprintf(stderr, ": at most %u are allowed", unsigned(SLOT_LIMIT));
    std::fputc('\n', stderr);
    std::exit(1);
}

// Ends a start-up refused the storage it needs, its message out: there is
// no session to go on with.
[[noreturn]] void end_refused_start_up() {
    std::fflush(nullptr);
    std::exit(START_UP_STORAGE_STATUS);
}

// A start-up refused the storage it needs: "27 - out of main storage." on
// standard error, and the end of the program.
[[noreturn]] void refused_start_up() {
    std::fflush(stdout);
    if (hello_printed) std::fputc('\n', stderr);
    exception(E_OUT_OF_STORAGE, nullptr, nullptr);
    end_refused_start_up();
}

// The slot count: 1 without -c and with -c1, else the -c count times the
// -th count, which must not pass SLOT_LIMIT (far below what processors
// holds) before the per-slot items are made.  Returns the slot count's
// digits.
std::string settle_slots() {
    processors = 1;
    if (processor_count == "1") {
        // A serial session has no pool: its one slot refused is a start-up
        // refused its storage.
        if (!make_coprocessor_slots()) refused_start_up();
        return "1";
    }
    std::string slots = count_product(processor_count, thread_count);
    static_assert(SLOT_LIMIT <= UINT32_MAX, "a slot count within the bound fits processors");
    if (count_above(slots, SLOT_LIMIT)) cannot_start(slots, true);
    processors = uint32_t(std::stoul(slots));
    thrds = int32_t(std::stol(thread_count));
    // The pool's items and buffers refused are a start-up refused its
    // storage, as the one slot of a serial session is.
    if (!make_coprocessor_slots()) refused_start_up();
    return slots;
}

// The options, from the last argument back to the first.
void scan_options(int argc, char** argv) {
    bool dash = false;
    for (int a = argc - 1; a >= 1; --a) {
        const char* p = argv[a];
        while (*p) {
            char c = *p++;
            if (c == '-') {
                dash = true;
                continue;
            }
            if (c == 'u') {
                constraindirectories = 0;
                continue;
            }
            if (c == 'i') {
                opstime = 1;
                if (dash) {
                    if (*p == 's') just_summary = 1;  // the 's' is examined again, and ignored
                    else if (*p != '\0') leave("Unrecognized option", 1);
                }
                continue;
            }
            if (!dash) continue;
            switch (c) {
            case 'c':
                processor_count = read_count(p);
                if (processor_count.empty()) leave("Number of processors shall be given for -c option", 1);
                if (processor_count == "1") std::puts("Warning: -c1 does not allow vector coprocessing!");
                break;
            case 'h':
                usage(argv[0]);
                std::fflush(stdout);
                std::exit(0);
            case 'p':
                if (*p == '\0') {
                    performance = 1;
                } else if (*p == 'p') {
                    ++p;
                    long long n = read_number(p);
                    if (n <= 0) leave("Processor speed must be given for -pp option", 1);
                    processor_performance = 1;
                    MHz = uint64_t(n);
                } else {
                    std::puts("Unrecognized option");
                    ++p;  // skipped; nothing is set
                }
                break;
            case 'q':
                quiet = true;
                break;
            case 't':
                if (*p == '\0') {
                    timing = 1;
                } else if (*p == 'h') {
                    ++p;
                    // Any count: it sizes the pool only when there is one.
                    thread_count = read_count(p);
                    if (thread_count.empty()) leave("The number of threads must be given for -th option", 1);
                } else {
                    leave("Unrecognized option", 1);
                }
                break;
            case 'v': {
                std::printf("%s", version());
                std::printf("\n Compiled on: %s\n\n\n", system_architecture());
                std::fflush(stdout);
                std::exit(0);
            }
            default:
                break;
            }
        }
    }
}

void raise_limits() {
    for (int resource : {RLIMIT_DATA, RLIMIT_STACK}) {
        rlimit lim;
        if (getrlimit(resource, &lim) != 0) {
            std::fprintf(stderr, "Cannot set limits: %s\n", std::strerror(errno));
            continue;
        }
        if (lim.rlim_max > lim.rlim_cur) {
            lim.rlim_cur = lim.rlim_max;
            setrlimit(resource, &lim);
        }
    }
    rlimit rss;
    // An unlimited resident set gives no memory line, as an unknown one.
    if (getrlimit(RLIMIT_RSS, &rss) == 0 && rss.rlim_cur != RLIM_INFINITY) physmem = double(rss.rlim_cur);
}

// The columns of the timing report.
// One column: the value scaled and printed by format, then the unit text.
void column(const char* format, double value, const char* unit) {
    print_double(stdout, format, value);
    std::fputs(unit, stdout);
}

void time_column(double t, bool deviation) {
    if (deviation) std::fputc(' ', stdout);
    const char* tail = deviation ? "sdev," : "avg,";
    const char* unit = t < 1e-6 ? "   nS " : t < 0.001 ? "  uS  " : t < 1 ? " mS   " : " S    ";
    double scaled = t < 1e-6 ? t * 1e9 : t < 0.001 ? t * 1e6 : t < 1 ? t * 1000 : t;
    column("%7.3lf", scaled, unit);
    std::fputs(tail, stdout);
}

void cycle_column(double t) {
    double c = t * double(MHz);
    if (c < 0.001) column("%6.2lf", c * 1e6, "     cy\t");
    else if (c < 1) column("%6.2lf", c * 1000, "   Kcy\t");
    else if (c < 1000) column("%6.2lf", c, "  Mcy\t");
    else column("%6.2lf", c / 1000, " Gcy\t");
}

void rate_column(double t) {
    double r = 1 / t;
    if (r > 1e9) column("%7.3lf", r / 1e9, " Gop/S");
    else if (r > 1e6) column("%7.3lf", r / 1e6, "  Mop/S");
    else if (r > 1000) column("%7.3lf", r / 1000, "   Kop/S");
    else column("%7.3lf", r, "    op/S");
}

// The standard deviation from the sum of squares; rounding can make the
// variance of equal times slightly negative, which is 0.
double deviation(double squares, double count, double avg) {
    double variance = squares / count - avg * avg;
    return variance > 0 ? std::sqrt(variance) : 0.0;
}

void timing_report() {
    bool any = false;
    for (int op = 1; op < OPCODE_COUNT; ++op) any |= InstructionTiming[op].operation_count > 0;
    if (!any) return;
    std::fputs("\n\nExecution timing per operation:\n", stdout);
    std::fputs(just_summary ? "-------------------------------\n" : "\n", stdout);
    double sum = 0, squares = 0, count = 0;
    for (int op = 1; op < OPCODE_COUNT; ++op) {
        const TimingEntry& e = InstructionTiming[op];
        if (!(e.operation_count > 0)) continue;
        sum += e.time_sum;
        squares += e.time_square_sum;
        count += e.operation_count;
        if (just_summary) continue;
        double avg = e.time_sum / e.operation_count;
        double sdev = deviation(e.time_square_sum, e.operation_count, avg);
        std::printf("%s:\t", Instructions[op]);
        if (std::strlen(Instructions[op]) <= 6) std::fputc('\t', stdout);
        if (processor_performance) cycle_column(avg);
        time_column(avg, false);
        time_column(sdev, true);
        std::printf(" n=%.0lf\n", e.operation_count);
    }
    if (!just_summary) {
        for (int i = 0; i < 80; ++i) std::fputc('-', stdout);
        std::fputc('\n', stdout);
    }
    double avg = sum / count;
    double sdev = deviation(squares, count, avg);
    std::fputs("Summary:\t", stdout);
    if (processor_performance) cycle_column(avg);
    time_column(avg, false);
    time_column(sdev, true);
    std::printf(" n=%.0lf\n", count);
    std::fputs("\t\t\t\t", stdout);
    rate_column(avg);
    std::fputc('\n', stdout);
}

}  // namespace

void make_quads() {
    Cell* origin = new_cells(1);
    origin->cell_type = CELL_INTEGER;
    origin->payload.integer = 1;
    Cell* tolerance = new_cells(1);
    tolerance->cell_type = CELL_REAL;
    tolerance->payload.real = 1e-7;
    quads.index_origin = Value{0, ISVARIABLE | HASINTEGER | ISSCALAR, {nullptr}, 0, 1, 0, 0, {origin}};
    quads.comparison_tolerance = Value{0, ISVARIABLE | HASREAL | ISSCALAR, {nullptr}, 0, 1, 0, 0, {tolerance}};
}

void reset_stack() {
    stack[0] = Value{};
    sp = &stack[0];
    stacktop = &stack[STACKTOP_RECORD];
}

void make_interpreter() {
    symbols = make_symbol_table();
    make_quads();
    make_scanner_buffers();
    initinstrlens();
    for (TimingEntry& e : InstructionTiming) e = TimingEntry{};
    A_Problem = 0;
    reset_stack();
}

void clear_session() {
    while (sp > &stack[0]) freestruct(*sp--);
    cleanup(instructions);
    frontend_reset();
    wipe(symbols);
}

void run_sentence(int64_t count) {
    operators = 0;
    operations = 0;
    stacktop = &stack[STACKTOP_RECORD];
    if (count <= 0) return;
    struct Discard {
        ~Discard() {
            discard_compiled(instructions);
            collect_cycles_paced();
            // An interrupt that came after the sentence's last look (while
            // its result was shown, its error reported or its records given
            // back) belongs to it, done by now: none is left for the next.
            pending_signal = 0;
        }
    } discard;
    try {
        sp = machine(instructions, symbols, &stack[1], &stack[1], sp, &quads, 0, 0);
    } catch (Unwind&) {
        // The level-0 run has landed every unwinding of its own; what
        // reaches here came after it and abandons the sentence.
    }
}

bool check_live_blocks = false;
void (*sentence_observer)() = nullptr;
void (*start_up_observer)() = nullptr;

namespace {

// Start-up, up to the read-compile-run loop.  The program's own storage
// refused anywhere in it (the counts of the options, the slot count, the
// tables) ends it as a block refused does: with 27 and
// START_UP_STORAGE_STATUS.
void start_up(int argc, char** argv) {
    try {
        scan_options(argc, argv);
        if (!quiet) std::printf("%s", version());
        const std::string slots = settle_slots();
        raise_limits();
        if (!quiet) {
            if (processors == 1) std::puts("Single processor");
            else std::printf("Processors: %d, Threads: %d\n", int(processors / uint32_t(thrds)), int(processors));
            if (physmem != PHYSMEM_UNKNOWN) std::printf("Memory: %lg MiB\n", physmem / 1048576);
            std::fputc('\n', stdout);
        }
        if (!spare_blocks_made()) refused_start_up();
        try {
            make_interpreter();
        } catch (Unwind&) {
            end_refused_start_up();
        }
        if (!quiet) {
            exception(MESSAGE_HELLO, nullptr, nullptr);
            hello_printed = true;
        }
        if (!start_coprocessors()) cannot_start(slots, false);
    } catch (std::bad_alloc&) {
        refused_start_up();
    }
    // Last, once everything else start-up takes is had: the room then
    // leaves the session its share of a limited address space.
    take_stack_room();
}

}  // namespace

int ostrel_main(int argc, char** argv) {
    start_up(argc, argv);
    if (start_up_observer) start_up_observer();
    const int64_t started_blocks = live_blocks();

    while (!endprocess) {
        if (!quiet) {
            std::printf("\n\nOstrel [%d]> ", int(sp - &stack[0]));
            std::fflush(stdout);
        }
        reading_signals();
        int64_t count = fill(instructions, symbols, &quads, stdin, nullptr, 0);
        install_signal_handlers();
        run_sentence(count);
        if (sentence_observer) sentence_observer();
        std::fflush(stdout);
        if (count > 0 && opcode_of(instructions[count - 1]) == ENDPROCESS && instructions[count - 1].flags == 0 &&
            !endprocess) {
            end_coprocessors(&instructions[count - 1], sp);
            endprocess = 1;
        }
    }

    if (!quiet) {
        if (opstime) timing_report();
        std::printf("\n%s\n", errors(MESSAGE_GOODBYE));
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
    finish_coprocessors();
    if (check_live_blocks) {
        // Everything the session made is given back: what start-up made is
        // all that may remain.
        clear_session();
        if (live_blocks() != started_blocks) {
            std::fprintf(stderr, "live blocks: %lld after start-up, %lld at the end (%lld bytes)\n",
                         static_cast<long long>(started_blocks), static_cast<long long>(live_blocks()),
                         static_cast<long long>(live_bytes()));
            return LIVE_BLOCKS_STATUS;
        }
    }
    return 0;
}
