// Reference counts on blocks and the release of what a block holds: the
// count operations, the whole-value reference routines and what a record
// holds.  The blocks themselves (the header, the allocation hook, the
// typed makers) are in blocks.h, included here; the cycle collection is in
// cycles.h.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "blocks.h"
#include "value.h"

// The three count operations.  A permanent block (count -1) is never
// counted up or down and never freed.  release is for blocks that point at
// no other block (texts, shapes, octonion parts, key caches, entries); the
// blocks that do (data blocks, item and code blocks) are given up through
// release_data, release_records and the whole-value routines below.
//
// Counts change from several threads only while an order is out to the
// coprocessor slots: counts_shared is set by the main thread before it posts
// the slots and cleared once it has joined them all.  Outside orders only the
// main thread reads and writes counts, and a count changes without a locked
// instruction.
extern bool counts_shared;
inline void retain(void* p) {
    if (!p) return;
    std::atomic<int64_t>& n = header_of(p)->reference_count;
    int64_t c = n.load(std::memory_order_relaxed);
    if (c < 0) return;  // permanent blocks are not counted
    if (counts_shared) n.fetch_add(1, std::memory_order_relaxed);
    else n.store(c + 1, std::memory_order_relaxed);
}
// One holder less on p's block; true when it was the last holder (nobody
// else can see the block any more).  Permanent blocks are never the last.
inline bool count_down(void* p) {
    std::atomic<int64_t>& n = header_of(p)->reference_count;
    int64_t c = n.load(std::memory_order_relaxed);
    if (c <= 0) return false;
    if (c == 1) return true;
    if (counts_shared) return n.fetch_sub(1, std::memory_order_acq_rel) == 1;
    n.store(c - 1, std::memory_order_relaxed);
    return false;
}
// The last holder gone: release -> block_free (blocks.cpp), the pools.
inline void release(void* p) {
    if (p && count_down(p)) block_free(p);
}
inline void drop(void* p) {
    if (p) header_of(p)->reference_count.fetch_sub(1, std::memory_order_relaxed);
}
inline int64_t refcount(const void* p) { return p ? header_of(p)->reference_count.load(std::memory_order_relaxed) : -777; }
inline bool sole_holder(const void* p) { return p && refcount(p) == 1; }
// The count of p's block, or -777 when there is none.
inline int64_t refr(const void* p) { return refcount(p); }

// Counts one holder less on a block that holds cells; at none, the block is
// freed and its nested and octonion cells (when flags, the content flags of
// the value holding it, carry STRUCTURED or HASOCTONION) give back the
// blocks they point at.  elements is the number of cells in use.
void release_data(Cell* data, uint32_t flags, uint32_t elements) noexcept;
// Counts one holder less on a block of records: a nested item or a symbol's
// value (one record), or a FUNCTION's code block.  At none, every record in
// it gives back what it holds, then the block is freed.  Freeing cascades
// through a worklist, so a long chain of items costs no recursion.
void release_records(Value* records) noexcept;
// Counts one holder more on every block the record v holds.
void retain_any_blocks(const Value& v) noexcept;
inline void retain_blocks(const Value& v) noexcept {
    if (v.rank >= 0) {  // an array: its shape and data blocks
        retain(v.shape_pointer);
        retain(v.data_pointer);
    } else {
        retain_any_blocks(v);
    }
}

// Whole-value reference routines.  A record holds one reference to every
// block it points at: an array its shape and data blocks, a FUNCTION its
// code block, a VARIABLE, ADDRESS or LABEL record its name and the symbol's
// value record (a local ADDRESS points into the stack: nothing), an
// OPERATOR record its name (and a label mark its text), a local record its
// slot cell.  The header copy of a code block and its CHECK records point at
// their own block without holding a reference.
void freestruct_any(const Value& v) noexcept;
// Whether an OPERATOR record's text pointer is CHECK's pointer at its code
// block (no reference) rather than a label mark's text.
bool points_at_code(const Value& v) noexcept;
// The name of the label an OPERATOR record defines, or null: a label's
// mark, also once suffix words and conditional marks have rewritten it
// (the record keeps its label's name text, and the label its value).
inline const char* label_defined_by(const Value& v) noexcept {
    return v.rank == KIND_OPERATOR && v.text_pointer && !points_at_code(v) ? v.text_pointer : nullptr;
}

// What a record holds, for the release here and for the cycle walk
// (cycles.cpp: walk -> for_each_block).
enum BlockKind { PLAIN_BLOCK, CELL_BLOCK, RECORD_BLOCK };

// Calls f(block, kind) for every block the record v holds a reference to.
// own is the block v lies in, when v is a record of a code block: the header
// copy's pointer to it is no reference.
template <class F>
inline void for_each_block(const Value& v, const Value* own, F&& f) {
    switch (v.rank) {
    case KIND_FUNCTION:
        if (v.code_pointer && v.code_pointer != own) f(static_cast<void*>(v.code_pointer), RECORD_BLOCK);
        if (v.shape_pointer) f(static_cast<void*>(v.shape_pointer), PLAIN_BLOCK);  // a header copy's key cache
        return;
    case KIND_VARIABLE:
    case KIND_ADDRESS:
    case KIND_LABEL:
        if (v.name_pointer) f(static_cast<void*>(v.name_pointer), PLAIN_BLOCK);
        // The address of a local slot points into the stack.
        if (v.value_pointer && !(v.flags & ISLOCAL)) f(static_cast<void*>(v.value_pointer), RECORD_BLOCK);
        return;
    case KIND_OPERATOR:
        if (v.name_pointer) f(static_cast<void*>(v.name_pointer), PLAIN_BLOCK);
        // A label's mark holds its name; CHECK points at its code block.
        if (v.text_pointer && !points_at_code(v)) f(static_cast<void*>(v.text_pointer), PLAIN_BLOCK);
        return;
    case KIND_LOCAL_VARIABLE:
    case KIND_LOCAL_ADDRESS:
        if (v.data_pointer) f(static_cast<void*>(v.data_pointer), PLAIN_BLOCK);
        return;
    default:
        if (v.rank < 0) return;  // END, UNUSED, INVALID hold nothing
        if (v.shape_pointer) f(static_cast<void*>(v.shape_pointer), PLAIN_BLOCK);
        if (v.data_pointer) f(static_cast<void*>(v.data_pointer), CELL_BLOCK);
        return;
    }
}
// The records of a block of records: one for a nested item or a symbol's
// value (whose block holds the collection's links after the record), else
// a code block's, up to its end record.
inline uint64_t records_in(const void* block) { return payload_bytes(header_of(block)) / sizeof(Value); }

// Of the blocks for_each_block calls f on, the one that may point at
// others in turn, which the cycle walk follows: a block of records (a
// FUNCTION's code, a symbol's value record) or the cells of a STRUCTURED
// array.  It lies where v's last pointer is (v.data_pointer).  own as there.
enum class ChildBlock { NONE, RECORDS, CELLS };
inline ChildBlock container_child(const Value& v, const Value* own) {
    switch (v.rank) {
    case KIND_FUNCTION:
        return v.code_pointer && v.code_pointer != own ? ChildBlock::RECORDS : ChildBlock::NONE;
    case KIND_VARIABLE:
    case KIND_ADDRESS:
    case KIND_LABEL:
        return v.value_pointer && !(v.flags & ISLOCAL) ? ChildBlock::RECORDS : ChildBlock::NONE;
    default:
        if (v.rank < 0) return ChildBlock::NONE;
        return (v.flags & STRUCTURED) && v.data_pointer ? ChildBlock::CELLS : ChildBlock::NONE;
    }
}
void freedatastruct_any(const Value& v) noexcept;
// Gives back every block v holds.  An array whose cells point at nothing
// gives back its two blocks directly (the common case, kept inline).
inline void freestruct(const Value& v) noexcept {
    if (v.rank >= 0 && !(v.flags & (STRUCTURED | HASOCTONION))) {
        release(v.shape_pointer);
        release(v.data_pointer);
    } else {
        freestruct_any(v);
    }
}
// Gives back v's data (or code) block.
inline void freedatastruct(const Value& v) noexcept {
    if (v.rank >= 0 && !(v.flags & (STRUCTURED | HASOCTONION))) release(v.data_pointer);
    else freedatastruct_any(v);
}
void cleanup(Value* records) noexcept;        // freestruct over an instruction array, emptying it
void referencefun(Value* f);                  // private copy of f's code block
// The references a record copied onto the stack takes: those of every block
// it holds.
inline void reference_copy(Value* v) { retain_blocks(*v); }
// Gives a copied cell a claim of its own on the block it points at (a
// nested item, an octonion part block); other cells need nothing.
inline void retain_cell(const Cell& c) {
    if (c.cell_type == CELL_NESTED || c.cell_type == CELL_OCTONION) retain(c.payload.pointer);
}
// Gives up what a cell points at (a nested item, an octonion part block).
void release_cell(const Cell& c) noexcept;

// A block that points at no other (a shape, a text, a cell of simple
// values) made by an operation: given back should the operation unwind
// before it is placed; block = nullptr once it is.
struct BlockGuard {
    void* block = nullptr;
    ~BlockGuard() { release(block); }
};

