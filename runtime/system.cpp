// The version banner and the build identification.
#include "system.h"

#include <cstdarg>
#include <cstdio>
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

// A newly allocated text made by printf.
char* formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int size = std::vsnprintf(nullptr, 0, format, args) + 1;
    va_end(args);
    char* text = static_cast<char*>(std::malloc(size_t(size)));
    if (!text) return const_cast<char*>("");
    va_start(args, format);
    std::vsnprintf(text, size_t(size), format, args);
    va_end(args);
    return text;
}

}  // namespace

char* version() {
    return formatted("\n\n-- %s version %s [build %d] %s --\n\n%s\n\n", NAME, VERSION, BUILD, WIDTH, NOTICE);
}

char* system_architecture() {
    return formatted("%s at %s with\n %s", OSTREL_PLATFORM, OSTREL_BUILD_TIME, OSTREL_COMPILER);
}
