// The machine's structural, two-operand structural and input, file and
// output instructions, and the cell services they share.
#pragma once

#include <cstdint>

#include "reshape.h"  // resize_cells
#include "run.h"

// One-operand structural instructions.
HANDLER(ravel);          // top: the vector of its cells
HANDLER(enclose);        // top: a one-item nested vector holding it
HANDLER(disclose);       // top: the item of a one-item nested value
HANDLER(first);          // top: its first cell, or its first major cell
HANDLER(rest);           // top: all but its first major cell
HANDLER(enlist);         // top: the vector of its leaves
HANDLER(shape);          // top: the vector of its extents
HANDLER(rank);           // top: its rank as an integer scalar
HANDLER(depth);          // top: its depth as an integer scalar

// Two-operand structural instructions.
HANDLER(catenate);       // below, top: the vector of both
HANDLER(deal);           // range below, count on top: count distinct draws
HANDLER(compress);       // data below, mask on top: the kept major cells
HANDLER(compresslastaxis);  // data below, mask on top: the kept last-axis slices
HANDLER(replicate);      // count below, data on top: data taken 0 or 1 times
HANDLER(matchvalues);    // below, top: their degree of agreement (or EXACT 0/1)
HANDLER(mask_);          // data, mask, FUNCTION on top: the results on the neighbourhoods
HANDLER(each);           // argument, FUNCTION on top: the results on its cells

// Input, file and output instructions.
HANDLER(input);          // nothing: pushes the result of a typed sentence
HANDLER(quotedin);       // nothing: pushes the next input line as characters
HANDLER(assemble);       // the text on top: compiled, nothing run
HANDLER(output);         // nothing: prints the top value
HANDLER(print);          // the top value: printed and popped
HANDLER(readfile);       // the name on top: runs the file's sentences
HANDLER(load);           // the name and the run's stack: the table wiped, the file run
HANDLER(textread);       // the name on top: replaced by the file's bytes
HANDLER(save);           // the name on top: symbols and stack written
HANDLER(dumpstackfile);  // the name on top: the stack written
HANDLER(rememberfile);   // the name on top: the symbols written
HANDLER(writefile);      // the name on top of a value: WRITE, APPEND, TEXTWRITE, TEXTAPPEND

// Cell services.

// A fresh shape block of one extent (the front end makes them).
Cell* one_extent(int64_t extent);

// Gives v the shape block, the n cells and the index fields of a value
// holding them.
void place_cells(Value& v, Cell* shape, Cell* cells, uint64_t n);

// The cells of an array of v's rank: v holds them (with the shape block
// given) and takes their flags and depth.
void keep_cells(Value& v, Cell* shape, Cell* cells, uint64_t n);

// Copies n cells behind dest, each copied nested item and octonion part
// block with a holder more.  A long copy looks at the interrupt every
// POLL_CELLS cells; should it unwind, the cells copied give their holders
// back, so that dest holds no claim.
void copy_claimed(Cell* dest, const Cell* cells, uint64_t n);

// A fresh block holding copies of n cells, each copied nested item and
// octonion part block with a holder more (given back, claiming nothing,
// should an interrupt stop the copy).
Cell* claimed_copy(const Cell* cells, uint64_t n);

// The content flags (HASASCII .. HASOCTONION, STRUCTURED) of n cells, and
// the depth of their deepest nested item (0 when there is none).
struct CellContent {
    uint32_t flags;
    uint32_t item_depth;
};
CellContent content_of(const Cell* cells, uint64_t n);

// Flags and depth of an array of the given rank holding n cells of the
// given content: shape class, content bits, ISSTRUCTURE with nested cells,
// COMPLEXED by the rule.
uint32_t array_flags(int32_t rank, uint64_t n, CellContent content);
uint32_t array_depth(int32_t rank, CellContent content);

// DEAL's draw: k distinct integers from origin .. origin + n - 1 into out,
// in the order drawn, each taken with one value of the platform's random()
// (k <= n).  Linear in k: a sparse shuffle of the virtual range.
void deal_cells(Cell* out, int64_t n, int64_t k, int64_t origin);
