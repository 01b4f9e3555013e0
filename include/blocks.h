// Blocks: the allocation hook and the storage behind it.  Every shape,
// data, name, text, code, nested value and octonion block is a RefBlock: a
// header with the reference count ahead of the payload.  Pointers always
// address the payload.
//
// Every block is made through block_alloc, the one allocation hook: it can
// be told to fail (tests inject out of storage through it), it maps large
// blocks with memory that is cheap to touch, and it takes small blocks from
// pools whose chunks, once empty, are kept for reuse within a budget or go
// back to the system.  This header holds
// the block's header, the hook, its pools, kept mappings and system limit,
// and the typed makers; the counts on blocks are in refblock.h, the cycle
// collection in cycles.h.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "value.h"

struct RefBlock {
    std::atomic<int64_t> reference_count;  // 1 when made; negative: permanent
    uint64_t size;                         // payload bytes, the collection's marks, the mapped and inner bits
};
static_assert(sizeof(RefBlock) == 16, "the payload stays 16-byte aligned");

// A block's size word: its payload bytes in the low BLOCK_SIZE_BITS, the
// cycle collection's marks (cycles.h) above them, and the blocks' own two
// bits (mapped, inner) at the top.  A block is made with no marks; the
// road of the blocks keeps them where it moves a block, and block_free
// tells the collection when a block it watches goes (cycles.h).
inline constexpr unsigned BLOCK_SIZE_BITS = 40;  // payloads below 1 TiB
inline constexpr uint64_t BLOCK_SIZE_MASK = (uint64_t(1) << BLOCK_SIZE_BITS) - 1;
inline constexpr uint64_t BLOCK_MARK_MASK = ((uint64_t(1) << 62) - 1) & ~BLOCK_SIZE_MASK;
// The mark of a block that lies between a detached record and what holds
// it: a count going down on it may leave cycles alone (cycles.h).
inline constexpr uint64_t WATCHED_MARK = uint64_t(1) << 61;
static_assert((WATCHED_MARK & BLOCK_MARK_MASK) == WATCHED_MARK);
inline uint64_t payload_bytes(const RefBlock* h) { return h->size & BLOCK_SIZE_MASK; }

inline RefBlock* header_of(const void* payload) {
    return reinterpret_cast<RefBlock*>(const_cast<char*>(static_cast<const char*>(payload)) - sizeof(RefBlock));
}

// Makes a block of the given payload size with count 1.  Reports
// "27 - out of main storage." and unwinds when it cannot.  Main thread only.
void* block_alloc(size_t payload_bytes);
// As block_alloc, but returns nullptr instead of unwinding: for the
// coprocessor threads, which must never unwind.
void* block_try_alloc(size_t payload_bytes) noexcept;
// Gives the block's memory back, whatever its count.  The counts' last
// holder comes here (refblock.h: release -> block_free).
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
// back.  When system_limit is set, a request to the system (a new mapping,
// a pool's block or a heap block) is refused, as an address-space limit
// refuses it, when its bytes with the live bytes, the kept mappings' bytes
// and the pools' kept chunks' bytes would pass the limit; system_refusals
// counts the requests so refused.  The program's own storage
// (storage_try_alloc below) is refused by the system limit only when
// storage_limited is set, its bytes then held with the rest; when
// storage_only is set too, the limit refuses that storage alone, and every
// block passes it.
//
// The program's own storage is refused for tests by request count: while
// storage_watched is set, every request to storage_try_alloc is counted in
// storage_requests; when storage_refuse_at is n > 0 the n-th request from
// then on is refused (the system's refusal, asked no more) and, with
// storage_refuse_on set, every request after it too; storage_refused counts
// the requests so refused.  Set storage_refuse_at and storage_refuse_on
// before storage_watched (watch_storage does), which is all the storage road
// looks at when it is clear.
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
    std::atomic<bool> storage_limited{false};
    std::atomic<bool> storage_only{false};
    std::atomic<bool> storage_watched{false};
    std::atomic<int64_t> storage_requests{0};
    std::atomic<int64_t> storage_refuse_at{0};  // 0: none refused
    std::atomic<bool> storage_refuse_on{false};
    std::atomic<int64_t> storage_refused{0};
};
extern AllocationHook allocation_hook;

// Counts the program's own storage requests from now on, the n-th of them
// refused when n > 0, and with from_then_on every one after it too (n <= 0:
// none refused); the counts begin again at 0.  Any thread, but the counts
// are only exact while no other thread asks for storage.
void watch_storage(int64_t n, bool from_then_on) noexcept;
// Stops counting and refusing; the counts stay as they were.
void unwatch_storage() noexcept;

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
// of chunks of POOL_CHUNK_BYTES, mapped whole.  A chunk whose blocks are all
// given back is kept empty for reuse while the chunks in use and kept stay
// within the most in use at once recently, at most POOL_KEPT_BYTES of them
// (and SPARE_CHUNKS whatever was used); past that it goes back to the
// system.  The pages of the kept chunks past the first SPARE_CHUNKS are the
// system's to take when it needs them, and every kept chunk goes back to
// the system before a request it refuses is asked again.  Larger blocks
// below LARGE_BLOCK_BYTES come from the heap.  Under the address sanitizer
// every block comes from the heap.
inline constexpr size_t POOL_CHUNK_BYTES = size_t(1) << 20;
inline constexpr size_t POOL_BLOCK_BYTES = size_t(64) << 10;
inline constexpr int SPARE_CHUNKS = 2;
inline constexpr size_t POOL_KEPT_BYTES = size_t(256) << 20;
inline constexpr bool SMALL_BLOCKS_POOLED = LARGE_BLOCKS_MAPPED;
// The bytes the pools hold mapped now: their chunks in use and the empty
// ones kept.
size_t pool_chunk_bytes();
// The bytes of the empty chunks kept now.
size_t pool_kept_chunk_bytes();
// The chunks the pools have had from the system since the program began.
int64_t pool_chunks_mapped();

// The program's own storage (its texts, tables and containers: global
// operator new and delete, storage.cpp) comes from the same pools, kept
// mappings and heap as the blocks, by the same sizes, and a request the
// system refuses is asked again after what is kept goes back, as a block's
// is.  It is counted apart from the blocks: the allocation hook's counts,
// injected failures and live blocks see none of it.
// Makes storage of bytes at an address that is a multiple of alignment (a
// power of two); returns nullptr when the system refuses it.  Any thread.
void* storage_try_alloc(size_t bytes, size_t alignment) noexcept;
// Gives back storage made by storage_try_alloc (nullptr: nothing).
void storage_free(void* p) noexcept;
// Storage of bytes at the default alignment of operator new holding what p
// (made by storage_try_alloc at that alignment, or nullptr) held, up to
// bytes; p is then given back.  Returns nullptr when the system refuses,
// p then as it was.  Any thread.
void* storage_try_realloc(void* p, size_t bytes) noexcept;
// The bytes of the program's own storage made and not yet given back, its
// headers and alignment included.
int64_t storage_bytes();

// The largest element count a value can hold (its elements field is 32-bit).
inline constexpr uint64_t MAX_ELEMENTS = UINT32_MAX;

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

// Live blocks and bytes made through the hook and not yet given back: the
// tests check that a session gives back all it made.
int64_t live_blocks();
int64_t live_bytes();
