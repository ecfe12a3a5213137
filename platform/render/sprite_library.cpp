/*
 * Finds sprite images and their frames by name, checks them against size limits and caches the
 * outcome, good or bad. Nearly every query goes through entry(), which reads the files on first
 * use and fills in the sheet or, for a SHEET/FRAME name, a link to the sheet's entry. Failures are
 * logged once per name and come back as null or empty results. Pointers handed out refer into the
 * cache, so they hold until forget().
 */
#include "platform/render/sprite_library.hpp"

#include <fstream>
#include <sstream>

#include "platform/content/content_library.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

constexpr std::uintmax_t kMaxSheetBytes = std::uintmax_t{1024} * 1024;
constexpr int kMaxSheetDepth = 8;
constexpr std::size_t kMaxSheetParsedBytes = std::size_t{64} << 20;

// A sheet file is small and shallow; anything else is refused before it can cost much.
Json read_sheet_json(const fs::path& file) {
  std::error_code ec;
  const auto bytes = fs::file_size(file, ec);
  // The size is tested before anything is read. A failed size query, as for a file that has
  // vanished, leaves by the same exit.
  if (ec || bytes > kMaxSheetBytes) throw FieldError("larger than " + std::to_string(kMaxSheetBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Copying through the buffer leaves the stream's own flags alone, so this catches a file that
  // could not be opened.
  if (!in && !in.eof()) throw FieldError("cannot read");
  try {
    return read_json_text(text.str(), JsonLimits{kMaxSheetDepth, kMaxSheetParsedBytes});
  } catch (const JsonError& e) {
    // Turned into a FieldError so that entry() has a single type to catch for reading and parsing.
    throw FieldError(e.what());
  }
}

}  // namespace

// Only this constructor sets content_; a library built from a bare folder leaves file_of nothing
// to report its reads to.
SpriteLibrary::SpriteLibrary(Engine& engine) : SpriteLibrary(engine.content().root() / "sprites") {
  content_ = &engine.content();
}

SpriteLibrary::SpriteLibrary(fs::path folder) : folder_(std::move(folder)) {}

// Ends the life of the sheet pointers and image names given out by sheet() and find(), so callers
// must look them up again. Names that failed before are tried, and may warn, afresh.
void SpriteLibrary::forget() {
  entries_.clear();
  warned_.clear();
  // Its decoded images are stale too; the backend sets a fresh source when it draws next.
  texel_source_ = {};
}

std::optional<SpriteLibrary::Texels> SpriteLibrary::texels(std::string_view name) {
  if (!texel_source_) return std::nullopt;
  return texel_source_(*this, name);
}

// Gives the path for a name, or nothing if the name or the place it resolves to is unacceptable.
// The file need not exist, since weakly_canonical accepts missing parts, so callers test for it
// themselves.
std::optional<fs::path> SpriteLibrary::file_of(std::string_view name, const char* extension) const {
  if (!ContentLibrary::is_safe_name(name)) return std::nullopt;
  fs::path p = folder_ / (std::string(name) + extension);
  // A link inside the sprite folder must not lead out of it.
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return std::nullopt;
  const fs::path base = fs::weakly_canonical(folder_, ec);
  if (ec) return std::nullopt;
  const auto rel = real.lexically_relative(base);
  // A link to a folder beside the base resolves to something like "../other", whose first part
  // gives it away.
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  if (content_) content_->note_read(p);
  return p;
}

bool SpriteLibrary::exists(std::string_view name) { return entry(name).ok; }

void SpriteLibrary::warn_once(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) log_warning(text);
}

// The entry is made before the checks and stays whatever they find, so a missing sprite costs one
// look at the disk rather than one per frame.
SpriteLibrary::Entry& SpriteLibrary::entry(std::string_view name) {
  const std::string key(name);
  if (const auto it = entries_.find(key); it != entries_.end()) return it->second;
  Entry& e = entries_[key];
  const std::string what = "sprite '" + shown_name(key) + "': ";
  const auto file = file_of(name, ".png");
  if (!file) {
    warn_once(key, what + "not a plain name inside " + folder_.string());
    return e;
  }
  std::error_code ec;
  // A real file wins over a sheet's frame: "hero/run" is hero/run.png if that exists, else frame
  // "run" of hero.png. The split is at the last slash, so "a/b/c" means frame "c" of "a/b".
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos && !fs::is_regular_file(*file, ec)) {
    // SHEET/FRAME: a frame of a sheet, when the sheet's image is there.
    const std::string_view sheet_name = name.substr(0, slash);
    const std::string_view frame_name = name.substr(slash + 1);
    if (const auto sheet_file = file_of(sheet_name, ".png"); sheet_file && fs::is_regular_file(*sheet_file, ec)) {
      // entries_ keeps references (e included) stable while it grows.
      const Entry& sheet = entry(sheet_name);
      // The sheet has already warned under its own name, so this stays quiet.
      if (!sheet.ok) return e;
      const auto r = sheet.sheet.frame(frame_name);
      if (!r) {
        warn_once(key, what + "no file " + file->string() + ", and " + std::string(sheet_name) + " has no frame '" +
                           std::string(frame_name) + "'");
        return e;
      }
      // Points at the map's own key, which stays put while the map grows, so the frames of one
      // sheet share a single name.
      e.frame_of = &entries_.find(std::string(sheet_name))->first;
      e.frame_texels = *r;
      e.ok = true;
      return e;
    }
  }
  if (!fs::is_regular_file(*file, ec)) {
    warn_once(key, what + file->string() + " not found");
    return e;
  }
  // The limits go from cheap to costly: file size first, then the dimensions that read_png_size
  // reports.
  const auto bytes = fs::file_size(*file, ec);
  if (ec || bytes > kMaxFileBytes) {
    warn_once(key, what + file->string() + " is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return e;
  }
  const auto size = read_png_size(*file);
  if (!size) {
    warn_once(key, what + file->string() + " is not a PNG");
    return e;
  }
  if (size->width > kMaxDimension || size->height > kMaxDimension) {
    warn_once(key, what + file->string() + " is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                       ", more than " + std::to_string(kMaxDimension) + " a side");
    return e;
  }
  // Each side may pass its own limit and the area still be too large. The product is taken in 64
  // bits so that it cannot overflow.
  if (std::int64_t{size->width} * size->height > kMaxTexels) {
    warn_once(key, what + file->string() + " is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                       ", more than " + std::to_string(kMaxTexels) + " texels");
    return e;
  }
  // An image without a .json file beside it keeps this sheet, which has just its size filled in.
  e.sheet.width = size->width;
  e.sheet.height = size->height;
  if (const auto sheet_file = file_of(name, ".json"); sheet_file && fs::is_regular_file(*sheet_file, ec)) {
    try {
      e.sheet = parse_sprite_sheet(read_sheet_json(*sheet_file), size->width, size->height);
    } catch (const FieldError& err) {
      // A bad sheet file refuses the whole image, because ok is not set on this path.
      warn_once(key, what + sheet_file->string() + ": " + err.what());
      return e;
    }
  }
  e.ok = true;
  return e;
}

const SpriteSheet* SpriteLibrary::sheet(std::string_view name) {
  Entry& e = entry(name);
  // An entry for a SHEET/FRAME name never has its own sheet filled in, so it gives null just as a
  // failed one does.
  return e.ok && !e.frame_of ? &e.sheet : nullptr;
}

// When "hero/run" names a frame, find("hero", "run") and find("hero/run", "") give the same image
// name and texels. Asking for a frame of a frame falls through to the warning.
std::optional<SpriteLibrary::Found> SpriteLibrary::find(std::string_view sprite, std::string_view frame) {
  Entry& e = entry(sprite);
  if (!e.ok) return std::nullopt;
  if (e.frame_of) {
    if (frame.empty()) return Found{e.frame_of, e.frame_texels};
  } else if (const auto r = e.sheet.frame(frame)) {
    return Found{&entries_.find(std::string(sprite))->first, *r};
  }
  // The key joins sprite and frame, so each missing frame warns once, apart from warnings about
  // the sprite itself.
  warn_once(std::string(sprite) + "#" + std::string(frame),
            "sprite '" + std::string(sprite) + "' has no frame '" + std::string(frame) + "'");
  return std::nullopt;
}

std::optional<fs::path> SpriteLibrary::image_file(std::string_view name) {
  const Entry& e = entry(name);
  // A frame has no image of its own; its pixels are in the sheet's file.
  if (!e.ok || e.frame_of) return std::nullopt;
  return file_of(name, ".png");
}

// Withdraws a sprite that entry() had accepted, so later lookups of that name fail. It shares
// entry()'s warning key, so a name that has already warned is not logged again.
void SpriteLibrary::refuse(std::string_view name, const std::string& reason) {
  const std::string key(name);
  if (const auto it = entries_.find(key); it != entries_.end()) it->second.ok = false;
  warn_once(key, "sprite '" + shown_name(key) + "': " + reason);
}

}  // namespace torvund
