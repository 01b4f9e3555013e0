// Reference-counted blocks.  Every shape, data, name, text, code, nested
// value and octonion block is a RefBlock: a header with the reference count
// ahead of the payload.  Pointers always address the payload.
//
// Every block is made through block_alloc, the one allocation hook: it can
// be told to fail (tests inject out of storage through it) and it maps large
// blocks with memory that is cheap to touch.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "value.h"

struct RefBlock {
    std::atomic<int64_t> reference_count;  // 1 when made; negative: permanent
    uint64_t size;                         // payload bytes, and the mapped bit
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

// Out-of-storage injection for tests: when fail_at is n > 0, the n-th
// allocation from now fails (and only that one).  allocation_count counts
// every allocation made through the hook, bytes_made the payload bytes they
// asked for.  When byte_limit is set, every allocation that would take
// bytes_made beyond it fails (the fuzz targets give each input a store of
// its own size so).
struct AllocationHook {
    std::atomic<int64_t> fail_at{0};
    std::atomic<int64_t> allocation_count{0};
    std::atomic<uint64_t> bytes_made{0};
    std::atomic<uint64_t> byte_limit{0};  // 0: no limit
};
extern AllocationHook allocation_hook;

// Blocks of at least this size are mapped directly (with huge pages where
// the system has them) instead of coming from the heap.
inline constexpr size_t LARGE_BLOCK_BYTES = size_t(1) << 20;

// The largest element count a value can hold (its elements field is 32-bit).
inline constexpr uint64_t MAX_ELEMENTS = UINT32_MAX;

// The three count operations.
inline void retain(void* p) {
    if (p) header_of(p)->reference_count.fetch_add(1, std::memory_order_relaxed);
}
inline void release(void* p) {
    if (!p) return;
    RefBlock* h = header_of(p);
    int64_t c = h->reference_count.load(std::memory_order_relaxed);
    if (c <= 0) return;  // permanent (or already spent) blocks stay
    if (c == 1 || h->reference_count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The last holder: nobody else can see the block any more.
        block_free(p);
    }
}
inline void drop(void* p) {
    if (p) header_of(p)->reference_count.fetch_sub(1, std::memory_order_relaxed);
}
inline int64_t refcount(const void* p) { return p ? header_of(p)->reference_count.load(std::memory_order_relaxed) : -777; }
inline bool sole_holder(const void* p) { return p && refcount(p) == 1; }
// The count of p's block, or -777 when there is none.
inline int64_t refr(const void* p) { return refcount(p); }

// Typed makers.  Each block has count 1.
Cell* new_cells(uint64_t count);           // reports 146 beyond MAX_ELEMENTS
double* new_octonion();                    // eight doubles
double* try_new_octonion() noexcept;       // nullptr when storage is out
Value* new_value_block();                  // one Value, zeroed
Value* new_records(uint64_t count);        // a code block, zeroed
char* stringdup(const char* text);
char* stringcat(const char* a, const char* b);
Cell* new_shape(int32_t rank);             // rank integer cells

// Permanent blocks (count -1): the per-slot scalar buffers.
Cell* new_permanent_cell();

// Whole-value reference routines.
void freestruct(Value v);                  // releases nothing
void freedatastruct(Value v);              // gives up the claim on the data block
void cleanup(Value* records);              // freestruct over an instruction array
void referencestructa(Value* v);           // deep references, v in a nested block
void referencestruct(Value* v);            // deep references behind v's cells
void referencesub(Value* v);               // v's blocks and one level behind its cells
void referencefun(Value* f);               // private copy of f's code block
// The references a record copied onto the stack takes.
void reference_copy(Value* v);
