/*
 * Parses the line-based pixel-art text into a PixelArt and lays its frames out as one sheet with a
 * JSON description. Parser::run walks the text once, handing frame rows to read_row and palette
 * lines to read_colour, while line_ keeps count for the error messages. Order matters in the
 * source: the size comes before the first frame, and a colour before the rows that use it. A
 * Parser serves a single run, because run moves its result out.
 */
#include "tools/pixelart/pixel_art.hpp"

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/common/tool_error.hpp"

namespace torvund::pixelart {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The returned views point into the text behind s, so that text must outlive them. Runs of blanks
// give no empty words.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits alone are not a name: the sheet numbers its cells "0", "1", ... already.
bool plain_frame_name(std::string_view n) {
  // The search finds nothing when the whole name is digits, so "12" is refused and "12a" passes.
  if (n.empty() || n.size() > 64 || n.find_first_not_of("0123456789") == std::string_view::npos) return false;
  for (char c : n) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  PixelArt run() {
    enum class Section { none, palette, frame };
    Section section = Section::none;
    // Rows the current frame still lacks. While it is above 0, lines are pixels and not keywords.
    int rows_left = 0;
    // Points into art_.frames, whose elements may move on push_back, so it is set again after each
    // push.
    PixelArt::Frame* frame = nullptr;
    std::set<std::string, std::less<>> names;

    std::size_t pos = 0;
    while (pos <= text_.size()) {
      std::size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      const std::string_view line = trim(text_.substr(pos, end - pos));
      pos = end + 1;
      ++line_;
      // Runs before the row test, so blank and comment lines may stand between the rows of a
      // frame. It also means words(line) below has at least one word for w.front().
      if (line.empty() || line.front() == '#') continue;

      // Tested before the keywords, so a row that happens to spell 'size' in palette characters is
      // still read as pixels.
      if (rows_left > 0) {
        // The difference is the row index from the top: a height of 8 gives 0 with 8 rows left and
        // 7 with 1 left.
        read_row(line, *frame, art_.frame_height - rows_left);
        --rows_left;
        continue;
      }
      const auto w = words(line);
      const std::string_view key = w.front();
      if (key == "size") {
        if (w.size() != 3) fail("'size' takes a width and a height");
        // Frames already read hold images of the earlier size, and the sheet uses one size for all
        // of them.
        if (!art_.frames.empty()) fail("'size' must come before the first frame");
        art_.frame_width = number(w[1], 1, kMaxFrameSide, "frame width");
        art_.frame_height = number(w[2], 1, kMaxFrameSide, "frame height");
        section = Section::none;
      } else if (key == "columns") {
        if (w.size() != 2) fail("'columns' takes one number");
        art_.columns = number(w[1], 1, kMaxFrames, "columns");
        section = Section::none;
      } else if (key == "palette") {
        if (w.size() != 1) fail("'palette' stands alone on its line; colours follow on their own lines");
        section = Section::palette;
      } else if (key == "frame") {
        if (w.size() != 2 || !plain_frame_name(w[1]))
          fail("'frame' takes one name of letters, digits, '_' and '-' (not digits alone)");
        // number() accepts no width below 1, so 0 means that no 'size' line has come yet.
        if (art_.frame_width == 0) fail("'size' must come before the first frame");
        if (!names.insert(std::string(w[1])).second) fail("frame '" + std::string(w[1]) + "' appears twice");
        if (static_cast<int>(art_.frames.size()) >= kMaxFrames)
          fail("more than " + std::to_string(kMaxFrames) + " frames");
        art_.frames.push_back({std::string(w[1]), Image(art_.frame_width, art_.frame_height), line_});
        frame = &art_.frames.back();
        rows_left = art_.frame_height;
        section = Section::frame;
      } else if (section == Section::palette) {
        // The keywords tested above cannot hide a colour, since a palette character is a word of
        // length one.
        read_colour(w);
      } else {
        fail("expected 'size', 'columns', 'palette' or 'frame', got '" + std::string(key) + "'");
      }
    }
    // The text ended inside a frame. The message points at the 'frame' line, as the last line of
    // the text says little about which rows are absent.
    if (rows_left > 0)
      fail_at(frame->line, "frame '" + frame->name + "' has " + std::to_string(art_.frame_height - rows_left) +
                               " rows, the size says " + std::to_string(art_.frame_height));
    if (art_.frames.empty()) fail_at(line_, "no frames");
    // Must happen before rows() is called, because rows() divides by columns.
    if (art_.columns == 0) art_.columns = static_cast<int>(art_.frames.size());
    // The products fit an int: at most 256 columns of 1024 pixels make 262144.
    if (art_.columns * art_.frame_width > kMaxSheetSide || art_.rows() * art_.frame_height > kMaxSheetSide)
      fail_at(line_, "the sheet would be larger than " + std::to_string(kMaxSheetSide) + " pixels on a side");
    return std::move(art_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { fail_at(line_, what); }
  [[noreturn]] void fail_at(int line, const std::string& what) const {
    throw tools::ToolError(source_ + ":" + std::to_string(line) + ": " + what);
  }

  // Six digits at most keep v at 999999 or below, so it cannot overflow. A sign is refused like
  // any other character that is not a digit.
  int number(std::string_view s, int lo, int hi, const char* what) const {
    int v = 0;
    if (s.empty() || s.size() > 6) fail(std::string(what) + " '" + std::string(s) + "' is not a number");
    for (char c : s) {
      if (c < '0' || c > '9') fail(std::string(what) + " '" + std::string(s) + "' is not a number");
      v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi)
      fail(std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi));
    return v;
  }

  void read_colour(const std::vector<std::string_view>& w) {
    if (w.size() != 2 || w[0].size() != 1)
      fail("a palette line is one character and a colour: 'k #1a1c2c', '. transparent'");
    const char key = w[0].front();
    // A row starting with '#' would be skipped as a comment and the frame would come up a row
    // short.
    if (key == '#') fail("'#' starts comments and cannot be a palette character");
    if (art_.palette.contains(key)) fail(std::string("palette character '") + key + "' appears twice");
    const std::string_view c = w[1];
    Rgba rgba;
    if (c == "transparent") {
      rgba = {0, 0, 0, 0};
    } else {
      if ((c.size() != 7 && c.size() != 9) || c.front() != '#')
        fail("colour '" + std::string(c) + "': expected #RRGGBB, #RRGGBBAA or transparent");
      // Alpha stays 255 unless the colour brings a fourth pair of digits.
      std::uint8_t channels[4] = {0, 0, 0, 255};
      // Each step reads the pair after position i. In #1a1c2c, i = 0 reads '1' and 'a', so red is
      // 1 * 16 + 10 = 26; i = 4 reads the last pair.
      for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        const int hi = hex_digit(c[i + 1]);
        const int lo = i + 2 < c.size() ? hex_digit(c[i + 2]) : -1;
        if (hi < 0 || lo < 0) fail("colour '" + std::string(c) + "' has a character that is not hexadecimal");
        channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
      }
      rgba = {channels[0], channels[1], channels[2], channels[3]};
    }
    art_.palette[key] = rgba;
  }

  void read_row(std::string_view row, PixelArt::Frame& f, int y) const {
    // The row arrives trimmed and is counted in bytes, so a character that takes several bytes in
    // UTF-8 counts as several pixels.
    if (static_cast<int>(row.size()) != art_.frame_width)
      fail("frame '" + f.name + "' row " + std::to_string(y + 1) + " has " + std::to_string(row.size()) +
           " pixels, the size says " + std::to_string(art_.frame_width));
    for (int x = 0; x < art_.frame_width; ++x) {
      const char ch = row[static_cast<std::size_t>(x)];
      const auto it = art_.palette.find(ch);
      if (it == art_.palette.end())
        fail("frame '" + f.name + "' row " + std::to_string(y + 1) + ": '" + std::string(1, ch) +
             "' is not in the palette");
      f.image.at(x, y) = it->second;
    }
  }

  std::string_view text_;
  // Only a reference: the string must outlive the parser, as it does in the one expression of
  // parse_pixel_art.
  const std::string& source_;
  int line_ = 0;
  PixelArt art_;
};

}  // namespace

Image PixelArt::sheet() const {
  // A new Image is all zero pixels, so cells after the last frame stay transparent. With 2 columns
  // of 4x2 frames, frame 3 lands at x = 4, y = 2.
  Image out(columns * frame_width, rows() * frame_height);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int ox = frame_x(i);
    const int oy = frame_y(i);
    for (int y = 0; y < frame_height; ++y) {
      for (int x = 0; x < frame_width; ++x) out.at(ox + x, oy + y) = frames[i].image.at(x, y);
    }
  }
  return out;
}

std::string PixelArt::sheet_json() const {
  // Names are pushed in frame order, so name i belongs to cell i of sheet().
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const auto& f : frames) names.push_back(f.name);
  nlohmann::ordered_json j;
  j["grid"] = {{"cellSize", {frame_width, frame_height}}, {"count", frames.size()}, {"names", names}};
  return j.dump(2) + "\n";
}

PixelArt parse_pixel_art(std::string_view text, const std::string& source) { return Parser(text, source).run(); }

}  // namespace torvund::pixelart
