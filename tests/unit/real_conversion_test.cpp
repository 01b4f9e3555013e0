// The conversion of a real literal reads the token's bytes where they lie
// and must give, for every form, the double that the C library's strtod
// gives for the same text with each high minus made a '-': the same bits,
// signs of zeros and of NaNs included.  Generated literals of every kind:
// short and long digit strings, the texts of random doubles, the
// exact halfway points between neighbouring doubles and the texts just
// above and below them, subnormals, overflow and underflow, and the spelled
// forms.  OSTREL_CONVERTED_LITERALS raises the count (a few million by
// hand; the suite's count is small).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "compiler.h"

namespace {

constexpr uint64_t SUITE_LITERALS = 20000;
const char HIGH_MINUS = char(0xAF);

uint64_t literal_count() {
    const char* n = std::getenv("OSTREL_CONVERTED_LITERALS");
    return n ? std::strtoull(n, nullptr, 10) : SUITE_LITERALS;
}

// The conversion the scanner made before: the text copied, its high
// minuses made '-', then strtod.
double reference(const std::string& form) {
    std::string text = form;
    for (char& c : text)
        if (c == HIGH_MINUS) c = '-';
    return std::strtod(text.c_str(), nullptr);
}

uint64_t bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Checks one literal; false (with a failure) when the two conversions
// differ.
bool same(const std::string& form) {
    double got = real_form_value(form.data(), form.data() + form.size());
    double want = reference(form);
    EXPECT_EQ(bits(got), bits(want)) << "\"" << form << "\": " << got << " against " << want;
    return bits(got) == bits(want);
}

class Literals {
public:
    explicit Literals(uint64_t seed) : random_(seed) {}

    std::string digits(size_t n, bool leading_zero_allowed = true) {
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            int d = int(random_() % 10);
            if (i == 0 && !leading_zero_allowed && d == 0) d = 1 + int(random_() % 9);
            s += char('0' + d);
        }
        return s;
    }
    std::string sign() {
        switch (random_() % 4) {
        case 0: return "-";
        case 1: return std::string(1, HIGH_MINUS);
        default: return "";
        }
    }
    std::string exponent() {
        if (random_() % 2) return "";
        std::string e = random_() % 2 ? "e" : "E";
        switch (random_() % 4) {
        case 0: e += "-"; break;
        case 1: e += HIGH_MINUS; break;
        case 2: e += "+"; break;
        default: break;
        }
        return e + std::to_string(random_() % 400);
    }
    // D+ "." D* or "." D+, with a sign and an exponent.
    std::string decimal() {
        std::string whole = digits(random_() % 22);
        std::string fraction = digits(random_() % 26);
        if (whole.empty() && fraction.empty()) fraction = "5";
        return sign() + whole + "." + fraction + exponent();
    }
    // As the file the benchmarks read holds: four decimals.
    std::string four_decimals() {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", double(int64_t(random_() % 20000001) - 10000000) / 10000.0);
        return text;
    }
    double any_double() {
        double d;
        do {
            uint64_t b = random_();
            std::memcpy(&d, &b, sizeof d);
        } while (!std::isfinite(d));
        return d;
    }
    // A random double written with 17 significant digits (it reads back
    // as itself) or fewer.
    std::string written() {
        double d = any_double();
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", int(random_() % 17), d);
        return text;
    }
    // The exact decimal text of the point halfway between a double and the
    // next one up, and the same text moved one unit up or down in its last
    // digit.
    std::string halfway(int nudge) {
        // Most of them of a moderate magnitude, whose exact texts are
        // short; some of any magnitude, and subnormals, with hundreds of
        // digits.
        int precision = 1100;
        double d;
        switch (random_() % 16) {
        case 0: d = std::fabs(any_double()); break;
        case 1: d = std::ldexp(double(random_() % 4096), -1074); break;
        default:
            d = std::ldexp(double(random_() >> 11), int(random_() % 100) - 130);
            precision = 100;
            break;
        }
        double next = std::nextafter(d, INFINITY);
        if (!std::isfinite(next)) next = d, d = std::nextafter(d, 0.0);
        long double middle = (static_cast<long double>(d) + static_cast<long double>(next)) / 2;
        char text[1200];
        std::snprintf(text, sizeof text, "%.*Le", precision, middle);
        std::string s = text;
        size_t e = s.find('e');
        std::string mantissa = s.substr(0, e), power = s.substr(e);
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa += "0";
        if (nudge != 0) {
            // One unit more or less in a digit past the last one.
            if (nudge > 0) mantissa += "1";
            else {
                size_t i = mantissa.size() - 1;
                while (mantissa[i] == '0' || mantissa[i] == '.') --i;
                mantissa[i] = char(mantissa[i] - 1);
                mantissa += "9999999999";
            }
        }
        return mantissa + power;
    }
    // A long run of digits.
    std::string long_digits() {
        size_t most = random_() % 8 == 0 ? 400 : 60;
        std::string whole = digits(1 + random_() % most, false);
        return sign() + whole + "." + digits(random_() % most) + exponent();
    }
    std::string next() {
        switch (random_() % 8) {
        case 0: return decimal();
        case 1: return four_decimals();
        case 2: return written();
        case 3: return halfway(0);
        case 4: return halfway(1);
        case 5: return halfway(-1);
        case 6: return long_digits();
        default: return sign() + digits(1 + random_() % 30, false) + "e" + sign() + std::to_string(random_() % 330);
        }
    }

private:
    std::mt19937_64 random_;
};

TEST(RealConversion, FixedForms) {
    const char* forms[] = {
        "0.0", "-0.0", "0.", ".0", "5.", ".5", "1.5", "-1.5", "0.1", "0.3",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e309", "-1e309",
        "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9406564584124654e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "2.4703282292062327e-325", "1e-400", "-1e-400",
        "9007199254740993.0", "9007199254740992.5", "123456789012345678901234567890.0",
        "1e0", "1E5", "1e+5", "1e-5", "0e99999", "1e99999999999999999999", "1e-99999999999999999999",
        "Infinity", "-Infinity", "Inf", "inf", "-inf", "NaN", "nan", "-NaN", "infe5", "Infinitye-3",
    };
    for (const char* f : forms) same(f);
    same(std::string(1, HIGH_MINUS) + "2.5");
    same("2.5e" + std::string(1, HIGH_MINUS) + "3");
    same(std::string(1, HIGH_MINUS) + "2.5e" + std::string(1, HIGH_MINUS) + "3");
    same("0." + std::string(800, '0') + "1");
    same("1" + std::string(800, '0') + ".0e-800");
}

TEST(RealConversion, GeneratedLiteralsAgree) {
    const uint64_t count = literal_count();
    ASSERT_GT(count, 0u);
    Literals literals(20261217);
    uint64_t differing = 0;
    for (uint64_t i = 0; i < count && differing < 10; ++i)
        if (!same(literals.next())) ++differing;
    EXPECT_EQ(differing, 0u);
}

}  // namespace
