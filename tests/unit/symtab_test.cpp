// The symbol table: its hash, chain order and forgetting.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "refblock.h"
#include "symtab.h"

namespace {

TEST(SymbolTable, HashOfKnownNames) {
    EXPECT_EQ(symbol_hash("a"), 61651u);  // h1 240, h2 211
    EXPECT_EQ(symbol_hash("abc"), 44537u);
    EXPECT_EQ(symbol_hash("_x"), 33451u);
    EXPECT_EQ(symbol_hash(""), 1u);
}

// Two names of one bucket, found by searching short names.
std::pair<std::string, std::string> colliding_names() {
    std::map<uint32_t, std::string> seen;
    for (int a = 'a'; a <= 'z'; ++a)
        for (int b = 'a'; b <= 'z'; ++b)
            for (int c = 'a'; c <= 'z'; ++c) {
                std::string n{char(a), char(b), char(c)};
                auto [it, fresh] = seen.emplace(symbol_hash(n.c_str()), n);
                if (!fresh) return {it->second, n};
            }
    return {};
}

TEST(SymbolTable, ChainOrderAndForget) {
    SymbolTable* t = makesymtab();
    auto [first, second] = colliding_names();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(checksym(t, first.c_str()), nullptr);
    SymbolEntry* e1 = symtab(t, stringdup(first.c_str()));
    SymbolEntry* e2 = symtab(t, stringdup(second.c_str()));
    SymbolEntry* bucket = &t->bucket[symbol_hash(first.c_str())];
    EXPECT_EQ(e1, bucket);
    EXPECT_EQ(e1->next, e2);
    EXPECT_EQ(e1->value->flags, 0u);  // not set yet
    EXPECT_EQ(symtab(t, stringdup(first.c_str())), e1);  // found, not inserted again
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
    SymbolTable* t = makesymtab();
    SymbolEntry* e = symtab(t, stringdup("_x"));
    Value* old = e->value;
    retain(old);  // a compiled record's reference
    old->flags = ISSCALAR;
    wipe(t);
    EXPECT_EQ(old->flags, uint32_t(ISSCALAR));  // the record still reads the old value
    SymbolEntry* fresh = symtab(t, stringdup("_x"));
    EXPECT_NE(fresh->value, old);
    EXPECT_EQ(fresh->value->flags, 0u);
}

TEST(SymbolTable, RememberOfEmptyTable) {
    SymbolTable* t = makesymtab();
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    remember(f, t);
    std::fclose(f);
    EXPECT_EQ(std::string(text, size), ".\n");
    std::free(text);
}

}  // namespace
