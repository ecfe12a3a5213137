// The game's random source: ranges, ends, and replay from a seed.

#include "platform/core/random.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iomanip>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/stage.hpp"

namespace torvund {
namespace {

// With at most 37 values in a range, 20000 draws give each about 540 hits, so a value absent from
// the set means the mapping skips it, not bad luck.
TEST(RandomDraws, RangeIntStaysBelowTheTopAndHitsEveryValue) {
  Random r(3);
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 2}, {-3, 4}, {10, 11}, {-20, -5}, {0, 37}}) {
    SCOPED_TRACE(::testing::Message() << "[" << a << ", " << b << ")");
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int v = r.range_int(a, b);
      ASSERT_GE(v, a);
      ASSERT_LT(v, b);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(b - a));
  }
}

TEST(RandomDraws, RangeIntOfAnEmptyRangeIsItsStartAndTheWidestRangeWorks) {
  Random r(5);
  // An empty or reversed range does not fail: the first argument comes back, so (9, 2) gives 9.
  EXPECT_EQ(r.range_int(4, 4), 4);
  EXPECT_EQ(r.range_int(9, 2), 9);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width here is 2^32 - 1, which does not fit an int, so computing b - a in int would
    // overflow.
    const int v = r.range_int(INT_MIN, INT_MAX);
    ASSERT_NE(v, INT_MAX);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomDraws, RangeFloatStaysInsideTheRange) {
  Random r(11);
  for (const auto& [a, b] :
       std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {-3.0f, 0.2f}, {2.5f, 7.25f}, {-1.0f, -0.5f}}) {
    SCOPED_TRACE(::testing::Message() << "[" << a << ", " << b << "]");
    // The two start at the opposite ends so that the first draw replaces both.
    float lo = b;
    float hi = a;
    for (int i = 0; i < 100000; ++i) {
      const float v = r.range_float(a, b);
      ASSERT_GE(v, a);
      ASSERT_LE(v, b);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Spread over the whole range, not bunched at one end.
    EXPECT_LT(lo, a + (b - a) * 0.01f);
    // About 1000 of the 100000 draws should fall in each outer hundredth of the range.
    EXPECT_GT(hi, b - (b - a) * 0.01f);
  }
}

// A generator whose next value() is exactly `wanted`: about one state in 2^24 is.
Random state_before_value(std::uint64_t seed, float wanted) {
  Random r(seed);
  // At one hit in 2^24 states, 2^28 steps expect 16 hits, so running out is very unlikely.
  for (long i = 0; i < (1L << 28); ++i) {
    // The draw is made on a copy, so the returned generator still stands just before the wanted
    // value.
    Random probe = r;
    if (probe.value() == wanted) return r;
    r.next_u64();
  }
  ADD_FAILURE() << "no state gives " << wanted;
  return r;
}

// Both ends are included: the draw that gives value() 1 gives exactly b, never more or less.
TEST(RandomDraws, RangeFloatReachesBothEndsExactly) {
  const Random at_one = state_before_value(7, 1.0f);
  const Random at_zero = state_before_value(7, 0.0f);
  for (const auto& [a, b] :
       std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {-1.0f, 1.0f}, {2.5f, 7.25f}, {-3.0f, 0.2f}, {-3.0f, 0.1f}}) {
    SCOPED_TRACE(::testing::Message() << "[" << a << ", " << b << "]");
    // Drawing advances the generator, so each range starts from a fresh copy of the found state.
    Random hi = at_one;
    const float top = hi.range_float(a, b);
    EXPECT_LE(top, b) << std::setprecision(9) << top << " is past the top";
    EXPECT_EQ(top, b) << std::setprecision(9) << "the top draw gives " << top;
    Random lo = at_zero;
    EXPECT_EQ(lo.range_float(a, b), a);
  }
}

TEST(RandomDraws, TheSameSeedReplaysTheSameDraws) {
  // The generator is taken by reference and moves on 150 draws; mixing the three kinds also
  // catches one that consumes a different amount of state.
  auto draws = [](Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(r.range_int(0, 1000));
      out.push_back(static_cast<double>(r.range_float(-5.0f, 5.0f)));
      out.push_back(static_cast<double>(r.value()));
    }
    return out;
  };
  Random a(42);
  Random b(42);
  Random c(43);
  const auto first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));
  // After those draws, reseeding must drop all progress, and seed() must still give the seed, not
  // the current state.
  a.reseed(42);
  EXPECT_EQ(draws(a), first);
  EXPECT_EQ(a.seed(), 42u);

  // The engine's generator is seeded from its options.
  torvund::testing::Stage f(torvund::testing::kNoContent, {.seed = 42});
  EXPECT_EQ(draws(f.engine().random()), first);
}

}  // namespace
}  // namespace torvund
