// The allocation hook, the typed block makers and the whole-value reference
// routines.
#include "refblock.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "errors.h"
#include "opcodes.h"

AllocationHook allocation_hook;
bool counts_shared = false;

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
// its host's payload, with after bytes from it to the host's end.
void* place_inner(char* host, uint64_t offset, uint64_t after) noexcept {
    char* payload = host + offset;
    RefBlock* h = new (payload - sizeof(RefBlock)) RefBlock;
    h->reference_count.store(1, std::memory_order_relaxed);
    h->size = after | INNER_BIT;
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

// Whether the test limit on what is had from the system refuses a request
// for bytes more (see AllocationHook::system_limit).
bool system_limit_refuses(size_t bytes) noexcept {
    uint64_t limit = allocation_hook.system_limit.load(std::memory_order_relaxed);
    if (limit == 0) return false;
    uint64_t held = uint64_t(allocation_hook.live_bytes.load(std::memory_order_relaxed));
    {
        std::lock_guard<std::mutex> hold(mapping_cache.lock);
        held += mapping_cache.bytes;
    }
    if (held + bytes <= limit) return false;
    allocation_hook.system_refusals.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void* system_mapping(size_t length) noexcept {
    if (system_limit_refuses(length)) return nullptr;
    void* raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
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
// size class.  A chunk whose blocks are all given back goes back to the
// system whole (SPARE_CHUNKS are kept empty for reuse), so that the address
// space a session's many small blocks took is the system's again once they
// are all gone: the heap gives back only from its top, and one block still
// held there keeps all below it.  Blocks may be made and given back on any
// thread: the pools' lists are held under one lock, held for a few
// instructions.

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

struct Pools {
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
    PoolChunk* room[POOL_CLASSES] = {};  // chunks with room, by class
    PoolChunk* spare = nullptr;
    int spares = 0;
    size_t chunk_bytes = 0;  // mapped for the pools now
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

// A block of class k from the pools, nullptr when the system refuses a
// chunk.  Under the lock.
void* pool_take(int k) noexcept {
    PoolChunk* c = pools.room[k];
    if (!c) {
        if ((c = pools.spare)) {
            pools.spare = c->next;
            --pools.spares;
        } else {
            if (!(c = map_chunk())) return nullptr;
            pools.chunk_bytes += POOL_CHUNK_BYTES;
        }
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

// Gives a block back to its chunk; returns the chunk when it is to go back
// to the system.  Under the lock.
PoolChunk* pool_give(void* block, int k) noexcept {
    PoolChunk* c = chunk_of(block);
    FreeBlock* f = static_cast<FreeBlock*>(block);
    f->next = c->free;
    c->free = f;
    if (--c->used == 0) {
        if (c->listed) unlink_chunk(c, k);
        if (pools.spares < SPARE_CHUNKS) {
            c->next = pools.spare;
            pools.spare = c;
            ++pools.spares;
            return nullptr;
        }
        pools.chunk_bytes -= POOL_CHUNK_BYTES;
        return c;
    }
    if (!c->listed) list_chunk(c, k);
    return nullptr;
}

void* system_pool_block(size_t total) noexcept {
    if (system_limit_refuses(total)) return nullptr;
    PoolLock hold;
    return pool_take(pool_class(total));
}

void give_pool_block(void* block) noexcept {
    PoolChunk* gone;
    {
        PoolLock hold;
        gone = pool_give(block, chunk_of(block)->class_number);
    }
    if (gone) munmap(gone, POOL_CHUNK_BYTES);
}

// Gives the empty chunks kept for reuse back to the system.
void give_back_spare_chunks() noexcept {
    PoolChunk* list;
    {
        PoolLock hold;
        list = pools.spare;
        pools.spare = nullptr;
        pools.chunk_bytes -= size_t(pools.spares) * POOL_CHUNK_BYTES;
        pools.spares = 0;
    }
    while (list) {
        PoolChunk* next = list->next;
        munmap(list, POOL_CHUNK_BYTES);
        list = next;
    }
}

// Gives back to the system what is kept for reuse: every kept mapping, the
// empty chunks of the pools, and the free memory the heap holds.
void give_back_what_is_kept() noexcept {
    give_back_spare_chunks();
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

void* take_mapping(size_t total, size_t& length) {
    int c = size_class(total, length);
    if (c >= SIZE_CLASSES) return nullptr;
    {
        std::lock_guard<std::mutex> hold(mapping_cache.lock);
        if (mapping_cache.count[c] > 0) {
            mapping_cache.bytes -= length;
            return mapping_cache.kept[c][--mapping_cache.count[c]].raw;
        }
    }
    return from_system(system_mapping, length);
}

// Lets the system take a kept mapping's pages back when it needs them; they
// stay in place, cheap to touch again, until it does.
void let_system_take(void* raw, size_t length) noexcept {
#ifdef MADV_FREE
    if (madvise(raw, length, MADV_FREE) == 0) return;
#endif
    madvise(raw, length, MADV_DONTNEED);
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

}  // namespace

size_t pool_chunk_bytes() {
    PoolLock hold;
    return pools.chunk_bytes;
}

size_t cached_mapping_bytes() {
    std::lock_guard<std::mutex> hold(mapping_cache.lock);
    return mapping_cache.bytes;
}

void* block_try_alloc(size_t payload_bytes) noexcept {
    if (injected_failure(payload_bytes)) return nullptr;
    if (payload_bytes >= INNER_BIT) return nullptr;
    size_t total = payload_bytes + sizeof(RefBlock);
    void* raw;
    uint64_t mapped = 0;
    if (LARGE_BLOCKS_MAPPED && total >= LARGE_BLOCK_BYTES) {
        // Large blocks are mapped, asking for huge pages, or taken from the
        // mappings given back earlier.
        size_t length;
        raw = take_mapping(total, length);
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

void* block_alloc(size_t payload_bytes) {
    void* p = block_try_alloc(payload_bytes);
    if (!p) exceptionjump(E_OUT_OF_STORAGE);
    return p;
}

void block_free(void* payload) noexcept {
    if (!payload) return;
    RefBlock* h = header_of(payload);
    uint64_t size = h->size;
    if (size & INNER_BIT) {
        // The host goes, and the inner block with it.
        block_free(static_cast<char*>(payload) - host_offset(h));
        return;
    }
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

size_t block_room_after(const void* payload) noexcept { return header_of(payload)->size & ~(MAPPED_BIT | INNER_BIT); }

namespace {

// The payload of an inner block moved by delta bytes (back when negative),
// its bytes where they were.
void* moved_payload(void* payload, int64_t delta) noexcept {
    if (delta == 0) return payload;
    RefBlock* h = header_of(payload);
    uint64_t offset = host_offset(h), after = h->size & ~INNER_BIT;
    h->~RefBlock();
    char* host = static_cast<char*>(payload) - offset;
    return place_inner(host, uint64_t(int64_t(offset) + delta), uint64_t(int64_t(after) - delta));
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
    allocation_hook.live_bytes.fetch_sub(int64_t(h->size & ~MAPPED_BIT), std::memory_order_relaxed);
}

Cell* new_permanent_cell() {
    Cell* c = new_cells(1);
    make_permanent(c);
    c->cell_type = CELL_NONE;
    return c;
}

int64_t live_blocks() { return allocation_hook.live_blocks.load(std::memory_order_relaxed); }
int64_t live_bytes() { return allocation_hook.live_bytes.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// What a record holds.

// Whether an OPERATOR record's data pointer names a code block (CHECK's
// pointer at the code of its FUNCTION) rather than a text (a label's mark):
// a conditional mark keeps the marked operation as its operand, a second
// mark the first one's operand in the record's elements, and a suffix word
// the rewritten operation as its operand.
bool points_at_code(const Value& v) noexcept {
    uint16_t op = opcode_of(v), inner = operand_of(v);
    if (op == CHECK || inner == CHECK) return true;
    return (inner == IF_YES || inner == IF_NO) && uint16_t(v.elements & 0xFFFF) == CHECK;
}

namespace {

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

// Blocks of records whose count has reached 0 and whose records have still
// to give back what they hold.  They are chained through their count words
// (nobody counts on them any more), so that giving back a long chain of
// items needs neither recursion nor storage.
thread_local RefBlock* dead_records = nullptr;
thread_local bool giving_back = false;

void give_back_records();

void bury(Value* records) {
    RefBlock* h = header_of(records);
    h->reference_count.store(reinterpret_cast<intptr_t>(dead_records), std::memory_order_relaxed);
    dead_records = h;
    if (!giving_back) give_back_records();
}

// The blocks whose count going down may leave a record the cycle collection
// watches to cycles alone (see the cycles below), and the mark that one
// went down since the collection last looked.  The set and its filter are
// written by the main thread only while no order is out; the mark may be
// set by a slot.
std::unordered_set<const void*> watched_blocks;
uint64_t watch_filter = 0;  // one bit for every watched block's hash
std::atomic<bool> watched_count_down{false};

inline uint64_t watch_bit(const void* block) {
    return uint64_t(1) << ((uintptr_t(block) * UINT64_C(0x9E3779B97F4A7C15)) >> 58);
}

// Notes that a holder of block (a block of records or of cells) let go and
// others remain.  A last holder letting go needs no note: the blocks of a
// watched path from there on down are given back in turn until one with
// other holders is reached (the watched record at its end has the
// collection's own), and that one is noted.
[[gnu::noinline, gnu::cold]] void note_if_watched(const void* block) noexcept {
    if (watched_blocks.count(block)) watched_count_down.store(true, std::memory_order_relaxed);
}
inline void note_count_down(const void* block) noexcept {
    uint64_t filter = watch_filter;
    if (__builtin_expect(filter != 0, 0) && (filter & watch_bit(block))) note_if_watched(block);
}

// One holder less on block; true when it was the last (the block is dead).
inline bool last_holder(void* block) {
    if (count_down(block)) return true;
    note_count_down(block);
    return false;
}

void give_back_cells(Cell* data, uint32_t elements) {
    for (uint32_t i = 0; i < elements; ++i) {
        const Cell& c = data[i];
        if (c.cell_type == CELL_OCTONION) release(c.payload.octonion);
        else if (c.cell_type == CELL_NESTED && c.payload.nested && last_holder(c.payload.nested)) bury(c.payload.nested);
    }
}

void give_back(const Value& v, const Value* own) {
    for_each_block(v, own, [&](void* block, BlockKind kind) {
        switch (kind) {
        case PLAIN_BLOCK: release(block); break;
        case CELL_BLOCK: release_data(static_cast<Cell*>(block), v.flags, v.elements); break;
        case RECORD_BLOCK:
            if (last_holder(block)) bury(static_cast<Value*>(block));
            break;
        }
    });
}

void give_back_records() {
    giving_back = true;
    while (RefBlock* h = dead_records) {
        dead_records = reinterpret_cast<RefBlock*>(intptr_t(h->reference_count.load(std::memory_order_relaxed)));
        Value* records = reinterpret_cast<Value*>(reinterpret_cast<char*>(h) + sizeof(RefBlock));
        if (h->size == sizeof(Value)) {
            // A nested item or a symbol's value: one record.
            give_back(records[0], nullptr);
        } else {
            // A code block: its records up to the end record.
            uint64_t n = h->size / sizeof(Value);
            for (uint64_t i = 0; i < n && records[i].flags != 0; ++i) give_back(records[i], records);
        }
        block_free(records);
    }
    giving_back = false;
}

}  // namespace

namespace {

// The rest of release_data, once its last holder let go of data.
[[gnu::noinline]] void free_data(Cell* data, uint32_t flags, uint32_t elements) noexcept {
    if (flags & (STRUCTURED | HASOCTONION)) {
        bool outer = !giving_back;
        giving_back = true;
        give_back_cells(data, elements);
        if (outer) give_back_records();
    }
    block_free(data);
}

}  // namespace

void release_data(Cell* data, uint32_t flags, uint32_t elements) noexcept {
    if (!data) return;
    if (last_holder(data)) free_data(data, flags, elements);
}

void release_records(Value* records) noexcept {
    if (records && last_holder(records)) bury(records);
}

void release_cell(const Cell& c) noexcept {
    if (c.cell_type == CELL_OCTONION) release(c.payload.octonion);
    else if (c.cell_type == CELL_NESTED) release_records(c.payload.nested);
}

void retain_any_blocks(const Value& v) noexcept {
    for_each_block(v, nullptr, [](void* block, BlockKind) { retain(block); });
}

void freestruct_any(const Value& v) noexcept {
    bool outer = !giving_back;
    giving_back = true;
    give_back(v, nullptr);
    if (outer) give_back_records();
}

void freedatastruct_any(const Value& v) noexcept {
    if (v.rank == KIND_FUNCTION) release_records(v.code_pointer);
    else if (v.rank >= 0) release_data(v.data_pointer, v.flags, v.elements);
}

void cleanup(Value* records) noexcept {
    // Each record is emptied once it has given back what it held, so that
    // an array is cleaned up once however often this is called on it.
    for (Value* r = records; r->flags != 0; ++r) {
        freestruct(*r);
        *r = Value{};
    }
}

void referencefun(Value* f) {
    uint64_t n = uint64_t(f->elements) + 2;
    Value* old = f->code_pointer;
    Value* copy = new_records(n);
    for (uint64_t i = 0; i < n; ++i) {
        Value r = old[i];
        // Every block is shared, with a reference of the copy's own; the
        // header copy and the CHECK records point at their own block.
        bool own = r.code_pointer == old &&
                   (r.rank == KIND_FUNCTION || (r.rank == KIND_OPERATOR && points_at_code(r)));
        if (own) r.code_pointer = copy;
        for_each_block(r, copy, [](void* block, BlockKind) { retain(block); });
        copy[i] = r;
    }
    f->code_pointer = copy;
}

// ---------------------------------------------------------------------------
// Cycles.  Only a symbol's value record can be written after it is made, so
// every cycle of references passes through one: a FUNCTION that names its
// own variable, two variables whose values name each other.  Once the table
// lets go of such records, the cycles they lie on keep them alive.  The
// collection counts, for every block reachable from the candidates that can
// point at others, the references coming from within; a block with more
// holders than that is held from outside, and so is everything it reaches.
// The records of the rest are emptied, which breaks every cycle among them,
// and the ordinary releases then give it all back.

// A walk costs as much as the graph it reaches, which may be large (a
// FUNCTION that names a large nested value whose name has gone): the watched
// records are not walked again after a sentence unless something may have
// left one of them to cycles alone.  A watched record found alive is reached
// from a block held from outside the graph; it stays alive until the count
// of a block on the path from there goes down (its outside holder lets go,
// or an edge of the path is cut and the block it pointed at is given up),
// or until an outside holder comes within reach without a count changing
// (SET moves a value into a variable, and then its ADDRESS gives up its
// hold on the variable's record: every watched record lies at the end of
// its own path).  The blocks of those paths are watched: a count going down
// on one of them, or a record newly detached, has the next collect_detached
// walk all watched records again; otherwise it walks nothing.

namespace {

// The symbol value records the table has let go of that something else
// still held when it did, each with a reference of its own: a cycle may be
// all that holds them once their other holders are gone.
std::vector<Value*> detached;
// A record was detached since the watched ones were last walked together.
bool watch_due = false;

void watch_block(const void* block) {
    watched_blocks.insert(block);
    watch_filter |= watch_bit(block);
}

// The walks' own storage (their graph and lists) comes from the C++ heap:
// a request of theirs that test hooks refuse throws as the heap would.
void walk_storage_request() {
    if (cycle_walk_fail_at > 0 && --cycle_walk_fail_at == 0) throw std::bad_alloc();
}

// Walks the graph reachable from the candidates, gives back what only
// cycles hold and keeps the rest watched, in detached (which has room for
// them).  full: the candidates are detached itself, every watched record,
// and the blocks their life depends on are watched anew.  Returns false,
// having changed nothing, when the walk cannot have the storage it needs.
bool walk(Value* const* candidates, size_t n, bool full) {
    struct Node {
        int64_t inner = 0;       // references from blocks of the graph
        void* from = nullptr;    // a live block: the live block it was reached from
        uint32_t elements = 0;   // a cell block: the cells in use
        bool cells = false;      // a cell block (else a block of records)
        bool live = false;
        bool on_path = false;    // watched as a block on a path to an outside holder
    };
    std::unordered_map<void*, Node> graph;
    std::vector<void*> pending;
    std::vector<Value*> dead;
    std::vector<Value*> kept;
    try {
    // Calls f on every block of the graph that block points at.
    auto edges = [&](void* block, const Node& node, auto&& f) {
        if (node.cells) {
            const Cell* c = static_cast<const Cell*>(block);
            for (uint32_t i = 0; i < node.elements; ++i)
                if (c[i].cell_type == CELL_NESTED && c[i].payload.nested) f(static_cast<void*>(c[i].payload.nested), false, 0u);
            return;
        }
        Value* records = static_cast<Value*>(block);
        RefBlock* h = header_of(block);
        uint64_t count = h->size == sizeof(Value) ? 1 : h->size / sizeof(Value);
        for (uint64_t i = 0; i < count && (count == 1 || records[i].flags != 0); ++i) {
            const Value& v = records[i];
            for_each_block(v, count == 1 ? nullptr : records, [&](void* b, BlockKind kind) {
                if (kind == RECORD_BLOCK) f(b, false, 0u);
                else if (kind == CELL_BLOCK && (v.flags & STRUCTURED)) f(b, true, v.elements);
            });
        }
    };
    auto visit = [&](void* b, bool cells, uint32_t elements) {
        if (refcount(b) <= 0) return;  // permanent
        walk_storage_request();
        auto [it, fresh] = graph.try_emplace(b);
        it->second.inner += 1;
        if (fresh) {
            it->second.cells = cells;
            it->second.elements = elements;
            pending.push_back(b);
        }
    };
    for (size_t i = 0; i < n; ++i) {
        walk_storage_request();
        auto [it, fresh] = graph.try_emplace(candidates[i]);
        it->second.inner += 1;  // the caller's own reference
        if (fresh) pending.push_back(candidates[i]);
    }
    while (!pending.empty()) {
        void* b = pending.back();
        pending.pop_back();
        Node node = graph[b];  // visit may grow the table
        edges(b, node, visit);
    }
    cycle_blocks_walked += int64_t(graph.size());
    // What is held from outside lives, and so does all it reaches (breadth
    // first, so that the path back to an outside holder is short).
    for (auto& [b, node] : graph)
        if (refcount(b) > node.inner) {
            node.live = true;
            pending.push_back(b);
        }
    for (size_t next = 0; next < pending.size(); ++next) {
        void* b = pending[next];
        Node node = graph[b];
        edges(b, node, [&](void* c, bool, uint32_t) {
            auto it = graph.find(c);
            if (it != graph.end() && !it->second.live) {
                it->second.live = true;
                it->second.from = b;
                pending.push_back(c);
            }
        });
    }
    pending.clear();
    walk_storage_request();
    dead.reserve(graph.size());
    kept.reserve(n);
    } catch (std::bad_alloc&) {
        return false;
    }
    // From here on nothing asks for storage but the watch of the paths.
    // The records of the dead one-record blocks are emptied and given back.
    for (auto& [b, node] : graph)
        if (!node.live && !node.cells && header_of(b)->size == sizeof(Value)) dead.push_back(static_cast<Value*>(b));
    for (Value* v : dead) retain(v);
    for (Value* v : dead) {
        Value old = *v;
        *v = Value{};
        freestruct(old);
    }
    for (Value* v : dead) release_records(v);
    // The candidates that live on stay watched, with their references, and
    // so do the paths that keep them alive.
    for (size_t i = 0; i < n; ++i) {
        if (graph.find(candidates[i])->second.live) kept.push_back(candidates[i]);
        else release_records(candidates[i]);
    }
    if (full) {
        try {
            for (Value* v : kept)
                for (void* b = v; b;) {
                    Node& node = graph.find(b)->second;
                    if (node.on_path) break;  // the rest of the path is watched already
                    node.on_path = true;
                    watch_block(b);
                    b = node.from;
                }
        } catch (std::bad_alloc&) {
            // Without the whole watch, the next sentence walks them all again.
            watched_blocks.clear();
            watch_filter = 0;
            watch_due = true;
        }
        watched_count_down.store(false, std::memory_order_relaxed);
        detached.assign(kept.begin(), kept.end());  // no more than it held
    } else {
        if (!kept.empty()) watch_due = true;
        detached.insert(detached.end(), kept.begin(), kept.end());  // the caller made the room
    }
    return true;
}

}  // namespace

int64_t cycle_blocks_walked = 0;

int64_t cycle_walk_fail_at = 0;

void collect_cycles(Value* const* candidates, size_t n) {
    bool room = true;
    try {
        walk_storage_request();
        detached.reserve(detached.size() + n);
    } catch (std::bad_alloc&) {
        room = false;
    }
    if (room && walk(candidates, n, false)) return;
    if (room) {
        // Watched until the walk has its storage: the next sentence's end tries again.
        detached.insert(detached.end(), candidates, candidates + n);
        watch_due = true;
    } else {
        // Not even room to watch them: each reference goes back as a drop
        // gives it, and only what a cycle holds stays made.
        for (size_t i = 0; i < n; ++i) release_records(candidates[i]);
    }
}

void collect_detached() {
    if (detached.empty()) return;
    if (!watch_due && !watched_count_down.load(std::memory_order_relaxed)) return;
    watched_blocks.clear();
    watch_filter = 0;
    watch_due = false;
    // Without the storage for the walk, the watched records stay as they
    // are, and the next sentence's end tries again.
    if (!walk(detached.data(), detached.size(), true)) watch_due = true;
}
