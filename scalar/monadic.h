// The monadic scalar-function frame: the one procedure behind every monadic
// scalar function.  It rewrites the value on top of the stack cell by cell:
// it picks the block that receives the result (the argument's own data
// block when nobody else holds it, else a fresh one), runs the homogeneous
// loop (one type switch, then a tight loop) or the mixed loop (a switch per
// cell), recurses through the stack for nested cells, splits large work
// among the coprocessor slots, merges their reports and sets the result's
// content flags.
//
// An instance is a struct derived from MonadicInstance; it supplies:
//
//   accepts(t)        the simple cell types its rules take (default: the
//                     numeric ones); every other type is refused with 994
//   special_refusal(path, t)
//                     a message that replaces the standard answer for a
//                     type on one path (default: none)
//   may_fail(t)       whether rule<t> can stop the loop: a value refused, or
//                     an octonion part block a slice cannot have (default:
//                     octonions only)
//   reads_tolerance   comparison_tolerance is read once into the loop state
//   reads_origin      index_origin is read once into the loop state
//   rule<T>(a, r, loop)
//                     writes r from a (r may be a itself, so it reads before
//                     it writes) and returns the content bit of r's type,
//                     with any flag it sets on the value (ISPROBABLE after a
//                     draw); it may set loop.error to refuse a value
//   serial(top, instruction, quads)
//                     the instance's own entry, called for nested items
//
// and its coprocessor slice, the adapter the coprocessor loop dispatches to
// (added to SLICE_LIST with M(...)):
//
//   MONADIC_SLICE(vec_name) { monadic_slice<name_range>(argument, order, quads, slot); }
//
// where name_range (which calls monadic_range<I>) runs the loops over a
// range.  The block choice, loops, recursion, split, flags, octonion part
// blocks and error table are those of the frame alone.
//
// Ownership: every pointer holds one reference.  A block is changed in place
// only while every block on the way to it is held once; a nested item held
// elsewhere too is rewritten through a copy that takes its own references.
// An error gives a fresh result block back and leaves the argument as it was
// (count included); in place, the cells before the failing one keep their
// results and the flags are made to describe the cells.
#pragma once

#include <cstdint>

#include "additive.h"
#include "coprocessor.h"
#include "dyadic.h"
#include "errors.h"
#include "interpreter.h"
#include "refblock.h"
#include "slices.h"
#include "stackroom.h"
#include "value.h"

// The two loops: the homogeneous one for a value flagged neither COMPLEXED
// nor STRUCTURED, the mixed one otherwise.
enum MonadicPath { PATH_HOMOGENEOUS, PATH_MIXED };

// What the element loops read: the same fields a monadic order carries, so
// that the main thread's share and a slice run the very same loops.
struct MonadicWork {
    const Cell* argument_data;  // the argument's cells
    Cell* result_data;          // the result block's cells (the argument's own in place)
    uint64_t element_count;
    uint32_t flags;             // the argument's flags: they choose the path
    bool fresh_block;           // the result block was allocated by this call
};

// The loop state: the dyadic template's (allocation mode, first refusal,
// recursion, comparison_tolerance when reads_tolerance), and the origin.
struct MonadicLoop : DyadicLoop {
    int64_t index_origin = 0;  // index_origin, when reads_origin
};

// The defaults of an instance.
struct MonadicInstance {
    static constexpr bool reads_tolerance = false;
    static constexpr bool reads_origin = false;
    static constexpr bool accepts(int32_t t) { return is_numeric_type(t); }
    static constexpr int special_refusal(MonadicPath, int32_t) { return 0; }
    static constexpr bool may_fail(int32_t t) { return t == CELL_OCTONION; }
};

// The message a cell of type t meets on a path, or 0: a nested cell goes to
// the recursion in the mixed loop and cannot stand in a homogeneous value;
// a type without a rule is an implementation restriction.
template <class I>
constexpr int monadic_refusal(MonadicPath path, int32_t t) {
    if (int code = I::special_refusal(path, t)) return code;
    if (t == CELL_NESTED) return path == PATH_HOMOGENEOUS ? E_IMPOSSIBLE_CASE : 0;
    return I::accepts(t) ? 0 : E_IMPLEMENTATION_RESTRICTION;
}

// ---------------------------------------------------------------------------
// Reading and writing cells, for the rules.

// The parts of a complex, quaternion or octonion cell, in storage order.
template <int32_t T>
inline void parts_of(const Cell& a, double* parts) {
    static_assert(T >= CELL_COMPLEX && T <= CELL_OCTONION);
    for (int j = 0; j < width_of(T); ++j) parts[j] = component<T>(a, j);
}

inline uint32_t put_integer(Cell& r, int64_t v) {
    r.cell_type = CELL_INTEGER;
    r.payload.integer = v;
    return HASINTEGER;
}

inline uint32_t put_real(Cell& r, double x) {
    r.cell_type = CELL_REAL;
    r.payload.real = x;
    return HASREAL;
}

// A complex, quaternion or octonion result (an octonion goes to the part
// block the frame's rule gives it).  Returns its content bit.
template <int32_t T>
inline uint32_t put_parts(Cell& r, const double* parts, DyadicLoop& loop) {
    static_assert(T >= CELL_COMPLEX && T <= CELL_OCTONION);
    if constexpr (T == CELL_OCTONION) {
        store_octonion(r, parts, loop);
    } else {
        r.cell_type = T;
        for (int j = 0; j < width_of(T); ++j) r.payload.parts[j] = parts[j];
    }
    return content_bit(T);
}

// The sum of the squares of count parts from parts[first] on, added in
// order, without scaling.
inline double sum_of_squares(const double* parts, int first, int count) {
    double s = 0;
    for (int j = first; j < first + count; ++j) s += parts[j] * parts[j];
    return s;
}

// ---------------------------------------------------------------------------
// One cell.

// Applies the rule of type T.  An octonion that becomes another type in a
// reused block gives up its part block once the rule has read it.
template <class I, int32_t T>
inline uint32_t apply_rule(const Cell& a, Cell& r, MonadicLoop& loop) {
    if constexpr (T == CELL_OCTONION) {
        double* old_parts = a.payload.octonion;
        uint32_t bits = I::template rule<T>(a, r, loop);
        if (!loop.fresh && r.cell_type != CELL_OCTONION) release(old_parts);
        return bits;
    } else {
        return I::template rule<T>(a, r, loop);
    }
}

// Puts right what an unwind leaves of a nested item being rewritten: an
// item held once gets its record back from the stack (the recursive call
// left it consistent); a copy that took its own references gives them back.
class ItemGuard {
public:
    ItemGuard(Value* pushed, Value* item, bool owned) : pushed_(pushed), item_(item), owned_(owned) {}
    ItemGuard(const ItemGuard&) = delete;
    ItemGuard& operator=(const ItemGuard&) = delete;
    ~ItemGuard() {
        if (!pushed_) return;
        if (owned_) *item_ = *pushed_;
        else freestruct(*pushed_);
    }
    void dismiss() { pushed_ = nullptr; }

private:
    Value* pushed_;
    Value* item_;
    bool owned_;
};

// A nested cell (main thread only: work with nested cells is never split).
// The item is pushed above the working stack pointer, rewritten there by the
// instance and stored back as r's item; 806 when the stack, or the room of
// the C stack, has no room for the level.  Returns STRUCTURED.
template <class I>
uint32_t recurse_item(const Cell& a, Cell& r, MonadicLoop& loop) {
    if (!loop.local_sp) {
        // A slice meets a nested cell only when the flags omit STRUCTURED.
        loop.error = E_IMPOSSIBLE_CASE;
        return 0;
    }
    if (loop.local_sp > stacktop || !stack_room_left()) raise_error(E_STACK_FULL, &loop.local_sp, loop.instruction);
    // Only the main thread gets here.  Items can share blocks, so that the
    // items of a small value are very many: an interrupt stops the walk at
    // each of them, before it is pushed.
    poll_signals();
    Value* item = a.payload.nested;
    // In place, an item whose block this cell alone holds is rewritten where
    // it lies (the push is a transfer); otherwise the pushed copy takes its
    // own references, so that the recursive call writes a fresh block.
    bool owned = !loop.fresh && sole_holder(item);
    Value* slot = loop.local_sp + 1;
    *slot = *item;
    if (!owned) reference_copy(slot);
    loop.local_sp = slot;
    ItemGuard guard(slot, item, owned);
    I::serial(slot, loop.instruction, loop.quads);
    if (owned) {
        *item = *slot;
    } else {
        Value* block = new_value_block();
        *block = *slot;
        // A reused cell gives up the shared item it held.
        if (!loop.fresh) release_records(item);
        r.cell_type = CELL_NESTED;
        r.payload.nested = block;
    }
    guard.dismiss();
    loop.local_sp = slot - 1;
    return STRUCTURED;
}

// ---------------------------------------------------------------------------
// The loops.

template <class I, int32_t T>
uint32_t tight_monadic(const Cell* a, Cell* r, uint64_t count, MonadicLoop& loop) {
    uint32_t content = 0;
    for (uint64_t i = 0; i < count; ++i) {
        content |= apply_rule<I, T>(a[i], r[i], loop);
        if constexpr (I::may_fail(T)) {
            if (loop.error) [[unlikely]] {
                loop.error_element = i;
                break;
            }
        }
    }
    return content;
}

// Runs the loop the argument's flags choose over the count elements from
// first on and returns the OR of the bits of the cells written; a refusal
// stops it at the failing element and is left in loop.error, the element in
// loop.error_element.
template <class I>
uint32_t monadic_stretch(const MonadicWork& w, uint64_t first, uint64_t count, MonadicLoop& loop) {
    loop.error_element = 0;
    const Cell* a = w.argument_data + first;
    Cell* r = w.result_data + first;
    uint32_t content = 0;
    if (!(w.flags & FLAGGED_BITS)) {
        // The flags promise one type: the range's first cell decides.
        on_type(a[0].cell_type, [&](auto tag) {
            constexpr int32_t T = decltype(tag)::type;
            constexpr int code = monadic_refusal<I>(PATH_HOMOGENEOUS, T);
            if constexpr (code != 0) {
                loop.error = code;
            } else {
                content = tight_monadic<I, T>(a, r, count, loop);
            }
        });
    } else {
        for (uint64_t i = 0; i < count; ++i) {
            on_type(a[i].cell_type, [&](auto tag) {
                constexpr int32_t T = decltype(tag)::type;
                constexpr int code = monadic_refusal<I>(PATH_MIXED, T);
                if constexpr (code != 0) {
                    loop.error = code;
                } else if constexpr (T == CELL_NESTED) {
                    content |= recurse_item<I>(a[i], r[i], loop);
                } else {
                    content |= apply_rule<I, T>(a[i], r[i], loop);
                }
            });
            if (loop.error) {
                loop.error_element = i;
                break;
            }
        }
    }
    loop.error_element += first;
    return content;
}

// Runs the loop over the elements [first, last], as monadic_stretch, in
// stretches (in_stretches: the main thread with no order out looks at the
// interrupt every POLL_CELLS elements).  The main thread runs it over its
// share, a slice over its slot's range.
template <class I>
uint32_t monadic_range(const MonadicWork& w, uint64_t first, uint64_t last, MonadicLoop& loop) {
    if constexpr (I::reads_tolerance) loop.tolerance = loop.quads->comparison_tolerance.data_pointer->payload.real;
    if constexpr (I::reads_origin) loop.index_origin = loop.quads->index_origin.data_pointer->payload.integer;
    loop.error_element = 0;
    if (last < first) return 0;
    return in_stretches(first, last, loop,
                        [&](uint64_t from, uint64_t count) { return monadic_stretch<I>(w, from, count, loop); });
}

// The first cell of the mixed loop that meets a refusal by its type, or n.
template <class I>
uint64_t first_refused(const Cell* cells, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) {
        bool refused = false;
        on_type(cells[i].cell_type, [&](auto tag) { refused = monadic_refusal<I>(PATH_MIXED, decltype(tag)::type) != 0; });
        if (refused) return i;
    }
    return n;
}

// An instance's loops over [first, last] of a work description
// (negative_range, flooring_range ...): compiled once, with the instance.
using MonadicRange = uint32_t (*)(const MonadicWork&, uint64_t, uint64_t, MonadicLoop&);
#define MONADIC_RANGE(name) uint32_t name(const MonadicWork& w, uint64_t first, uint64_t last, MonadicLoop& loop)

// ---------------------------------------------------------------------------
// The split among the coprocessor slots.

// The coprocessor slice of every instance: runs the instance's loops over
// its slot's range of the order and writes the slot's report.  It never
// unwinds; an error stops its loop and is recorded for the main thread,
// which reports it after the join.
// Consumes nothing; writes the result cells of its range and its report.
template <MonadicRange RANGE>
void monadic_slice(Value* argument, const CoprocessorOrder* order, SystemQuads* quads, int slot) {
    int64_t first, last;
    uint64_t content = 0;
    if (slice_range(order->element_count, processors, uint32_t(slot), first, last)) {
        MonadicWork w{order->right_data, order->result_data, uint64_t(order->element_count), argument->flags,
                      order->fresh_block != 0};
        MonadicLoop loop{};
        loop.fresh = w.fresh_block;
        loop.may_unwind = false;
        loop.quads = quads;
        content = RANGE(w, uint64_t(first), uint64_t(last), loop);
        if (loop.error) slice_error(uint32_t(slot), loop.error, int64_t(loop.error_element));
    }
    from_coprocessor[slot].result_flags = content;
}

// Runs the loops over all n elements: split among the slots when the work
// is large enough, else on the main thread alone.  Returns the bits of the
// cells written; a refusal is reported (after every slot has finished, for
// a split) and unwinds.
// Consumes nothing; leaves the result cells in w's result block.
template <class I>
uint32_t run_monadic_loops(const MonadicWork& w, MonadicRange range, const Value& argument, Value** spp,
                           const Value* instruction, MonadicLoop& loop) {
    uint64_t n = w.element_count;
    bool split = scalar_split(n, w.flags) && has_slice(slice_opcode(*instruction));
    // A mixed value rewritten in place keeps, after an error, the cells
    // before the refused one converted and the rest as they were, whatever
    // the slots: a refused type is found first and the work stays serial.
    if (split && !w.fresh_block && (w.flags & COMPLEXED)) split = first_refused<I>(w.argument_data, n) == n;
    if (!split) {
        uint32_t content = range(w, 0, n - 1, loop);
        if (loop.error) raise_error(loop.error, spp, instruction);
        return content;
    }
    CoprocessorOrder& order = to_coprocessors;
    order.result_data = w.result_data;
    order.fresh_block = w.fresh_block;
    order.right_data = const_cast<Cell*>(w.argument_data);
    order.element_count = int64_t(n);
    order.instruction = *instruction;
    order.argument = argument;
    // Out of storage in the main thread's share waits for the join too.
    loop.may_unwind = false;
    loop.local_sp = nullptr;
    return uint32_t(run_order(instruction, spp, [&]() -> uint64_t {
        int64_t first, last;
        if (!slice_range(int64_t(n), processors, 0, first, last)) return 0;
        uint32_t content = range(w, uint64_t(first), uint64_t(last), loop);
        if (loop.error) slice_error(0, loop.error, int64_t(loop.error_element));
        return content;
    }));
}

// ---------------------------------------------------------------------------
// The serial entry.

// What an unwind leaves of the top record: a fresh result block is given
// back (with the part and item blocks its cells got) and the argument stays
// as it was; in place, the flags are made to describe the cells, of which
// those before the failing one hold their results.
class ResultGuard {
public:
    ResultGuard(Value* top, const MonadicWork& w, bool cleared) : top_(top), w_(w), cleared_(cleared) {}
    ResultGuard(const ResultGuard&) = delete;
    ResultGuard& operator=(const ResultGuard&) = delete;
    ~ResultGuard() {
        if (!top_) return;
        uint64_t n = w_.element_count;
        if (w_.fresh_block) {
            Value held = *top_;
            held.data_pointer = w_.result_data;
            if (!cleared_) {
                // No cell written can hold a block, and the others hold
                // nothing yet: the block goes without a look at its cells
                // (an interrupted loop leaves most of them untouched).
                held.flags &= ~(STRUCTURED | HASOCTONION);
            } else {
                held.flags |= STRUCTURED | HASOCTONION;
            }
            freedatastruct(held);
        } else {
            uint32_t content = 0;
            for (uint64_t i = 0; i < n; ++i) content |= content_bit(w_.result_data[i].cell_type);
            top_->flags = (top_->flags & ~(COMPLEXED | TYPE_BITS)) | (content & TYPE_BITS) | complexed_rule(content, n);
        }
    }
    void dismiss() { top_ = nullptr; }

private:
    Value* top_;
    MonadicWork w_;
    bool cleared_;
};

// Rewrites the value in the top record with the element-wise result of
// instance I; the record keeps its shape and element count.  An empty value
// is left as it is.  Errors are reported and unwind.
template <class I>
void monadic(Value* top, MonadicRange range, const Value* instruction, SystemQuads* quads) {
    Value* own_sp = top;
    const Value argument = *top;
    // A FUNCTION or any other record that is not an array has no cells.
    if (argument.rank < 0) raise_error(E_IMPLEMENTATION_RESTRICTION, &own_sp, instruction);
    uint64_t n = argument.elements;
    if (n == 0 || !argument.data_pointer) return;

    MonadicWork w{argument.data_pointer, argument.data_pointer, n, argument.flags, false};
    bool cleared = false;
    if (!sole_holder(argument.data_pointer)) {
        w.result_data = new_cells(n);
        w.fresh_block = true;
        // Cells that will hold part or item blocks start empty, so that an
        // unwind can give back exactly what was made.
        if ((argument.flags & (STRUCTURED | HASOCTONION)) || argument.data_pointer[0].cell_type == CELL_OCTONION ||
            argument.data_pointer[0].cell_type == CELL_NESTED) {
            for (uint64_t i = 0; i < n; ++i) w.result_data[i].cell_type = CELL_NONE;
            cleared = true;
        }
    }
    ResultGuard guard(top, w, cleared);

    MonadicLoop loop{};
    loop.fresh = w.fresh_block;
    loop.may_unwind = true;
    loop.local_sp = top;
    loop.instruction = instruction;
    loop.quads = quads;
    uint32_t bits = run_monadic_loops<I>(w, range, argument, &own_sp, instruction, loop);
    guard.dismiss();

    bits |= complexed_rule(bits, n);
    top->data_pointer = w.result_data;
    top->flags = (top->flags & ~(COMPLEXED | TYPE_BITS)) | bits;
    // The record held one reference to a block others hold too.
    if (w.fresh_block && refcount(argument.data_pointer) > 0) freedatastruct(argument);
    operations += double(n);
}
