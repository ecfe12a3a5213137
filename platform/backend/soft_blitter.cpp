#include "platform/backend/soft_blitter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace torvund {
namespace {

constexpr float kSlack = 1e-3f;

std::uint32_t pack(SoftBlitter::Rgba c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// SDL's blend (SDL_BLENDMODE_BLEND): colour and alpha modulation, then source over.
inline std::uint32_t blend(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t sa = src >> 24;
  const std::uint32_t inv = 255 - sa;
  const std::uint32_t sr = ((src >> 16) & 0xffu) * sa / 255;
  const std::uint32_t sg = ((src >> 8) & 0xffu) * sa / 255;
  const std::uint32_t sb = (src & 0xffu) * sa / 255;
  const std::uint32_t dr = sr + inv * ((dst >> 16) & 0xffu) / 255;
  const std::uint32_t dg = sg + inv * ((dst >> 8) & 0xffu) / 255;
  const std::uint32_t db = sb + inv * (dst & 0xffu) / 255;
  const std::uint32_t da = sa + inv * (dst >> 24) / 255;
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

inline std::uint32_t modulate(std::uint32_t p, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return ((((p >> 24) * a / 255) << 24) | ((((p >> 16) & 0xffu) * r / 255) << 16) |
          ((((p >> 8) & 0xffu) * g / 255) << 8) | ((p & 0xffu) * b / 255));
}

inline void put(std::uint32_t& d, std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255)
    d = p;
  else if (a != 0)
    d = blend(p, d);
}

// The first and one past the last pixel whose centre lies in [lo, hi), clamped to [0, n).
void covered(float lo, float hi, int n, int& first, int& end) {
  first = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
  end = std::min(n, static_cast<int>(std::ceil(hi - 0.5f)));
}

// For covered pixels [first, end) of an edge from screen coordinate `from` spanning `length`
// (negative: drawn right to left), the texel along [t0, t1) each pixel centre takes, times
// `stride`. Measured from the edge's left (or top) end, exactly: a centre exactly on a texel's
// edge takes the texel after it on the screen, so a mirrored tile samples like the same tile
// mirrored inside a chunk of many.
void texel_steps(std::vector<std::int32_t>& out, int first, int end, float from, float length, float t0, float t1,
                 int stride) {
  out.resize(static_cast<std::size_t>(std::max(0, end - first)));
  const double lo = std::min(t0, t1);
  const double hi = std::max(t0, t1);
  const double left = std::min(static_cast<double>(from), static_cast<double>(from) + static_cast<double>(length));
  const bool increasing = (t1 >= t0) == (length >= 0.0f);
  const int low = static_cast<int>(std::floor(lo));
  const int last = std::max(low, static_cast<int>(std::ceil(hi)) - 1);
  const double n = std::fabs(static_cast<double>(length));
  const auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < 1e9; };
  if (whole(left) && whole(n) && whole(lo) && whole(hi)) {
    // Whole numbers (corners on pixels, texels of a frame): the same division exactly, one
    // step at a time. The texel is lo + floor(a) (or hi - 1 - floor(a) mirrored) for
    // a = (2 (p - left) + 1) (hi - lo) / (2 n).
    const auto span = static_cast<std::int64_t>(hi - lo);
    const auto den = 2 * static_cast<std::int64_t>(n);
    std::int64_t num = (2 * (first - static_cast<std::int64_t>(left)) + 1) * span;
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    const std::int64_t dq = (2 * span) / den;
    const std::int64_t dr = (2 * span) % den;
    const auto base = static_cast<std::int64_t>(increasing ? lo : hi - 1);
    for (int p = first; p < end; ++p) {
      const auto t = static_cast<int>(increasing ? base + q : base - q);
      out[static_cast<std::size_t>(p - first)] = std::clamp(t, low, last) * stride;
      q += dq;
      r += dr;
      if (r >= den) {
        ++q;
        r -= den;
      }
    }
    return;
  }
  for (int p = first; p < end; ++p) {
    const double along = (static_cast<double>(p) + 0.5 - left) * (hi - lo) / n;
    const int t = increasing ? static_cast<int>(std::floor(lo + along)) : static_cast<int>(std::ceil(hi - along)) - 1;
    out[static_cast<std::size_t>(p - first)] = std::clamp(t, low, last) * stride;
  }
}

}  // namespace

void SoftBlitter::clear(Rgba c) {
  const std::uint32_t v = pack(c);
  for (int y = 0; y < target_.height; ++y) {
    std::fill_n(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch, target_.width, v);
  }
}

bool SoftBlitter::draws(const std::array<Vec2, 4>& c) {
  const Vec2 eu = c[1] - c[0];
  const Vec2 ev = c[3] - c[0];
  return (std::fabs(eu.y) < kSlack && std::fabs(ev.x) < kSlack) ||
         (std::fabs(eu.x) < kSlack && std::fabs(ev.y) < kSlack);
}

void SoftBlitter::tint(const SoftPixels& image, Rgba color, std::uint32_t* to) {
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* s = image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch;
    std::uint32_t* d = to + static_cast<std::ptrdiff_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x)
      d[x] = (s[x] >> 24) != 0 ? modulate(s[x], color.r, color.g, color.b, color.a) : 0;
  }
}

bool SoftBlitter::quad(const SoftPixels* image, const Rect& src, const std::array<Vec2, 4>& c, Rgba color) {
  if (!draws(c)) return false;
  const Vec2 eu = c[1] - c[0];  // along the texels' x
  const Vec2 ev = c[3] - c[0];  // along the texels' y
  const bool upright = std::fabs(eu.y) < kSlack && std::fabs(ev.x) < kSlack;
  const float x_from = c[0].x;
  const float y_from = c[0].y;
  const float x_len = upright ? eu.x : ev.x;
  const float y_len = upright ? ev.y : eu.y;
  if (std::fabs(x_len) < kSlack || std::fabs(y_len) < kSlack) return true;  // covers no pixel
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  covered(std::min(x_from, x_from + x_len), std::max(x_from, x_from + x_len), target_.width, x0, x1);
  covered(std::min(y_from, y_from + y_len), std::max(y_from, y_from + y_len), target_.height, y0, y1);
  if (x0 >= x1 || y0 >= y1) return true;

  const std::uint32_t mr = color.r;
  const std::uint32_t mg = color.g;
  const std::uint32_t mb = color.b;
  const std::uint32_t ma = color.a;
  if (!image) {
    const std::uint32_t p = modulate(0xffffffffu, mr, mg, mb, ma);
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
      for (int x = x0; x < x1; ++x) put(d[x], p);
    }
    return true;
  }

  // Screen x walks the texels' x when upright, their y when turned a quarter; either way a
  // pixel's texel is one offset per column plus one per row.
  if (upright) {
    texel_steps(across_, x0, x1, x_from, x_len, src.min.x, src.max.x, 1);
    texel_steps(down_, y0, y1, y_from, y_len, src.min.y, src.max.y, image->pitch);
  } else {
    texel_steps(across_, x0, x1, x_from, x_len, src.min.y, src.max.y, image->pitch);
    texel_steps(down_, y0, y1, y_from, y_len, src.min.x, src.max.x, 1);
  }
  // Texels outside the image (a bad frame) would read another row or past the end: such a
  // quad draws nothing. Each axis is checked on its own.
  const int x_span = image->width - 1;
  const int y_span = (image->height - 1) * image->pitch;
  const auto [lo_a, hi_a] = std::minmax_element(across_.begin(), across_.end());
  const auto [lo_d, hi_d] = std::minmax_element(down_.begin(), down_.end());
  const int across_max = upright ? x_span : y_span;
  const int down_max = upright ? y_span : x_span;
  if (*lo_a < 0 || *hi_a > across_max || *lo_d < 0 || *hi_d > down_max) return true;

  if (upright && image->runs) {
    runs_rows(*image, x0, x1, y0, y1, mr, mg, mb, ma);
    return true;
  }
  const bool plain = mr == 255 && mg == 255 && mb == 255 && ma == 255;
  const std::int32_t* across = across_.data();
  const int w = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + x0;
    const std::uint32_t* s = image->pixels + down_[static_cast<std::size_t>(y - y0)];
    if (plain) {
      for (int i = 0; i < w; ++i) put(d[i], s[across[i]]);
    } else {
      for (int i = 0; i < w; ++i) {
        const std::uint32_t p = s[across[i]];
        if ((p >> 24) != 0) put(d[i], modulate(p, mr, mg, mb, ma));
      }
    }
  }
  return true;
}

// An upright quad row by row, visiting only the runs of texels that hold something.
void SoftBlitter::runs_rows(const SoftPixels& image, int x0, int x1, int y0, int y1, std::uint32_t mr, std::uint32_t mg,
                            std::uint32_t mb, std::uint32_t ma) {
  const int w = x1 - x0;
  const std::int32_t* across = across_.data();
  const bool increasing = across[w - 1] >= across[0];
  const int lo = std::min(across[0], across[w - 1]);
  const int hi = std::max(across[0], across[w - 1]);
  // Which covered columns sample each texel column: a contiguous range, since texels follow
  // the screen monotonically; [first, end) for texel lo + k.
  const int columns = hi - lo + 1;
  const auto n = static_cast<std::size_t>(columns);
  first_.resize(n);
  end_.resize(n);
  int i = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const int want = increasing ? lo + static_cast<int>(k) : hi - static_cast<int>(k);
    while (i < w && (increasing ? across[i] < want : across[i] > want)) ++i;
    first_[k] = i;
    while (i < w && across[i] == want) ++i;
    end_[k] = i;
  }
  auto covered_by = [&](int t) { return static_cast<std::size_t>(increasing ? t - lo : hi - t); };
  const bool plain = mr == 255 && mg == 255 && mb == 255 && ma == 255;
  const RowRuns& rr = *image.runs;
  // A texel row scaled up covers several screen rows in turn: its stretches of the screen
  // row are worked out once.
  std::size_t row = static_cast<std::size_t>(-1);
  for (int y = y0; y < y1; ++y) {
    const std::int32_t row_offset = down_[static_cast<std::size_t>(y - y0)];
    if (static_cast<std::size_t>(row_offset / image.pitch) != row) {
      row = static_cast<std::size_t>(row_offset / image.pitch);
      stretches_.clear();
      for (std::uint32_t r = rr.row_first[row]; r < rr.row_first[row + 1]; ++r) {
        const RowRuns::Run& run = rr.runs[r];
        const int a = std::max(run.begin, lo);
        const int b = std::min(run.end, hi + 1);
        if (a >= b) continue;
        // Increasing: texel a's first column to texel b-1's end; mirrored the other way round.
        const int from = increasing ? first_[covered_by(a)] : first_[covered_by(b - 1)];
        const int to = increasing ? end_[covered_by(b - 1)] : end_[covered_by(a)];
        if (from < to) stretches_.push_back({from, to, run.opaque});
      }
    }
    const std::uint32_t* s = image.pixels + row_offset;
    std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + x0;
    for (const RowRuns::Run& st : stretches_) {
      if (plain && st.opaque) {
        for (int k = st.begin; k < st.end; ++k) d[k] = s[across[k]];
      } else if (plain) {
        for (int k = st.begin; k < st.end; ++k) put(d[k], s[across[k]]);
      } else {
        for (int k = st.begin; k < st.end; ++k) {
          const std::uint32_t p = s[across[k]];
          if ((p >> 24) != 0) put(d[k], modulate(p, mr, mg, mb, ma));
        }
      }
    }
  }
}

RowRuns RowRuns::of(const SoftPixels& image) {
  RowRuns out;
  out.row_first.reserve(static_cast<std::size_t>(image.height) + 1);
  for (int y = 0; y < image.height; ++y) {
    out.row_first.push_back(static_cast<std::uint32_t>(out.runs.size()));
    const std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch;
    int x = 0;
    while (x < image.width) {
      if ((row[x] >> 24) == 0) {
        ++x;
        continue;
      }
      // A run of one kind: opaque texels, or texels partly see-through.
      const bool opaque = (row[x] >> 24) == 255;
      const int begin = x;
      while (x < image.width && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
      out.runs.push_back({begin, x, opaque});
    }
  }
  out.row_first.push_back(static_cast<std::uint32_t>(out.runs.size()));
  return out;
}

void scale_copy(const SoftPixels& from, const SoftPixels& to, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || from.width <= 0 || from.height <= 0) return;
  const int x0 = std::max(0, x);
  const int x1 = std::min(to.width, x + w);
  const int y0 = std::max(0, y);
  const int y1 = std::min(to.height, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<std::int32_t> column(static_cast<std::size_t>(x1 - x0));
  for (int i = x0; i < x1; ++i) {
    const auto c = static_cast<std::int64_t>(2 * (i - x) + 1) * from.width / (std::int64_t{2} * w);
    column[static_cast<std::size_t>(i - x0)] = static_cast<std::int32_t>(std::min<std::int64_t>(c, from.width - 1));
  }
  int previous = -1;
  const auto row_bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
  for (int j = y0; j < y1; ++j) {
    const auto r = static_cast<int>(std::min<std::int64_t>(
        static_cast<std::int64_t>(2 * (j - y) + 1) * from.height / (std::int64_t{2} * h), from.height - 1));
    std::uint32_t* d = to.pixels + static_cast<std::ptrdiff_t>(j) * to.pitch + x0;
    if (r == previous) {
      std::memcpy(d, d - to.pitch, row_bytes);
      continue;
    }
    previous = r;
    const std::uint32_t* s = from.pixels + static_cast<std::ptrdiff_t>(r) * from.pitch;
    for (int i = 0; i < x1 - x0; ++i) d[i] = s[column[static_cast<std::size_t>(i)]] | 0xff000000u;
  }
}

}  // namespace torvund
