#pragma once

#include <cstdint>
#include <vector>

namespace torvund {

// A block of whole cells: columns [column, column + width), rows [row, row + height).
struct CellRect {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  int group = 0;
  bool operator==(const CellRect&) const = default;
};

// Covers the cells of each group (> 0; 0 is no terrain) with as few rectangles as a greedy
// pass finds: from the top left, a run as wide as it goes, then as many rows down as the
// whole run allows. Each cell lands in exactly one rectangle of its own group. Taking the
// widest run first keeps every floor's top surface in one piece where it can, so a body
// sliding along it meets no seams. `groups` is row by row from the top left.
std::vector<CellRect> merge_cells(const std::vector<std::uint16_t>& groups, int width, int height);

}  // namespace torvund
