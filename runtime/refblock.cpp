// The allocation hook, the typed block makers and the whole-value reference
// routines.
#include "refblock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "errors.h"
#include "opcodes.h"

AllocationHook allocation_hook;

namespace {

constexpr uint64_t MAPPED_BIT = uint64_t(1) << 63;

bool injected_failure(size_t payload_bytes) noexcept {
    allocation_hook.allocation_count.fetch_add(1, std::memory_order_relaxed);
    uint64_t made = allocation_hook.bytes_made.fetch_add(payload_bytes, std::memory_order_relaxed) + payload_bytes;
    uint64_t limit = allocation_hook.byte_limit.load(std::memory_order_relaxed);
    if (limit != 0 && made > limit) return true;
    int64_t n = allocation_hook.fail_at.load(std::memory_order_relaxed);
    if (n <= 0) return false;
    return allocation_hook.fail_at.fetch_sub(1, std::memory_order_relaxed) == 1;
}

}  // namespace

void* block_try_alloc(size_t payload_bytes) noexcept {
    if (injected_failure(payload_bytes)) return nullptr;
    if (payload_bytes > (size_t(1) << 62)) return nullptr;
    size_t total = payload_bytes + sizeof(RefBlock);
    void* raw;
    uint64_t mapped = 0;
    if (total >= LARGE_BLOCK_BYTES) {
        // Large blocks come straight from the system, asking for huge pages:
        // a fresh result then costs few page faults when it is first written.
        raw = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
        madvise(raw, total, MADV_HUGEPAGE);
#endif
        mapped = MAPPED_BIT;
    } else {
        raw = std::malloc(total);
        if (!raw) return nullptr;
    }
    RefBlock* h = new (raw) RefBlock;
    h->reference_count.store(1, std::memory_order_relaxed);
    h->size = payload_bytes | mapped;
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
    h->~RefBlock();
    if (size & MAPPED_BIT) {
        munmap(h, (size & ~MAPPED_BIT) + sizeof(RefBlock));
    } else {
        std::free(h);
    }
}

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

Cell* new_permanent_cell() {
    Cell* c = new_cells(1);
    header_of(c)->reference_count.store(-1, std::memory_order_relaxed);
    c->cell_type = CELL_NONE;
    return c;
}

// ---------------------------------------------------------------------------

void freestruct(Value) {
    // Releasing a whole value gives back nothing: popped, overwritten,
    // forgotten and discarded records keep their blocks.
}

void cleanup(Value* records) {
    for (Value* r = records; r->flags != 0; ++r) freestruct(*r);
}

void freedatastruct(Value v) {
    if (!v.data_pointer) return;
    if (refcount(v.data_pointer) != 1) {
        drop(v.data_pointer);
        return;
    }
    if (v.rank == KIND_FUNCTION) {
        cleanup(v.code_pointer + 1);
        release(v.code_pointer);
        return;
    }
    if (v.flags & (STRUCTURED | HASOCTONION)) {
        Cell* c = v.data_pointer;
        for (uint32_t i = 0; i < v.elements; ++i) {
            if (c[i].cell_type == CELL_OCTONION) release(c[i].payload.octonion);
            // A nested item keeps its blocks: freestruct releases nothing.
        }
    }
    release(v.data_pointer);
}

namespace {

// A deep reference walk counts one holder more on every block it meets along
// every path.  Items can share blocks at many levels (a literal (x)[1000]
// whose x is (y)[1000] ...), so that the paths grow exponentially with the
// depth, and a reshape or a copy repeats the walk for every cell it copies.
// Past this many cells one walk stops counting path by path and pins every
// block it can reach instead: a copied cell then costs at most this many
// steps, and a pinned item none.
constexpr uint64_t DEEP_WALK_CELLS = uint64_t(1) << 12;

// What a pinned block's count grows by: no sequence of releases brings it
// back to one holder (so it is never changed in place) or to none (so it is
// never given back).  Counting too many holders is safe; too few is not.
constexpr int64_t PINNED_HOLDERS = int64_t(1) << 40;

// The walk's cells so far; false once it has given up.
bool walk_cells(Value* v, uint64_t& cells);

// A pinned item has every block behind it pinned too (none of them can be
// changed in place any more), so a walk ends there.
bool pinned_block(const void* p) { return refcount(p) > PINNED_HOLDERS / 2; }

bool walk_item(Value* v, uint64_t& cells) {
    if (pinned_block(v)) return true;
    retain(v);
    retain(v->data_pointer);
    retain(v->shape_pointer);
    return walk_cells(v, cells);
}

bool walk_cells(Value* v, uint64_t& cells) {
    if (v->rank < 0 || !(v->flags & (STRUCTURED | HASOCTONION)) || !v->data_pointer) return true;
    Cell* c = v->data_pointer;
    for (uint32_t i = 0; i < v->elements; ++i) {
        if (++cells > DEEP_WALK_CELLS) return false;
        if (c[i].cell_type == CELL_NESTED) {
            if (!walk_item(c[i].payload.nested, cells)) return false;
        } else if (c[i].cell_type == CELL_OCTONION) {
            retain(c[i].payload.octonion);
        }
    }
    return true;
}

// Pins every block reachable through v's cells, each block once, and v's
// own blocks when with_own is set.  Blocks pinned before are passed over, and
// so is what lies behind them.
void pin_reachable(Value* v, bool with_own) {
    std::unordered_set<const void*> seen;
    // True when this call pins p; false for no block, a block pinned before
    // and one this call has seen already (what lies behind those is done).
    auto pin = [&](void* p) {
        if (!p || pinned_block(p) || !seen.insert(p).second) return false;
        RefBlock* h = header_of(p);
        if (h->reference_count.load(std::memory_order_relaxed) > 0)
            h->reference_count.fetch_add(PINNED_HOLDERS, std::memory_order_relaxed);
        return true;
    };
    std::vector<Value*> pending;
    auto visit = [&](Value* item, bool own) {
        if (own) {
            if (!pin(item)) return;
            pin(item->shape_pointer);
            if (!pin(item->data_pointer)) return;  // its cells are seen to
        }
        if (item->rank >= 0 && (item->flags & (STRUCTURED | HASOCTONION)) && item->data_pointer)
            pending.push_back(item);
    };
    visit(v, with_own);
    while (!pending.empty()) {
        Value* item = pending.back();
        pending.pop_back();
        Cell* c = item->data_pointer;
        for (uint32_t i = 0; i < item->elements; ++i) {
            if (c[i].cell_type == CELL_NESTED) visit(c[i].payload.nested, true);
            else if (c[i].cell_type == CELL_OCTONION) pin(c[i].payload.octonion);
        }
    }
}

}  // namespace

void referencestructa(Value* v) {
    uint64_t cells = 0;
    if (!walk_item(v, cells)) pin_reachable(v, true);
}

void referencestruct(Value* v) {
    uint64_t cells = 0;
    if (!walk_cells(v, cells)) pin_reachable(v, false);
}

void referencesub(Value* v) {
    retain(v->data_pointer);
    retain(v->shape_pointer);
    if (v->rank < 0 || !(v->flags & (STRUCTURED | HASOCTONION)) || !v->data_pointer) return;
    Cell* c = v->data_pointer;
    for (uint32_t i = 0; i < v->elements; ++i) {
        if (c[i].cell_type == CELL_NESTED || c[i].cell_type == CELL_OCTONION) retain(c[i].payload.pointer);
    }
}

void reference_copy(Value* v) {
    if (v->rank == KIND_FUNCTION) {
        retain(v->code_pointer);
        return;
    }
    // An ADDRESS takes no reference: the address of a local slot points
    // into the stack, which is no block.
    if (v->rank < 0) return;
    retain(v->data_pointer);
    if (v->rank > 0) retain(v->shape_pointer);
    referencestruct(v);
}

void referencefun(Value* f) {
    uint64_t n = uint64_t(f->elements) + 2;
    Value* old = f->code_pointer;
    Value* copy = new_records(n);
    for (uint64_t i = 0; i < n; ++i) {
        Value r = old[i];
        if (r.data_pointer) {
            if (r.rank == KIND_OPERATOR && opcode_of(r) == NOOP) r.text_pointer = stringdup(r.text_pointer);
            else retain(r.data_pointer);
        }
        if (r.shape_pointer) {
            if (r.flags & NAME_BITS) r.name_pointer = stringdup(r.name_pointer);
            else retain(r.shape_pointer);
        }
        copy[i] = r;
    }
    f->code_pointer = copy;
}
