#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace torvund {

// An image made while the game runs rather than read from content (a tile layer's chunk):
// ARGB8888 texels (alpha in the top byte), rows from the top. Never changed once made; a
// different image is a new picture with a new id, so a backend may keep what it made of one
// by id for as long as the picture lives.
struct Picture {
  std::uint64_t id = next_id();
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> texels;

  static std::uint64_t next_id() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
};

}  // namespace torvund
