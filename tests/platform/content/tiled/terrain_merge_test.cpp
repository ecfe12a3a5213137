// Merging solid tiles into boxes: every solid cell in exactly one box of its own group, and
// few boxes for the shapes stages are made of.

#include "platform/content/tiled/terrain_merge.hpp"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace torvund::testing {
namespace {

struct Grid {
  const char* name;
  friend void PrintTo(const Grid& c, std::ostream* os) { *os << c.name; }
  std::vector<std::string> rows;  // '.' empty, a digit the group
  std::size_t boxes;
};

class TerrainMerge : public ::testing::TestWithParam<Grid> {};

TEST_P(TerrainMerge, CoversEachSolidCellOnceWithFewBoxes) {
  const Grid& g = GetParam();
  const int h = static_cast<int>(g.rows.size());
  const int w = static_cast<int>(g.rows.front().size());
  std::vector<std::uint16_t> groups;
  for (const auto& r : g.rows) {
    for (char ch : r) groups.push_back(ch == '.' ? 0 : static_cast<std::uint16_t>(ch - '0'));
  }
  const auto rects = merge_cells(groups, w, h);
  EXPECT_EQ(rects.size(), g.boxes);

  std::vector<int> covered(groups.size(), 0);
  for (const auto& r : rects) {
    for (int y = r.row; y < r.row + r.height; ++y) {
      for (int x = r.column; x < r.column + r.width; ++x) {
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << "box outside the grid";
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        EXPECT_EQ(groups[i], r.group) << "cell " << x << "," << y << " in a box of another group";
        ++covered[i];
      }
    }
  }
  for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(covered[i], groups[i] ? 1 : 0) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TerrainMerge,
                         ::testing::Values(Grid{"Block", {"1111111111", "1111111111", "1111111111"}, 1},
                                           Grid{"Empty", {"....", "...."}, 0},
                                           // A floor with a pillar: the pillar, then the floor either side of it.
                                           Grid{"Pillar", {"...11...", "...11...", "11111111", "11111111"}, 3},
                                           Grid{"Steps", {"...1", "..11", ".111", "1111"}, 4},
                                           // Two groups side by side never share a box.
                                           Grid{"TwoGroups", {"11122", "11122"}, 2},
                                           Grid{"Checker", {"1.1.", ".1.1", "1.1."}, 6},
                                           Grid{"Hole", {"1111", "1..1", "1111"}, 4}),
                         [](const ::testing::TestParamInfo<Grid>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
