/*
 * Learns what a sprite image holds without decoding its pixels. read_png_size takes the dimensions
 * from the fixed start of the file, and parse_sprite_sheet turns a JSON description and an image
 * size into a SpriteSheet. It throws FieldError at the first fault, so a half-built sheet never
 * reaches the caller. SpriteSheet::frame serves lookups afterwards and also the parser itself,
 * which uses it to spot names already taken.
 */
#include "platform/render/sprite_sheet.hpp"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/core/json_reader.hpp"

namespace torvund {

// A linear search in the order frames were added; the parser refuses repeated names, so in a
// parsed sheet the first match is the only one.
std::optional<Rect> SpriteSheet::frame(std::string_view name) const {
  if (name.empty()) return whole();
  for (const auto& [n, r] : frames) {
    if (n == name) return r;
  }
  return std::nullopt;
}

// Needs just 24 bytes: signature (8), chunk length (4), chunk type (4), width (4) and height (4).
// A file that cannot be opened or is shorter fails the one read.
std::optional<PngSize> read_png_size(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return std::nullopt;
  // The signature, then a chunk length of 13 and the type IHDR. PNG requires that chunk first,
  // which is what fixes the width at byte 16 and the height at byte 20.
  static constexpr std::array<unsigned char, 16> kStart = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (std::size_t i = 0; i < kStart.size(); ++i) {
    if (h[i] != kStart[i]) return std::nullopt;
  }
  // PNG integers are big-endian: bytes 0, 0, 1, 44 give 256 + 44 = 300. Widening before the shift
  // keeps a high first byte out of an int's sign bit.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
           std::uint32_t{h[at + 3]};
  };
  const std::uint32_t w = be32(16);
  const std::uint32_t ht = be32(20);
  // PNG allows up to 2^31 - 1; anything that large is refused later by the size cap anyway.
  if (w == 0 || ht == 0 || w > 0x7fffffffu || ht > 0x7fffffffu) return std::nullopt;
  return PngSize{static_cast<int>(w), static_cast<int>(ht)};
}

namespace {

// The cap also protects later sums: two accepted values add up to at most 2,000,000, well inside
// an int.
int whole_number(const Json& j, const char* what) {
  if (!j.is_number_integer()) throw FieldError(std::string(what) + ": expected a whole number, got " + j.dump());
  const auto v = j.get<std::int64_t>();
  if (v < 0 || v > 1'000'000) throw FieldError(std::string(what) + ": out of range: " + j.dump());
  return static_cast<int>(v);
}

// Far edges are exclusive, so in an image 64 wide x = 48 with w = 16 fits and x = 49 does not.
// Negative x or y is not tested here; callers must pass values already known to be zero or more.
Rect checked_frame(const std::string& name, int x, int y, int w, int h, int width, int height) {
  if (w <= 0 || h <= 0 || x + w > width || y + h > height)
    throw FieldError("frame '" + shown_name(name) + "' [" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                     std::to_string(w) + ", " + std::to_string(h) + "] is not inside the " + std::to_string(width) +
                     "x" + std::to_string(height) + " image");
  return {{static_cast<float>(x), static_cast<float>(y)}, {static_cast<float>(x + w), static_cast<float>(y + h)}};
}

}  // namespace

SpriteSheet parse_sprite_sheet(const Json& j, int width, int height) {
  SpriteSheet s;
  s.width = width;
  s.height = height;
  if (!j.is_object()) throw FieldError(std::string("expected an object, got ") + j.type_name());
  for (const auto& [key, v] : j.items()) {
    if (key != "frames" && key != "grid") throw FieldError("unknown key '" + shown_name(key) + "'");
  }
  // Grid numbers, grid names and "frames" keys share one namespace. The empty name must be refused
  // first, since frame() answers it with the whole image and it would be reported as a duplicate.
  auto add = [&](const std::string& name, Rect r) {
    if (name.empty()) throw FieldError("a frame needs a name");
    if (s.frame(name)) throw FieldError("frame '" + shown_name(name) + "' is named twice");
    s.frames.emplace_back(name, r);
  };
  if (j.contains("grid")) {
    const Json& g = j["grid"];
    if (!g.is_object() || !g.contains("cellSize") || !g["cellSize"].is_array() || g["cellSize"].size() != 2)
      throw FieldError("'grid': expected {\"cellSize\": [w, h], \"count\": n, \"names\": [...]}");
    for (const auto& [key, v] : g.items()) {
      if (key != "cellSize" && key != "count" && key != "names")
        throw FieldError("'grid': unknown key '" + shown_name(key) + "'");
    }
    const int cw = whole_number(g["cellSize"][0], "'grid' > 'cellSize'");
    const int ch = whole_number(g["cellSize"][1], "'grid' > 'cellSize'");
    // Must come before the divisions below: it rules out a zero divisor and guarantees at least
    // one column and one row.
    if (cw <= 0 || ch <= 0 || cw > width || ch > height)
      throw FieldError("'grid': cells of " + std::to_string(cw) + "x" + std::to_string(ch) + " do not fit the " +
                       std::to_string(width) + "x" + std::to_string(height) + " image");
    const int columns = width / cw;
    // Partial cells are dropped: a 100x64 image with 32x32 cells has 3 columns and 2 rows, so 6
    // cells, and 4 texels at the right go unused.
    const int capacity = columns * (height / ch);
    const int count = g.contains("count") ? whole_number(g["count"], "'grid' > 'count'") : capacity;
    if (count > capacity)
      throw FieldError("'grid': " + std::to_string(count) + " cells do not fit (room for " + std::to_string(capacity) +
                       ")");
    std::vector<std::string> names;
    if (g.contains("names")) {
      if (!g["names"].is_array()) throw FieldError("'grid' > 'names': expected a list of names");
      for (const auto& n : g["names"]) {
        if (!n.is_string()) throw FieldError("'grid' > 'names': " + n.dump() + " is not a name");
        names.push_back(n.get<std::string>());
      }
      if (static_cast<int>(names.size()) > count) throw FieldError("'grid' > 'names': more names than cells");
    }
    // With 3 columns of 32x32 cells, cell 4 is column 1, row 1, at (32, 32). A named cell gets two
    // entries with the same rectangle; naming cell 0 "1" throws once cell 1 adds its own number.
    for (int i = 0; i < count; ++i) {
      const Rect r = checked_frame(std::to_string(i), (i % columns) * cw, (i / columns) * ch, cw, ch, width, height);
      add(std::to_string(i), r);
      if (static_cast<std::size_t>(i) < names.size()) add(names[static_cast<std::size_t>(i)], r);
    }
  }
  if (j.contains("frames")) {
    const Json& f = j["frames"];
    if (!f.is_object()) throw FieldError("'frames': expected {\"name\": [x, y, w, h], ...}");
    for (const auto& [name, r] : f.items()) {
      const std::string what = "'frames' > '" + shown_name(name) + "'";
      if (!r.is_array() || r.size() != 4) throw FieldError(what + ": expected [x, y, w, h]");
      const int x = whole_number(r[0], what.c_str());
      const int y = whole_number(r[1], what.c_str());
      const int w = whole_number(r[2], what.c_str());
      const int h = whole_number(r[3], what.c_str());
      add(name, checked_frame(name, x, y, w, h, width, height));
    }
  }
  return s;
}

}  // namespace torvund
