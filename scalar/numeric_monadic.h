// The element loops of the numeric monadic functions over [first, last] of
// a work description: the main thread's share, or a coprocessor slice's
// range.  Each is compiled once, beside its function's serial entry.
#pragma once

#include "monadic.h"

MONADIC_RANGE(conjugate_range);
MONADIC_RANGE(negative_range);
MONADIC_RANGE(signum_range);
MONADIC_RANGE(direction_range);
MONADIC_RANGE(reciprocal_range);
MONADIC_RANGE(magnitude_range);
MONADIC_RANGE(flooring_range);
MONADIC_RANGE(ceiling_range);
MONADIC_RANGE(exponential_range);
MONADIC_RANGE(naturallog_range);
MONADIC_RANGE(pitimes_range);
MONADIC_RANGE(factorial_range);
