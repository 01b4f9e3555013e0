// CIRCULAR: one of fifteen circular, hyperbolic and Pythagorean functions
// of every argument, chosen by a code from -7 to 7 (x c CIRCULAR; the
// machine exchanges the two records first, so here the left operand holds
// the codes and the right one the arguments).  Every computed element is a
// real.  CIRCULAR uses the template's entry test, shape cases and result,
// with element loops of its own that validate the codes; it is never split
// among the coprocessor slots.
#include <cmath>
#include <type_traits>

#include "dyadic.h"
#include "numeric.h"
#include "scalar.h"

namespace {

// The kernel of a code is number code + CODE_BIAS, 0 to KERNELS - 1.
constexpr int CODE_BIAS = 7;
constexpr int KERNELS = 2 * CODE_BIAS + 1;

// The kernels, by code: the sine and cosine alone are flushed when tiny.
template <int K>
inline double kernel(double x) {
    constexpr int code = K - CODE_BIAS;
    static_assert(code >= -CODE_BIAS && code <= CODE_BIAS);
    if constexpr (code == -7) return std::atanh(x);
    else if constexpr (code == -6) return std::acosh(x);
    else if constexpr (code == -5) return std::asinh(x);
    else if constexpr (code == -4) return std::sqrt(x * x - 1);
    else if constexpr (code == -3) return std::atan(x);
    else if constexpr (code == -2) return std::acos(x);
    else if constexpr (code == -1) return std::asin(x);
    else if constexpr (code == 0) return std::sqrt(1 - x * x);
    else if constexpr (code == 1) return flush_tiny(std::sin(x));
    else if constexpr (code == 2) return flush_tiny(std::cos(x));
    else if constexpr (code == 3) return std::tan(x);
    else if constexpr (code == 4) return std::sqrt(x * x + 1);
    else if constexpr (code == 5) return std::sinh(x);
    else if constexpr (code == 6) return std::cosh(x);
    else return std::tanh(x);
}

// Calls f with the kernel number k (0 to KERNELS - 1) as a constant.
template <class F>
inline void on_kernel(int k, F&& f) {
    switch (k) {
    case 0: f(std::integral_constant<int, 0>{}); break;
    case 1: f(std::integral_constant<int, 1>{}); break;
    case 2: f(std::integral_constant<int, 2>{}); break;
    case 3: f(std::integral_constant<int, 3>{}); break;
    case 4: f(std::integral_constant<int, 4>{}); break;
    case 5: f(std::integral_constant<int, 5>{}); break;
    case 6: f(std::integral_constant<int, 6>{}); break;
    case 7: f(std::integral_constant<int, 7>{}); break;
    case 8: f(std::integral_constant<int, 8>{}); break;
    case 9: f(std::integral_constant<int, 9>{}); break;
    case 10: f(std::integral_constant<int, 10>{}); break;
    case 11: f(std::integral_constant<int, 11>{}); break;
    case 12: f(std::integral_constant<int, 12>{}); break;
    case 13: f(std::integral_constant<int, 13>{}); break;
    default: f(std::integral_constant<int, 14>{}); break;
    }
}
static_assert(KERNELS == 15, "one arm per kernel");

inline double run_kernel(int k, double x) {
    double y = 0;
    on_kernel(k, [&](auto K) { y = kernel<decltype(K)::value>(x); });
    return y;
}

constexpr bool is_number(int32_t t) { return t == CELL_INTEGER || t == CELL_REAL; }

// An integer or real cell as a double.
template <int32_t T>
inline double number_of(const Cell& c) {
    if constexpr (T == CELL_INTEGER) return double(c.payload.integer);
    else return c.payload.real;
}

// The kernel number of an integer or real code cell, or -1 when the code
// is not a whole number from -7 to 7 (a fraction, an infinity, not a
// number).
template <int32_t T>
inline int kernel_of(const Cell& c) {
    if constexpr (T == CELL_INTEGER) {
        uint64_t k = uint64_t(c.payload.integer) + CODE_BIAS;  // wraps below -7
        return k < uint64_t(KERNELS) ? int(k) : -1;
    } else {
        double v = c.payload.real;
        return v == std::floor(v) && v >= -CODE_BIAS && v <= CODE_BIAS ? int(v) + CODE_BIAS : -1;
    }
}

// The sides of SH and HH are dispatched on their first cell.  A later cell
// of another type (its record's flags do not tell it) is judged by its own
// type: a number is computed, a nested cell or a cell of no number is
// refused with the message given, never passed over.

// The kernel number of the code cell c of side type T (-1: no code), or,
// for a cell of no number, 0 with the message in refusal.
template <int32_t T>
inline int code_kernel(const Cell& c, int nested, int other, int& refusal) {
    if (c.cell_type == T) [[likely]] return kernel_of<T>(c);
    switch (c.cell_type) {
    case CELL_INTEGER: return kernel_of<CELL_INTEGER>(c);
    case CELL_REAL: return kernel_of<CELL_REAL>(c);
    case CELL_NESTED: refusal = nested; return 0;
    default: refusal = other; return 0;
    }
}

// The number in the argument cell c of side type T, or false, with the
// message in refusal, for a cell of no number.
template <int32_t T>
inline bool argument_number(const Cell& c, int nested, int other, double& x, int& refusal) {
    if (c.cell_type == T) [[likely]] {
        x = number_of<T>(c);
        return true;
    }
    switch (c.cell_type) {
    case CELL_INTEGER: x = number_of<CELL_INTEGER>(c); return true;
    case CELL_REAL: x = number_of<CELL_REAL>(c); return true;
    case CELL_NESTED: refusal = nested; return false;
    default: refusal = other; return false;
    }
}

inline uint32_t put_real(Cell& r, double y) {
    r.cell_type = CELL_REAL;
    r.payload.real = y;
    return HASREAL;
}

// The settings of CIRCULAR in the template, and its scalar wrapper.
struct Circular {
    static constexpr uint32_t refusal_mask = ISADDRESS | HASASCII | HASUNICODE;
    // Two arrays held once: the arguments' block takes the results when
    // it holds cells that end in a refusal, else the codes' block.
    static constexpr uint32_t right_block_flags = HASCOMPLEX | HASQUATERNION | HASOCTONION;

    // The wrapper of a simple cell beside a nested one holds a copy of the
    // cell in a one-cell block of its own, which the recursive call
    // consumes like any operand's block.  Returns true: the pushed record
    // holds that block.
    static bool wrap(const Cell& cell, uint32_t content, Value* slot) {
        Cell* block = new_cells(1);
        *block = cell;
        retain_cell(*block);
        *slot = summation;
        slot->flags = ISSCALAR | (content & TYPE_BITS);
        slot->data_pointer = block;
        return true;
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        circular(spp, instruction, quads);
    }
};

// What the loops of one call share.
struct CircularLoops {
    const DyadicWork& w;
    DyadicLoop& loop;
    uint32_t code_content;      // flags of the codes' operand (for wrappers)
    uint32_t argument_content;  // flags of the arguments' operand

    bool fail(int code) {
        loop.error = code;
        return false;
    }
};

// One element with a nested cell: the code's item (a nested cell's value,
// or a wrapper of the cell), then the argument's, CIRCULAR on the two, the
// result as a nested cell in dest.  scalar_code or scalar_argument: that
// cell is the scalar side, paired with every element.
uint32_t subarray_(CircularLoops& c, const Cell& code, bool scalar_code, const Cell& argument, bool scalar_argument,
                   Cell& dest) {
    recurse<Circular>(PushedCell{&code, scalar_code, c.code_content},
                      PushedCell{&argument, scalar_argument, c.argument_content}, dest, c.loop);
    return STRUCTURED;
}

// One element of the mixed families: the code's type, its value, then the
// argument's type.  A nested code takes the argument to the recursion
// unexamined.  other_code: the message for a code cell that is neither a
// number nor nested.
template <int32_t TC, int32_t TA>
uint32_t mixed_pair(CircularLoops& c, const Cell& code, bool scalar_code, const Cell& argument, bool scalar_argument,
                    Cell& r, int other_code) {
    if constexpr (TC == CELL_NESTED) {
        return subarray_(c, code, scalar_code, argument, scalar_argument, r);
    } else if constexpr (!is_number(TC)) {
        c.fail(other_code);
        return 0;
    } else {
        int k = kernel_of<TC>(code);
        if (k < 0) {
            c.fail(E_RIGHT_VALUE_CIRCULAR_FUNCTION);
            return 0;
        }
        if constexpr (is_number(TA)) {
            return put_real(r, run_kernel(k, number_of<TA>(argument)));
        } else if constexpr (TA == CELL_NESTED) {
            return subarray_(c, code, scalar_code, argument, scalar_argument, r);
        } else {
            c.fail(E_IMPLEMENTATION_RESTRICTION);
            return 0;
        }
    }
}

// MM, and MH and HM after their first cell: every element by its two types.
uint32_t each_pair(CircularLoops& c, const Cell* codes, const Cell* arguments, Cell* result, uint64_t n) {
    uint32_t content = 0;
    for (uint64_t i = 0; i < n && !c.loop.error; ++i) {
        on_type(codes[i].cell_type, [&](auto tc) {
            on_type(arguments[i].cell_type, [&](auto ta) {
                content |= mixed_pair<decltype(tc)::type, decltype(ta)::type>(c, codes[i], false, arguments[i], false,
                                                                              result[i], E_IMPLEMENTATION_RESTRICTION);
            });
        });
    }
    return content;
}

// SM with the argument the scalar side: the argument's type, then each code
// cell.  A nested argument goes to the recursion with every code cell,
// unexamined; beside an integer argument a code of another type is not a
// code (85), beside a real one a restriction.
uint32_t sm_argument_scalar(CircularLoops& c, const Cell& argument, const Cell* codes, Cell* result, uint64_t n) {
    uint32_t content = 0;
    on_type(argument.cell_type, [&](auto ta) {
        constexpr int32_t TA = decltype(ta)::type;
        if constexpr (TA == CELL_NESTED) {
            for (uint64_t i = 0; i < n && !c.loop.error; ++i) content |= subarray_(c, codes[i], false, argument, true, result[i]);
        } else if constexpr (!is_number(TA)) {
            c.fail(E_IMPLEMENTATION_RESTRICTION);
        } else {
            constexpr int other = TA == CELL_INTEGER ? E_RIGHT_VALUE_CIRCULAR_FUNCTION : E_IMPLEMENTATION_RESTRICTION;
            for (uint64_t i = 0; i < n && !c.loop.error; ++i) {
                on_type(codes[i].cell_type, [&](auto tc) {
                    content |= mixed_pair<decltype(tc)::type, TA>(c, codes[i], false, argument, true, result[i], other);
                });
            }
        }
    });
    return content;
}

// SM with the code the scalar side: the code's type and value once, then
// each argument cell.  A nested code goes to the recursion with every
// argument cell, unexamined.
uint32_t sm_code_scalar(CircularLoops& c, const Cell& code, const Cell* arguments, Cell* result, uint64_t n) {
    uint32_t content = 0;
    on_type(code.cell_type, [&](auto tc) {
        constexpr int32_t TC = decltype(tc)::type;
        if constexpr (TC == CELL_NESTED) {
            for (uint64_t i = 0; i < n && !c.loop.error; ++i) content |= subarray_(c, code, true, arguments[i], false, result[i]);
        } else if constexpr (!is_number(TC)) {
            c.fail(E_IMPLEMENTATION_RESTRICTION);
        } else {
            int k = kernel_of<TC>(code);
            if (k < 0) {
                c.fail(E_RIGHT_VALUE_CIRCULAR_FUNCTION);
                return;
            }
            on_kernel(k, [&](auto K) {
                constexpr int KERNEL = decltype(K)::value;
                for (uint64_t i = 0; i < n && !c.loop.error; ++i) {
                    on_type(arguments[i].cell_type, [&](auto ta) {
                        constexpr int32_t TA = decltype(ta)::type;
                        if constexpr (is_number(TA)) {
                            content |= put_real(result[i], kernel<KERNEL>(number_of<TA>(arguments[i])));
                        } else if constexpr (TA == CELL_NESTED) {
                            content |= subarray_(c, code, true, arguments[i], false, result[i]);
                        } else {
                            c.fail(E_IMPLEMENTATION_RESTRICTION);
                        }
                    });
                }
            });
        }
    });
    return content;
}

// The first cell of a side dispatched once, in SH and HH: nested is
// impossible there (or the message the family gives), any other type that
// is not a number the message given.
template <int32_t T>
bool usable(CircularLoops& c, int nested, int other) {
    if constexpr (T == CELL_NESTED) return c.fail(nested);
    else if constexpr (!is_number(T)) return c.fail(other);
    else return true;
}

// SH with the argument the scalar side, and HH: every element's code
// validated, then its kernel on the argument (the one scalar argument, or
// the argument beside the code).  Both sides are dispatched on their first
// cell: SH the codes first, HH the arguments first.
template <bool SCALAR_ARGUMENT>
uint32_t code_by_code(CircularLoops& c, const Cell* codes, const Cell* arguments, Cell* result, uint64_t n) {
    // A nested argument is impossible in SH and has no kernel in HH.
    constexpr int nested_argument = SCALAR_ARGUMENT ? E_IMPOSSIBLE_CASE : E_IMPLEMENTATION_RESTRICTION;
    auto elements = [&]<int32_t TC, int32_t TA>() {
        for (uint64_t i = 0; i < n; ++i) {
            int refusal = 0;
            int k = code_kernel<TC>(codes[i], E_IMPOSSIBLE_CASE, E_IMPLEMENTATION_RESTRICTION, refusal);
            if (refusal || k < 0) {
                c.fail(refusal ? refusal : E_RIGHT_VALUE_CIRCULAR_FUNCTION);
                return;
            }
            // The argument is read before the cell, which may be its own,
            // is written.
            double x;
            if (!argument_number<TA>(arguments[SCALAR_ARGUMENT ? 0 : i], nested_argument,
                                     E_IMPLEMENTATION_RESTRICTION, x, refusal)) {
                c.fail(refusal);
                return;
            }
            put_real(result[i], run_kernel(k, x));
        }
    };
    // The first cell of a side: then(tag) for a number, else its refusal.
    auto code_side = [&](auto then) {
        on_type(codes[0].cell_type, [&](auto tc) {
            constexpr int32_t TC = decltype(tc)::type;
            if constexpr (is_number(TC)) then(tc);
            else usable<TC>(c, E_IMPOSSIBLE_CASE, E_IMPLEMENTATION_RESTRICTION);
        });
    };
    auto argument_side = [&](auto then) {
        on_type(arguments[0].cell_type, [&](auto ta) {
            constexpr int32_t TA = decltype(ta)::type;
            if constexpr (is_number(TA)) then(ta);
            else usable<TA>(c, nested_argument, E_IMPLEMENTATION_RESTRICTION);
        });
    };
    auto run = [&](auto tc, auto ta) { elements.template operator()<decltype(tc)::type, decltype(ta)::type>(); };
    if constexpr (SCALAR_ARGUMENT)
        code_side([&](auto tc) { argument_side([&](auto ta) { run(tc, ta); }); });
    else
        argument_side([&](auto ta) { code_side([&](auto tc) { run(tc, ta); }); });
    return HASREAL;
}

// SH with the code the scalar side: the first argument's type, the code's
// type and value, then one kernel over every argument.
uint32_t sh_code_scalar(CircularLoops& c, const Cell& code, const Cell* arguments, Cell* result, uint64_t n) {
    on_type(arguments[0].cell_type, [&](auto ta) {
        constexpr int32_t TA = decltype(ta)::type;
        if constexpr (is_number(TA)) {
            on_type(code.cell_type, [&](auto tc) {
                constexpr int32_t TC = decltype(tc)::type;
                if constexpr (is_number(TC)) {
                    int k = kernel_of<TC>(code);
                    if (k < 0) {
                        c.fail(E_RIGHT_VALUE_CIRCULAR_FUNCTION);
                        return;
                    }
                    on_kernel(k, [&](auto K) {
                        for (uint64_t i = 0; i < n; ++i) {
                            double x;
                            int refusal = 0;
                            if (!argument_number<TA>(arguments[i], E_IMPOSSIBLE_CASE, E_IMPLEMENTATION_RESTRICTION, x,
                                                     refusal)) {
                                c.fail(refusal);
                                return;
                            }
                            put_real(result[i], kernel<decltype(K)::value>(x));
                        }
                    });
                } else {
                    usable<TC>(c, E_IMPOSSIBLE_CASE, E_RIGHT_VALUE_CIRCULAR_FUNCTION);
                }
            });
        } else {
            usable<TA>(c, E_IMPOSSIBLE_CASE, E_IMPLEMENTATION_RESTRICTION);
        }
    });
    return HASREAL;
}

// The element loops of a call over all its n elements; a refusal stops them
// and is left in loop.error.  Returns the content bits of the cells written.
uint32_t circular_loops(const DyadicCall& call, DyadicLoop& loop) {
    const DyadicWork& w = call.work;
    const uint64_t n = w.element_count;
    if (n == 0) return 0;  // an empty item reads no cell
    // In the right-scalar case the scalar side is R (the arguments) and the
    // array side L (the codes); otherwise L's cells are the codes.
    const bool argument_scalar = (w.combined_flags & (ISSCALAR | ISONEELEMENT)) && w.right_side;
    CircularLoops c{w, loop, argument_scalar ? call.right_content : call.left_content,
                    argument_scalar ? call.left_content : call.right_content};
    const Cell* codes = argument_scalar ? w.right_data : w.left_data;
    const Cell* arguments = argument_scalar ? w.left_data : w.right_data;
    Cell* result = w.result_data;
    switch (call.family) {
    case FAMILY_SH:
        return argument_scalar ? code_by_code<true>(c, codes, arguments, result, n)
                               : sh_code_scalar(c, *codes, arguments, result, n);
    case FAMILY_SM:
        return argument_scalar ? sm_argument_scalar(c, *arguments, codes, result, n)
                               : sm_code_scalar(c, *codes, arguments, result, n);
    case FAMILY_HH: return code_by_code<false>(c, codes, arguments, result, n);
    case FAMILY_MH:
    case FAMILY_HM: {
        // The side of one type is dispatched on its first cell; a nested
        // one there (its flags say otherwise) leaves every cell to its own
        // type.
        const Cell& once = call.family == FAMILY_MH ? arguments[0] : codes[0];
        if (once.cell_type != CELL_NESTED && !is_number(once.cell_type)) {
            c.fail(E_IMPLEMENTATION_RESTRICTION);
            return 0;
        }
        return each_pair(c, codes, arguments, result, n);
    }
    case FAMILY_MM: return each_pair(c, codes, arguments, result, n);
    }
    return 0;
}

}  // namespace

// Consumes the codes (the lower record) and the arguments (the top one);
// leaves the results in the codes' slot, one record lower.
DYADIC_SCALAR(circular) {
    dyadic_frame<Circular>(spp, instruction, [&](const DyadicCall& call) {
        DyadicLoop loop = main_loop(call, instruction, quads);
        // The work is never split: the loops run in stretches, with a look
        // at the interrupt before each (a scalar side's one cell stays as it
        // is).
        const bool scalar_side = call.work.combined_flags & (ISSCALAR | ISONEELEMENT);
        const uint64_t n = call.work.element_count;
        uint32_t content = n == 0 ? 0 : in_stretches(0, n - 1, loop, [&](uint64_t from, uint64_t count) {
            DyadicCall stretch = call;
            stretch.work.element_count = count;
            if (!scalar_side) stretch.work.left_data += from;
            stretch.work.right_data += from;
            stretch.work.result_data += from;
            return circular_loops(stretch, loop);
        });
        if (loop.error) raise_error(loop.error, spp, instruction);
        return content;
    });
}
