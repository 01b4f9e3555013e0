// The hypercomplex kernel library: the unit products of the quaternions and
// octonions, the laws of the algebras on random values (quaternions are
// associative, octonions alternative, norms multiply), absent parts against
// zero parts, the zero k variants, quotients undoing products, and results
// written over an operand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "hypercomplex.h"

namespace hc = hypercomplex;

namespace {

using Oct = std::array<double, 8>;
constexpr double INF = std::numeric_limits<double>::infinity();

Oct unit(int k, double sign = 1) {
    Oct e{};
    e[size_t(k)] = sign;
    return e;
}

Oct oprod(const Oct& a, const Oct& b) {
    Oct r{};
    hc::product<8, 8>(a.data(), b.data(), r.data());
    return r;
}

// The products of e1 .. e7, row times column: +k or -k for +-e_k, 0 for -1.
constexpr int UNIT_TABLE[7][7] = {
    {0, 3, -2, 5, -4, -7, 6},  {-3, 0, 1, 6, 7, -4, -5}, {2, -1, 0, 7, -6, 5, -4}, {-5, -6, -7, 0, 1, 2, 3},
    {4, -7, 6, -1, 0, -3, 2},  {7, 4, -5, -2, 3, 0, -1}, {-6, 5, 4, -3, -2, 1, 0},
};

TEST(Hypercomplex, OctonionUnitProducts) {
    for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 7; ++j) {
            int t = UNIT_TABLE[i - 1][j - 1];
            Oct want = t == 0 ? unit(0, -1) : unit(std::abs(t), t > 0 ? 1 : -1);
            Oct got = oprod(unit(i), unit(j));
            for (int p = 0; p < 8; ++p) EXPECT_EQ(got[size_t(p)], want[size_t(p)]) << "e" << i << " e" << j << " part " << p;
        }
    }
}

TEST(Hypercomplex, QuaternionUnitProducts) {
    // i j = k, j k = i, k i = j; the reverse orders give the negatives; the
    // squares are -1.
    const int cycle[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
    for (const auto& c : cycle) {
        double a[4] = {}, b[4] = {}, r[4];
        a[c[0]] = 1;
        b[c[1]] = 1;
        hc::quaternion_product(a, b, r);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(r[p], p == c[2] ? 1.0 : 0.0);
        hc::quaternion_product(b, a, r);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(r[p], p == c[2] ? -1.0 : 0.0);
        hc::quaternion_product(a, a, r);
        EXPECT_EQ(r[0], -1.0);
    }
}

class HypercomplexLaws : public ::testing::Test {
protected:
    std::mt19937_64 gen{20261215};
    std::uniform_real_distribution<double> part{-4.0, 4.0};
    template <size_t N>
    std::array<double, N> draw() {
        std::array<double, N> a;
        for (double& x : a) x = part(gen);
        return a;
    }
    template <size_t N>
    static void expect_near(const std::array<double, N>& a, const std::array<double, N>& b, double scale) {
        for (size_t i = 0; i < N; ++i) EXPECT_NEAR(a[i], b[i], 1e-12 * scale) << "part " << i;
    }
};

template <int W>
std::array<double, W> prod(const std::array<double, W>& a, const std::array<double, W>& b) {
    std::array<double, W> r;
    hc::product<W, W>(a.data(), b.data(), r.data());
    return r;
}

TEST_F(HypercomplexLaws, QuaternionsAreAssociative) {
    for (int n = 0; n < 1000; ++n) {
        auto x = draw<4>(), y = draw<4>(), z = draw<4>();
        expect_near(prod<4>(prod<4>(x, y), z), prod<4>(x, prod<4>(y, z)), 1000);
    }
}

TEST_F(HypercomplexLaws, OctonionsAreAlternativeButNotAssociative) {
    for (int n = 0; n < 1000; ++n) {
        Oct x = draw<8>(), y = draw<8>();
        expect_near(oprod(oprod(x, x), y), oprod(x, oprod(x, y)), 1000);  // left alternative
        expect_near(oprod(oprod(y, x), x), oprod(y, oprod(x, x)), 1000);  // right alternative
        expect_near(oprod(oprod(x, y), x), oprod(x, oprod(y, x)), 1000);  // flexible
    }
    // (e1 e2) e4 = e3 e4 = e7, while e1 (e2 e4) = e1 e6 = -e7.
    EXPECT_EQ(oprod(oprod(unit(1), unit(2)), unit(4)), unit(7));
    EXPECT_EQ(oprod(unit(1), oprod(unit(2), unit(4))), unit(7, -1));
}

TEST_F(HypercomplexLaws, NormsMultiply) {
    for (int n = 0; n < 1000; ++n) {
        auto c1 = draw<2>(), c2 = draw<2>();
        auto q1 = draw<4>(), q2 = draw<4>();
        Oct o1 = draw<8>(), o2 = draw<8>();
        EXPECT_NEAR(hc::squared_norm<2>(prod<2>(c1, c2).data()), hc::squared_norm<2>(c1.data()) * hc::squared_norm<2>(c2.data()), 1e-9);
        EXPECT_NEAR(hc::squared_norm<4>(prod<4>(q1, q2).data()), hc::squared_norm<4>(q1.data()) * hc::squared_norm<4>(q2.data()), 1e-8);
        EXPECT_NEAR(hc::squared_norm<8>(oprod(o1, o2).data()), hc::squared_norm<8>(o1.data()) * hc::squared_norm<8>(o2.data()), 1e-7);
        // A quaternion times an octonion, in either order.
        Oct r;
        hc::product<4, 8>(q1.data(), o2.data(), r.data());
        EXPECT_NEAR(hc::squared_norm<8>(r.data()), hc::squared_norm<4>(q1.data()) * hc::squared_norm<8>(o2.data()), 1e-7);
        hc::product<8, 2>(o1.data(), c2.data(), r.data());
        EXPECT_NEAR(hc::squared_norm<8>(r.data()), hc::squared_norm<8>(o1.data()) * hc::squared_norm<2>(c2.data()), 1e-7);
    }
}

// For finite values a factor with absent parts multiplies as the same
// factor widened with zero parts.
template <int LW, int RW>
void absent_as_zero(const Oct& l, const Oct& r) {
    constexpr int OUT = hc::product_width(LW, RW);
    constexpr int WIDE = OUT == 8 ? 8 : OUT <= 2 ? 2 : 4;
    Oct narrow_l{}, narrow_r{}, got{}, want{};
    for (int j = 0; j < LW; ++j) narrow_l[size_t(j)] = l[size_t(j)];
    for (int j = 0; j < RW; ++j) narrow_r[size_t(j)] = r[size_t(j)];
    hc::product<LW, RW>(narrow_l.data(), narrow_r.data(), got.data());
    hc::product<WIDE, WIDE>(narrow_l.data(), narrow_r.data(), want.data());
    for (int j = 0; j < OUT; ++j) EXPECT_EQ(got[size_t(j)], want[size_t(j)]) << LW << "x" << RW << " part " << j;
}

TEST_F(HypercomplexLaws, AbsentPartsMultiplyAsZerosWhenFinite) {
    for (int n = 0; n < 100; ++n) {
        Oct l = draw<8>(), r = draw<8>();
        absent_as_zero<1, 2>(l, r), absent_as_zero<2, 1>(l, r), absent_as_zero<1, 4>(l, r);
        absent_as_zero<4, 1>(l, r), absent_as_zero<2, 4>(l, r), absent_as_zero<4, 2>(l, r);
        absent_as_zero<1, 8>(l, r), absent_as_zero<8, 1>(l, r), absent_as_zero<2, 8>(l, r);
        absent_as_zero<8, 2>(l, r), absent_as_zero<4, 8>(l, r), absent_as_zero<8, 4>(l, r);
    }
}

TEST(Hypercomplex, AbsentPartsKeepInfinitiesFromMakingNaN) {
    // (1 + i) times the quaternion (inf, 0, 0, 0): the complex factor has no
    // j and k parts to multiply the infinity with.
    double c[2] = {1, 1}, q[4] = {INF, 0, 0, 0}, r[4];
    hc::product<2, 4>(c, q, r);
    EXPECT_EQ(r[0], INF);
    EXPECT_EQ(r[1], INF);
    EXPECT_EQ(r[2], 0.0);
    EXPECT_EQ(r[3], 0.0);
    double wide[4] = {1, 1, 0, 0};
    hc::product<4, 4>(wide, q, r);
    EXPECT_TRUE(std::isnan(r[2]));
}

TEST(Hypercomplex, ZeroKPartsAreLeftOut) {
    double l[4] = {1, 1, 1, 0}, r[4] = {INF, 1, 1, 1}, out[4];
    hc::quaternion_product(l, r, out);
    EXPECT_EQ(out[0], INF);
    EXPECT_EQ(out[1], INF);
    EXPECT_EQ(out[2], INF);
    EXPECT_EQ(out[3], 1.0);
    hc::hamilton<4, 4>(l, r, out);  // the full formula: 0 x inf in the k part
    EXPECT_TRUE(std::isnan(out[3]));
    // The quotient leaves them out of the product and of the norm.
    double a[4] = {1, 2, 3, 0}, b[4] = {INF, 0, 0, 0};
    hc::quaternion_quotient(a, b, out);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(std::isnan(out[j]));
    EXPECT_EQ(out[3], 0.0);
    double a1[4] = {1, 2, 3, 1};
    hc::quaternion_quotient(a1, b, out);
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isnan(out[j]));
}

TEST_F(HypercomplexLaws, QuotientsUndoProducts) {
    for (int n = 0; n < 1000; ++n) {
        auto c = draw<2>(), cd = draw<2>();
        auto q = draw<4>(), qd = draw<4>();
        Oct o = draw<8>(), od = draw<8>();
        std::array<double, 2> c2;
        hc::quotient<2, 2>(c.data(), cd.data(), c2.data());
        expect_near(prod<2>(c2, cd), c, 1e4);
        std::array<double, 4> q2;
        hc::quaternion_quotient(q.data(), qd.data(), q2.data());
        expect_near(prod<4>(q2, qd), q, 1e4);  // the right quotient: (q / d) d = q
        Oct o2;
        hc::quotient<8, 8>(o.data(), od.data(), o2.data());
        expect_near(oprod(o2, od), o, 1e4);  // alternative algebras undo right quotients too
    }
    // The worked quaternion quotient, and a zero divisor.
    double a[4] = {1, 2, -0.5, 3}, b[4] = {2, -1, 0.5, 1}, out[4];
    hc::quaternion_quotient(a, b, out);
    EXPECT_DOUBLE_EQ(out[0], 0.44);
    EXPECT_DOUBLE_EQ(out[1], 1.12);
    EXPECT_DOUBLE_EQ(out[2], 0.56);
    EXPECT_DOUBLE_EQ(out[3], 0.72);
    double zero[4] = {0, 0, 0, 0};
    hc::quotient<4, 4>(a, zero, out);
    for (double x : out) EXPECT_TRUE(std::isnan(x));
}

TEST_F(HypercomplexLaws, ResultsMayOverwriteAnOperand) {
    for (int n = 0; n < 100; ++n) {
        Oct x = draw<8>(), y = draw<8>();
        Oct want = oprod(x, y), a = x, b = y;
        hc::product<8, 8>(a.data(), b.data(), a.data());
        EXPECT_EQ(a, want);
        a = x;
        hc::product<8, 8>(a.data(), b.data(), b.data());
        EXPECT_EQ(b, want);
        Oct q;
        hc::quotient<8, 8>(x.data(), y.data(), q.data());
        a = x, b = y;
        hc::quotient<8, 8>(a.data(), b.data(), b.data());
        EXPECT_EQ(b, q);
    }
}

}  // namespace
