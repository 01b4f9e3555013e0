// CATENATE joins cells in the block of an operand it alone holds: behind the
// left's cells or ahead of the right's, in room the block has or, when it
// has none, in a block grown with room to spare.  A chain of joins (what a
// listing read back makes of a value written as an expression) so copies
// each cell a few times in all.  The values are those a fresh block gives;
// a block held elsewhere is never written; out of storage at any
// allocation leaves the operands as they were and no block behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "match_cells.h"
#include "oom_session.h"
#include "record_check.h"
#include "structure.h"

namespace {

using namespace testvalues;

// ---------------------------------------------------------------------------
// The values joined, through sentences.

struct Joined {
    const char* name;
    const char* text;  // sentences, each ending with a full stop
    const char* out;   // what they show, the last value again at the end
};

void PrintTo(const Joined& c, std::ostream* os) { *os << c.text; }

// k joins growing a vector of the integers 1 .. 2k + 1 from its middle,
// at the end (CATENATE) and at the front (SWAP CATENATE) by turns.
std::string joined_at_both_ends(int k) {
    std::ostringstream s;
    s << k + 1 << " 0 ADD";
    for (int i = 1; i <= k; ++i) s << ' ' << k + 1 + i << " CATENATE " << k + 1 - i << " SWAP CATENATE";
    s << " (" << 2 * k + 1 << ") INTERVAL EXACTMATCH .\n";
    return s.str();
}

// The same with nested items, against the item repeated by RESHAPE.
std::string items_joined_at_both_ends(int k) {
    std::ostringstream s;
    s << "(1 2) ENCLOSE";
    for (int i = 1; i <= k; ++i) s << " (1 2) ENCLOSE CATENATE (1 2) ENCLOSE SWAP CATENATE";
    s << " (1 2) ENCLOSE (" << 2 * k + 1 << ") RESHAPE EXACTMATCH .\n";
    return s.str();
}

// Sentences joining n integers one by one, appended (or prepended), then
// compared with the interval.
std::string chain(int n, bool ahead) {
    std::ostringstream s;
    s << (ahead ? n : 1) << " 0 ADD";
    for (int i = 2; i <= n; ++i) {
        if (ahead) s << ' ' << n + 1 - i << " SWAP CATENATE";
        else s << ' ' << i << " CATENATE";
        if (i % 200 == 0) s << " .\n";
    }
    s << " (" << n << ") INTERVAL EXACTMATCH .\n";
    return s.str();
}

const std::string appended = chain(1000, false);
const std::string prepended = chain(1000, true);
const std::string both_ends = joined_at_both_ends(150);
const std::string items_both_ends = items_joined_at_both_ends(100);

// "0 ADD" makes a value of blocks held once; a literal's blocks are held by
// its record of the sentence too.
const Joined joins[] = {
    {"ScalarsHeldElsewhere", "1 2 CATENATE .\n", "\n\n 1 2\n\n 1 2"},
    {"ScalarsHeldOnce", "1 0 ADD 2 0 ADD CATENATE .\n", "\n\n 1 2\n\n 1 2"},
    {"LongerRightHeldOnce", "(1 2) 0 ADD (3 4 5) 0 ADD CATENATE .\n", "\n\n 1 2 3 4 5\n\n 1 2 3 4 5"},
    {"LongerLeftHeldOnce", "(1 2 3) 0 ADD (4 5) 0 ADD CATENATE .\n", "\n\n 1 2 3 4 5\n\n 1 2 3 4 5"},
    {"LeftHeldOnceRightElsewhere", "(1 2) 0 ADD (3 4 5) CATENATE .\n", "\n\n 1 2 3 4 5\n\n 1 2 3 4 5"},
    {"RightHeldOnceLeftElsewhere", "(1 2) (3 4 5) 0 ADD CATENATE .\n", "\n\n 1 2 3 4 5\n\n 1 2 3 4 5"},
    // Each item shows as a blank, its cells in brackets and a blank.
    {"NestedHeldOnce", "((1 2) 3) 0 ADD ((4 5) 6 (7 8)) 0 ADD CATENATE .\n",
     "\n\n  ( 1 2 )  3  ( 4 5 )  6  ( 7 8 ) \n\n  ( 1 2 )  3  ( 4 5 )  6  ( 7 8 ) "},
    // A run of characters opens with one blank.
    {"MixedTypes", "(1 2.5) 0 ADD 'ab' CATENATE 1i2 CATENATE .\n", "\n\n 1 2.5 ab 1i2\n\n 1 2.5 ab 1i2"},
    {"Octonions", "1i2j3k4l5m6n7o8 0 ADD (1 2) 0 ADD CATENATE 1i1j1k1l1m1n1o1 CATENATE .\n",
     "\n\n 1i2j3k4l5m6n7o8 1 2 1i1j1k1l1m1n1o1\n\n 1i2j3k4l5m6n7o8 1 2 1i1j1k1l1m1n1o1"},
    // The right's octonion and items move behind the left's, then the
    // left scalar's octonion ahead of them all.
    {"NestedAndOctonionsAtEitherEnd",
     "((1 2) 1i2j3k4l5m6n7o8) 0 ADD (3 4) ENCLOSE CATENATE 5i1j1k1l1m1n1o1 0 ADD SWAP CATENATE ((6)) CATENATE .\n",
     "\n\n 5i1j1k1l1m1n1o1  ( 1 2 )  1i2j3k4l5m6n7o8  ( 3 4 )   ( 6 ) "
     "\n\n 5i1j1k1l1m1n1o1  ( 1 2 )  1i2j3k4l5m6n7o8  ( 3 4 )   ( 6 ) "},
    // A character value shows without a leading blank.
    {"Characters", "'ab' 'cd' CATENATE 'e' CATENATE 'gh' SWAP CATENATE .\n", "\n\nghabcde\n\nghabcde"},
    // The empty vector has no cells: the other operand comes back as it
    // was, a scalar staying one.
    {"EmptyOperands", "() (1 2) 0 ADD CATENATE 5 () CATENATE RANK CATENATE .\n", "\n\n 1 2 0\n\n 1 2 0"},
    // The copy DUPLICATE leaves below is joined; the one on top stays.
    {"SharedLeft", "(1 2) 0 ADD DUPLICATE 3 CATENATE SWAP .\nCATENATE .\n", "\n\n 1 2\n\n 1 2 3 1 2\n\n 1 2 3 1 2"},
    {"SharedRight", "(1 2) 0 ADD DUPLICATE 9 SWAP CATENATE SWAP .\nCATENATE .\n",
     "\n\n 1 2\n\n 9 1 2 1 2\n\n 9 1 2 1 2"},
    // A variable's value joined at either end stays as it was.
    {"AVariablesValue", "(1 2) 0 ADD @_v SET _v 3 CATENATE 0 _v CATENATE _v .\nCATENATE CATENATE .\n",
     "\n\n 1 2\n\n 1 2 3 0 1 2 1 2\n\n 1 2 3 0 1 2 1 2"},
    // Shown, the real scalar 2.0 holds an integer cell under its real
    // flags; the joined value's flags follow the cells.
    {"DisplayedFirst", "2.0 .\n3.5 CATENATE .\n2.0 .\n3 CATENATE .\n", "\n\n 2\n\n 2 3.5\n\n 2\n\n 2 3\n\n 2 3"},
    {"ANestedValueDisplayedFirst", "((1.0 2) 3.0) 0 ADD .\n(4) CATENATE .\n",
     "\n\n  ( 1 2 )  3\n\n  ( 1 2 )  3 4\n\n  ( 1 2 )  3 4"},
    // A thousand joins at one end, and at both ends by turns.
    {"AppendedOneByOne", appended.c_str(), nullptr},
    {"PrependedOneByOne", prepended.c_str(), nullptr},
    {"AtBothEnds", both_ends.c_str(), nullptr},
    {"ItemsAtBothEnds", items_both_ends.c_str(), nullptr},
};

class Joins : public session::Session, public ::testing::WithParamInterface<Joined> {};

TEST_P(Joins, GiveTheValuesAFreshBlockGives) {
    const Joined& c = GetParam();
    session::Output o = run(c.text);
    EXPECT_EQ(o.err, "") << c.text;
    if (c.out) {
        EXPECT_EQ(o.out, c.out);
    } else {
        // The chains end comparing what they joined with what it must be.
        EXPECT_EQ(o.out.substr(o.out.size() - 8), "\n\n 1\n\n 1") << o.out.substr(0, 200);
    }
    std::string why;
    EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Cases, Joins, ::testing::ValuesIn(joins),
                         [](const ::testing::TestParamInfo<Joined>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The blocks, through the handler.

class Room : public ::testing::Test {
protected:
    Value slots[8]{};
    ::Run r{};
    Value instruction{};
    std::vector<Value> held;  // the holders elsewhere of the values pushed
    int64_t blocks = 0;

    void SetUp() override {
        blocks = live_blocks();
        r.base = &slots[1];
        r.fp = &slots[1];
        r.sp = &slots[0];
        instruction.rank = KIND_OPERATOR;
        instruction.flags = ISOPERATOR;
        set_opcode(instruction, CATENATE);
        r.current = &instruction;
    }
    void TearDown() override {
        for (; r.sp >= &slots[1]; --r.sp) freestruct(*r.sp);
        for (const Value& v : held) freestruct(v);
        EXPECT_EQ(live_blocks(), blocks) << "a block was left behind";
    }
    void push_once(const Value& v) { *++r.sp = v; }
    // Pushes v as the machine pushes a copy of a value held elsewhere.
    void push_shared(const Value& v) {
        *++r.sp = v;
        reference_copy(r.sp);
        held.push_back(v);
    }
    void swap_top() { std::swap(r.sp[-1], r.sp[0]); }
    void join() {
        ASSERT_EQ(catenate(r, &instruction), STEP_NEXT);
        std::string why;
        EXPECT_TRUE(records::agrees(*r.sp, &why)) << why;
        EXPECT_EQ(r.sp->first_index, 0);
        EXPECT_EQ(r.sp->last_index, int32_t(r.sp->elements) - 1);
    }
    int64_t allocations() const { return allocation_hook.allocation_count.load(); }
};

TEST_F(Room, BehindAValueHeldOnceTheBlockGrowsOnceThenHasRoom) {
    push_once(ivec({1, 2, 3, 4}));
    push_shared(scalar(icell(5)));
    join();
    Cell* grown = r.sp->data_pointer;
    EXPECT_GT(block_room_after(grown), 5 * sizeof(Cell));
    push_shared(scalar(icell(6)));
    int64_t before = allocations();
    join();
    EXPECT_EQ(allocations(), before) << "the room was not used";
    EXPECT_EQ(r.sp->data_pointer, grown);
    EXPECT_EQ(text_of(*r.sp), "1 2 3 4 5 6");
    EXPECT_EQ(extent(*r.sp, 0), 6);
}

TEST_F(Room, AheadOfAValueHeldOnceTheBlockGrowsOnceThenHasRoom) {
    push_shared(scalar(icell(2)));
    push_once(ivec({3, 4, 5, 6}));
    join();
    EXPECT_EQ(text_of(*r.sp), "2 3 4 5 6");
    EXPECT_GE(block_room_before(r.sp->data_pointer), sizeof(Cell));
    push_shared(scalar(icell(1)));
    swap_top();
    int64_t before = allocations();
    join();
    EXPECT_EQ(allocations(), before) << "the room was not used";
    EXPECT_EQ(text_of(*r.sp), "1 2 3 4 5 6");
    EXPECT_EQ(extent(*r.sp, 0), 6);
}

TEST_F(Room, CellsOfABlockHeldOnceMoveWithTheirClaims) {
    Value a = ivec({1, 2}), b = ivec({3});
    Cell o1 = ocell({1, 2, 3, 4, 5, 6, 7, 8}), o2 = ocell({2, 2, 2, 2, 2, 2, 2, 2});
    push_once(vec({ncell(a), o1}));
    push_once(vec({o2, ncell(b), icell(7)}));
    Value* item_a = r.sp[-1].data_pointer[0].payload.nested;
    Value* item_b = r.sp[0].data_pointer[1].payload.nested;
    join();
    ASSERT_EQ(r.sp->elements, 5u);
    EXPECT_EQ(r.sp->data_pointer[0].payload.nested, item_a);
    EXPECT_EQ(r.sp->data_pointer[3].payload.nested, item_b);
    EXPECT_EQ(r.sp->data_pointer[1].payload.octonion, o1.payload.octonion);
    EXPECT_EQ(r.sp->data_pointer[2].payload.octonion, o2.payload.octonion);
    // Moved, not copied: each still has its one holder.
    EXPECT_EQ(refcount(item_a), 1);
    EXPECT_EQ(refcount(item_b), 1);
    EXPECT_EQ(refcount(o1.payload.octonion), 1);
    EXPECT_EQ(refcount(o2.payload.octonion), 1);
    EXPECT_EQ(r.sp->flags & (COMPLEXED | STRUCTURED | TYPE_BITS), COMPLEXED | STRUCTURED | HASOCTONION | HASINTEGER);
    EXPECT_EQ(r.sp->depth, 2u);
}

// A block with room that something else holds too is copied, never
// written: at either end.
TEST_F(Room, ABlockWithRoomHeldElsewhereIsNeverWritten) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "ahead" : "behind");
        // A value joined at one end has room left there.
        push_once(ivec({1, 2, 3, 4, 5, 6}));
        push_shared(scalar(icell(7)));
        if (ahead) swap_top();
        join();
        Value roomy = *r.sp--;
        if (ahead) EXPECT_GE(block_room_before(roomy.data_pointer), sizeof(Cell));
        else EXPECT_GT(block_room_after(roomy.data_pointer), 7 * sizeof(Cell));
        const std::string before = text_of(roomy);
        retain_blocks(roomy);  // now held elsewhere too
        held.push_back(roomy);
        *++r.sp = roomy;
        push_shared(scalar(icell(9)));
        if (ahead) swap_top();
        join();
        EXPECT_EQ(text_of(roomy), before);
        EXPECT_EQ(extent(roomy, 0), 7);
        EXPECT_NE(r.sp->data_pointer, roomy.data_pointer);
        EXPECT_EQ(refcount(roomy.data_pointer), 1);
        EXPECT_EQ(text_of(*r.sp), ahead ? "9 " + before : before + " 9");
        freestruct(*r.sp--);
    }
}

// An empty vector with a data block of no cells, at either side.
TEST_F(Room, AnEmptyOperandWithABlock) {
    auto empty = [] {
        Value e = ivec({});
        e.data_pointer = new_cells(0);
        return e;
    };
    for (bool left_empty : {false, true}) {
        push_once(left_empty ? empty() : ivec({7, 8}));
        push_once(left_empty ? ivec({7, 8}) : empty());
        join();
        EXPECT_EQ(text_of(*r.sp), "7 8");
        EXPECT_EQ(extent(*r.sp, 0), 2);
        freestruct(*r.sp--);
    }
}

// Out of storage at each allocation of a join: the failure unwinds with
// 27, the two operands are as they were (records, cells and counts), and
// no block made on the way stays.
struct Operands {
    const char* name;
    Value (*left)();
    bool left_once;
    Value (*right)();
    bool right_once;
};

Value four() { return ivec({1, 2, 3, 4}); }
Value five() { return scalar(icell(5)); }
Value nested_pair() { return vec({ncell(ivec({1, 2})), ocell({1, 2, 3, 4, 5, 6, 7, 8})}); }
Value nested_scalar() { return enclosed(ivec({3})); }

const Operands failing[] = {
    {"GrownBehind", four, true, five, false},
    {"GrownAhead", five, false, four, true},
    {"FreshCellsAndShape", five, false, five, false},
    {"ScalarsHeldOnce", five, true, five, true},
    {"NestedGrownBehind", nested_pair, true, nested_scalar, true},
    {"NestedGrownAhead", nested_scalar, true, nested_pair, true},
};

class FailingJoin : public Room, public ::testing::WithParamInterface<Operands> {};

TEST_P(FailingJoin, LeavesTheOperandsAsTheyWere) {
    const Operands& c = GetParam();
    int64_t failures = 0;
    for (int64_t n = 1;; ++n) {
        c.left_once ? push_once(c.left()) : push_shared(c.left());
        c.right_once ? push_once(c.right()) : push_shared(c.right());
        const Value left = r.sp[-1], right = r.sp[0];
        const std::string left_cells = text_of(left), right_cells = text_of(right);
        const int64_t left_count = refcount(left.data_pointer), right_count = refcount(right.data_pointer);
        const int64_t made = live_blocks();
        allocation_hook.fail_at = n;
        ::testing::internal::CaptureStderr();
        bool unwound = false;
        try {
            catenate(r, &instruction);
        } catch (Unwind&) {
            unwound = true;
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        allocation_hook.fail_at = 0;
        A_Problem = 0;
        if (!unwound) {
            std::string why;
            EXPECT_TRUE(records::agrees(*r.sp, &why)) << why;
            freestruct(*r.sp--);
            break;
        }
        ++failures;
        SCOPED_TRACE("allocation " + std::to_string(n));
        EXPECT_NE(err.find("27 - out of main storage."), std::string::npos) << err;
        ASSERT_EQ(r.sp, &slots[2]);
        EXPECT_EQ(std::memcmp(&r.sp[-1], &left, sizeof(Value)), 0) << "the left record changed";
        EXPECT_EQ(std::memcmp(&r.sp[0], &right, sizeof(Value)), 0) << "the right record changed";
        EXPECT_EQ(text_of(r.sp[-1]), left_cells);
        EXPECT_EQ(text_of(r.sp[0]), right_cells);
        EXPECT_EQ(refcount(left.data_pointer), left_count);
        EXPECT_EQ(refcount(right.data_pointer), right_count);
        EXPECT_EQ(live_blocks(), made) << "a block made on the way stayed";
        freestruct(*r.sp--);
        freestruct(*r.sp--);
    }
    EXPECT_GT(failures, 0) << "the join made no block to fail";
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingJoin, ::testing::ValuesIn(failing),
                         [](const ::testing::TestParamInfo<Operands>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Reading back: the bytes made through the allocation hook while LOAD reads
// a listing of n and of 2n cells joined one by one grow as the listing
// does.  Were each join to copy what was joined before, they would grow
// four times over, the copies outweighing all else at these sizes.

class ReadBack : public session::Session {
protected:
    void SetUp() override {
        directory.enter("readback");
        fresh();
    }
    void TearDown() override {
        fresh();
        directory.leave();
    }

    static std::string file_text(const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs make (which saves the session to 'r.s'), then LOAD of 'r.s' in
    // a fresh session, and returns the bytes made while it reads; the
    // session read back saves to the same text.  The listing must hold
    // each of forms (the expression the case is about).
    static uint64_t bytes_loading(const std::string& make, const std::vector<std::string>& forms) {
        fresh();
        session::Output made = run(make);
        EXPECT_EQ(made.err, "") << make.substr(0, 200);
        fresh();
        const std::string saved = file_text("r.s");
        for (const std::string& form : forms) EXPECT_NE(saved.find(form), std::string::npos) << form;
        uint64_t before = allocation_hook.bytes_made.load();
        session::Output loaded = run("'r.s' LOAD .\n");
        uint64_t bytes = allocation_hook.bytes_made.load() - before;
        EXPECT_EQ(loaded.err, "");
        session::Output again = run("'r2.s' SAVE .\n");
        EXPECT_EQ(again.err, "");
        EXPECT_TRUE(file_text("r2.s") == saved) << "the session read back saves otherwise";
        std::string why;
        EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << why;
        return bytes;
    }

    // The bytes at n and 2n cells: at most a little over twice.
    static void expect_linear(const std::string& (*make)(int), int n, const std::vector<std::string>& forms) {
        uint64_t once = bytes_loading(make(n), forms), twice = bytes_loading(make(2 * n), forms);
        RecordProperty("bytes", std::to_string(once) + " " + std::to_string(twice));
        EXPECT_GT(once, 0u);
        EXPECT_LT(double(twice), 2.5 * double(once)) << once << " bytes for " << n << ", " << twice << " for " << 2 * n;
    }

    session::OwnDirectory directory;
};

// The item of a wide integer beside an item, n times: each item an
// expression, the items joined one by one.
const std::string& expression_items(int n) {
    static std::string s;
    s = "(1 2) ENCLOSE 4611686018427387903 DUPLICATE ADD CATENATE ENCLOSE (" + std::to_string(n) +
        ") RESHAPE 'r.s' SAVE .\n";
    return s;
}

// A text holding NUL bytes, double quotes, quotes, newlines and bytes of
// the upper half: runs of texts, quotes and NUL bytes joined one by one.
const std::string& text_of_any_bytes(int n) {
    static std::string s;
    s = "(0 34 97 98 39 10 200 255) ENASCII (" + std::to_string(n) + ") RESHAPE 'r.s' SAVE .\n";
    return s;
}

// n integers before an item that needs an expression, at the top of a
// stack of 1022 values: listed in the lean order, the item first and each
// integer joined ahead of the cells after it.
const std::string& cells_joined_ahead(int n) {
    static std::string s;
    s = "(" + std::to_string(n) +
        ") INTERVAL (1 2) ENCLOSE 4611686018427387903 DUPLICATE ADD CATENATE ENCLOSE CATENATE @_v SET .\n";
    for (int i = 0; i < 1021; ++i) s += i % 500 == 499 ? "1 .\n" : "1 ";
    s += ".\n_v @_v FORGET 'r.s' SAVE .\n";
    return s;
}

TEST_F(ReadBack, ExpressionItemsLoadInLinearBytes) {
    expect_linear(expression_items, 1000, {" ENCLOSE CATENATE"});
}

TEST_F(ReadBack, ATextOfAnyBytesLoadsInLinearBytes) {
    expect_linear(text_of_any_bytes, 4000, {" ENASCII", "' CATENATE"});
}

TEST_F(ReadBack, CellsJoinedAheadLoadInLinearBytes) {
    expect_linear(cells_joined_ahead, 2000, {" 1 SWAP CATENATE"});
}

}  // namespace
