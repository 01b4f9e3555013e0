// RESHAPE: new extents for a value, its cells repeated or cut to fit.
#pragma once

#include <cstdint>

#include "value.h"

// Consumes the shape vector's data block (it becomes data's shape block);
// leaves data reshaped in place.  Returns 0 when done, 1 after reporting
// 10, 11, 113, 146, 991 or 994 (with data as the stack position and
// instruction as the failing one), in which case nothing has changed.
// Out of storage reports 27 and unwinds.
int reshape(Value* data, Value* shape, const Value* instruction);

// A block of count cells holding the first keep cells of cells (the block
// is given up: its holder must be the only one).  Null cells make a fresh
// block.
Cell* resize_cells(Cell* cells, uint64_t keep, uint64_t count);
