// The plan of the lines that make a listing's forgotten symbols again.
//
// Each symbol record is the table's from the sentence that first names it
// to its forgetting, and a compiled record points at the one its name found
// then: so a record the table no longer holds was forgotten after every
// record that points at it was compiled, and its successors under the
// same name were made after it was forgotten.  Read back, the listing
// forgets each forgotten symbol again in the order the session did (then
// the name reads as the next), and writes a line that holds forgotten
// symbols where all the symbols it names are the table's: before the
// first forgetting of those it holds, after the last forgetting of an
// earlier symbol of each name.  A line compiled from source in one piece
// always has such a place; a line some of whose symbols never stood in
// the table together (a value that SET put in a forgotten symbol through
// an address kept, an array of FUNCTIONs made apart) is split at a key: a
// part is made first, kept under the key, and taken out where the rest
// stands.
#include "forgotten.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "cycles.h"
#include "frontend.h"
#include "refblock.h"
#include "symtab.h"

namespace printing {

namespace {

// What a line names: for each name, the forgotten symbol (its place among
// those found) or the table's own (FINAL); whether it names two symbols
// of one name, or one named like a keyword; the labels it defines.
constexpr size_t FINAL = SIZE_MAX;

struct Named {
    std::unordered_map<std::string_view, size_t> symbols;
    std::vector<std::string_view> defines;
    bool conflict = false;
};

// A line of the listing whose place is chosen.
// A LABEL is a label of the table that a dump alone may set again.
struct Line {
    enum Kind { SYMBOL, LABEL, RECORD, VALUE } kind;
    const SymbolEntry* entry = nullptr;
    const Value* record = nullptr;
    size_t symbol = 0;
    Named value;    // what its value names
    Named address;  // what its address names (the symbol's, a forgotten one's)
};

// The places a line may stand at: after forgetting lo, before forgetting
// hi (places counted from 1, the forgettings in order; the last place is
// after them all).
struct Span {
    size_t lo = 0, hi = SIZE_MAX;
    bool fits() const { return lo < hi; }
};

struct Planner {
    ForgottenPlan& plan;
    SymbolTable* table;
    Planner(ForgottenPlan& p, SymbolTable* t) : plan(p), table(t) {}
    std::unordered_map<const Value*, size_t> found;  // record -> place found
    std::vector<uint64_t> order;                    // by place found
    std::vector<Line> lines;
    // By name: the forgotten symbols' ranks once known.
    std::unordered_map<std::string_view, std::vector<size_t>> by_name;
    std::vector<size_t> rank;   // place found -> rank (from 1)
    std::vector<size_t> prior;  // place found -> rank of the one before it under its name (0: none)
    size_t after_all = 0;       // the place after every forgetting

    bool held_by_table(const char* name, const Value* record) const {
        SymbolEntry* e = table ? checksym(table, name) : nullptr;
        return e && e->value == record;
    }

    size_t forgotten(Value* record, const char* name) {
        auto at = found.try_emplace(record, plan.symbols.size());
        if (at.second) {
            ForgottenSymbol s{record, name, Value{}};
            s.address.rank = KIND_ADDRESS;
            s.address.flags = ISADDRESS;
            s.address.name_pointer = const_cast<char*>(name);
            s.address.depth = 1;
            s.address.elements = uint32_t(std::strlen(name));
            s.address.value_pointer = record;
            plan.symbols.push_back(s);
            order.push_back(detached_links(record)->detached_order);
            Line value;
            value.kind = Line::VALUE;
            value.symbol = at.first->second;
            lines.push_back(value);
        }
        return at.first->second;
    }

    // A symbol named like a keyword is left to the lines that make such
    // symbols where the table lacks them (and forget them again where the
    // table read into did): one forgotten reads back as one made without
    // a value.
    std::unordered_set<std::string_view> unset_seen;

    void name(Named& named, const char* text, Value* record) {
        bool held = held_by_table(text, record);
        if (held && record->flags == 0 && (text[0] == '%' || text[0] == ':') && unset_seen.insert(text).second)
            plan.unset_labels.emplace_back(text);
        size_t s = held || is_template_form(text) ? FINAL : forgotten(record, text);
        auto at = named.symbols.try_emplace(std::string_view(text), s);
        if (!at.second && at.first->second != s) named.conflict = true;
    }

    // What v names, at any depth: the records of its FUNCTIONs' bodies
    // (nested definitions among them), its items, and v itself.  Walked
    // without recursion, each block once.
    std::vector<const Value*> open;
    std::unordered_set<const void*> walked;
    void walk(const Value& v, Named& named) {
        open.assign(1, &v);
        walked.clear();
        while (!open.empty()) {
            const Value& r = *open.back();
            open.pop_back();
            if (r.rank == KIND_FUNCTION) {
                if (!r.code_pointer || !walked.insert(r.code_pointer).second) continue;
                for (const Value* rec = r.code_pointer + 1; rec->flags != 0; ++rec) open.push_back(rec);
            } else if (r.rank == KIND_VARIABLE || r.rank == KIND_ADDRESS || r.rank == KIND_LABEL) {
                if (r.name_pointer && r.value_pointer && !(r.flags & ISLOCAL)) name(named, r.name_pointer, r.value_pointer);
            } else if (r.rank == KIND_OPERATOR) {
                if (const char* label = label_defined_by(r)) named.defines.emplace_back(label);
            } else if (r.rank >= 0 && (r.flags & STRUCTURED) && r.data_pointer && walked.insert(r.data_pointer).second) {
                for (uint32_t i = 0; i < r.elements; ++i) {
                    const Cell& c = r.data_pointer[i];
                    if (c.cell_type == CELL_NESTED && c.payload.nested) open.push_back(c.payload.nested);
                }
            }
        }
    }

    Span span_of(const Named& named) const {
        Span s;
        if (named.conflict) return Span{1, 0};
        for (const auto& [text, symbol] : named.symbols) {
            if (symbol == FINAL) {
                auto names = by_name.find(text);
                s.lo = std::max(s.lo, names == by_name.end() ? size_t(0) : names->second.back());
                continue;
            }
            s.lo = std::max(s.lo, prior[symbol]);
            s.hi = std::min(s.hi, rank[symbol]);
        }
        s.hi = std::min(s.hi, after_all);
        return s;
    }

    static Span both(Span a, Span b) { return Span{std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

    void collect(bool symbols_listed, const Value* first, const Value* last) {
        if (table) {
            std::vector<SymbolEntry*> chain;
            for (SymbolEntry& bucket : table->bucket) {
                symbols_by_name(bucket, chain);
                for (SymbolEntry* e : chain) {
                    if (e->value->flags == 0) continue;  // no value: no line
                    // A dump lists only the labels it may set again.
                    if (!symbols_listed && e->name[0] != '%' && e->name[0] != ':') continue;
                    Line line;
                    line.kind = symbols_listed ? Line::SYMBOL : Line::LABEL;
                    line.entry = e;
                    walk(*e->value, line.value);
                    name(line.address, e->name, e->value);
                    lines.push_back(std::move(line));
                }
            }
        }
        for (const Value* r = first; first && r <= last; ++r) {
            Line line;
            line.kind = Line::RECORD;
            line.record = r;
            walk(*r, line.value);
            lines.push_back(std::move(line));
        }
        // A forgotten symbol's value may hold more of them (lines grows).
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind != Line::VALUE) continue;
            ForgottenSymbol s = plan.symbols[lines[i].symbol];
            Named address, value;
            name(address, s.name, s.record);
            if (s.record->flags != 0) walk(*s.record, value);
            lines[i].address = std::move(address);
            lines[i].value = std::move(value);
        }
    }

    // The ranks: the order of forgetting, ties (records no forgetting of
    // this table's let go of) in the order found.
    void rank_symbols() {
        size_t n = plan.symbols.size();
        std::vector<size_t> by_order(n);
        for (size_t i = 0; i < n; ++i) by_order[i] = i;
        std::stable_sort(by_order.begin(), by_order.end(), [&](size_t a, size_t b) { return order[a] < order[b]; });
        rank.assign(n, 0);
        prior.assign(n, 0);
        for (size_t r = 0; r < n; ++r) rank[by_order[r]] = r + 1;
        for (size_t r = 0; r < n; ++r) {
            size_t s = by_order[r];
            std::vector<size_t>& ranks = by_name[std::string_view(plan.symbols[s].name)];
            prior[s] = ranks.empty() ? 0 : ranks.back();
            ranks.push_back(r + 1);
        }
        after_all = n + 1;
        // The plan keeps the symbols by rank.
        std::vector<ForgottenSymbol> ranked(n);
        for (size_t i = 0; i < n; ++i) ranked[rank[i] - 1] = plan.symbols[i];
        plan.symbols.swap(ranked);
        plan.before.assign(n + 2, {});
    }

    // A step at a place, with the labels it defines for the check below.
    struct Placed {
        size_t at;
        int group;  // lines and keys first, values set after them
        size_t sequence;
        ForgottenStep step;
        const Named* defines;
    };
    std::vector<Placed> placed;

    void put(size_t at, int group, ForgottenStep step, const Named* defines) {
        placed.push_back({at, group, placed.size(), step, defines});
    }

    // The step that keeps v (null: the address of forgotten symbol s)
    // under a new key; the key.
    static ForgottenStep made_first(ForgottenPlan& plan, const Value* v, size_t s = 0) {
        ForgottenStep made{ForgottenStep::MADE_FIRST};
        made.value = v;
        made.symbol = s;
        made.key = ++plan.keys;
        return made;
    }
    size_t keep(size_t at, const Value* v, const Named* defines, size_t s = 0) {
        ForgottenStep made = made_first(plan, v, s);
        put(at, 0, made, defines);
        return made.key;
    }

    // Where each line stands.
    void place() {
        std::vector<std::pair<size_t, size_t>> value_set;  // forgotten symbol (found) -> its value's step in placed
        for (Line& line : lines) {
            Span value = span_of(line.value);
            Span whole = both(value, span_of(line.address));
            bool label = line.entry && (line.entry->name[0] == '%' || line.entry->name[0] == ':');
            if (label && value.hi < after_all) {
                // Kept, for every line that sets it.
                if (!value.fits()) {
                    ++plan.unlisted;
                    continue;
                }
                size_t key = keep(value.hi, line.entry->value, &line.value);
                plan.label_key[line.entry->name] = key;
                plan.kept_keys.push_back(key);
                if (line.kind == Line::SYMBOL) plan.symbol_key[line.entry] = key;
                continue;
            }
            switch (line.kind) {
            case Line::LABEL:
                break;
            case Line::SYMBOL:
                if (whole.fits()) {
                    if (whole.hi == after_all) break;
                    put(whole.hi, 0, ForgottenStep{ForgottenStep::SYMBOL_LINE, line.entry}, &line.value);
                    plan.symbol_written.insert(line.entry);
                } else if (value.fits()) {
                    plan.symbol_key[line.entry] = keep(value.hi, line.entry->value, &line.value);
                } else {
                    ++plan.unlisted;
                }
                break;
            case Line::RECORD:
                if (value.fits()) {
                    if (value.hi == after_all) break;
                    plan.record_key[line.record] = keep(value.hi, line.record, &line.value);
                } else {
                    ++plan.unlisted;
                }
                break;
            case Line::VALUE: {
                size_t s = line.symbol;
                const ForgottenSymbol& f = plan_symbol(s);
                Span own = span_of(line.address);
                bool is_label = f.name[0] == '%' || f.name[0] == ':';
                if (f.record->flags == 0) {
                    if (is_label) {
                        ForgottenStep unset{ForgottenStep::UNSET_LINE};
                        unset.symbol = rank[s];
                        put(rank[s], 2, unset, nullptr);
                        value_set.emplace_back(s, placed.size() - 1);
                    }
                } else if (whole.fits()) {
                    ForgottenStep set{ForgottenStep::VALUE_LINE};
                    set.symbol = rank[s];
                    put(whole.hi, 2, set, &line.value);
                    value_set.emplace_back(s, placed.size() - 1);
                } else if (value.fits() && value.lo >= own.hi) {
                    // Its value names what stands in the table only after
                    // it is forgotten: its address is kept.
                    ForgottenStep set{ForgottenStep::SET_THROUGH_KEY};
                    set.key = keep(own.hi, nullptr, nullptr, rank[s]);
                    set.symbol = rank[s];
                    put(value.hi, 1, set, &line.value);
                } else if (value.fits() && value.hi <= own.lo) {
                    // Its value names what stood in the table only before
                    // it was made: the value is kept.
                    ForgottenStep set{ForgottenStep::SET_FROM_KEY};
                    set.key = keep(value.hi, f.record, &line.value);
                    set.symbol = rank[s];
                    put(own.hi, 2, set, nullptr);
                    value_set.emplace_back(s, placed.size() - 1);
                } else {
                    ++plan.unlisted;
                }
                break;
            }
            }
        }
        set_after_definitions(value_set);
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            if (a.at != b.at) return a.at < b.at;
            if (a.group != b.group) return a.group < b.group;
            return a.sequence < b.sequence;
        });
        for (const Placed& p : placed) plan.before[p.at].push_back(p.step);
        std::unordered_set<std::string_view> named;
        for (const ForgottenSymbol& f : plan.symbols)
            if (named.insert(f.name).second) plan.names.emplace_back(f.name);
    }

    // plan.symbols is ranked once rank_symbols has run; lines keep the
    // place found.
    const ForgottenSymbol& plan_symbol(size_t found_at) const { return plan.symbols[rank[found_at] - 1]; }

    // A label definition compiled while a forgotten label is the table's,
    // after the line that set its value ran, would leave it another value:
    // the label is set after the last such line instead (group 3, after
    // every line of its place), to the value kept under a key from where
    // its line stood.
    void set_after_definitions(const std::vector<std::pair<size_t, size_t>>& value_set) {
        // The lines defining each label, by place and group as first put
        // (a line that later keeps its value under a key stands earlier in
        // its place: taken as it was, it only moves a label's line after
        // it for nothing).
        struct Definer {
            size_t at;
            int group;
            size_t index;
        };
        std::unordered_map<std::string_view, std::vector<Definer>> defined;
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i].defines)
                for (std::string_view label : placed[i].defines->defines)
                    defined[label].push_back({placed[i].at, placed[i].group, i});
        for (auto& [label, definers] : defined)
            std::sort(definers.begin(), definers.end(), [](const Definer& a, const Definer& b) {
                return a.at != b.at ? a.at < b.at : a.group != b.group ? a.group < b.group : a.index < b.index;
            });
        for (const auto& [s, set] : value_set) {
            const ForgottenSymbol& f = plan_symbol(s);
            auto d = defined.find(std::string_view(f.name));
            if (d == defined.end()) continue;
            const std::vector<Definer>& definers = d->second;
            size_t at = placed[set].at, last = 0;
            int group = placed[set].group;
            // The last line that defines it while it is the table's, after
            // its own line: from the last standing before its forgetting.
            auto it = std::upper_bound(definers.begin(), definers.end(), rank[s],
                                       [](size_t place, const Definer& e) { return place < e.at; });
            while (it != definers.begin()) {
                --it;
                if (it->at < at || (it->at == at && it->group < group)) break;
                if (it->index == set) continue;
                last = it->at;
                break;
            }
            if (last == 0) continue;
            if (placed[set].step.kind == ForgottenStep::VALUE_LINE) {
                // Its line keeps the value where it stood; the label is set
                // from the key.
                ForgottenStep made = made_first(plan, f.record);
                placed[set].step = made;
                placed[set].group = 0;
                ForgottenStep from{ForgottenStep::SET_FROM_KEY};
                from.key = made.key;
                from.symbol = rank[s];
                put(last, 3, from, nullptr);
            } else {
                placed[set].at = last;
                placed[set].group = 3;
            }
        }
    }
};

}  // namespace

namespace {

// Whether any symbol record is held detached from the table: none, no
// value holds a forgotten symbol.
bool any_detached() {
    bool any = false;
    for_each_detached_record([&](Value*) { any = true; });
    return any;
}

}  // namespace

bool may_hold_forgotten(SymbolTable* table) {
    if (any_detached()) return true;
    if (table)
        for (SymbolEntry& bucket : table->bucket)
            for (SymbolEntry* e = &bucket; e && e->name[0] != '\0'; e = e->next)
                if ((e->name[0] == '%' || e->name[0] == ':') && e->value->flags == 0) return true;
    return false;
}

void plan_forgotten(ForgottenPlan& plan, SymbolTable* table, bool symbols_listed, const Value* first,
                    const Value* last) {
    plan = ForgottenPlan{};
    Planner p(plan, table);
    p.collect(symbols_listed, first, last);
    if (plan.symbols.empty()) {
        plan.before.assign(2, {});
        return;
    }
    p.rank_symbols();
    p.place();
}

bool holds_forgotten(const Value& v, SymbolTable* table) {
    if (!any_detached()) return false;
    ForgottenPlan plan;
    Planner p(plan, table);
    Named named;
    p.walk(v, named);
    return !plan.symbols.empty();
}

}  // namespace printing
