// The check of a value's record against its cells.
#include "record_check.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <unordered_set>

namespace records {

uint64_t check_item_limit = 0;

namespace {

// The walk of one value: every item block is looked at once, however many
// paths reach it (items may share blocks), so the check takes time of the
// value's blocks, not of its paths.
struct Walk {
    std::unordered_set<const Value*> seen;
    std::string failure;

    bool fail(const std::string& path, const std::string& what) {
        failure = path.empty() ? what : path + ": " + what;
        return false;
    }

    static std::string hex(uint32_t flags) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%X", flags);
        return b;
    }

    bool array(const Value& v, const std::string& path) {
        if (v.rank < 0) return true;
        uint32_t f = v.flags;
        bool scalar = v.rank == 0;
        if (scalar != bool(f & ISSCALAR)) return fail(path, "rank " + std::to_string(v.rank) + " with flags " + hex(f));
        uint64_t count = 1;
        if (!scalar) {
            if (!v.shape_pointer) return fail(path, "rank " + std::to_string(v.rank) + " without a shape");
            // An extent 0 leaves no cells, however large the others are (an
            // empty array may have such extents); beyond is any count past
            // the element field's.
            constexpr uint64_t BEYOND = uint64_t(UINT32_MAX) + 1;
            bool none = false;
            for (int j = 0; j < v.rank; ++j) {
                const Cell& e = v.shape_pointer[j];
                if (e.cell_type != CELL_INTEGER || e.payload.integer < 0)
                    return fail(path, "extent " + std::to_string(j) + " is no count");
                uint64_t x = uint64_t(e.payload.integer);
                if (x == 0) none = true;
                else count = count > BEYOND / x ? BEYOND : std::min(count * x, BEYOND);
            }
            if (none) count = 0;
            if (count == BEYOND) return fail(path, "extents beyond any count");
        }
        if (count != v.elements)
            return fail(path, std::to_string(v.elements) + " elements where the extents make " + std::to_string(count));
        // ISONEELEMENT lets a one-element array extend over another as a
        // scalar does; it may be missing: a reduction that leaves one cell
        // leaves an array of one cell that no dyadic function extends so.
        uint32_t shape = f & SHAPE_BITS;
        if (v.rank >= 1 && v.elements == 1 && !(f & ISONEELEMENT)) shape |= ISONEELEMENT;
        if (shape != shape_class(v.rank, v.elements))
            return fail(path, "shape flags " + hex(f & SHAPE_BITS) + " for rank " + std::to_string(v.rank) + " and " +
                                  std::to_string(v.elements) + " elements");
        if (v.elements == 0) {
            if (f & STRUCTURED) return fail(path, "STRUCTURED without cells");
            if (v.depth > 1) return fail(path, "depth " + std::to_string(v.depth) + " without cells");
            return true;
        }
        if (!v.data_pointer) return fail(path, std::to_string(v.elements) + " elements without a data block");
        bool nested = false;
        uint32_t deepest = 0;
        int32_t first_type = v.data_pointer[0].cell_type;
        bool one_type = true;
        for (uint32_t i = 0; i < v.elements; ++i) {
            const Cell& c = v.data_pointer[i];
            if (c.cell_type < CELL_NESTED || c.cell_type > CELL_OCTONION)
                return fail(path, "cell " + std::to_string(i) + " of no type (" + std::to_string(c.cell_type) + ")");
            one_type = one_type && c.cell_type == first_type;
            if (c.cell_type == CELL_OCTONION && !c.payload.octonion)
                return fail(path, "octonion cell " + std::to_string(i) + " without its parts");
            if (c.cell_type != CELL_NESTED) continue;
            nested = true;
            const Value* item = c.payload.nested;
            if (!item) return fail(path, "nested cell " + std::to_string(i) + " without its item");
            uint32_t d = item_depth(*item);
            if (d > deepest) deepest = d;
            if (item->rank >= 0 && check_item_limit != 0 && seen.size() >= check_item_limit && !seen.count(item))
                throw std::bad_alloc();
            if (item->rank >= 0 && seen.insert(item).second &&
                !array(*item, "item " + std::to_string(i) + (path.empty() ? "" : " of " + path)))
                return false;
        }
        if (nested != bool(f & STRUCTURED))
            return fail(path, nested ? "nested cells without STRUCTURED" : "STRUCTURED over simple cells");
        uint32_t depth = nested ? deepest + 1 : scalar ? 0 : 1;
        if (v.depth != depth)
            return fail(path, "depth " + std::to_string(v.depth) + " where its cells make " + std::to_string(depth));
        if (!(f & FLAGGED_BITS)) {
            uint32_t types = f & TYPE_BITS;
            if (!one_type || types != content_bit(first_type))
                return fail(path, "content bits " + hex(types) + " over cells of type " + std::to_string(first_type) +
                                      (one_type ? "" : " and others"));
        }
        return true;
    }
};

}  // namespace

bool agrees(const Value& v, std::string* why) {
    Walk w;
    if (w.array(v, "")) return true;
    if (why) *why = w.failure;
    return false;
}

bool session_agrees(const Value* first, const Value* last, SymbolTable* table, std::string* why) {
    std::string d;
    for (const Value* v = first; v <= last; ++v) {
        if (!agrees(*v, &d)) {
            if (why) *why = "stack value " + std::to_string(v - first + 1) + ": " + d;
            return false;
        }
    }
    if (!table) return true;
    for (SymbolEntry& bucket : table->bucket) {
        for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next) {
            if (!e->value || e->value->flags == 0) continue;
            if (!agrees(*e->value, &d)) {
                if (why) *why = std::string("symbol ") + e->name + ": " + d;
                return false;
            }
        }
    }
    return true;
}

SessionCheck check_session(const Value* first, const Value* last, SymbolTable* table, std::string* why) noexcept {
    try {
        return session_agrees(first, last, table, why) ? SessionCheck::AGREES : SessionCheck::DISAGREES;
    } catch (const std::bad_alloc&) {
        return SessionCheck::OUT_OF_STORAGE;
    }
}

}  // namespace records
