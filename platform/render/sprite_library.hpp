#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/sprite_sheet.hpp"

namespace torvund {

class ContentLibrary;
class Engine;

// The sprite assets of the content folder: content/sprites/NAME.png, PNG only, at most
// kMaxDimension texels a side and kMaxTexels in all (what decoding it costs: four bytes a
// texel), checked from the header before anything is decoded; an
// optional NAME.json beside the image names its frames. A name SHEET/FRAME with no file of
// its own names frame FRAME of SHEET.png's sheet (how animations name frames). A sprite that
// is missing or bad draws nothing and is warned about once. Made per engine as a service.
class SpriteLibrary {
 public:
  static constexpr int kMaxDimension = 8192;
  static constexpr std::int64_t kMaxTexels = std::int64_t{4096} * 4096;  // 64 MiB decoded
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024 * 1024;

  explicit SpriteLibrary(Engine& engine);  // the sprites/ folder of the engine's content
  explicit SpriteLibrary(std::filesystem::path folder);
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // What a sprite name and frame draw: the image (a sprite name with a file) and its texels.
  struct Found {
    const std::string* texture = nullptr;  // owned by the library
    Rect texels;
  };

  // Size and frames of NAME.png, without decoding the image. Null when missing or bad.
  const SpriteSheet* sheet(std::string_view name);
  // Resolves a sprite and a frame of it (empty: the whole image, or the frame a SHEET/FRAME
  // name stands for); nullopt, warned once, when the sprite or the frame is missing.
  std::optional<Found> find(std::string_view sprite, std::string_view frame = {});
  // The checked PNG file of a sprite with a file of its own, whose size sheet() gives; nothing
  // for a missing or bad sprite and for a SHEET/FRAME name. The backend decodes it
  // (platform/backend/sprite_pixels.hpp).
  std::optional<std::filesystem::path> image_file(std::string_view name);
  // A sprite whose image turned out unusable when decoded: bad from now on, warned once.
  void refuse(std::string_view name, const std::string& reason);
  // Whether a name can be drawn: NAME.png, or a frame of a sheet as SHEET/FRAME. Reads only
  // headers and sheets.
  bool exists(std::string_view name);
  // A sprite's decoded texels, RGBA32 bytes row by row, owned by whoever decoded them.
  struct Texels {
    const std::uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes a row
  };
  // Decoding belongs to the backend, which sets the source when it first draws from this
  // library; until then (and in builds that draw nothing) texels() has none to give.
  using TexelSource = std::function<std::optional<Texels>(SpriteLibrary&, std::string_view)>;
  void set_texel_source(TexelSource source) { texel_source_ = std::move(source); }
  bool has_texel_source() const { return static_cast<bool>(texel_source_); }
  // The texels of a sprite with a file of its own; nullopt for a missing or bad one, or when
  // no source is set.
  std::optional<Texels> texels(std::string_view name);
  // Forgets every image and sheet read, so the next look reads the files again (a live
  // reload); a surface handed out before is freed.
  void forget();

 private:
  struct Entry {
    bool ok = false;
    SpriteSheet sheet;
    // Set for a SHEET/FRAME name: the sheet's image and the frame's texels.
    const std::string* frame_of = nullptr;
    Rect frame_texels;
  };
  Entry& entry(std::string_view name);
  std::optional<std::filesystem::path> file_of(std::string_view name, const char* extension) const;
  void warn_once(const std::string& key, const std::string& text);

  std::filesystem::path folder_;
  const ContentLibrary* content_ = nullptr;  // told of every file looked at, when there is one
  std::unordered_map<std::string, Entry> entries_;
  std::set<std::string> warned_;
  TexelSource texel_source_;
};

}  // namespace torvund
