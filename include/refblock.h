// Reference-counted blocks.  Every shape, data, name, text, code, nested
// value and octonion block is a RefBlock: a header with the reference count
// ahead of the payload.  Pointers always address the payload.
//
// Every block is made through block_alloc, the one allocation hook: it can
// be told to fail (tests inject out of storage through it), it maps large
// blocks with memory that is cheap to touch, and it takes small blocks from
// pools whose chunks go back to the system once empty.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "value.h"

struct RefBlock {
    std::atomic<int64_t> reference_count;  // 1 when made; negative: permanent
    uint64_t size;                         // payload bytes, and the mapped and inner bits
};
static_assert(sizeof(RefBlock) == 16, "the payload stays 16-byte aligned");

inline RefBlock* header_of(const void* payload) {
    return reinterpret_cast<RefBlock*>(const_cast<char*>(static_cast<const char*>(payload)) - sizeof(RefBlock));
}

// Makes a block of the given payload size with count 1.  Reports
// "27 - out of main storage." and unwinds when it cannot.  Main thread only.
void* block_alloc(size_t payload_bytes);
// As block_alloc, but returns nullptr instead of unwinding: for the
// coprocessor threads, which must never unwind.
void* block_try_alloc(size_t payload_bytes) noexcept;
// Gives the block's memory back, whatever its count.
void block_free(void* payload) noexcept;

// Room around a block's payload, for a value that grows in place at
// either end (CATENATE's result).  A block has room after its payload, up
// to its size, and, when made by block_alloc_with_room with some, room
// ahead of it: the block's header then lies inside the payload of a host
// block made through the hook, which block_free gives back.
// Makes a block with at least before bytes of room ahead of its payload
// (rounded up to 8) and after bytes from it on, count 1.  Reports
// "27 - out of main storage." and unwinds when it cannot.
void* block_alloc_with_room(size_t before, size_t after);
size_t block_room_before(const void* payload) noexcept;
size_t block_room_after(const void* payload) noexcept;
// Moves the payload of a block held once bytes (at most its room before)
// back: the block then begins that much earlier, its bytes after the old
// beginning as they were.  Returns the new payload pointer.
void* block_move_back(void* payload, size_t bytes) noexcept;
// Undoes block_move_back(payload, bytes) on the block it returned: the
// block begins that much later again.  Returns the new payload pointer.
void* block_move_ahead(void* payload, size_t bytes) noexcept;

// Out-of-storage injection for tests: when fail_at is n > 0, the n-th
// allocation from now fails (and only that one).  allocation_count counts
// every allocation made through the hook, bytes_made the payload bytes they
// asked for.  When byte_limit is set, every allocation that would take
// bytes_made beyond it fails (the fuzz targets give each input a store of
// its own size so).  When interrupt_at is n > 0, the n-th allocation from
// now notes an interrupt as the signal's handler does, for the next poll to
// report.  live_blocks and live_bytes count what is made and not yet given
// back.  When system_limit is set, a request to the system (a new mapping or
// a heap block) is refused, as an address-space limit refuses it, when its
// bytes with the live bytes and the kept mappings' bytes would pass the
// limit; system_refusals counts the requests so refused.
struct AllocationHook {
    std::atomic<int64_t> fail_at{0};
    std::atomic<int64_t> interrupt_at{0};
    std::atomic<int64_t> allocation_count{0};
    std::atomic<uint64_t> bytes_made{0};
    std::atomic<uint64_t> byte_limit{0};  // 0: no limit
    std::atomic<int64_t> live_blocks{0};  // made and not yet freed
    std::atomic<int64_t> live_bytes{0};   // their payload bytes
    std::atomic<uint64_t> system_limit{0};     // 0: no limit
    std::atomic<int64_t> system_refusals{0};
};
extern AllocationHook allocation_hook;

// Blocks of at least this size are mapped directly (with huge pages where
// the system has them) instead of coming from the heap.
inline constexpr size_t LARGE_BLOCK_BYTES = size_t(1) << 20;
// Under the address sanitizer every block comes from the heap, so that the
// sanitizer sees overruns of large blocks too and the leak checker looks
// for pointers inside them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool LARGE_BLOCKS_MAPPED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool LARGE_BLOCKS_MAPPED = false;
#else
inline constexpr bool LARGE_BLOCKS_MAPPED = true;
#endif
#else
inline constexpr bool LARGE_BLOCKS_MAPPED = true;
#endif

// Large blocks given back stay mapped for reuse, at most this many bytes of
// them; cached_mapping_bytes is what they hold now (not counted among the
// live bytes).  They are given back to the system before a request it
// refuses is asked again, and their pages are the system's to take when it
// needs them.
inline constexpr size_t MAPPING_CACHE_BYTES = size_t(512) << 20;
size_t cached_mapping_bytes();

// Blocks (header and payload) of at most POOL_BLOCK_BYTES come from pools
// of chunks of POOL_CHUNK_BYTES, mapped whole; a chunk whose blocks are all
// given back goes back to the system, but for SPARE_CHUNKS kept empty for
// reuse.  Larger blocks below LARGE_BLOCK_BYTES come from the heap.  Under
// the address sanitizer every block comes from the heap.
inline constexpr size_t POOL_CHUNK_BYTES = size_t(1) << 20;
inline constexpr size_t POOL_BLOCK_BYTES = size_t(64) << 10;
inline constexpr int SPARE_CHUNKS = 2;
inline constexpr bool SMALL_BLOCKS_POOLED = LARGE_BLOCKS_MAPPED;
// The bytes the pools hold mapped now: their chunks in use and the empty
// ones kept.
size_t pool_chunk_bytes();

// The largest element count a value can hold (its elements field is 32-bit).
inline constexpr uint64_t MAX_ELEMENTS = UINT32_MAX;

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

// Typed makers.  Each block has count 1.
Cell* new_cells(uint64_t count);           // reports 146 beyond MAX_ELEMENTS
double* new_octonion();                    // eight doubles
double* try_new_octonion() noexcept;       // nullptr when storage is out
Value* new_value_block();                  // one Value, zeroed
Value* new_records(uint64_t count);        // a code block, zeroed
char* stringdup(const char* text);
char* stringcat(const char* a, const char* b);
Cell* new_shape(int32_t rank);             // rank integer cells

// Permanent blocks (count -1): the per-slot scalar buffers.  They are never
// given back, and not counted among the live blocks.
Cell* new_permanent_cell();
void make_permanent(void* payload);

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

// Gives back what only cycles of references keep alive among the blocks
// reachable from the candidates: symbol value records that the table has
// let go of, each with one reference the caller took.  A candidate that
// something outside still holds keeps that reference and is watched:
// collect_detached (after every top-level sentence) walks the watched ones
// again, all together, when a record was detached since their last walk or
// the count of a block their life was found to depend on has gone down
// since; otherwise it walks nothing.
void collect_cycles(Value* const* candidates, size_t n);
void collect_detached();
// Test hook: the blocks every walk of the cycle collection has reached, all
// walks together.
extern int64_t cycle_blocks_walked;

// Live blocks and bytes made through the hook and not yet given back: the
// tests check that a session gives back all it made.
int64_t live_blocks();
int64_t live_bytes();
