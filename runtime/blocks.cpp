// Blocks: the allocation hook with its pools, kept mappings and system
// limit, the room around a block's payload, and the typed block makers.
// What a block's count does is in refblock.cpp; the cycle collection in
// cycles.cpp.
#include "blocks.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "cycles.h"
#include "errors.h"

AllocationHook allocation_hook;

namespace {

constexpr uint64_t MAPPED_BIT = uint64_t(1) << 63;
// The header of a block with room ahead of its payload: it lies inside the
// payload of a host block, the word ahead of it holding how far the host's
// payload begins before its own.  Its size counts the bytes from its
// payload to the host's end.
constexpr uint64_t INNER_BIT = uint64_t(1) << 62;
constexpr size_t INNER_BYTES = sizeof(uint64_t) + sizeof(RefBlock);

uint64_t& host_offset(RefBlock* h) { return *reinterpret_cast<uint64_t*>(reinterpret_cast<char*>(h) - sizeof(uint64_t)); }

// Puts the header of an inner block whose payload lies offset bytes into
// its host's payload, with after bytes from it to the host's end, count
// and the collection's marks.
void* place_inner(char* host, uint64_t offset, uint64_t after, int64_t count = 1, uint64_t marks = 0) noexcept {
    char* payload = host + offset;
    RefBlock* h = new (payload - sizeof(RefBlock)) RefBlock;
    h->reference_count.store(count, std::memory_order_relaxed);
    h->size = after | marks | INNER_BIT;
    host_offset(h) = offset;
    return payload;
}

bool injected_failure(size_t payload_bytes) noexcept {
    allocation_hook.allocation_count.fetch_add(1, std::memory_order_relaxed);
    uint64_t made = allocation_hook.bytes_made.fetch_add(payload_bytes, std::memory_order_relaxed) + payload_bytes;
    uint64_t limit = allocation_hook.byte_limit.load(std::memory_order_relaxed);
    if (limit != 0 && made > limit) return true;
    int64_t k = allocation_hook.interrupt_at.load(std::memory_order_relaxed);
    if (k > 0 && allocation_hook.interrupt_at.fetch_sub(1, std::memory_order_relaxed) == 1) pending_signal = SIGINT;
    int64_t n = allocation_hook.fail_at.load(std::memory_order_relaxed);
    if (n <= 0) return false;
    return allocation_hook.fail_at.fetch_sub(1, std::memory_order_relaxed) == 1;
}

// Large blocks given back are kept mapped for reuse, so that a session that
// repeats an operation on large arrays touches fresh pages once.  Mappings
// come in size classes four to an octave (a block fits its class with at
// most a quarter to spare); a class keeps at most CACHED_PER_CLASS of them,
// all classes together at most MAPPING_CACHE_BYTES, and what would pass
// either bound goes back to the system at once.  A kept mapping's pages are
// the system's to take back when it needs them: its content is never
// relied on.  A request the system refuses is asked once more after the
// kept mappings, and the free memory the heap holds, are given back.
constexpr size_t MAPPING_GRAIN = size_t(2) << 20;  // a huge page
constexpr int CACHED_PER_CLASS = 4;
constexpr int SIZE_CLASSES = 4 * 64;

struct KeptMapping {
    void* raw;
    size_t length;
};

struct MappingCache {
    std::mutex lock;
    KeptMapping kept[SIZE_CLASSES][CACHED_PER_CLASS] = {};
    int count[SIZE_CLASSES] = {};
    size_t bytes = 0;
};
MappingCache mapping_cache;

// The class of a mapping of at least total bytes, and the class's length.
int size_class(size_t total, size_t& length) {
    size_t grains = (total + MAPPING_GRAIN - 1) / MAPPING_GRAIN;
    int octave = 63 - __builtin_clzll(grains);
    // Quarter-octave steps: lengths 4, 5, 6 and 7 times 2^(octave - 2) grains.
    size_t step = octave >= 2 ? size_t(1) << (octave - 2) : 1;
    size_t quarters = (grains + step - 1) / step;  // 4 to 8 (1 to 3 below octave 2)
    if (quarters == 8) {
        ++octave;
        step <<= 1;
        quarters = 4;
    }
    length = quarters * step * MAPPING_GRAIN;
    return octave * 4 + int(quarters & 3);
}

size_t kept_chunk_bytes() noexcept;

// The bytes of the program's own storage made and not given back.
constinit std::atomic<int64_t> storage_held{0};

// Whether the test limit, when set, refuses a request for bytes more: out
// of line, so that the test of whether it is set stays a load and a
// branch on every block's way.  The program's own storage is held with the
// rest when it is limited too; a block (storage false) passes a limit on
// storage only.
[[gnu::noinline]] bool system_limit_passed(uint64_t limit, size_t bytes, bool storage) noexcept {
    if (!storage && allocation_hook.storage_only.load(std::memory_order_relaxed)) return false;
    uint64_t held = uint64_t(allocation_hook.live_bytes.load(std::memory_order_relaxed)) + kept_chunk_bytes();
    if (allocation_hook.storage_limited.load(std::memory_order_relaxed))
        held += uint64_t(storage_held.load(std::memory_order_relaxed));
    {
        std::lock_guard<std::mutex> hold(mapping_cache.lock);
        held += mapping_cache.bytes;
    }
    if (held + bytes <= limit) return false;
    allocation_hook.system_refusals.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// Whether the test limit on what is had from the system refuses a request
// for bytes more (see AllocationHook::system_limit).
inline bool system_limit_refuses(size_t bytes) noexcept {
    uint64_t limit = allocation_hook.system_limit.load(std::memory_order_relaxed);
    return limit != 0 && system_limit_passed(limit, bytes, false);
}

// Lets the system take the pages of a kept mapping or chunk back when it
// needs them; they stay in place, cheap to touch again, until it does.
void let_system_take(void* raw, size_t length) noexcept {
#ifdef MADV_FREE
    if (madvise(raw, length, MADV_FREE) == 0) return;
#endif
    madvise(raw, length, MADV_DONTNEED);
}

// A new mapping of length bytes from the system; nullptr when refused.
void* new_mapping(size_t length) noexcept {
    void* raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return raw == MAP_FAILED ? nullptr : raw;
}

void* system_mapping(size_t length) noexcept {
    if (system_limit_refuses(length)) return nullptr;
    void* raw = new_mapping(length);
    if (!raw) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(raw, length, MADV_HUGEPAGE);
#endif
    return raw;
}

void* system_heap_block(size_t total) noexcept {
    if (system_limit_refuses(total)) return nullptr;
    return std::malloc(total);
}

// Small blocks come from pools of their own: chunks of POOL_CHUNK_BYTES,
// mapped whole and aligned to their length, each carved into blocks of one
// size class.  A chunk whose blocks are all given back is kept empty for
// reuse, within a budget that follows what the session uses: the chunks in
// use and kept together stay within the most in use at once recently, and
// at most POOL_KEPT_BYTES are kept; past it, the chunk goes back to the
// system whole.  So a sentence that makes and drops many small blocks finds
// them mapped the next time, and a session that holds nothing keeps no more
// than it used lately.  The first SPARE_CHUNKS kept are kept as they are;
// the pages of the others (but the page of the chunk's header) are the
// system's to take back when it needs them.  Every kept chunk goes back to
// the system before a request it refuses is asked again, so that the
// address space a session's many small blocks took is the system's again
// once they are all gone: the heap gives back only from its top, and one
// block still held there keeps all below it.  Blocks may be made and given
// back on any thread: the pools' lists are held under one lock, held for a
// few instructions.

// Size classes of the pools' blocks: multiples of 16 bytes up to 256, then
// four to an octave up to POOL_BLOCK_BYTES.
constexpr int FINE_CLASSES = 16;
constexpr int POOL_CLASSES = FINE_CLASSES + 4 * 8;  // octaves 256 .. 64 kB
static_assert((size_t(256) << 8) == POOL_BLOCK_BYTES, "eight octaves above 256 bytes");

// The class of a block of total bytes (at most POOL_BLOCK_BYTES).
inline int pool_class(size_t total) {
    if (total <= 256) return int((total + 15) >> 4) - 1;
    size_t below = total - 1;
    int octave = 63 - __builtin_clzll(below);        // 8 .. 15
    int quarter = int((below >> (octave - 2)) & 3);  // which quarter of the octave
    return FINE_CLASSES + (octave - 8) * 4 + quarter;
}
// The bytes of a block of class c.
constexpr size_t pool_class_bytes(int c) {
    if (c < FINE_CLASSES) return size_t(c + 1) << 4;
    int octave = 8 + (c - FINE_CLASSES) / 4, quarter = (c - FINE_CLASSES) % 4;
    return (size_t(4 + quarter + 1)) << (octave - 2);
}

struct FreeBlock {
    FreeBlock* next;
};

// A chunk's header, at its beginning; its blocks follow.
struct alignas(64) PoolChunk {
    PoolChunk* next;  // in its class's list of chunks with room, or the spares'
    PoolChunk* prev;
    FreeBlock* free;  // blocks given back
    char* fresh;      // blocks never yet made lie from here
    char* end;
    uint32_t used;    // blocks made and not given back
    uint32_t bytes;   // of each block
    int class_number; // their class
    bool listed;      // in its class's list
};

// How recently is recent for the budget of kept chunks: the most chunks in
// use at once is taken over this period and the one before it, a period
// ending after twice that many chunks, and at least KEEP_PERIOD_CHUNKS,
// were taken into use or emptied.
constexpr int64_t KEEP_PERIOD_CHUNKS = 64;

struct Pools {
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
    PoolChunk* room[POOL_CLASSES] = {};  // chunks with room, by class
    // Empty chunks kept for reuse: the first few as they are (warm), the
    // others with their pages the system's to take back (cold).
    PoolChunk* warm = nullptr;
    PoolChunk* cold = nullptr;
    int64_t warm_count = 0;
    int64_t cold_count = 0;
    int64_t in_use = 0;       // chunks holding blocks
    int64_t peak = 0;         // the most in use at once this period
    int64_t peak_before = 0;  // and in the period before
    int64_t turns = 0;        // chunks taken into use or emptied this period
    size_t chunk_bytes = 0;   // mapped for the pools now
    int64_t mapped = 0;       // chunks ever had from the system
};
Pools pools;

struct PoolLock {
    PoolLock() {
        while (pools.lock.test_and_set(std::memory_order_acquire))
            while (pools.lock.test(std::memory_order_relaxed)) sched_yield();
    }
    ~PoolLock() { pools.lock.clear(std::memory_order_release); }
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;
};

inline PoolChunk* chunk_of(void* block) {
    return reinterpret_cast<PoolChunk*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(POOL_CHUNK_BYTES - 1));
}

// A chunk mapped from the system, aligned to its length; nullptr when
// refused.
PoolChunk* map_chunk() noexcept {
    // One length first, so that a chunk never needs the address space of
    // two: where it is not aligned, the aligned place just below it is
    // most often free (mappings are placed downwards).
    void* raw = mmap(nullptr, POOL_CHUNK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    if (reinterpret_cast<uintptr_t>(raw) % POOL_CHUNK_BYTES == 0) return static_cast<PoolChunk*>(raw);
    munmap(raw, POOL_CHUNK_BYTES);
    void* below = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(raw) & ~uintptr_t(POOL_CHUNK_BYTES - 1));
    raw = mmap(below, POOL_CHUNK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (raw == below) return static_cast<PoolChunk*>(raw);
    if (raw != MAP_FAILED) munmap(raw, POOL_CHUNK_BYTES);  // the flag taken for a hint
    raw = mmap(nullptr, 2 * POOL_CHUNK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    uintptr_t aligned = (start + POOL_CHUNK_BYTES - 1) & ~uintptr_t(POOL_CHUNK_BYTES - 1);
    if (aligned > start) munmap(raw, aligned - start);
    uintptr_t tail = aligned + POOL_CHUNK_BYTES, mapped_end = start + 2 * POOL_CHUNK_BYTES;
    if (mapped_end > tail) munmap(reinterpret_cast<void*>(tail), mapped_end - tail);
    return reinterpret_cast<PoolChunk*>(aligned);
}

void unlink_chunk(PoolChunk* c, int k) noexcept {
    if (c->prev) c->prev->next = c->next;
    else pools.room[k] = c->next;
    if (c->next) c->next->prev = c->prev;
    c->listed = false;
}

void list_chunk(PoolChunk* c, int k) noexcept {
    c->prev = nullptr;
    c->next = pools.room[k];
    if (c->next) c->next->prev = c;
    pools.room[k] = c;
    c->listed = true;
}

// One more chunk taken into use or emptied: the period of the budget of
// kept chunks turns once it has seen enough.  Under the lock.
void note_chunk_turn() noexcept {
    if (++pools.turns < KEEP_PERIOD_CHUNKS || pools.turns < 2 * std::max(pools.peak, pools.peak_before)) return;
    pools.peak_before = pools.peak;
    pools.peak = pools.in_use;
    pools.turns = 0;
}

// How many empty chunks may be kept now: the most in use at once recently,
// less those in use, within POOL_KEPT_BYTES, and never fewer than
// SPARE_CHUNKS.  Under the lock.
int64_t kept_chunks_budget() noexcept {
    constexpr int64_t most = int64_t(POOL_KEPT_BYTES / POOL_CHUNK_BYTES);
    int64_t budget = std::max(pools.peak, pools.peak_before) - pools.in_use;
    return std::max<int64_t>(SPARE_CHUNKS, std::min(budget, most));
}

// A chunk to take into use: a kept one, warm first, or one mapped from the
// system; nullptr when the system refuses.  Under the lock.
PoolChunk* take_chunk() noexcept {
    PoolChunk* c;
    if ((c = pools.warm)) {
        pools.warm = c->next;
        --pools.warm_count;
    } else if ((c = pools.cold)) {
        pools.cold = c->next;
        --pools.cold_count;
    } else {
        if (!(c = map_chunk())) return nullptr;
        pools.chunk_bytes += POOL_CHUNK_BYTES;
        ++pools.mapped;
    }
    if (++pools.in_use > pools.peak) pools.peak = pools.in_use;
    note_chunk_turn();
    return c;
}

// The page size, for the pages of a kept chunk past its header's.
size_t page_bytes() noexcept {
    static const size_t bytes = size_t(sysconf(_SC_PAGESIZE));
    return bytes;
}

// Lets the system take the pages of an emptied chunk back when it needs
// them, from the page after its header's up to where its blocks were ever
// made: a page it takes reads back as zeros, so the header's page, which
// holds the kept list's link, stays.
void let_system_take_chunk(PoolChunk* c) noexcept {
    char* first = reinterpret_cast<char*>(c) + page_bytes();
    char* made = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(c->fresh) + page_bytes() - 1) &
                                         ~uintptr_t(page_bytes() - 1));
    if (made > first) let_system_take(first, size_t(made - first));
}

// A block of class k from the pools, nullptr when the system refuses a
// chunk.  Under the lock.
void* pool_take(int k) noexcept {
    PoolChunk* c = pools.room[k];
    if (!c) {
        if (!(c = take_chunk())) return nullptr;
        c->bytes = uint32_t(pool_class_bytes(k));
        c->class_number = k;
        c->free = nullptr;
        c->fresh = reinterpret_cast<char*>(c) + sizeof(PoolChunk);
        c->end = reinterpret_cast<char*>(c) + POOL_CHUNK_BYTES;
        c->used = 0;
        list_chunk(c, k);
    }
    void* b;
    if (c->free) {
        b = c->free;
        c->free = c->free->next;
    } else {
        b = c->fresh;
        c->fresh += c->bytes;
    }
    ++c->used;
    if (!c->free && size_t(c->end - c->fresh) < c->bytes) unlink_chunk(c, k);
    return b;
}

// Takes the kept chunks past the budget off the cold list; returns them,
// linked, for the caller to give back to the system.  Under the lock.
PoolChunk* chunks_past_budget() noexcept {
    PoolChunk* gone = nullptr;
    int64_t budget = kept_chunks_budget();
    while (pools.cold && pools.warm_count + pools.cold_count > budget) {
        PoolChunk* c = pools.cold;
        pools.cold = c->next;
        --pools.cold_count;
        pools.chunk_bytes -= POOL_CHUNK_BYTES;
        c->next = gone;
        gone = c;
    }
    return gone;
}

// Gives a block back to its chunk; returns the chunk when it was emptied
// and is to be kept cold, in no list: its pages are to be made the system's
// before it is.  Under the lock.
PoolChunk* pool_give(void* block, int k) noexcept {
    PoolChunk* c = chunk_of(block);
    FreeBlock* f = static_cast<FreeBlock*>(block);
    f->next = c->free;
    c->free = f;
    if (--c->used == 0) {
        if (c->listed) unlink_chunk(c, k);
        --pools.in_use;
        note_chunk_turn();
        if (pools.warm_count < SPARE_CHUNKS) {
            c->next = pools.warm;
            pools.warm = c;
            ++pools.warm_count;
            return nullptr;
        }
        return c;
    }
    if (!c->listed) list_chunk(c, k);
    return nullptr;
}

// Keeps an emptied chunk cold, its pages already the system's to take;
// returns the chunks past the budget, linked, for the caller to give back
// to the system.  Under the lock.
PoolChunk* keep_cold(PoolChunk* c) noexcept {
    c->next = pools.cold;
    pools.cold = c;
    ++pools.cold_count;
    return chunks_past_budget();
}

// Gives a list of chunks back to the system.
void unmap_chunks(PoolChunk* list) noexcept {
    while (list) {
        PoolChunk* next = list->next;
        munmap(list, POOL_CHUNK_BYTES);
        list = next;
    }
}

void* system_pool_block(size_t total) noexcept {
    if (system_limit_refuses(total)) return nullptr;
    PoolLock hold;
    return pool_take(pool_class(total));
}

void give_pool_block(void* block) noexcept {
    PoolChunk* emptied;
    {
        PoolLock hold;
        emptied = pool_give(block, chunk_of(block)->class_number);
    }
    if (!emptied) return;
    // Outside the lock, and before another thread can take it (a taker
    // makes blocks in it).
    let_system_take_chunk(emptied);
    PoolChunk* gone;
    {
        PoolLock hold;
        gone = keep_cold(emptied);
    }
    unmap_chunks(gone);
}

// Gives every empty chunk kept for reuse back to the system.
void give_back_kept_chunks() noexcept {
    PoolChunk *warm, *cold;
    {
        PoolLock hold;
        warm = pools.warm;
        cold = pools.cold;
        pools.chunk_bytes -= size_t(pools.warm_count + pools.cold_count) * POOL_CHUNK_BYTES;
        pools.warm = pools.cold = nullptr;
        pools.warm_count = pools.cold_count = 0;
    }
    unmap_chunks(warm);
    unmap_chunks(cold);
}

// Gives back to the system what is kept for reuse: every kept mapping, the
// empty chunks of the pools, and the free memory the heap holds.
void give_back_what_is_kept() noexcept {
    give_back_kept_chunks();
    {
        std::lock_guard<std::mutex> hold(mapping_cache.lock);
        for (int c = 0; c < SIZE_CLASSES; ++c) {
            while (mapping_cache.count[c] > 0) {
                const KeptMapping& m = mapping_cache.kept[c][--mapping_cache.count[c]];
                munmap(m.raw, m.length);
            }
        }
        mapping_cache.bytes = 0;
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// A request to the system (make(size)), asked once more after what is kept
// for reuse is given back when it is refused.
template <class Make>
void* from_system(Make make, size_t size) noexcept {
    void* raw = make(size);
    if (raw) return raw;
    give_back_what_is_kept();
    return make(size);
}

// A kept mapping of the class of total bytes (length the class's), or a
// new one from make(length), asked again after what is kept is given back.
template <class Make>
void* take_mapping(size_t total, size_t& length, Make make) noexcept {
    int c = size_class(total, length);
    if (c >= SIZE_CLASSES) return nullptr;
    {
        std::lock_guard<std::mutex> hold(mapping_cache.lock);
        if (mapping_cache.count[c] > 0) {
            mapping_cache.bytes -= length;
            return mapping_cache.kept[c][--mapping_cache.count[c]].raw;
        }
    }
    return from_system(make, length);
}

void give_mapping(void* raw, size_t total) noexcept {
    size_t length;
    int c = size_class(total, length);
    {
        std::lock_guard<std::mutex> hold(mapping_cache.lock);
        if (mapping_cache.count[c] < CACHED_PER_CLASS && mapping_cache.bytes + length <= MAPPING_CACHE_BYTES) {
            // Before another thread can take it.
            let_system_take(raw, length);
            mapping_cache.kept[c][mapping_cache.count[c]++] = KeptMapping{raw, length};
            mapping_cache.bytes += length;
            return;
        }
    }
    munmap(raw, length);
}

size_t kept_chunk_bytes() noexcept {
    PoolLock hold;
    return size_t(pools.warm_count + pools.cold_count) * POOL_CHUNK_BYTES;
}

}  // namespace

size_t pool_chunk_bytes() {
    PoolLock hold;
    return pools.chunk_bytes;
}

size_t pool_kept_chunk_bytes() { return kept_chunk_bytes(); }

int64_t pool_chunks_mapped() {
    PoolLock hold;
    return pools.mapped;
}

size_t cached_mapping_bytes() {
    std::lock_guard<std::mutex> hold(mapping_cache.lock);
    return mapping_cache.bytes;
}

namespace {

// A block of the given payload size from the system (a mapping, a pool or
// the heap), counted among the live ones; nullptr when the system refuses.
inline void* block_from_system(size_t payload_bytes) noexcept {
    size_t total = payload_bytes + sizeof(RefBlock);
    void* raw;
    uint64_t mapped = 0;
    if (LARGE_BLOCKS_MAPPED && total >= LARGE_BLOCK_BYTES) {
        // Large blocks are mapped, asking for huge pages, or taken from the
        // mappings given back earlier.
        size_t length;
        raw = take_mapping(total, length, system_mapping);
        if (!raw) return nullptr;
        mapped = MAPPED_BIT;
    } else if (SMALL_BLOCKS_POOLED && total <= POOL_BLOCK_BYTES) {
        raw = from_system(system_pool_block, total);
        if (!raw) return nullptr;
    } else {
        raw = from_system(system_heap_block, total);
        if (!raw) return nullptr;
    }
    RefBlock* h = new (raw) RefBlock;
    h->reference_count.store(1, std::memory_order_relaxed);
    h->size = payload_bytes | mapped;
    allocation_hook.live_blocks.fetch_add(1, std::memory_order_relaxed);
    allocation_hook.live_bytes.fetch_add(int64_t(payload_bytes), std::memory_order_relaxed);
    return reinterpret_cast<char*>(raw) + sizeof(RefBlock);
}

// A request the system refused: asked once more after the cycle
// collection has given back all that waits for its next walk, when
// something does (cycles.h).
[[gnu::noinline, gnu::cold]] void* block_refused(size_t payload_bytes) noexcept {
    if (!collect_cycles_for_storage()) return nullptr;
    return block_from_system(payload_bytes);
}

}  // namespace

void* block_try_alloc(size_t payload_bytes) noexcept {
    if (injected_failure(payload_bytes)) return nullptr;
    if (payload_bytes > BLOCK_SIZE_MASK) return nullptr;
    void* p = block_from_system(payload_bytes);
    if (__builtin_expect(p != nullptr, 1)) return p;
    return block_refused(payload_bytes);
}

void* block_alloc(size_t payload_bytes) {
    void* p = block_try_alloc(payload_bytes);
    if (!p) exceptionjump(E_OUT_OF_STORAGE);
    return p;
}

namespace {

// Gives back the block of header h whose size word, stripped of every mark
// and of the inner bit, is size.
inline void give_block(RefBlock* h, uint64_t size) noexcept {
    allocation_hook.live_blocks.fetch_sub(1, std::memory_order_relaxed);
    allocation_hook.live_bytes.fetch_sub(int64_t(size & ~MAPPED_BIT), std::memory_order_relaxed);
    h->~RefBlock();
    if (size & MAPPED_BIT) {
        give_mapping(h, (size & ~MAPPED_BIT) + sizeof(RefBlock));
    } else if (SMALL_BLOCKS_POOLED && size + sizeof(RefBlock) <= POOL_BLOCK_BYTES) {
        give_pool_block(h);
    } else {
        std::free(h);
    }
}

// block_free of a block with marks or an inner block, out of the way of
// the plain one.
[[gnu::noinline, gnu::cold]] void free_marked(void* payload, uint64_t size) noexcept {
    RefBlock* h = header_of(payload);
    if (size & WATCHED_MARK) watched_block_freed();  // -> cycles.cpp
    if (size & INNER_BIT) {
        // The host goes, and the inner block with it.
        block_free(static_cast<char*>(payload) - host_offset(h));
        return;
    }
    give_block(h, size & (BLOCK_SIZE_MASK | MAPPED_BIT));
}

}  // namespace

void block_free(void* payload) noexcept {
    if (!payload) return;
    RefBlock* h = header_of(payload);
    uint64_t size = h->size;
    if (__builtin_expect((size & (INNER_BIT | BLOCK_MARK_MASK)) != 0, 0)) return free_marked(payload, size);
    give_block(h, size);
}

void* block_alloc_with_room(size_t before, size_t after) {
    if (before == 0) return block_alloc(after);
    before = (before + 7) & ~size_t(7);  // the header stays aligned
    char* host = static_cast<char*>(block_alloc(before + INNER_BYTES + after));
    return place_inner(host, before + INNER_BYTES, after);
}

size_t block_room_before(const void* payload) noexcept {
    RefBlock* h = header_of(payload);
    return (h->size & INNER_BIT) ? host_offset(h) - INNER_BYTES : 0;
}

size_t block_room_after(const void* payload) noexcept { return payload_bytes(header_of(payload)); }

namespace {

// The payload of an inner block moved by delta bytes (back when negative),
// its bytes where they were.
void* moved_payload(void* payload, int64_t delta) noexcept {
    if (delta == 0) return payload;
    RefBlock* h = header_of(payload);
    uint64_t offset = host_offset(h), after = payload_bytes(h), marks = h->size & BLOCK_MARK_MASK;
    int64_t count = h->reference_count.load(std::memory_order_relaxed);
    h->~RefBlock();
    char* host = static_cast<char*>(payload) - offset;
    return place_inner(host, uint64_t(int64_t(offset) + delta), uint64_t(int64_t(after) - delta), count, marks);
}

}  // namespace

void* block_move_back(void* payload, size_t bytes) noexcept { return moved_payload(payload, -int64_t(bytes)); }

void* block_move_ahead(void* payload, size_t bytes) noexcept { return moved_payload(payload, int64_t(bytes)); }

Cell* new_cells(uint64_t count) {
    if (count > MAX_ELEMENTS) exceptionjump(E_ARRAY_TOO_BIG);
    return static_cast<Cell*>(block_alloc(count ? count * sizeof(Cell) : sizeof(Cell)));
}

double* new_octonion() { return static_cast<double*>(block_alloc(8 * sizeof(double))); }
double* try_new_octonion() noexcept { return static_cast<double*>(block_try_alloc(8 * sizeof(double))); }

Value* new_value_block() {
    Value* v = static_cast<Value*>(block_alloc(sizeof(Value)));
    std::memset(static_cast<void*>(v), 0, sizeof(Value));
    return v;
}

Value* new_records(uint64_t count) {
    Value* v = static_cast<Value*>(block_alloc(count * sizeof(Value)));
    std::memset(static_cast<void*>(v), 0, count * sizeof(Value));
    return v;
}

Cell* new_shape(int32_t rank) { return new_cells(uint64_t(rank > 0 ? rank : 0)); }

char* stringdup(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* p = static_cast<char*>(block_alloc(n));
    std::memcpy(p, text, n);
    return p;
}

char* stringcat(const char* a, const char* b) {
    size_t na = std::strlen(a), nb = std::strlen(b);
    char* p = static_cast<char*>(block_alloc(na + nb + 1));
    std::memcpy(p, a, na);
    std::memcpy(p + na, b, nb);
    p[na + nb] = '\0';
    return p;
}

void make_permanent(void* p) {
    RefBlock* h = header_of(p);
    h->reference_count.store(-1, std::memory_order_relaxed);
    // Never given back, so never counted as live.
    allocation_hook.live_blocks.fetch_sub(1, std::memory_order_relaxed);
    allocation_hook.live_bytes.fetch_sub(int64_t(payload_bytes(h)), std::memory_order_relaxed);
}

Cell* new_permanent_cell() {
    Cell* c = new_cells(1);
    make_permanent(c);
    c->cell_type = CELL_NONE;
    return c;
}

int64_t live_blocks() { return allocation_hook.live_blocks.load(std::memory_order_relaxed); }
int64_t live_bytes() { return allocation_hook.live_bytes.load(std::memory_order_relaxed); }

// The program's own storage: the road of the blocks (pools, kept mappings,
// heap; a refused request asked again after what is kept goes back), with a
// header of its own ahead of the storage: where the storage it lies in
// begins, and which of the three it is.  None of it is counted among the
// live blocks.
namespace {

struct StorageHeader {
    uint64_t total;  // the bytes taken, and which of the three it is
    uint64_t lead;   // from where they begin to the storage's first byte
};
static_assert(sizeof(StorageHeader) == 16, "the storage stays 16-byte aligned");
constexpr uint64_t STORAGE_MAPPED = uint64_t(1) << 63;
constexpr uint64_t STORAGE_POOLED = uint64_t(1) << 62;
constexpr uint64_t STORAGE_KIND_BITS = STORAGE_MAPPED | STORAGE_POOLED;

// Whether the test limit on what is had from the system refuses storage of
// bytes more (see AllocationHook::storage_limited).
bool storage_refused(size_t bytes) noexcept {
    if (!allocation_hook.storage_limited.load(std::memory_order_relaxed)) return false;
    uint64_t limit = allocation_hook.system_limit.load(std::memory_order_relaxed);
    return limit != 0 && system_limit_passed(limit, bytes, true);
}

// (Through the blocks' own maker, so that the pools' inner steps stay
// inlined there: the test limit then sees storage as it sees a block.)
void* storage_pool_block(size_t total) noexcept {
    if (storage_refused(total)) return nullptr;
    return system_pool_block(total);
}

void* storage_heap_block(size_t total) noexcept {
    if (storage_refused(total)) return nullptr;
    return std::malloc(total);
}

void* storage_mapping(size_t length) noexcept {
    if (storage_refused(length)) return nullptr;
    return new_mapping(length);
}

// Whether the test hook, watching the storage road, refuses this request
// (see AllocationHook::storage_watched): out of line, so that the road
// pays a load and a branch while it is not watched.
[[gnu::noinline]] bool storage_request_refused() noexcept {
    allocation_hook.storage_requests.fetch_add(1, std::memory_order_relaxed);
    int64_t n = allocation_hook.storage_refuse_at.load(std::memory_order_relaxed);
    for (;;) {
        if (n <= 0) return false;
        if (n == 1 && allocation_hook.storage_refuse_on.load(std::memory_order_relaxed)) break;
        if (allocation_hook.storage_refuse_at.compare_exchange_weak(n, n - 1, std::memory_order_relaxed)) {
            if (n != 1) return false;
            break;
        }
    }
    allocation_hook.storage_refused.fetch_add(1, std::memory_order_relaxed);
    return true;
}

}  // namespace

void watch_storage(int64_t n, bool from_then_on) noexcept {
    allocation_hook.storage_watched.store(false, std::memory_order_relaxed);
    allocation_hook.storage_requests.store(0, std::memory_order_relaxed);
    allocation_hook.storage_refused.store(0, std::memory_order_relaxed);
    allocation_hook.storage_refuse_on.store(from_then_on, std::memory_order_relaxed);
    allocation_hook.storage_refuse_at.store(n > 0 ? n : 0, std::memory_order_relaxed);
    allocation_hook.storage_watched.store(true, std::memory_order_release);
}

void unwatch_storage() noexcept {
    allocation_hook.storage_watched.store(false, std::memory_order_relaxed);
    allocation_hook.storage_refuse_at.store(0, std::memory_order_relaxed);
    allocation_hook.storage_refuse_on.store(false, std::memory_order_relaxed);
}

namespace {

// The program's storage of bytes at alignment from the system; nullptr
// when it refuses.
void* storage_from_system(size_t bytes, size_t alignment) noexcept {
    // The storage begins at the first multiple of alignment past the header.
    size_t total = sizeof(StorageHeader) + bytes + (alignment - sizeof(StorageHeader));
    void* raw;
    uint64_t kind = 0;
    if (LARGE_BLOCKS_MAPPED && total >= LARGE_BLOCK_BYTES) {
        size_t length;
        raw = take_mapping(total, length, storage_mapping);
        kind = STORAGE_MAPPED;
    } else if (SMALL_BLOCKS_POOLED && total <= POOL_BLOCK_BYTES) {
        // A pool whose class wants a chunk of its own may be refused where
        // the heap still has the few bytes asked for.
        raw = from_system(storage_pool_block, total);
        if (raw) kind = STORAGE_POOLED;
        else raw = storage_heap_block(total);
    } else {
        raw = from_system(storage_heap_block, total);
    }
    if (!raw) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    uintptr_t first = (start + sizeof(StorageHeader) + alignment - 1) & ~uintptr_t(alignment - 1);
    StorageHeader* h = reinterpret_cast<StorageHeader*>(first) - 1;
    h->total = total | kind;
    h->lead = first - start;
    storage_held.fetch_add(int64_t(total), std::memory_order_relaxed);
    return reinterpret_cast<void*>(first);
}

}  // namespace

void* storage_try_alloc(size_t bytes, size_t alignment) noexcept {
    if (allocation_hook.storage_watched.load(std::memory_order_relaxed) && storage_request_refused()) return nullptr;
    if (alignment < alignof(StorageHeader) * 2) alignment = alignof(StorageHeader) * 2;
    if (bytes >= (uint64_t(1) << 60) || alignment >= (uint64_t(1) << 40)) return nullptr;
    void* p = storage_from_system(bytes, alignment);
    // Refused: asked once more after the cycle collection has given back
    // what waits for it, as a block is.
    if (!p && collect_cycles_for_storage()) p = storage_from_system(bytes, alignment);
    return p;
}

void storage_free(void* p) noexcept {
    if (!p) return;
    const StorageHeader* h = static_cast<const StorageHeader*>(p) - 1;
    uint64_t total = h->total & ~STORAGE_KIND_BITS, kind = h->total & STORAGE_KIND_BITS;
    void* raw = static_cast<char*>(p) - h->lead;
    storage_held.fetch_sub(int64_t(total), std::memory_order_relaxed);
    if (kind == STORAGE_MAPPED) give_mapping(raw, total);
    else if (kind == STORAGE_POOLED) give_pool_block(raw);
    else std::free(raw);
}

void* storage_try_realloc(void* p, size_t bytes) noexcept {
    if (!p) return storage_try_alloc(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    const StorageHeader* h = static_cast<const StorageHeader*>(p) - 1;
    // The bytes it holds: from p to the end of what was taken.
    size_t held = (h->total & ~STORAGE_KIND_BITS) - h->lead;
    void* q = storage_try_alloc(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(held, bytes));
    storage_free(p);
    return q;
}

int64_t storage_bytes() { return storage_held.load(std::memory_order_relaxed); }
