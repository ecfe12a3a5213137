#include "platform/render/sprite_library.hpp"

#include <fstream>
#include <sstream>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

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
  if (ec || bytes > kMaxSheetBytes) throw FieldError("larger than " + std::to_string(kMaxSheetBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw FieldError("cannot read");
  try {
    return read_json_text(text.str(), JsonLimits{kMaxSheetDepth, kMaxSheetParsedBytes});
  } catch (const JsonError& e) {
    throw FieldError(e.what());
  }
}

}  // namespace

SpriteLibrary::SpriteLibrary(Engine& engine) : SpriteLibrary(engine.content().root() / "sprites") {}

SpriteLibrary::SpriteLibrary(fs::path folder) : folder_(std::move(folder)) {}

SpriteLibrary::~SpriteLibrary() {
  for (auto& [name, e] : entries_) {
    if (e.surface) SDL_FreeSurface(e.surface);
  }
}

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
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return p;
}

bool SpriteLibrary::exists(std::string_view name) { return entry(name).ok; }

void SpriteLibrary::warn_once(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) log_warning(text);
}

SpriteLibrary::Entry& SpriteLibrary::entry(std::string_view name) {
  const std::string key(name);
  if (const auto it = entries_.find(key); it != entries_.end()) return it->second;
  Entry& e = entries_[key];
  const std::string what = "sprite '" + key + "': ";
  const auto file = file_of(name, ".png");
  if (!file) {
    warn_once(key, what + "not a plain name inside " + folder_.string());
    return e;
  }
  std::error_code ec;
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos && !fs::is_regular_file(*file, ec)) {
    // SHEET/FRAME: a frame of a sheet, when the sheet's image is there.
    const std::string_view sheet_name = name.substr(0, slash);
    const std::string_view frame_name = name.substr(slash + 1);
    if (const auto sheet_file = file_of(sheet_name, ".png"); sheet_file && fs::is_regular_file(*sheet_file, ec)) {
      // entries_ keeps references (e included) stable while it grows.
      const Entry& sheet = entry(sheet_name);
      if (!sheet.ok) return e;
      const auto r = sheet.sheet.frame(frame_name);
      if (!r) {
        warn_once(key, what + "no file " + file->string() + ", and " + std::string(sheet_name) + " has no frame '" +
                           std::string(frame_name) + "'");
        return e;
      }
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
  if (std::int64_t{size->width} * size->height > kMaxTexels) {
    warn_once(key, what + file->string() + " is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                       ", more than " + std::to_string(kMaxTexels) + " texels");
    return e;
  }
  e.sheet.width = size->width;
  e.sheet.height = size->height;
  if (const auto sheet_file = file_of(name, ".json"); sheet_file && fs::is_regular_file(*sheet_file, ec)) {
    try {
      e.sheet = parse_sprite_sheet(read_sheet_json(*sheet_file), size->width, size->height);
    } catch (const FieldError& err) {
      warn_once(key, what + sheet_file->string() + ": " + err.what());
      return e;
    }
  }
  e.ok = true;
  return e;
}

const SpriteSheet* SpriteLibrary::sheet(std::string_view name) {
  Entry& e = entry(name);
  return e.ok && !e.frame_of ? &e.sheet : nullptr;
}

std::optional<SpriteLibrary::Found> SpriteLibrary::find(std::string_view sprite, std::string_view frame) {
  Entry& e = entry(sprite);
  if (!e.ok) return std::nullopt;
  if (e.frame_of) {
    if (frame.empty()) return Found{e.frame_of, e.frame_texels};
  } else if (const auto r = e.sheet.frame(frame)) {
    return Found{&entries_.find(std::string(sprite))->first, *r};
  }
  warn_once(std::string(sprite) + "#" + std::string(frame),
            "sprite '" + std::string(sprite) + "' has no frame '" + std::string(frame) + "'");
  return std::nullopt;
}

SDL_Surface* SpriteLibrary::pixels(std::string_view name) {
  Entry& e = entry(name);
  if (!e.ok || e.frame_of) return nullptr;
  if (e.decode_tried) return e.surface;
  e.decode_tried = true;
  const auto file = file_of(name, ".png");
  SDL_RWops* rw = file ? SDL_RWFromFile(file->c_str(), "rb") : nullptr;
  if (!rw) {
    warn_once(std::string(name), "sprite '" + std::string(name) + "': cannot open: " + SDL_GetError());
    e.ok = false;
    return nullptr;
  }
  SDL_Surface* decoded = nullptr;
  const std::string printed = capture_library_output([&] { decoded = IMG_LoadPNG_RW(rw); });
  SDL_RWclose(rw);
  if (!decoded) {
    warn_once(std::string(name), "sprite '" + std::string(name) + "': " + file->string() + ": cannot decode: " +
                                     IMG_GetError() + (printed.empty() ? "" : " (" + printed + ")"));
    e.ok = false;
    return nullptr;
  }
  // A picture that decodes may still have made the decoder talk ("iCCP: known incorrect sRGB
  // profile"): worth a look when asked for, not a line on every run.
  if (!printed.empty()) log_debug("sprite '" + std::string(name) + "': " + file->string() + ": " + printed);
  // The header was what the size checks saw; an image that decodes to another size lied.
  if (decoded->w != e.sheet.width || decoded->h != e.sheet.height) {
    SDL_FreeSurface(decoded);
    warn_once(std::string(name), "sprite '" + std::string(name) + "': decoded size differs from its header");
    e.ok = false;
    return nullptr;
  }
  e.surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!e.surface) e.ok = false;
  return e.surface;
}

}  // namespace torvund
