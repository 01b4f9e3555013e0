// The symbol table: its hash, chain order and forgetting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <map>
#include <string>

#include "compile_area.h"
#include "cycles.h"
#include "oom_session.h"
#include "refblock.h"
#include "streams.h"
#include "symtab.h"

namespace {

TEST(SymbolTable, HashOfKnownNames) {
    EXPECT_EQ(symbol_hash("a"), 61651u);  // h1 240, h2 211
    EXPECT_EQ(symbol_hash("abc"), 44537u);
    EXPECT_EQ(symbol_hash("_x"), 33451u);
    EXPECT_EQ(symbol_hash(""), 1u);
}

// Two names of one bucket, found by searching short names.
std::pair<std::string, std::string> colliding_names(const std::string& prefix = "") {
    std::map<uint32_t, std::string> seen;
    for (int a = 'a'; a <= 'z'; ++a)
        for (int b = 'a'; b <= 'z'; ++b)
            for (int c = 'a'; c <= 'z'; ++c) {
                std::string n = prefix + std::string{char(a), char(b), char(c)};
                auto [it, fresh] = seen.emplace(symbol_hash(n.c_str()), n);
                if (!fresh) return {it->second, n};
            }
    return {};
}

TEST(SymbolTable, ChainOrderAndForget) {
    OwnedTable owned;
    SymbolTable* t = owned.table;
    auto [first, second] = colliding_names();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(checksym(t, first.c_str()), nullptr);
    SymbolEntry* e1 = symtab(t, stringdup(first.c_str()));
    SymbolEntry* e2 = symtab(t, stringdup(second.c_str()));
    SymbolEntry* bucket = &t->bucket[symbol_hash(first.c_str())];
    EXPECT_EQ(e1, bucket);
    EXPECT_EQ(e1->next, e2);
    EXPECT_EQ(e1->value->flags, 0u);  // not set yet
    char* again = stringdup(first.c_str());
    EXPECT_EQ(symtab(t, again), e1);  // found, not inserted again
    EXPECT_NE(e1->name, again);
    release(again);  // a name not kept is the caller's to give back
    forget(e1);
    // The second symbol moved into the bucket and is still found.
    EXPECT_STREQ(bucket->name, second.c_str());
    EXPECT_EQ(checksym(t, second.c_str()), bucket);
    EXPECT_EQ(checksym(t, first.c_str()), nullptr);
    forget(bucket);
    EXPECT_STREQ(bucket->name, "");
    EXPECT_EQ(bucket->next, nullptr);
}

TEST(SymbolTable, WipeDetachesValues) {
    OwnedTable owned;
    SymbolTable* t = owned.table;
    SymbolEntry* e = symtab(t, stringdup("_x"));
    Value* old = e->value;
    retain(old);  // a compiled record's reference
    old->flags = ISSCALAR;
    wipe(t);
    EXPECT_EQ(old->flags, uint32_t(ISSCALAR));  // the record still reads the old value
    SymbolEntry* fresh = symtab(t, stringdup("_x"));
    EXPECT_NE(fresh->value, old);
    EXPECT_EQ(fresh->value->flags, 0u);
    release_records(old);
    collect_cycles();  // the detached record was watched until now
}

TEST(SymbolTable, RememberOfEmptyTable) {
    OwnedTable owned;
    SymbolTable* t = owned.table;
    EXPECT_EQ(streams::written([&](FILE* f) { remember(f, t); }), ".\n");
}

std::string remembered(SymbolTable* t) {
    return streams::written([&](FILE* f) { remember(f, t); });
}

// A vector record with one extent, its data block of n cells.
Value vector_of(uint32_t n, uint32_t flags) {
    Value v{};
    v.rank = 1;
    v.flags = flags;
    v.shape_pointer = new_shape(1);
    v.shape_pointer[0].cell_type = CELL_INTEGER;
    v.shape_pointer[0].payload.integer = n;
    v.data_pointer = new_cells(n);
    v.elements = n;
    v.depth = 1;
    v.last_index = int32_t(n) - 1;
    return v;
}

Value integer_scalar(int64_t n) {
    Cell* c = new_cells(1);
    c->cell_type = CELL_INTEGER;
    c->payload.integer = n;
    return Value{0, ISSCALAR | HASINTEGER, {nullptr}, 0, 1, 0, 0, {c}};
}

// Each symbol is written as its value in listing form and an assignment
// to its name: "_" names plainly, every other name framed as a raw name;
// a symbol without a value gets no line.
TEST(SymbolTable, RememberWritesEachSymbolInBucketOrder) {
    OwnedTable owned;
    SymbolTable* t = owned.table;
    *symtab(t, stringdup("_x"))->value = integer_scalar(5);
    Value v = vector_of(2, ISVECTOR | HASINTEGER);
    v.data_pointer[0] = v.data_pointer[1] = Cell{CELL_INTEGER, {}};
    v.data_pointer[0].payload.integer = 1;
    v.data_pointer[1].payload.integer = 2;
    *symtab(t, stringdup(".f"))->value = v;
    symtab(t, stringdup("%l"));  // never given a value
    std::map<uint32_t, std::string> lines = {
        {symbol_hash("_x"), " 5 @_x SET\n"},
        {symbol_hash(".f"), " ( 1 2 ) @\x02.f\x03 SET\n"},
    };
    ASSERT_EQ(lines.size(), 2u);
    std::string expected;
    for (auto& [bucket, line] : lines) expected += line;
    EXPECT_EQ(remembered(t), expected + ".\n");
}

TEST(SymbolTable, RememberEndsASentenceAfterEvery257Symbols) {
    OwnedTable owned;
    SymbolTable* t = owned.table;
    for (int i = 0; i < 258; ++i) *symtab(t, stringdup(("_s" + std::to_string(i)).c_str()))->value = integer_scalar(i);
    std::string text = remembered(t);
    size_t first = text.find(".\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.begin() + first, '\n'), 257);
    // One more symbol, then the last full stop.
    EXPECT_EQ(text.find(".\n", first + 2), text.size() - 2);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 258 + 2);
}

// The names that begin with a byte, in bucket order then chain order, as
// nested character vectors appended to the vector on top of the stack.
TEST(SymbolTable, ListSymbolsInTableOrder) {
    OwnedTable owned;
    SymbolTable* t = owned.table;
    auto [a, b] = colliding_names("_");
    ASSERT_EQ(symbol_hash(a.c_str()), symbol_hash(b.c_str()));
    for (const std::string& n : {b, a, std::string(".f"), std::string("_z")}) symtab(t, stringdup(n.c_str()));
    Value list = vector_of(0, ISVECTOR | ISEMPTY);
    Value* top = &list;
    list_symbols(&top, t, '_');
    ASSERT_EQ(list.elements, 3u);
    EXPECT_EQ(list.shape_pointer[0].payload.integer, 3);
    EXPECT_EQ(list.depth, 2u);
    EXPECT_EQ(list.flags, ISVECTOR | STRUCTURED);
    std::vector<std::pair<uint32_t, std::string>> expected = {{symbol_hash(b.c_str()), b},
                                                              {symbol_hash(b.c_str()), a},  // chained after b
                                                              {symbol_hash("_z"), "_z"}};
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (uint32_t i = 0; i < 3; ++i) {
        const Value& item = *list.data_pointer[i].payload.nested;
        EXPECT_EQ(item.flags, ISVECTOR | HASASCII);
        std::string name;
        for (uint32_t k = 0; k < item.elements; ++k) name += char(item.data_pointer[k].payload.ascii);
        EXPECT_EQ(name, expected[i].second);
    }
    // No name begins with the empty byte.
    Value none = list;
    Value* top2 = &none;
    list_symbols(&top2, t, '\0');
    EXPECT_EQ(none.elements, 3u);
    freestruct(list);
}

// VARIABLES and FUNCTIONS make each name's item and the list's cells
// once: ten times the names take about ten times the bytes (a list grown
// one cell for every name, copying the cells before it, takes a hundred
// times as many).  The list holds every name of its kind once, in bucket
// order, and agrees with its cells.
class ListedNames : public session::Session {};

TEST_F(ListedNames, TakeBytesInProportionToTheNames) {
    for (const char* word : {"VARIABLES", "FUNCTIONS"}) {
        char first = word[0] == 'V' ? '_' : '.';
        uint64_t bytes[2] = {};
        for (int size = 0; size < 2; ++size) {
            fresh();
            int n = size == 0 ? 300 : 3000;
            std::string text;
            for (int k = 0; k < n; ++k) text += "1 @" + std::string(1, first) + "n" + std::to_string(k) + " SET .\n";
            // Names of the other kind, which the list leaves out.
            text += "2 @_other SET 3 @.other SET .\n";
            ASSERT_EQ(run(text).err, "");
            uint64_t before = allocation_hook.bytes_made;
            session::Output listed = run(std::string(word) + " .\n");
            bytes[size] = allocation_hook.bytes_made - before;
            ASSERT_EQ(listed.err, "") << word;
            const Value& list = *sp;
            std::string why;
            EXPECT_TRUE(records::agrees(list, &why)) << word << ": " << why;
            ASSERT_EQ(list.rank, 1);
            ASSERT_EQ(list.elements, uint32_t(n + 1)) << word;
            std::vector<std::string> names;
            uint32_t bucket = 0;
            for (uint32_t i = 0; i < list.elements; ++i) {
                const Value& item = *list.data_pointer[i].payload.nested;
                std::string name;
                for (uint32_t k = 0; k < item.elements; ++k) name += char(item.data_pointer[k].payload.ascii);
                EXPECT_GE(symbol_hash(name.c_str()), bucket) << word << " lists " << name << " out of bucket order";
                bucket = symbol_hash(name.c_str());
                names.push_back(name);
            }
            std::vector<std::string> expected{std::string(1, first) + "other"};
            for (int k = 0; k < n; ++k) expected.push_back(std::string(1, first) + "n" + std::to_string(k));
            std::sort(names.begin(), names.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected) << word;
        }
        ASSERT_GT(bytes[0], 0u);
        EXPECT_LE(bytes[1], 12 * bytes[0]) << word << ": " << bytes[0] << " bytes for 301 names, " << bytes[1]
                                           << " for 3001";
    }
    fresh();
}

}  // namespace
