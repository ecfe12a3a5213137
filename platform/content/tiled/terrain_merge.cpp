/*
 * Scans the grid row by row and grows a rectangle from each terrain cell not yet covered, marking
 * its cells in `taken` so that later steps pass over them. `groups` must hold at least width *
 * height entries, as only the dimensions are checked.
 */
#include "platform/content/tiled/terrain_merge.hpp"

namespace torvund {

std::vector<CellRect> merge_cells(const std::vector<std::uint16_t>& groups, int width, int height) {
  std::vector<CellRect> out;
  if (width <= 0 || height <= 0) return out;
  const auto w = static_cast<std::size_t>(width);
  std::vector<bool> taken(groups.size(), false);
  auto free_cell = [&](int c, int r, std::uint16_t g) {
    const std::size_t i = static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c);
    return groups[i] == g && !taken[i];
  };
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const std::uint16_t g = groups[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)];
      if (g == 0 || !free_cell(c, r, g)) continue;
      int run = 1;
      while (c + run < width && free_cell(c + run, r, g)) ++run;
      int rows = 1;
      for (; r + rows < height; ++rows) {
        bool whole = true;
        // One cell of another group, or one already taken, rejects the whole row and ends the
        // growth.
        for (int k = 0; k < run && whole; ++k) whole = free_cell(c + k, r + rows, g);
        if (!whole) break;
      }
      for (int y = r; y < r + rows; ++y) {
        for (int x = c; x < c + run; ++x) taken[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = true;
      }
      out.push_back({c, r, run, rows, g});
      // The loop's own ++c adds the last step: a run of 3 from column 2 sets c to 4, and the scan
      // resumes at 5.
      c += run - 1;
    }
  }
  return out;
}

}  // namespace torvund
