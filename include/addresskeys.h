// Address keys: the text that names a value in the symbol table.  A
// character vector keys as the name it spells; every other value (numbers,
// nested values, arrays with their shapes, instructions, whole FUNCTIONs)
// has a text of its own.  Equal values give equal keys.
#pragma once

#include <cstdint>

#include "value.h"

// The room a key buffer is first given: KEY_BYTES_PER_ELEMENT per element
// of the value plus KEY_BUFFER_SLACK; the encoder enlarges it whenever an
// append would not fit.  The first reservation never exceeds
// KEY_FIRST_RESERVATION_MAX.
inline constexpr int64_t KEY_BYTES_PER_ELEMENT = 136;
inline constexpr int64_t KEY_BUFFER_SLACK = 16;
inline constexpr int64_t KEY_FIRST_RESERVATION_MAX = int64_t(1) << 20;
// The longest text of one number part (rtox): a rough exponent of up to
// four characters, ':', '-', sixteen digits and the terminator.
inline constexpr int PART_TEXT_MAX = 24;

// A key buffer: a text in a counted block of payload size *size.
// Makes one of the given payload size (count 1).
char* new_key_buffer(int64_t size);
// Makes room for at least needed bytes; the block may move (*buffer and
// *size are updated).  The first *size bytes are kept.
void grow_key_buffer(char** buffer, int64_t* size, int64_t needed);

// Appends the key of *v at position (in bytes from the payload of *buffer)
// and terminates it; returns the position after the appended text.  level
// is 0 for a key of its own, one more for each nesting.  May rewrite
// integral reals of mixed or nested values as integers in their data block.
int64_t TOAddr1(const Value* v, int level, char** buffer, int64_t* size, int64_t position);

// The key of v in a new text block (count 1) exactly as long as needed.
char* TOAddr(Value v, int level);

// Number texts, each terminated; each returns the number of characters.
// The digits of n in base 16, least significant first, '@' + digit.
int itox(char* out, int64_t n);
// A real that is not integral: rough exponent, ':', sign, fraction digits.
int rtox(char* out, double x);
// One part of a number: "X" for NaN, "" for +inf, "-" for -inf, the
// digits of an integral value below 2^62, else rtox.
int realtox(char* out, double x);
