// The dyadic scalar-function template: the one procedure behind every
// dyadic scalar function.  It takes the two top values of the stack, checks
// that they conform, picks the block that receives the result, runs the
// element loop that fits the cell types of the two operands, recurses
// through the stack for nested cells, sets the result's content flags,
// releases what the operands no longer need and leaves the result in the
// left operand's slot, one record lower.
//
// An instance is a struct of constants and static functions; it supplies:
//
//   refusal_mask    flags that refuse an operand pair with 17
//   kernel_order    ORDER_SCALAR_FIRST: one kernel call kernel(scalar cell,
//                   array cell) in the scalar-extension loops (commutative
//                   functions, and those whose rules are told on the scalar
//                   side first); ORDER_LEFT_RIGHT: kernel(left cell, right
//                   cell), two loops per pair chosen by the right-side flag
//   push_order      PUSH_LEFT_FIRST: the left operand's item is pushed first
//                   for a nested pair; PUSH_SCALAR_FIRST: in the scalar cases
//                   the scalar side's item first (the left one with arrays)
//   reads_tolerance (optional, default false) comparison_tolerance is read
//                   into loop.tolerance on entry, before any check, and by
//                   every slice from its own quads
//   accepts(t)      the simple cell types its kernels take
//   refusal(f, outer, inner)
//                   the message of its refusals per loop family, over the
//                   cell met by the first switch of the family (outer) and
//                   the one met by the second (inner; OUTER_ONLY while only
//                   the first is known); 0 lets the pair through.  Most
//                   instances answer with standard_refusal<I>.
//   computes(a, b)  whether kernel<a, b> exists (cell types in kernel order)
//   may_fail(a, b)  whether kernel<a, b> can stop the loop (an octonion part
//                   block that cannot be had in a slice, a value refused)
//   kernel<A, B>(a, b, r, loop)
//                   writes r from a and b and returns r's content bit; r may
//                   be a or b itself (in place), so it reads before it writes
//   serial(spp, instruction, quads)
//                   the instance's own entry, called for nested pairs
//   non_array_message (optional)
//                   the message refusing a FUNCTION operand (default 162)
//
// and, where it departs from the defaults:
//
//   right_block_flags
//                   R flags that send the result to R's block when both
//                   arrays' blocks are held once (STRUCTURED | HASOCTONION)
//   wrap(cell, content, slot)
//                   makes the scalar wrapper of a simple cell of a nested
//                   pair in slot; returns whether it holds references
//                   (default: slot 0's permanent scalar buffer)
//
// An instance with element loops of its own runs them inside the frame:
// dyadic_frame<I>(spp, instruction, loops), loops(call) returning the
// content bits of the cells it wrote.
//
// and, beside its serial entry, its coprocessor slice: a function running
// its loops over a range (name_range, which calls dyadic_range<I>) and the
// adapter that the coprocessor loop dispatches to, added to SLICE_LIST:
//
//   DYADIC_SLICE(vec_name) { dyadic_slice<name_range>(spp, order, slot); }
//
// The shape cases, block choice, loop families, split, recursion, flags,
// releases and error table are those of the template alone.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>

#include "coprocessor.h"
#include "errors.h"
#include "slices.h"
#include "interpreter.h"
#include "refblock.h"
#include "stackroom.h"
#include "value.h"

// ---------------------------------------------------------------------------
// Terms.

// The six loop families: S scalar side, H homogeneous (unflagged), M mixed
// (COMPLEXED or STRUCTURED).  The first letter names the left role (the
// scalar side in the two scalar cases), the second the right one.
enum DyadicFamily : int {
    FAMILY_SH,  // a scalar side with an unflagged array side
    FAMILY_SM,  // a scalar side with a flagged array side, or a flagged scalar side
    FAMILY_HH,  // two unflagged arrays
    FAMILY_MM,  // two flagged arrays
    FAMILY_MH,  // flagged left array, unflagged right array
    FAMILY_HM,  // unflagged left array, flagged right array
};

enum KernelOrder { ORDER_SCALAR_FIRST, ORDER_LEFT_RIGHT };
enum PushOrder { PUSH_LEFT_FIRST, PUSH_SCALAR_FIRST };

// The inner cell of a refusal question when only the outer one is known.
inline constexpr int32_t OUTER_ONLY = -1;

// What the element loops read: the same fields a coprocessor order carries,
// so that the main thread and a slice run the very same loops.
struct DyadicWork {
    Cell* left_data;        // scalar cases: the scalar side's cell; arrays: L's cells
    Cell* right_data;       // scalar cases: the array side's cells; arrays: R's cells
    Cell* result_data;      // the result block's cells
    uint64_t element_count; // n
    uint32_t combined_flags;
    bool fresh_block;       // the result block was allocated by this call
    bool right_side;        // scalar cases: R is the scalar side; arrays: R's block is reused
    uint32_t left_flags;    // L's own flags: with R's, they choose the family of two arrays
};

// The state the loops carry: how they may allocate, the first refusal met,
// and (main thread only) what the recursion for nested pairs needs.
struct DyadicLoop {
    bool fresh;             // the result block is fresh (cells hold no blocks yet)
    bool may_unwind;        // allocation failures may unwind at once (main thread, no order out)
    int error;              // message of the first refusal met; 0 while none
    uint64_t error_element; // the element where it was met
    double tolerance = 0;   // comparison_tolerance, for the instances that read it
    // The recursion.
    Value* local_sp;        // working stack pointer: the pushes go above it
    const Value* instruction;
    SystemQuads* quads;
    uint32_t left_content;  // flags of the operand owning left_data (for scalar wrappers)
    uint32_t right_content; // flags of the operand owning right_data
};

// ---------------------------------------------------------------------------
// Cell types as compile-time tags, and the switch that turns a cell's type
// into one: one arm per type code 1 to 8, every other code to CELL_NONE.

template <int32_t T>
struct CellTag {
    static constexpr int32_t type = T;
};

template <class F>
inline void on_type(int32_t t, F&& f) {
    switch (t) {
    case CELL_NESTED: f(CellTag<CELL_NESTED>{}); break;
    case CELL_ASCII: f(CellTag<CELL_ASCII>{}); break;
    case CELL_UNICODE: f(CellTag<CELL_UNICODE>{}); break;
    case CELL_INTEGER: f(CellTag<CELL_INTEGER>{}); break;
    case CELL_REAL: f(CellTag<CELL_REAL>{}); break;
    case CELL_COMPLEX: f(CellTag<CELL_COMPLEX>{}); break;
    case CELL_QUATERNION: f(CellTag<CELL_QUATERNION>{}); break;
    case CELL_OCTONION: f(CellTag<CELL_OCTONION>{}); break;
    default: f(CellTag<CELL_NONE>{}); break;
    }
}

constexpr bool is_numeric_type(int32_t t) { return t >= CELL_INTEGER && t <= CELL_OCTONION; }

// Whether the instance compares with the comparison tolerance.
template <class I>
constexpr bool reads_tolerance() {
    if constexpr (requires { I::reads_tolerance; }) return I::reads_tolerance;
    else return false;
}

inline double tolerance_of(const SystemQuads* quads) { return quads->comparison_tolerance.data_pointer->payload.real; }

// The refusals every instance shares.  A nested cell goes to the recursion
// in the mixed families, is impossible in SH (an unflagged operand cannot
// hold one) and has no kernel in HH; a simple type the instance does not
// accept has no kernel anywhere.  The outer cell is judged first.
template <class I>
constexpr int standard_refusal(DyadicFamily family, int32_t outer, int32_t inner) {
    auto one = [family](int32_t t) -> int {
        if (t == CELL_NESTED) {
            if (family == FAMILY_SH) return E_IMPOSSIBLE_CASE;
            if (family == FAMILY_HH) return E_INCOMPATIBLE_TYPES;
            return 0;
        }
        return I::accepts(t) ? 0 : E_INCOMPATIBLE_TYPES;
    };
    if (int c = one(outer)) return c;
    if (inner == OUTER_ONLY) return 0;
    return one(inner);
}

// The instance's refusal, with the template's own guarantees behind it: the
// uniform families never see a nested cell through.
template <class I, DyadicFamily F>
constexpr int refusal_of(int32_t outer, int32_t inner) {
    if (int c = I::refusal(F, outer, inner)) return c;
    if (F == FAMILY_SH && (outer == CELL_NESTED || inner == CELL_NESTED)) return E_IMPOSSIBLE_CASE;
    if (F == FAMILY_HH && (outer == CELL_NESTED || inner == CELL_NESTED)) return E_INCOMPATIBLE_TYPES;
    return 0;
}

// The message refusing an operand that is not an array (a FUNCTION): the
// instance's non_array_message when it has one, else 162.
template <class I>
constexpr int non_array_refusal() {
    if constexpr (requires { I::non_array_message; }) return I::non_array_message;
    else return E_INCOMPATIBLE_TYPES;
}

// ---------------------------------------------------------------------------
// Part blocks of result cells.

// Writes an octonion result into r.  In a reused block whose cell at r is an
// octonion held by nobody else, the parts are overwritten in place; every
// other result gets a part block of its own (and a shared old one loses the
// cell's reference).  The parts have been read from the operands already.
inline void store_octonion(Cell& r, const double* parts, DyadicLoop& loop) {
    bool reused_octonion = !loop.fresh && r.cell_type == CELL_OCTONION;
    double* block;
    if (reused_octonion && sole_holder(r.payload.octonion)) {
        block = r.payload.octonion;
    } else {
        block = loop.may_unwind ? new_octonion() : try_new_octonion();
        if (!block) {
            // A slice out of storage: the cell stays as it was (a fresh cell
            // becomes typeless) and the error is raised after the join.
            loop.error = E_OUT_OF_STORAGE;
            if (loop.fresh) {
                r.cell_type = CELL_NONE;
                r.payload.pointer = nullptr;
            }
            return;
        }
        if (!loop.fresh) release_cell(r);
    }
    for (int j = 0; j < 8; ++j) block[j] = parts[j];
    r.cell_type = CELL_OCTONION;
    r.payload.octonion = block;
}

// ---------------------------------------------------------------------------
// The nested recursion (main thread only: work with nested cells is never
// split).

struct PushedCell {
    const Cell* cell;
    bool scalar_side;   // the scalar side's cell, pushed once per element
    uint32_t content;   // flags of the operand the cell comes from
};

// Whether the pushed copy of p's item takes its record over instead of
// taking references: the item lies in the reused result block at r and
// nobody else holds it.
inline bool passes_on(const PushedCell& p, const Cell& r, const DyadicLoop& loop) {
    return !p.scalar_side && !loop.fresh && p.cell == &r && p.cell->cell_type == CELL_NESTED &&
           sole_holder(p.cell->payload.nested);
}

// Pushes one item of a nested pair above the working stack pointer: a copy of
// a nested cell's value, or a scalar wrapper around a simple cell (in slot
// 0's scalar buffer, or made by the instance's wrap(cell, content, slot)
// when it has one).  r is the pair's result cell.  The copy takes
// references of its own, except for an item that the reused result block
// alone holds at r: its record passes to the recursive call, which consumes
// it, and its block takes the result.
// Every nesting level takes two records of the stack and a level of the C
// stack: the push is refused with 806 when either has no room left.
// Returns whether the pushed record holds references of its own.
template <class I>
bool push_item(const PushedCell& p, const Cell& r, DyadicLoop& loop) {
    if (loop.local_sp > stacktop || !stack_room_left()) raise_error(E_STACK_FULL, &loop.local_sp, loop.instruction);
    Value* slot = loop.local_sp + 1;
    bool owned = false;
    if (p.cell->cell_type == CELL_NESTED) {
        Value* item = p.cell->payload.nested;
        *slot = *item;
        if (!passes_on(p, r, loop)) {
            reference_copy(slot);
            owned = true;
        }
    } else if constexpr (requires { I::wrap(*p.cell, p.content, slot); }) {
        // The wrapper's content bit is its cell's: with its operand's bits
        // it would be a scalar whose record names types its cell has not,
        // and a result that is the wrapper itself (beside an empty item)
        // would keep them.
        owned = I::wrap(*p.cell, content_bit(p.cell->cell_type), slot);
    } else {
        Cell* buffer = scalaricus[0];
        *buffer = *p.cell;
        *slot = summation;
        slot->flags = ISSCALAR | content_bit(p.cell->cell_type);
        slot->data_pointer = buffer;
    }
    loop.local_sp = slot;
    return owned;
}

// The pushed items of a nested pair while the recursive call runs, and its
// result after: given back should anything unwind, so that the operands
// keep exactly the references they had.  An item passed on takes back the
// record its slot holds, which the call leaves telling what its cells hold
// by then; only the records actually pushed are looked at (the second push
// may be refused, 806, or its wrapper find no storage).
struct PushedPair {
    Value* first;           // the first pushed record's slot
    int pushes = 0;         // how many of the two records are pushed
    bool owned[2] = {false, false};  // which pushed records hold references
    Value* result = nullptr;
    Value* passed[2] = {nullptr, nullptr};  // the item whose record was passed on
    ~PushedPair() {
        if (result) {
            freestruct(*result);
            return;
        }
        for (int k = 0; k < pushes; ++k) {
            if (owned[k]) freestruct(first[k]);
            else if (passed[k]) *passed[k] = first[k];
        }
    }
};

// One nested pair: pushes the two items in the instance's order, runs the
// instance on them and stores the result as a nested cell in r.
template <class I>
void recurse(const PushedCell& first, const PushedCell& second, Cell& r, DyadicLoop& loop) {
    if (!loop.local_sp) {
        // Split work meets a nested cell only when an operand's flags omit
        // STRUCTURED: no slot may recurse while an order is out.
        loop.error = E_IMPOSSIBLE_CASE;
        return;
    }
    // Only the main thread gets here.  Items can share blocks, so that the
    // pairs of a small value are very many: an interrupt stops the walk at
    // each of them, before anything of the pair is made.
    poll_signals();
    // The item block that takes the result: the one passed on, else a
    // fresh one, made before anything is pushed.
    bool reused = passes_on(first, r, loop) || passes_on(second, r, loop);
    struct Fresh {
        Value* block;
        ~Fresh() {
            if (block) block_free(block);
        }
    } fresh{reused ? nullptr : new_value_block()};
    Value* const base = loop.local_sp;
    PushedPair pushed{base + 1};
    if (passes_on(first, r, loop)) pushed.passed[0] = r.payload.nested;
    else if (passes_on(second, r, loop)) pushed.passed[1] = r.payload.nested;
    pushed.owned[0] = push_item<I>(first, r, loop);
    pushed.pushes = 1;
    pushed.owned[1] = push_item<I>(second, r, loop);
    pushed.pushes = 2;
    I::serial(&loop.local_sp, loop.instruction, loop.quads);
    pushed.result = loop.local_sp;
    Value* block = reused ? r.payload.nested : fresh.block;
    *block = *loop.local_sp;
    pushed.result = nullptr;
    pushed.pushes = 0;
    if (!reused) {
        fresh.block = nullptr;
        if (!loop.fresh) release_cell(r);
        r.cell_type = CELL_NESTED;
        r.payload.nested = block;
    }
    loop.local_sp = base;
}

// ---------------------------------------------------------------------------
// Pairs.

// The kernel of a simple pair in kernel order, or 162 when it has none.
template <class I, int32_t A, int32_t B>
inline uint32_t apply_kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
    if constexpr (I::computes(A, B)) {
        return I::template kernel<A, B>(a, b, r, loop);
    } else {
        loop.error = E_INCOMPATIBLE_TYPES;
        return 0;
    }
}

// One pair of the SM family: the scalar side's cell s of type TS with the
// array side's cell a of type TA.  RIGHT_SIDE: the scalar side is the right
// operand.
template <class I, bool RIGHT_SIDE, int32_t TS, int32_t TA>
inline uint32_t scalar_pair(const Cell& s, const Cell& a, Cell& r, DyadicLoop& loop) {
    constexpr int code = refusal_of<I, FAMILY_SM>(TS, TA);
    if constexpr (code != 0) {
        loop.error = code;
        return 0;
    } else if constexpr (TS == CELL_NESTED || TA == CELL_NESTED) {
        PushedCell scalar{&s, true, loop.left_content};
        PushedCell array{&a, false, loop.right_content};
        if constexpr (I::push_order == PUSH_SCALAR_FIRST || !RIGHT_SIDE) {
            recurse<I>(scalar, array, r, loop);
        } else {
            recurse<I>(array, scalar, r, loop);
        }
        return STRUCTURED;
    } else if constexpr (I::kernel_order == ORDER_SCALAR_FIRST || !RIGHT_SIDE) {
        return apply_kernel<I, TS, TA>(s, a, r, loop);
    } else {
        return apply_kernel<I, TA, TS>(a, s, r, loop);
    }
}

// One pair of a mixed array family: L's cell l of type TL with R's cell rc of
// type TR; outer and inner follow the family's switch order.
template <class I, DyadicFamily F, int32_t TL, int32_t TR>
inline uint32_t array_pair(const Cell& l, const Cell& rc, Cell& r, DyadicLoop& loop) {
    constexpr int code = F == FAMILY_MH ? refusal_of<I, F>(TR, TL) : refusal_of<I, F>(TL, TR);
    if constexpr (code != 0) {
        loop.error = code;
        return 0;
    } else if constexpr (TL == CELL_NESTED || TR == CELL_NESTED) {
        recurse<I>(PushedCell{&l, false, loop.left_content}, PushedCell{&rc, false, loop.right_content}, r, loop);
        return STRUCTURED;
    } else {
        return apply_kernel<I, TL, TR>(l, rc, r, loop);
    }
}

// ---------------------------------------------------------------------------
// The loop families over the elements [first, first + count).

// SH's tight loop: one kernel for every element, the scalar cell held in a
// local.  SCALAR_FIRST: kernel(scalar, array cell), else kernel(array cell,
// scalar).
template <class I, int32_t A, int32_t B, bool SCALAR_FIRST>
uint32_t tight_scalar(const Cell& scalar, const Cell* array, Cell* result, uint64_t count, DyadicLoop& loop) {
    if constexpr (!I::computes(A, B)) {
        loop.error = E_INCOMPATIBLE_TYPES;
        return 0;
    } else {
        const Cell s = scalar;
        uint32_t content = 0;
        for (uint64_t i = 0; i < count; ++i) {
            if constexpr (SCALAR_FIRST) {
                content |= I::template kernel<A, B>(s, array[i], result[i], loop);
            } else {
                content |= I::template kernel<A, B>(array[i], s, result[i], loop);
            }
            if constexpr (I::may_fail(A, B)) {
                if (loop.error) [[unlikely]] {
                    loop.error_element = i;
                    break;
                }
            }
        }
        return content;
    }
}

template <class I>
uint32_t family_sh(const DyadicWork& w, uint64_t first, uint64_t count, DyadicLoop& loop) {
    if (count == 0) return 0;
    const Cell& scalar = w.left_data[0];
    const Cell* array = w.right_data + first;
    Cell* result = w.result_data + first;
    uint32_t content = 0;
    on_type(array[0].cell_type, [&](auto a) {
        constexpr int32_t TA = decltype(a)::type;
        constexpr int outer = refusal_of<I, FAMILY_SH>(TA, OUTER_ONLY);
        if constexpr (outer != 0) {
            loop.error = outer;
        } else {
            on_type(scalar.cell_type, [&](auto s) {
                constexpr int32_t TS = decltype(s)::type;
                constexpr int code = refusal_of<I, FAMILY_SH>(TA, TS);
                if constexpr (code != 0) {
                    loop.error = code;
                } else if constexpr (I::kernel_order == ORDER_SCALAR_FIRST) {
                    content = tight_scalar<I, TS, TA, true>(scalar, array, result, count, loop);
                } else if (w.right_side) {
                    content = tight_scalar<I, TA, TS, false>(scalar, array, result, count, loop);
                } else {
                    content = tight_scalar<I, TS, TA, true>(scalar, array, result, count, loop);
                }
            });
        }
    });
    return content;
}

template <class I, bool RIGHT_SIDE>
uint32_t family_sm(const DyadicWork& w, uint64_t first, uint64_t count, DyadicLoop& loop) {
    const Cell& scalar = w.left_data[0];
    const Cell* array = w.right_data + first;
    Cell* result = w.result_data + first;
    uint32_t content = 0;
    on_type(scalar.cell_type, [&](auto s) {
        constexpr int32_t TS = decltype(s)::type;
        constexpr int outer = refusal_of<I, FAMILY_SM>(TS, OUTER_ONLY);
        if constexpr (outer != 0) {
            loop.error = outer;
        } else {
            for (uint64_t i = 0; i < count; ++i) {
                on_type(array[i].cell_type, [&](auto a) {
                    content |= scalar_pair<I, RIGHT_SIDE, TS, decltype(a)::type>(scalar, array[i], result[i], loop);
                });
                if (loop.error) {
                    loop.error_element = i;
                    break;
                }
            }
        }
    });
    return content;
}

// HH's tight loop: kernel(L cell, R cell) for every element.
template <class I, int32_t TL, int32_t TR>
uint32_t tight_arrays(const Cell* left, const Cell* right, Cell* result, uint64_t count, DyadicLoop& loop) {
    if constexpr (!I::computes(TL, TR)) {
        loop.error = E_INCOMPATIBLE_TYPES;
        return 0;
    } else {
        uint32_t content = 0;
        for (uint64_t i = 0; i < count; ++i) {
            content |= I::template kernel<TL, TR>(left[i], right[i], result[i], loop);
            if constexpr (I::may_fail(TL, TR)) {
                if (loop.error) [[unlikely]] {
                    loop.error_element = i;
                    break;
                }
            }
        }
        return content;
    }
}

template <class I>
uint32_t family_hh(const DyadicWork& w, uint64_t first, uint64_t count, DyadicLoop& loop) {
    if (count == 0) return 0;
    const Cell* left = w.left_data + first;
    const Cell* right = w.right_data + first;
    Cell* result = w.result_data + first;
    uint32_t content = 0;
    on_type(right[0].cell_type, [&](auto r) {
        constexpr int32_t TR = decltype(r)::type;
        constexpr int outer = refusal_of<I, FAMILY_HH>(TR, OUTER_ONLY);
        if constexpr (outer != 0) {
            loop.error = outer;
        } else {
            on_type(left[0].cell_type, [&](auto l) {
                constexpr int32_t TL = decltype(l)::type;
                constexpr int code = refusal_of<I, FAMILY_HH>(TR, TL);
                if constexpr (code != 0) {
                    loop.error = code;
                } else {
                    content = tight_arrays<I, TL, TR>(left, right, result, count, loop);
                }
            });
        }
    });
    return content;
}

template <class I>
uint32_t family_mm(const DyadicWork& w, uint64_t first, uint64_t count, DyadicLoop& loop) {
    const Cell* left = w.left_data + first;
    const Cell* right = w.right_data + first;
    Cell* result = w.result_data + first;
    uint32_t content = 0;
    for (uint64_t i = 0; i < count; ++i) {
        on_type(left[i].cell_type, [&](auto l) {
            constexpr int32_t TL = decltype(l)::type;
            on_type(right[i].cell_type, [&](auto r) {
                content |= array_pair<I, FAMILY_MM, TL, decltype(r)::type>(left[i], right[i], result[i], loop);
            });
        });
        if (loop.error) {
            loop.error_element = i;
            break;
        }
    }
    return content;
}

// MH (R unflagged) and HM (L unflagged): one switch on the unflagged side's
// first cell, then per element a switch on the flagged side's cell.
template <class I, DyadicFamily F>
uint32_t family_half(const DyadicWork& w, uint64_t first, uint64_t count, DyadicLoop& loop) {
    static_assert(F == FAMILY_MH || F == FAMILY_HM);
    if (count == 0) return 0;
    const Cell* left = w.left_data + first;
    const Cell* right = w.right_data + first;
    Cell* result = w.result_data + first;
    const Cell* once = F == FAMILY_MH ? right : left;
    const Cell* each = F == FAMILY_MH ? left : right;
    // An unflagged side cannot hold nested cells; should its flags say
    // otherwise, every cell is taken by its own type.
    if (once[0].cell_type == CELL_NESTED) return family_mm<I>(w, first, count, loop);
    uint32_t content = 0;
    on_type(once[0].cell_type, [&](auto o) {
        constexpr int32_t TO = decltype(o)::type;
        constexpr int outer = refusal_of<I, F>(TO, OUTER_ONLY);
        if constexpr (outer != 0) {
            loop.error = outer;
        } else {
            for (uint64_t i = 0; i < count; ++i) {
                on_type(each[i].cell_type, [&](auto e) {
                    constexpr int32_t TE = decltype(e)::type;
                    if constexpr (F == FAMILY_MH) {
                        content |= array_pair<I, F, TE, TO>(left[i], right[i], result[i], loop);
                    } else {
                        content |= array_pair<I, F, TO, TE>(left[i], right[i], result[i], loop);
                    }
                });
                if (loop.error) {
                    loop.error_element = i;
                    break;
                }
            }
        }
    });
    return content;
}

// The loop family of a call, from the combined flags and the two operands'
// own flags.  A slice knows L's flags from the order, so that it runs the
// very family of the serial call: the families differ in the refusals of
// some instances (a homogeneous left operand against a mixed right one is
// HM, whose answers need not be MM's).
constexpr DyadicFamily family_of(uint32_t combined, uint32_t left_flags, uint32_t right_flags) {
    if (combined & (ISSCALAR | ISONEELEMENT)) return (combined & FLAGGED_BITS) ? FAMILY_SM : FAMILY_SH;
    if (!(combined & FLAGGED_BITS)) return FAMILY_HH;
    bool l = left_flags & FLAGGED_BITS, r = right_flags & FLAGGED_BITS;
    return l && r ? FAMILY_MM : l ? FAMILY_MH : FAMILY_HM;
}

// Runs the chosen loop over the count elements from first on and returns the
// OR of the content bits of the cells it wrote; a refusal stops it at the
// failing element and is left in loop.error, the element in
// loop.error_element.
template <class I>
uint32_t dyadic_stretch(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t count, DyadicLoop& loop) {
    uint32_t content = 0;
    loop.error_element = 0;
    switch (family) {
    case FAMILY_SH: content = family_sh<I>(w, first, count, loop); break;
    case FAMILY_SM:
        content = w.right_side ? family_sm<I, true>(w, first, count, loop) : family_sm<I, false>(w, first, count, loop);
        break;
    case FAMILY_HH: content = family_hh<I>(w, first, count, loop); break;
    case FAMILY_MM: content = family_mm<I>(w, first, count, loop); break;
    case FAMILY_MH: content = family_half<I, FAMILY_MH>(w, first, count, loop); break;
    case FAMILY_HM: content = family_half<I, FAMILY_HM>(w, first, count, loop); break;
    }
    loop.error_element += first;  // the loops count from the range's first element
    return content;
}

// Runs stretch(from, count), the loops of a scalar function over count
// elements from from on returning the content bits of the cells written,
// over the elements [first, last] (first <= last).  The main thread with no
// order out (the loop may unwind) runs them POLL_CELLS elements at a time
// and looks at the interrupt before each stretch: an interrupt unwinds with
// the cells before the stretch written, as an error leaves them.  A slice,
// and the main thread's share of a split order, which is joined first, run
// them whole.  A refusal stops them (loop.error).
template <class Stretch>
uint32_t in_stretches(uint64_t first, uint64_t last, const DyadicLoop& loop, Stretch&& stretch) {
    if (!loop.may_unwind) return stretch(first, last - first + 1);
    uint32_t content = 0;
    for (uint64_t from = first;; from += POLL_CELLS) {
        poll_signals();
        uint64_t count = std::min(POLL_CELLS, last - from + 1);
        content |= stretch(from, count);
        if (loop.error || count == last - from + 1) return content;
    }
}

// Runs the chosen loop over the elements [first, last], as dyadic_stretch,
// in stretches (in_stretches).  The main thread runs it over its share of
// the work, a coprocessor slice over its own slot's range.
template <class I>
uint32_t dyadic_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    if (last < first) return 0;
    return in_stretches(first, last, loop,
                        [&](uint64_t from, uint64_t count) { return dyadic_stretch<I>(w, family, from, count, loop); });
}

// Whether a pair of cell types (codes 0 to 8, in the family's switch order)
// stops a mixed family's loop: a refusal, a simple pair without a kernel, or
// a nested cell (split work cannot recurse).
template <class I, DyadicFamily F>
constexpr bool stops(int32_t outer, int32_t inner, bool right_side) {
    if (refusal_of<I, F>(outer, inner) || outer == CELL_NESTED || inner == CELL_NESTED) return true;
    if (F == FAMILY_SM) {
        bool scalar_first = I::kernel_order == ORDER_SCALAR_FIRST || !right_side;
        return !(scalar_first ? I::computes(outer, inner) : I::computes(inner, outer));
    }
    return !(F == FAMILY_MH ? I::computes(inner, outer) : I::computes(outer, inner));
}

// The first element at which a mixed family's loop would stop on the cell
// types, or n; the uniform families decide before any element.
template <class I>
uint64_t first_stopped(const DyadicWork& w, DyadicFamily family) {
    auto type = [](const Cell& c) {
        return c.cell_type >= CELL_NESTED && c.cell_type <= CELL_OCTONION ? c.cell_type : int32_t(CELL_NONE);
    };
    const Cell* l = w.left_data;
    const Cell* r = w.right_data;
    for (uint64_t i = 0; i < w.element_count; ++i) {
        bool stop = false;
        switch (family) {
        case FAMILY_SM: stop = stops<I, FAMILY_SM>(type(l[0]), type(r[i]), w.right_side); break;
        case FAMILY_MM: stop = stops<I, FAMILY_MM>(type(l[i]), type(r[i]), false); break;
        case FAMILY_MH: stop = stops<I, FAMILY_MH>(type(r[0]), type(l[i]), false); break;
        case FAMILY_HM: stop = stops<I, FAMILY_HM>(type(l[0]), type(r[i]), false); break;
        default: return w.element_count;
        }
        if (stop) return i;
    }
    return w.element_count;
}

// ---------------------------------------------------------------------------
// The split among the coprocessor slots.  The order carries exactly the work
// description the loops read, so the main thread's share and every slice run
// the same loops over their own ranges.

// Writes the work of a call into the order (the main thread, with every
// coprocessor idle); argument is the record the result is built from.
// Consumes nothing; leaves copies of the records in the order.
inline void fill_dyadic_order(const DyadicWork& w, const Value* instruction, const Value& argument) {
    CoprocessorOrder& order = to_coprocessors;
    order.instruction = *instruction;
    order.argument = argument;
    order.fresh_block = w.fresh_block;
    order.right_side = w.right_side;
    order.combined_flags = w.combined_flags;
    order.left_flags = w.left_flags;
    order.element_count = int64_t(w.element_count);
    order.left_data = w.left_data;
    order.right_data = w.right_data;
    order.result_data = w.result_data;
}

// The work description an order carries.
inline DyadicWork work_of_order(const CoprocessorOrder& order) {
    DyadicWork w{};
    w.left_data = order.left_data;
    w.right_data = order.right_data;
    w.result_data = order.result_data;
    w.element_count = uint64_t(order.element_count);
    w.combined_flags = uint32_t(order.combined_flags);
    w.left_flags = uint32_t(order.left_flags);
    w.fresh_block = order.fresh_block != 0;
    w.right_side = order.right_side != 0;
    return w;
}

// An instance's loops over [first, last] of a work description (add_range,
// subtract_range ...): compiled once, with the instance's serial entry.
using DyadicRange = uint32_t (*)(const DyadicWork&, DyadicFamily, uint64_t, uint64_t, DyadicLoop&);

// The coprocessor slice of every instance: runs the instance's loops over
// the slot's own range of the order and writes the slot's report.  It never
// unwinds and never allocates but octonion part blocks; an error stops its
// loop and is recorded for the main thread, which reports it after the join.
// The tolerance is read from the slice's own quads, when it is given them.
// Consumes nothing; writes the result cells of its range and its report.
template <DyadicRange RANGE>
void dyadic_slice(Value** spp, const CoprocessorOrder* order, int slot, const SystemQuads* quads = nullptr) {
    int64_t first, last;
    uint64_t content = 0;
    if (slice_range(order->element_count, processors, uint32_t(slot), first, last)) {
        DyadicWork w = work_of_order(*order);
        DyadicLoop loop{};
        loop.fresh = w.fresh_block;
        loop.may_unwind = false;
        if (quads) loop.tolerance = tolerance_of(quads);
        DyadicFamily family = family_of(w.combined_flags, w.left_flags, (*spp)->flags);
        content = RANGE(w, family, uint64_t(first), uint64_t(last), loop);
        if (loop.error) slice_error(uint32_t(slot), loop.error, int64_t(loop.error_element));
    }
    from_coprocessor[slot].result_flags = content;
}

// Runs the loops of a call over all n elements: split among the slots when
// the work is large enough, else on the main thread alone.  Returns the
// content bits of the cells written; a refusal is reported (after every slot
// has finished, for a split) and unwinds.
// Consumes nothing; leaves the result cells in w's result block.
template <class I>
uint32_t run_dyadic_loops(const DyadicWork& w, DyadicFamily family, const Value& argument, Value** spp,
                          const Value* instruction, DyadicLoop& loop) {
    uint64_t n = w.element_count;
    // An instance whose slice is not in the pool's list stays serial.  So
    // does work rewritten in place that a mixed family refuses somewhere:
    // the cells before the refused element keep their results and the rest
    // stay as they were, whatever the slots.
    if (!scalar_split(n, w.combined_flags) || !has_slice(slice_opcode(*instruction)) ||
        (!w.fresh_block && first_stopped<I>(w, family) < n)) {
        uint32_t content = n ? dyadic_range<I>(w, family, 0, n - 1, loop) : 0;
        if (loop.error) raise_error(loop.error, spp, instruction);
        return content;
    }
    fill_dyadic_order(w, instruction, argument);
    // Out of storage in the main thread's share waits for the join too, and
    // no recursion (which could send an order of its own) runs while this
    // one is out.
    loop.may_unwind = false;
    loop.local_sp = nullptr;
    return uint32_t(run_order(instruction, spp, [&]() -> uint64_t {
        int64_t first, last;
        if (!slice_range(int64_t(n), processors, 0, first, last)) return 0;
        uint32_t content = dyadic_range<I>(w, family, uint64_t(first), uint64_t(last), loop);
        if (loop.error) slice_error(0, loop.error, int64_t(loop.error_element));
        return content;
    }));
}

// ---------------------------------------------------------------------------
// The serial entry.

// A fresh result block, given back should anything unwind before the result
// is made.  When the operands hold nested or octonion cells the block starts
// with cells of no type, so that the cells written so far give back what
// they point at and the others nothing.
// An operand whose block receives the result in place: should anything
// unwind once cells have been written, its record's content flags and depth
// are made to tell what its cells now hold, so that the record stays a
// value (and gives back the part blocks and items written into it).
struct ReusedCells {
    Value* record = nullptr;
    ~ReusedCells() {
        if (!record || !record->data_pointer) return;
        uint32_t content = 0, deepest = 0;
        bool items = false;
        for (uint32_t i = 0; i < record->elements; ++i) {
            const Cell& c = record->data_pointer[i];
            content |= content_bit(c.cell_type);
            if (c.cell_type == CELL_NESTED && c.payload.nested) {
                items = true;
                deepest = std::max(deepest, item_depth(*c.payload.nested));
            }
        }
        record->flags = (record->flags & ~(COMPLEXED | STRUCTURED | TYPE_BITS)) | content |
                        complexed_rule(content, record->elements);
        record->depth = items ? deepest + 1 : record->rank > 0 ? 1 : 0;
    }
};

struct FreshCells {
    Cell* cells;
    uint64_t n;
    Cell* make(uint64_t count, uint32_t combined) {
        n = count;
        cells = new_cells(count);
        if (combined & (STRUCTURED | HASOCTONION)) std::memset(static_cast<void*>(cells), 0, count * sizeof(Cell));
        else n = 0;  // nothing in it can point at a block
        return cells;
    }
    ~FreshCells() {
        if (cells) release_data(cells, STRUCTURED | HASOCTONION, uint32_t(n));
    }
};

// What the frame hands the element loops of one call.
struct DyadicCall {
    DyadicWork work;
    DyadicFamily family;
    Value* R;                // the right operand's slot: nested pairs are pushed above it
    const Value* argument;   // the record the result is built from (an order's argument)
    uint32_t left_content;   // flags of the operand owning work.left_data
    uint32_t right_content;  // flags of the operand owning work.right_data
};

// With two arrays whose blocks are both held once, the result goes to R's
// block when R's flags hold one of these (default: nested or octonion cells,
// whose items and part blocks are then reused), else to L's.
template <class I>
constexpr uint32_t right_block_flags() {
    if constexpr (requires { I::right_block_flags; }) return I::right_block_flags;
    else return STRUCTURED | HASOCTONION;
}

// The loop state of a call on the main thread.
inline DyadicLoop main_loop(const DyadicCall& call, const Value* instruction, SystemQuads* quads) {
    DyadicLoop loop{};
    loop.fresh = call.work.fresh_block;
    loop.may_unwind = true;
    // The items of nested pairs are pushed above both operands: should the
    // recursion fail, the operands' records stay as they were.
    loop.local_sp = call.R;
    loop.instruction = instruction;
    loop.quads = quads;
    loop.left_content = call.left_content;
    loop.right_content = call.right_content;
    return loop;
}

// The frame of every dyadic scalar function: the entry test, the shape
// cases and the block choice, then loops(call), which runs the element
// loops and returns the content bits of the cells written (a refusal it
// reports and unwinds), then the result record and the releases.
// Consumes the two top values (R at *spp, L below it); leaves the result in
// L's slot and lowers *spp by one record.  Errors are reported and unwind.
template <class I, class Loops>
void dyadic_frame(Value** spp, const Value* instruction, Loops&& loops) {
    Value* R = *spp;
    Value* L = R - 1;
    const Value left = *L;
    const Value right = *R;

    // Entry test: nothing has changed when it refuses.
    uint32_t combined = left.flags | right.flags;
    if (left.rank == right.rank) combined |= SAMERANK;
    if (!(combined & (SAMERANK | ISSCALAR | ISONEELEMENT)) || (combined & I::refusal_mask))
        raise_error(E_NOT_CONFORMABLE, spp, instruction);
    // A FUNCTION or any other record that is not an array has no cells.
    if (left.rank < 0 || right.rank < 0) raise_error(non_array_refusal<I>(), spp, instruction);


    enum { RIGHT_SCALAR, LEFT_SCALAR, ARRAYS } shape_case;
    if (!(combined & (ISSCALAR | ISONEELEMENT))) shape_case = ARRAYS;
    else if (right.flags & (ISSCALAR | ISONEELEMENT)) shape_case = RIGHT_SCALAR;
    else shape_case = LEFT_SCALAR;

    DyadicWork w{};
    w.combined_flags = combined;
    w.left_flags = left.flags;
    FreshCells fresh{nullptr, 0};
    uint64_t n;
    uint32_t left_content, right_content;

    if (shape_case == ARRAYS) {
        for (int32_t axis = right.rank - 1; axis >= 0; --axis)
            if (extent(left, axis) != extent(right, axis)) raise_error(E_NOT_CONFORMABLE, spp, instruction);
        n = right.elements;
        bool left_sole = sole_holder(left.data_pointer);
        bool right_sole = sole_holder(right.data_pointer);
        if (left_sole && (!right_sole || !(right.flags & right_block_flags<I>()))) {
            w.result_data = left.data_pointer;
            w.right_side = false;
        } else if (right_sole) {
            w.result_data = right.data_pointer;
            w.right_side = true;
        } else {
            w.result_data = fresh.make(n, combined);
            w.fresh_block = true;
            w.right_side = false;
        }
        w.left_data = left.data_pointer;
        w.right_data = right.data_pointer;
        left_content = left.flags;
        right_content = right.flags;
    } else {
        const Value& array = shape_case == RIGHT_SCALAR ? left : right;
        const Value& scalar_side = shape_case == RIGHT_SCALAR ? right : left;
        n = array.elements;
        if (sole_holder(array.data_pointer)) {
            w.result_data = array.data_pointer;
        } else {
            w.result_data = fresh.make(n, combined);
            w.fresh_block = true;
        }
        w.right_side = shape_case == RIGHT_SCALAR;
        w.left_data = scalar_side.data_pointer;
        w.right_data = array.data_pointer;
        left_content = scalar_side.flags;
        right_content = array.flags;
    }
    w.element_count = n;

    ReusedCells reused;
    if (!w.fresh_block) reused.record = w.result_data == left.data_pointer ? L : R;

    const DyadicCall call{w, family_of(combined, left.flags, right.flags), R,
                          shape_case == RIGHT_SCALAR ? &left : &right, left_content, right_content};
    uint32_t content = loops(call);

    // The result record.  The operands' records are changed only now, so
    // that an error above leaves both slots intact.  The result keeps one
    // operand's shape block; the other one is given back.
    Value result;
    const Value* other_shape;
    if (shape_case == RIGHT_SCALAR) {
        result = left;
        other_shape = &right;
        if ((right.flags & ISONEELEMENT) && (left.flags & ISSCALAR)) {
            // A scalar meets a one-element array: it takes that array's
            // rank and shape block.
            result.rank = right.rank;
            result.shape_pointer = right.shape_pointer;
            result.depth = 1;
            result.flags = (result.flags & ~SHAPE_BITS) | shape_class(right.rank, 1);
            other_shape = &left;
        }
    } else {
        result = right;
        other_shape = &left;
    }
    content |= complexed_rule(content, result.elements);
    result.flags = (result.flags & ~(COMPLEXED | TYPE_BITS)) | content | (combined & ISPROBABLE);
    result.data_pointer = w.result_data;
    // The record copied may be a simple operand's: a nested result's depth
    // follows its items.
    if (content & STRUCTURED) result.depth = nested_array_depth(w.result_data, n);
    fresh.cells = nullptr;
    reused.record = nullptr;
    *L = result;

    // Every data block that did not become the result's is given up (a
    // nested item the recursion took over has gone to the result already).
    release(other_shape->shape_pointer);
    if (left.data_pointer != w.result_data) freedatastruct(left);
    if (right.data_pointer != w.result_data) freedatastruct(right);

    operations += double(result.elements);
    *spp = L;
}

// What the pair of two scalars needs of its call to run its kernel: the
// loop of one element the SH loop would run, made only for a pair that
// takes the path.
struct DyadicCallSite {
    const Value* instruction;
    SystemQuads* quads;
    double tolerance;
    DyadicLoop pair_loop(Value* L) const {
        Value* R = L + 1;
        DyadicLoop loop{};
        loop.fresh = true;
        loop.may_unwind = true;
        loop.local_sp = R;
        loop.instruction = instruction;
        loop.quads = quads;
        loop.tolerance = tolerance;
        loop.left_content = R->flags;  // the scalar side's, as in SH
        loop.right_content = L->flags;
        return loop;
    }
};

// The pair of two scalars whose cells are integers or reals, the commonest
// call of all: its kernel runs as the SH loop would run it on one element,
// without the loops' set-up.  Returns false, having changed nothing, for a
// pair its types refuse or whose kernel fails: the general path then reports
// it.  Otherwise consumes R and leaves the result in L's slot.  (Two scalars
// pass the frame's entry test: the same rank, no refused flag.)
template <class I, int32_t TA, int32_t TS>
bool simple_scalar_pair(Value* L, const Value& left, const Value& right, uint32_t combined, const DyadicCallSite& site) {
    if constexpr (refusal_of<I, FAMILY_SH>(TA, OUTER_ONLY) != 0 || refusal_of<I, FAMILY_SH>(TA, TS) != 0) {
        return false;
    } else {
        constexpr bool scalar_first = I::kernel_order == ORDER_SCALAR_FIRST;
        constexpr int32_t A = scalar_first ? TS : TA, B = scalar_first ? TA : TS;
        if constexpr (!I::computes(A, B)) {
            return false;
        } else {
            DyadicLoop loop = site.pair_loop(L);
            auto kernel = [&](Cell& r) {
                return scalar_first ? I::template kernel<A, B>(*right.data_pointer, *left.data_pointer, r, loop)
                                    : I::template kernel<A, B>(*left.data_pointer, *right.data_pointer, r, loop);
            };
            Cell* block = sole_holder(left.data_pointer) ? left.data_pointer : nullptr;
            uint32_t content;
            if constexpr (I::may_fail(A, B)) {
                // The cell is written only once the kernel has not failed.
                Cell out{};
                content = kernel(out);
                if (loop.error) return false;
                if (!block) block = new_cells(1);
                *block = out;
            } else {
                if (!block) block = new_cells(1);
                content = kernel(*block);  // in place as the SH loop writes it
            }
            // L's record is left's: only its flags and its data block change.
            content |= complexed_rule(content, 1);
            L->flags = (left.flags & ~(COMPLEXED | TYPE_BITS)) | content | (combined & ISPROBABLE);
            L->data_pointer = block;
            release(right.shape_pointer);
            if (left.data_pointer != block) freedatastruct(left);
            freedatastruct(right);
            operations += 1;
            return true;
        }
    }
}

template <class I>
inline bool simple_scalars(Value* L, const Value left, const Value right, const DyadicCallSite& site) {
    uint32_t combined = left.flags | right.flags;
    if ((left.flags & right.flags & ISSCALAR) == 0 ||
        (combined & (ISONEELEMENT | FLAGGED_BITS | HASOCTONION | I::refusal_mask)) || left.rank != 0 ||
        right.rank != 0 || !left.data_pointer || !right.data_pointer)
        return false;
    int32_t tl = left.data_pointer->cell_type, tr = right.data_pointer->cell_type;
    if (tl == CELL_INTEGER) {
        if (tr == CELL_INTEGER) return simple_scalar_pair<I, CELL_INTEGER, CELL_INTEGER>(L, left, right, combined, site);
        if (tr == CELL_REAL) return simple_scalar_pair<I, CELL_INTEGER, CELL_REAL>(L, left, right, combined, site);
    } else if (tl == CELL_REAL) {
        if (tr == CELL_INTEGER) return simple_scalar_pair<I, CELL_REAL, CELL_INTEGER>(L, left, right, combined, site);
        if (tr == CELL_REAL) return simple_scalar_pair<I, CELL_REAL, CELL_REAL>(L, left, right, combined, site);
    }
    return false;
}

// Every pair but two simple scalars: the frame with the template's loops,
// split among the slots when the work is large.  Kept out of line, so that
// the two scalars' path does not set up its frame.
template <class I>
[[gnu::noinline]] void dyadic_general(Value** spp, const Value* instruction, SystemQuads* quads, double tolerance) {
    dyadic_frame<I>(spp, instruction, [&](const DyadicCall& call) {
        DyadicLoop loop = main_loop(call, instruction, quads);
        loop.tolerance = tolerance;
        return run_dyadic_loops<I>(call.work, call.family, *call.argument, spp, instruction, loop);
    });
}

// Consumes the two top values (R at *spp, L below it); leaves the result in
// L's slot and lowers *spp by one record.  Errors are reported and unwind.
template <class I>
void dyadic(Value** spp, const Value* instruction, SystemQuads* quads) {
    // An instance that compares with the tolerance reads it before anything
    // else.
    double tolerance = 0;
    if constexpr (reads_tolerance<I>()) tolerance = tolerance_of(quads);
    Value* R = *spp;
    Value* L = R - 1;
    if (simple_scalars<I>(L, *L, *R, DyadicCallSite{instruction, quads, tolerance})) {
        *spp = L;
        return;
    }
    dyadic_general<I>(spp, instruction, quads, tolerance);
}
