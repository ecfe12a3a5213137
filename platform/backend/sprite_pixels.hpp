#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace torvund {

class SpriteLibrary;

// The decoded images of one sprite library as RGBA32 surfaces, decoded on first use and kept.
// The library has checked the name, the file and the size its header claims; an image that
// cannot be decoded, or decodes to another size, is refused through the library (warned once)
// and draws nothing.
class SpritePixels {
 public:
  SpritePixels() = default;
  ~SpritePixels();
  SpritePixels(const SpritePixels&) = delete;
  SpritePixels& operator=(const SpritePixels&) = delete;

  // The image of NAME.png; null when missing or bad. Kept here until clear(), and for one
  // library at a time: asking with another one starts afresh.
  SDL_Surface* get(SpriteLibrary& sprites, std::string_view name);
  void clear();

 private:
  const SpriteLibrary* library_ = nullptr;
  std::unordered_map<std::string, SDL_Surface*> surfaces_;  // null: tried, cannot be drawn
};

}  // namespace torvund
