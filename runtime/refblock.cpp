// Reference counts on blocks: the release of what a block holds when its
// last holder lets go, and the whole-value reference routines.  The blocks
// are made and given back in blocks.cpp; the watch a count going down may
// mark is in cycles.cpp.
#include "refblock.h"

#include "cycles.h"
#include "opcodes.h"

bool counts_shared = false;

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

// One holder less on a block of records, or of elements cells; true when
// it was the last (the block is dead).  Others remaining: last_holder ->
// note_count_down (cycles.h), the watch.
inline bool last_holder(Value* records) {
    if (count_down(records)) return true;
    note_count_down(records, false, 0);
    return false;
}
inline bool last_holder(Cell* data, uint32_t elements) {
    if (count_down(data)) return true;
    note_count_down(data, true, elements);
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
            if (last_holder(static_cast<Value*>(block))) bury(static_cast<Value*>(block));
            break;
        }
    });
}

void give_back_records() {
    giving_back = true;
    while (RefBlock* h = dead_records) {
        dead_records = reinterpret_cast<RefBlock*>(intptr_t(h->reference_count.load(std::memory_order_relaxed)));
        Value* records = reinterpret_cast<Value*>(reinterpret_cast<char*>(h) + sizeof(RefBlock));
        const uint64_t n = records_in(records);
        if (n == 1) {
            // A nested item or a symbol's value: one record.
            give_back(records[0], nullptr);
        } else {
            // A code block: its records up to the end record.
            for (uint64_t i = 0; i < n && records[i].flags != 0; ++i) give_back(records[i], records);
        }
        block_free(records);  // -> blocks.cpp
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
    block_free(data);  // -> blocks.cpp
}

}  // namespace

void release_data(Cell* data, uint32_t flags, uint32_t elements) noexcept {
    if (!data) return;
    if (last_holder(data, elements)) free_data(data, flags, elements);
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
