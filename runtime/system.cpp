// The version banner and the build identification.
#include "system.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <cstdlib>

#ifndef OSTREL_PLATFORM
#define OSTREL_PLATFORM "unknown"
#endif
#ifndef OSTREL_BUILD_TIME
#define OSTREL_BUILD_TIME __TIME__ " " __DATE__
#endif
#ifndef OSTREL_COMPILER
#define OSTREL_COMPILER "c++"
#endif

namespace {

constexpr const char* NAME = "Ostrel 0.5";
constexpr const char* VERSION = "n0.6 smp0.4";
constexpr int BUILD = 1866;
constexpr const char* WIDTH = "64-bit";
constexpr const char* NOTICE =
    "An interactive interpreter for a postfix, stack-based array language.\n"
    "It comes with no warranty of any kind.";

// The text printf makes of the format and its arguments.
std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The first pass writes nothing and only measures: for "%d" with 1866 it returns 4, the
    // terminating null not counted.
    int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative size, which reports a formatting error, becomes 0 and so gives an empty string.
    std::string text(size_t(size > 0 ? size : 0), '\0');
    // The measuring pass used up args, so the list must be started afresh before it is read again.
    va_start(args, format);
    // The extra byte lets the terminating null land on the string's own; without it the last
    // character would be cut off.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

}  // namespace

const char* version() {
    // Built on the first call and kept, so the returned pointer stays valid after the return and
    // callers must not free it.
    static const std::string text =
        formatted("\n\n-- %s version %s [build %d] %s --\n\n%s\n\n", NAME, VERSION, BUILD, WIDTH, NOTICE);
    return text.c_str();
}

const char* system_architecture() {
    static const std::string text = formatted("%s at %s with\n %s", OSTREL_PLATFORM, OSTREL_BUILD_TIME, OSTREL_COMPILER);
    return text.c_str();
}
