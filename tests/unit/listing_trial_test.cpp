// A trial writing (what the listing writes to a sink that keeps nothing,
// to count it ahead) leaves the writing it is made in as it was, however
// much it changes of its own and however it ends.  A session's listing is
// written line by line; between its lines, a trial lists every value,
// fills and ends sentences, makes keyword symbols, writes a whole stack's
// dump, sets labels again, forgets what was noted and takes the count of
// what was not listed, and now and then ends by an exception.  The
// listing must be the one written without the trials, byte for byte, with
// as many values not listed; over drawn sessions of labels defined,
// addressed, set and forgotten, keyword symbols made and forgotten, and
// values written as expressions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bounds.h"
#include "oom_session.h"
#include "printer.h"

namespace {

using session::Output;

class Draws {
public:
    explicit Draws(uint32_t seed) : generator_(seed) {}
    int below(int n) { return int(generator_() % uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    std::string label() { return "%l" + std::to_string(below(5)); }

    // A label that only addresses name (no definition).
    std::string target() { return "%j" + std::to_string(below(3)); }

    // A FUNCTION that defines labels and jumps to one or to a target, or
    // names keyword symbols.
    std::string function() {
        if (chance(25)) return std::string("MONADIC ") + (chance(50) ? "SIGN" : "FLOOR SIGN") + " ;";
        std::string s = chance(40) ? "MONADIC @" + (chance(50) ? label() : target()) + " JUMP" : "MONADIC";
        for (int i = below(4) + 1; i > 0; --i) s += (chance(50) ? " 1 " : " ") + label();
        return s + " 7 ADD ;";
    }

    // A value: FUNCTIONs, values no literal holds (wide integers, texts
    // holding NUL bytes, long joins of items), marked values, local
    // records, and items of these.
    std::string value(int depth = 0) {
        switch (below(depth > 1 ? 8 : 10)) {
        case 0:
        case 1: return function();
        case 2: return "4611686018427387903 " + std::to_string(below(9) + 1) + " ADD";
        case 3: return "'ab' 0 ENASCII CATENATE 'c' CATENATE";
        case 4: {
            bool yes = chance(50);
            return std::string(yes ? "1" : "0") + " CHECK (3 " + std::to_string(below(9)) + (yes ? ") ?Y" : ") ?N");
        }
        case 5: return "VARS 1 NILADIC @L1 ; EXECUTE";
        case 6: return "(()) " + std::to_string(below(9)) + " RAVEL AND";
        case 7: {
            // More records than an expression's sentence holds (once in a
            // sentence, within the records it compiles to).
            std::string item = "(4611686018427387903 1) DUP ADD ENCLOSE";
            if (depth > 0) return item;
            std::string s = item;
            for (int i = below(40) + 60; i > 0; --i) s += " " + item + " CATENATE";
            return s;
        }
        default: return value(depth + 1) + " ENCLOSE " + value(depth + 1) + " ENCLOSE CATENATE";
        }
    }

    // Values in variables and on the stack, with labels and keyword
    // symbols changed between them.
    std::string session() {
        std::string s = "1 'SIGN' AT SET 1 'FLOOR' AT SET .\n";
        for (int i = below(6) + 3; i > 0; --i) {
            s += value() + (chance(60) ? " @_v" + std::to_string(i) + " SET" : "") + " .\n";
            switch (below(6)) {
            case 0: s.append("'").append(label()).append("' AT FORGET .\n"); break;
            case 3: s.append("'").append(target()).append("' AT FORGET .\n"); break;
            case 1: s.append(std::to_string(below(50))).append(" '").append(label()).append("' AT SET .\n"); break;
            case 2: s.append(function()).append(" '").append(label()).append("' AT SET .\n"); break;
            default: break;
            }
        }
        if (chance(60)) s += "'SIGN' AT FORGET 'FLOOR' AT FORGET .\n";
        if (chance(60)) s += "'%j0' AT FORGET '%j1' AT FORGET '%j2' AT FORGET .\n";
        return s;
    }

private:
    std::mt19937 generator_;
};

int drawn_sessions(int usual) {
    const char* asked = std::getenv("OSTREL_DRAWN_SESSIONS");
    int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : usual;
}

struct TrialEnded {};

class TrialWritings : public session::Session {
protected:
    // The symbols with values, and the stack's values.
    static std::vector<std::pair<const char*, const Value*>> lines() {
        std::vector<std::pair<const char*, const Value*>> found;
        for (SymbolEntry& bucket : symbols->bucket)
            for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next)
                if (e->value && e->value->flags != 0) found.emplace_back(e->name, e->value);
        for (const Value* v = &stack[1]; v <= sp; ++v) found.emplace_back(nullptr, v);
        return found;
    }

    // A trial that changes all it can of the writing's state: each line
    // written (labels noted, keyword symbols made, records counted, values
    // not listed), sentences filled and ended, the stack dumped (labels set
    // again, what was noted forgotten), the count of values not listed
    // taken; the k-th ends by an exception now and then.
    static void everything_trial(int k) {
        auto all = [&](FILE* sink) {
            for (const auto& [name, v] : lines()) {
                list_value(sink, *v, k % 2 == 0 ? STACK_LIMIT : 0);
                if (name) put_symbol_address(sink, name);
            }
            make_room(sink, PROGRAM_RECORDS);
            put_made_symbol(sink, "SIGN");
            dumpstack(sink, &stack[1], sp);
            for (const auto& line : lines()) list_value(sink, *line.second);
            end_listing_sentence(sink);
            reset_labels(k % 2 == 0 ? sink : nullptr);
            take_unlisted();
            if (k % 3 == 1) forget_made_names(sink);
            for (const auto& line : lines()) list_value(sink, *line.second);
            if (k % 4 == 2) throw TrialEnded{};
        };
        try {
            records_written(all);
        } catch (TrialEnded&) {
        }
    }

    // The listing of the session's lines as REMEMBER writes them (a value
    // written as an expression in sentences of its own), each line counted
    // ahead; with trials, one after each line; and the values it could not
    // list, and whether it set labels again.
    struct Listing {
        std::string text;
        int64_t unlisted;
        bool labels_reset;
        bool operator==(const Listing&) const = default;
    };
    static Listing listing(bool trials) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        listing_sentence_ended();
        reset_labels(nullptr);
        forget_made_names(nullptr);
        take_unlisted();
        int k = 0;
        for (const auto& [name, v] : lines()) {
            bool expression = listed_as_expression(*v);
            if (expression) end_listing_sentence(f);
            auto line = [&, name = name, v = v](FILE* out) {
                list_value(out, *v);
                if (name) {
                    put_symbol_address(out, name);
                    put_keyword(out, "SET");
                }
            };
            make_room(f, records_written(line));
            line(f);
            std::fputc('\n', f);
            if (expression) end_listing_sentence(f);
            if (trials) everything_trial(k++);
        }
        bool reset = reset_labels(f);
        std::fputs(".\n", f);
        listing_sentence_ended();
        forget_made_names(f);
        int64_t unlisted = take_unlisted();
        std::fclose(f);
        std::string text(buffer, size);
        std::free(buffer);
        return {text, unlisted, reset};
    }
};

TEST_F(TrialWritings, LeaveTheListingTheyAreMadeInAsItWas) {
    Draws draws(20261054);
    int labels_reset = 0, expressions = 0;
    for (int n = 0, count = drawn_sessions(30); n < count && !HasFailure(); ++n) {
        fresh();
        std::string text = draws.session();
        Output made = run(text);
        ASSERT_EQ(made.err, "") << text;
        narrow_listed(&stack[1], sp, symbols);
        Listing plain = listing(false);
        Listing tried = listing(true);
        EXPECT_EQ(tried.text, plain.text) << text;
        EXPECT_EQ(tried.unlisted, plain.unlisted) << text;
        EXPECT_EQ(tried.labels_reset, plain.labels_reset) << text;
        // Written once more without trials, the listing is the same.
        EXPECT_TRUE(listing(false) == plain) << text;
        labels_reset += plain.labels_reset;
        for (const auto& line : lines()) expressions += listed_as_expression(*line.second);
    }
    fresh();
    // The sessions set labels again and write expressions over sentences.
    EXPECT_GT(labels_reset, 5);
    EXPECT_GT(expressions, 5);
}

}  // namespace
